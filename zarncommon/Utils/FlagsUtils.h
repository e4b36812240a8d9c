/*
 * Declares a helper that switches a single Qt item flag.
 */
#pragma once

#include "zarncommon/zarncommon_global.h"

#include <Qt>

class ZARNCOMMON_EXPORT FlagsUtils
{
public:
    static void setFlag(Qt::ItemFlags &flags, Qt::ItemFlag flag, bool on);
};
