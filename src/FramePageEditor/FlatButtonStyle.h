#pragma once

#include "src/sitelune_global.h"

#include <QColor>
#include <QRect>
#include <QSize>

// The look of a FlatButton tile; a plain value.
class SITELUNE_EXPORT FlatButtonStyle
{
public:
    QSize size;
    // Inset on every side of the label rectangle.
    int textInset = 14;
    QRect textRect;
    // Qt alignment flags of the label.
    int alignment = 0;
    int fontPixelSize = 12;
    bool bold = false;
    QRect iconRect;
    // Copied with the style; the button does not read it.
    int extraInt = 0;
    QColor background;
    QColor iconBackground;
    // The label's colour and the icon's tint.
    QColor textColor;
    // Copied with the style; the button does not read it.
    QRect extraRect;
    bool colorizeIcon = true;
    double scale = 1.0;
};
