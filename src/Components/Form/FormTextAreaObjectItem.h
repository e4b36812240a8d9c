/*
 * Adds two settings, mandatory and maximum length, to the common form field. Code can use the
 * plain getters and setters, or take a pointer to the value so that an edit control writes
 * straight into it.
 */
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
    QString html(CompHtmlWriterContext *context, int position) const override;
    bool isMandatory() const { return mMandatory; }
    void setMandatory(bool mandatory) { mMandatory = mandatory; }
    int maxChar() const { return mMaxChar; }
    void setMaxChar(int maxChar) { mMaxChar = maxChar; }
    // Points into this object, so a control bound to it must not outlive the field.
    int *maxCharValue() { return &mMaxChar; }
    bool *mandatoryValue() { return &mMandatory; }

    QString typeLabel() const override;

protected:
    QString emptyRowText() const override { return QStringLiteral("***"); }
    QString rowText(const QString &emptyText) const override;

private:
    bool mMandatory = false;
    // Written as is into the maxlength attribute; no range is checked here.
    int mMaxChar = 512;
};
