#pragma once

#include "src/sitelune_global.h"

#include "FormCommonObjectItem.h"

// A multi-line text input of a form.
class SITELUNE_EXPORT FormTextAreaObjectItem : public FormCommonObjectItem
{
    Q_OBJECT
public:
    explicit FormTextAreaObjectItem(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;
    LocalizedDataItem *newLangData() const override;
    bool isMandatory() const { return mMandatory; }
    int maxChar() const { return mMaxChar; }

private:
    bool mMandatory = false;
    int mMaxChar = 512;
};
