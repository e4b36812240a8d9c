/*
 * Holds what bloc rows and spacer rows share: access to the row data, a selectable frame and press
 * handling. The data is cast anew on each call, so an item with no data or data of another type
 * gives null, which visibilityProperties passes on to its caller.
 */
#include "ItemRowCommon.h"

#include "ItemContainer.h"
#include "platform/log/Log.h"
#include "src/Elements/DataRowCommon_nr.h"

#include <QGraphicsSceneMouseEvent>

ItemRowCommon::ItemRowCommon(QGraphicsItem *parent)
    : ItemGeneric(parent)
{
    updateSize();
    setFlag(QGraphicsItem::ItemIsSelectable);
}

BootstrapVisibilityProperties *ItemRowCommon::visibilityProperties()
{
    DataRowCommon_nr *part = rowDataCommon();
    return part ? &part->bootstrapProperties() : nullptr;
}

QColor ItemRowCommon::frameColor() const
{
    return QColor(QStringLiteral("#EC2C8F"));
}

DataRowCommon_nr *ItemRowCommon::rowDataCommon() const
{
    return qobject_cast<DataRowCommon_nr *>(data());
}

QList<ItemRowElement *> ItemRowCommon::elementsOnScreen(int)
{
    return {};
}

ItemContainer *ItemRowCommon::parentContainerItem() const
{
    return qobject_cast<ItemContainer *>(parentGeneric());
}

void ItemRowCommon::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // The index serves only the log; -1 also stands for a row outside a container.
    const ItemContainer *container = parentContainerItem();
    const int index = container ? container->rows().indexOf(this) : -1;
    SLLOG(LogInfo) << QStringLiteral("clic row") << index;
    // Rows are selected and dragged by the designer's own handling, not the standard one.
    event->accept();
}
