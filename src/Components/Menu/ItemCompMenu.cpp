#include "ItemCompMenu.h"

#include "DataCompMenu.h"

ItemCompMenu::ItemCompMenu(QGraphicsItem *parent)
    : ItemComponentWebView(parent)
{
    connect(this, &ItemComponent::backgroundChanged, this, &ItemComponent::refreshComponent);
}

DataComponent *ItemCompMenu::newData() const
{
    return new DataCompMenu;
}

DataCompMenu *ItemCompMenu::menuData() const
{
    return qobject_cast<DataCompMenu *>(dataComponent());
}
