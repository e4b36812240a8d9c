#pragma once

#include "EntityGalleryPhoto.h"

// The thumbnail of one album photo.
class EntityGalleryThumbnail : public EntityGalleryPhoto
{
    Q_OBJECT
public:
    using EntityGalleryPhoto::EntityGalleryPhoto;

    int version() const override;
};
