/*
 * Ties the newer button to the layout designer, supplying its data object and inspector and
 * refreshing the web view when the background changes.
 */
#include "ItemCompButtonV2.h"

#include "DataCompButtonV2.h"
#include "InspectorCompButtonV2.h"

ItemCompButtonV2::ItemCompButtonV2(QGraphicsItem *parent)
    : ItemComponentWebView(parent)
{
    connect(this, &ItemComponent::backgroundChanged, this, &ItemComponentWebView::refreshContent);
}

DataComponent *ItemCompButtonV2::newData() const
{
    return new DataCompButtonV2;
}

InspectorComponent *ItemCompButtonV2::newInspector() const
{
    return new InspectorCompButtonV2;
}
