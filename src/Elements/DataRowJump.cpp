#include "DataRowJump.h"

#include "BScreenDefinition.h"
#include "ItemRowJump.h"
#include "PageLayoutScene.h"

MOBJECT_REGISTER(DataRowJump)

DataRowJump::DataRowJump(QObject *parent)
    : DataRowElement(parent)
{
}

void DataRowJump::sync(MObjectContext *context)
{
    DataRowElement::sync(context);
    mScreenProperties.sync(context);
}

ItemGeneric *DataRowJump::buildItem()
{
    ItemGeneric *item = newItem();
    if (item)
        item->loadBootstrapFromData(this);
    return item;
}

ItemGeneric *DataRowJump::newItem()
{
    return new ItemRowJump;
}

bool DataRowJump::isAllowedOnCurrentScreen()
{
    return PageLayoutScene::bScreen() != BScreenDefinition::Lg;
}
