/*
 * Hosts the text-node view so that it grows with the area but not below the minimum size its
 * layout sets, beyond which the area scrolls.
 */
#include "ItemScrollArea2.h"

#include "ItemViewport2.h"
#include "zarncommon/Drawing/DrawUtils.h"

ItemScrollArea2::ItemScrollArea2(QWidget *parent)
    : QScrollArea(parent)
    , mView(new ItemViewport2)
{
    setWidgetResizable(true);
    DrawUtils::setWidgetColorBackground(this, Qt::white);
    setWidget(mView);
    mView->autoScroller()->setScrollArea(this, 1.0);
    setMouseTracking(true);
}

ItemViewport2 *ItemScrollArea2::viewport2() const
{
    return mView;
}

void ItemScrollArea2::setItems(const QList<ItemNode2> &nodes)
{
    mView->buildItemTree(nullptr, nodes);
}
