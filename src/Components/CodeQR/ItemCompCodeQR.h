/*
 * Declares a layout item that differs from its base only in the data record and inspector it
 * creates.
 */
#pragma once

#include "src/sitelune_global.h"

#include "src/FramePageEditor/BSLayoutDesigner/ItemComponent.h"

// The layout-designer item of the QR-code component.
class SITELUNE_EXPORT ItemCompCodeQR : public ItemComponent
{
    Q_OBJECT
public:
    explicit ItemCompCodeQR(QGraphicsItem *parent = nullptr);

    DataComponent *newData() const override;
    InspectorComponent *newInspector() const override;
};
