#pragma once

#include "zarncommon/zarncommon_global.h"

#include <QList>
#include <QMutex>
#include <QPointer>
#include <QThread>
#include <QWaitCondition>

class Threadable;

// Worker thread with cooperative interruption: run() of the subclass polls
// isInterruptionRequested(). Stops itself (interruption, then up to 3000 ms) when its parent
// is destroyed or, without a parent, when the application is about to quit.
class ZARNCOMMON_EXPORT Thread : public QThread
{
    Q_OBJECT

public:
    explicit Thread(QObject *parent = nullptr);
    ~Thread() override;

    // Sets the interruption flag and wakes every waiter of mainWaitForCondition().
    virtual void requestInterruption();
    void stopAndWait(unsigned long milliseconds);
    void enableThreadDeleteOnFinished(bool enable);
    // The work object (and the work objects below it) follow this thread's interruption.
    void addThreadableChild(Threadable &threadable);
    void emitThreadProgress(const QString &text, const QString &detail);

    // The cores the process may run on (its CPU affinity, which QThread::idealThreadCount()
    // ignores), at least one: the size of a pool of parallel work.
    static int usableCores();

    // Blocks until mainWake() or an interruption request. A wake sent while nobody waits is
    // kept for the next wait, so a wake that overtakes the waiter is not lost.
    void mainWaitForCondition();
    void mainWake();

signals:
    void progressThread(const QString &text, const QString &detail);

public slots:
    virtual void onFinished();
    void lastChanceBeforeDestroyed();
    // Stops without deleting: the end of the thread no longer triggers delete-on-finished.
    // The stop itself is an interruption request; a thread is never killed.
    void terminate();

protected:
    // Called by the destructor, and first thing by the destructor of a subclass whose run()
    // uses its own members: a thread still running is asked to stop and waited for.
    void stopBeforeDestruction();

    QMutex mMutex;
    QWaitCondition mWaitCondition;
    QList<QPointer<Threadable>> mThreadables;

private:
    friend class Threadable;

    bool mWakePending = false;
    int mWaiters = 0;
    quint64 mWakeGeneration = 0;
};
