#pragma once

#include "src/sitelune_global.h"

#include <QGraphicsScene>

class GradientEditorItem;
class GradientProperties;
class QGraphicsRectItem;

// The scene of the gradient editor: a preview rectangle and the two handles of the record's
// points. Points are percentages of the working area (the scene less two pixels each way).
class SITELUNE_EXPORT GradientEditorScene : public QGraphicsScene
{
    Q_OBJECT
public:
    explicit GradientEditorScene(QObject *parent = nullptr);

    void setGradient(GradientProperties *gradient);
    void updateBrush();
    // Writes the handle centres into the record's two points; nothing for null.
    void getResult(GradientProperties *gradient);

    GradientEditorItem *handle(int index) const { return index == 0 ? mHandle0 : mHandle1; }

    // The scene point of a percentage point, and back (whole percentages within 0..100).
    QPointF toScene(const QPointF &percent) const;
    QPointF toPercent(const QPointF &point) const;

signals:
    void modified();

protected:
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;

private:
    double workingWidth() const;
    double workingHeight() const;

    GradientProperties *mGradient = nullptr;
    QGraphicsRectItem *mBackground;
    GradientEditorItem *mHandle0;
    GradientEditorItem *mHandle1;
    QPointF mPlaced0;
    QPointF mPlaced1;
};
