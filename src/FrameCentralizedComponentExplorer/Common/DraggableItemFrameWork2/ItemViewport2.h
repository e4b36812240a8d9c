#pragma once

#include "src/sitelune_global.h"

#include "ButtonDragItem2.h"
#include "AutoScrollDragItemFrmkMgr2.h"
#include "ItemNode2.h"
#include "ItemWidget2.h"
#include "src/FrameCentralizedComponentExplorer/Common/DraggableItemFrameWork/ItemViewportTemplate.h"


// The item-tree view on plain text nodes: the same rows, drag and drop and scrolling as the
// item editors' view, with rows that show only their frame. Its rows never nest.
class SITELUNE_EXPORT ItemViewport2
    : public ItemViewportTemplate<ItemViewport2, ItemWidget2, AutoScrollDragItemFrmkMgr2>
{
    Q_OBJECT
public:
    explicit ItemViewport2(QWidget *parent = nullptr);

    void buildItemTree(ItemWidget2 *parentRow, const QList<ItemNode2> &nodes);
    ItemWidget2 *createNewItem(const ItemNode2 &node);

signals:
    void selectionChanged(ItemWidget2 *item);
    void itemAboutToRemoved(ItemWidget2 *item);

private:
    friend class ItemViewportTemplate<ItemViewport2, ItemWidget2, AutoScrollDragItemFrmkMgr2>;
    static const char *const ClassName;
    using DragButton = ButtonDragItem2;
    static const QList<ItemNode2> &childNodes(const ItemNode2 &node) { return node.children; }
    // Any text from outside is the text of a new node.
    ItemWidget2 *rowFromPayload(const QString &text) { return createNewItem(ItemNode2{text, {}}); }
    bool hasChildPrototype(ItemWidget2 *) const { return true; }
    ItemWidget2 *newChildRow(ItemWidget2 *) { return createNewItem(ItemNode2()); }
};
