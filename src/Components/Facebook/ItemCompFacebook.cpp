/*
 * Ties the designer item to its component by creating a new, parentless data object or inspector
 * on each call.
 */
#include "ItemCompFacebook.h"

#include "DataCompFacebook.h"
#include "InspectorCompFacebook.h"

ItemCompFacebook::ItemCompFacebook(QGraphicsItem *parent)
    : ItemComponent(parent)
{
}

DataComponent *ItemCompFacebook::newData() const
{
    return new DataCompFacebook;
}

InspectorComponent *ItemCompFacebook::newInspector() const
{
    return new InspectorCompFacebook;
}
