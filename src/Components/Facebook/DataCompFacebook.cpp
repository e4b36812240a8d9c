/*
 * Registers the Facebook component's data class and names it on screens 0 to 3, leaving other
 * values to the base.
 */
#include "DataCompFacebook.h"

MOBJECT_REGISTER(DataCompFacebook)

DataCompFacebook::DataCompFacebook(QObject *parent)
    : DataComponent(parent)
{
}

QString DataCompFacebook::displayName(int screen) const
{
    if (screen < 0 || screen > 3)
        return DataComponent::displayName(screen);
    return QStringLiteral("Facebook");
}
