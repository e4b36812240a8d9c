#pragma once

#include "src/sitelune_global.h"

#include "src/FramePageEditor/BSLayoutDesigner/ItemComponent.h"

// The layout-designer item of the text component.
class SITELUNE_EXPORT ItemCompText : public ItemComponent
{
    Q_OBJECT
public:
    explicit ItemCompText(QGraphicsItem *parent = nullptr);

    DataComponent *newData() const override;
};
