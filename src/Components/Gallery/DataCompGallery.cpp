#include "DataCompGallery.h"

#include "ItemCompGallery.h"

#include <QCoreApplication>

MOBJECT_REGISTER(DataCompGallery)

DataCompGallery::DataCompGallery(QObject *parent)
    : DataComponent(parent)
{
}

ItemGeneric *DataCompGallery::newItem()
{
    return new ItemCompGallery;
}

QString DataCompGallery::displayName(int screen) const
{
    if (screen < 0 || screen > 3)
        return DataComponent::displayName(screen);
    return QCoreApplication::translate("ComponentPanelWidget", "Gallery");
}
