/*
 * Lays out a tree of row widgets and turns mouse and drag events into changes of that tree. The
 * top-level list and each row's child list form the tree; the parent links must agree with them,
 * since depth is counted along the links while traversal follows the lists. A press selects a row
 * or hits its icons, a longer move starts a drag, drag moves choose target and position, and the
 * drop inserts the row there. Selected, hovered and dragged marks live in the rows. A change to
 * the tree needs a new layout pass afterwards, which places the rows and sizes the view.
 */
#pragma once

#include "ItemViewportCommon.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

// The row logic of an item-tree view, whatever its rows show: layout, hit test, selection,
// removal, drag and drop with the depth rule, auto-scroll. View is the final view class
// (CRTP); it declares the signals that name its row class and answers:
//   static const char *ClassName                 the name its failures are logged under
//   using DragButton = ...                       the add button whose clicks addNewItem takes
//   Row *rowFromPayload(const QString &text)     a new row from a button's or a drop's text,
//                                                null when the text makes no row
//   bool hasChildPrototype(Row *row)             whether a child can be made for the row
//   Row *newChildRow(Row *row)                   a new row for a default child of the row
//   Row *createNewItem(const Node &node)         a new row for a node of the tree it builds
//   static ... childNodes(const Node &node)      the children of such a node
template <class View, class Row, class Scroller>
class ItemViewportTemplate : public ItemViewportCommon
{
public:
    explicit ItemViewportTemplate(QWidget *parent = nullptr)
        : ItemViewportCommon(parent)
    {
    }
    ~ItemViewportTemplate() override { clear(); }

    bool isFixedItem(const QWidget *row) const override
    {
        return firstItemFixed() && !mItems.isEmpty() && mItems.first() == row;
    }

    // Deletes every row.
    void clear()
    {
        // Deleting the top-level rows is enough, because a row's destructor deletes its children.
        qDeleteAll(mItems);
        mItems.clear();
        setDropTarget(nullptr);
    }

    const QList<Row *> &topLevelItems() const { return mItems; }
    // Every row in depth-first order.
    QList<Row *> allItems() const
    {
        QList<Row *> out;
        collect(mItems, out);
        return out;
    }

    Row *itemAt(const QPoint &point, const QList<Row *> &rows, int *position = nullptr) const;
    // The first row widget of the view marked selected, among all rows that still exist as its
    // children, a row being detached included.
    Row *selectedItem() const
    {
        // Nested rows are direct Qt children of the view too, so one flat search reaches them; the
        // order is that of the widgets, not of the tree.
        const QList<Row *> rows = findChildren<Row *>(QString(), Qt::FindDirectChildrenOnly);
        for (Row *row : rows) {
            if (row->isSelected())
                return row;
        }
        return nullptr;
    }
    Row *parentOfItem(Row *row) const
    {
        // The search goes through the child lists, not the parent links; null means a top-level
        // row or one outside the tree.
        const QList<Row *> rows = allItems();
        for (Row *candidate : rows) {
            if (candidate->childItems().contains(row))
                return candidate;
        }
        return nullptr;
    }
    // Takes a removable row out of the tree; the caller owns it then.
    void detachItem(Row *row);
    void addChildItem(Row *row);
    void syncAllWithData()
    {
        const QList<Row *> rows = allItems();
        for (Row *row : rows)
            row->syncWithData();
    }

    Row *dropTarget() const { return static_cast<Row *>(mDropTarget.data()); }
    Scroller *autoScroller() { return &mAutoScroll; }
    AutoScrollManager *scrollManager() override { return &mAutoScroll; }

    void addNewItem() override;
    void updateLayoutItems() override;

protected:
    // Builds rows for the nodes and their children under the parent row, or at the top level.
    template <class Node>
    void buildRows(Row *parentRow, const QList<Node> &nodes);

    bool hasRows() const override { return !mItems.isEmpty(); }
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    View *self() { return static_cast<View *>(this); }
    static QString dragFormat() { return QStringLiteral("sl5"); }
    static void collect(const QList<Row *> &rows, QList<Row *> &out)
    {
        for (Row *row : rows) {
            out.append(row);
            collect(row->childItems(), out);
        }
    }
    void layoutRows(const QList<Row *> &rows, QPoint &point);
    void setDropTarget(Row *row);
    void setMarks(void (Row::*setter)(bool), bool value)
    {
        const QList<Row *> rows = allItems();
        for (Row *row : rows)
            (row->*setter)(value);
    }
    void clearDragged()
    {
        const QList<Row *> rows = allItems();
        for (Row *row : rows)
            row->setDragged(false, false);
    }
    QList<Row *> draggedItems() const
    {
        // A drag marks the row's whole subtree, and depth-first order puts a row before its
        // descendants, so the first entry is the row the drag began on.
        QList<Row *> out;
        const QList<Row *> rows = allItems();
        for (Row *row : rows) {
            if (row->isDragged())
                out.append(row);
        }
        return out;
    }
    // Makes the row the only selected one; null just clears the selection. The signal goes out
    // even when the selection stays the same.
    void selectAndSignal(Row *row)
    {
        setMarks(&Row::setSelected, false);
        if (row)
            row->setSelected(true);
        emit self()->selectionChanged(row);
    }
    void startRowDrag(Row *row);
    // Whether the row may become the drop target at that position for the rows being dragged.
    bool acceptsDropOn(Row *row, int position) const;
    void insertMoved(Row *moved, Row *target, int position);

    QList<Row *> mItems;
    Scroller mAutoScroll;
};

// Finds the row under a point in view coordinates, searching each row before its children, and
// optionally which part of it was hit. With sub-items allowed, a 50 pixel row has edges of 10:
// offsets 0 to 9 give above, 10 to 39 inside and 40 to 49 below. Without them the row is halved at
// 25 and inside never occurs.
template <class View, class Row, class Scroller>
Row *ItemViewportTemplate<View, Row, Scroller>::itemAt(const QPoint &point, const QList<Row *> &rows,
                                                       int *position) const
{
    if (position)
        *position = DropNone;
    for (Row *row : rows) {
        const QRect geometry = row->geometry();
        if (geometry.contains(point)) {
            if (!position)
                return row;
            const int dy = point.y() - geometry.top();
            if (mSubItemsAllowed) {
                const int edge = int(0.2 * geometry.height());
                *position = DropInside;
                if (dy < edge)
                    *position = DropAbove;
                else if (geometry.bottom() - point.y() < edge)
                    *position = DropBelow;
            } else {
                *position = dy < int(0.5 * geometry.height()) ? DropAbove : DropBelow;
            }
            return row;
        }
        if (Row *child = itemAt(point, row->childItems(), position))
            return child;
    }
    return nullptr;
}

// Appends to the rows already there and recurses into the children of each node. A nested row is
// entered in the child list and given its parent link together. The layout and the signal at the
// end run once per call, the recursive calls included.
template <class View, class Row, class Scroller>
template <class Node>
void ItemViewportTemplate<View, Row, Scroller>::buildRows(Row *parentRow, const QList<Node> &nodes)
{
    for (const Node &node : nodes) {
        Row *row = self()->createNewItem(node);
        if (parentRow) {
            parentRow->childItems().append(row);
            row->setParentItem(parentRow);
        } else {
            mItems.append(row);
        }
        buildRows(row, View::childNodes(node));
    }
    updateLayoutItems();
    emit self()->selectionChanged(nullptr);
}

// Does nothing for null, for the fixed row or in a read-only view. The row keeps its own child
// list, so its subtree leaves with it.
template <class View, class Row, class Scroller>
void ItemViewportTemplate<View, Row, Scroller>::detachItem(Row *row)
{
    if (!row || !row->canRemove())
        return;
    const QList<Row *> rows = allItems();
    for (Row *candidate : rows)
        candidate->childItems().removeAll(row);
    mItems.removeAll(row);
    row->setParentItem(nullptr);
    // The detached row is still a child widget of the view, so if it is marked selected it can
    // still be the one reported here.
    emit self()->selectionChanged(selectedItem());
}

template <class View, class Row, class Scroller>
void ItemViewportTemplate<View, Row, Scroller>::addChildItem(Row *row)
{
    if (!self()->hasChildPrototype(row))
        return;
    if (mSubItemsAllowed) {
        // A row at the maximum depth may still take a child: with a maximum of 2, a level 2 row
        // gets a level 3 child, and a level 3 row is refused. acceptsDropOn keeps the same limit.
        if (row->level() > maxDepth()) {
            warnDepthReached();
            return;
        }
        if (Row *child = self()->newChildRow(row)) {
            row->childItems().append(child);
            child->setParentItem(row);
        }
    }
    updateLayoutItems();
    setModified(true);
    update();
}

// Works only as a slot of an add button, since the text comes from the sender; a direct call is
// logged and adds nothing. The new row goes to the end of the top level, whatever is selected.
template <class View, class Row, class Scroller>
void ItemViewportTemplate<View, Row, Scroller>::addNewItem()
{
    auto *button = qobject_cast<typename View::DragButton *>(sender());
    if (!button) {
        logFailure(View::ClassName, "addNewItem", QStringLiteral("buttonSender == 0"));
        return;
    }
    Row *row = self()->rowFromPayload(button->xml());
    if (!row)
        return;
    mItems.append(row);
    selectAndSignal(row);
    updateLayoutItems();
    setModified(true);
    update();
}

// Places the rows from the point downwards and moves the point past each subtree. A row at (5, 0)
// with two leaf children and an indentation of 20 puts them at (25, 50) and (25, 100); its block
// height is 50 * 3 = 150, so the next sibling starts at y 150.
template <class View, class Row, class Scroller>
void ItemViewportTemplate<View, Row, Scroller>::layoutRows(const QList<Row *> &rows, QPoint &point)
{
    const int indent = indentation();
    for (Row *row : rows) {
        row->move(point);
        QPoint childPoint(point.x() + indent, point.y() + Row::RowHeight);
        layoutRows(row->childItems(), childPoint);
        // The children's blocks are united to find the rightmost edge of the subtree; the height
        // of that union is replaced below.
        QRect block(QPoint(row->x() + indent, row->y() + Row::RowHeight), row->size());
        for (Row *child : row->childItems())
            block = block.united(child->blockRect());
        // The block starts below the row itself: its height counts each row of the subtree once.
        QList<Row *> below;
        collect(row->childItems(), below);
        block.setHeight(Row::RowHeight * (1 + below.size()));
        row->setBlockRect(block);
        point.ry() += block.height();
    }
}

template <class View, class Row, class Scroller>
void ItemViewportTemplate<View, Row, Scroller>::updateLayoutItems()
{
    QPoint point(5, 0);
    layoutRows(mItems, point);
    // The view never asks for less than 350 by 400. Blocks start one row below their row, so the
    // minimum height leaves about a row free under the last one: ten flat rows end at 499, and the
    // last block at 549. With an indentation of 20, a level 3 row reaches 364 and widens the view.
    int right = 350;
    int bottom = 400;
    for (const Row *row : qAsConst(mItems)) {
        right = qMax(right, row->blockRect().right());
        bottom = qMax(bottom, row->blockRect().bottom());
    }
    setMinimumSize(right, bottom);
}

// Callers set mDropPosition first, because the drop line depends on both row and position. Null
// also resets the position.
template <class View, class Row, class Scroller>
void ItemViewportTemplate<View, Row, Scroller>::setDropTarget(Row *row)
{
    if (!row)
        mDropPosition = DropNone;
    // Comparing the position as well lets the line move from the top to the bottom edge of the
    // same row. Old and new target are both repainted, one to erase the line and one to draw it.
    if (row == dropTarget() && mDropPosition == mLastDropPosition)
        return;
    if (Row *old = dropTarget())
        old->update();
    if (row)
        row->update();
    mDropTarget = row;
    mLastDropPosition = mDropPosition;
}

template <class View, class Row, class Scroller>
void ItemViewportTemplate<View, Row, Scroller>::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    const QList<Row *> rows = allItems();
    for (Row *row : rows) {
        // The icons react only on a row that is already selected and hovered, so the click that
        // selects a row cannot also remove it.
        if (!row->isHovered() || !row->isSelected())
            continue;
        const QPoint local = row->mapFrom(this, event->pos());
        if (row->canRemove() && row->removeIconRect().contains(local)) {
            if (confirmRemoval()) {
                // The row leaves the tree before the signal, but is destroyed only later by the
                // event loop, so receivers can still use the pointer they are given.
                detachItem(row);
                emit self()->itemAboutToRemoved(row);
                row->deleteLater();
                updateLayoutItems();
                setModified(true);
            }
            return;
        }
        if (row->canAddChild() && row->addIconRect().contains(local)) {
            addChildItem(row);
            updateLayoutItems();
            setModified(true);
            return;
        }
    }
    // Kept for the drag: the start distance is measured from here, and so is the grip point in the
    // drag image.
    mPressPos = event->pos();
    Row *row = itemAt(event->pos(), mItems);
    setMarks(&Row::setSelected, false);
    if (row)
        row->setHovered(false);
    selectAndSignal(row);
}

template <class View, class Row, class Scroller>
void ItemViewportTemplate<View, Row, Scroller>::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    mAutoScroll.stopIfButtonReleased(event->buttons());
    setMarks(&Row::setHovered, false);
    Row *row = itemAt(event->pos(), mItems);
    if (!(event->buttons() & Qt::LeftButton)) {
        setCursor(Qt::ArrowCursor);
        if (!row)
            return;
        row->setHovered(true);
        if (mReadOnly || !row->canRemove())
            return;
        setCursor(Qt::SizeAllCursor);
        const QPoint local = row->mapFrom(this, event->pos());
        // This cursor replaces the move cursor over an icon, under the same conditions in which a
        // press on the icon acts.
        if (row->isSelected() && (row->removeIconRect().contains(local)
                                  || (row->canAddChild() && row->addIconRect().contains(local))))
            setCursor(Qt::PointingHandCursor);
        return;
    }
    // The distance is the sum of both axes: with a start distance of 10, a move by (3, 4) counts 7
    // and starts nothing.
    if (mReadOnly || (event->pos() - mPressPos).manhattanLength() < QApplication::startDragDistance())
        return;
    if (row && !isFixedItem(row) && row->isSelected())
        startRowDrag(row);
}

// Marks the subtree, runs the drag and cleans up if nobody took it. The drop on this view arrives
// while execRowDrag is still running, so the marks must be set before it.
template <class View, class Row, class Scroller>
void ItemViewportTemplate<View, Row, Scroller>::startRowDrag(Row *row)
{
    row->setDragged(true, true);
    QPixmap image = transparentImage(row->size());
    {
        QPainter painter(&image);
        // paintData is called directly, because the row's paintEvent draws only a dashed frame
        // while the row is marked dragged.
        row->paintData(&painter);
    }
    // The row stays under the pointer where it was pressed: a press at (30, 70) on a row at (5,
    // 50) gives the hot spot (25, 20).
    const Qt::DropAction action = execRowDrag(image, mPressPos - row->pos());
    dragFinished();
    // After a drop on this view, dropEvent has already cleared the marks and laid the rows out.
    if (action != Qt::IgnoreAction)
        return;
    setDropTarget(nullptr);
    clearDragged();
    updateLayoutItems();
}

template <class View, class Row, class Scroller>
void ItemViewportTemplate<View, Row, Scroller>::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    // While rows are being dragged, the marks and the drop target belong to the drag handlers.
    if (!draggedItems().isEmpty())
        return;
    setMarks(&Row::setHovered, false);
    mDropPosition = DropNone;
    setDropTarget(nullptr);
}

template <class View, class Row, class Scroller>
void ItemViewportTemplate<View, Row, Scroller>::dragEnterEvent(QDragEnterEvent *event)
{
    if (!event->mimeData()->hasFormat(dragFormat()))
        return;
    mAutoScroll.start();
    // Qt sends the move and drop events only after the enter event has been accepted.
    event->acceptProposedAction();
}

template <class View, class Row, class Scroller>
bool ItemViewportTemplate<View, Row, Scroller>::acceptsDropOn(Row *row, int position) const
{
    if (isFixedItem(row))
        return false;
    const QList<Row *> dragged = draggedItems();
    int below = 0;
    for (const Row *moved : dragged) {
        // This refuses the dragged row itself and everything below it, which would otherwise make
        // the row its own ancestor.
        if (moved->contains(row))
            return false;
        below = qMax(below, moved->levelsBelow());
    }
    // The deepest dragged row must stay within the limit. With a maximum depth of 2, a row with
    // one level below it may land next to a level 2 target (2 + 1 = 3), but not inside it (4).
    return row->level() + below + (position == DropInside ? 1 : 0) <= maxDepth() + 1;
}

template <class View, class Row, class Scroller>
void ItemViewportTemplate<View, Row, Scroller>::dragMoveEvent(QDragMoveEvent *event)
{
    mAutoScroll.stopIfButtonReleased(event->mouseButtons());
    if (!event->mimeData()->hasFormat(dragFormat())) {
        event->ignore();
        return;
    }
    mDropPosition = DropNone;
    int position = DropNone;
    Row *row = itemAt(event->pos(), mItems, &position);
    if (!row) {
        // Below the rows: after the last top-level row, unless it may not move or be a target.
        Row *last = mItems.isEmpty() ? nullptr : mItems.last();
        // Landing at the top level cannot make a row of this view deeper, so the depth rule is not
        // asked here.
        if (!last || isFixedItem(last) || last->isDragged()) {
            event->ignore();
            setDropTarget(nullptr);
            return;
        }
        row = last;
        position = DropBelow;
    } else if (!acceptsDropOn(row, position)) {
        event->ignore();
        setDropTarget(nullptr);
        return;
    }
    // Must precede setDropTarget, which compares it with the last position to decide on
    // repainting.
    mDropPosition = position;
    event->acceptProposedAction();
    setDropTarget(row);
}

template <class View, class Row, class Scroller>
void ItemViewportTemplate<View, Row, Scroller>::dragLeaveEvent(QDragLeaveEvent *event)
{
    QWidget::dragLeaveEvent(event);
    // The dragged marks stay, since the drag may come back into the view.
    setDropTarget(nullptr);
}

// The target must not lie in the moved row's subtree; acceptsDropOn has ruled that out. The
// target's parent is looked up first, and null stands for the top-level list.
template <class View, class Row, class Scroller>
void ItemViewportTemplate<View, Row, Scroller>::insertMoved(Row *moved, Row *target, int position)
{
    Row *parentRow = parentOfItem(target);
    detachItem(moved);
    if (position == DropInside) {
        target->childItems().append(moved);
        moved->setParentItem(target);
        return;
    }
    QList<Row *> &list = parentRow ? parentRow->childItems() : mItems;
    // The index is taken after the row has been detached, because the removal shifts the list.
    // Moving A below C in A, B, C leaves B, C and inserts at 1 + 1 = 2, the end.
    const int index = list.indexOf(target) + (position == DropBelow ? 1 : 0);
    list.insert(index, moved);
    moved->setParentItem(parentRow);
}

template <class View, class Row, class Scroller>
void ItemViewportTemplate<View, Row, Scroller>::dropEvent(QDropEvent *event)
{
    if (!event->mimeData()->hasFormat(dragFormat())) {
        event->ignore();
        return;
    }
    mAutoScroll.stop();
    Row *moved = nullptr;
    const QList<Row *> dragged = draggedItems();
    // The marks tell a move within the view from a new row: a row drag carries an empty payload,
    // so only the other case reads the text.
    if (!dragged.isEmpty()) {
        moved = dragged.first();
    } else if (dropTarget()) {
        const QString text = QString::fromUtf8(event->mimeData()->data(dragFormat()));
        if (text.isEmpty()) {
            logFailure(View::ClassName, "dropEvent", QStringLiteral("xml_data is empty !!"));
            return;
        }
        moved = self()->rowFromPayload(text);
        if (!moved) {
            logFailure(View::ClassName, "dropEvent", QStringLiteral("item_data is NULL !!"));
            return;
        }
    }
    if (Row *target = dropTarget(); target && moved) {
        insertMoved(moved, target, mDropPosition);
        event->acceptProposedAction();
        selectAndSignal(moved);
        setModified(true);
    }
    // Only now, because this resets the drop position that insertMoved needs.
    setDropTarget(nullptr);
    clearDragged();
    updateLayoutItems();
}
