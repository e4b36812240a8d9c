#pragma once

#include "src/sitelune_global.h"

#include "src/common/BasicControls/ButtonSlrcStyle.h"

#include <QColor>
#include <QMargins>
#include <QString>

// Colours, margins and looks shared by the program's panels and editors.
class SITELUNE_EXPORT GuiTheme
{
public:
    static QColor colorActive() { return QColor(0x38, 0x6f, 0xf5); }
    static QColor colorGrey() { return QColor(0x53, 0x53, 0x53); }
    static QColor colorBrown() { return QColor(0xAD, 0x56, 0x15); }
    // Background of every full-window frame.
    static QColor colorFrameBackground() { return QColor(QStringLiteral("#f6f6f6")).lighter(120); }

    static QMargins marginsSection() { return QMargins(4, 4, 4, 5); }
    static QMargins marginsGroup() { return QMargins(4, 12, 4, 4); }

    // Style sheet of the inspector's top-level group boxes.
    static QString styleMainGroupBox();
    // Grey button with white text; the other states derived darker.
    static ButtonSlrcStyle buttonStyleGrey();
};
