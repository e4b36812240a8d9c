#pragma once

#include "src/sitelune_global.h"

#include "LocalizedFormCommonItemData.h"

// The label of a one-line text field in one language.
class SITELUNE_EXPORT LocalizedFormLineEditItemData : public LocalizedFormCommonItemData
{
    Q_OBJECT
public:
    explicit LocalizedFormLineEditItemData(QObject *parent = nullptr);
};
