/*
 * Replaces one reference value throughout a project and saves each owner that is affected. A first
 * walk collects the owners of the old value; then the pages, the albums and last the project's
 * settings are changed and written. One EntitiesReplacer does all the replacing, and its replaced
 * flag tells which albums need saving. A failure is collected and does not stop the remaining
 * work.
 */
#include "ProjectEntitiesReplacer.h"

#include "EntitiesReplacer.h"
#include "ExplorationCache.h"
#include "platform/log/Log.h"
#include "src/Core/Entities/Exploration/PageLinkingRetriever.h"
#include "src/Core/Page/Page.h"
#include "src/Core/Project/Project.h"
#include "src/Elements/GenerationHooks.h"
#include "src/FrameGalleryManager/GalleryObject.h"
#include "src/FrameGalleryManager/GalleryTools.h"

#include <QFileInfo>

ProjectEntitiesReplacer::ProjectEntitiesReplacer(ExplorationCache *cache)
    : mCache(cache)
{
}

bool ProjectEntitiesReplacer::replace(EntityRef *oldRef, EntityRef *newRef, QStringList *notWritten)
{
    // With no project or a reference missing there is nothing to do, which counts as success and
    // leaves notWritten untouched.
    Project *project = mCache ? mCache->project() : nullptr;
    if (!project || !oldRef || !newRef)
        return true;
    QStringList failed;

    // The owners must be collected before any replacing, because this walk searches for the old
    // value.
    PageLinkingRetriever retriever(mCache);
    retriever.target = oldRef;
    project->exploreEntities(&retriever, Project::ExploreAll, QStringList());

    const QString projectOwner = PageLinkingRetriever::ownerProject();
    const bool projectHolds = retriever.owners.contains(projectOwner);

    EntitiesReplacer replacer(mCache);
    replacer.oldRef = oldRef;
    replacer.newRef = newRef;
    // The project's own settings change below, with its file.
    project->exploreEntities(&replacer, Project::ExploreAll & ~Project::ExploreProject, QStringList());

    // Stays in scope until the function returns, so it spans the page, album and project saves.
    const GenerationHooks::VersionedChangeBatch batch;
    for (const QString &owner : qAsConst(retriever.owners)) {
        // The project's marker is not a page key; its settings are handled at the end.
        if (owner == projectOwner)
            continue;
        // Each page is opened afresh by its key, changed through sync() and saved, apart from the
        // objects held in the cache.
        Page page;
        if (!page.openByKey(project, owner)) {
            failed << owner;
            continue;
        }
        page.sync(&replacer);
        if (!page.save(project))
            failed << owner;
    }

    const QStringList albums = GalleryTools::galleryKeys(project);
    for (const QString &key : albums) {
        // The replacer is shared, so the flag is cleared for each album. Otherwise a hit in the
        // first album would make the second be saved too, even without the old value.
        replacer.replaced = false;
        GalleryObject album;
        if (!album.load(key, project)) {
            // A new album has no gallery.xml yet; one that is there but unreadable is reported.
            if (QFileInfo::exists(GalleryObject::galleryFilePath(key, project)))
                failed << key;
            continue;
        }
        album.sync(&replacer);
        if (!replacer.replaced)
            continue;
        replacer.replaced = false;
        // The version carries the album's lists and pages into the next generation run.
        QString reason;
        if (!GalleryTools::saveNewVersion(project, key, album, &reason)) {
            SLLOG(LogProjectFailure) << QStringLiteral("ProjectEntitiesReplacer::replace") << reason;
            failed << key;
        }
    }

    // The URL manager saves nothing itself: the project's settings would stay in memory only.
    if (projectHolds && !project->changeProject([project, &replacer] { project->sync(&replacer); }, {}, nullptr))
        failed << projectOwner;

    if (!failed.isEmpty())
        SLLOG(LogProjectFailure) << QStringLiteral("ProjectEntitiesReplacer::replace") << QStringLiteral("not written:")
                                 << failed;
    // Assigned on success as well, so a list left from an earlier call is emptied.
    if (notWritten)
        *notWritten = failed;
    return failed.isEmpty();
}
