#include "ItemCompSpacer.h"

#include "DataCompSpacer.h"

ItemCompSpacer::ItemCompSpacer(QGraphicsItem *parent)
    : ItemComponent(parent)
{
}

DataComponent *ItemCompSpacer::newData() const
{
    return new DataCompSpacer;
}
