#pragma once

#include "src/sitelune_global.h"

#include "src/Elements/DataComponent.h"

// A horizontal spacer: an empty bloc that keeps room in its row.
class SITELUNE_EXPORT DataCompSpacer : public DataComponent
{
    Q_OBJECT
public:
    explicit DataCompSpacer(QObject *parent = nullptr);

    ItemGeneric *newItem() override;
    QString displayName(int screen) const override;
};
