#pragma once

#include "zarncommon/zarncommon_global.h"

#include "UnitTestInfo.h"

#include <QElapsedTimer>
#include <QList>
#include <QString>

// A stopwatch with named laps, started when made.
class ZARNCOMMON_EXPORT SpeedTestAnalyzer
{
public:
    explicit SpeedTestAnalyzer(const QString &name = QString());

    // Records a lap: the time since the previous lap (or since construction).
    void append(const QString &label);
    SpeedTestAnalyzer &operator<<(const QString &label);

    // Milliseconds since construction, -1 when disabled.
    qint64 elapsed() const;
    // Disabling keeps the laps recorded so far but stops new ones.
    void setEnabled(bool enabled);

    QString speedTotalToString() const;
    // The name and total, then one line per lap; empty when disabled.
    QString toString() const;

private:
    QElapsedTimer mTotalTimer;
    QElapsedTimer mLapTimer;
    QList<UnitTestInfo> mLaps;
    QString mName;
    bool mEnabled = true;
};
