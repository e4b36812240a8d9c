/*
 * Declares the base of the records that field types keep per language, with the label as the text
 * they share.
 */
#pragma once

#include "src/sitelune_global.h"

#include "src/Elements/Localized/LocalizedDataItem.h"

// The label of one form field in one language.
class SITELUNE_EXPORT LocalizedFormCommonItemData : public LocalizedDataItem
{
    Q_OBJECT
public:
    explicit LocalizedFormCommonItemData(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;
    QString fullTextContent() const override { return mLabel; }

    QString label() const { return mLabel; }
    void setLabel(const QString &label) { mLabel = label; }
    // Points into the record, and bindLabel() hands it to the label edit, so a pointer kept beyond
    // the record's life dangles.
    QString *labelValue() { return &mLabel; }

private:
    QString mLabel;
};
