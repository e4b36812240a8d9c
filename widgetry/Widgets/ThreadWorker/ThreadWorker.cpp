/*
 * Carries out a job function on its own thread with a private copy of the parameters. initParam()
 * must come before the start: it takes the copy, keeps the address of the caller's map and clears
 * the outcome of the last run. mStateMutex guards that outcome, which both threads touch; mParams
 * has no lock, since it is copied back only after the thread has finished.
 */
#include "ThreadWorker.h"

#include "platform/log/Log.h"

#include <QMutexLocker>

#include <exception>

ThreadWorker::ThreadWorker(QObject *parent)
    : Thread(parent)
{
    connect(this, &QThread::finished, this, &ThreadWorker::onFinihed);
}

ThreadWorker::~ThreadWorker()
{
    // run() works on mParams: stop it before the members go.
    stopBeforeDestruction();
}

void ThreadWorker::setFunction(Function function)
{
    mFunction = function;
}

void ThreadWorker::setFunction(FunctionWithWorker function)
{
    mFunctionWithWorker = function;
}

void ThreadWorker::initParam(QVariantMap &params)
{
    mParams = params;
    // The map must outlive the run, unless forgetCaller() is called first.
    mCallerParams = &params;

    QMutexLocker locker(&mStateMutex);
    mFailed = false;
    mFailureReason.clear();
    mInterrupted = false;
}

void ThreadWorker::requestInterruption()
{
    {
        QMutexLocker locker(&mStateMutex);
        // The flag stays set even if the function completes, so succeeded() then returns false;
        // nothing here stops the function.
        mInterrupted = true;
    }
    Thread::requestInterruption();
}

void ThreadWorker::emitWorkingProgress(int value, int maximum)
{
    emit progress(value, maximum);
}

void ThreadWorker::emitWorkingTitle(const QString &title)
{
    emit progressTitle(title);
}

void ThreadWorker::reportFailure(const QString &reason)
{
    QMutexLocker locker(&mStateMutex);
    mFailed = true;
    mFailureReason = reason;
}

bool ThreadWorker::hasFailed() const
{
    QMutexLocker locker(&mStateMutex);
    return mFailed;
}

QString ThreadWorker::failureReason() const
{
    QMutexLocker locker(&mStateMutex);
    return mFailureReason;
}

bool ThreadWorker::wasInterrupted() const
{
    QMutexLocker locker(&mStateMutex);
    return mInterrupted;
}

void ThreadWorker::run()
{
    // An exception must not leave the thread: it would end the process.
    try {
        if (mFunction)
            mFunction(mParams);
        if (mFunctionWithWorker)
            mFunctionWithWorker(mParams, this);
    } catch (const std::exception &e) {
        reportFailure(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        reportFailure(QStringLiteral("unknown exception"));
    }
    if (hasFailed())
        SLLOG(LogFailure) << "ThreadWorker" << failureReason();
}

void ThreadWorker::onFinihed()
{
    // A failed or interrupted run is copied back as well, with whatever the function had stored.
    if (mCallerParams)
        *mCallerParams = mParams;
}
