#pragma once

#include "FormCommonObjectItem.h"

// A heading text of a form.
class FormLabelObjectItem : public FormCommonObjectItem
{
    Q_OBJECT
public:
    explicit FormLabelObjectItem(QObject *parent = nullptr);

    LocalizedDataItem *newLangData() const override;
};
