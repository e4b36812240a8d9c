#pragma once

#include "src/sitelune_global.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

class QAbstractScrollArea;

// Scrolls a scroll area while the user drags near its top or bottom edge: every 10 ms, by the
// speed times the time since the previous tick, so that late ticks keep the pace.
class SITELUNE_EXPORT AutoScrollManager : public QObject
{
    Q_OBJECT
public:
    AutoScrollManager();

    // Pixels per millisecond.
    void setScrollArea(QAbstractScrollArea *area, double speed);
    void start();
    void stop();
    // Stops unless the left button is among the buttons.
    void stopIfButtonReleased(Qt::MouseButtons buttons);
    bool isActive() const { return mTimer.isActive(); }

    // Milliseconds since the previous tick; the elapsed-time clock unless a test replaces it.
    void setClock(std::function<qint64()> millisecondsSinceLastTick);

public slots:
    void onAutoScrollEvent();

private:
    QTimer mTimer;
    QElapsedTimer mElapsed;
    QPointer<QAbstractScrollArea> mArea;
    double mSpeed = 2.0;
    std::function<qint64()> mClock;
};
