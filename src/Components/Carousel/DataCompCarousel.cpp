#include "DataCompCarousel.h"

#include "ItemCompCarousel.h"

#include <QCoreApplication>

MOBJECT_REGISTER(DataCompCarousel)

DataCompCarousel::DataCompCarousel(QObject *parent)
    : DataComponent(parent)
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
