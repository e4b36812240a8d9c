/*
 * Adds the list entries to the label record: sync() lets the base class handle its data first,
 * then passes the entries on.
 */
#include "LocalizedFormComboBoxItemData.h"

#include "MObject/MObjectContext.h"

MOBJECT_REGISTER(LocalizedFormComboBoxItemData)

LocalizedFormComboBoxItemData::LocalizedFormComboBoxItemData(QObject *parent)
    : LocalizedFormCommonItemData(parent)
{
}

void LocalizedFormComboBoxItemData::sync(MObjectContext *context)
{
    LocalizedFormCommonItemData::sync(context);
    context->sync(QStringLiteral("values"), mValues);
}
