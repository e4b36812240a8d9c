/*
 * Guards the division: a width or height below 1 gives 16 / 9.
 */
#include "VideoEmbedInfo.h"

bool VideoEmbedInfo::isSizeValid() const
{
    return size.width() >= 1 && size.height() >= 1;
}

double VideoEmbedInfo::aspectRatio() const
{
    if (!isSizeValid())
        return 16.0 / 9.0;
    return double(size.width()) / double(size.height());
}
