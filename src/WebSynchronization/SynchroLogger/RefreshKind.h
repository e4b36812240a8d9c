#pragma once

// What a refresh invalidates in a generation log.
enum RefreshKind {
    RefreshHtaccess = 0,
    RefreshSitemap = 1,
    RefreshShopPages = 2,
    RefreshGlobalPhp = 3,
    RefreshSearchIndex = 4,
    RefreshPagesByPrefix = 5,
    RefreshPages = 6,
    RefreshImages = 7,
    RefreshFiles = 8,
    RefreshSiteWide = 9,
    // Acts on the publication log, never on a generation log.
    RefreshIndexHtmlRemoval = 10,
    // Every entry: a rebuild of an output folder that is not ours to delete.
    RefreshAll = 11,
    // Nothing beyond what the unit's own version shows: recorded only in the project's stream of
    // the local folder's changes, where it tells a project put back from a copy by its first change.
    RefreshByVersion = 12
};
