#pragma once

#include "src/sitelune_global.h"

#include "src/Components/Menu/ItemData.h"

class LocalizedFormCommonItemData;

// Base of the fields of a contact form.
class SITELUNE_EXPORT FormCommonObjectItem : public ItemData
{
    Q_OBJECT
public:
    explicit FormCommonObjectItem(QObject *parent = nullptr);

    virtual QString fieldNamePrefix() const;
    // "field_" and the position, behind the prefix and "_" when there is one.
    QString fieldName(int position) const;

    // The field's record of the language, never created here; null when it has none.
    LocalizedFormCommonItemData *labelData(const QString &lang) const;
    // The record's label as it was typed; empty without a record.
    QString label(const QString &lang) const;

protected:
    // The label of the context's language escaped for HTML text and attributes.
    QString htmlLabel(CompHtmlWriterContext *context) const;
};
