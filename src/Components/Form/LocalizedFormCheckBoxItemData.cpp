/*
 * Registers the check box record, which adds no data to its base class.
 */
#include "LocalizedFormCheckBoxItemData.h"

MOBJECT_REGISTER(LocalizedFormCheckBoxItemData)

LocalizedFormCheckBoxItemData::LocalizedFormCheckBoxItemData(QObject *parent)
    : LocalizedFormCommonItemData(parent)
{
}
