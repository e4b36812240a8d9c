#pragma once

#include "CheckBox.h"

// The check box by which a per-screen property takes the same value on all screens.
class CheckBoxAccordingPage : public CheckBox
{
    Q_OBJECT
public:
    explicit CheckBoxAccordingPage(QWidget *parent = nullptr);
};
