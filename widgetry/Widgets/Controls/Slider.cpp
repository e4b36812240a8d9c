/*
 * Replaces the style's slider drawing with its own groove and handle, both derived from the
 * widget's height and width. Value handling stays with QSlider. The wheel filter acts only on
 * sliders it has been installed on.
 */
#include "Slider.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

Slider::Slider(Qt::Orientation orientation, QWidget *parent)
    : QSlider(orientation, parent)
{
}

bool Slider::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Wheel && qobject_cast<QAbstractSlider *>(watched)) {
        event->ignore();
        return true;
    }
    return QSlider::eventFilter(watched, event);
}

void Slider::setValueMuted(int value)
{
    const bool wasBlocked = blockSignals(true);
    setValue(value);
    blockSignals(wasBlocked);
}

void Slider::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    const QRect r = rect();
    const int handleSize = std::min(r.height() - 6, 11);
    const int grooveHeight = qRound(handleSize / 2.0);
    // Leaves room for half a handle and two pixels at each end. A 100 by 20 widget gets an 11
    // pixel handle and a groove 85 wide and 6 high.
    const int grooveWidth = r.width() - handleSize - 4;

    QRect groove(0, 0, grooveWidth, grooveHeight);
    groove.moveCenter(r.center());

    int handleX = groove.left();
    // An empty range would divide by zero; the handle then rests at the left end. With the groove
    // starting at 7 and 85 wide, value 50 of 0 to 100 gives 7 + 42 = 49.
    if (maximum() != minimum()) {
        handleX = groove.left()
                + int(double(grooveWidth) * (value() - minimum()) / (maximum() - minimum()));
    }

    QPainterPath groovePath;
    groovePath.addRoundedRect(groove, 3, 3);

    painter.save();
    painter.setClipRect(QRect(r.left(), r.top(), handleX - r.left(), r.height()));
    painter.fillPath(groovePath, mColorValuePart);
    // The same path is filled twice with clips meeting at handleX, so only the outer ends are
    // rounded. The + 1 is needed because QRect::right() is left + width - 1.
    painter.setClipRect(QRect(handleX, r.top(), r.right() - handleX + 1, r.height()));
    painter.fillPath(groovePath, mColorRemainingPart);
    painter.restore();

    painter.setPen(mColorGrooveOutline);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(groovePath);

    QRect handle(0, 0, handleSize, handleSize);
    handle.moveCenter(QPoint(handleX, r.center().y()));
    painter.setPen(mColorHandleOutline);
    painter.setBrush(mColorHandle);
    painter.drawEllipse(handle);
}
