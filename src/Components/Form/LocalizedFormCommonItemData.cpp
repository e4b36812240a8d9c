/*
 * Syncs the label after the base class has synced its own data; derived records inherit or extend
 * this.
 */
#include "LocalizedFormCommonItemData.h"

#include "MObject/MObjectContext.h"

LocalizedFormCommonItemData::LocalizedFormCommonItemData(QObject *parent)
    : LocalizedDataItem(parent)
{
}

void LocalizedFormCommonItemData::sync(MObjectContext *context)
{
    LocalizedDataItem::sync(context);
    context->sync(QStringLiteral("label"), mLabel);
}
