#pragma once

#include "src/sitelune_global.h"

#include "EntityGalleryPhoto.h"

// The thumbnail of one album photo.
class SITELUNE_EXPORT EntityGalleryThumbnail : public EntityGalleryPhoto
{
    Q_OBJECT
public:
    using EntityGalleryPhoto::EntityGalleryPhoto;

    int version() const override;
};
