#pragma once

#include "src/sitelune_global.h"

#include "src/Elements/DataComponent.h"

// The button component.
class SITELUNE_EXPORT DataCompButtonV2 : public DataComponent
{
    Q_OBJECT
public:
    explicit DataCompButtonV2(QObject *parent = nullptr);

    ItemGeneric *newItem() override;
    QString displayName(int screen) const override;
};
