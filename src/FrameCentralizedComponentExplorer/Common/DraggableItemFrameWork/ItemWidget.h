#pragma once

#include "src/sitelune_global.h"

#include <QList>
#include <QWidget>

class ItemData;
class ItemPropertiesWidget;
class ItemViewport;

// One row of an item-tree view. It keeps its item as single-item XML text and a private copy
// loaded from it for painting; the tree lives in the child lists, while every row's Qt parent is
// the view itself.
class SITELUNE_EXPORT ItemWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int RowWidth = 300;
    static constexpr int RowHeight = 50;

    explicit ItemWidget(ItemViewport *view);
    ~ItemWidget() override;

    // Reloads the data copy from the XML text and repaints.
    virtual void syncWithData();
    virtual QRect removeIconRect() const;
    virtual QRect addIconRect() const;

    QString xml() const { return mXml; }
    void setXml(const QString &xml) { mXml = xml; }
    ItemData *data() const { return mData; }
    ItemViewport *view() const { return mView; }

    // A new properties pane for the row's item, owned by the caller; null when the text does not
    // load.
    ItemPropertiesWidget *newPropertiesWidget() const;

    QList<ItemWidget *> &childItems() { return mChildren; }
    const QList<ItemWidget *> &childItems() const { return mChildren; }
    bool hasChildren() const { return !mChildren.isEmpty(); }
    ItemWidget *parentItem() const { return mParentItem; }
    void setParentItem(ItemWidget *parent) { mParentItem = parent; }

    int level() const;
    int levelsBelow() const;
    bool canRemove() const;
    bool canAddChild() const;
    // True when the row is this one or lies in its subtree.
    bool contains(const ItemWidget *row) const;

    bool isSelected() const { return mSelected; }
    void setSelected(bool selected);
    bool isHovered() const { return mHovered; }
    void setHovered(bool hovered);
    bool isDragged() const { return mDragged; }
    void setDragged(bool dragged, bool withSubtree);

    QRect blockRect() const { return mBlockRect; }
    void setBlockRect(const QRect &rect) { mBlockRect = rect; }

    // The row rectangle inside the widget, where the data and icons are drawn.
    QRect rowRect() const;
    void paintData(QPainter *painter);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ItemViewport *mView;
    QString mXml;
    QList<ItemWidget *> mChildren;
    ItemData *mData = nullptr;
    bool mSelected = false;
    bool mDragged = false;
    bool mHovered = false;
    QRect mBlockRect;
    ItemWidget *mParentItem = nullptr;
};
