#pragma once

#include "src/sitelune_global.h"

#include "src/Elements/DataComponent.h"

// The image component.
class SITELUNE_EXPORT DataCompImage : public DataComponent
{
    Q_OBJECT
public:
    explicit DataCompImage(QObject *parent = nullptr);

    ItemGeneric *newItem() override;
    QString displayName(int screen) const override;
};
