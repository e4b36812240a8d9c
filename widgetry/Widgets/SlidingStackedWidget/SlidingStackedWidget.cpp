/*
 * Animates a page change by moving the leaving and the arriving page together by the same offset.
 * The next and previous slots reduce to slideInIdx(), which wraps the index, and slideInWgt(),
 * which starts the animations. The stack's current index changes only in animationDoneSlot(), so
 * it names the leaving page during a slide. mActive rejects requests until then instead of
 * queueing them.
 */
#include "SlidingStackedWidget.h"

#include <QParallelAnimationGroup>
#include <QPropertyAnimation>

SlidingStackedWidget::SlidingStackedWidget(QWidget *parent)
    : QStackedWidget(parent)
{
}

void SlidingStackedWidget::setSpeed(int speed)
{
    mSpeed = speed;
}

void SlidingStackedWidget::setAnimation(QEasingCurve::Type animationType)
{
    mAnimationType = animationType;
}

void SlidingStackedWidget::setVerticalMode(bool vertical)
{
    mVertical = vertical;
}

void SlidingStackedWidget::setWrap(bool wrap)
{
    mWrap = wrap;
}

void SlidingStackedWidget::slideInNext()
{
    const int now = currentIndex();
    if (mWrap || now < count() - 1)
        slideInIdx(now + 1);
}

void SlidingStackedWidget::slideInPrev()
{
    const int now = currentIndex();
    if (mWrap || now > 0)
        slideInIdx(now - 1);
}

void SlidingStackedWidget::slideInIdx(int index, SlidingStackedWidget::Direction direction)
{
    const int pages = count();
    if (pages == 0)
        return;
    // The direction is fixed before the index wraps, since Automatic would compare the wrapped
    // index and slide backwards. With 4 horizontal pages, index 4 from page 3 becomes 0 and still
    // moves RightToLeft.
    if (index > pages - 1) {
        direction = mVertical ? TopToBottom : RightToLeft;
        index = index % pages;
    } else if (index < 0) {
        direction = mVertical ? BottomToTop : LeftToRight;
        // In C++ -1 % 4 is -1; adding 4 gives 3, the last page.
        index = ((index % pages) + pages) % pages;
    }
    slideInWgt(widget(index), direction);
}

void SlidingStackedWidget::slideInWgt(QWidget *arriving, SlidingStackedWidget::Direction direction)
{
    if (mActive || !arriving)
        return;
    mActive = true;

    const int now = currentIndex();
    const int next = indexOf(arriving);
    if (now == next || now < 0 || next < 0) {
        // Without this reset no later slide could start.
        mActive = false;
        return;
    }

    if (direction == Automatic) {
        if (mVertical)
            direction = now < next ? TopToBottom : BottomToTop;
        else
            direction = now < next ? RightToLeft : LeftToRight;
    }

    const int w = frameRect().width();
    const int h = frameRect().height();
    arriving->setGeometry(0, 0, w, h);

    QPoint offset;
    switch (direction) {
    case LeftToRight: offset = QPoint(w, 0); break;
    case RightToLeft: offset = QPoint(-w, 0); break;
    case TopToBottom: offset = QPoint(0, h); break;
    case BottomToTop: offset = QPoint(0, -h); break;
    case Automatic: break;
    }

    QWidget *leaving = widget(now);
    const QPoint posNext = arriving->pos();
    const QPoint posNow = leaving->pos();
    mPosNow = posNow;

    // With w 400 and RightToLeft the offset is (-400, 0): the arriving page starts at x 400 and
    // ends at 0, while the leaving one goes from 0 to -400.
    arriving->move(posNext - offset);
    arriving->show();
    arriving->raise();

    // The group owns both animations and deletes itself, with them, once stopped.
    auto *group = new QParallelAnimationGroup;
    auto *animNow = new QPropertyAnimation(leaving, "pos", group);
    animNow->setDuration(mSpeed);
    animNow->setEasingCurve(mAnimationType);
    animNow->setStartValue(posNow);
    animNow->setEndValue(posNow + offset);
    auto *animNext = new QPropertyAnimation(arriving, "pos", group);
    animNext->setDuration(mSpeed);
    animNext->setEasingCurve(mAnimationType);
    animNext->setStartValue(posNext - offset);
    animNext->setEndValue(posNext);
    group->addAnimation(animNow);
    group->addAnimation(animNext);
    connect(group, &QAbstractAnimation::finished, this, &SlidingStackedWidget::animationDoneSlot);

    mNow = now;
    mNext = next;
    group->start(QAbstractAnimation::DeleteWhenStopped);
}

void SlidingStackedWidget::animationDoneSlot()
{
    setCurrentIndex(mNext);
    if (QWidget *left = widget(mNow)) {
        left->hide();
        // The slide left this page outside the frame; it goes back for its next showing.
        left->move(mPosNow);
    }
    // Cleared before the signal, so a slot connected to it can start the next slide.
    mActive = false;
    emit animationFinished();
}
