#pragma once

#include "src/sitelune_global.h"

#include "EntitySerializable.h"
#include "src/WebSynchronization/ImageSynchroCentralizer/ImageTransformation.h"

// An image reference kept by the editors' image pickers; its entity key is the image index's
// key of the variant.
class SITELUNE_EXPORT EntitySerializableImage : public EntitySerializable
{
    SERIALIZABLE_POLY_USE(EntitySerializableImage)

public:
    EntitySerializableImage();

    void sync() override;
    using EntitySerializable::copy;
    void copy(const Serializable &other) override;
    // A new reference with the same values, in no list.
    EntitySerializableImage *copy() const;

    // Empty for an empty key, else key#signature#type.
    QString entityKey() const override;

    const ImageTransformation &transformation() const { return mTransformation; }
    ImageTransformation &transformation() { return mTransformation; }
    int type() const { return mType; }
    void setType(int type) { mType = type; }

private:
    ImageTransformation mTransformation;
    int mType = 0;
};
