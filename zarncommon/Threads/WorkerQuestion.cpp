#include "WorkerQuestion.h"

#include <QMetaObject>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>
#include <QWaitCondition>

#include <memory>

namespace {

// Shared by the waiting worker and the queued question, either of which may end first.
struct PendingAnswer
{
    QMutex mutex;
    QWaitCondition answered;
    bool done = false;
    bool answer = false;
    bool dropped = false;
};

// An interruption request wakes no condition: the waiting worker looks at it this often.
const unsigned long InterruptionPollMs = 50;

} // namespace

bool WorkerQuestion::ask(QObject *context, const std::function<bool()> &question)
{
    if (!context)
        return false;
    if (QThread::currentThread() == context->thread())
        return question();

    auto pending = std::make_shared<PendingAnswer>();
    const auto askOnContextThread = [pending, question] {
        {
            QMutexLocker locker(&pending->mutex);
            if (pending->dropped)
                return;
        }
        const bool answer = question();
        QMutexLocker locker(&pending->mutex);
        pending->answer = answer;
        pending->done = true;
        pending->answered.wakeAll();
    };
    if (!QMetaObject::invokeMethod(context, askOnContextThread, Qt::QueuedConnection))
        return false;

    QThread *worker = QThread::currentThread();
    QMutexLocker locker(&pending->mutex);
    while (!pending->done) {
        if (worker->isInterruptionRequested()) {
            pending->dropped = true;
            return false;
        }
        pending->answered.wait(&pending->mutex, InterruptionPollMs);
    }
    return pending->answer;
}
