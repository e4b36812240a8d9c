/*
 * Turns a mouse drag on a column boundary into new weights for the blocs beside it. startDrag()
 * borrows the hover indicator's handle, dragTo() snaps the mouse to a column position and keeps
 * the result in mNewWeight, and applyPartition() writes it to the row. Geometry is worked out
 * afresh from the row by computeInfo() and partitionRect() whenever it is needed, and painting
 * uses the same figures. A null mHandle means that no drag is running, and cancel() brings that
 * state back at the end of each drag.
 */
#include "ResizerBlocPartitionerIndicator.h"

#include "ItemBloc.h"
#include "ItemRow.h"
#include "PageLayoutScene.h"
#include "ResizerBlocIndicator.h"
#include "src/Components/Spacer/DataCompSpacer.h"
#include "src/Elements/BasicProperties/BootstrapVisibilityProperties.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

int weightOf(ItemRowElement *element, int screen)
{
    auto *bloc = qobject_cast<ItemBloc *>(element);
    return bloc ? bloc->weight(screen) : 0;
}

} // namespace

ResizerBlocPartitionerIndicator::ResizerBlocPartitionerIndicator(QGraphicsItem *parent)
    : QGraphicsObject(parent)
    , mCursorPixmap(QStringLiteral(":/cursors/SizeHorCursor.png"))
{
    // Higher than the hover handle's 1000, so that the overlay covers it when both are siblings.
    setZValue(10000);
    hide();
}

void ResizerBlocPartitionerIndicator::startDrag(ResizerBlocIndicator *resizer, QGraphicsSceneMouseEvent *event)
{
    if (!resizer || !event)
        return;
    show();
    if (auto *layoutScene = qobject_cast<PageLayoutScene *>(scene()))
        layoutScene->closeTextEditorIfExists();
    // mChanged is cleared only here; cancel() leaves it as it is.
    mNewWeight = -1;
    mChanged = false;
    prepareGeometryChange();
    // This points into the indicator and is no copy, so the indicator has to outlive the drag, and
    // a hover test during it would change the boundary being dragged.
    mHandle = resizer->handle();
    BlocPartitionInfo info;
    if (computeInfo(info) && mHandle->row) {
        const double x = mHandle->row->mapFromScene(event->scenePos()).x() - info.area.left();
        // Both values count from the left edge of the area, in row coordinates. A distance of
        // exactly 40 is refused too.
        if (qAbs(x - info.partition) >= 40) {
            mHandle = nullptr;
            hide();
            return;
        }
    }
    mPressPos = event->scenePos();
    setPos(partitionRect().topLeft());
    // The press itself counts as a first move, so mNewWeight is set even if the mouse is released
    // without moving.
    dragTo(event);
    update();
}

// The rectangles, in row coordinates, of both sides of the handle; a missing side is a sliver
// at the edge of the other one, so that the boundary stands on that element's edge.
static bool sideRects(const BlocBoundaryHandle *handle, QRectF &leftRect, QRectF &rightRect)
{
    if (!handle || !handle->row)
        return false;
    ItemRow *row = handle->row;
    auto *left = qobject_cast<ItemBloc *>(handle->leftElement.data());
    auto *right = qobject_cast<ItemBloc *>(handle->rightElement.data());
    if (!left && !right)
        return false;
    leftRect = left ? row->rectRowChild(left) : QRectF();
    rightRect = right ? row->rectRowChild(right) : QRectF();
    if (!left) {
        leftRect = rightRect;
        // The left side gets zero width at the right bloc's left edge.
        leftRect.setRight(rightRect.left());
    }
    if (!right) {
        rightRect = leftRect;
        // The right side becomes the last pixel of the left bloc: one from 0 to 300 gives a sliver
        // from 299 to 300.
        rightRect.setLeft(leftRect.right() - 1);
    }
    return true;
}

// Lists the positions, one column apart, where the boundary can snap. Two blocs of 300 px and 3
// columns each give an area 601 wide with the partition at 300 and columns of 100 px: the left
// positions are 100 and 200, the right ones 400 and 500, and both tolerances are 50. The present
// boundary at 300 is in neither list.
bool ResizerBlocPartitionerIndicator::computeInfo(BlocPartitionInfo &info) const
{
    info.reset();
    QRectF leftRect;
    QRectF rightRect;
    if (!mHandle || !sideRects(mHandle, leftRect, rightRect))
        return false;
    ItemRow *row = mHandle->row;
    const int screen = row->screenOrCurrent(-1);
    const bool hasLeft = mHandle->leftElement;
    const bool hasRight = mHandle->rightElement;
    info.leftWeight = weightOf(mHandle->leftElement, screen);
    info.rightWeight = weightOf(mHandle->rightElement, screen);

    // The corner is cut to whole pixels and taken off both rectangles, so what follows counts from
    // the left edge of the area.
    const QPointF corner(int(leftRect.left()), int(leftRect.top()));
    leftRect.translate(-corner);
    rightRect.translate(-corner);
    info.area = QRectF(corner, partitionRect().size() + QSizeF(1, 1));

    info.partition = int((leftRect.right() + rightRect.left()) / 2);
    const double width = info.area.width();
    // Each side has its own column width, rounded to whole pixels; a missing side or a weight of 0
    // gives 0 and avoids the division.
    const int cl = hasLeft && info.leftWeight > 0 ? qRound(info.partition / double(info.leftWeight)) : 0;
    const int cr = hasRight && info.rightWeight > 0 ? qRound((width - info.partition) / info.rightWeight) : 0;
    // Half a column, but at least 2 px, so that very narrow columns can still be caught.
    info.leftTolerance = int(qMax(cl / 2.0, 2.0));
    info.rightTolerance = int(qMax(cr / 2.0, 2.0));
    int x = cl;
    // One position fewer than the weight, because the side must keep at least one column. After
    // the loop x stands at about the present boundary, from which the right side goes on.
    for (int k = 0; hasLeft && k < info.leftWeight - 1; ++k) {
        info.leftPositions << x;
        x += cl;
    }
    // Without a left side the columns are counted from the boundary itself.
    if (!hasLeft)
        x = info.partition;
    x += cr;
    for (int k = 0; hasRight && k < info.rightWeight - 1; ++k) {
        info.rightPositions << x;
        x += cr;
    }
    return true;
}

QRectF ResizerBlocPartitionerIndicator::partitionRect() const
{
    QRectF leftRect;
    QRectF rightRect;
    if (!mHandle || !sideRects(mHandle, leftRect, rightRect))
        return QRectF();
    ItemRow *row = mHandle->row;
    QRectF rect = leftRect.united(rightRect);
    // With nothing to the right, the area reaches over the free space to the row's inner right
    // edge.
    if (!mHandle->rightElement)
        rect.setRight(row->width() - row->margin(1));
    // The height is that of the line segment holding the left element, or the right one if there
    // is no left, and never less than 1.
    rect.setHeight(qMax(1.0, row->segmentMaxHeight(
                                 row->indexOfElement(mHandle->leftElement ? mHandle->leftElement.data()
                                                                          : mHandle->rightElement.data()),
                                 row->screenOrCurrent(-1))));
    return row->mapRectToScene(rect);
}

bool ResizerBlocPartitionerIndicator::dragTo(QGraphicsSceneMouseEvent *event)
{
    BlocPartitionInfo info;
    if (!event || !mHandle || !computeInfo(info))
        return false;
    mMouseScenePos = event->scenePos();
    // Cleared on each move, so a result from an earlier position cannot stay; -1 also tells the
    // second loop that the left side had no match.
    mNewWeight = -1;
    const double x = mHandle->row->mapFromScene(event->scenePos()).x() - info.area.left();
    const int leftCount = info.leftPositions.size();
    for (int k = 0; k < leftCount; ++k) {
        const int q = info.leftPositions.at(k);
        // With positions 100 and 200 and a tolerance of 50, 0 to 150 gives weight 1 and anything
        // above that up to 250 gives 2. The first position reaches down to the area's left edge.
        if (x >= (k == 0 ? 0 : q - info.leftTolerance) && x <= q + info.leftTolerance) {
            mNewWeight = k + 1;
            mChanged = true;
            break;
        }
    }
    for (int j = 0; mNewWeight == -1 && j < info.rightPositions.size(); ++j) {
        const int q = info.rightPositions.at(j);
        const double upper = j + 1 == info.rightPositions.size() ? info.area.width() : q + info.rightTolerance;
        if (q - info.rightTolerance <= x && x <= upper) {
            // The number leftCount + 1 is the present boundary, so the right side starts one
            // later. With two left positions, 400 gives 4 and 500 gives 5.
            mNewWeight = leftCount + 2 + j;
            mChanged = true;
        }
    }
    // Between the two groups, or outside the area, the boundary stays where it was: two left
    // positions stand for a left weight of 3.
    if (mNewWeight == -1)
        mNewWeight = leftCount + 1;
    prepareGeometryChange();
    setPos(partitionRect().topLeft());
    update();
    if (scene())
        scene()->update();
    return true;
}

void ResizerBlocPartitionerIndicator::applyPartition()
{
    // A release without a running drag, or after the row was deleted, ends here and changes
    // nothing.
    if (!mHandle || mNewWeight == -1 || !mHandle->row) {
        cancel();
        return;
    }
    ItemRow *row = mHandle->row;
    auto *layoutScene = qobject_cast<PageLayoutScene *>(scene());
    const int screen = row->screenOrCurrent(-1);
    auto *left = qobject_cast<ItemBloc *>(mHandle->leftElement.data());
    auto *right = qobject_cast<ItemBloc *>(mHandle->rightElement.data());
    const int total = weightOf(left, screen) + weightOf(right, screen);
    int lv = mNewWeight;
    int rv = total - mNewWeight;
    if (!left || !right) {
        if (!left) {
            // Without a left bloc the numbering starts at 1 for a boundary that has not moved, so
            // the new spacer gets one column less than mNewWeight. With a right bloc of 4 columns,
            // 3 gives the spacer 2 and leaves the bloc 2.
            if (mNewWeight <= 1) {
                cancel();
                return;
            }
            lv = mNewWeight - 1;
            // Without a right bloc the spacer takes what the left one gives up: 4 columns dragged
            // to 3 leave 1, and no move leaves 0 and ends the drag.
            rv += 1;
        } else if (rv <= 0) {
            cancel();
            return;
        }
        if (!layoutScene) {
            cancel();
            return;
        }
        // The drag concerns one screen: elsewhere the spacer is hidden and takes no column.
        DataCompSpacer spacerData;
        bool hidden[4] = {true, true, true, true};
        if (screen >= 0 && screen < 4)
            hidden[screen] = false;
        spacerData.visibilityProperties()->setHiddenFlags(hidden);
        auto *spacer = qobject_cast<ItemBloc *>(layoutScene->createItemForData(&spacerData, true));
        if (!spacer) {
            cancel();
            return;
        }
        // Directly behind the left bloc, or at the very start of the row.
        const int index = left ? row->indexOfElement(left) + 1 : 0;
        spacer->setWeight(left ? rv : lv, screen);
        // Placed as it is: the two weights below are the only ones that change.
        row->moveElement(spacer, index, nullptr);
        if (left)
            right = spacer;
        else
            left = spacer;
    }
    if (lv <= 0 || rv <= 0) {
        cancel();
        return;
    }
    left->setWeight(lv, screen);
    right->setWeight(rv, screen);
    // Layout waits until both weights are written; between the two calls their sum would not match
    // the old total.
    row->relayout();
    row->layoutChildren();
    left->updateAllHeights();
    right->updateAllHeights();

    const bool changed = mChanged;
    // Ends the drag before the undo state is pushed, so isActive() is already false by then. The
    // weights and the layout are final at that point.
    cancel();
    if (changed && layoutScene) {
        layoutScene->pushUndoState();
        layoutScene->setModified(true);
    }
}

void ResizerBlocPartitionerIndicator::cancel()
{
    // Has to come before mHandle is dropped, because boundingRect() becomes empty without it.
    prepareGeometryChange();
    mHandle = nullptr;
    mNewWeight = -1;
    hide();
    update();
}

QRectF ResizerBlocPartitionerIndicator::boundingRect() const
{
    if (!mHandle)
        return QRectF();
    // The item sits at the rectangle's top left corner in the scene, so only the size is needed
    // here.
    const QRectF rect = partitionRect();
    return QRectF(QPointF(0, 0), rect.size());
}

void ResizerBlocPartitionerIndicator::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const QRectF bounds = boundingRect().adjusted(0, 0, 1, 1);
    if (bounds.isNull())
        return;
    painter->save();
    QColor veil(Qt::white);
    veil.setAlphaF(0.8);
    painter->fillRect(bounds, veil);
    BlocPartitionInfo info;
    if (computeInfo(info) && mNewWeight >= 0) {
        const bool hasLeft = mHandle->leftElement;
        int a = mNewWeight;
        int b = info.leftWeight + info.rightWeight - mNewWeight;
        // The same shift as in applyPartition(), so that the numbers shown are the weights a
        // release would write.
        if (!hasLeft) {
            a -= 1;
            b += 1;
        }
        const int x = info.positionAt(mNewWeight);
        if (x > 0) {
            QColor leftFill(QStringLiteral("#f9aa4e"));
            leftFill.setAlphaF(0.3);
            QColor rightFill(QStringLiteral("#c8f32d"));
            rightFill.setAlphaF(0.3);
            const QRectF leftPart(bounds.left(), bounds.top(), x, bounds.height());
            const QRectF rightPart(QPointF(x, bounds.top()), bounds.bottomRight());
            painter->fillRect(leftPart, leftFill);
            painter->fillRect(rightPart, rightFill);

            QColor grey(Qt::lightGray);
            grey.setAlphaF(0.8);
            QPen dotted(grey, 1, Qt::DotLine);
            dotted.setCosmetic(true);
            painter->setPen(dotted);
            // The dotted line marks where the boundary stood before the drag, while the fills meet
            // at the proposed one.
            painter->drawLine(QPointF(info.partition, bounds.top()), QPointF(info.partition, bounds.bottom()));

            QPen tick(Qt::black);
            tick.setCosmetic(true);
            painter->setPen(tick);
            // Short ticks at the bottom edge show the positions the boundary can snap to.
            for (int position : info.leftPositions + info.rightPositions)
                painter->drawLine(QPointF(position, bounds.bottom() - 3), QPointF(position, bounds.bottom()));

            QFont font = painter->font();
            font.setPixelSize(15);
            font.setWeight(75);
            painter->setFont(font);
            QColor disc(Qt::white);
            disc.setAlphaF(0.8);
            auto drawCount = [&](QPointF centre, int value) {
                QRectF circle(0, 0, 30, 30);
                circle.moveCenter(centre);
                // Keeps the disc inside the left edge: in a part 20 px wide its centre is 10 and
                // its left side -5, so it is moved to 0.
                if (circle.left() < bounds.left())
                    circle.moveLeft(bounds.left());
                painter->setPen(Qt::NoPen);
                painter->setBrush(disc);
                painter->drawEllipse(circle);
                painter->setPen(Qt::black);
                painter->drawText(circle, Qt::AlignCenter, QString::number(value));
            };
            drawCount(leftPart.center(), a);
            drawCount(rightPart.center(), b);
        }
    }
    QRectF cursor(0, 0, 32, 32);
    // The mouse position is kept in scene coordinates and mapped at paint time, since dragTo() may
    // have moved the item.
    cursor.moveCenter(mapFromScene(mMouseScenePos));
    painter->drawPixmap(cursor.toRect(), mCursorPixmap);
    painter->restore();
}
