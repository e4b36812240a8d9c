/*
 * A row syncs by asking for a repaint, and each repaint outlines rowRect() without fill, then
 * restores the painter for whatever is drawn next.
 */
#include "ItemWidget2.h"

#include "ItemViewport2.h"
#include "platform/log/Log.h"

#include <QPainter>

ItemWidget2::ItemWidget2(ItemViewport2 *view)
    : ItemWidgetTemplate<ItemWidget2>(view)
{
}

void ItemWidget2::syncWithData()
{
    SLLOG(LogInfo) << QStringLiteral("ItemWidget2::syncWithData()");
    update();
}

void ItemWidget2::paintData(QPainter *painter)
{
    painter->save();
    painter->setPen(Qt::black);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(rowRect());
    painter->restore();
}
