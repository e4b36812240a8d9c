#pragma once

#include "ItemComponent.h"

// The layout-designer item of the shop component.
class ItemCompShop : public ItemComponent
{
    Q_OBJECT
public:
    explicit ItemCompShop(QGraphicsItem *parent = nullptr);
};
