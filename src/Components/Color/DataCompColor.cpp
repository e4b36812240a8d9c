#include "DataCompColor.h"

#include "ItemCompColor.h"
#include "MObject/MObjectContext.h"
#include "src/Elements/BasicProperties/ComponentBorder.h"
#include "src/Elements/BasicProperties/ComponentMargin.h"

#include <QCoreApplication>

MOBJECT_REGISTER(DataCompColor)

DataCompColor::DataCompColor(QObject *parent)
    : DataComponent(parent)
    , mExternalMargin(new ComponentMargin(this))
    , mBorder(new ComponentBorder(this))
{
}

ItemGeneric *DataCompColor::newItem()
{
    return new ItemCompColor;
}

QString DataCompColor::displayName(int screen) const
{
    if (screen < 0 || screen > 3)
        return DataComponent::displayName(screen);
    return QCoreApplication::translate("DataCompColor", "Color zone short name");
}

void DataCompColor::sync(MObjectContext *context)
{
    DataComponent::sync(context);
    context->sync(QStringLiteral("ext_margin"), mExternalMargin);
    context->sync(QStringLiteral("border"), mBorder);
}
