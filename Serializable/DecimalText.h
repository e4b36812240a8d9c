#pragma once

// Most numbers of the model files are short plain decimals: read straight from their
// characters, without the general conversion.

#include <QString>

namespace DecimalText {

// Texts and Latin-1 views alike.
template<typename Text>
bool readPlainIntOf(const Text &text, int *value)
{
    const int size = int(text.size());
    const bool negative = size > 0 && text.at(0).unicode() == '-';
    const int first = negative ? 1 : 0;
    if (size - first < 1 || size - first > 9)
        return false;
    int result = 0;
    for (int i = first; i < size; ++i) {
        const ushort c = text.at(i).unicode();
        if (c < '0' || c > '9')
            return false;
        result = result * 10 + (c - '0');
    }
    *value = negative ? -result : result;
    return true;
}

// True, with the value, when the text is an optional minus and one to nine digits; the other
// texts are left to QString::toInt, which reads these the same.
inline bool readPlainInt(const QString &text, int *value)
{
    return readPlainIntOf(text, value);
}

inline bool readPlainInt(QLatin1String text, int *value)
{
    return readPlainIntOf(text, value);
}

inline int toInt(const QString &text)
{
    int value = 0;
    return readPlainInt(text, &value) ? value : text.toInt();
}

} // namespace DecimalText
