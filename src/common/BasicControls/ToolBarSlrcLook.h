#pragma once

#include "src/sitelune_global.h"

#include "ButtonSlrcStyle.h"

#include <QColor>

// The look a ToolBarSlrc imposes: its background and the style of every button added to it.
class SITELUNE_EXPORT ToolBarSlrcLook
{
public:
    QColor background;
    ButtonSlrcStyle buttonStyle;
};
