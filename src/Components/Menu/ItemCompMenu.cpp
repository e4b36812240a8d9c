#include "ItemCompMenu.h"

ItemCompMenu::ItemCompMenu(QGraphicsItem *parent)
    : ItemComponent(parent)
{
}
