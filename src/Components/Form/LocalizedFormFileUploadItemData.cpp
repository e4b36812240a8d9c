/*
 * Registers the file upload record, which adds no data to its base class.
 */
#include "LocalizedFormFileUploadItemData.h"

MOBJECT_REGISTER(LocalizedFormFileUploadItemData)

LocalizedFormFileUploadItemData::LocalizedFormFileUploadItemData(QObject *parent)
    : LocalizedFormCommonItemData(parent)
{
}
