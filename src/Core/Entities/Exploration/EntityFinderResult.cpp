/*
 * Accumulates the places found for one entity and keeps the found flag in step with the list:
 * addPlace() raises it, clear() lowers it.
 */
#include "EntityFinderResult.h"

void EntityFinderResult::clear()
{
    found = false;
    places.clear();
}

QStringList EntityFinderResult::pageKeys() const
{
    QStringList keys;
    for (const EntityFinderItemInfo &place : places) {
        // Album places carry a key too, but not a page's, so the kind is tested before the key.
        const bool onPage = place.kind == EntityFinderItemInfo::PageContent
            || place.kind == EntityFinderItemInfo::PageProperties;
        if (onPage && !place.pageKey.isEmpty())
            keys << place.pageKey;
    }
    return keys;
}

void EntityFinderResult::addPlace(int kind, const QString &pageKey)
{
    places << EntityFinderItemInfo(kind, pageKey);
    found = true;
}
