#include "DataCompButtonV2.h"

#include "ItemCompButtonV2.h"
#include "MObject/MObjectContext.h"
#include "src/Elements/BasicProperties/ComponentMargin.h"

#include <QCoreApplication>

MOBJECT_REGISTER(DataCompButtonV2)

DataCompButtonV2::DataCompButtonV2(QObject *parent)
    : DataComponent(parent)
    , mExternalMargin(new ComponentMargin(this))
{
}

ItemGeneric *DataCompButtonV2::newItem()
{
    return new ItemCompButtonV2;
}

QString DataCompButtonV2::displayName(int screen) const
{
    if (screen < 0 || screen > 3)
        return DataComponent::displayName(screen);
    return QCoreApplication::translate("ComponentPanelWidget", "Button");
}

void DataCompButtonV2::sync(MObjectContext *context)
{
    DataComponent::sync(context);
    context->sync(QStringLiteral("external_margin"), mExternalMargin);
}
