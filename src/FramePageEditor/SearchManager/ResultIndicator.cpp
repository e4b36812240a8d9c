/*
 * Measures the wrapped message first and then draws it in a box fitted to that size, so short and
 * long messages both stay centred; a new message only schedules a repaint.
 */
#include "ResultIndicator.h"

#include <QPainter>
#include <QPainterPath>

ResultIndicator::ResultIndicator(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ResultIndicator::setMessage(const QString &message)
{
    mMessage = message;
    update();
}

void ResultIndicator::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect area = rect();
    QColor veil(Qt::gray);
    veil.setAlphaF(0.1);
    painter.fillRect(area, veil);

    const int flags = Qt::AlignCenter | Qt::TextWordWrap;
    // The text keeps 15 from each edge and the box takes 7 of that back: a widget 200 wide leaves
    // up to 170 for wrapped text and 184 for the box.
    QRect textRect = painter.boundingRect(area.adjusted(15, 15, -15, -15), flags, mMessage);
    textRect.moveCenter(area.center());
    QPainterPath box;
    box.addRoundedRect(QRectF(textRect.adjusted(-7, -7, 7, 7)), 5, 5);
    QColor boxColor(0x57, 0x57, 0x5D);
    boxColor.setAlphaF(0.7);
    painter.fillPath(box, boxColor);

    painter.setPen(QPen(Qt::white, 0));
    painter.drawText(textRect, flags, mMessage);
}
