#include "DataCompImage.h"

#include "ItemCompImage.h"
#include "MObject/MObjectContext.h"
#include "src/Core/Entities/EntityRefImage.h"

#include <QCoreApplication>

MOBJECT_REGISTER(DataCompImage)

DataCompImage::DataCompImage(QObject *parent)
    : DataComponent(parent)
    , mImage(new EntityRefImage(this))
{
}

void DataCompImage::sync(MObjectContext *context)
{
    DataComponent::sync(context);
    context->sync(QStringLiteral("image"), mImage);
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
