#include "ItemCompButtonV2.h"

#include "DataCompButtonV2.h"

ItemCompButtonV2::ItemCompButtonV2(QGraphicsItem *parent)
    : ItemComponent(parent)
{
}

DataComponent *ItemCompButtonV2::newData() const
{
    return new DataCompButtonV2;
}
