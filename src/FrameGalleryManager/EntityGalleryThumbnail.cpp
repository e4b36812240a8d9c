#include "EntityGalleryThumbnail.h"

int EntityGalleryThumbnail::version() const
{
    return 19;
}
