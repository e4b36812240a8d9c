#pragma once

#include "src/sitelune_global.h"

#include "DataComponent.h"

class EntitySynchronisable;
class SynchronizationContext;

// Base of the components that produce site files of their own.
class SITELUNE_EXPORT DataComponentSynchronizable : public DataComponent
{
    Q_OBJECT
public:
    explicit DataComponentSynchronizable(QObject *parent = nullptr);

    // The units of the generated site that the component needs, new and owned by the caller.
    virtual QList<EntitySynchronisable *> synchronizableEntities(SynchronizationContext *context);
};
