#pragma once

#include "src/sitelune_global.h"

#include "LocalizedFormCommonItemData.h"

// A list field's label and entries (separated by line feeds or commas) in one language.
class SITELUNE_EXPORT LocalizedFormComboBoxItemData : public LocalizedFormCommonItemData
{
    Q_OBJECT
public:
    explicit LocalizedFormComboBoxItemData(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;

    QString values() const { return mValues; }
    void setValues(const QString &values) { mValues = values; }
    QString *valuesValue() { return &mValues; }

private:
    QString mValues;
};
