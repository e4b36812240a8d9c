#pragma once

#include "widgetry/widgetry_global.h"

#include <QAbstractButton>
#include <QBrush>
#include <QPointer>

class QPropertyAnimation;

// On/off switch with an animated knob. stateEdited() follows a change by the user,
// stateChanged() every change; both come once the knob has arrived.
class WIDGETRY_EXPORT SwitchButton : public QAbstractButton
{
    Q_OBJECT
    Q_PROPERTY(int offset READ offset WRITE setOffset)
    Q_PROPERTY(QBrush brush READ brush WRITE setBrush)

public:
    explicit SwitchButton(QWidget *parent = nullptr);

    bool state() const;

    int offset() const;
    void setOffset(int offset);
    QBrush brush() const;
    void setBrush(const QBrush &brush);

    QSize sizeHint() const override;

public slots:
    // Animated, not a user edit; nothing happens when the state is unchanged.
    void setChecked(bool checked);
    // Jumps to the state without animation and without signal.
    void setState(bool state);

signals:
    void stateChanged(bool state);
    void stateEdited(bool state);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;

private:
    void launchAnimation();
    void onAnimationFinished();

    bool mState = false;
    bool mEdited = false;
    int mOffset;
    int mKnobY;
    int mDiameter;
    int mMargin;
    QBrush mKnobBrush;
    QBrush mOnBrush;
    int mAnimationDuration = 50;
    QPointer<QPropertyAnimation> mAnimation;
};
