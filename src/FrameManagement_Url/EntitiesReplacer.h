#pragma once

#include "src/sitelune_global.h"

#include "src/Core/Entities/Exploration/EntityExplorer.h"

// Points every reference of exactly the old reference's class and key at the new reference's
// key (a URL or an e-mail address changed across the site).
class SITELUNE_EXPORT EntitiesReplacer : public EntityExplorer
{
    Q_OBJECT
public:
    explicit EntitiesReplacer(ExplorationCache *cache = nullptr);

    void handleEntityRef(EntityRef *entity) override;

    // Not owned; the caller sets both before the walk.
    EntityRef *oldRef = nullptr;
    EntityRef *newRef = nullptr;
    // Set when a reference was changed since the caller last cleared it.
    bool replaced = false;
};
