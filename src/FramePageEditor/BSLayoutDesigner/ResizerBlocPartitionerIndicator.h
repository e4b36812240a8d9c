#pragma once

#include "src/sitelune_global.h"

#include "BlocPartitionInfo.h"

#include <QGraphicsObject>
#include <QPixmap>

class QGraphicsSceneMouseEvent;
class ResizerBlocIndicator;
struct BlocBoundaryHandle;

// The overlay of a column drag: it moves the boundary of the hover handle in steps of one
// grid column, shows both sides with their new column counts, and on release writes the two
// weights for the current screen. Dragging the free space at a row's start or end makes a
// horizontal spacer there.
class SITELUNE_EXPORT ResizerBlocPartitionerIndicator : public QGraphicsObject
{
    Q_OBJECT
public:
    explicit ResizerBlocPartitionerIndicator(QGraphicsItem *parent = nullptr);

    bool isActive() const { return mHandle != nullptr; }
    // Starts only when the press lies within 40 px of the boundary.
    void startDrag(ResizerBlocIndicator *resizer, QGraphicsSceneMouseEvent *event);
    bool dragTo(QGraphicsSceneMouseEvent *event);
    // On every release; a drag that reached a snapping position pushes one undo state.
    void applyPartition();
    // Ends a running drag without changing any weight.
    void cancel();
    // Positions relative to the partition rectangle; false without handle or row.
    bool computeInfo(BlocPartitionInfo &info) const;
    QRectF partitionRect() const;
    // The proposed weight of the left side; -1 for none.
    int newWeight() const { return mNewWeight; }

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    BlocBoundaryHandle *mHandle = nullptr;
    QPointF mPressPos;
    QPointF mMouseScenePos;
    int mNewWeight = -1;
    bool mChanged = false;
    QPixmap mCursorPixmap;
};
