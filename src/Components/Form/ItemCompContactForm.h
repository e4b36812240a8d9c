#pragma once

#include "src/sitelune_global.h"

#include "src/FramePageEditor/BSLayoutDesigner/ItemComponent.h"

// The layout-designer item of the contact-form component.
class SITELUNE_EXPORT ItemCompContactForm : public ItemComponent
{
    Q_OBJECT
public:
    explicit ItemCompContactForm(QGraphicsItem *parent = nullptr);

    DataComponent *newData() const override;
};
