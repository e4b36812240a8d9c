/*
 * Adds a transformation and a type to the inherited key and keeps the three together when the
 * reference is stored, copied or turned into an image key.
 */
#include "EntitySerializableImage.h"

#include "Serializable/SContext.h"
#include "src/Core/Entities/EntityRefImage.h"

SERIALIZABLE_REGISTER(EntitySerializableImage)

EntitySerializableImage::EntitySerializableImage() = default;

void EntitySerializableImage::sync()
{
    EntitySerializable::sync();
    context()->sync(QStringLiteral("tr"), mTransformation);
    context()->sync(QStringLiteral("type"), mType);
}

void EntitySerializableImage::copy(const Serializable &other)
{
    if (const auto *image = dynamic_cast<const EntitySerializableImage *>(&other)) {
        mTransformation = image->mTransformation;
        mType = image->mType;
    }
    EntitySerializable::copy(other);
}

EntitySerializableImage *EntitySerializableImage::copy() const
{
    auto *image = new EntitySerializableImage;
    image->copy(*this);
    // Detaching has to follow the copy, so that the new object ends up in no list whatever the
    // copy carried over.
    image->clearSmartListParent();
    return image;
}

QString EntitySerializableImage::entityKey() const
{
    return EntityRefImage::imageKey(key(), mTransformation, mType);
}
