#pragma once

#include "src/sitelune_global.h"

#include "ItemGeneric.h"

class DataRowCommon_nr;
class ItemContainer;
class ItemRowElement;

// Base of the row items: rows of blocs and spacer rows. The data is the row's
// screen-independent part.
class SITELUNE_EXPORT ItemRowCommon : public ItemGeneric
{
    Q_OBJECT
public:
    explicit ItemRowCommon(QGraphicsItem *parent = nullptr);

    BootstrapVisibilityProperties *visibilityProperties() override;
    QColor frameColor() const override;
    virtual DataRowCommon_nr *rowDataCommon() const;
    // The elements shown on a screen (-1: the current one); a spacer row holds none.
    virtual QList<ItemRowElement *> elementsOnScreen(int screen);

    ItemContainer *parentContainerItem() const;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
};
