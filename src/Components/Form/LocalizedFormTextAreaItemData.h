#pragma once

#include "src/sitelune_global.h"

#include "LocalizedFormCommonItemData.h"

// The label of a text area field in one language.
class SITELUNE_EXPORT LocalizedFormTextAreaItemData : public LocalizedFormCommonItemData
{
    Q_OBJECT
public:
    explicit LocalizedFormTextAreaItemData(QObject *parent = nullptr);
};
