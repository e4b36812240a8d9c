/*
 * Supplies the text-node rows: buildRows calls createNewItem back for each node.
 */
#include "ItemViewport2.h"

#include "ButtonDragItem2.h"

const char *const ItemViewport2::ClassName = "ItemViewport2";

ItemViewport2::ItemViewport2(QWidget *parent)
    : ItemViewportTemplate(parent)
{
}

void ItemViewport2::buildItemTree(ItemWidget2 *parentRow, const QList<ItemNode2> &nodes)
{
    buildRows(parentRow, nodes);
}

ItemWidget2 *ItemViewport2::createNewItem(const ItemNode2 &node)
{
    auto *row = new ItemWidget2(this);
    row->setText(node.text);
    row->syncWithData();
    // A child widget added to an already visible parent stays hidden until shown.
    row->show();
    return row;
}
