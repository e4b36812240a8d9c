#pragma once

#include "platform/slplatform_global.h"

#include "QExifValue.h"

#include <QString>

#include <memory>

class QIODevice;

// The EXIF header of a JPEG file: loaded from a file or a device, read and changed tag by tag
// (main image directory), saved back into a JPEG file.
class SLPLATFORM_EXPORT QExifImageHeader
{
public:
    enum Tag : quint16 { Orientation = 274 };

    QExifImageHeader();
    ~QExifImageHeader();
    Q_DISABLE_COPY(QExifImageHeader)

    // False when the data is not a JPEG image or holds no EXIF header; the header is then empty.
    bool loadFromJpeg(const QString &path);
    // Reads the device from its current position to its end; opens it for reading when closed.
    bool loadFromJpeg(QIODevice *device);

    bool isEmpty() const;
    // A null value when the tag is missing.
    QExifValue value(quint16 tag) const;
    // A null value removes the tag.
    void setValue(quint16 tag, const QExifValue &value);

    // Replaces the EXIF header of the JPEG file with this one, leaving the image data as it is.
    // The file is written whole or not at all.
    [[nodiscard]] bool saveToJpeg(const QString &path) const;

private:
    class Private;
    std::unique_ptr<Private> d;
};
