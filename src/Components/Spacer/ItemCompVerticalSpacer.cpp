#include "ItemCompVerticalSpacer.h"

#include "DataCompVerticalSpacer.h"
#include "InspectorCompVerticalSpacer.h"

ItemCompVerticalSpacer::ItemCompVerticalSpacer(QGraphicsItem *parent)
    : ItemComponent(parent)
{
}

DataComponent *ItemCompVerticalSpacer::newData() const
{
    return new DataCompVerticalSpacer;
}

InspectorComponent *ItemCompVerticalSpacer::newInspector() const
{
    return new InspectorCompVerticalSpacer;
}
