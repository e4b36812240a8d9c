#pragma once

#include "src/sitelune_global.h"

#include <QObject>
#include <QString>
#include <QStringList>

class EntityRef;
class ExplorationCache;

// Gives a new value to one URL or e-mail address across the site: the project's own settings,
// every page that holds it and every album. Runs on the GUI thread on the cache's project.
class SITELUNE_EXPORT ProjectEntitiesReplacer : public QObject
{
    Q_OBJECT
public:
    explicit ProjectEntitiesReplacer(ExplorationCache *cache);

    // Saves what changed: the owner pages (one version further), the albums that held the old
    // value (their version raised, so their lists and pages are written again) and the
    // project when its settings held it. False when something could not be opened or written;
    // notWritten then names each (page key, album key or "#project#").
    [[nodiscard]] bool replace(EntityRef *oldRef, EntityRef *newRef, QStringList *notWritten = nullptr);

private:
    ExplorationCache *mCache;
};
