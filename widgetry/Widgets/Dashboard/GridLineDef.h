#pragma once

#include "widgetry/widgetry_global.h"

// Width of a grid column or height of a grid row, in pixels.
class WIDGETRY_EXPORT GridLineDef
{
public:
    GridLineDef() = default;
    explicit GridLineDef(int size) : mSize(size) {}

    int size() const { return mSize; }
    void setSize(int size) { mSize = size; }

private:
    int mSize = 10;
};
