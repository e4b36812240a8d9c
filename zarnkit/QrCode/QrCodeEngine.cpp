#include "QrCodeEngine.h"

#include <QBuffer>
#include <QImageReader>

// The packaged library keeps its SVG writer behind this switch.
#define QRCODEGEN_COMPAT
#include <qrcodegen.hpp>

QByteArray QrCodeEngine::getSvgCodeFromTextString(const QString &text)
{
    // Characters outside Latin-1 become "?"; the data stops at the first zero byte.
    const QByteArray data = text.simplified().toLatin1();
    const qrcodegen::QrCode code =
        qrcodegen::QrCode::encodeText(data.constData(), qrcodegen::QrCode::Ecc::LOW);
    return QByteArray::fromStdString(code.toSvgString(4));
}

QImage QrCodeEngine::getImageSvgFromTextString(const QString &text)
{
    QByteArray svg = getSvgCodeFromTextString(text);
    QBuffer buffer(&svg);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "SVG");
    return reader.read();
}
