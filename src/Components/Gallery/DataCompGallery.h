#pragma once

#include "src/sitelune_global.h"

#include "src/Elements/DataComponent.h"

// The gallery component.
class SITELUNE_EXPORT DataCompGallery : public DataComponent
{
    Q_OBJECT
public:
    explicit DataCompGallery(QObject *parent = nullptr);

    ItemGeneric *newItem() override;
    QString displayName(int screen) const override;
};
