#pragma once

#include "LocalizedFormCommonItemData.h"

// The label of a text area field in one language.
class LocalizedFormTextAreaItemData : public LocalizedFormCommonItemData
{
    Q_OBJECT
public:
    explicit LocalizedFormTextAreaItemData(QObject *parent = nullptr);
};
