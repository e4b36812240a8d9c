/*
 * Finds an element's row and container by casting parents on each call; both are null while the
 * element stands outside a row.
 */
#include "ItemRowElement.h"

#include "ItemContainer.h"
#include "ItemRow.h"

ItemRowElement::ItemRowElement(QGraphicsItem *parent)
    : ItemGeneric(parent)
{
}

bool ItemRowElement::isJump() const
{
    return false;
}

ItemRow *ItemRowElement::parentRow() const
{
    return qobject_cast<ItemRow *>(parentGeneric());
}

ItemContainer *ItemRowElement::parentContainer() const
{
    const ItemRow *row = parentRow();
    return row ? qobject_cast<ItemContainer *>(row->parentGeneric()) : nullptr;
}
