/*
 * Declares a layout item that adds nothing to its base but the choice of data and inspector
 * classes to create.
 */
#pragma once

#include "src/sitelune_global.h"

#include "src/FramePageEditor/BSLayoutDesigner/ItemComponent.h"

// The layout-designer item of the Facebook component.
class SITELUNE_EXPORT ItemCompFacebook : public ItemComponent
{
    Q_OBJECT
public:
    explicit ItemCompFacebook(QGraphicsItem *parent = nullptr);

    DataComponent *newData() const override;
    InspectorComponent *newInspector() const override;
};
