#pragma once

#include "src/sitelune_global.h"

#include "ButtonDragItem.h"
#include "AutoScrollDragItemFrmkMgr.h"
#include "ItemViewportTemplate.h"
#include "ItemWidget.h"

class ItemData;
class ItemDataContainer;

// Edits an item tree as indented rows: selection, remove and add-child icons, reordering and
// nesting by drag and drop, new rows from add buttons. It never touches a live tree: rows are
// built from a container and written back into another one by the editor.
class SITELUNE_EXPORT ItemViewport
    : public ItemViewportTemplate<ItemViewport, ItemWidget, AutoScrollDragItemFrmkMgr>
{
    Q_OBJECT
public:
    explicit ItemViewport(QWidget *parent = nullptr);

    void buildItemTree(ItemWidget *parentRow, const QList<ItemData *> &items);
    // Rebuilds the tree of the rows into the container; a row whose text does not load is left out
    // with its subtree.
    static void fillContainer(const QList<ItemWidget *> &rows, ItemDataContainer *container);
    ItemWidget *createNewItem(ItemData *item);
    // False when a row's text does not hold its item (ItemWidget::isWritten): filling a
    // container from the rows would lose it.
    bool rowsWritten() const;

signals:
    void selectionChanged(ItemWidget *item);
    void itemAboutToRemoved(ItemWidget *item);

private:
    friend class ItemViewportTemplate<ItemViewport, ItemWidget, AutoScrollDragItemFrmkMgr>;
    static const char *const ClassName;
    using DragButton = ButtonDragItem;
    static QList<ItemData *> childNodes(ItemData *item);
    ItemWidget *rowFromPayload(const QString &xml);
    bool hasChildPrototype(ItemWidget *row) const;
    ItemWidget *newChildRow(ItemWidget *row);
    static void fillItem(const QList<ItemWidget *> &rows, ItemData *parent,
                         ItemDataContainer *container);
};
