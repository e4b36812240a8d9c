#pragma once

#include "src/sitelune_global.h"

#include <QColor>
#include <QGraphicsObject>
#include <QSizeF>

// The thin bar that shows where a dragged element would land, in the frame colour of what
// lands there.
class SITELUNE_EXPORT DroppingIndicator : public QGraphicsObject
{
    Q_OBJECT
public:
    explicit DroppingIndicator(QGraphicsItem *parent = nullptr);

    void setColor(const QColor &color) { mColor = color; }
    QColor color() const { return mColor; }
    // The bar takes the rectangle's size and stands at its top-left corner.
    void setRect(const QRectF &sceneRect);
    QRectF sceneRect() const;

    QRectF boundingRect() const override;
    // Red while no colour was given.
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    QSizeF mSize;
    QColor mColor;
};
