#pragma once

#include "LocalizedFormCommonItemData.h"

// The label of a file upload field in one language.
class LocalizedFormFileUploadItemData : public LocalizedFormCommonItemData
{
    Q_OBJECT
public:
    explicit LocalizedFormFileUploadItemData(QObject *parent = nullptr);
};
