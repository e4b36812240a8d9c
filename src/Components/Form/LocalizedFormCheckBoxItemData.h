#pragma once

#include "src/sitelune_global.h"

#include "LocalizedFormCommonItemData.h"

// The label of a check box field in one language.
class SITELUNE_EXPORT LocalizedFormCheckBoxItemData : public LocalizedFormCommonItemData
{
    Q_OBJECT
public:
    explicit LocalizedFormCheckBoxItemData(QObject *parent = nullptr);
};
