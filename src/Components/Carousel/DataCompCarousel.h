#pragma once

#include "src/sitelune_global.h"

#include "src/Elements/DataComponent.h"

// The carousel component.
class SITELUNE_EXPORT DataCompCarousel : public DataComponent
{
    Q_OBJECT
public:
    explicit DataCompCarousel(QObject *parent = nullptr);

    ItemGeneric *newItem() override;
    QString displayName(int screen) const override;
};
