#pragma once

#include "src/sitelune_global.h"

#include "src/FramePageEditor/BSLayoutDesigner/ItemComponent.h"

// The layout-designer item of the anchor component.
class SITELUNE_EXPORT ItemCompAnchor : public ItemComponent
{
    Q_OBJECT
public:
    explicit ItemCompAnchor(QGraphicsItem *parent = nullptr);

    DataComponent *newData() const override;
};
