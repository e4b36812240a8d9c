/*
 * Fills an index entry from a reference, saves it and copies it; source key, transformation and
 * type together give the image key, while the published name and stamp are held beside them.
 */
#include "ImageSynchroEntry.h"

#include "MObject/MObjectContext.h"
#include "src/Core/Entities/EntityRefImage.h"

MOBJECT_REGISTER(ImageSynchroEntry)

ImageSynchroEntry::ImageSynchroEntry(QObject *parent)
    : MObject(parent)
{
}

void ImageSynchroEntry::sync(MObjectContext *context)
{
    context->sync(QStringLiteral("key"), mKey);
    context->sync(QStringLiteral("publish_file"), mPublishFile);
    context->sync(QStringLiteral("mod"), mMod);
    context->sync(QStringLiteral("tr"), mTransformation);
    context->sync(QStringLiteral("type_img"), mType);
}

// An object of another type, or null, gives false and leaves this entry unchanged.
bool ImageSynchroEntry::copyDirect(const MObject *other)
{
    const auto *entry = qobject_cast<const ImageSynchroEntry *>(other);
    if (!entry)
        return false;
    mTransformation = entry->mTransformation;
    mType = entry->mType;
    mKey = entry->mKey;
    mPublishFile = entry->mPublishFile;
    mMod = entry->mMod;
    return true;
}

// The published name and stamp stay as they were; a null reference changes nothing.
void ImageSynchroEntry::setFromRef(const EntityRefImage *reference)
{
    if (!reference)
        return;
    mKey = reference->key();
    mTransformation = reference->transformation();
    mType = reference->type();
}

QString ImageSynchroEntry::imageKey() const
{
    return EntityRefImage::imageKey(mKey, mTransformation, mType);
}
