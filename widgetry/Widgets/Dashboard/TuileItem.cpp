/*
 * Draws one tile in a graphics scene by handing its rectangle and hover state to its
 * GridButtonDef, and handles mouse buttons without acting on them.
 */
#include "TuileItem.h"

#include <QCursor>
#include <QPainter>

TuileItem::TuileItem(const QRectF &rect, QGraphicsItem *parent)
    : QGraphicsObject(parent)
    , mTopLeft(rect.topLeft())
    , mSize(rect.size())
{
    // Without this the scene sends the item no hover events.
    setAcceptHoverEvents(true);
    setCursor(Qt::PointingHandCursor);
}

void TuileItem::setButtonDef(const GridButtonDef &definition)
{
    mDefinition = definition;
    update();
}

GridButtonDef TuileItem::buttonDef() const
{
    return mDefinition;
}

TuileItemState TuileItem::state() const
{
    return mState;
}

// The rectangle never changes after construction, so no prepareGeometryChange() is needed; a new
// definition does not move or resize the item.
QRectF TuileItem::boundingRect() const
{
    return QRectF(mTopLeft, mSize);
}

void TuileItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    Q_UNUSED(option)
    Q_UNUSED(widget)
    mDefinition.paint(boundingRect(), &mState, painter);
}

void TuileItem::hoverEnterEvent(QGraphicsSceneHoverEvent *event)
{
    mState.hovered = true;
    QGraphicsObject::hoverEnterEvent(event);
}

void TuileItem::hoverLeaveEvent(QGraphicsSceneHoverEvent *event)
{
    mState.hovered = false;
    QGraphicsObject::hoverLeaveEvent(event);
}

// Mouse events arrive accepted, so the empty handler keeps the press here instead of passing it to
// items underneath.
void TuileItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    Q_UNUSED(event)
}

void TuileItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    Q_UNUSED(event)
}

void TuileItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    Q_UNUSED(event)
}
