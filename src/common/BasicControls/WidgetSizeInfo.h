#pragma once

#include "src/sitelune_global.h"

// Size of the program's check boxes and text fields: mode 2 is the tall form, any other mode
// keeps the widget's own height.
class SITELUNE_EXPORT WidgetSizeInfo
{
public:
    WidgetSizeInfo() = default;
    WidgetSizeInfo(int mode, int height)
        : mode(mode)
        , height(height)
    {
    }

    // Mode 0 stands for the program-wide default mode.
    static WidgetSizeInfo forMode(int mode = 0);
    static int defaultMode();
    static void setDefaultMode(int mode);

    bool operator==(const WidgetSizeInfo &other) const
    {
        return mode == other.mode && height == other.height;
    }
    bool operator!=(const WidgetSizeInfo &other) const { return !(*this == other); }

    int mode = 0;
    int height = -1;
};
