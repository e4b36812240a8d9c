#include "QrCodeEngine.h"

#include <QBuffer>
#include <QImageReader>

// The packaged library keeps its SVG writer behind this switch.
#define QRCODEGEN_COMPAT
#include <qrcodegen.hpp>

namespace {

// Unit squares per path handed to Qt's SVG reader, which drops path commands beyond a fixed
// count and would cut a large symbol short.
const int squaresPerPath = 1000;

// Qt's reader takes the ground's "100%" as 100 units: it is given the size in modules.
QByteArray sizeGround(QByteArray svg)
{
    const QByteArray viewBox("viewBox=\"0 0 ");
    const int sizeStart = svg.indexOf(viewBox) + viewBox.size();
    const QByteArray side = svg.mid(sizeStart, svg.indexOf(' ', sizeStart) - sizeStart);
    return svg.replace("width=\"100%\" height=\"100%\"",
                       "width=\"" + side + "\" height=\"" + side + '"');
}

QByteArray splitPath(const QByteArray &svg)
{
    const QByteArray open("<path d=\"");
    const int start = svg.indexOf(open);
    if (start < 0)
        return svg;
    const int dataStart = start + open.size();
    const int dataEnd = svg.indexOf('"', dataStart);
    const int end = dataEnd < 0 ? -1 : svg.indexOf("/>", dataEnd);
    if (end < 0)
        return svg;
    const QByteArray rest = svg.mid(dataEnd, end + 2 - dataEnd);
    const QByteArrayList squares = svg.mid(dataStart, dataEnd - dataStart).split(' ');
    QByteArray paths;
    for (int i = 0; i < squares.size(); i += squaresPerPath)
        paths += open + squares.mid(i, squaresPerPath).join(' ') + rest + '\n';
    return svg.left(start) + paths + svg.mid(end + 2);
}

} // namespace

QByteArray QrCodeEngine::getSvgCodeFromTextString(const QString &text)
{
    // Characters outside Latin-1 become "?"; the data stops at the first zero byte.
    const QByteArray data = text.simplified().toLatin1();
    try {
        const qrcodegen::QrCode code =
            qrcodegen::QrCode::encodeText(data.constData(), qrcodegen::QrCode::Ecc::LOW);
        return QByteArray::fromStdString(code.toSvgString(4));
    } catch (const qrcodegen::data_too_long &) {
        // More than even the largest symbol holds.
        return QByteArray();
    }
}

QImage QrCodeEngine::getImageSvgFromTextString(const QString &text)
{
    QByteArray svg = getSvgCodeFromTextString(text);
    if (svg.isEmpty())
        return QImage();
    svg = splitPath(sizeGround(svg));
    QBuffer buffer(&svg);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "SVG");
    return reader.read();
}
