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
    InspectorComponent *newInspector() const override;
    // The zone height and the vertical margins and border widths of the scene's screen.
    double defaultHeight() const override;
    // The zone height is per screen: a screen switch lays the item out again.
    void layoutChildren() override;
    // The zone's fill and border inside its margins.
    void paintContent(QPainter *painter, const QString &text) override;
};
