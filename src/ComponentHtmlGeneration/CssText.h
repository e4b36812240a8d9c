#pragma once

#include <QString>

// Numbers appended to generated HTML and CSS in place, as QString::number writes them: the
// writers call this for every value of every element of a page.
namespace CssText {

inline void appendNumber(QString *text, int value)
{
    QChar digits[11];
    int start = 11;
    unsigned int rest = value < 0 ? 0u - unsigned(value) : unsigned(value);
    do {
        digits[--start] = QLatin1Char(char('0' + rest % 10));
        rest /= 10;
    } while (rest != 0);
    if (value < 0)
        digits[--start] = QLatin1Char('-');
    text->append(digits + start, 11 - start);
}

inline void appendPx(QString *text, int value)
{
    appendNumber(text, value);
    text->append(QLatin1String("px"));
}

} // namespace CssText
