#include "DataCompGallery.h"

#include "ItemCompGallery.h"
#include "MObject/MObjectContext.h"
#include "src/Elements/BasicProperties/ComponentMargin.h"

#include <QCoreApplication>

MOBJECT_REGISTER(DataCompGallery)

DataCompGallery::DataCompGallery(QObject *parent)
    : DataComponent(parent)
    , mExternalMargin(new ComponentMargin(this))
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

void DataCompGallery::sync(MObjectContext *context)
{
    DataComponent::sync(context);
    context->sync(QStringLiteral("external_margin"), mExternalMargin);
}
