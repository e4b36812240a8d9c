#pragma once

#include "src/sitelune_global.h"

#include "EntityExplorer.h"

#include <QSet>
#include <QString>

// Collects the places that reference one entity: the page keys of the summaries walked, and
// ownerProject() for references outside any page summary. Owners accumulate across walks.
class SITELUNE_EXPORT PageLinkingRetriever : public EntityExplorer
{
    Q_OBJECT
public:
    explicit PageLinkingRetriever(ExplorationCache *cache = nullptr);

    void handleEntityRef(EntityRef *entity) override;

    static QString ownerProject();

    // The entity looked for, not owned; null finds nothing.
    EntityRef *target = nullptr;
    QSet<QString> owners;
};
