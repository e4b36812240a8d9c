#pragma once

#include "src/sitelune_global.h"

#include <QGraphicsObject>

// The overlay of a column drag between two blocs. For now it only knows whether a drag runs:
// the selection cancels it before removing elements.
class SITELUNE_EXPORT ResizerBlocPartitionerIndicator : public QGraphicsObject
{
    Q_OBJECT
public:
    explicit ResizerBlocPartitionerIndicator(QGraphicsItem *parent = nullptr);

    // Ends a running drag without changing any weight.
    void cancel();

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
};
