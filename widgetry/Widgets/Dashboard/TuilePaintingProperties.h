#pragma once

#include "widgetry/widgetry_global.h"

#include <QPixmap>
#include <QRect>

// Inner layout of one tile, in the tile's own coordinates.
struct WIDGETRY_EXPORT TuilePaintingProperties
{
    QRect textRect;
    QRect iconRect;
    int fontSize = 0;
    int textFlags = 0;
    QPixmap icon;
};
