#pragma once

#include "src/sitelune_global.h"

#include <QColor>
#include <QFont>

// The small look shared by the program's pop-up menu and line edits.
class SITELUNE_EXPORT ControlStyle
{
public:
    ControlStyle();

    QFont font;
    QColor textColor = QColor(0x61, 0x61, 0x66);
    QColor backgroundColor = QColor(0xF8, 0xF8, 0xF8);
};
