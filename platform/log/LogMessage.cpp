/*
 * Turns values into the text items of one LogRecord and hands the record to the Logger. The
 * constructor fixes the type and the place, each operator<< formats its value and passes it to
 * append, and append returns the message so that calls chain. Nothing is written before the
 * destructor runs, so the items of one statement reach the Logger together, as one record.
 */
#include "LogMessage.h"

#include "Logger.h"

#include <QDateTime>
#include <QObject>

LogMessage::LogMessage(int type, const char *file, const char *function, int line)
{
    mRecord.type = type;
    mRecord.file = QString::fromUtf8(file);
    mRecord.function = QString::fromUtf8(function);
    mRecord.line = line;
}

LogMessage::~LogMessage()
{
    // The time is taken here, once the items are worked out, and not when the message was begun.
    mRecord.when = QDateTime::currentDateTime();
    Logger::instance().write(mRecord);
}

LogMessage &LogMessage::append(const QString &item)
{
    mRecord.items.append(item);
    return *this;
}

LogMessage &LogMessage::operator<<(const QString &text) { return append(text); }
LogMessage &LogMessage::operator<<(const char *text) { return append(QString::fromUtf8(text)); }
LogMessage &LogMessage::operator<<(QLatin1String text) { return append(text); }
LogMessage &LogMessage::operator<<(QChar c) { return append(QString(c)); }
// The bytes are read as UTF-8, so binary data does not come out byte for byte.
LogMessage &LogMessage::operator<<(const QByteArray &bytes) { return append(QString::fromUtf8(bytes)); }
LogMessage &LogMessage::operator<<(bool value) { return append(value ? QStringLiteral("true") : QStringLiteral("false")); }
LogMessage &LogMessage::operator<<(int value) { return append(QString::number(value)); }
LogMessage &LogMessage::operator<<(unsigned int value) { return append(QString::number(value)); }
LogMessage &LogMessage::operator<<(long value) { return append(QString::number(value)); }
LogMessage &LogMessage::operator<<(unsigned long value) { return append(QString::number(value)); }
LogMessage &LogMessage::operator<<(long long value) { return append(QString::number(value)); }
LogMessage &LogMessage::operator<<(unsigned long long value) { return append(QString::number(value)); }
// At most six significant digits: 1234567.0 becomes 1.23457e+06.
LogMessage &LogMessage::operator<<(double value) { return append(QString::number(value)); }

LogMessage &LogMessage::operator<<(const QStringList &list)
{
    // The whole list is one item: a and b give (a, b), an empty list gives ().
    return append(QLatin1Char('(') + list.join(QStringLiteral(", ")) + QLatin1Char(')'));
}

LogMessage &LogMessage::operator<<(const QPoint &p)
{
    return append(QStringLiteral("QPoint(%1,%2)").arg(p.x()).arg(p.y()));
}

LogMessage &LogMessage::operator<<(const QPointF &p)
{
    return append(QStringLiteral("QPointF(%1,%2)").arg(p.x()).arg(p.y()));
}

LogMessage &LogMessage::operator<<(const QSize &s)
{
    return append(QStringLiteral("QSize(%1, %2)").arg(s.width()).arg(s.height()));
}

LogMessage &LogMessage::operator<<(const QSizeF &s)
{
    return append(QStringLiteral("QSizeF(%1, %2)").arg(s.width()).arg(s.height()));
}

LogMessage &LogMessage::operator<<(const QRect &r)
{
    // Position first, then size: QRect(10,20 30x40) starts at x 10, y 20 and is 30 wide and 40
    // high.
    return append(QStringLiteral("QRect(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()));
}

LogMessage &LogMessage::operator<<(const QRectF &r)
{
    return append(QStringLiteral("QRectF(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()));
}

LogMessage &LogMessage::operator<<(const QUrl &url)
{
    return append(url.toString());
}

LogMessage &LogMessage::operator<<(const QVariant &value)
{
    // A number or a text is logged as it reads; a type without a text form, such as QPoint, gives
    // only its type name: QVariant(QPoint).
    if (value.canConvert<QString>())
        return append(value.toString());
    return append(QStringLiteral("QVariant(%1)").arg(QString::fromLatin1(value.typeName())));
}

LogMessage &LogMessage::operator<<(const QObject *object)
{
    if (!object)
        return append(QStringLiteral("QObject(0x0)"));
    const QString name = object->objectName();
    // A QTimer named tick gives QTimer(0x55d0, name = "tick"), and one without a name just
    // QTimer(0x55d0). The name goes in with the last arg call, so a %1 inside it is not taken for
    // a placeholder. The object is read at once and its pointer is not kept.
    return append(QStringLiteral("%1(0x%2%3)")
                      .arg(QString::fromLatin1(object->metaObject()->className()))
                      .arg(quintptr(object), 0, 16)
                      .arg(name.isEmpty() ? QString() : QStringLiteral(", name = \"%1\"").arg(name)));
}
