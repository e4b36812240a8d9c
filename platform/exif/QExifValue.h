#pragma once

#include "platform/slplatform_global.h"

#include <QVector>

// One EXIF tag value: its TIFF type and its components as integers.
class SLPLATFORM_EXPORT QExifValue
{
public:
    // TIFF type codes, as stored in the file.
    enum Type {
        Invalid = 0,
        Byte = 1,
        Ascii = 2,
        Short = 3,
        Long = 4,
        Rational = 5,
        SignedByte = 6,
        Undefined = 7,
        SignedShort = 8,
        SignedLong = 9,
        SignedRational = 10,
        Float = 11,
        Double = 12
    };

    QExifValue() = default;
    // One 16-bit number (SHORT).
    explicit QExifValue(quint16 value);
    QExifValue(Type type, const QVector<qint64> &numbers);

    bool isNull() const { return mType == Invalid; }
    Type type() const { return mType; }
    int count() const { return mNumbers.size(); }
    QVector<qint64> numbers() const { return mNumbers; }

    // The value when it is one single byte or one 16-bit number; 0 otherwise.
    quint16 toShort() const;

private:
    Type mType = Invalid;
    QVector<qint64> mNumbers;
};
