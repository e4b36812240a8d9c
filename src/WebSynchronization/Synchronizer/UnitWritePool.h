#pragma once

#include "src/sitelune_global.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QThreadPool>

#include <memory>

class EntitySynchronisable;
class SynchronizationContext;

// Writes a run's queued units on every core the process may use, while the run's own loop
// takes each result in queue order and records the unit itself: the log is still fed from one
// thread, in order. Two kinds of work go to the pool:
// - a unit's detached writing (EntitySynchronisable::detachedWrite: the images, the search
//   indexes, the web-font style sheet), which reads nothing shared and starts as soon as the
//   pool is made;
// - pages and copied files, written whole in a context of their own; they only read what the
//   run shares (the project, its summaries, the output names, the image index), so a run of
//   consecutive such units starts when the loop reaches its first, once every unit before it
//   is written.
// Made and used on the run's thread. Destroyed or stopped, it drops the work not yet started
// and waits for the rest.
class SITELUNE_EXPORT UnitWritePool
{
public:
    // Empty when the unit was written, else why not.
    using Failure = QString;

    UnitWritePool(SynchronizationContext *context, const QList<EntitySynchronisable *> &queue);
    ~UnitWritePool();

    UnitWritePool(const UnitWritePool &) = delete;
    UnitWritePool &operator=(const UnitWritePool &) = delete;

    // Writes the unit at this queue index: waits for it when the pool writes it, else writes it
    // on the calling thread, in the run's context. Takes the units in queue order.
    Failure write(int index);

    // Starts the units written whole in a context of their own from this queue index on, up to
    // the first unit that is not one of them. Nothing when the unit at the index is not.
    void startRunAt(int index);
    // True when the unit's writing went to the pool.
    bool holds(const EntitySynchronisable *unit) const;
    // Waits for the unit's writing to end.
    Failure wait(const EntitySynchronisable *unit);
    void stop();
    // What the units written so far wrote only in part (OutputFile::takeThreadWarnings()), since
    // the last call.
    QStringList takeWarnings();

    // True for the units written whole in a context of their own.
    static bool writesAlone(const EntitySynchronisable *unit);

private:
    struct Job;
    void start(const EntitySynchronisable *unit, std::function<Failure()> work);

    SynchronizationContext *mContext;
    QList<EntitySynchronisable *> mQueue;
    QThreadPool mPool;
    QHash<const EntitySynchronisable *, std::shared_ptr<Job>> mJobs;
    QStringList mWarnings;
};
