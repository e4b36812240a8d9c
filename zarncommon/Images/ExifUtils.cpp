/*
 * Reads the orientation tag of a JPEG's EXIF header and turns it into an angle, or rewrites it as
 * upright. The path and device overloads load a header and share one private mapping.
 */
#include "ExifUtils.h"

#include "platform/exif/QExifImageHeader.h"

namespace {

enum ExifOrientation : quint16 {
    TopLeft = 1,
    BottomRight = 3,
    RightTop = 6,
    LeftBottom = 8
};

} // namespace

int ExifUtils::imageExifRotation(const QString &path)
{
    QExifImageHeader header;
    header.loadFromJpeg(path);
    return imageExifRotation(header);
}

int ExifUtils::imageExifRotation(QIODevice *device)
{
    QExifImageHeader header;
    header.loadFromJpeg(device);
    return imageExifRotation(header);
}

bool ExifUtils::clearRotation(const QString &path)
{
    QExifImageHeader header;
    if (!header.loadFromJpeg(path))
        return false;
    header.setValue(QExifImageHeader::Orientation, QExifValue(quint16(TopLeft)));
    return header.saveToJpeg(path);
}

int ExifUtils::imageExifRotation(const QExifImageHeader &header)
{
    switch (header.value(QExifImageHeader::Orientation).toShort()) {
    case BottomRight:
        return 180;
    case RightTop:
        return 90;
    case LeftBottom:
        return -90;
    // The mirrored orientations 2, 4, 5 and 7 end here too, so they are reported as needing no
    // turn.
    default:
        return 0;
    }
}
