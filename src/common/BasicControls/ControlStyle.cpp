/*
 * Takes the theme's default font but fixes its size at 10 pixels.
 */
#include "ControlStyle.h"

#include "src/common/Theme/GuiTheme.h"

ControlStyle::ControlStyle()
    : font(GuiTheme::defaultFont())
{
    font.setPixelSize(10);
}
