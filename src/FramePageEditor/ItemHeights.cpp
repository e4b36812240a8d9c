/*
 * Takes the maximum in one pass from 0, passing over null entries and recognising spacers by their
 * meta-object class name.
 */
#include "ItemHeights.h"

#include "src/FramePageEditor/BSLayoutDesigner/ItemGeneric.h"

double maxItemHeightWithoutSpacers(const QList<ItemGeneric *> &items)
{
    double tallest = 0.0;
    for (ItemGeneric *item : items) {
        if (item && !item->inherits("ItemCompSpacer"))
            tallest = qMax(tallest, item->height());
    }
    return tallest;
}
