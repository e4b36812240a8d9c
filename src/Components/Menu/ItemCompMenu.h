#pragma once

#include "src/sitelune_global.h"

#include "src/FramePageEditor/BSLayoutDesigner/ItemComponent.h"

// The layout-designer item of the menu component.
class SITELUNE_EXPORT ItemCompMenu : public ItemComponent
{
    Q_OBJECT
public:
    explicit ItemCompMenu(QGraphicsItem *parent = nullptr);

    DataComponent *newData() const override;
};
