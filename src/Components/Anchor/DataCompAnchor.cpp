#include "DataCompAnchor.h"

#include "ItemCompAnchor.h"

#include <QCoreApplication>

MOBJECT_REGISTER(DataCompAnchor)

DataCompAnchor::DataCompAnchor(QObject *parent)
    : DataComponent(parent)
{
}

ItemGeneric *DataCompAnchor::newItem()
{
    return new ItemCompAnchor;
}

QString DataCompAnchor::displayName(int screen) const
{
    if (screen < 0 || screen > 3)
        return DataComponent::displayName(screen);
    return QCoreApplication::translate("DataCompAnchor", "Anchor usual name");
}
