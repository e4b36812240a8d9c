#pragma once

#include "src/sitelune_global.h"

#include "FormCommonObjectItem.h"

// A one-line text input of a form.
class SITELUNE_EXPORT FormLineEditObjectItem : public FormCommonObjectItem
{
    Q_OBJECT
public:
    explicit FormLineEditObjectItem(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;
    LocalizedDataItem *newLangData() const override;
    QString fieldNamePrefix() const override { return mTypeField; }
    void setTypeField(const QString &type) { mTypeField = type; }
    int maxChar() const { return mMaxChar; }
    bool isMandatory() const { return mMandatory; }

private:
    QString mTypeField;
    int mMaxChar = 512;
    bool mMandatory = false;
};
