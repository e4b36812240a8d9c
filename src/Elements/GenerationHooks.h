#pragma once

#include "src/sitelune_global.h"

#include <QList>

#include <functional>

class DataComponentSynchronizable;
class EntitySynchronisable;
class SynchronizationContext;

// The units of the generated site belong to the generation, which installs at start-up how each
// kind of component makes the units it hands a run (keyed by class name; a kind without an entry
// of its own takes its nearest base's). Without the generation a component makes no unit.
class SITELUNE_EXPORT GenerationHooks
{
public:
    // New units, owned by the caller; the context is null when no run asks.
    using UnitMaker = std::function<QList<EntitySynchronisable *>(DataComponentSynchronizable *component,
                                                                  SynchronizationContext *context)>;

    static void setUnitMaker(const char *className, const UnitMaker &maker);

    // Empty when the generation installed nothing for the kind.
    static QList<EntitySynchronisable *> makeUnits(DataComponentSynchronizable *component,
                                                   SynchronizationContext *context);
};
