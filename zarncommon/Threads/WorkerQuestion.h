#pragma once

#include "zarncommon/zarncommon_global.h"

#include <functional>

class QObject;

// A question that a worker thread has answered on another thread, typically a dialog on the
// GUI thread. Unlike a blocking queued call, the wait ends when the worker is asked to stop:
// the thread that shows the question may itself be waiting for the worker to end.
class ZARNCOMMON_EXPORT WorkerQuestion
{
public:
    // Runs question on the thread of context and waits for its answer; called on that thread,
    // runs it at once. An interruption request of the calling thread ends the wait as a refusal
    // (false), and a question not shown by then is dropped. The question may still run after
    // the caller returned: it must not refer to the caller's locals.
    static bool ask(QObject *context, const std::function<bool()> &question);
};
