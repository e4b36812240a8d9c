#pragma once

#include "src/sitelune_global.h"

#include "src/common/BasicControls/ButtonSlrcStyle.h"

#include <QColor>
#include <QFont>
#include <QMargins>

class QLabel;
class QWidget;

// The program's interface colours, default font, bar heights, margins, label and group-box
// styling and button presets. Stateless: every call returns a new value or styles the widget
// it is given.
class SITELUNE_EXPORT GuiTheme
{
public:
    static QColor colorCharcoal() { return QColor(0x34, 0x35, 0x36); }
    static QColor colorCharcoalTranslucent();
    static QColor colorGrey() { return QColor(0x53, 0x53, 0x53); }
    static QColor colorBarBackground() { return QColor(0x31, 0x35, 0x36); }
    static QColor colorDropBlue() { return QColor(0x35, 0x7F, 0xEB); }
    static QColor colorPink() { return QColor(0xEC, 0x2C, 0x8F); }
    static QColor colorBrown() { return QColor(0xAD, 0x56, 0x15); }
    static QColor colorPurple() { return QColor(0x6F, 0x35, 0xF6); }
    static QColor colorAccentBlue() { return QColor(0x38, 0x6f, 0xf5); }
    static QColor colorActive() { return colorAccentBlue(); }
    static QColor colorAccentBlueLight() { return colorAccentBlue().lighter(120); }
    static QColor colorWhiteHex() { return QColor(0xff, 0xff, 0xff); }
    static QColor colorWhite() { return QColor(Qt::white); }
    static QColor colorBlack() { return QColor(Qt::black); }
    // "#f6f6f6" lightened by 120 %, which saturates to white.
    static QColor colorFrameBackground() { return QColor(0xf6, 0xf6, 0xf6).lighter(120); }
    static QColor colorDarkRed() { return QColor(0xC6, 0x39, 0x26); }
    static QColor colorMidGrey() { return QColor(0x66, 0x66, 0x66); }
    static QColor colorOrange() { return QColor(0xfa, 0x9c, 0x00); }
    static QColor colorRed() { return QColor(0xd7, 0x2f, 0x32); }
    static QColor colorGreen() { return QColor(0x46, 0xb8, 0x4b); }

    // "Segoe UI" at the default size and weight; a system without it substitutes another
    // family, so sizes are always measured from the font in use.
    static QFont defaultFont();

    // Fixed height of the editor's grey bars.
    static int barHeight() { return 40; }
    // Fixed height of the page editor's action bar.
    static int actionBarHeight() { return 54; }

    static QMargins marginsSection() { return QMargins(4, 4, 4, 5); }
    static QMargins marginsGroup() { return QMargins(4, 12, 4, 4); }

    // Word-wrapped information label in a grey box with white text.
    static void styleInfoLabel(QLabel *label);
    // A grey box with a dark border confined to this one widget by a unique object name; its
    // children inherit the white text colour.
    static void applyUniqueGradientStyle(QWidget *widget);
    // Only names the group box uniquely, so that style sheets can single it out.
    static void styleMainGroupBox(QWidget *widget);

    static ButtonSlrcStyle buttonStyleGrey();
    static ButtonSlrcStyle buttonStyleScreen();
    static ButtonSlrcStyle buttonStyleOrange();
    static ButtonSlrcStyle buttonStyleDarkGrey();
};
