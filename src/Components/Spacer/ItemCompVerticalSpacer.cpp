/*
 * Draws the spring that stands for a vertical spacer and creates the data and inspector objects
 * that go with it.
 */
#include "ItemCompVerticalSpacer.h"

#include "DataCompVerticalSpacer.h"
#include "InspectorCompVerticalSpacer.h"

#include <QPainter>

ItemCompVerticalSpacer::ItemCompVerticalSpacer(QGraphicsItem *parent)
    : ItemComponent(parent)
{
}

DataComponent *ItemCompVerticalSpacer::newData() const
{
    return new DataCompVerticalSpacer;
}

InspectorComponent *ItemCompVerticalSpacer::newInspector() const
{
    return new InspectorCompVerticalSpacer;
}

// A red spring between two red bars in a light frame.
void ItemCompVerticalSpacer::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    if (isInsideSubPage())
        return;
    const QRectF rect = localRect();
    const QPointF centre = rect.center();
    painter->save();
    // Strokes start 3 below the top and follow every 3: a rectangle from 0 to 20 gets them at 3,
    // 6, 9, 12 and 15.
    for (int y = int(rect.top() + 3); y < rect.bottom() - 4; y += 3) {
        painter->setPen(QPen(Qt::red, 0));
        painter->drawLine(QPointF(centre.x() - 3, y), QPointF(centre.x() + 3, y + 2));
        painter->setPen(QPen(Qt::white, 0));
        painter->drawLine(QPointF(centre.x() - 3, y + 3), QPointF(centre.x() + 3, y + 3));
    }
    painter->setPen(QPen(Qt::red, 0));
    // The bars come after the spring because its last white line can fall on the lower one: in a
    // rectangle from 0 to 18, both are at 15.
    painter->drawLine(QPointF(centre.x() - 10, rect.top() + 2), QPointF(centre.x() + 10, rect.top() + 2));
    painter->drawLine(QPointF(centre.x() - 10, rect.bottom() - 3), QPointF(centre.x() + 10, rect.bottom() - 3));
    // Only the frame is half transparent; restore ends that before paintFrame runs.
    painter->setOpacity(0.5);
    painter->setPen(QPen(Qt::lightGray, 0));
    painter->drawRect(rect);
    painter->restore();
    paintFrame(painter, option, widget);
}
