#pragma once

#include "src/sitelune_global.h"

#include "FormCommonObjectItem.h"

#include <QStringList>

// A one-line text input of a form, of a kind (first name, e-mail, ...) or plain.
class SITELUNE_EXPORT FormLineEditObjectItem : public FormCommonObjectItem
{
    Q_OBJECT
public:
    explicit FormLineEditObjectItem(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;
    LocalizedDataItem *newLangData() const override;
    QString html(CompHtmlWriterContext *context, int position) const override;
    QString fieldNamePrefix() const override { return mTypeField; }

    // The kinds a line edit knows; the first is the plain text field.
    static const QStringList &typeFields();
    // Takes a known kind; any other reads as the plain text field.
    void setTypeField(const QString &type);
    QString typeField() const { return mTypeField; }
    int maxChar() const { return mMaxChar; }
    void setMaxChar(int maxChar) { mMaxChar = maxChar; }
    bool isMandatory() const { return mMandatory; }
    void setMandatory(bool mandatory) { mMandatory = mandatory; }
    QString *typeFieldValue() { return &mTypeField; }
    int *maxCharValue() { return &mMaxChar; }
    bool *mandatoryValue() { return &mMandatory; }

    QString typeLabel() const override;

private:
    QString mTypeField;
    int mMaxChar = 512;
    bool mMandatory = false;
};
