#pragma once

#include "zarncommon/zarncommon_global.h"

#include <QString>

// Durations as short texts ("1h 2mn 3sec").
class ZARNCOMMON_EXPORT TimeUtils
{
public:
    // The finest unit shown: each level adds the unit below the previous one.
    enum TimePrecision {
        PrecisionDays = 4,
        PrecisionHours = 5,
        PrecisionMinutes = 6,
        // Seconds, and milliseconds under a minute.
        PrecisionSeconds = 7
    };

    // Empty for a precision below days and for a duration of zero or less.
    static QString msecToString(qint64 ms, int precision);
};
