#include "WidgetSizeInfo.h"

namespace {
int sDefaultMode = 1;
}

WidgetSizeInfo WidgetSizeInfo::forMode(int mode)
{
    if (mode == 0)
        mode = sDefaultMode;
    if (mode == 2)
        return WidgetSizeInfo(2, 40);
    return WidgetSizeInfo(1, -1);
}

int WidgetSizeInfo::defaultMode()
{
    return sDefaultMode;
}

void WidgetSizeInfo::setDefaultMode(int mode)
{
    // 0 would make forMode(0) look itself up.
    sDefaultMode = mode == 0 ? 1 : mode;
}
