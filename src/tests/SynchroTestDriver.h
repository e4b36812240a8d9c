#pragma once

// Drives generated-site units the way a generation run does, for tests and benchmarks: copies
// the shared site project into a scratch folder, gathers its static, attached-file, image, page
// and site-wide units into a context, and writes the stale ones while recording each in the log.

#include "src/Core/Entities/EntityRefFile.h"
#include "src/Core/Entities/EntitySynchronisable/EntityFile.h"
#include "src/Core/Entities/EntitySynchronisable/EntityFileStatic.h"
#include "src/Core/Entities/EntitySynchronisable/EntityGlobalJsVariables.h"
#include "src/Core/Entities/EntitySynchronisable/EntityGlobalPhp.h"
#include "src/Core/Entities/EntitySynchronisable/EntityImage.h"
#include "src/Core/Entities/EntitySynchronisable/EntityPage.h"
#include "src/Core/Entities/EntitySynchronisable/EntitySearchEngine.h"
#include "src/Core/Page/Page.h"
#include "src/Core/Page/SnapshotElement.h"
#include "src/Core/Project/Project.h"
#include "src/Core/Styles/EntityGlobalTextStyle.h"
#include "src/FrameGalleryManager/EntityGallery.h"
#include "src/FrameGalleryManager/EntityRefGallery.h"
#include "src/Core/WebFonts/EntityGlobalWebFonts.h"
#include "src/WebSynchronization/ImageSynchroCentralizer/ImageSynchroCentralizer.h"
#include "src/WebSynchronization/ImageSynchroCentralizer/ImageSynchroEntry.h"
#include "src/WebSynchronization/SynchroLogger/SynchroLogger.h"
#include "src/WebSynchronization/SynchronizationContext.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace SynchroTestDriver {

// Copies a folder tree; false when a file cannot be copied.
inline bool copyTree(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(source);
        QDir().mkpath(QFileInfo(target).absolutePath());
        if (!QFile::copy(source, target))
            return false;
    }
    return true;
}

// Writes a picture with ImageMagick's convert; false when it fails.
inline bool makeImage(const QString &convert, const QString &path, const QSize &size)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QStringList arguments = {QStringLiteral("-size"),
                                   QStringLiteral("%1x%2").arg(size.width()).arg(size.height()),
                                   QStringLiteral("gradient:navy-orange"), path};
    return QProcess::execute(convert, arguments) == 0;
}

// The shared site project in folder: two images made here (one 3000x2000), one attached file.
inline bool prepareSiteProject(const QString &fixture, const QString &folder, const QString &convert)
{
    if (!copyTree(fixture, folder))
        return false;
    const QString images = folder + QStringLiteral("/resources/sl_images/");
    return makeImage(convert, images + QStringLiteral("photo_big.jpg"), QSize(3000, 2000))
           && makeImage(convert, images + QStringLiteral("logo.png"), QSize(240, 120));
}

// Registers the unit and queues it when the log says it is stale.
inline void addEntity(SynchronizationContext &context, EntitySynchronisable *unit)
{
    context.registerEntity(unit);
    if (!context.logger()->isSynchronized(unit))
        context.queueEntity(unit);
}

inline void addStaticUnits(SynchronizationContext &context, const QString &resources)
{
    for (EntityFileStatic *unit : EntityFileStatic::retrieveFolder(resources, 111))
        addEntity(context, unit);
}

// One unit per attached file that a page refers to; a missing source leaves the path empty.
inline void addFileUnits(SynchronizationContext &context)
{
    Project *project = context.project();
    QStringList seen;
    for (SnapshotElement *snapshot : project->allSnapshots()) {
        for (EntityRef *reference : snapshot->entities()) {
            auto *file = qobject_cast<EntityRefFile *>(reference);
            if (!file || file->key().isEmpty() || seen.contains(file->key()))
                continue;
            seen << file->key();
            auto *unit = new EntityFile;
            unit->setKey(file->key());
            const QString source = project->keyPath(Project::ResourcesFolder, file->key());
            unit->setSourcePath(QFileInfo::exists(source) ? source : QString());
            addEntity(context, unit);
        }
    }
}

// The albums that links open, as the synchronizer gathers them from the pages.
inline void addAlbumLinkUnits(SynchronizationContext &context)
{
    Project *project = context.project();
    for (SnapshotElement *snapshot : project->allSnapshots()) {
        for (EntityRef *reference : snapshot->entities()) {
            auto *album = qobject_cast<EntityRefGallery *>(reference);
            if (!album || !album->isLinkToGallery())
                continue;
            auto *gallery = new EntityGallery(project, project->langs(), EntityGallery::LinkMode, QString());
            gallery->setGalleryRef(album);
            gallery->setKey(album->key());
            for (EntitySynchronisable *image : gallery->imageEntities(&context))
                addEntity(context, image);
            addEntity(context, gallery);
        }
    }
}

inline void addImageUnits(SynchronizationContext &context)
{
    ImageSynchroCentralizer *index = context.project()->imageSynchroCentralizer();
    if (!index)
        return;
    for (const ImageSynchroEntry *entry : index->entries()) {
        auto *unit = new EntityImage(context.project());
        unit->setFromEntry(entry);
        addEntity(context, unit);
    }
}

// One unit per page of "pages/", a variant per site language, dated by its snapshot.
inline void addPageUnits(SynchronizationContext &context)
{
    Project *project = context.project();
    const QStringList languages = project->langs();
    for (const QString &key : project->pageKeys()) {
        SnapshotElement *snapshot = project->getPageSnapshot(key);
        if (!snapshot)
            continue;
        QList<EntityPage::Variant> variants;
        for (const QString &lang : languages)
            variants << EntityPage::Variant(snapshot->htmlFilename(project, lang, context.isPreview()), lang);
        auto *unit = new EntityPage(variants);
        unit->setPageInfo(key, snapshot->htmlName());
        unit->setListedState(&context, snapshot, EntityPage::pagesLinkedBySite(project));
        addEntity(context, unit);
    }
}

// The site-wide units: the scripts' variables, the common PHP file, a search index per language.
inline void addGlobalUnits(SynchronizationContext &context)
{
    Project *project = context.project();
    addEntity(context, new EntityGlobalJsVariables(project));
    addEntity(context, new EntityGlobalPhp(project));
    addEntity(context, new EntityGlobalTextStyle(project));
    addEntity(context, new EntityGlobalWebFonts(project));
    for (const QString &lang : project->langs())
        addEntity(context, new EntitySearchEngine(lang));
}

inline void gatherAll(SynchronizationContext &context, const QString &resources)
{
    addStaticUnits(context, resources);
    addFileUnits(context);
    addImageUnits(context);
}

// Writes the queue in order, recording and saving the log after each unit; the number of
// units written, or -1 when one fails.
inline int writeQueue(SynchronizationContext &context)
{
    int written = 0;
    for (EntitySynchronisable *unit : context.entitiesToSynchronize()) {
        if (unit->isNull())
            continue;
        if (!unit->synchronize(&context))
            return -1;
        context.logger()->setSynchronized(unit, &context);
        (void)context.logger()->save(context.logFilePath());
        ++written;
    }
    return written;
}

// A whole pass: load the log, gather (pages too when asked), clean, write.
inline int runPass(SynchronizationContext &context, const QString &resources, bool withPages = false)
{
    QDir().mkpath(context.rootPath());
    // As a run does before it reads its log: summaries of another state of their page are made anew.
    if (!context.prepareProjectFiles(nullptr))
        return -1;
    context.logger()->load(context.logFilePath());
    gatherAll(context, resources);
    if (withPages)
        addPageUnits(context);
    context.cleanUnusedEntities();
    return writeQueue(context);
}

// A whole site as a generation run writes it: the program's web resources from webResources
// ("all/", and "preview/" for a preview), pages, site-wide units, images and attached files.
inline int runSitePass(SynchronizationContext &context, const QString &webResources)
{
    QDir().mkpath(context.rootPath());
    // As a run does before it reads its log: summaries of another state of their page are made anew.
    if (!context.prepareProjectFiles(nullptr))
        return -1;
    context.logger()->load(context.logFilePath());
    addStaticUnits(context, webResources + QStringLiteral("/all"));
    if (context.isPreview())
        addStaticUnits(context, webResources + QStringLiteral("/preview"));
    addPageUnits(context);
    addGlobalUnits(context);
    addImageUnits(context);
    addFileUnits(context);
    addAlbumLinkUnits(context);
    context.cleanUnusedEntities();
    return writeQueue(context);
}

} // namespace SynchroTestDriver
