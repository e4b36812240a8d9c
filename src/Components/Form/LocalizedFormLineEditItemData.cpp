/*
 * Registers the one-line text record, which adds no data to its base class.
 */
#include "LocalizedFormLineEditItemData.h"

MOBJECT_REGISTER(LocalizedFormLineEditItemData)

LocalizedFormLineEditItemData::LocalizedFormLineEditItemData(QObject *parent)
    : LocalizedFormCommonItemData(parent)
{
}
