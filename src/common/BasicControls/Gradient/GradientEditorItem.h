#pragma once

#include "src/sitelune_global.h"

#include <QGraphicsEllipseItem>

// A handle of the gradient editor: a 15 px circle with a cross whose centre stays inside the
// scene's working area while dragged.
class SITELUNE_EXPORT GradientEditorItem : public QGraphicsEllipseItem
{
public:
    explicit GradientEditorItem(int index, QGraphicsItem *parent = nullptr);

    int index() const { return mIndex; }
    // Its position plus half its bounding width in both directions.
    QPointF centre() const;
    void setCentre(const QPointF &centre);

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
    int mIndex;
};
