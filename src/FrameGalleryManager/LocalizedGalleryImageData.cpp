#include "LocalizedGalleryImageData.h"

#include "MObject/MObjectContext.h"

MOBJECT_REGISTER(LocalizedGalleryImageData)

LocalizedGalleryImageData::LocalizedGalleryImageData(QObject *parent)
    : LocalizedDataItem(parent)
{
}

void LocalizedGalleryImageData::sync(MObjectContext *context)
{
    LocalizedDataItem::sync(context);
    context->sync(QStringLiteral("title"), mTitle);
    context->sync(QStringLiteral("desc"), mDescription);
    context->sync(QStringLiteral("html"), mHtml);
}

QString LocalizedGalleryImageData::plainText() const
{
    return mTitle + QLatin1Char(' ') + mDescription;
}
