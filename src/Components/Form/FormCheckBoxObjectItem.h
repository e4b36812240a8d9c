#pragma once

#include "src/sitelune_global.h"

#include "FormCommonObjectItem.h"

// A check box of a form.
class SITELUNE_EXPORT FormCheckBoxObjectItem : public FormCommonObjectItem
{
    Q_OBJECT
public:
    explicit FormCheckBoxObjectItem(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;
    LocalizedDataItem *newLangData() const override;
    bool isMandatory() const { return mMandatory; }

private:
    bool mMandatory = false;
};
