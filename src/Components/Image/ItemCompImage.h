#pragma once

#include "src/sitelune_global.h"

#include "src/FramePageEditor/BSLayoutDesigner/ItemComponent.h"

// The layout-designer item of the image component.
class SITELUNE_EXPORT ItemCompImage : public ItemComponent
{
    Q_OBJECT
public:
    explicit ItemCompImage(QGraphicsItem *parent = nullptr);

    DataComponent *newData() const override;
};
