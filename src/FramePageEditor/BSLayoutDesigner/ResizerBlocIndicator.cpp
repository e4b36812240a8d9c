/*
 * Finds the column boundary under the mouse and draws a handle on it. hoverTest() puts the scene's
 * rows to hitTestRow() in turn, and the first hit leaves its rectangle, row and neighbours in
 * mHandle, from which position, shape and height are then taken. The hit test has to come before
 * showResizerIndicator(), which reads mHandle. Later hit tests write to the same mHandle, so a
 * holder of the pointer from handle() sees those changes.
 */
#include "ResizerBlocIndicator.h"

#include "ItemBloc.h"
#include "ItemRow.h"
#include "PageLayoutScene.h"
#include "src/FramePageEditor/ItemHeights.h"

#include <QApplication>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>

namespace {

// A null element, or one that is not an ItemBloc, counts as 0 columns, so a missing side needs no
// case of its own.
int weightOf(ItemRowElement *element, int screen)
{
    auto *bloc = qobject_cast<ItemBloc *>(element);
    return bloc ? bloc->weight(screen) : 0;
}

QList<ItemGeneric *> asItems(const QList<ItemBloc *> &blocs)
{
    // A QList of derived pointers does not convert to a QList of base pointers, so they are copied
    // one by one.
    QList<ItemGeneric *> items;
    for (ItemBloc *bloc : blocs)
        items << bloc;
    return items;
}

} // namespace

ResizerBlocIndicator::ResizerBlocIndicator(QGraphicsItem *parent)
    : QGraphicsObject(parent)
    , mCursorPixmap(QStringLiteral(":/cursors/SizeHorCursor.png"))
{
    mRefreshTimer.setInterval(300);
    connect(&mRefreshTimer, &QTimer::timeout, this, &ResizerBlocIndicator::onTimeout);
    setZValue(1000);
    hide();
}

ResizerBlocIndicator::~ResizerBlocIndicator()
{
    // The override cursor belongs to the whole application and would stay blank after this item is
    // gone.
    if (mCursorHidden)
        QApplication::restoreOverrideCursor();
}

bool ResizerBlocIndicator::hoverTest(QGraphicsSceneMouseEvent *event)
{
    auto *layoutScene = qobject_cast<PageLayoutScene *>(scene());
    if (!layoutScene || !event)
        return false;
    // Stored before a row is tested, because paint() centres the drawn cursor on it.
    mMouseScenePos = event->scenePos();
    const QList<ItemGeneric *> all = layoutScene->elementItems();
    for (ItemGeneric *item : all) {
        auto *row = qobject_cast<ItemRow *>(item);
        if (!row || !row->isSelectableNow())
            continue;
        if (hitTestRow(row, event->scenePos())) {
            showResizerIndicator();
            return true;
        }
    }
    layoutScene->hideResizer();
    return false;
}

bool ResizerBlocIndicator::hitTestRow(ItemRow *row, const QPointF &p)
{
    const int screen = row->screenOrCurrent(-1);
    if (row->isCascadedOnScreen(screen))
        return false;
    // Both sides are cleared first, so that a hit in free space leaves the missing side null and
    // not set to a bloc of an earlier row.
    mHandle.leftElement = nullptr;
    mHandle.rightElement = nullptr;
    mHandle.row = row;
    if (!row->shape().contains(row->mapFromScene(p)))
        return false;

    const QPointF origin = row->scenePos();
    const double x0 = origin.x();
    const double y0 = origin.y();
    const double rowRight = x0 + row->width();
    double lineTop = row->margin(0);
    int i = 0;
    double prevRight = 0;
    ItemBloc *prev = nullptr;
    bool hit = false;
    double bx = 0;
    double segmentTop = 0;
    double segmentHeight = 0;
    ItemBloc *left = nullptr;
    ItemBloc *right = nullptr;

    const QList<RowLine> lines = row->rowLines(screen);
    for (const RowLine &line : lines) {
        if (line.blocs.isEmpty())
            continue;
        for (ItemBloc *e : line.blocs) {
            const double eLeft = x0 + e->x();
            const double eRight = eLeft + e->width();
            const double top = y0 + lineTop;
            const double height = row->segmentMaxHeight(row->indexOfElement(e), screen);
            const bool inSegment = p.y() >= top && p.y() <= top + height;
            // i runs on over all lines, so this is the row's very first bloc. With the row at 100
            // and the bloc at 200, the free space hits from 105 to 203 and the boundary lies at
            // 150; with the bloc at 100 too, the range is empty.
            if (i == 0) {
                if (p.y() >= top && x0 + 5 <= p.x() && p.x() <= eLeft + 3) {
                    hit = true;
                    bx = (x0 + eLeft) / 2;
                    right = e;
                    segmentTop = top;
                    segmentHeight = height;
                    break;
                }
                // The row's own left edge cannot be dragged.
                if (eLeft - 3 <= p.x() && p.x() <= eLeft + 3)
                    return false;
            } else if (inSegment && prevRight - 3 <= p.x() && p.x() <= eLeft + 3) {
                // Between neighbours the gap is widened by 3 px on each side: edges at 400 and 410
                // hit from 397 to 413, with the boundary at 405.
                hit = true;
                bx = (prevRight + eLeft) / 2;
                left = prev;
                right = e;
                segmentTop = top;
                segmentHeight = height;
                break;
            }
            prevRight = eRight;
            prev = e;
            ++i;
        }
        if (hit)
            break;
        ItemBloc *last = line.blocs.last();
        const double lastRight = x0 + last->x() + last->width();
        const double top = y0 + lineTop;
        const double height = row->segmentMaxHeight(row->indexOfElement(last), screen);
        if (p.y() >= top && p.y() <= top + height && lastRight - 3 <= p.x() && p.x() <= rowRight - 2) {
            // Free space behind the line's last bloc, with the right side left null. A bloc ending
            // at 700 in a row ending at 900 hits from 697 to 898, with the boundary at 800.
            hit = true;
            bx = (lastRight + rowRight) / 2;
            left = last;
            segmentTop = top;
            segmentHeight = height;
            break;
        }
        // lineTop counts from the top of the row, which is why y0 is added wherever it meets the
        // mouse position.
        lineTop += row->spacing(2) + maxItemHeightWithoutSpacers(asItems(line.blocs));
    }
    if (!hit)
        return false;
    mHandle.rect = QRectF(bx - 3, segmentTop, 6, segmentHeight);
    mHandle.leftElement = left;
    mHandle.rightElement = right;
    // Nothing moves when neither side can give a column.
    return weightOf(left, screen) >= 2 || weightOf(right, screen) >= 2;
}

void ResizerBlocIndicator::showResizerIndicator()
{
    // Override cursors are stacked and this runs again on each hover hit. The flag keeps it to one
    // push, matching the single restore when the handle hides.
    if (!mCursorHidden) {
        QApplication::setOverrideCursor(QCursor(Qt::BlankCursor));
        mCursorHidden = true;
    }
    prepareGeometryChange();
    mShownHeight = mHandle.rect.height();
    setPos(mHandle.rect.topLeft());
    show();
    update();
    if (mHandle.row)
        mHandle.row->update();
    // Starting a running timer begins its interval anew, so the height check waits until no hit
    // has come for 300 ms.
    mRefreshTimer.start();
}

void ResizerBlocIndicator::hideIndicator()
{
    if (mCursorHidden) {
        QApplication::restoreOverrideCursor();
        mCursorHidden = false;
    }
    hide();
    if (mHandle.row)
        mHandle.row->update();
    mRefreshTimer.stop();
}

void ResizerBlocIndicator::onTimeout()
{
    const double height = segmentHeight();
    // qFuzzyCompare does not work against 0, which segmentHeight() returns for a lost row or
    // element; adding 1 to both values avoids that.
    if (qFuzzyCompare(1.0 + height, 1.0 + mShownHeight))
        return;
    prepareGeometryChange();
    mHandle.rect.setHeight(height);
    mShownHeight = height;
    update();
}

double ResizerBlocIndicator::segmentHeight() const
{
    if (!mHandle.row)
        return 0;
    // The sides are QPointers: a deleted left element reads as null, and the right one is measured
    // instead.
    ItemRowElement *element = mHandle.leftElement ? mHandle.leftElement.data() : mHandle.rightElement.data();
    if (!element)
        return 0;
    return mHandle.row->segmentMaxHeight(mHandle.row->indexOfElement(element), mHandle.row->screenOrCurrent(-1));
}

QPainterPath ResizerBlocIndicator::shape() const
{
    QPainterPath path;
    QRectF rect(0, 0, mHandle.rect.width(), mHandle.rect.height());
    // The bar stops 5 px short of both ends, so a segment 100 high gives a bar from 5 to 95.
    rect.adjust(0, 5, 0, -5);
    path.addRect(rect);
    return path;
}

QRectF ResizerBlocIndicator::boundingRect() const
{
    // The margin makes room for the 32 px cursor, which is drawn at the mouse and not on the bar.
    // It fits whole while the mouse is at most 44 px from the bar, since 44 + 16 = 60.
    return shape().boundingRect().adjusted(-60, -60, 60, 60);
}

bool ResizerBlocIndicator::contains(const QPointF &point) const
{
    return shape().contains(point);
}

void ResizerBlocIndicator::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->save();
    painter->setClipRect(boundingRect());
    const QRectF bar = shape().boundingRect();
    QPen pen(Qt::white);
    pen.setCosmetic(true);
    painter->setPen(pen);
    // White combined by XOR inverts what lies beneath, so the line shows on light and dark content
    // alike.
    painter->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter->drawLine(QPointF(bar.center().x(), bar.top()), QPointF(bar.center().x(), bar.bottom()));
    // Back to normal drawing, or the cursor picture would be inverted against the background as
    // well.
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    QRectF cursor(0, 0, 32, 32);
    cursor.moveCenter(mapFromScene(mMouseScenePos));
    painter->drawPixmap(cursor.toRect(), mCursorPixmap);
    painter->restore();
}
