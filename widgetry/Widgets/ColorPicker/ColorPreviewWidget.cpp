/*
 * Paints the current colour inside a black outline, over a motif that shows through translucent
 * colours.
 */
#include "ColorPreviewWidget.h"

#include <QPainter>

ColorPreviewWidget::ColorPreviewWidget(QWidget *parent)
    : QFrame(parent)
    , mMotif(QStringLiteral(":/color_picker/img_transparent_motif.png"))
{
}

void ColorPreviewWidget::setColor(const QColor &color)
{
    mColor = color;
    update();
}

void ColorPreviewWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // A one pixel pen reaches one pixel past the rectangle, so a 40 pixel width needs 39 here.
    const QRect frame = rect().adjusted(0, 0, -1, -1);
    painter.setPen(QPen(Qt::black, 1));
    if (!mMotif.isNull())
        painter.setBrush(QBrush(mMotif));
    painter.drawRect(frame);
    painter.fillRect(frame.adjusted(1, 1, 0, 0), mColor);
}
