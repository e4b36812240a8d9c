#pragma once

#include "widgetry/widgetry_global.h"

#include <QWidget>

class ColorCtrlFrame;

// The nearly invisible veil laid over a screen while a colour is picked on it: it carries the
// magnifying cursor and reports the mouse and the keyboard to the chooser.
class WIDGETRY_EXPORT GrabMouseWidget : public QWidget
{
    Q_OBJECT
public:
    explicit GrabMouseWidget(ColorCtrlFrame *frame);

signals:
    void mouseMoved(QMouseEvent *event);
    void mouseClicked(QMouseEvent *event);
    void keyPress(QKeyEvent *event);

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    ColorCtrlFrame *mFrame;
};
