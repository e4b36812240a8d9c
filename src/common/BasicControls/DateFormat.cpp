/*
 * Turns slash-separated date texts into dates, taking the format from the caller or the locale.
 * parseDate normalizes the format, matches text and format part by part, and falls back to reading
 * the whole text as a year. The functions keep no state; a text that fits neither way gives an
 * invalid date.
 */
#include "DateFormat.h"

#include <QLocale>
#include <QStringList>

namespace BasicControls {

namespace {
bool hasLongNames(const QString &format)
{
    return format.contains(QLatin1String("dddd"), Qt::CaseInsensitive)
        || format.contains(QLatin1String("MMMM"), Qt::CaseInsensitive);
}
}

QString defaultDateFormat()
{
    return QLocale().dateFormat(QLocale::ShortFormat);
}

QString normalizeDateFormat(const QString &format)
{
    QString result = format;
    if (hasLongNames(result))
        result = defaultDateFormat();
    if (hasLongNames(result))
        result = QStringLiteral("dd/MM/yyyy");
    // Shrinking first keeps a four-digit field from doubling: "dd/MM/yyyy" goes through "dd/MM/yy"
    // back to itself, and "d/M/yy" becomes "d/M/yyyy".
    result.replace(QLatin1String("yyyy"), QLatin1String("yy"));
    result.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return result;
}

QDate parseDate(const QString &text, const QString &format)
{
    const QString normalized = normalizeDateFormat(format.isEmpty() ? defaultDateFormat() : format);
    const QStringList textParts = text.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const QStringList formatParts = normalized.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QDate date;
    if (textParts.size() == formatParts.size() && (textParts.size() == 2 || textParts.size() == 3)) {
        // A format without a day or month keeps these defaults, so "03/2024" in "MM/yyyy" is 1
        // March 2024. Without a year, 0 stays, which QDate rejects.
        int day = 1;
        int month = 1;
        int year = 0;
        bool ok = true;
        for (int i = 0; i < formatParts.size(); ++i) {
            const QString &part = formatParts.at(i);
            if (part == QLatin1String("dd") || part == QLatin1String("d")) {
                day = textParts.at(i).toInt(&ok);
                if (!ok && format.contains(QLatin1Char('d')))
                    return QDate();
            } else if (part == QLatin1String("MM") || part == QLatin1String("M")) {
                month = textParts.at(i).toInt(&ok);
                if (!ok && format.contains(QLatin1Char('M')))
                    return QDate();
            } else if (part == QLatin1String("yyyy")) {
                year = textParts.at(i).toInt(&ok);
                if (!ok)
                    return QDate();
            }
        }
        if (ok)
            date = QDate(year, month, day);
    }
    if (date.isValid())
        return date;
    bool isNumber = false;
    const int number = text.toInt(&isNumber);
    // The test uses the format as passed, so an empty one also lets a bare number be a year:
    // "2024" gives 1 January 2024.
    if (isNumber && ((!format.contains(QLatin1Char('d')) && !format.contains(QLatin1Char('M'))) || number < 0))
        return QDate(number, 1, 1);
    return date;
}

} // namespace BasicControls
