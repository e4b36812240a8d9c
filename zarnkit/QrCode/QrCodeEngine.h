#pragma once

#include "zarnkit/zarnkit_global.h"

#include <QByteArray>
#include <QImage>
#include <QString>

// Turns a text into a QR code (error correction LOW, a border of 4 modules), as SVG text or as
// an image of one pixel per module.
class ZARNKIT_EXPORT QrCodeEngine
{
public:
    // Empty when the text does not fit the largest symbol.
    static QByteArray getSvgCodeFromTextString(const QString &text);
    // Null when the text does not fit or no SVG image reader is available.
    static QImage getImageSvgFromTextString(const QString &text);
};
