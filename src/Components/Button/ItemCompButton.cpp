/*
 * Ties the first button to the layout designer, supplying its data object and inspector and
 * refreshing the web view when the background changes.
 */
#include "ItemCompButton.h"

#include "DataCompButton.h"
#include "InspectorCompButton.h"

ItemCompButton::ItemCompButton(QGraphicsItem *parent)
    : ItemComponentWebView(parent)
{
    connect(this, &ItemComponent::backgroundChanged, this, &ItemComponentWebView::refreshContent);
}

DataComponent *ItemCompButton::newData() const
{
    return new DataCompButton;
}

InspectorComponent *ItemCompButton::newInspector() const
{
    return new InspectorCompButton;
}
