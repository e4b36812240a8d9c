#include "DataCompCarousel.h"

#include "ItemCompCarousel.h"
#include "MObject/MObjectContext.h"
#include "src/Elements/BasicProperties/ComponentMargin.h"

#include <QCoreApplication>

MOBJECT_REGISTER(DataCompCarousel)

DataCompCarousel::DataCompCarousel(QObject *parent)
    : DataComponent(parent)
    , mExternalMargin(new ComponentMargin(this))
{
}

ItemGeneric *DataCompCarousel::newItem()
{
    return new ItemCompCarousel;
}

QString DataCompCarousel::displayName(int screen) const
{
    if (screen < 0 || screen > 3)
        return DataComponent::displayName(screen);
    return QCoreApplication::translate("ComponentPanelWidget", "Carousel");
}

void DataCompCarousel::sync(MObjectContext *context)
{
    DataComponent::sync(context);
    context->sync(QStringLiteral("external_margin"), mExternalMargin);
}
