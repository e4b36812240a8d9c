/*
 * A repeating timer moves the area's vertical scroll bar while the cursor is near or beyond its
 * top or bottom edge. setScrollArea() gives the area and speed, start() and stop() switch the
 * timer.
 */
#include "AutoScrollManager.h"

#include <QAbstractScrollArea>
#include <QCursor>
#include <QScrollBar>

namespace {
// Distance from the edge within which the area scrolls.
const int EdgeBand = 40;
}

AutoScrollManager::AutoScrollManager()
    : QObject(nullptr)
{
    mTimer.setInterval(10);
    mTimer.setSingleShot(false);
    connect(&mTimer, &QTimer::timeout, this, &AutoScrollManager::onAutoScrollEvent);
}

void AutoScrollManager::setScrollArea(QAbstractScrollArea *area, double speed)
{
    mArea = area;
    mSpeed = speed;
}

void AutoScrollManager::start()
{
    mTimer.start();
    mElapsed.restart();
}

void AutoScrollManager::stop()
{
    mTimer.stop();
}

void AutoScrollManager::stopIfButtonReleased(Qt::MouseButtons buttons)
{
    if (!(buttons & Qt::LeftButton))
        stop();
}

void AutoScrollManager::setClock(std::function<qint64()> millisecondsSinceLastTick)
{
    mClock = std::move(millisecondsSinceLastTick);
}

void AutoScrollManager::onAutoScrollEvent()
{
    const qint64 elapsed = mClock ? mClock() : mElapsed.elapsed();
    mElapsed.restart();
    // The guarded pointer turns null when the area is deleted, so a timer still running does
    // nothing.
    if (!mArea)
        return;
    // Whole pixels, the fraction dropped: 10 ms at speed 2.0 give 20, at 0.05 they give 0.
    const int step = int(mSpeed * double(elapsed));
    const int y = mArea->mapFromGlobal(QCursor::pos()).y();
    QScrollBar *bar = mArea->verticalScrollBar();
    if (y < EdgeBand)
        bar->setValue(bar->value() - step);
    if (y > mArea->height() - EdgeBand)
        bar->setValue(bar->value() + step);
}
