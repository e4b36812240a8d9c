#pragma once

#include "ButtonSlrc.h"

// Checkable screen button of the inspector's Bootstrap section; its style carries the
// screen's icon.
class ButtonScreenBSProperties : public ButtonSlrc
{
    Q_OBJECT
public:
    explicit ButtonScreenBSProperties(QWidget *parent = nullptr);
};
