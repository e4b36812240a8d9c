#pragma once

// The values that the writers of model files make most, read straight from the Latin-1 bytes
// of a document: each reader answers false for any other text, which the caller then reads
// through its general conversion, so that both give the same value for every text.

#include "DecimalText.h"

#include <QColor>
#include <QPointF>
#include <QSize>
#include <QString>

#include <cstring>

namespace PlainValues {

inline bool read(QLatin1String text, int &value)
{
    return DecimalText::readPlainInt(text, &value);
}

// "1" or "true" in any case; an empty text is left to the caller.
inline bool read(QLatin1String text, bool &value)
{
    if (text.isEmpty())
        return false;
    if (text.size() == 4) {
        const char *c = text.data();
        value = (c[0] | 0x20) == 't' && (c[1] | 0x20) == 'r' && (c[2] | 0x20) == 'u' && (c[3] | 0x20) == 'e';
        return true;
    }
    value = text.size() == 1 && text.at(0).unicode() == '1';
    return true;
}

// A minus before nothing but zeros: a double keeps that sign, an int does not.
inline bool isNegativeZero(QLatin1String text, int value)
{
    return value == 0 && text.at(0).unicode() == '-';
}

// "(x y)" of two plain decimals, as the object model writes points and sizes.
inline bool pair(QLatin1String text, QLatin1String *firstText, int *first, QLatin1String *secondText, int *second)
{
    const int size = text.size();
    if (size < 5 || text.at(0).unicode() != '(' || text.at(size - 1).unicode() != ')')
        return false;
    const char *chars = text.data();
    const char *space = static_cast<const char *>(memchr(chars + 1, ' ', size_t(size - 2)));
    if (!space)
        return false;
    const int firstSize = int(space - chars) - 1;
    *firstText = QLatin1String(chars + 1, firstSize);
    *secondText = QLatin1String(space + 1, size - 3 - firstSize);
    return DecimalText::readPlainInt(*firstText, first) && DecimalText::readPlainInt(*secondText, second);
}

// A plain decimal: its double is exact.
inline bool read(QLatin1String text, double &value)
{
    int whole = 0;
    if (!DecimalText::readPlainInt(text, &whole) || isNegativeZero(text, whole))
        return false;
    value = whole;
    return true;
}

inline bool read(QLatin1String text, QSize &value)
{
    QLatin1String widthText;
    QLatin1String heightText;
    int width = 0;
    int height = 0;
    if (!pair(text, &widthText, &width, &heightText, &height))
        return false;
    value = QSize(width, height);
    return true;
}

inline bool read(QLatin1String text, QPointF &value)
{
    QLatin1String xText;
    QLatin1String yText;
    int x = 0;
    int y = 0;
    if (!pair(text, &xText, &x, &yText, &y) || isNegativeZero(xText, x) || isNegativeZero(yText, y))
        return false;
    value = QPointF(x, y);
    return true;
}

inline int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// "#AARRGGBB", as colours are written; set as the colour's name would set it.
inline bool read(QLatin1String text, QColor &value)
{
    if (text.size() != 9 || text.at(0).unicode() != '#')
        return false;
    QRgb argb = 0;
    for (int i = 1; i < 9; ++i) {
        const int digit = hexDigit(text.data()[i]);
        if (digit < 0)
            return false;
        argb = (argb << 4) | QRgb(digit);
    }
    QColor colour;
    colour.setRgba(argb);
    value = colour;
    return true;
}

} // namespace PlainValues
