#pragma once

#include "src/sitelune_global.h"

#include "ItemGeneric.h"

class ItemContainer;
class ItemRow;

// Base of what a row item holds: blocs and row breaks.
class SITELUNE_EXPORT ItemRowElement : public ItemGeneric
{
    Q_OBJECT
public:
    explicit ItemRowElement(QGraphicsItem *parent = nullptr);

    virtual bool isJump() const;

    ItemRow *parentRow() const;
    ItemContainer *parentContainer() const;
};
