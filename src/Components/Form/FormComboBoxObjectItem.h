#pragma once

#include "src/sitelune_global.h"

#include "FormCommonObjectItem.h"

// A drop-down list of a form.
class SITELUNE_EXPORT FormComboBoxObjectItem : public FormCommonObjectItem
{
    Q_OBJECT
public:
    explicit FormComboBoxObjectItem(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;
    LocalizedDataItem *newLangData() const override;
    bool isMandatory() const { return mMandatory; }

private:
    bool mMandatory = false;
};
