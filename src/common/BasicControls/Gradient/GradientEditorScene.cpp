/*
 * Previews a two-colour linear gradient and turns handle drags into changes of the bound record.
 * The scene rectangle must be set before setGradient, which places the handles from the record's
 * percentages; updateBrush then paints the preview. On a drag, mouseMoveEvent lets the handle
 * move, getResult writes its centre back as percentages, and the preview is redrawn before
 * modified is emitted.
 */
#include "GradientEditorScene.h"

#include "GradientEditorItem.h"
#include "platform/log/Log.h"
#include "src/Elements/BasicProperties/GradientProperties.h"

#include <QGraphicsRectItem>
#include <QGraphicsSceneMouseEvent>
#include <QLinearGradient>
#include <QPen>

#include <cmath>

GradientEditorScene::GradientEditorScene(QObject *parent)
    : QGraphicsScene(parent)
    , mBackground(new QGraphicsRectItem)
    , mHandle0(new GradientEditorItem(0))
    , mHandle1(new GradientEditorItem(1))
{
    mBackground->setPen(Qt::NoPen);
    mBackground->setZValue(0);
    // addItem hands each item to the scene, which deletes it.
    addItem(mBackground);
    addItem(mHandle0);
    addItem(mHandle1);
}

double GradientEditorScene::workingWidth() const
{
    return int(sceneRect().width() - 2);
}

double GradientEditorScene::workingHeight() const
{
    return int(sceneRect().height() - 2);
}

QPointF GradientEditorScene::toScene(const QPointF &percent) const
{
    // In a working area 96 wide, 25 percent lies at x = 24, and toPercent turns 24 back into 25; a
    // handle at x = 25 gives 26.04, rounded to 26.
    return QPointF(workingWidth() * percent.x() / 100, workingHeight() * percent.y() / 100);
}

QPointF GradientEditorScene::toPercent(const QPointF &point) const
{
    const double width = workingWidth();
    const double height = workingHeight();
    if (width <= 0 || height <= 0)
        return QPointF();
    // The exact inverse of toScene, so that a point placed from the record reads back unchanged.
    return QPointF(qBound(0.0, std::round(point.x() * 100 / width), 100.0),
                   qBound(0.0, std::round(point.y() * 100 / height), 100.0));
}

void GradientEditorScene::setGradient(GradientProperties *gradient)
{
    mGradient = gradient;
    mBackground->setRect(sceneRect());
    if (!gradient)
        return;
    mHandle0->setCentre(toScene(gradient->startPoint()));
    mHandle1->setCentre(toScene(gradient->endPoint()));
    // Read back from the handles because itemChange may have limited them; getResult compares
    // against where they really ended up.
    mPlaced0 = mHandle0->centre();
    mPlaced1 = mHandle1->centre();
}

void GradientEditorScene::updateBrush()
{
    // Snapping works on a copy, so the record keeps its unsnapped points while the preview shows
    // the snapped ones.
    GradientProperties snapped;
    if (mGradient)
        snapped.copyFrom(mGradient);
    snapped.snapToAxis();
    QLinearGradient gradient(toScene(snapped.startPoint()), toScene(snapped.endPoint()));
    gradient.setColorAt(0, snapped.color1());
    gradient.setColorAt(1, snapped.color2());
    mBackground->setBrush(gradient);
}

void GradientEditorScene::getResult(GradientProperties *gradient)
{
    if (!gradient)
        return;
    // A handle still where the record placed it keeps the record's point as it was.
    if (gradient != mGradient || mHandle0->centre() != mPlaced0)
        gradient->setStartPoint(toPercent(mHandle0->centre()));
    if (gradient != mGradient || mHandle1->centre() != mPlaced1)
        gradient->setEndPoint(toPercent(mHandle1->centre()));
    SLLOG(LogInfo) << QStringLiteral("mPoint1") << gradient->startPoint() << QStringLiteral("mPoint2")
                    << gradient->endPoint();
}

void GradientEditorScene::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    // The base class moves the dragged handle first; reading the centres earlier would store the
    // previous position.
    QGraphicsScene::mouseMoveEvent(event);
    if (!(event->buttons() & Qt::LeftButton))
        return;
    getResult(mGradient);
    updateBrush();
    emit modified();
}
