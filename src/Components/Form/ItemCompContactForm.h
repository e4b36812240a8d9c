#pragma once

#include "ItemComponent.h"

// The layout-designer item of the contact-form component.
class ItemCompContactForm : public ItemComponent
{
    Q_OBJECT
public:
    explicit ItemCompContactForm(QGraphicsItem *parent = nullptr);
};
