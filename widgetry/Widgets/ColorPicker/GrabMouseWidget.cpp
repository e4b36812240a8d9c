/*
 * Forwards mouse and key events as signals carrying the event pointer. Qt owns the event, so
 * receivers must use it during the call, not through a queued connection.
 */
#include "GrabMouseWidget.h"

#include "ColorCtrlFrame.h"

GrabMouseWidget::GrabMouseWidget(ColorCtrlFrame *frame)
    : QWidget(frame, Qt::Tool | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint)
    , mFrame(frame)
{
    setStyleSheet(QStringLiteral("background-color: rgba(0,0,0,100%)"));
    setWindowOpacity(0.1);
    // Otherwise moves would arrive only with a button held down.
    setMouseTracking(true);
}

void GrabMouseWidget::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    emit mouseMoved(event);
}

void GrabMouseWidget::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    emit mouseClicked(event);
}

void GrabMouseWidget::keyPressEvent(QKeyEvent *event)
{
    emit keyPress(event);
}

void GrabMouseWidget::paintEvent(QPaintEvent *)
{
}
