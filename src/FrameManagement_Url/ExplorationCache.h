#pragma once

#include "src/sitelune_global.h"

#include <QMap>
#include <QString>

class MObject;
class Project;

// The project objects (albums) that one exploration, or a short series of them, loads once
// by key. Owns them: they die with the cache, unsaved.
class SITELUNE_EXPORT ExplorationCache
{
public:
    explicit ExplorationCache(Project *project);
    ~ExplorationCache();
    ExplorationCache(const ExplorationCache &) = delete;
    ExplorationCache &operator=(const ExplorationCache &) = delete;

    Project *project() const { return mProject; }

    // The cached object of the key; null when none.
    MObject *object(const QString &key) const { return mObjects.value(key); }
    // Takes ownership; an object cached before under the key is deleted.
    void insert(const QString &key, MObject *object);
    // The album of the key, loaded from the project on first use; null when it cannot be read.
    MObject *album(const QString &key);

private:
    Project *mProject;
    QMap<QString, MObject *> mObjects;
};
