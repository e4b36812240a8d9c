/*
 * Stores the label under "label", after the fields that the base record syncs for itself.
 */
#include "LocalizedMenuItemData.h"

#include "MObject/MObjectContext.h"

MOBJECT_REGISTER(LocalizedMenuItemData)

LocalizedMenuItemData::LocalizedMenuItemData(QObject *parent)
    : LocalizedDataItem(parent)
{
}

void LocalizedMenuItemData::sync(MObjectContext *context)
{
    LocalizedDataItem::sync(context);
    context->sync(QStringLiteral("label"), mLabel);
}
