/*
 * Runs a worker that is stopped by request and never by force. requestInterruption(),
 * mainWaitForCondition() and mainWake() share mMutex and mWaitCondition, so a blocked worker
 * resumes for a wake as well as for a stop. Destruction, the end of the parent and the quitting of
 * the application lead a running thread to an interruption request followed by a wait.
 */
#include "Thread.h"

#include "platform/log/Log.h"
#include "Threadable.h"

#include <QCoreApplication>
#include <QMutexLocker>

#include <sched.h>

namespace {
constexpr unsigned long StopWaitMs = 3000;
}

Thread::Thread(QObject *parent)
    : QThread(parent)
{
    if (parent) {
        connect(parent, &QObject::destroyed, this, &Thread::lastChanceBeforeDestroyed);
    } else if (QCoreApplication *app = QCoreApplication::instance()) {
        setParent(app);
        connect(app, &QCoreApplication::aboutToQuit, this, &Thread::lastChanceBeforeDestroyed);
    }
    // A pointer to a virtual method dispatches when called, so an override in a subclass runs
    // although the connection is made here.
    connect(this, &QThread::finished, this, &Thread::onFinished);
}

Thread::~Thread()
{
    stopBeforeDestruction();
}

void Thread::stopBeforeDestruction()
{
    if (isRunning()) {
        SLLOG(LogProgrammingError) << metaObject()->className()
                                   << "Thread is still running on Destructor call!" << "\n"
                                   << "=> requestInterruption() and wait()";
        // Disconnected first, so that the end of the thread posts no deleteLater() for an object
        // already being destroyed.
        enableThreadDeleteOnFinished(false);
        requestInterruption();
        // Never killed: a forced stop could leave a lock held or a transfer half done.
        if (!wait(StopWaitMs)) {
            SLLOG(LogProgrammingError) << metaObject()->className()
                                       << "Thread is still running 3000 ms after the interruption request!"
                                       << "\n" << "=> wait()";
        }
    }
    // Also covers a thread that is still inside its finishing steps (slots of finished()).
    wait();
}

void Thread::requestInterruption()
{
    // The waiter tests the flag while holding this mutex. Without the lock, a request falling
    // between its test and its wait would wake nobody and the worker would sleep on.
    QMutexLocker locker(&mMutex);
    QThread::requestInterruption();
    mWaitCondition.wakeAll();
}

void Thread::stopAndWait(unsigned long milliseconds)
{
    requestInterruption();
    wait(milliseconds);
}

void Thread::terminate()
{
    enableThreadDeleteOnFinished(false);
    requestInterruption();
}

void Thread::enableThreadDeleteOnFinished(bool enable)
{
    // The unique connection lets repeated enabling leave a single connection, which one disconnect
    // removes.
    if (enable)
        connect(this, &QThread::finished, this, &QObject::deleteLater, Qt::UniqueConnection);
    else
        disconnect(this, &QThread::finished, this, &QObject::deleteLater);
}

void Thread::addThreadableChild(Threadable &threadable)
{
    threadable.setThreadForInterrupt(this);
}

void Thread::emitThreadProgress(const QString &text, const QString &detail)
{
    emit progressThread(text, detail);
}

void Thread::mainWaitForCondition()
{
    QMutexLocker locker(&mMutex);
    if (mWakePending) {
        mWakePending = false;
        return;
    }
    // Waiting for the generation to change sends a spurious wakeup back to sleep. If it is 4 here,
    // mainWake() makes it 5 and every thread that began waiting at 4 leaves.
    const quint64 generation = mWakeGeneration;
    ++mWaiters;
    while (generation == mWakeGeneration && !isInterruptionRequested())
        mWaitCondition.wait(&mMutex);
    --mWaiters;
}

void Thread::mainWake()
{
    QMutexLocker locker(&mMutex);
    // The kept wake is a flag and not a count: two wakes sent before any wait let one wait pass.
    if (mWaiters == 0)
        mWakePending = true;
    else
        ++mWakeGeneration;
    mWaitCondition.wakeAll();
}

void Thread::onFinished()
{
}

void Thread::lastChanceBeforeDestroyed()
{
    if (!isRunning())
        return;
    SLLOG(LogInfo) << metaObject()->className()
                   << "Thread is still running on lastChanceBeforeDestroyed call!" << "\n"
                   << "=> stopAndWait(3000)";
    stopAndWait(StopWaitMs);
}

int Thread::usableCores()
{
    cpu_set_t cores;
    CPU_ZERO(&cores);
    // Process id 0 asks for the mask of the calling thread: a mask of 2 cores on a machine with 8
    // gives 2.
    if (sched_getaffinity(0, sizeof(cores), &cores) == 0 && CPU_COUNT(&cores) > 0)
        return CPU_COUNT(&cores);
    return qMax(1, QThread::idealThreadCount());
}

