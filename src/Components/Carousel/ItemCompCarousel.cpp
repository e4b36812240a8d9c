#include "ItemCompCarousel.h"

#include "DataCompCarousel.h"

ItemCompCarousel::ItemCompCarousel(QGraphicsItem *parent)
    : ItemComponent(parent)
{
}

DataComponent *ItemCompCarousel::newData() const
{
    return new DataCompCarousel;
}
