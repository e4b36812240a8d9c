#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM and SIGINT into a close of every top-level window, from the event loop.
class SignalCloseHandler : public QObject
{
    Q_OBJECT
public:
    explicit SignalCloseHandler(QObject *parent = nullptr);
    ~SignalCloseHandler() override;

private:
    void onSignal();

    QSocketNotifier *mNotifier = nullptr;
};
