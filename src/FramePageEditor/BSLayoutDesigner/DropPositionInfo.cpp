/*
 * Gives every field a "nothing found" value at construction, so an untouched info shows by its -1
 * indices.
 */
#include "DropPositionInfo.h"

DropPositionInfo::DropPositionInfo()
{
    clear();
}

void DropPositionInfo::clear()
{
    insertIndex = -1;
    after = -1;
    lineIndex = -1;
    positionInLine = -1;
    lineBlocCount = 0;
    lineCount = 0;
    rowRect = QRectF();
    cellRect = QRectF();
    blocRect = QRectF();
    prevBlocIndex = -1;
    nextBlocIndex = -1;
}
