#include "ResizerBlocIndicator.h"

ResizerBlocIndicator::ResizerBlocIndicator(QGraphicsItem *parent)
    : QGraphicsObject(parent)
{
    setZValue(1000);
    hide();
}

void ResizerBlocIndicator::hideIndicator()
{
    hide();
}

void ResizerBlocIndicator::showResizerIndicator()
{
    show();
}

QRectF ResizerBlocIndicator::boundingRect() const
{
    return QRectF();
}

void ResizerBlocIndicator::paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *)
{
}
