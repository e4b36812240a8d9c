#include "ItemPageLayout.h"

#include "ItemContainer.h"
#include "ItemStacking_p.h"
#include "src/Elements/ItemGenericExplorer.h"

ItemPageLayout::ItemPageLayout(QGraphicsItem *parent)
    : ItemGeneric(parent)
{
    updateSize();
}

void ItemPageLayout::explore(ItemGenericExplorer *explorer)
{
    explorer->openTagNoClass(QStringLiteral("containers"));
    for (ItemContainer *container : qAsConst(mContainers)) {
        explorer->openObject(QStringLiteral("DataContainer"));
        container->explore(explorer);
        explorer->closeObject();
    }
    explorer->closeTagOnNewLine(QStringLiteral("containers"));
}

const char *ItemPageLayout::dataClassName() const
{
    return "DataPageLayout";
}

QList<ItemGeneric *> ItemPageLayout::children() const
{
    QList<ItemGeneric *> items;
    for (ItemContainer *container : mContainers)
        items << container;
    return items;
}

double ItemPageLayout::defaultHeight() const
{
    return 20;
}

void ItemPageLayout::layoutChildren()
{
    ItemStacking::layoutVertically(this);
}

void ItemPageLayout::updateItemHeight()
{
    ItemStacking::stackVertically(this);
}

void ItemPageLayout::appendContainer(ItemContainer *container)
{
    if (!container)
        return;
    container->setParentGeneric(this);
    mContainers << container;
}

void ItemPageLayout::clear()
{
    const QList<ItemContainer *> containers = mContainers;
    mContainers.clear();
    qDeleteAll(containers);
}
