#pragma once

#include "src/sitelune_global.h"

#include "src/FramePageEditor/BSLayoutDesigner/ItemComponent.h"

// The layout-designer item of the map component.
class SITELUNE_EXPORT ItemCompMaps : public ItemComponent
{
    Q_OBJECT
public:
    explicit ItemCompMaps(QGraphicsItem *parent = nullptr);

    DataComponent *newData() const override;
    InspectorComponent *newInspector() const override;
    // The zone height and the vertical margins of the scene's screen.
    double defaultHeight() const override;
    // The zone height is per screen: a screen switch lays the item out again.
    void layoutChildren() override;
};
