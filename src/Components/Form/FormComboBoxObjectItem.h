#pragma once

#include "src/sitelune_global.h"

#include "FormCommonObjectItem.h"

#include <QStringList>

// A drop-down list of a form.
class SITELUNE_EXPORT FormComboBoxObjectItem : public FormCommonObjectItem
{
    Q_OBJECT
public:
    explicit FormComboBoxObjectItem(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;
    LocalizedDataItem *newLangData() const override;
    // The list with its label as first, empty choice. A language without entries takes those
    // of another site language: "en" when it has more, else the longest list.
    QString html(CompHtmlWriterContext *context, int position) const override;
    bool isMandatory() const { return mMandatory; }
    void setMandatory(bool mandatory) { mMandatory = mandatory; }
    bool *mandatoryValue() { return &mMandatory; }

    // The language's entries escaped for HTML, in order; empty without a record.
    QStringList entries(const QString &lang) const;

    QString typeLabel() const override;

private:
    QStringList entriesOrFallback(CompHtmlWriterContext *context) const;

    bool mMandatory = false;
};
