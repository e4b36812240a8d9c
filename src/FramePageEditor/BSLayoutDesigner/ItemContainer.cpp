#include "ItemContainer.h"

#include "ItemRowCommon.h"
#include "ItemRowSpacer.h"
#include "ItemStacking_p.h"
#include "src/Elements/DataContainer_nr.h"
#include "src/Elements/ItemGenericExplorer.h"

ItemContainer::ItemContainer(QGraphicsItem *parent)
    : ItemGeneric(parent)
{
    updateSize();
    setFlag(QGraphicsItem::ItemIsSelectable);
}

void ItemContainer::explore(ItemGenericExplorer *explorer)
{
    explorer->openTagNoClass(QStringLiteral("data_nr"));
    explorer->writeDataObject(containerData());
    explorer->closeTag(QStringLiteral("data_nr"));
    explorer->openTagNoClass(QStringLiteral("rows"));
    for (ItemRowCommon *row : qAsConst(mRows)) {
        explorer->openObject(qobject_cast<ItemRowSpacer *>(row) ? QStringLiteral("DataRowSpacer")
                                                                : QStringLiteral("DataRow"));
        row->explore(explorer);
        explorer->closeObject();
    }
    explorer->closeTagOnNewLine(QStringLiteral("rows"));
}

QString ItemContainer::usualName(const char *context) const
{
    return context ? QStringLiteral("###") : QStringLiteral("Box");
}

const char *ItemContainer::dataClassName() const
{
    return "DataContainer";
}

BootstrapVisibilityProperties *ItemContainer::visibilityProperties()
{
    DataContainer_nr *part = containerData();
    return part ? &part->bootstrapProperties() : nullptr;
}

QColor ItemContainer::frameColor() const
{
    return QColor(QStringLiteral("#AD5615"));
}

QList<ItemGeneric *> ItemContainer::children() const
{
    QList<ItemGeneric *> items;
    for (ItemRowCommon *row : mRows)
        items << row;
    return items;
}

double ItemContainer::defaultHeight() const
{
    return 20;
}

void ItemContainer::layoutChildren()
{
    ItemStacking::layoutVertically(this);
}

void ItemContainer::updateItemHeight()
{
    ItemStacking::stackVertically(this);
}

void ItemContainer::refreshChildsComponents()
{
    for (ItemRowCommon *row : qAsConst(mRows)) {
        if (row->isVisibleOnScreen(-1))
            row->refreshChildsComponents();
    }
}

DataContainer_nr *ItemContainer::containerData() const
{
    return qobject_cast<DataContainer_nr *>(data());
}

void ItemContainer::appendRow(ItemRowCommon *row)
{
    if (!row)
        return;
    row->setParentGeneric(this);
    mRows << row;
}
