#include "ItemScrollArea.h"

#include "src/FrameCentralizedComponentExplorer/Common/DraggableItemFrameWork/ItemViewport.h"

ItemScrollArea::ItemScrollArea(QWidget *parent)
    : QScrollArea(parent)
{
    setWidgetResizable(true);
    setBackgroundRole(QPalette::Base);
    setStyleSheet(QStringLiteral("QScrollArea { background: white; }"));
}

void ItemScrollArea::setItemWidget(QWidget *widget)
{
    mItemWidget = widget;
    if (auto *view = qobject_cast<ItemViewport *>(widget))
        view->autoScroller()->setScrollArea(this, 1.0);
    setWidget(widget);
}

void ItemScrollArea::setReadOnly(bool readOnly)
{
    if (auto *view = qobject_cast<ItemViewport *>(mItemWidget.data()))
        view->setReadOnly(readOnly);
}
