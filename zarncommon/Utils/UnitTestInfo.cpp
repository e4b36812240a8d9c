/*
 * Turns the restart of a shared timer into a named duration, so consecutive laps leave no gap.
 */
#include "UnitTestInfo.h"

#include "zarncommon/Text/StringUtils.h"

#include <QElapsedTimer>

UnitTestInfo::UnitTestInfo(const QString &name, QElapsedTimer &lapTimer)
    : mName(name)
    , mDuration(lapTimer.restart())
{
}

QString UnitTestInfo::toString() const
{
    return mName + QLatin1Char(' ') + StringUtils::formatDurationFromMSec(quint64(mDuration));
}
