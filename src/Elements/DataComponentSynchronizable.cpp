/*
 * Supplies an empty entity list by default, so a subclass overrides it only when it has units to
 * add.
 */
#include "DataComponentSynchronizable.h"

DataComponentSynchronizable::DataComponentSynchronizable(QObject *parent)
    : DataComponent(parent)
{
}

QList<EntitySynchronisable *> DataComponentSynchronizable::synchronizableEntities(SynchronizationContext *)
{
    return {};
}
