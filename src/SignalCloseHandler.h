#pragma once

#include "sitelune_global.h"

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM and SIGINT into a close of every top-level window, from the event loop.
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
