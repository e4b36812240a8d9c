#pragma once

// Most numbers of the model files are short plain decimals: read straight from their
// characters, without the general conversion.

#include <QString>

namespace DecimalText {

// True, with the value, when the text is an optional minus and one to nine digits; the other
// texts are left to QString::toInt, which reads these the same.
inline bool readPlainInt(const QString &text, int *value)
{
    const int size = text.size();
    const QChar *chars = text.constData();
    const bool negative = size > 0 && chars[0] == QLatin1Char('-');
    const int first = negative ? 1 : 0;
    if (size - first < 1 || size - first > 9)
        return false;
    int result = 0;
    for (int i = first; i < size; ++i) {
        const ushort c = chars[i].unicode();
        if (c < '0' || c > '9')
            return false;
        result = result * 10 + (c - '0');
    }
    *value = negative ? -result : result;
    return true;
}

inline int toInt(const QString &text)
{
    int value = 0;
    return readPlainInt(text, &value) ? value : text.toInt();
}

} // namespace DecimalText
