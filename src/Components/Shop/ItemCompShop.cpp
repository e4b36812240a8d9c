#include "ItemCompShop.h"

#include "DataCompShop.h"

ItemCompShop::ItemCompShop(QGraphicsItem *parent)
    : ItemComponent(parent)
{
}

DataComponent *ItemCompShop::newData() const
{
    return new DataCompShop;
}
