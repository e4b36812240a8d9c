#pragma once

#include "src/sitelune_global.h"

#include "src/Elements/DataComponent.h"

// The colour zone component.
class SITELUNE_EXPORT DataCompColor : public DataComponent
{
    Q_OBJECT
public:
    explicit DataCompColor(QObject *parent = nullptr);

    ItemGeneric *newItem() override;
    QString displayName(int screen) const override;
};
