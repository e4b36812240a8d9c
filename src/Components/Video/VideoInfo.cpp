/*
 * Checks the size first, so the ratio never divides by zero.
 */
#include "VideoInfo.h"

bool VideoInfo::hasSize() const
{
    return size.width() > 0 && size.height() > 0;
}

double VideoInfo::ratio() const
{
    if (!hasSize())
        return 16.0 / 9.0;
    return double(size.width()) / double(size.height());
}
