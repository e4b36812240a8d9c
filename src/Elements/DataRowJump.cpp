#include "DataRowJump.h"

#include "BScreenDefinition.h"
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
    return nullptr;
}

bool DataRowJump::isAllowedOnCurrentScreen()
{
    return PageLayoutScene::bScreen() != BScreenDefinition::Lg;
}
