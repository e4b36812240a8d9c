/*
 * Splits a duration into days, hours, minutes, seconds and milliseconds, and joins the non-zero
 * fields that the precision allows.
 */
#include "TimeUtils.h"

#include <QStringList>

QString TimeUtils::msecToString(qint64 ms, int precision)
{
    if (precision < PrecisionDays || ms <= 0)
        return QString();
    const qint64 days = ms / 86400000;
    // Each modulo drops what the larger unit holds: 3723000 gives 1h, 2mn and 3sec.
    const qint64 hours = (ms / 3600000) % 24;
    const qint64 minutes = (ms / 60000) % 60;
    const qint64 seconds = (ms / 1000) % 60;
    const qint64 millis = ms % 1000;

    QStringList fields;
    const auto add = [&fields](bool shown, qint64 value, const char *unit) {
        if (shown && value > 0)
            fields << QString::number(value) + QLatin1String(unit);
    };
    add(precision >= PrecisionDays, days, "j");
    add(precision >= PrecisionHours, hours, "h");
    add(precision >= PrecisionMinutes, minutes, "mn");
    add(precision >= PrecisionSeconds, seconds, "sec");
    // At PrecisionSeconds, 1500 gives "1sec 500ms" but 60500 just "1mn".
    add(precision >= PrecisionSeconds && days == 0 && hours == 0 && minutes == 0, millis, "ms");
    return fields.join(QLatin1Char(' '));
}
