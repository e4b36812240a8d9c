#pragma once

#include "src/sitelune_global.h"

#include "src/FramePageEditor/BSLayoutDesigner/ItemComponent.h"

// The layout-designer item of the shop component.
class SITELUNE_EXPORT ItemCompShop : public ItemComponent
{
    Q_OBJECT
public:
    explicit ItemCompShop(QGraphicsItem *parent = nullptr);

    DataComponent *newData() const override;
};
