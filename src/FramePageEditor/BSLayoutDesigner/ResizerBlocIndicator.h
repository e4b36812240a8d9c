#pragma once

#include "src/sitelune_global.h"

#include <QGraphicsObject>
#include <QPixmap>
#include <QPointer>
#include <QTimer>

class ItemRow;
class ItemRowElement;
class QGraphicsSceneMouseEvent;

// The boundary between two row elements that a column drag moves; either side is null at the
// start or the end of a row. The rectangle is in scene coordinates.
struct SITELUNE_EXPORT BlocBoundaryHandle {
    QRectF rect;
    QPointer<ItemRowElement> leftElement;
    QPointer<ItemRowElement> rightElement;
    QPointer<ItemRow> row;
};

// The hover handle on the boundary between two blocs of a row, or between a row's edge and
// its first or last bloc. It paints its own cursor (the system one is blanked while it shows)
// and keeps its height in step with the row every 300 ms.
class SITELUNE_EXPORT ResizerBlocIndicator : public QGraphicsObject
{
    Q_OBJECT
public:
    explicit ResizerBlocIndicator(QGraphicsItem *parent = nullptr);
    ~ResizerBlocIndicator() override;

    // On a mouse move without button: shows the handle over the first row boundary under
    // the mouse that can move; false (the scene hides the handle) when there is none.
    bool hoverTest(QGraphicsSceneMouseEvent *event);
    bool hitTestRow(ItemRow *row, const QPointF &scenePos);
    void hideIndicator();
    // The tallest bloc of the line segment of the handle's elements.
    double segmentHeight() const;
    BlocBoundaryHandle *handle() { return &mHandle; }

    QPainterPath shape() const override;
    QRectF boundingRect() const override;
    bool contains(const QPointF &point) const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

public slots:
    void showResizerIndicator();
    void onTimeout();

private:
    BlocBoundaryHandle mHandle;
    QTimer mRefreshTimer;
    double mShownHeight = 0;
    QPixmap mCursorPixmap;
    bool mCursorHidden = false;
    QPointF mMouseScenePos;
};
