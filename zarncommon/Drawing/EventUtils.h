#pragma once

#include "zarncommon/zarncommon_global.h"

class QKeyEvent;

class ZARNCOMMON_EXPORT EventUtils
{
public:
    // The platform's delete key, or Backspace without any modifier.
    static bool match_KeyDelete(const QKeyEvent *event);
};
