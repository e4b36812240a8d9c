/*
 * Measures with two timers started together: one runs on for the total, the other is restarted by
 * each recorded lap.
 */
#include "SpeedTestAnalyzer.h"

#include "zarncommon/Text/StringUtils.h"

SpeedTestAnalyzer::SpeedTestAnalyzer(const QString &name)
    : mName(name)
{
    mTotalTimer.start();
    mLapTimer.start();
}

void SpeedTestAnalyzer::append(const QString &label)
{
    // While disabled the lap timer isn't restarted either, so the first lap after enabling again
    // includes the disabled time.
    if (mEnabled)
        mLaps.append(UnitTestInfo(label, mLapTimer));
}

SpeedTestAnalyzer &SpeedTestAnalyzer::operator<<(const QString &label)
{
    append(label);
    return *this;
}

qint64 SpeedTestAnalyzer::elapsed() const
{
    return mEnabled ? mTotalTimer.elapsed() : -1;
}

void SpeedTestAnalyzer::setEnabled(bool enabled)
{
    // Neither timer stops, so the total still counts disabled time.
    mEnabled = enabled;
}

QString SpeedTestAnalyzer::speedTotalToString() const
{
    if (!mEnabled)
        return QString();
    return StringUtils::formatDurationFromMSec(quint64(mTotalTimer.elapsed()));
}

QString SpeedTestAnalyzer::toString() const
{
    if (!mEnabled)
        return QString();
    QString text = mName + QStringLiteral(" Speed total =") + speedTotalToString() + QLatin1Char('\n');
    for (const UnitTestInfo &lap : mLaps)
        text += lap.toString() + QLatin1Char('\n');
    return text;
}
