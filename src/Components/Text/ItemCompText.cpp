#include "ItemCompText.h"

#include "DataCompText.h"

ItemCompText::ItemCompText(QGraphicsItem *parent)
    : ItemComponent(parent)
{
}

DataComponent *ItemCompText::newData() const
{
    return new DataCompText;
}
