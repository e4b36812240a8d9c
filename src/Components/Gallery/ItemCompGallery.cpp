#include "ItemCompGallery.h"

#include "DataCompGallery.h"

ItemCompGallery::ItemCompGallery(QGraphicsItem *parent)
    : ItemComponent(parent)
{
}

DataComponent *ItemCompGallery::newData() const
{
    return new DataCompGallery;
}
