#include "EntitiesReplacer.h"

#include "src/Core/Entities/EntityRef.h"

#include <cstring>

EntitiesReplacer::EntitiesReplacer(ExplorationCache *cache)
    : EntityExplorer(cache)
{
}

void EntitiesReplacer::handleEntityRef(EntityRef *entity)
{
    if (!oldRef || !newRef || !entity)
        return;
    // Exactly the same class: a subclass of the old reference's class does not qualify.
    if (std::strcmp(entity->metaObject()->className(), oldRef->metaObject()->className()) != 0)
        return;
    if (entity->key() != oldRef->key())
        return;
    entity->setKey(newRef->key());
    replaced = true;
}
