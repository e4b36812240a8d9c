#include "ResizerBlocPartitionerIndicator.h"

ResizerBlocPartitionerIndicator::ResizerBlocPartitionerIndicator(QGraphicsItem *parent)
    : QGraphicsObject(parent)
{
    setZValue(10000);
    hide();
}

void ResizerBlocPartitionerIndicator::cancel()
{
    hide();
}

QRectF ResizerBlocPartitionerIndicator::boundingRect() const
{
    return QRectF();
}

void ResizerBlocPartitionerIndicator::paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *)
{
}
