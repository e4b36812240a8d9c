/*
 * Lays a record out as one line; function and text share one arg call, so a %6 inside the function
 * name stays as it is.
 */
#include "LogRecord.h"

#include <QFileInfo>

QString LogRecord::text() const
{
    return items.join(QLatin1Char(' '));
}

QString LogRecord::formatted() const
{
    return QStringLiteral("%1 [%2] %3:%4 %5: %6")
        .arg(when.toString(Qt::ISODateWithMs))
        .arg(type)
        .arg(QFileInfo(file).fileName())
        .arg(line)
        .arg(function, text());
}
