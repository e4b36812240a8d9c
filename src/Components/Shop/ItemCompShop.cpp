#include "ItemCompShop.h"

ItemCompShop::ItemCompShop(QGraphicsItem *parent)
    : ItemComponent(parent)
{
}
