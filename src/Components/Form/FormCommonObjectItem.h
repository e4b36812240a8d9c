#pragma once

#include "src/sitelune_global.h"

#include "src/Components/Menu/ItemData.h"

// Base of the fields of a contact form.
class SITELUNE_EXPORT FormCommonObjectItem : public ItemData
{
    Q_OBJECT
public:
    explicit FormCommonObjectItem(QObject *parent = nullptr);

    virtual QString fieldNamePrefix() const;
    // "field_" and the position, behind the prefix and "_" when there is one.
    QString fieldName(int position) const;
};
