/*
 * Holds the constructors and the narrowing to 16 bits, which looks at count and type before it
 * reads the number.
 */
#include "QExifValue.h"

QExifValue::QExifValue(quint16 value)
    : mType(Short)
    , mNumbers{value}
{
}

QExifValue::QExifValue(Type type, const QVector<qint64> &numbers)
    : mType(type)
    , mNumbers(numbers)
{
}

quint16 QExifValue::toShort() const
{
    if (mNumbers.size() != 1)
        return 0;
    if (mType != Byte && mType != Short)
        return 0;
    return quint16(mNumbers.first());
}
