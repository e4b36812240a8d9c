#include "DataCompShop.h"

#include "ItemCompShop.h"
#include "MObject/MObjectContext.h"
#include "src/Elements/BasicProperties/ComponentMargin.h"

MOBJECT_REGISTER(DataCompShop)

DataCompShop::DataCompShop(QObject *parent)
    : DataComponent(parent)
    , mExternalMargin(new ComponentMargin(this))
{
}

void DataCompShop::sync(MObjectContext *context)
{
    DataComponent::sync(context);
    context->sync(QStringLiteral("type_shop"), mTypeShop);
    context->sync(QStringLiteral("ext_margin"), mExternalMargin);
}

ItemGeneric *DataCompShop::newItem()
{
    return new ItemCompShop;
}
