#include "UnitWritePool.h"

#include "src/Core/Entities/EntitySynchronisable/EntitySynchronisable.h"

#include <QRunnable>

#include <condition_variable>
#include <functional>
#include <mutex>

struct UnitWritePool::Job
{
    std::function<bool()> work;
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    bool succeeded = false;

    void run()
    {
        const bool result = work();
        const std::lock_guard<std::mutex> locker(mutex);
        succeeded = result;
        done = true;
        ended.notify_all();
    }

    bool wait()
    {
        std::unique_lock<std::mutex> locker(mutex);
        ended.wait(locker, [this] { return done; });
        return succeeded;
    }
};

UnitWritePool::UnitWritePool(SynchronizationContext *context, const QList<EntitySynchronisable *> &queue)
{
    for (EntitySynchronisable *unit : queue) {
        std::function<bool()> work = unit ? unit->detachedWrite(context) : std::function<bool()>();
        if (!work)
            continue;
        auto job = std::make_shared<Job>();
        job->work = std::move(work);
        mJobs.insert(unit, job);
        // The runnable shares the job: a job dropped before it starts is never waited for.
        mPool.start(QRunnable::create([job] { job->run(); }));
    }
}

UnitWritePool::~UnitWritePool()
{
    mPool.clear();
    mPool.waitForDone();
}

bool UnitWritePool::holds(const EntitySynchronisable *unit) const
{
    return mJobs.contains(unit);
}

bool UnitWritePool::wait(const EntitySynchronisable *unit)
{
    const std::shared_ptr<Job> job = mJobs.value(unit);
    return job && job->wait();
}
