#pragma once

// Text form of the value vectors of the per-screen properties, shared by the integer and the
// text variant.

#include "MObject/MObjectContext.h"
#include "Serializable/DecimalText.h"
#include "PerScreenValues.h"

#include <QString>
#include <QVector>

namespace PerScreenText {

inline QString entryText(int value)
{
    return QString::number(value);
}

// Blanks separate the entries, so a text entry holding one is escaped as the items of text
// lists are; a text written without escapes reads unchanged.
inline QString entryText(const QString &value)
{
    QString escaped = value;
    escaped.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
    escaped.replace(QLatin1Char(' '), QStringLiteral("&nbsp;"));
    return escaped;
}

inline void readEntry(const QString &text, int &value)
{
    value = DecimalText::toInt(text);
}

inline void readEntry(const QString &text, QString &value)
{
    value = text;
    value.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    value.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}

inline QString emptyVectorText(const QVector<int> &)
{
    return QStringLiteral("0");
}

inline QString emptyVectorText(const QVector<QString> &)
{
    return QString();
}

template<typename T>
QString vectorText(const QVector<T> &values)
{
    switch (values.size()) {
    case 0:
        return emptyVectorText(values);
    case 1:
        return entryText(values.first());
    case 4:
        break;
    default:
        return QString();
    }
    if (values.count(values.first()) == values.size())
        return entryText(values.first());
    QStringList parts;
    for (const T &value : values)
        parts << entryText(value);
    return parts.join(QLatin1Char(' '));
}

// Always four entries: one entry is repeated; a text of other than four parts gives the
// default value four times.
template<typename T>
QVector<T> vectorFromText(const QString &text)
{
    QVector<T> values;
    if (!text.contains(QLatin1Char(' '))) {
        T value;
        readEntry(text, value);
        values << value;
    } else {
        const QStringList parts = text.split(QLatin1Char(' '), Qt::KeepEmptyParts);
        if (parts.size() == 4) {
            for (const QString &part : parts) {
                T value;
                readEntry(part, value);
                values << value;
            }
        }
    }
    if (values.isEmpty())
        values << T();
    if (values.size() == 1)
        values.fill(values.first(), 4);
    return values;
}

// One entry for all four: most vectors read hold the values they already have.
template<typename T>
void setAllFour(QVector<T> &values, const T &value)
{
    if (values.size() != 4 || values.count(value) != 4)
        values = QVector<T>(4, value);
}

// A single plain number straight from the document's bytes.
inline bool readPlainEntry(const XmlElement &element, int &value)
{
    if (element.isNull())
        return false;
    const QLatin1String text = element.plainAttribute(QStringLiteral("val"));
    return text.data() && DecimalText::readPlainInt(text, &value);
}

inline bool readPlainEntry(const XmlElement &, QString &)
{
    return false;
}

template<typename T>
void syncVector(MObjectContext *context, const QString &key, QVector<T> &values)
{
    if (context->isWritingMode()) {
        context->writeValue(key, vectorText(values));
    } else if (context->isReadingMode()) {
        const XmlElement element = context->childElement(key);
        T value;
        if (readPlainEntry(element, value)) {
            setAllFour(values, value);
            return;
        }
        // A missing member reads as an empty text.
        QString text;
        if (!element.isNull())
            context->readValue(key, text, element);
        if (text.contains(QLatin1Char(' '))) {
            values = vectorFromText<T>(text);
            return;
        }
        readEntry(text, value);
        setAllFour(values, value);
    }
}

// The five vectors under "global_val", "xs", "sm", "md" and "lg".
template<typename T>
void syncValues(MObjectContext *context, PerScreenValues<T> &values)
{
    static const QString globalKey = QStringLiteral("global_val");
    static const QString screenKeys[] = {QStringLiteral("xs"), QStringLiteral("sm"), QStringLiteral("md"),
                                         QStringLiteral("lg")};
    syncVector(context, globalKey, values.global);
    for (int screen = 0; screen < 4; ++screen)
        syncVector(context, screenKeys[screen], values.screens[screen]);
}

} // namespace PerScreenText
