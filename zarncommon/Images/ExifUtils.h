#pragma once

#include "zarncommon/zarncommon_global.h"

#include <QString>

class QExifImageHeader;
class QIODevice;

// EXIF orientation of JPEG files.
class ZARNCOMMON_EXPORT ExifUtils
{
public:
    // Degrees, clockwise, by which the image must be turned to stand upright: 180, 90, -90 or 0
    // (also for a file without EXIF data).
    static int imageExifRotation(const QString &path);
    static int imageExifRotation(QIODevice *device);

    // Marks the JPEG file as upright (orientation 1); false when it holds no EXIF header or
    // cannot be saved.
    [[nodiscard]] static bool clearRotation(const QString &path);

private:
    static int imageExifRotation(const QExifImageHeader &header);
};
