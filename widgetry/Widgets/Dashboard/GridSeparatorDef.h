/*
 * Holds a from/to pair that is valid only when built from two values, whatever their order.
 */
#pragma once

#include "widgetry/widgetry_global.h"

class WIDGETRY_EXPORT GridSeparatorDef
{
public:
    GridSeparatorDef() = default;
    GridSeparatorDef(int from, int to) : mFrom(from), mTo(to), mValid(true) {}

    int from() const { return mFrom; }
    int to() const { return mTo; }
    bool isValid() const { return mValid; }

private:
    int mFrom = 0;
    int mTo = -1;
    bool mValid = false;
};
