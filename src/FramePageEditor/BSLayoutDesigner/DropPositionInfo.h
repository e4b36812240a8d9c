#pragma once

#include "src/sitelune_global.h"

#include <QRectF>

// Where a dragged element would land, as the page layout item's drop search finds it.
class SITELUNE_EXPORT DropPosition
{
public:
    DropPosition();

    // Indices to -1, counts to 0, rectangles empty.
    void reset();

    int insertIndex;
    int after;
    int lineIndex;
    int positionInLine;
    int lineBlocCount;
    int lineCount;
    QRectF rowRect;
    QRectF cellRect;
    QRectF blocRect;
    int prevBlocIndex;
    int nextBlocIndex;
};
