/*
 * Draws a rounded bar kept as a local size plus the item's position; it starts hidden until a
 * caller shows it.
 */
#include "DroppingIndicator.h"

#include <QPainter>
#include <QPainterPath>

DroppingIndicator::DroppingIndicator(QGraphicsItem *parent)
    : QGraphicsObject(parent)
{
    setZValue(10000);
    hide();
}

void DroppingIndicator::setRect(const QRectF &sceneRect)
{
    // boundingRect() is built from mSize, so the scene must be told before the size changes;
    // setPos() covers a plain move.
    if (sceneRect.size() != mSize) {
        prepareGeometryChange();
        mSize = sceneRect.size();
    }
    setPos(sceneRect.topLeft());
    update();
}

QRectF DroppingIndicator::sceneRect() const
{
    return boundingRect().translated(pos());
}

QRectF DroppingIndicator::boundingRect() const
{
    return QRectF(QPointF(0, 0), mSize);
}

void DroppingIndicator::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->save();
    painter->setRenderHint(QPainter::HighQualityAntialiasing);
    QPainterPath bar;
    bar.addRoundedRect(boundingRect(), 2, 2, Qt::AbsoluteSize);
    painter->fillPath(bar, mColor.isValid() ? mColor : QColor(Qt::red));
    painter->restore();
}
