#pragma once

#include "zarncommon/zarncommon_global.h"

// Whether one weight of a font family exists upright and in italic.
class ZARNCOMMON_EXPORT GoogleFontWeightDetail
{
public:
    GoogleFontWeightDetail() = default;
    GoogleFontWeightDetail(bool normal, bool italic)
        : normal(normal)
        , italic(italic)
    {
    }

    bool operator==(const GoogleFontWeightDetail &other) const
    {
        return normal == other.normal && italic == other.italic;
    }
    bool operator!=(const GoogleFontWeightDetail &other) const { return !(*this == other); }

    bool normal = false;
    bool italic = false;
};
