/*
 * Stores the site generation options through the sync context and computes image size limits from
 * them.
 */
#include "ProjectGenerationOptions.h"

#include "MObject/MObjectContext.h"

MOBJECT_REGISTER(ProjectGenerationOptions)

ProjectGenerationOptions::ProjectGenerationOptions(QObject *parent)
    : MObject(parent)
{
}

void ProjectGenerationOptions::sync(MObjectContext *context)
{
    MObject::sync(context);
    context->sync(QStringLiteral("hight_dpi_images"), mHighDpiImages);
    context->sync(QStringLiteral("gallery_max_photo_size"), mGalleryMaxPhotoSize);
    context->sync(QStringLiteral("jpeg_compression"), mJpegCompression);
}

QSize ProjectGenerationOptions::galleryPhotoMaxSize() const
{
    // Integer division drops the fraction: a stored width of 1000 gives 1000 x 562, and 0 falls
    // back to 1920 x 1080.
    const int width = mGalleryMaxPhotoSize < 1 ? defaultGalleryMaxPhotoSize() : mGalleryMaxPhotoSize;
    return QSize(width, width * 9 / 16);
}

QSize ProjectGenerationOptions::maxGalleryImportSize()
{
    // Doubling both sides gives a 3840 x 3840 limit.
    return QSize(1920, 1920) * 2.0;
}

QSize ProjectGenerationOptions::maxImageImportSize()
{
    return QSize(2000, 2000) * 2.0;
}
