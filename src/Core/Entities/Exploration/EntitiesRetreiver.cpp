/*
 * Collects the entity references met while an object is synced, optionally of one class only.
 * retrieveFrom does the whole job with a retriever of its own.
 */
#include "EntitiesRetreiver.h"

#include "MObject/MObject.h"
#include "src/Core/Entities/EntityRef.h"

EntitiesRetreiver::EntitiesRetreiver(ExplorationCache *cache)
    : EntityExplorer(cache)
{
}

void EntitiesRetreiver::handleEntityRef(EntityRef *entity)
{
    if (!entity)
        return;
    // Names are compared exactly, so objects of a derived class do not match their base's name.
    if (!classFilter.isEmpty() && classFilter != QLatin1String(entity->metaObject()->className()))
        return;
    // The pointer itself is kept, not a copy of the entity.
    found << entity;
}

QList<EntityRef *> EntitiesRetreiver::retrieveFrom(MObject *object, ExplorationCache *cache,
                                                   const QString &classFilter)
{
    if (!object)
        return {};
    EntitiesRetreiver retriever(cache);
    retriever.classFilter = classFilter;
    object->sync(&retriever);
    return retriever.found;
}
