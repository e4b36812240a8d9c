/*
 * Creates references to text styles, the style id being held in the inherited key.
 */
#include "EntityTextStyle.h"

MOBJECT_REGISTER(EntityTextStyle)

EntityTextStyle::EntityTextStyle(QObject *parent)
    : EntityRef(parent)
{
}

EntityTextStyle::EntityTextStyle(const QString &styleId, QObject *parent)
    : EntityRef(parent)
{
    mKey = styleId;
}
