#pragma once

#include "zarnkit/zarnkit_global.h"

#include <QPointF>
#include <QPointer>
#include <QTimer>

class QScrollArea;

// Scrolls a grid's scroll area while a drag hovers it: every 100 ms the last drag position is
// made visible with 50 pixels of margin. The grid connects timer() to its auto-scroll slot,
// which calls scroll().
class ZARNKIT_EXPORT GridAutoScroll
{
public:
    explicit GridAutoScroll(QScrollArea *scrollArea);

    QTimer *timer() { return &mTimer; }
    QPointF dragPosition() const { return mDragPosition; }
    // Remembers the position; start() also starts the timer.
    void setDragPosition(const QPointF &pos) { mDragPosition = pos; }
    void start(const QPointF &pos);
    void stop() { mTimer.stop(); }
    void scroll();

private:
    QTimer mTimer;
    QPointF mDragPosition;
    QPointer<QScrollArea> mScrollArea;
};
