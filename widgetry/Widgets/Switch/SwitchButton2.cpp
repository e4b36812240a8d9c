/*
 * Draws the built-in checked state of QAbstractButton as a switch. The base class toggles it,
 * emits the signals and asks for repaints; each paint derives knob position and colours anew from
 * virtualIsChecked(), so there is no second state to keep in step. Inversion touches the drawing
 * alone: isChecked() and toggled() stay as they are.
 */
#include "SwitchButton2.h"

#include "SwitchPainter.h"

#include <QPainter>
#include <QSignalBlocker>

SwitchButton2::SwitchButton2(QWidget *parent)
    : QAbstractButton(parent)
    , mDiameter(SwitchPainter::KnobDiameter)
    , mMargin(SwitchPainter::Margin)
    , mKnobY(SwitchPainter::KnobDiameter / 2)
{
    setCheckable(true);
}

void SwitchButton2::setInverseState()
{
    mInverse = true;
    update();
}

QSize SwitchButton2::sizeHint() const
{
    return SwitchPainter::sizeHint();
}

void SwitchButton2::setChecked(bool checked)
{
    QAbstractButton::setChecked(checked);
}

void SwitchButton2::setCheckedSilently(bool checked)
{
    // Only the signals are held back: QAbstractButton still repaints, and the blocker restores the
    // previous setting on return.
    const QSignalBlocker blocker(this);
    QAbstractButton::setChecked(checked);
}

bool SwitchButton2::virtualIsChecked() const
{
    return mInverse ? !isChecked() : isChecked();
}

QBrush SwitchButton2::brush() const
{
    return virtualIsChecked() ? QBrush(SwitchPainter::onColor()) : QBrush(Qt::black);
}

void SwitchButton2::setBrush(const QBrush &brush)
{
    mStoredBrush = brush;
}

QBrush SwitchButton2::brushCursor() const
{
    return virtualIsChecked() ? QBrush(SwitchPainter::onColor())
                              : QBrush(SwitchPainter::offKnobColor());
}

int SwitchButton2::offset() const
{
    // At width 38 the knob sits at 22 when drawn on and at 8 when off; an inverted, checked button
    // gives 8.
    return virtualIsChecked() ? width() - mDiameter : mDiameter / 2;
}

void SwitchButton2::setOffset(int offset)
{
    mOffset = offset;
    update();
}

void SwitchButton2::computeVariablesSwitch() const
{
}

void SwitchButton2::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    SwitchPainter::paint(&painter, this, virtualIsChecked(), brushCursor(), offset(), mKnobY);
}

void SwitchButton2::enterEvent(QEvent *event)
{
    setCursor(Qt::PointingHandCursor);
    QAbstractButton::enterEvent(event);
}

void SwitchButton2::mouseReleaseEvent(QMouseEvent *event)
{
    QAbstractButton::mouseReleaseEvent(event);
}
