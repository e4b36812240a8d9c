/*
 * Loads albums on demand and keeps them by key until the cache is destroyed. Callers get plain
 * pointers that stay owned by the cache.
 */
#include "ExplorationCache.h"

#include "src/Core/Project/Project.h"
#include "src/FrameGalleryManager/GalleryObject.h"

ExplorationCache::ExplorationCache(Project *project)
    : mProject(project)
{
}

ExplorationCache::~ExplorationCache()
{
    qDeleteAll(mObjects);
}

void ExplorationCache::insert(const QString &key, MObject *object)
{
    MObject *previous = mObjects.value(key);
    mObjects.insert(key, object);
    // Inserting the same object again must not delete it, as the map still points to it.
    if (previous != object)
        delete previous;
}

MObject *ExplorationCache::album(const QString &key)
{
    if (MObject *cached = object(key))
        return cached;
    auto *gallery = new GalleryObject;
    if (!gallery->load(key, mProject)) {
        // A failed load is not remembered, so the next call for the key tries again.
        delete gallery;
        return nullptr;
    }
    insert(key, gallery);
    return gallery;
}
