#pragma once

#include "src/sitelune_global.h"

#include <QGraphicsObject>

// The hover handle on the boundary between two blocs of a row. For now it only holds its
// shown state: the scene hides it on screen changes, drags and removals.
class SITELUNE_EXPORT ResizerBlocIndicator : public QGraphicsObject
{
    Q_OBJECT
public:
    explicit ResizerBlocIndicator(QGraphicsItem *parent = nullptr);

    void hideIndicator();

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

public slots:
    void showResizerIndicator();
};
