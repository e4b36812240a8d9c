#include "DataCompColor.h"

#include "ItemCompColor.h"

#include <QCoreApplication>

MOBJECT_REGISTER(DataCompColor)

DataCompColor::DataCompColor(QObject *parent)
    : DataComponent(parent)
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
