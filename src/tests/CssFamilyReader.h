#pragma once

#include <QChar>
#include <QRegularExpression>
#include <QString>

// The first family of a font-family value as a browser reads it: a quoted string with its
// escapes read (one blank ends an escape), or a bare name up to the next comma. The tests' own
// reading, apart from the program's.
inline QString firstCssFamily(const QString &value)
{
    const QString text = value.trimmed();
    if (!text.startsWith(QLatin1Char('"')) && !text.startsWith(QLatin1Char('\'')))
        return text.section(QLatin1Char(','), 0, 0).trimmed();
    const QChar quote = text.at(0);
    QString name;
    for (int i = 1; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == quote)
            break;
        if (c != QLatin1Char('\\') || i + 1 >= text.size()) {
            name += c;
            continue;
        }
        static const QRegularExpression hex(QStringLiteral("^[0-9a-fA-F]{1,6}[ \t\n]?"));
        const QRegularExpressionMatch escape = hex.match(text.mid(i + 1));
        if (escape.hasMatch()) {
            const uint code = escape.captured(0).trimmed().toUInt(nullptr, 16);
            name += QString::fromUcs4(&code, 1);
            i += escape.capturedLength();
        } else {
            name += text.at(++i);
        }
    }
    return name;
}
