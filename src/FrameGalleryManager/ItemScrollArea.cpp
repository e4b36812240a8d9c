/*
 * Hosts one item widget in a scroll area and passes the read-only state on to it. The widget may
 * be any QWidget; the viewport-specific steps run only when the cast to ItemViewport succeeds.
 */
#include "ItemScrollArea.h"

#include "src/FrameCentralizedComponentExplorer/Common/DraggableItemFrameWork/ItemViewport.h"
#include "zarncommon/Drawing/DrawUtils.h"

ItemScrollArea::ItemScrollArea(QWidget *parent)
    : QScrollArea(parent)
{
    setWidgetResizable(true);
    DrawUtils::setWidgetColorBackground(this, Qt::white);
}

void ItemScrollArea::setItemWidget(QWidget *widget)
{
    mItemWidget = widget;
    if (auto *view = qobject_cast<ItemViewport *>(widget))
        view->autoScroller()->setScrollArea(this, 1.0);
    // QScrollArea takes ownership here and deletes the widget set before.
    setWidget(widget);
}

void ItemScrollArea::setReadOnly(bool readOnly)
{
    // The QPointer turns null once the widget is destroyed, so both steps are then skipped.
    if (auto *view = qobject_cast<ItemViewport *>(mItemWidget.data()))
        view->setReadOnly(readOnly);
    if (mItemWidget)
        mItemWidget->setAcceptDrops(!readOnly);
}

bool ItemScrollArea::isEmpty() const
{
    const auto *view = qobject_cast<const ItemViewport *>(mItemWidget.data());
    return !view || view->topLevelItems().isEmpty();
}
