#pragma once

#include "src/sitelune_global.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QRectF>

class DataGeneric;
class ItemGeneric;
class ItemRow;

// Drop rules of the layout scene: where a dragged element lands inside a row's grid of cells
// or between the children of the page and of containers, and the insertion into a row. The
// scene and the items read and write dropRect, insertIndex and active directly.
class SITELUNE_EXPORT DroppingManager : public QObject
{
    Q_OBJECT
public:
    explicit DroppingManager(QObject *parent = nullptr);

    QRectF dropRect;
    // Index in the target's child list; -1 when none.
    int insertIndex = -1;
    bool active = false;

    ItemGeneric *target() const { return mTarget; }
    void setTarget(ItemGeneric *target) { mTarget = target; }
    ItemGeneric *sourceItem() const { return mSourceItem; }
    // The element of the scene that a drag from this press moves.
    void setSourceItem(ItemGeneric *item) { mSourceItem = item; }

    // A bloc or a jump at a cell of the row; a jump only between two blocs and never on lg.
    bool computeRowDrop(ItemRow *row, DataGeneric *data, const QPointF &scenePoint);
    bool computeContainerDrop(ItemGeneric *container, const QPointF &scenePoint);
    bool computePageDrop(ItemGeneric *pageLayout, const QPointF &scenePoint);
    // The bar takes the frame colour of what the data would insert.
    void showIndicator(DataGeneric *data, const QRectF &sceneRect);
    void hideIndicator();
    bool isMoveWithinSameParent() const;
    // Inserts the dropped item at insertIndex; a refused element is deleted.
    bool insertIntoRow(ItemRow *row, ItemGeneric *item);
    void reset();

    QRectF lastShownRect() const { return mLastShownRect; }
    QColor lastShownColor() const { return mLastShownColor; }

private:
    bool computeLinearDrop(ItemGeneric *item, const QPointF &scenePoint);

    QPointer<ItemGeneric> mTarget;
    QPointer<ItemGeneric> mSourceItem;
    QRectF mLastShownRect;
    QColor mLastShownColor;
};
