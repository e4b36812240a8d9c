#pragma once

#include "src/sitelune_global.h"

#include "LocalizedFormCommonItemData.h"

// The label of a file upload field in one language.
class SITELUNE_EXPORT LocalizedFormFileUploadItemData : public LocalizedFormCommonItemData
{
    Q_OBJECT
public:
    explicit LocalizedFormFileUploadItemData(QObject *parent = nullptr);
};
