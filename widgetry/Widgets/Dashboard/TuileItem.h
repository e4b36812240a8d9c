/*
 * Declares the scene's tile: a rectangle fixed at construction, a replaceable definition that
 * paints it, and a state kept by the hover handlers.
 */
#pragma once

#include "widgetry/widgetry_global.h"

#include "GridButtonDef.h"
#include "TuileItemState.h"

#include <QGraphicsObject>

// A tile of TuileBoardScene: background and icon, no text.
class WIDGETRY_EXPORT TuileItem : public QGraphicsObject
{
    Q_OBJECT
public:
    // The rectangle is in item coordinates; the item's own position is not set from it.
    explicit TuileItem(const QRectF &rect, QGraphicsItem *parent = nullptr);

    void setButtonDef(const GridButtonDef &definition);
    // Returns a copy: to change the tile, pass the edited definition to setButtonDef(), which also
    // asks for a repaint.
    GridButtonDef buttonDef() const;
    TuileItemState state() const;

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget = nullptr) override;

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;

private:
    GridButtonDef mDefinition;
    QPointF mTopLeft;
    QSizeF mSize;
    // Handed to the definition's paint() by address, so painting sees its current value.
    TuileItemState mState;
};
