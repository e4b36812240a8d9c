/*
 * Prepares all rotated frames in the constructor, so that painting only picks one. The timer calls
 * animate(), which advances the index and asks for a repaint; with 8 frames at 120 ms, a turn
 * takes 960 ms.
 */
#include "OldLoaderWidget.h"

#include <QPainter>
#include <QTransform>

OldLoaderWidget::OldLoaderWidget(QWidget *parent, int size)
    : QWidget(parent)
{
    // Frames have twice the widget's side and are scaled down when painted.
    const int side = 2 * size;
    const QImage image = QImage(QStringLiteral(":/loader.png"))
                                 .scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);

    for (int i = 0; i < mFrameCount; ++i) {
        QPixmap frame(side, side);
        frame.fill(Qt::transparent);
        const QImage rotated =
                image.transformed(QTransform().rotate(i * 45.0), Qt::SmoothTransformation);
        QPainter painter(&frame);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Rotating by 45 degrees enlarges the bounding box: a square of 64 becomes about 90 wide,
        // and the negative offset of about -13 keeps it centred.
        painter.drawImage((side - rotated.width()) / 2, (side - rotated.height()) / 2, rotated);
        painter.end();
        mFrames[i] = frame;
    }

    setFixedSize(size, size);
    connect(&mTimer, &QTimer::timeout, this, &OldLoaderWidget::animate);
    mTimer.start(120);
}

void OldLoaderWidget::animate()
{
    mFrameIndex = (mFrameIndex + 1) % mFrameCount;
    update();
}

void OldLoaderWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::SmoothPixmapTransform | QPainter::Antialiasing);
    painter.drawPixmap(QRect(0, 0, width(), height()), mFrames[mFrameIndex]);
}
