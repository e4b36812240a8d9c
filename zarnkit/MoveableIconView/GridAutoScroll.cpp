/*
 * Keeps a scroll area following a drag by means of a single-shot timer, which start() sets going
 * and each scroll() step arms again, so the steps continue until stop() is called.
 */
#include "GridAutoScroll.h"

#include <QScrollArea>

namespace {
const int AutoScrollInterval = 100;
const int AutoScrollMargin = 50;
} // namespace

GridAutoScroll::GridAutoScroll(QScrollArea *scrollArea)
    : mScrollArea(scrollArea)
{
    mTimer.setSingleShot(true);
    mTimer.setInterval(AutoScrollInterval);
}

void GridAutoScroll::start(const QPointF &pos)
{
    mDragPosition = pos;
    mTimer.start();
}

void GridAutoScroll::scroll()
{
    if (mScrollArea)
        mScrollArea->ensureVisible(qRound(mDragPosition.x()), qRound(mDragPosition.y()), AutoScrollMargin,
                                   AutoScrollMargin);
    mTimer.start();
}
