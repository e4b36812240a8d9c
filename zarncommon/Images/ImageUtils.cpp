/*
 * Copies image files within a maximum size and offers helpers to measure, scale, crop, tint and
 * fade images. copyImageFile() asks prepareImageCopy() what to do with the source: fail, copy the
 * file as it is, or encode an image that has been decoded, scaled and turned in that order.
 * Encoded images are written through saveWhole(), which replaces the target only at its commit. A
 * separate group of functions judges whether a JPEG was cut short, going from a cheap marker walk
 * to two full decodes. The remaining helpers keep no state and work on the sizes, images or
 * pixmaps given to them.
 */
#include "ImageUtils.h"

#include "ExifUtils.h"
#include "platform/files/WholeSaveFile.h"
#include "platform/log/Log.h"
#include "zarncommon/Files/FileUtils.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QLabel>
#include <QPainter>
#include <QTransform>
#include <QVector>

#include <bitset>
#include <cerrno>
#include <cmath>
#include <cstring>

namespace {

// Stands for a maximum dimension given as 0 when the other one is set.
const int UnboundedDimension = 999999999;

// Writes through a QSaveFile so that a failed write leaves the old file.
bool saveWhole(const QImage &image, const QString &path, const QByteArray &format, int quality,
               bool progressive, QString *error)
{
    WholeSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = file.errorString();
        return false;
    }
    if (!ImageUtils::writeImage(image, &file, format, quality, progressive, error)) {
        // The image writer knows only that the device failed: the file knows why.
        const QString refused = file.cutReason();
        if (!refused.isEmpty())
            *error = refused;
        return false;
    }
    // Only this commit puts the new content in place of the old file; the returns above leave
    // without it.
    return FileUtils::commitSaveFile(file, error);
}

// Turns a maximum with one side at 0 into one bounded by the other side only: 800x0 becomes
// 800x999999999. 0x0 becomes an invalid size, which prepareImageCopy() refuses, as it does
// negative sides.
QSize effectiveMaximum(QSize maxSize)
{
    if (maxSize == QSize(0, 0))
        return QSize(-1, -1);
    if (maxSize.width() == 0 && maxSize.height() > 0)
        maxSize.setWidth(UnboundedDimension);
    else if (maxSize.height() == 0 && maxSize.width() > 0)
        maxSize.setHeight(UnboundedDimension);
    return maxSize;
}

bool fitsWithin(const QSize &size, const QSize &maxSize)
{
    return size.width() <= maxSize.width() && size.height() <= maxSize.height();
}

// Expanding wins over keepRatio: with OptionScaleByExpanding the ratio is kept even when keepRatio
// is false.
Qt::AspectRatioMode ratioMode(ImageUtils::OptionImageCopy options, bool keepRatio)
{
    if (options.testFlag(ImageUtils::OptionScaleByExpanding))
        return Qt::KeepAspectRatioByExpanding;
    return keepRatio ? Qt::KeepAspectRatio : Qt::IgnoreAspectRatio;
}

// An unbounded dimension follows the other one (ratio kept), or keeps the image's own length
// when the image is stretched.
void boundScaling(const QSize &imageSize, QSize &target, Qt::AspectRatioMode &mode)
{
    // Compared with >= because scaledSize() may have doubled the maximum first: 999999999 is then
    // 1999999998, which still fits in an int.
    const bool unboundedWidth = target.width() >= UnboundedDimension;
    const bool unboundedHeight = target.height() >= UnboundedDimension;
    if (!unboundedWidth && !unboundedHeight)
        return;
    // Expanding to cover an unbounded side would make the image huge, so the bounded side alone
    // decides: 4000x3000 within 800x999999999 gives 800x600.
    if (mode != Qt::IgnoreAspectRatio) {
        mode = Qt::KeepAspectRatio;
        return;
    }
    // Stretching has no ratio to follow, so the free side stays as it is: 4000x3000 with only the
    // width bounded to 800 gives 800x3000.
    if (unboundedWidth)
        target.setWidth(imageSize.width());
    if (unboundedHeight)
        target.setHeight(imageSize.height());
}

// The size an image too large for the maximum is written at.
QSize scaledSize(const QSize &imageSize, const QSize &maxSize, ImageUtils::OptionImageCopy options, bool keepRatio)
{
    // The doubling applies to the target only; whether an image is too large at all is decided by
    // the callers against the plain maximum.
    QSize target = options.testFlag(ImageUtils::OptionDoubleSize) ? maxSize * 2 : maxSize;
    Qt::AspectRatioMode mode = ratioMode(options, keepRatio);
    boundScaling(imageSize, target, mode);
    return ImageUtils::scaledKeepingRatio(imageSize, target, mode);
}

int roundedInt(double value)
{
    return int(std::lround(value));
}

// The side that follows from the other, kept at least 1 px long where the other is.
int followingSide(int given, int from, int to)
{
    // A zero length gives no ratio to follow and would be a division by zero.
    if (from == 0)
        return 0;
    // For a given side of 10, from 4000 and to 100, the result is 0.25, rounded to 0 and then
    // raised to 1, so that a very flat image does not vanish.
    const int side = roundedInt(double(given) / from * to);
    return given > 0 && to > 0 ? qMax(side, 1) : side;
}

// Gives the lower-case text after the last dot, without the dot: "photo.JPG" gives "jpg". A name
// without a dot gives an empty string.
QString fileSuffix(const QString &fileName)
{
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : fileName.mid(dot + 1).toLower();
}

// Walks the markers of a JPEG stream, over the entropy-coded data of its scans: true when it
// reaches the end-of-image marker before the end of the data.
bool jpegReachesItsEnd(const uchar *data, qint64 size)
{
    // Starts after the two bytes of the start-of-image marker, which isCutJpeg() has already
    // checked.
    qint64 pos = 2;
    while (pos + 1 < size) {
        if (data[pos] != 0xFF) {
            // Within a scan the bytes up to the next 0xFF hold no marker, so they are jumped over
            // in one search.
            const void *next = std::memchr(data + pos, 0xFF, size_t(size - pos));
            if (!next)
                return false;
            pos = static_cast<const uchar *>(next) - data;
            continue;
        }
        const uchar marker = data[pos + 1];
        // A marker may be preceded by extra 0xFF fill bytes; moving one byte on keeps the last of
        // them as the start of the marker.
        if (marker == 0xFF) {
            ++pos;
            continue;
        }
        // A stuffed zero, a restart marker or a standalone marker inside a scan.
        if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            pos += 2;
            continue;
        }
        if (marker == 0xD9)
            return true;
        if (pos + 3 >= size)
            return false;
        // The big-endian length counts its own two bytes but not the marker: 00 10 means 16, so
        // the next marker is 18 bytes further. Jumping over whole segments also keeps the end
        // marker of a thumbnail embedded in the metadata from being taken for that of the picture.
        const int length = (data[pos + 2] << 8) | data[pos + 3];
        // Malformed: the decoder judges such a file itself.
        if (length < 2)
            return true;
        pos += 2 + length;
    }
    // The data ran out first, possibly because a segment claims to go beyond it.
    return false;
}

// Whether the scans of a JPEG stream that lacks its end marker hold what its frame asks for, as
// the scan headers tell: every component in a sequential stream, every coefficient of every
// component down to its last bit in a progressive one. A stream cut between two scans fails.
bool jpegScansCoverTheFrame(const uchar *data, qint64 size)
{
    // Holds the component identifiers in frame order. The entries of scanned and the positions in
    // finished are indexes into this list, not identifiers; finished has one bit for each of the
    // 64 coefficients of a block.
    QVector<int> components;
    bool progressive = false;
    QVector<int> scanned;
    QVector<std::bitset<64>> finished;
    qint64 pos = 2;
    while (pos + 3 < size) {
        // Anything that does not start a segment with a length is passed byte by byte, including
        // the coded data that follows each scan header.
        if (data[pos] != 0xFF || data[pos + 1] == 0x00 || data[pos + 1] == 0xFF
            || (data[pos + 1] >= 0xD0 && data[pos + 1] <= 0xD9) || data[pos + 1] == 0x01) {
            ++pos;
            continue;
        }
        const uchar marker = data[pos + 1];
        const int length = (data[pos + 2] << 8) | data[pos + 3];
        const uchar *segment = data + pos + 4;
        // Limited to the bytes present, so that the reads below stay inside the data when the last
        // segment is cut.
        const qint64 segmentSize = qMin<qint64>(length - 2, size - pos - 4);
        if (length < 2)
            return false;
        // C4, C8 and CC lie in the range of the frame markers but do not start a frame; C4, for
        // one, holds Huffman tables.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame && segmentSize >= 6) {
            progressive = marker == 0xC2 || marker == 0xC6 || marker == 0xCA || marker == 0xCE;
            // The count follows one byte of precision and four of height and width. Each component
            // then takes three bytes, so the identifiers are at 6, 9, 12 and so on.
            const int count = segment[5];
            components.clear();
            for (int i = 0; i < count && 6 + 3 * i < segmentSize; ++i)
                components << segment[6 + 3 * i];
            finished.fill(std::bitset<64>(), components.size());
        } else if (marker == 0xDA && segmentSize >= 1) {
            const int count = segment[0];
            // A scan header holds the count, two bytes per component and three closing bytes: 10
            // bytes for three components. A shorter one was cut.
            if (segmentSize < 1 + 2 * count + 3)
                return false;
            const int first = segment[1 + 2 * count];
            // The bitset has 64 places and set() throws beyond them, so a larger value from the
            // file is brought down to 63.
            const int last = qMin(int(segment[2 + 2 * count]), 63);
            // The low four bits tell down to which bit the coefficients are sent. A scan stopping
            // at bit 2 leaves the rest to later refinements, so coefficients count as finished
            // only in a scan that reaches bit 0.
            const int lowBit = segment[3 + 2 * count] & 0x0F;
            for (int i = 0; i < count; ++i) {
                // The scan names components by identifier; those the frame did not declare are
                // passed over.
                const int component = components.indexOf(segment[1 + 2 * i]);
                if (component < 0)
                    continue;
                scanned << component;
                for (int k = first; lowBit == 0 && k <= last; ++k)
                    finished[component].set(size_t(k));
            }
        }
        pos += 2 + length;
    }
    // Without a frame header nothing tells what the scans should hold.
    if (components.isEmpty())
        return false;
    // A sequential picture stored as three scans, one per component, fails here when the third is
    // absent. In a progressive one each component also needs all 64 bits set.
    for (int component = 0; component < components.size(); ++component) {
        if (!scanned.contains(component))
            return false;
        if (progressive && !finished.at(component).all())
            return false;
    }
    return true;
}

// Returns a null image when the bytes cannot be decoded. The rotation is left out, as the result
// serves only to be compared with another decode.
QImage decodedJpeg(QByteArray bytes)
{
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, "jpeg");
    reader.setAutoTransform(false);
    return reader.read();
}

// Whether a JPEG stream that stops before its end marker holds all the data of its last scan:
// data added after it then changes nothing of the picture, where a scan cut short would take it
// for its missing part.
bool jpegLastScanIsWhole(const QByteArray &bytes)
{
    static const QByteArray end("\xFF\xD9", 2);
    // The filler stands where missing scan data would be. Its values are remainders of 251 (41,
    // 114, 187, 9 and so on), so none is 0xFF and the decoder finds no marker in it.
    QByteArray filler(4096, Qt::Uninitialized);
    for (int i = 0; i < filler.size(); ++i)
        filler[i] = char((i * 73 + 41) % 251);
    // If the scan was complete, the decoder needs nothing from the filler and both pictures are
    // equal. If it was short, the filler is decoded as picture data and the pixels differ. A
    // stream that gives no picture counts as not whole.
    const QImage asIs = decodedJpeg(bytes + end);
    return !asIs.isNull() && asIs == decodedJpeg(bytes + filler + end);
}

} // namespace

ImageUtils::~ImageUtils() = default;

// Runs its tests from the cheapest to the dearest, so that an ordinary JPEG is settled by the
// marker walk and only one without an end marker is ever decoded. A file that cannot be opened or
// does not start as a JPEG is not reported as cut.
bool ImageUtils::isCutJpeg(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    qint64 length = file.size();
    QByteArray bytes;
    // Mapping spares reading the whole file into memory; when it fails, the file is read instead.
    // The mapping lasts only as long as the file object, which therefore has to outlive data.
    const uchar *data = length > 0 ? file.map(0, length) : nullptr;
    if (!data) {
        bytes = file.readAll();
        data = reinterpret_cast<const uchar *>(bytes.constData());
        length = bytes.size();
    }
    if (length < 2 || data[0] != 0xFF || data[1] != 0xD8)
        return false;
    if (jpegReachesItsEnd(data, length))
        return false;
    // Some writers leave out the end marker of a picture that is otherwise whole.
    if (!jpegScansCoverTheFrame(data, length))
        return true;
    // Still empty when the file was mapped: the decoding test needs a byte array it can add to.
    if (bytes.isEmpty())
        bytes = QByteArray(reinterpret_cast<const char *>(data), int(length));
    return !jpegLastScanIsWhole(bytes);
}

// Halving only: from there a smooth scaling gives what a full decode would, where the decoder's
// other fractions shift the picture by part of a pixel.
QSize ImageUtils::reducedDecodeSize(const QSize &imageSize, const QSize &target)
{
    // For 4000x3000 and a target of 800x600, halving goes to 2000x1500 and 1000x750, then stops
    // since 500x375 would be too small. Both sides must stay at or above the target, so that the
    // final scaling only ever shrinks a reduced image.
    int divisor = 1;
    while (divisor < 8 && imageSize.width() / (divisor * 2) >= target.width()
           && imageSize.height() / (divisor * 2) >= target.height())
        divisor *= 2;
    return QSize(imageSize.width() / divisor, imageSize.height() / divisor);
}

int ImageUtils::defaultJpegCompression()
{
    return 80;
}

bool ImageUtils::copyImageFile(const QString &source, const QString &target, bool keepRatio,
                               QSize maxSizeImage, OptionImageCopy options, int quality, QString *error)
{
    QString reason;
    // Gives the steps below a string to write to even when the caller passed no error pointer.
    QString &why = error ? *error : reason;
    if (!FileUtils::fileMkPath(target, &why))
        return false;
    const ImageCopy copy = prepareImageCopy(source, keepRatio, maxSizeImage, options, quality);
    if (copy.kind == ImageCopy::Failed) {
        why = tr("the image cannot be read");
        return false;
    }
    if (copy.kind == ImageCopy::PlainCopy) {
        const QString sourcePath = source.startsWith(QLatin1String("file://")) ? source.mid(7) : source;
        if (FileUtils::forceCopy(sourcePath, target, &why))
            return true;
        SLLOG(LogFailure) << "FileUtils::forceCopy";
        return false;
    }

    // The target is replaced only once the new image is written whole.
    const QFileInfo targetInfo(target);
    // Something other than a regular file, such as a folder, bears the target's name and is not to
    // be replaced.
    if (targetInfo.exists() && !targetInfo.isFile()) {
        SLLOG(LogProgrammingError) << "copyImageFile : can't remove" << target;
        why = qt_error_string(EISDIR);
        return false;
    }
    // Both branches end in saveWhole(); the progressive one also logs its own failure.
    const bool saved = copy.progressive ? writeProgressiveImage(copy.image, target, copy.format, copy.quality, &why)
                                        : saveWhole(copy.image, target, copy.format, copy.quality, false, &why);
    if (saved)
        return true;
    SLLOG(LogFailure) << "importImageFile can't save " << target << copy.format << copy.image.size()
                      << "maxSizeImage=" << maxSizeImage;
    return false;
}

ImageUtils::ImageCopy ImageUtils::prepareImageCopy(const QString &source, bool keepRatio, QSize maxSizeImage,
                                                   OptionImageCopy options, int quality)
{
    ImageCopy copy;
    const QString sourcePath = source.startsWith(QLatin1String("file://")) ? source.mid(7) : source;

    QImageReader reader(sourcePath);
    // The EXIF rotation is applied below, and only when asked for.
    reader.setAutoTransform(false);
    const QByteArray format = reader.format().toLower();
    const QSize sourceSize = reader.size();
    if (format.isEmpty()) {
        SLLOG(LogFailure) << "importImageFile format null";
        // Tells a file that exists but has no known format from one that is missing.
        copy.unreadable = QFileInfo::exists(sourcePath);
        return copy;
    }

    maxSizeImage = effectiveMaximum(maxSizeImage);
    if (maxSizeImage.width() <= 0 || maxSizeImage.height() <= 0) {
        SLLOG(LogProgrammingError) << "copyImageFile maxSizeImage invalid !!  = " << maxSizeImage;
        return copy;
    }

    // Copied whatever their size or orientation: a single read would keep just one frame of an
    // animated GIF, and would turn an SVG into pixels.
    if (format == "gif" || format == "svg") {
        copy.kind = ImageCopy::PlainCopy;
        return copy;
    }
    if (format == "jpeg" && isCutJpeg(sourcePath)) {
        SLLOG(LogFailure) << "image cut short, only what could be read is written:" << sourcePath;
        // Only records the finding; the copy goes on with what is there.
        copy.cut = true;
    }

    const int rotation = options.testFlag(OptionRotateFromExif)
                             ? ExifUtils::imageExifRotation(sourcePath)
                             : 0;
    // A progressive file has to be written anew even when the image is small enough, unless the
    // caller accepts a plain copy.
    const bool encodingNeeded = options.testFlag(OptionProgressive)
                                && !options.testFlag(OptionAllowPlainCopy);
    // OptionNoResize wins over the request for a progressive file. Otherwise a 600x400 image
    // within 800x600 is copied as it is, provided the ratio is to be kept.
    const bool plainCopy = options.testFlag(OptionNoResize)
                           || (!encodingNeeded && keepRatio && fitsWithin(sourceSize, maxSizeImage));
    // A turn requires decoding, so it rules out the plain copy even with OptionNoResize.
    if (rotation == 0 && plainCopy) {
        copy.kind = ImageCopy::PlainCopy;
        return copy;
    }

    // Stays invalid as long as no resizing is needed; the tests further down rely on that.
    QSize targetSize;
    if (!options.testFlag(OptionNoResize) && !sourceSize.isEmpty() && !fitsWithin(sourceSize, maxSizeImage)) {
        targetSize = scaledSize(sourceSize, maxSizeImage, options, keepRatio);
        // A JPEG decoder halves a large photo as it reads it, at a fraction of the cost of a
        // full decode, as the thumbnail loader does.
        if (format == "jpeg")
            reader.setScaledSize(reducedDecodeSize(sourceSize, targetSize));
    }
    QImage img = reader.read();
    if (img.isNull()) {
        SLLOG(LogFailure) << "importImageFile can't load " << sourcePath;
        copy.unreadable = true;
        return copy;
    }
    if (img.size().isEmpty()) {
        SLLOG(LogFailure) << "copyImageFile img.size() = " << img.size();
        return copy;
    }

    // A file whose header gave no size is measured once decoded.
    if (!targetSize.isValid() && !fitsWithin(img.size(), maxSizeImage) && !options.testFlag(OptionNoResize))
        targetSize = scaledSize(img.size(), maxSizeImage, options, keepRatio);
    // The decoder may have stopped at a larger reduced size, for instance 1000x750 for a target of
    // 800x600. The ratio is ignored here because targetSize already has the final proportions.
    if (targetSize.isValid() && img.size() != targetSize) {
        img = img.scaled(targetSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (img.isNull()) {
            SLLOG(LogFailure) << "copyImageFile #2 img.size() = " << img.size() << targetSize;
            return copy;
        }
    }

    // Done after the scaling, so that fewer pixels have to be turned. A positive angle turns
    // clockwise, as imageExifRotation() counts it.
    if (rotation != 0) {
        QTransform turn;
        turn.rotate(rotation, Qt::ZAxis);
        img = img.transformed(turn, Qt::SmoothTransformation);
        if (img.isNull()) {
            SLLOG(LogFailure) << "copyImageFile #4 img.size() = " << img.size();
            return copy;
        }
    }

    copy.kind = ImageCopy::Encoded;
    copy.image = img;
    copy.format = format;
    // A negative quality asks for the default of 80; OptionQuality85 then overrides both the
    // default and a given value.
    copy.quality = quality < 0 ? defaultJpegCompression() : quality;
    if (options.testFlag(OptionQuality85))
        copy.quality = 85;
    copy.progressive = options.testFlag(OptionProgressive);
    return copy;
}

// Encodes to any writable device and leaves opening and committing it to the caller, as
// saveWhole() does. The error text is optional.
bool ImageUtils::writeImage(const QImage &image, QIODevice *device, const QByteArray &format, int quality,
                            bool progressive, QString *error)
{
    QImageWriter writer(device, format);
    writer.setQuality(quality);
    if (progressive)
        writer.setProgressiveScanWrite(true);
    if (writer.write(image))
        return true;
    if (error)
        *error = writer.errorString();
    return false;
}

bool ImageUtils::writeProgressiveImage(const QImage &image, const QString &path,
                                       const QByteArray &format, int quality, QString *error)
{
    // saveWhole() writes to its error pointer unchecked, so it gets a local string, which also
    // serves the log.
    QString reason;
    if (saveWhole(image, path, format, quality, true, &reason))
        return true;
    SLLOG(LogFailure) << "can't save writeProgressiveImage " << path << " errorString=" << reason
                      << " size=" << image.size();
    if (error)
        *error = reason;
    return false;
}

QSize ImageUtils::imageSize(const QString &path)
{
    // Asks the reader for the size without decoding the picture. Any invalid size is returned as
    // -1x-1, so callers have a single value to test.
    const QSize size = QImageReader(path).size();
    return size.isValid() ? size : QSize(-1, -1);
}

// Judges by the name alone, in any letter case; the file is not opened.
bool ImageUtils::filenameHasWebImageExtension(const QString &fileName)
{
    static const QStringList webSuffixes{QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                         QStringLiteral("png"), QStringLiteral("gif"),
                                         QStringLiteral("svg")};
    return webSuffixes.contains(fileSuffix(fileName));
}

bool ImageUtils::imageNameIsVectoriel(const QString &fileName)
{
    return fileSuffix(fileName) == QLatin1String("svg");
}

// The result follows a fixed order, not that of the formats: "PNG" and "jpeg" give jpeg, jpg, png.
// The format has to be named "jpeg"; "jpg" alone adds nothing.
QStringList ImageUtils::imageExtensionsAccordingImageFormat(const QStringList &formats)
{
    const auto has = [&formats](const char *format) {
        return formats.contains(QLatin1String(format), Qt::CaseInsensitive);
    };
    QStringList extensions;
    if (has("jpeg"))
        extensions << QStringLiteral("jpeg") << QStringLiteral("jpg");
    for (const char *format : {"gif", "png", "svg"}) {
        if (has(format))
            extensions << QLatin1String(format);
    }
    return extensions;
}

bool ImageUtils::applyOpacity(QImage &image, double opacity)
{
    // Full opacity leaves the image untouched, its format included; below that it becomes
    // premultiplied ARGB.
    if (opacity >= 1)
        return true;
    if (image.width() == 0 || image.height() == 0)
        return true;
    opacity = qMax(opacity, 0.0);
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // An opacity of 0.5 gives 127.5, rounded to 128.
    const int level = roundedInt(opacity * 255);
    QImage mask(image.size(), QImage::Format_ARGB32);
    mask.fill(QColor(level, level, level, level));
    // setAlphaChannel multiplies the alpha already present by the mask, so transparent parts stay
    // transparent and half-transparent ones fade further.
    image.setAlphaChannel(mask);
    return true;
}

bool ImageUtils::applyOpacity(QPixmap &pixmap, double opacity)
{
    QImage image = pixmap.toImage();
    applyOpacity(image, opacity);
    pixmap = QPixmap::fromImage(image);
    return true;
}

void ImageUtils::colorize(QPixmap &pixmap, const QColor &color)
{
    if (pixmap.isNull())
        return;
    // The colour is laid on in full first; its own alpha is applied in a second pass.
    QColor opaque = color;
    opaque.setAlpha(255);
    // In device pixels, so that a high-density pixmap is covered whole.
    const QRect area(QPoint(0, 0), pixmap.size());
    QPainter painter(&pixmap);
    // SourceAtop replaces the colour but keeps the alpha of each pixel, so the shape of an icon
    // survives.
    painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    painter.fillRect(area, opaque);
    if (color.alphaF() < 1) {
        // DestinationIn keeps the colours and multiplies their alpha by that of the fill: with a
        // colour of alpha 128, a solid pixel ends at 128.
        painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        painter.fillRect(area, color);
    }
}

QPixmap ImageUtils::colorized(const QPixmap &pixmap, const QColor &color)
{
    // Tints a copy, so the caller's pixmap keeps its colours.
    QPixmap copy = pixmap.copy();
    colorize(copy, color);
    return copy;
}

QImage ImageUtils::createTransparentPixmap(const QImage &image, const QColor &color,
                                           int opacityPercent)
{
    // The percentage must lie between 1 and 100; anything else gives a null image.
    if (opacityPercent <= 0 || opacityPercent > 100)
        return QImage();
    const QColor background = color.isValid() ? color : QColor(Qt::transparent);
    QImage result;
    // Without an image the result is a 20x20 square of the background colour.
    if (image.isNull()) {
        result = QImage(20, 20, QImage::Format_ARGB32_Premultiplied);
        result.fill(background);
    } else {
        result = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&result);
        painter.fillRect(result.rect(), background);
        painter.drawImage(0, 0, image);
    }
    // Fades background and image together; at 100 percent applyOpacity() changes nothing.
    applyOpacity(result, opacityPercent / 100.0);
    return result;
}

bool ImageUtils::fusionImage(const QString &folder, const QString &backgroundName,
                             const QString &overlayName, const QColor &color,
                             const QString &outputName)
{
    Q_UNUSED(color)
    const QImage overlay(folder + overlayName);
    QImage background(folder + backgroundName);
    // Both images must load, otherwise nothing is written. The names are appended directly to the
    // folder, which therefore has to end with a separator.
    if (overlay.isNull() || background.isNull())
        return false;
    // QPainter cannot draw on palette and one-bit images.
    const QImage::Format format = background.format();
    if (format == QImage::Format_Indexed8 || format == QImage::Format_Mono
        || format == QImage::Format_MonoLSB) {
        background = background.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    {
        // The enclosing block ends the painter before the image is saved. The overlay is drawn
        // unscaled from the top left corner, and what goes beyond the background is lost.
        QPainter painter(&background);
        painter.drawImage(0, 0, overlay);
    }
    QString error;
    return saveWhole(background, folder + outputName, "png", -1, false, &error);
}

bool ImageUtils::hasTransparentPixel(const QImage &image)
{
    if (!image.hasAlphaChannel())
        return false;
    // One known 32-bit format lets every line be read as QRgb, whatever the format of the source.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            // Only full transparency counts: a pixel of alpha 1 does not. The search stops at the
            // first match.
            if (qAlpha(line[x]) == 0)
                return true;
        }
    }
    return false;
}

// A width of 800 for a 4000x3000 size gives 800x600. A size of zero width gives a height of 0.
QSize ImageUtils::resizeImageToWidthKeepingRatio(int width, QSize size)
{
    return QSize(width, followingSide(width, size.width(), size.height()));
}

QSize ImageUtils::resizeImageToHeightKeepingRatio(int height, QSize size)
{
    return QSize(followingSide(height, size.height(), size.width()), height);
}

QSize ImageUtils::scaledKeepingRatio(const QSize &size, const QSize &box, Qt::AspectRatioMode mode)
{
    // Qt truncates the computed side: 5000x2 within 100x100 gives 100x0, which the lines below
    // raise to 100x1. An empty size is left as Qt returns it.
    const QSize scaled = size.scaled(box, mode);
    if (size.isEmpty())
        return scaled;
    return QSize(qMax(scaled.width(), 1), qMax(scaled.height(), 1));
}

bool ImageUtils::hasShapeOf(const QSize &size, const QSize &content)
{
    if (size.isEmpty() || content.isEmpty())
        return false;
    // Agreement within one pixel in either direction is enough, because rounding weighs heavily on
    // a short side. For a 4000x30 content, 100x1 matches through its width (0.75 rounds to 1),
    // although its height alone would call for a width of 133.
    return std::abs(resizeImageToWidthKeepingRatio(size.width(), content).height() - size.height()) <= 1
        || std::abs(resizeImageToHeightKeepingRatio(size.height(), content).width() - size.width()) <= 1;
}

bool ImageUtils::resizeImageToSquare(QImage &image, QSize size)
{
    const int width = image.width();
    const int height = image.height();
    // False means the image was left as it was: already square, with no smaller size asked for.
    if (width == height && (size.isEmpty() || size.width() >= width))
        return false;
    const int side = qMin(width, height);
    // Cuts the middle out of the longer side: from 400x300 it takes 300x300 starting at x = 50.
    QImage square = image.copy((width - side) / 2, (height - side) / 2, side, side);
    // The shorter side of the requested size decides. It is used only to shrink; an empty size
    // leaves the crop at full resolution.
    const int targetSide = qMin(size.width(), size.height());
    if (targetSide > 0 && targetSide < side)
        square = square.scaled(targetSide, targetSide, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    image = square;
    return true;
}

bool ImageUtils::resizeImageToSquare(QPixmap &pixmap, bool transparentBackground)
{
    const int width = pixmap.width();
    const int height = pixmap.height();
    if (width == height)
        return false;
    const int side = qMin(width, height);
    QPixmap square(side, side);
    // White where a source with transparent parts shows through, as thumbnails are shown.
    square.fill(transparentBackground ? Qt::transparent : Qt::white);
    {
        QPainter painter(&square);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Drawn at full size with a negative offset, so the excess falls outside equally on both
        // sides: 400x300 is placed at x = -50 on a 300x300 square.
        painter.drawPixmap(QRect((side - width) / 2, (side - height) / 2, width, height), pixmap);
    }
    // Set after the painting, so that the coordinates above count device pixels.
    square.setDevicePixelRatio(pixmap.devicePixelRatio());
    pixmap = square;
    return true;
}

// Halves both sides for a pixmap drawn at double density, rounding halves up: 101 pixels give 51.
QRect ImageUtils::retinaRect(const QPixmap &pixmap)
{
    return QRect(0, 0, roundedInt(pixmap.width() / 2.0), roundedInt(pixmap.height() / 2.0));
}

void ImageUtils::setLabelPixmap(QLabel *label, int side, const QPixmap &pixmap)
{
    if (!label)
        return;
    // The label takes the pixmap's proportions within a side x side square: 400x200 with a side of
    // 100 is shown at 100x50.
    const QSize shown = pixmap.size().scaled(side, side, Qt::KeepAspectRatio);
    label->setFixedSize(shown);
    // Keeps twice the shown size, 200x100 in that case, and lets the label scale it down, so that
    // dense screens have the extra detail.
    label->setPixmap(pixmap.scaled(shown * 2, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    label->setScaledContents(true);
}

QImage ImageUtils::toGray(const QImage &image)
{
    if (image.isNull())
        return QImage();
    // Both formats store 32 bits per pixel, which the QRgb access below depends on.
    QImage gray = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32
                                                                : QImage::Format_RGB32);
    for (int y = 0; y < gray.height(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(gray.scanLine(y));
        for (int x = 0; x < gray.width(); ++x) {
            const QRgb pixel = line[x];
            // The weights add up to 32, so white stays at 255 and the level cannot overflow a
            // byte. Pure red gives 2805 / 32, that is 87.
            const int level = (11 * qRed(pixel) + 16 * qGreen(pixel) + 5 * qBlue(pixel)) / 32;
            line[x] = qRgba(level, level, level, qAlpha(pixel));
        }
    }
    return gray;
}

QPixmap ImageUtils::toGray(const QPixmap &pixmap)
{
    return QPixmap::fromImage(toGray(pixmap.toImage()));
}
