/*
 * Adds a title to a localized data object: it is synchronised after the base class's data and
 * serves as the full-text content that indexing reads.
 */
#include "LocalizedDataImage.h"

#include "MObject/MObjectContext.h"

MOBJECT_REGISTER(LocalizedDataImage)

LocalizedDataImage::LocalizedDataImage(QObject *parent)
    : LocalizedData(parent)
{
}

void LocalizedDataImage::sync(MObjectContext *context)
{
    LocalizedData::sync(context);
    context->sync(QStringLiteral("title"), mTitle);
}

QString LocalizedDataImage::fullTextContent() const
{
    return mTitle;
}
