/*
 * Declares the message that SLLOG creates as a temporary, which lives to the end of the full
 * statement: all its << calls run first, then the destructor writes the line. Each << adds one
 * item, a whole list included. Lists of other types than text go through QVariant, item by item.
 */
#pragma once

#include "LogRecord.h"

#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <QVector>

class QObject;

// One log line: built with its type and source location, fed with items, written to the
// Logger when destroyed. Use through SLLOG(type).
class SLPLATFORM_EXPORT LogMessage
{
public:
    LogMessage(int type, const char *file, const char *function, int line);
    ~LogMessage();
    // Each destructor writes a line, so a copy would log the same line twice.
    Q_DISABLE_COPY(LogMessage)

    LogMessage &operator<<(const QString &text);
    LogMessage &operator<<(const char *text);
    LogMessage &operator<<(QLatin1String text);
    LogMessage &operator<<(QChar c);
    LogMessage &operator<<(const QByteArray &bytes);
    LogMessage &operator<<(const QStringList &list);
    LogMessage &operator<<(bool value);
    LogMessage &operator<<(int value);
    LogMessage &operator<<(unsigned int value);
    LogMessage &operator<<(long value);
    LogMessage &operator<<(unsigned long value);
    LogMessage &operator<<(long long value);
    LogMessage &operator<<(unsigned long long value);
    LogMessage &operator<<(double value);
    LogMessage &operator<<(const QPoint &p);
    LogMessage &operator<<(const QPointF &p);
    LogMessage &operator<<(const QSize &s);
    LogMessage &operator<<(const QSizeF &s);
    LogMessage &operator<<(const QRect &r);
    LogMessage &operator<<(const QRectF &r);
    LogMessage &operator<<(const QUrl &url);
    LogMessage &operator<<(const QVariant &value);
    // The class of the object must be defined where it is logged: a pointer to a class that is
    // only declared does not convert to QObject and would pick the bool overload.
    LogMessage &operator<<(const QObject *object);

    // A QStringList takes its own overload above, since a plain function wins over a template that
    // matches equally well.
    template<typename T>
    LogMessage &operator<<(const QList<T> &list)
    {
        QStringList texts;
        for (const T &item : list)
            texts << itemText(item);
        return append(QLatin1Char('(') + texts.join(QStringLiteral(", ")) + QLatin1Char(')'));
    }

    template<typename T>
    LogMessage &operator<<(const QVector<T> &list)
    {
        return *this << list.toList();
    }

private:
    LogMessage &append(const QString &item);
    template<typename T>
    static QString itemText(const T &value)
    {
        // T must be a type known to QVariant. Numbers 3 and 5 give (3, 5); a type without a text
        // form gives an empty item.
        return QVariant::fromValue(value).toString();
    }

    LogRecord mRecord;
};

#define SLLOG(type) LogMessage((type), __FILE__, Q_FUNC_INFO, __LINE__)
