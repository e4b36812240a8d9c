/*
 * Registers the heading record, which adds no data to its base class.
 */
#include "LocalizedFormLabelItemData.h"

MOBJECT_REGISTER(LocalizedFormLabelItemData)

LocalizedFormLabelItemData::LocalizedFormLabelItemData(QObject *parent)
    : LocalizedFormCommonItemData(parent)
{
}
