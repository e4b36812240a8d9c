#pragma once

#include "src/sitelune_global.h"

#include "ItemGeneric.h"

class ItemContainer;

// The root item of a page: its containers, stacked in page order.
class SITELUNE_EXPORT ItemPageLayout : public ItemGeneric
{
    Q_OBJECT
public:
    explicit ItemPageLayout(QGraphicsItem *parent = nullptr);

    void explore(ItemGenericExplorer *explorer) override;
    const char *dataClassName() const override;
    QList<ItemGeneric *> children() const override;
    double defaultHeight() const override;
    void layoutChildren() override;
    void updateItemHeight() override;

    QList<ItemContainer *> containers() const { return mContainers; }
    // Makes the container a child and appends it.
    void appendContainer(ItemContainer *container);
    // Deletes every container.
    void clear();

private:
    QList<ItemContainer *> mContainers;
};
