/*
 * Lays out a column of items. Widths go down first so that each child can settle its own height,
 * then the children are stacked from y = 0 and a changed total is passed upwards.
 */
#include "ItemStacking_p.h"

#include "ItemGeneric.h"

namespace ItemStacking {

bool stackVertically(ItemGeneric *item)
{
    double y = 0;
    const QList<ItemGeneric *> children = item->children();
    for (ItemGeneric *child : children) {
        const bool shown = child->isVisibleOnScreen(-1);
        child->setVisible(shown);
        if (!shown)
            continue;
        child->setPos(0, y);
        y += child->height();
    }
    // With a default height of 20, children totalling 30.7 give 40, and children totalling 50.7
    // give 50.
    const double height = int(qMax(y, 2 * item->defaultHeight()));
    if (height == item->height())
        return false;
    item->setHeight(height);
    item->updateLayoutUpwards();
    return true;
}

void layoutVertically(ItemGeneric *item)
{
    const QList<ItemGeneric *> children = item->children();
    for (ItemGeneric *child : children) {
        if (!child->isVisibleOnScreen(-1))
            continue;
        child->setWidth(item->width());
        child->layoutChildren();
    }
    stackVertically(item);
}

} // namespace ItemStacking
