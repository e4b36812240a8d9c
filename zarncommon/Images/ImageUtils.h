#pragma once

#include "zarncommon/zarncommon_global.h"

#include <QColor>
#include <QFlags>
#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QStringList>

class QIODevice;
class QLabel;

// Image files copied into a site or a project (resizing, EXIF rotation, re-encoding), web image
// file names and pixmap effects for the interface.
class ZARNCOMMON_EXPORT ImageUtils : public QObject
{
    Q_OBJECT

public:
    enum OptionImageCopyFlag {
        OptionRotateFromExif = 0x01,
        OptionProgressive = 0x02,
        OptionScaleByExpanding = 0x04,
        OptionQuality85 = 0x08,
        OptionNoResize = 0x10,
        OptionDoubleSize = 0x20,
        OptionAllowPlainCopy = 0x40
    };
    Q_DECLARE_FLAGS(OptionImageCopy, OptionImageCopyFlag)

    ~ImageUtils() override;

    static int defaultJpegCompression();

    // What a copy of an image file writes: the source's own bytes, or the image re-encoded in
    // the source's format.
    struct ImageCopy
    {
        enum Kind { Failed, PlainCopy, Encoded };
        Kind kind = Failed;
        QImage image;
        QByteArray format;
        int quality = -1;
        bool progressive = false;
        // The source ends before its picture does: what could be read of it is written.
        bool cut = false;
        // Failed: the source is there but does not read as an image (damaged, cut short).
        bool unreadable = false;
    };
    // Reads, scales and turns the source as copyImageFile does, without writing anything.
    static ImageCopy prepareImageCopy(const QString &source, bool keepRatio, QSize maxSizeImage,
                                      OptionImageCopy options, int quality);
    // Encodes the image into the open device; false, with the writer's reason, when it fails.
    [[nodiscard]] static bool writeImage(const QImage &image, QIODevice *device, const QByteArray &format, int quality,
                           bool progressive, QString *error = nullptr);

    // Copies the file unchanged when it needs neither scaling, rotation nor re-encoding;
    // otherwise writes it in the source's own format. The target is written whole or not at all;
    // why it was not goes to error, the system's reason when the disk refused it.
    [[nodiscard]] static bool copyImageFile(const QString &source, const QString &target, bool keepRatio,
                              QSize maxSizeImage, OptionImageCopy options, int quality,
                              QString *error = nullptr);
    // The size, halved up to three times, that a JPEG decoder reads the image at, at a fraction
    // of a full decode's cost, without going below the target in either dimension.
    static QSize reducedDecodeSize(const QSize &imageSize, const QSize &target);
    [[nodiscard]] static bool writeProgressiveImage(const QImage &image, const QString &path,
                                      const QByteArray &format, int quality, QString *error = nullptr);

    // Read from the file's header; -1 x -1 when unreadable.
    static QSize imageSize(const QString &path);
    // A JPEG whose data stops before its end-of-image marker, as a file cut short does: decoders
    // read it without an error and paint the missing part grey. False for other files, and for
    // a JPEG whose scans are all there whole though its end marker is missing.
    static bool isCutJpeg(const QString &path);
    static bool filenameHasWebImageExtension(const QString &fileName);
    static bool imageNameIsVectoriel(const QString &fileName);
    static QStringList imageExtensionsAccordingImageFormat(const QStringList &formats);

    // Multiplies every pixel's alpha by the opacity (clamped below at 0; 1 or more changes
    // nothing).
    static bool applyOpacity(QImage &image, double opacity);
    static bool applyOpacity(QPixmap &pixmap, double opacity);
    // Every visible pixel takes the colour and keeps its alpha, times the colour's alpha.
    static void colorize(QPixmap &pixmap, const QColor &color);
    static QPixmap colorized(const QPixmap &pixmap, const QColor &color);
    // The image on a background of the colour, at that opacity; null outside 1..100 percent.
    static QImage createTransparentPixmap(const QImage &image, const QColor &color,
                                          int opacityPercent);
    // Draws the overlay over the background and saves the result as PNG. The folder ends with "/".
    static bool fusionImage(const QString &folder, const QString &backgroundName,
                            const QString &overlayName, const QColor &color,
                            const QString &outputName);
    // True when a pixel is fully transparent.
    static bool hasTransparentPixel(const QImage &image);

    // The size at that width (or height) with the shape of size; the other side is at least 1 px
    // long, so that a picture far wider or taller than its box still shows.
    static QSize resizeImageToWidthKeepingRatio(int width, QSize size);
    // QSize::scaled() with each side at least 1 px long for a size that is not empty.
    static QSize scaledKeepingRatio(const QSize &size, const QSize &box,
                                    Qt::AspectRatioMode mode = Qt::KeepAspectRatio);
    // Whether a size in whole pixels has the shape of the content: either side follows from the
    // other within a pixel. False when either is empty.
    static bool hasShapeOf(const QSize &size, const QSize &content);
    static QSize resizeImageToHeightKeepingRatio(int height, QSize size);
    // Crops to the centred square, scaled down to the smaller side of the size.
    static bool resizeImageToSquare(QImage &image, QSize size);
    static bool resizeImageToSquare(QPixmap &pixmap, bool transparentBackground);

    static QRect retinaRect(const QPixmap &pixmap);
    // Shows the pixmap, fitted into side x side, from a copy held at twice that size.
    static void setLabelPixmap(QLabel *label, int side, const QPixmap &pixmap);
    static QImage toGray(const QImage &image);
    static QPixmap toGray(const QPixmap &pixmap);
};

Q_DECLARE_OPERATORS_FOR_FLAGS(ImageUtils::OptionImageCopy)
