#include "SliderBorder.h"

#include <QPainter>
#include <QPainterPath>

SliderBorder::SliderBorder(QWidget *parent, const QColor &color, int outerSide)
    : QToolButton(parent)
    , mColor(color)
    , mOuterSide(outerSide)
{
    setFixedSize(14, 14);
}

void SliderBorder::paintEvent(QPaintEvent *)
{
    const QPoint center = rect().center();

    QRect outer(0, 0, mOuterSide, mOuterSide);
    outer.moveCenter(center);
    const int innerSide = mOuterSide - mRingInset;
    QRect inner(0, 0, innerSide, innerSide);
    inner.moveCenter(center);
    inner.adjust(0, 0, -1, -1);

    QPainterPath ring;
    ring.setFillRule(Qt::OddEvenFill);
    ring.addRect(outer);
    ring.addRect(inner);

    QPainter painter(this);
    painter.fillPath(ring, mColor);
}
