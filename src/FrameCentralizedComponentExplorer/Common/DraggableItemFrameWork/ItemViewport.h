#pragma once

#include "src/sitelune_global.h"

#include "AutoScrollDragItemFrmkMgr.h"
#include "ItemWidget.h"

#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>

class ItemData;
class ItemDataContainer;

// Edits an item tree as indented rows: selection, remove and add-child icons, reordering and
// nesting by drag and drop, new rows from add buttons. It never touches a live tree: rows are
// built from a container and written back into another one by the editor.
class SITELUNE_EXPORT ItemViewport : public QWidget
{
    Q_OBJECT
public:
    enum DropPosition { DropInside = 0, DropAbove = 1, DropBelow = 2, DropNone = 3 };

    explicit ItemViewport(QWidget *parent = nullptr);
    ~ItemViewport() override;

    virtual int indentation() const { return 20; }
    virtual bool firstItemFixed() const { return false; }
    virtual int maxDepth() const { return 100000; }

    void setSubItemsAllowed(bool allowed) { mSubItemsAllowed = allowed; }
    bool subItemsAllowed() const { return mSubItemsAllowed; }
    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return mReadOnly; }
    void setEmptyMessage(const QString &message) { mEmptyMessage = message; update(); }
    bool isModified() const { return mModified; }

    void clear();
    void buildItemTree(ItemWidget *parentRow, const QList<ItemData *> &items);
    // Rebuilds the tree of the rows into the container; a row whose text does not load is left out
    // with its subtree.
    static void fillContainer(const QList<ItemWidget *> &rows, ItemDataContainer *container);
    void syncAllWithData();

    const QList<ItemWidget *> &topLevelItems() const { return mItems; }
    // Every row in depth-first order.
    QList<ItemWidget *> allItems() const;
    ItemWidget *itemAt(const QPoint &point, const QList<ItemWidget *> &rows,
                       int *position = nullptr) const;
    ItemWidget *selectedItem() const;
    ItemWidget *parentOfItem(ItemWidget *row) const;
    bool isFixedItem(const ItemWidget *row) const;
    void detachItem(ItemWidget *row);
    void addChildItem(ItemWidget *row);
    ItemWidget *createNewItem(ItemData *item);

    ItemWidget *dropTarget() const { return mDropTarget; }
    int dropPosition() const { return mDropPosition; }
    const QPixmap &removeIcon() const { return mRemoveIcon; }
    const QPixmap &addIcon() const { return mAddIcon; }
    AutoScrollDragItemFrmkMgr *autoScroller() { return &mAutoScroll; }

public slots:
    void addNewItem();
    void setModified(bool modified);
    void setModified() { setModified(true); }
    void updateLayoutItems();
    void delayed_updateLayoutItems() { mLayoutTimer.start(); }
    // A drag that ends anywhere, here or elsewhere, must not leave the list scrolling.
    void dragFinished();

signals:
    void selectionChanged(ItemWidget *item);
    void itemAboutToRemoved(ItemWidget *item);
    void modified();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void layoutRows(const QList<ItemWidget *> &rows, QPoint &point, int level);
    void setDropTarget(ItemWidget *row);
    void clearSelection();
    void clearHovered();
    void clearDragged();
    QList<ItemWidget *> draggedItems() const;
    void startRowDrag(ItemWidget *row);
    void selectAndSignal(ItemWidget *row);
    static void fillItem(const QList<ItemWidget *> &rows, ItemData *parent,
                         ItemDataContainer *container);

    QList<ItemWidget *> mItems;
    QPixmap mRemoveIcon;
    QPixmap mAddIcon;
    AutoScrollDragItemFrmkMgr mAutoScroll;
    QTimer mLayoutTimer;
    QPoint mPressPos;
    int mDropPosition = DropNone;
    int mLastDropPosition = DropNone;
    QPointer<ItemWidget> mDropTarget;
    bool mSubItemsAllowed = false;
    bool mReadOnly = false;
    bool mModified = false;
    QString mEmptyMessage;
};
