/*
 * Declares a form's check box, whose one stored setting of its own is whether it must be ticked.
 */
#pragma once

#include "src/sitelune_global.h"

#include "FormCommonObjectItem.h"

// A check box of a form; a ticked box posts "on".
class SITELUNE_EXPORT FormCheckBoxObjectItem : public FormCommonObjectItem
{
    Q_OBJECT
public:
    explicit FormCheckBoxObjectItem(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;
    LocalizedDataItem *newLangData() const override;
    QString html(CompHtmlWriterContext *context, int position) const override;
    bool isMandatory() const { return mMandatory; }
    void setMandatory(bool mandatory) { mMandatory = mandatory; }
    // Lets the caller change the flag in place; the pointer is valid only while this item lives.
    bool *mandatoryValue() { return &mMandatory; }

    QString typeLabel() const override;

protected:
    QString emptyRowText() const override { return QStringLiteral("***"); }

private:
    bool mMandatory = false;
};
