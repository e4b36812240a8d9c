#pragma once

#include "src/sitelune_global.h"

#include <QRectF>

// Where a dragged bloc would land in a row, as the row's drop search finds it for the drop
// manager; rectangles are in scene coordinates.
class SITELUNE_EXPORT DropPositionInfo
{
public:
    DropPositionInfo();

    // Indices to -1, counts to 0, rectangles null.
    void clear();

    int insertIndex;
    // 1 at or right of the centre of the bloc's cell, 0 left of it.
    int after;
    int lineIndex;
    int positionInLine;
    int lineBlocCount;
    int lineCount;
    QRectF rowRect;
    // The bloc with its share of the gaps around it.
    QRectF cellRect;
    QRectF blocRect;
    // Element indexes of the nearest blocs of the line of weight 1 or more.
    int prevBlocIndex;
    int nextBlocIndex;
};
