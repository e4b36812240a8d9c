#pragma once

#include "src/sitelune_global.h"

#include "src/FramePageEditor/BSLayoutDesigner/ItemComponent.h"

// The layout-designer item of the colour zone component.
class SITELUNE_EXPORT ItemCompColor : public ItemComponent
{
    Q_OBJECT
public:
    explicit ItemCompColor(QGraphicsItem *parent = nullptr);

    DataComponent *newData() const override;
};
