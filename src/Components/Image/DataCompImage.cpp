#include "DataCompImage.h"

#include "ItemCompImage.h"

#include <QCoreApplication>

MOBJECT_REGISTER(DataCompImage)

DataCompImage::DataCompImage(QObject *parent)
    : DataComponent(parent)
{
}

ItemGeneric *DataCompImage::newItem()
{
    return new ItemCompImage;
}

QString DataCompImage::displayName(int screen) const
{
    if (screen < 0 || screen > 3)
        return DataComponent::displayName(screen);
    return QCoreApplication::translate("ComponentPanelWidget", "Image");
}
