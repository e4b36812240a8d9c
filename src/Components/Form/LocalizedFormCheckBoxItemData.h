#pragma once

#include "LocalizedFormCommonItemData.h"

// The label of a check box field in one language.
class LocalizedFormCheckBoxItemData : public LocalizedFormCommonItemData
{
    Q_OBJECT
public:
    explicit LocalizedFormCheckBoxItemData(QObject *parent = nullptr);
};
