#pragma once

#include "LocalizedFormCommonItemData.h"

// The label of a heading field in one language.
class LocalizedFormLabelItemData : public LocalizedFormCommonItemData
{
    Q_OBJECT
public:
    explicit LocalizedFormLabelItemData(QObject *parent = nullptr);
};
