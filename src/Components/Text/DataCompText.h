#pragma once

#include "src/sitelune_global.h"

#include "src/Elements/DataComponent.h"

// The text component.
class SITELUNE_EXPORT DataCompText : public DataComponent
{
    Q_OBJECT
public:
    explicit DataCompText(QObject *parent = nullptr);

    ItemGeneric *newItem() override;
    QString displayName(int screen) const override;
    // Its per-language records hold the rich text.
    LocalizedData *newLangData() const override;
};
