#include "DataCompShop.h"

#include "ItemCompShop.h"
#include "MObject/MObjectContext.h"

MOBJECT_REGISTER(DataCompShop)

DataCompShop::DataCompShop(QObject *parent)
    : DataComponent(parent)
{
}

void DataCompShop::sync(MObjectContext *context)
{
    DataComponent::sync(context);
    context->sync(QStringLiteral("type_shop"), mTypeShop);
}

ItemGeneric *DataCompShop::newItem()
{
    return new ItemCompShop;
}
