#pragma once

// The object model's reading of "(x y)" texts (points, sizes, rectangles), shared by both of its
// contexts in the Modelcore build.

#include <QString>
#include <QStringList>

namespace PointPartsPrivate {

// The first character is skipped unchecked; a space ends a part, ")" adds the part without
// ending it, and a last part without separator is added once more.
inline QStringList pointParts(const QString &text)
{
    QStringList parts;
    QString token;
    bool lastWasSeparator = false;
    for (int i = 1; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char(' ')) {
            parts << token;
            token.clear();
            lastWasSeparator = true;
        } else if (c == QLatin1Char(')')) {
            parts << token;
            lastWasSeparator = true;
        } else {
            token += c;
            lastWasSeparator = false;
        }
    }
    if (!lastWasSeparator && !token.isEmpty())
        parts << token;
    return parts;
}

} // namespace PointPartsPrivate
