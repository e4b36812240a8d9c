/*
 * Compares each entity reference of a walk with a target and records the page being walked as an
 * owner when class and key both match. The target has to be set before the walk; owners is a set,
 * so a page with several matching references appears once.
 */
#include "PageLinkingRetriever.h"

#include "src/Core/Entities/EntityPageInclusion.h"
#include "src/Core/Entities/EntityRef.h"
#include "src/Core/Entities/EntityRefPage.h"

PageLinkingRetriever::PageLinkingRetriever(ExplorationCache *cache)
    : EntityExplorer(cache)
{
}

QString PageLinkingRetriever::ownerProject()
{
    return QStringLiteral("#project#");
}

void PageLinkingRetriever::handleEntityRef(EntityRef *entity)
{
    if (!target || !entity)
        return;
    // Including a page as a sub-page counts as using it.
    const bool matches = entity->inherits(target->metaObject()->className())
        || (qobject_cast<EntityRefPage *>(target) && qobject_cast<EntityPageInclusion *>(entity));
    // inherits() also accepts classes derived from the target's, so a reference of a subclass with
    // the same key counts.
    if (!matches || entity->key() != target->key())
        return;
    const QString owner = currentPageKey();
    owners.insert(owner.isEmpty() ? ownerProject() : owner);
}
