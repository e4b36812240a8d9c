#include "ItemCompColor.h"

#include "DataCompColor.h"

ItemCompColor::ItemCompColor(QGraphicsItem *parent)
    : ItemComponent(parent)
{
}

DataComponent *ItemCompColor::newData() const
{
    return new DataCompColor;
}
