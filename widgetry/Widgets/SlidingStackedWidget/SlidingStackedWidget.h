#pragma once

#include "widgetry/widgetry_global.h"

#include <QEasingCurve>
#include <QPoint>
#include <QStackedWidget>

// A stacked widget that can change its page with a slide: the page being left moves out while
// the arriving page comes in from the opposite side.
class WIDGETRY_EXPORT SlidingStackedWidget : public QStackedWidget
{
    Q_OBJECT

public:
    enum Direction {
        LeftToRight = 0,
        RightToLeft = 1,
        TopToBottom = 2,
        BottomToTop = 3,
        Automatic = 4
    };
    Q_ENUM(Direction)

    explicit SlidingStackedWidget(QWidget *parent = nullptr);

    int speed() const { return mSpeed; }
    QEasingCurve::Type animation() const { return mAnimationType; }
    bool isVerticalMode() const { return mVertical; }
    bool wrap() const { return mWrap; }
    // A slide is running.
    bool isActive() const { return mActive; }

signals:
    void animationFinished();

public slots:
    void setSpeed(int speed);
    void setAnimation(QEasingCurve::Type animationType);
    void setVerticalMode(bool vertical = true);
    void setWrap(bool wrap);
    void slideInNext();
    void slideInPrev();
    void slideInIdx(int index, SlidingStackedWidget::Direction direction = Automatic);

protected slots:
    void animationDoneSlot();

protected:
    void slideInWgt(QWidget *widget, SlidingStackedWidget::Direction direction = Automatic);

private:
    int mSpeed = 400;
    QEasingCurve::Type mAnimationType = QEasingCurve::InOutExpo;
    bool mVertical = false;
    int mNow = 0;
    int mNext = 0;
    bool mWrap = true;
    QPoint mPosNow;
    bool mActive = false;
};
