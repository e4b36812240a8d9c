/*
 * Registers the text area record, which adds no data to its base class.
 */
#include "LocalizedFormTextAreaItemData.h"

MOBJECT_REGISTER(LocalizedFormTextAreaItemData)

LocalizedFormTextAreaItemData::LocalizedFormTextAreaItemData(QObject *parent)
    : LocalizedFormCommonItemData(parent)
{
}
