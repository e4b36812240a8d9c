/*
 * Pointer state of a tile; GridButtonDef::bgColor() reads only hovered.
 */
#pragma once

#include "widgetry/widgetry_global.h"

struct WIDGETRY_EXPORT TuileItemState
{
    bool hovered = false;
    bool pressed = false;
};
