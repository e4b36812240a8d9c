#pragma once

#include "src/sitelune_global.h"

#include "src/FramePageEditor/BSLayoutDesigner/ItemComponent.h"

// The layout-designer item of the sub-page component.
class SITELUNE_EXPORT ItemCompSubPage : public ItemComponent
{
    Q_OBJECT
public:
    explicit ItemCompSubPage(QGraphicsItem *parent = nullptr);

    DataComponent *newData() const override;
};
