#pragma once

#include "src/sitelune_global.h"

#include "src/FramePageEditor/BSLayoutDesigner/ItemComponent.h"

// The layout-designer item of the carousel component.
class SITELUNE_EXPORT ItemCompCarousel : public ItemComponent
{
    Q_OBJECT
public:
    explicit ItemCompCarousel(QGraphicsItem *parent = nullptr);

    DataComponent *newData() const override;
};
