#pragma once

#include "LocalizedFormCommonItemData.h"

// The label of a one-line text field in one language.
class LocalizedFormLineEditItemData : public LocalizedFormCommonItemData
{
    Q_OBJECT
public:
    explicit LocalizedFormLineEditItemData(QObject *parent = nullptr);
};
