/*
 * Draws a miniature of the layout that LayoutBgComputer derives from the container list. onChange
 * recomputes and then asks for a repaint, while recompute alone leaves the old picture until the
 * next paint. The list is held by pointer and handed over again at each recompute, so it must stay
 * alive as long as the widget is refreshed.
 */
#include "BackgroundLayoutPreviewWidget.h"

#include <QPainter>

BackgroundLayoutPreviewWidget::BackgroundLayoutPreviewWidget(QWidget *parent,
                                                             const QList<DataContainer_nr *> *containers)
    : QWidget(parent)
    , mContainers(containers)
{
    setMinimumSize(80, 40);
}

void BackgroundLayoutPreviewWidget::recompute()
{
    mComputer.compute(mContainers);
}

void BackgroundLayoutPreviewWidget::onChange()
{
    recompute();
    update();
}

void BackgroundLayoutPreviewWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect frame = rect().adjusted(2, 2, -2, -2);
    if (mComputer.mixed) {
        painter.fillRect(frame, Qt::white);
        return;
    }
    painter.fillRect(frame, QColor(QStringLiteral("#f7f7f7")));
    painter.setPen(QPen(Qt::gray, 0));
    painter.drawRect(frame);

    QRect box = frame.adjusted(3, 3, -3, -3);
    // At 80 by 40 the frame is 76 wide and the box 70; side is 10, so the normal box is 50 wide.
    const int side = int(box.width() * 0.15);
    const QRect normalBox = box.adjusted(side, 0, -side, 0);
    if (!mComputer.boxExtended)
        box = normalBox;
    // Painted before the box so that the box outline stays visible on top of the band.
    if (mComputer.backgroundExtended)
        painter.fillRect(frame.adjusted(2, 5, -2, -5), Qt::lightGray);
    if (mComputer.mode() == LayoutBgComputer::BoxExtended) {
        painter.setPen(QPen(Qt::black, 0, Qt::DotLine));
        painter.drawLine(normalBox.left(), frame.top(), normalBox.left(), frame.bottom());
        painter.drawLine(normalBox.right(), frame.top(), normalBox.right(), frame.bottom());
    }
    painter.setPen(QPen(QColor(QStringLiteral("#AD5615")), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box);
}
