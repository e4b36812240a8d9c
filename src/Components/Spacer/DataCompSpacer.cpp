#include "DataCompSpacer.h"

#include "ItemCompSpacer.h"

#include <QCoreApplication>

MOBJECT_REGISTER(DataCompSpacer)

DataCompSpacer::DataCompSpacer(QObject *parent)
    : DataComponent(parent)
{
}

ItemGeneric *DataCompSpacer::newItem()
{
    return new ItemCompSpacer;
}

QString DataCompSpacer::displayName(int screen) const
{
    if (screen < 0 || screen > 3)
        return DataComponent::displayName(screen);
    return QCoreApplication::translate("ComponentPanelWidget", "Spacer H");
}
