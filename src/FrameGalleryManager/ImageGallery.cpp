/*
 * Holds a photo's file name, text kind and link, and passes them to the context after the base
 * class has synchronised its own part.
 */
#include "ImageGallery.h"

#include "LocalizedGalleryImageData.h"
#include "MObject/MObjectContext.h"
#include "src/Core/Entities/EntityLink.h"
#include "src/Core/Entities/EntitySynchronisable/EntitySynchronisable.h"

MOBJECT_REGISTER(ImageGallery)

ImageGallery::ImageGallery(const QString &fileName, QObject *parent)
    : LocalizedItem(parent)
    , mFileName(fileName)
    , mLink(new EntityLink(this))
{
}

void ImageGallery::sync(MObjectContext *context)
{
    LocalizedItem::sync(context);
    context->sync(QStringLiteral("type_text_content"), mTextContentType);
    context->sync(QStringLiteral("img"), mFileName);
    context->sync(QStringLiteral("link"), mLink);
}

// ImagePropertyWidget casts the language data to this type; with another one the cast would give
// null and the captions would show empty.
LocalizedDataItem *ImageGallery::newLangData() const
{
    return new LocalizedGalleryImageData;
}

QString ImageGallery::publishedFileName(bool preview) const
{
    return EntitySynchronisable::shortenFileName(mFileName, preview);
}
