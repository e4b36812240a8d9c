/*
 * Draws a movable handle and limits where it can go. Callers work with its centre while Qt stores
 * a position, so centre and setCentre convert by half the bounding width. Once the handle is in a
 * scene, itemChange limits its positions before Qt applies them.
 */
#include "GradientEditorItem.h"

#include <QGraphicsScene>
#include <QPainter>
#include <QPen>

GradientEditorItem::GradientEditorItem(int index, QGraphicsItem *parent)
    : QGraphicsEllipseItem(0, 0, 15, 15, parent)
    , mIndex(index)
{
    // Without ItemSendsGeometryChanges Qt would not report position changes, and itemChange could
    // not limit them.
    setFlags(ItemIsMovable | ItemSendsGeometryChanges | ItemSendsScenePositionChanges);
    setZValue(10);
}

QPointF GradientEditorItem::centre() const
{
    const double half = boundingRect().width() / 2;
    return pos() + QPointF(half, half);
}

void GradientEditorItem::setCentre(const QPointF &centre)
{
    const double half = boundingRect().width() / 2;
    setPos(centre - QPointF(half, half));
}

QVariant GradientEditorItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    if (change != ItemPositionChange || !scene())
        return QGraphicsEllipseItem::itemChange(change, value);
    // Dragged positions are whole pixels; placing from the record keeps its exact point.
    QPointF point = value.toPointF();
    if (scene()->mouseGrabberItem() == this)
        point = point.toPoint();
    const double half = boundingRect().width() / 2;
    const QRect area = scene()->sceneRect().toRect();
    // With half width h, x runs from -h to width - h - 2, so the centre stays between 0 and width
    // - 2: 0 to 96 in a 98-pixel scene.
    point.setX(qBound(-half, point.x(), area.width() - half - 2));
    point.setY(qBound(-half, point.y(), area.height() - half - 2));
    return point;
}

void GradientEditorItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->setRenderHint(QPainter::Antialiasing);
    QPen pen(Qt::black);
    pen.setWidth(0);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawEllipse(rect());
    const QRectF bounds = boundingRect();
    const QPointF c(bounds.width() / 2 - 0.5, bounds.height() / 2 - 0.5);
    painter->drawLine(QPointF(c.x() - 4, c.y()), QPointF(c.x() + 4, c.y()));
    painter->drawLine(QPointF(c.x(), c.y() - 4), QPointF(c.x(), c.y() + 4));
}
