#include "DataCompButtonV2.h"

#include "ItemCompButtonV2.h"

#include <QCoreApplication>

MOBJECT_REGISTER(DataCompButtonV2)

DataCompButtonV2::DataCompButtonV2(QObject *parent)
    : DataComponent(parent)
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
