#include "JsCodeHelpers.h"

#include "PhpCodeHelpers.h"

#include "CodeHelpers_p.h"

#include <QTextStream>

namespace {

// A JavaScript single-quoted literal that stays one valid literal whatever the text holds, also
// inside an inline <script>: line terminators are escaped and "<" never appears as such. A double
// quote is written as an apostrophe, as the generated code expects.
QString jsTextLiteral(const QString &text)
{
    QString out;
    out.reserve(text.size() + 2);
    out += QLatin1Char('\'');
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\':
            out += QLatin1String("\\\\");
            break;
        case '\'':
        case '"':
            out += QLatin1String("\\'");
            break;
        case '\n':
            out += QLatin1String("\\n");
            break;
        case '\r':
            out += QLatin1String("\\r");
            break;
        case 0x2028:
            out += QLatin1String("\\u2028");
            break;
        case 0x2029:
            out += QLatin1String("\\u2029");
            break;
        case '<':
            out += QLatin1String("\\u003c");
            break;
        default:
            out += c;
        }
    }
    out += QLatin1Char('\'');
    return out;
}

void writeKey(QTextStream *stream, const QString &key)
{
    bool isNumber = false;
    const qlonglong number = key.toLongLong(&isNumber, 10);
    // A negative number is no valid property name in an object literal; it goes as text.
    if (isNumber && number >= 0)
        *stream << number;
    else
        *stream << jsTextLiteral(key);
}

} // namespace

using CodeHelpersPrivate::writeArray;

void JsCodeHelpers::formatVariantValue(QTextStream *stream, const QVariant &value)
{
    if (CodeHelpersPrivate::writeScalar(stream, value))
        return;
    switch (value.userType()) {
    case QMetaType::QString:
        *stream << jsTextLiteral(value.toString());
        return;
    case QMetaType::QStringList:
        formatJavascriptArray(stream, value.toStringList());
        return;
    case QMetaType::QVariantMap:
        formatJavascriptObject(stream, value.toMap());
        return;
    case QMetaType::QVariantHash: {
        // Objects are written with their keys in ascending order.
        const QVariantHash hash = value.toHash();
        QVariantMap map;
        for (auto it = hash.cbegin(); it != hash.cend(); ++it)
            map.insert(it.key(), it.value());
        formatJavascriptObject(stream, map);
        return;
    }
    case QMetaType::QVariantList:
        formatJavascriptArray(stream, value.toList());
        *stream << '\n';
        return;
    default:
        *stream << jsTextLiteral(value.toString());
        return;
    }
}

void JsCodeHelpers::formatJavascriptArray(QTextStream *stream, const QList<int> &list)
{
    PhpCodeHelpers::formatPhpArray(stream, list);
}

void JsCodeHelpers::formatJavascriptArray(QTextStream *stream, const QVariantList &list)
{
    writeArray(stream, list, [stream](const QVariant &value) { formatVariantValue(stream, value); });
}

void JsCodeHelpers::formatJavascriptArray(QTextStream *stream, const QStringList &list)
{
    writeArray(stream, list, [stream](const QString &value) { *stream << jsTextLiteral(value); });
}

void JsCodeHelpers::formatJavascriptObject(QTextStream *stream, const QMap<QString, QVariant> &map)
{
    *stream << "{\n";
    bool first = true;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        if (!first)
            *stream << ',';
        first = false;
        writeKey(stream, it.key());
        *stream << ':';
        formatVariantValue(stream, it.value());
    }
    *stream << "\n}";
}
