#pragma once

#include "src/sitelune_global.h"

#include "src/common/BasicControls/ButtonSlrc.h"

// Button of the screen switcher: the styled button with the screen's short name painted in
// its bottom-left corner.
class SITELUNE_EXPORT ScreenButton : public ButtonSlrc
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
