#pragma once

#include "zarncommon/zarncommon_global.h"

#include <QString>

class QElapsedTimer;

// One named lap of a SpeedTestAnalyzer.
class ZARNCOMMON_EXPORT UnitTestInfo
{
public:
    // Takes the time since the timer's previous start, and restarts it.
    UnitTestInfo(const QString &name, QElapsedTimer &lapTimer);

    QString toString() const;

private:
    QString mName;
    qint64 mDuration = 0;
};
