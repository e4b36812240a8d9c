/*
 * Follows the handle through QSlider's own signals and reports the end of a mouse action with
 * sliderChangedByUser.
 */
#include "CustomSlider.h"

CustomSlider::CustomSlider(Qt::Orientation orientation, QWidget *parent)
    : QSlider(orientation, parent)
{
    connect(this, &QSlider::sliderPressed, this, &CustomSlider::onPress);
    connect(this, &QSlider::sliderReleased, this, &CustomSlider::onRelease);
    connect(this, &QSlider::valueChanged, this, &CustomSlider::onValueChange);
    connect(this, &QSlider::sliderMoved, this, &CustomSlider::onMove);
}

void CustomSlider::onPress()
{
    mPressed = true;
}

void CustomSlider::onRelease()
{
    mPressed = false;
}

void CustomSlider::onValueChange(int)
{
}

void CustomSlider::onMove(int)
{
}

void CustomSlider::emitValueChange()
{
    emit sliderChangedByUser();
}

void CustomSlider::mouseReleaseEvent(QMouseEvent *event)
{
    // The base class goes first: it ends the drag, so listeners find isPressed() false and the
    // final value.
    QSlider::mouseReleaseEvent(event);
    emit sliderChangedByUser();
}
