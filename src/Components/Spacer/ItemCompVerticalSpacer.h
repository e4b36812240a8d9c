/*
 * Shows a vertical spacer in the layout designer with a drawing of its own, and supplies the data
 * and inspector objects that belong to it.
 */
#pragma once

#include "src/sitelune_global.h"

#include "src/FramePageEditor/BSLayoutDesigner/ItemComponent.h"

// The layout-designer item of the vertical spacer.
class SITELUNE_EXPORT ItemCompVerticalSpacer : public ItemComponent
{
    Q_OBJECT
public:
    explicit ItemCompVerticalSpacer(QGraphicsItem *parent = nullptr);

    DataComponent *newData() const override;
    InspectorComponent *newInspector() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
};
