#pragma once

#include "sitelune_global.h"

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM and SIGINT into the main window's termination, from the event loop; without a
// main window, into a close of every top-level window.
class SITELUNE_EXPORT SignalCloseHandler : public QObject
{
    Q_OBJECT
public:
    explicit SignalCloseHandler(QObject *parent = nullptr);
    ~SignalCloseHandler() override;

private:
    void onSignal();

    QSocketNotifier *mNotifier = nullptr;
};
