#pragma once

#include "src/sitelune_global.h"

#include "MObject/MObject.h"

#include <QSize>

// The project's options for site generation, with the image size and quality constants of
// the import, the photo albums and the project properties.
class SITELUNE_EXPORT ProjectGenerationOptions : public MObject
{
    Q_OBJECT
public:
    explicit ProjectGenerationOptions(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;

    bool highDpiImages() const { return mHighDpiImages; }
    void setHighDpiImages(bool on) { mHighDpiImages = on; }
    int galleryMaxPhotoSize() const { return mGalleryMaxPhotoSize; }
    void setGalleryMaxPhotoSize(int width) { mGalleryMaxPhotoSize = width; }
    int jpegCompression() const { return mJpegCompression; }
    void setJpegCompression(int quality) { mJpegCompression = quality; }

    // Width W and height W * 9 / 16, W being the stored photo width or 1920 below 1.
    QSize galleryPhotoMaxSize() const;

    static int defaultGalleryMaxPhotoSize() { return 1920; }
    static QSize galleryPhotoRatio() { return QSize(16, 9); }
    static int thumbnailSize() { return 200; }
    // The size an image is published at when no page asks for another.
    static QSize defaultImageSize() { return QSize(2000, 2000); }
    static QSize maxGalleryImportSize();
    static QSize maxImageImportSize();
    static int defaultJpegQuality() { return 85; }

private:
    bool mHighDpiImages = false;
    int mGalleryMaxPhotoSize = 1920;
    int mJpegCompression = -1;
};
