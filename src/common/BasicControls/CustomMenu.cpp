/*
 * Takes font and text colour from a ControlStyle; the colour goes into both the palette and the
 * style sheet.
 */
#include "CustomMenu.h"

#include "ControlStyle.h"

CustomMenu::CustomMenu(QWidget *parent)
    : QMenu(parent)
{
    const ControlStyle look;
    setFont(look.font);
    QPalette colors = palette();
    colors.setColor(QPalette::All, QPalette::Text, look.textColor);
    setPalette(colors);
    // One arg() call fills both %1 places, with "#616166" by default.
    setStyleSheet(QStringLiteral("QMenu {  background-color:white; border:1px solid #C7C7C9; color: %1; }"
                                 "QMenu::item:selected {background-color: #EAEAEC;color: %1;}")
                      .arg(look.textColor.name()));
}
