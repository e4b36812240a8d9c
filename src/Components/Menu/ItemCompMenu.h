#pragma once

#include "ItemComponent.h"

// The layout-designer item of the menu component.
class ItemCompMenu : public ItemComponent
{
    Q_OBJECT
public:
    explicit ItemCompMenu(QGraphicsItem *parent = nullptr);
};
