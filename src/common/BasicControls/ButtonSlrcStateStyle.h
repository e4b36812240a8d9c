#pragma once

#include "src/sitelune_global.h"

#include <QColor>
#include <QString>

// The look of a ButtonSlrc in one state. Unset entries (invalid colours, empty path, -1) are
// filled from the other states when the style is given to a button.
class SITELUNE_EXPORT ButtonSlrcStateStyle
{
public:
    QColor background;
    // Also the tint of the icon when the style colorizes icons.
    QColor textColor;
    QString iconPath;
    // 1 underlined, 0 not, -1 unset.
    int underline = -1;
    // 1 bold, 0 not, -1 unset.
    int bold = -1;
};
