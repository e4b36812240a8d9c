#pragma once

#include "widgetry/widgetry_global.h"

#include "zarncommon/Threads/Thread.h"

#include <QMutex>
#include <QVariantMap>

// Runs one plain function on a worker thread over a copy of the caller's parameter map and
// copies the map back, outputs included, on the owner's thread once the thread has finished.
class WIDGETRY_EXPORT ThreadWorker : public Thread
{
    Q_OBJECT

public:
    using Function = void (*)(QVariantMap &params);
    using FunctionWithWorker = void (*)(QVariantMap &params, ThreadWorker *worker);

    explicit ThreadWorker(QObject *parent = nullptr);
    ~ThreadWorker() override;

    void setFunction(Function function);
    void setFunction(FunctionWithWorker function);
    void initParam(QVariantMap &params);
    // The caller's map is no longer written when the job returns.
    void forgetCaller() { mCallerParams = nullptr; }

    void requestInterruption() override;

    // Called from the function on the worker thread.
    void emitWorkingProgress(int value, int maximum);
    void emitWorkingTitle(const QString &title);
    // The function gave up; the caller is told the job did not succeed.
    void reportFailure(const QString &reason);

    // Read once the thread has finished.
    bool hasFailed() const;
    QString failureReason() const;
    bool wasInterrupted() const;
    bool succeeded() const { return !hasFailed() && !wasInterrupted(); }

signals:
    void progressTitle(const QString &title);
    void progress(int value, int maximum);

public slots:
    void onFinihed();

protected:
    void run() override;

private:
    Function mFunction = nullptr;
    FunctionWithWorker mFunctionWithWorker = nullptr;
    QVariantMap mParams;
    QVariantMap *mCallerParams = nullptr;

    mutable QMutex mStateMutex;
    bool mFailed = false;
    QString mFailureReason;
    bool mInterrupted = false;
};
