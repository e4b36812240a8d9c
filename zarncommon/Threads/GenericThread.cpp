#include "GenericThread.h"

GenericThread::GenericThread(QObject *parent)
    : Thread(parent)
{
    // Connected before delete-on-finished so that the result is handed over before the
    // deletion is even posted.
    connect(
        this, &QThread::finished, this, [this] { emit genericFinished(mResult); },
        Qt::DirectConnection);
    enableThreadDeleteOnFinished(true);
}

GenericThread::~GenericThread()
{
    // The function and the result must outlive run().
    stopBeforeDestruction();
}

GenericThread *GenericThread::runInGenericThread(const Function &function, QObject *receiver,
                                                 const char *slot)
{
    auto *thread = new GenericThread(nullptr);
    thread->mFunction = function;
    connect(thread, SIGNAL(genericFinished(QVariant)), receiver, slot);
    thread->start(QThread::InheritPriority);
    return thread;
}

void GenericThread::run()
{
    if (mFunction)
        mFunction(mResult);
}
