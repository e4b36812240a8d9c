#pragma once

#include "ItemViewportCommon.h"

#include <QList>
#include <QPainter>
#include <QWidget>

// What every row of an item-tree view has whatever it shows: its place in the row tree (child
// list and parent link; the Qt parent of every row is the view itself, so the Qt tree stays
// flat), its marks, its icons and drop line. Row is the final row class, so that the lists hold
// rows of that class.
template <class Row>
class ItemWidgetTemplate : public QWidget
{
public:
    static constexpr int RowWidth = 300;
    static constexpr int RowHeight = 50;

    explicit ItemWidgetTemplate(ItemViewportCommon *view)
        : QWidget(view)
        , mView(view)
    {
        setFixedSize(RowWidth, RowHeight);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    ~ItemWidgetTemplate() override { qDeleteAll(mChildren); }

    // Reloads what the row shows from its text and repaints.
    virtual void syncWithData() = 0;
    virtual QRect removeIconRect() const { return iconRect(true); }
    virtual QRect addIconRect() const { return iconRect(false); }
    // Paints what the row shows into its row rectangle, in the row and in its drag image.
    virtual void paintData(QPainter *painter) = 0;

    QList<Row *> &childItems() { return mChildren; }
    const QList<Row *> &childItems() const { return mChildren; }
    bool hasChildren() const { return !mChildren.isEmpty(); }
    Row *parentItem() const { return mParentItem; }
    void setParentItem(Row *parent) { mParentItem = parent; }

    int level() const
    {
        int level = 1;
        for (const Row *p = mParentItem; p; p = p->parentItem())
            ++level;
        return level;
    }

    int levelsBelow() const
    {
        int below = 0;
        for (const Row *child : mChildren)
            below = qMax(below, 1 + child->levelsBelow());
        return below;
    }

    bool canRemove() const { return !mView->isReadOnly() && !mView->isFixedItem(this); }
    bool canAddChild() const
    {
        return canRemove() && mView->subItemsAllowed() && level() <= mView->maxDepth();
    }

    // True when the row is this one or lies in its subtree.
    bool contains(const Row *row) const
    {
        for (const Row *p = row; p; p = p->parentItem()) {
            if (p == this)
                return true;
        }
        return false;
    }

    bool isSelected() const { return mSelected; }
    void setSelected(bool selected) { setMark(mSelected, selected); }
    bool isHovered() const { return mHovered; }
    void setHovered(bool hovered) { setMark(mHovered, hovered); }
    bool isDragged() const { return mDragged; }
    void setDragged(bool dragged, bool withSubtree)
    {
        mDragged = dragged;
        update();
        if (!withSubtree)
            return;
        for (Row *child : mChildren)
            child->setDragged(dragged, true);
    }

    QRect blockRect() const { return mBlockRect; }
    void setBlockRect(const QRect &rect) { mBlockRect = rect; }

    // The row rectangle inside the widget, where the content and icons are drawn.
    QRect rowRect() const { return rect().adjusted(0, 5, -5, -5); }

protected:
    ItemViewportCommon *viewCommon() const { return mView; }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const QRect row = rowRect();
        if (mDragged) {
            QPen pen(Qt::red, 0, Qt::DashDotLine);
            pen.setCosmetic(true);
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(row);
            return;
        }
        paintData(&painter);
        if (mSelected)
            mView->paintRowIcons(&painter, removeIconRect(), canRemove(), addIconRect(), canAddChild());
        if (mView->dropTargetWidget() == this)
            mView->paintDropLine(&painter, row);
    }

private:
    void setMark(bool &mark, bool value)
    {
        if (mark == value)
            return;
        mark = value;
        update();
    }

    // Both icons take the remove icon's proportions, in a square of half the row's height.
    QRect iconRect(bool remove) const
    {
        const QRect row = rowRect();
        const int side = int(0.5 * row.height());
        const QPixmap &pixmap = mView->removeIcon();
        const QSize size = pixmap.isNull() ? QSize(side, side) : pixmap.size().scaled(side, side, Qt::KeepAspectRatio);
        QRect icon(QPoint(0, 0), size);
        icon.moveCenter(row.center());
        const int inset = (row.height() - icon.height()) / 4;
        if (remove)
            icon.moveLeft(row.left() + inset);
        else
            icon.moveRight(row.right() - inset);
        return icon;
    }

    ItemViewportCommon *mView;
    QList<Row *> mChildren;
    bool mSelected = false;
    bool mDragged = false;
    bool mHovered = false;
    QRect mBlockRect;
    Row *mParentItem = nullptr;
};

