#pragma once

#include "ButtonSlrc.h"

// Button of the screen switcher: the styled button with the screen's short name painted in
// its bottom-left corner.
class ScreenButton : public ButtonSlrc
{
    Q_OBJECT
public:
    explicit ScreenButton(int screen, QWidget *parent = nullptr);

    int screen() const { return mScreen; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int mScreen;
};
