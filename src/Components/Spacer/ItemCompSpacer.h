#pragma once

#include "src/sitelune_global.h"

#include "src/FramePageEditor/BSLayoutDesigner/ItemComponent.h"

// The layout-designer item of the spacer component.
class SITELUNE_EXPORT ItemCompSpacer : public ItemComponent
{
    Q_OBJECT
public:
    explicit ItemCompSpacer(QGraphicsItem *parent = nullptr);

    DataComponent *newData() const override;
};
