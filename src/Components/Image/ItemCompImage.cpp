#include "ItemCompImage.h"

#include "DataCompImage.h"

ItemCompImage::ItemCompImage(QGraphicsItem *parent)
    : ItemComponent(parent)
{
}

DataComponent *ItemCompImage::newData() const
{
    return new DataCompImage;
}
