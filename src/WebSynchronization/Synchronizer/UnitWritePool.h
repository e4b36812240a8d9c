#pragma once

#include "src/sitelune_global.h"

#include <QHash>
#include <QList>
#include <QThreadPool>

#include <memory>

class EntitySynchronisable;
class SynchronizationContext;

// Runs the detached writing of a run's queued units (EntitySynchronisable::detachedWrite: the
// images) on every core, ahead of the run's own loop, which takes each result in queue order
// and records the unit itself: the log is still fed from one thread, in order. Made and used
// on the run's thread. Destroyed, it drops the work not yet started and waits for the rest.
class SITELUNE_EXPORT UnitWritePool
{
public:
    UnitWritePool(SynchronizationContext *context, const QList<EntitySynchronisable *> &queue);
    ~UnitWritePool();

    UnitWritePool(const UnitWritePool &) = delete;
    UnitWritePool &operator=(const UnitWritePool &) = delete;

    // True when the unit's writing went to the pool.
    bool holds(const EntitySynchronisable *unit) const;
    // Waits for the unit's writing to end; true when it succeeded.
    bool wait(const EntitySynchronisable *unit);

private:
    struct Job;

    QThreadPool mPool;
    QHash<const EntitySynchronisable *, std::shared_ptr<Job>> mJobs;
};
