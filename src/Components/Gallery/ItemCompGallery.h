#pragma once

#include "src/sitelune_global.h"

#include "src/FramePageEditor/BSLayoutDesigner/ItemComponent.h"

// The layout-designer item of the gallery component.
class SITELUNE_EXPORT ItemCompGallery : public ItemComponent
{
    Q_OBJECT
public:
    explicit ItemCompGallery(QGraphicsItem *parent = nullptr);

    DataComponent *newData() const override;
};
