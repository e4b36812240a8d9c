#pragma once

#include "src/sitelune_global.h"

#include "src/FramePageEditor/BSLayoutDesigner/ItemComponent.h"

// The layout-designer item of the button component.
class SITELUNE_EXPORT ItemCompButtonV2 : public ItemComponent
{
    Q_OBJECT
public:
    explicit ItemCompButtonV2(QGraphicsItem *parent = nullptr);

    DataComponent *newData() const override;
};
