/*
 * Keeps its on/off state in mState, apart from the checked flag of QAbstractButton, so read
 * state() and not isChecked(). A left click or setChecked() changes the state at once and starts
 * the animation, which drives the offset property frame by frame; the signals wait for its end.
 * setState() skips both.
 */
#include "SwitchButton.h"

#include "SwitchPainter.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>

SwitchButton::SwitchButton(QWidget *parent)
    : QAbstractButton(parent)
    , mOffset(SwitchPainter::KnobDiameter / 2)
    , mKnobY(SwitchPainter::KnobDiameter / 2)
    , mDiameter(SwitchPainter::KnobDiameter)
    , mMargin(SwitchPainter::Margin)
    , mKnobBrush(SwitchPainter::offKnobColor())
    , mOnBrush(SwitchPainter::onColor())
    , mAnimation(new QPropertyAnimation(this, "offset", this))
{
    connect(mAnimation, &QPropertyAnimation::finished, this, &SwitchButton::onAnimationFinished);
}

bool SwitchButton::state() const
{
    return mState;
}

void SwitchButton::setChecked(bool checked)
{
    if (checked == mState)
        return;
    mState = checked;
    launchAnimation();
}

void SwitchButton::setState(bool state)
{
    if (state == mState)
        return;
    mState = state;
    // A running animation would overwrite the offset set below.
    if (mAnimation)
        mAnimation->stop();
    mKnobBrush = mState ? mOnBrush : QBrush(SwitchPainter::offKnobColor());
    mOffset = mState ? sizeHint().width() - mDiameter : mDiameter / 2;
    update();
}

int SwitchButton::offset() const
{
    return mOffset;
}

void SwitchButton::setOffset(int offset)
{
    mOffset = offset;
    update();
}

QBrush SwitchButton::brush() const
{
    return mOnBrush;
}

// Affects the knob in the on state only, from the next state change; the track keeps its fixed
// colour.
void SwitchButton::setBrush(const QBrush &brush)
{
    mOnBrush = brush;
}

QSize SwitchButton::sizeHint() const
{
    return SwitchPainter::sizeHint();
}

void SwitchButton::launchAnimation()
{
    mKnobBrush = mState ? mOnBrush : QBrush(SwitchPainter::offKnobColor());
    if (!mAnimation)
        return;
    // Stopped midway, an animation does not emit finished(), so two quick changes give one round
    // of signals with the last state.
    mAnimation->stop();
    if (mState) {
        // Off puts the knob at 8; at the hinted width of 38, on puts it at 22.
        mAnimation->setStartValue(mDiameter / 2);
        mAnimation->setEndValue(width() - mDiameter);
    } else {
        mAnimation->setStartValue(mOffset);
        mAnimation->setEndValue(mDiameter / 2);
    }
    mAnimation->setDuration(mAnimationDuration);
    mAnimation->start();
}

void SwitchButton::onAnimationFinished()
{
    if (mEdited) {
        mEdited = false;
        emit stateEdited(mState);
    }
    emit stateChanged(mState);
}

void SwitchButton::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    SwitchPainter::paint(&painter, this, mState, mKnobBrush, mOffset, mKnobY);
}

void SwitchButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        mEdited = true;
        // clicked() comes from the base call below, so its slots already see the new state, before
        // stateEdited().
        mState = !mState;
        launchAnimation();
    }
    QAbstractButton::mouseReleaseEvent(event);
}

void SwitchButton::enterEvent(QEvent *event)
{
    setCursor(Qt::PointingHandCursor);
    QAbstractButton::enterEvent(event);
}
