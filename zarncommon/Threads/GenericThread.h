#pragma once

#include "Thread.h"

#include <QVariant>

#include <functional>

// Runs one function in a worker thread, hands the variant it filled to a receiver through
// genericFinished() and deletes itself once finished.
class ZARNCOMMON_EXPORT GenericThread : public Thread
{
    Q_OBJECT

public:
    using Function = std::function<void(QVariant &)>;

    explicit GenericThread(QObject *parent = nullptr);
    ~GenericThread() override;

    // Starts `function` in a new parentless GenericThread whose genericFinished(QVariant) is
    // connected to `slot` of `receiver` (a SLOT() text). The thread deletes itself when done.
    static GenericThread *runInGenericThread(const Function &function, QObject *receiver,
                                             const char *slot);

    // Stored by the owner before start().
    Function mFunction;

signals:
    void genericFinished(const QVariant &result);

protected:
    void run() override;

private:
    QVariant mResult;
};
