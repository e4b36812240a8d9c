#pragma once

#include "src/sitelune_global.h"

#include "LocalizedFormCommonItemData.h"

// The label of a heading field in one language.
class SITELUNE_EXPORT LocalizedFormLabelItemData : public LocalizedFormCommonItemData
{
    Q_OBJECT
public:
    explicit LocalizedFormLabelItemData(QObject *parent = nullptr);
};
