/*
 * Writes a queue of units in order for its caller while spreading over worker threads the writes
 * that can run on their own. Units that offer a detached write start as soon as the pool is built;
 * the others start from write(), which queues ahead the stretch of units that can be written
 * alone, then waits for the one asked for. A unit that fits neither case is written on the calling
 * thread with the run's own context. The table of jobs and the collected warnings are touched by
 * the calling thread only, so only each job's result needs a lock.
 */
#include "UnitWritePool.h"

#include "src/Core/Entities/EntitySynchronisable/EntityFile.h"
#include "src/Core/Entities/EntitySynchronisable/EntityFileStatic.h"
#include "src/Core/Entities/EntitySynchronisable/EntityPage.h"
#include "src/Core/Entities/EntitySynchronisable/EntitySynchronisable.h"
#include "src/Core/Page/Page.h"
#include "src/Core/Project/Project.h"
#include "src/Core/Project/ProjectFilesCheck.h"
#include "src/WebSynchronization/OutputFile.h"
#include "src/WebSynchronization/SynchronizationContext.h"
#include "zarncommon/Threads/Thread.h"

#include <QCoreApplication>
#include <QRunnable>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

// One write shared by the worker that runs it and the thread that waits for it. The mutex guards
// the result, and done stays true once set, so a wait that begins after the job has ended returns
// at once.
struct UnitWritePool::Job
{
    std::function<Failure()> work;
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    Failure failure;
    QStringList warnings;

    void run()
    {
        // Pool threads are reused: warnings left by earlier work on this thread would otherwise be
        // counted as this job's.
        OutputFile::takeThreadWarnings();
        Failure result = work();
        QStringList told = OutputFile::takeThreadWarnings();
        const std::lock_guard<std::mutex> locker(mutex);
        failure = std::move(result);
        warnings = std::move(told);
        done = true;
        ended.notify_all();
    }

    Failure wait(QStringList *told)
    {
        std::unique_lock<std::mutex> locker(mutex);
        ended.wait(locker, [this] { return done; });
        *told << warnings;
        return failure;
    }
};

namespace {

QString cannotWrite(const EntitySynchronisable *unit)
{
    // The translation is looked up under the "Synchronizer" context, so changing that name loses
    // the translated text.
    return QCoreApplication::translate("Synchronizer", "Cannot write %1").arg(unit->key());
}

// Runs the unit's writing on the calling thread: a write that failed is named with its reason.
UnitWritePool::Failure writeUnit(const EntitySynchronisable *unit, const std::function<bool()> &work)
{
    // Drops a failure left on this thread by earlier work, which would be given as the reason for
    // this one.
    OutputFile::takeThreadFailure();
    if (work())
        return UnitWritePool::Failure();
    const OutputFile::Failure cause = OutputFile::takeThreadFailure();
    return !cause.isEmpty() ? OutputFile::failureMessage(cause) : cannotWrite(unit);
}

} // namespace

UnitWritePool::UnitWritePool(SynchronizationContext *context, const QList<EntitySynchronisable *> &queue)
    : mContext(context)
    , mQueue(queue)
{
    mPool.setMaxThreadCount(Thread::usableCores());
    for (EntitySynchronisable *unit : queue) {
        // Asked for on the constructing thread; only the returned function runs on a worker. An
        // empty function leaves the unit to write().
        std::function<bool()> write = unit ? unit->detachedWrite(context) : std::function<bool()>();
        if (!write)
            continue;
        start(unit, [unit, write] { return writeUnit(unit, write); });
    }
}

UnitWritePool::~UnitWritePool()
{
    stop();
}

bool UnitWritePool::writesAlone(const EntitySynchronisable *unit)
{
    return qobject_cast<const EntityPage *>(unit) || qobject_cast<const EntityFileStatic *>(unit)
           || qobject_cast<const EntityFile *>(unit);
}

// Stops at the first unit that needs the calling thread or already has a job. With pages A and B,
// another unit X, then page C, write(0) starts A and B, and C starts only at write(3), after X is
// written.
void UnitWritePool::startRunAt(int index)
{
    for (int next = index; next < mQueue.size(); ++next) {
        EntitySynchronisable *unit = mQueue.at(next);
        if (!writesAlone(unit) || holds(unit))
            return;
        // A page the run has read already is handed over, not read again.
        const auto *pageUnit = qobject_cast<const EntityPage *>(unit);
        const QString pageKey = pageUnit ? pageUnit->pageKey() : QString();
        // Held by the job, so that a job dropped before it starts deletes it.
        auto page = std::make_shared<std::unique_ptr<Page>>(pageUnit ? mContext->pageCache().take(pageKey) : nullptr);
        // The worker that will take the page is not known yet, and only the thread an object
        // belongs to may move it away, so it is released here.
        if (*page)
            (*page)->moveToThread(nullptr);
        SynchronizationContext *run = mContext;
        start(unit, [run, unit, page, pageKey] {
            SynchronizationContext own;
            own.shareRunOf(run);
            if (*page)
                own.pageCache().insert(pageKey, page->release(), 1);
            // A page that does not read is named as such, not as a file that cannot be written; one
            // gone since the run listed it cannot be read either.
            QString unreadable;
            // Units without a page key skip this check.
            if (!pageKey.isEmpty() && !own.page(pageKey, &unreadable)) {
                if (!unreadable.isEmpty())
                    return unreadable;
                const QString path = Project::joinKey(Project::buildPath(own.project(), Project::ElementsFolder), pageKey);
                return ProjectFilesCheck::unreadablePage(path.isEmpty() ? pageKey : path);
            }
            return writeUnit(unit, [unit, &own] { return unit->synchronize(&own); });
        });
    }
}

UnitWritePool::Failure UnitWritePool::write(int index)
{
    EntitySynchronisable *unit = mQueue.value(index);
    if (!unit)
        return Failure();
    // Must come before the lookup, since it may create the very job to wait for.
    startRunAt(index);
    if (holds(unit))
        return wait(unit);
    SynchronizationContext *run = mContext;
    OutputFile::takeThreadWarnings();
    const Failure failure = writeUnit(unit, [unit, run] { return unit->synchronize(run); });
    mWarnings << OutputFile::takeThreadWarnings();
    return failure;
}

QStringList UnitWritePool::takeWarnings()
{
    QStringList warnings;
    std::swap(warnings, mWarnings);
    return warnings;
}

void UnitWritePool::start(const EntitySynchronisable *unit, std::function<Failure()> work)
{
    auto job = std::make_shared<Job>();
    job->work = std::move(work);
    mJobs.insert(unit, job);
    // The runnable shares the job: a job dropped before it starts is never waited for.
    mPool.start(QRunnable::create([job] { job->run(); }));
}

bool UnitWritePool::holds(const EntitySynchronisable *unit) const
{
    return mJobs.contains(unit);
}

UnitWritePool::Failure UnitWritePool::wait(const EntitySynchronisable *unit)
{
    // Taking the job out means its result is handed over once.
    const std::shared_ptr<Job> job = mJobs.take(unit);
    return job ? job->wait(&mWarnings) : Failure();
}

void UnitWritePool::stop()
{
    // Order matters: waiting jobs are dropped first, then running ones are awaited, because they
    // use the units and the run's context through plain pointers.
    mPool.clear();
    mPool.waitForDone();
    mJobs.clear();
}
