#include "GuiTheme.h"

QString GuiTheme::styleMainGroupBox()
{
    return QStringLiteral("QGroupBox { border: 1px solid %1; border-radius: 3px; margin-top: 12px;"
                          " font-weight: bold; }"
                          "QGroupBox::title { subcontrol-origin: margin; left: 6px; padding: 0 3px; }")
        .arg(colorGrey().name());
}

ButtonSlrcStyle GuiTheme::buttonStyleGrey()
{
    ButtonSlrcStyle style;
    style.fontPixelSize = 12;
    style.setBackgroundColor(ButtonSlrcStyle::Normal, colorGrey());
    style.setTextColor(ButtonSlrcStyle::Normal, Qt::white);
    style.deriveDarkerStateColors();
    return style;
}
