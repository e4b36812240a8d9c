/*
 * Supplies the layout designer's anchor item with a new DataCompAnchor.
 */
#include "ItemCompAnchor.h"

#include "DataCompAnchor.h"

ItemCompAnchor::ItemCompAnchor(QGraphicsItem *parent)
    : ItemComponent(parent)
{
}

DataComponent *ItemCompAnchor::newData() const
{
    return new DataCompAnchor;
}
