#include "ItemCompMenu.h"

#include "DataCompMenu.h"

ItemCompMenu::ItemCompMenu(QGraphicsItem *parent)
    : ItemComponent(parent)
{
}

DataComponent *ItemCompMenu::newData() const
{
    return new DataCompMenu;
}
