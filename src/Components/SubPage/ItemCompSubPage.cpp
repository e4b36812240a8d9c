#include "ItemCompSubPage.h"

#include "DataCompSubPage.h"

ItemCompSubPage::ItemCompSubPage(QGraphicsItem *parent)
    : ItemComponent(parent)
{
}

DataComponent *ItemCompSubPage::newData() const
{
    return new DataCompSubPage;
}
