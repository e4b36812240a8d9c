#pragma once

#include "src/sitelune_global.h"

#include "FormCommonObjectItem.h"

// A heading text of a form.
class SITELUNE_EXPORT FormLabelObjectItem : public FormCommonObjectItem
{
    Q_OBJECT
public:
    explicit FormLabelObjectItem(QObject *parent = nullptr);

    LocalizedDataItem *newLangData() const override;
};
