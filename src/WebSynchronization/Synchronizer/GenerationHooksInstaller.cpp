// Installs, when the application object is built, how the components that hand a run files of
// their own make those units: the album of a carousel or a gallery grid, the handler of a form;
// the run's generation log; and how the model's changes reach the logs and the published marker.

#include "src/Components/Carousel/DataCompCarousel.h"
#include "src/Components/Form/DataCompContactForm.h"
#include "src/Components/Form/EntityFormulary.h"
#include "src/Components/Gallery/DataCompGallery.h"
#include "src/Components/Shop/EntityShopPage.h"
#include "platform/log/Log.h"
#include "src/Core/Entities/EntityRefImage.h"
#include "src/Core/Entities/EntitySynchronisable/EntityImage.h"
#include "src/Core/Entities/EntitySynchronisable/EntityPage.h"
#include "src/Core/Project/Project.h"
#include "src/Core/Project/ProjectLocalizationProperties.h"
#include "src/Elements/GenerationHooks.h"
#include "src/FrameGalleryManager/EntityGallery.h"
#include "src/FrameGalleryManager/EntityRefGallery.h"
#include "src/WebSynchronization/GlobalWebSiteRefresher.h"
#include "src/WebSynchronization/ImageSynchroCentralizer/ImageSynchroCentralizer.h"
#include "src/WebSynchronization/ImageSynchroCentralizer/ImageSynchroEntry.h"
#include "src/WebSynchronization/OutputPath.h"
#include "src/WebSynchronization/PageSynchroContext.h"
#include "src/WebSynchronization/PublicationSettings/PublicationSettings.h"
#include "src/WebSynchronization/PublicationSettings/PublicationSettingsMgr.h"
#include "src/WebSynchronization/SynchroLogger/ObsoleteOutputCleaner.h"
#include "src/WebSynchronization/SynchroLogger/RefreshKind.h"
#include "src/WebSynchronization/SynchroLogger/SynchroLogItem.h"
#include "src/WebSynchronization/SynchroLogger/SynchroLogJournal.h"
#include "src/WebSynchronization/SynchroLogger/SynchroLogger.h"
#include "src/WebSynchronization/SynchronizationContext.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

namespace {

// The album's unit comes last, after the units of its photos.
QList<EntitySynchronisable *> albumUnits(EntityGallery *gallery, SynchronizationContext *context)
{
    QList<EntitySynchronisable *> units = gallery->imageEntities(context);
    // Even when imageEntities returns nothing, the list still holds the album, so its own unit is
    // made.
    units.append(gallery);
    return units;
}

// The album unit of a carousel, as the run makes it.
void setUpCarouselAlbum(EntityGallery *gallery, DataCompCarousel *carousel, Project *project)
{
    // Shared by carouselUnits and carouselAlbumJson, so that the unit a run writes and the JSON
    // read on its own describe the same album. A setting added for one belongs here, or the two
    // drift apart.
    gallery->setCoverMode(carousel->coverMode());
    gallery->setGalleryRef(carousel->gallery(), project);
}

// The cast is unchecked: it holds because installGenerationHooks registers this function under the
// class name of DataCompCarousel. Without a context or a project, the album gets an empty language
// list.
QList<EntitySynchronisable *> carouselUnits(DataComponentSynchronizable *component, SynchronizationContext *context)
{
    auto *carousel = static_cast<DataCompCarousel *>(component);
    Project *project = context ? context->project() : nullptr;
    // On the heap, because the unit leaves in the returned list and is written later in the run;
    // carouselAlbumJson, done with its album at once, keeps it on the stack.
    auto *gallery = new EntityGallery(project, project ? project->langs() : QStringList(), EntityGallery::CarouselMode,
                                      carousel->unidComp());
    setUpCarouselAlbum(gallery, carousel, project);
    return albumUnits(gallery, context);
}

// Builds a throwaway album for one language and returns its JSON, writing no unit. A component
// that is no carousel gives an empty array.
QByteArray carouselAlbumJson(DataComponentSynchronizable *component, SynchronizationContext *context,
                             const QString &lang)
{
    // Checked here, unlike in the unit makers: setAlbumJson takes no class name, so nothing in the
    // registration fixes the component's type.
    auto *carousel = qobject_cast<DataCompCarousel *>(component);
    if (!carousel)
        return QByteArray();
    Project *project = context ? context->project() : nullptr;
    EntityGallery gallery(project, QStringList{lang}, EntityGallery::CarouselMode, carousel->unidComp());
    setUpCarouselAlbum(&gallery, carousel, project);
    // The album's unit writes outside any page: its banners' links are not the page's.
    PageSynchroContext *page = context ? context->pageSynchroContext() : nullptr;
    if (page)
        context->setPageSynchroContext(nullptr);
    const QByteArray json = gallery.jsonContent(context, &gallery.album(), lang);
    // The caller may still be in the middle of that page, so its context goes back before the
    // return. An early exit added between the two calls would leave the rest of the page without
    // one.
    if (page)
        context->setPageSynchroContext(page);
    return json;
}

// Follows the path of carouselUnits, with ComponentMode and no cover mode. The unchecked cast
// again rests on the class name given at registration.
QList<EntitySynchronisable *> galleryUnits(DataComponentSynchronizable *component, SynchronizationContext *context)
{
    auto *grid = static_cast<DataCompGallery *>(component);
    Project *project = context ? context->project() : nullptr;
    auto *gallery = new EntityGallery(project, project ? project->langs() : QStringList(), EntityGallery::ComponentMode,
                                      grid->unidComp());
    gallery->setGalleryRef(grid->gallery(), project);
    return albumUnits(gallery, context);
}

QList<EntitySynchronisable *> formUnits(DataComponentSynchronizable *component, SynchronizationContext *context)
{
    const Project *project = context ? context->project() : nullptr;
    // A project without localization properties gives an empty list rather than a null
    // dereference; the form's unit is made all the same.
    const QStringList langs = project && project->localizationProperties() ? project->localizationProperties()->langs()
                                                                           : QStringList();
    return {new EntityFormulary(static_cast<DataCompContactForm *>(component), langs)};
}

// The generation log of the publication's output: the local publication folder's when that is
// on, else the output folder's. The settings file is read as it is: no older file is moved here.
QString publicationLogPath(Project *project)
{
    PublicationSettings settings;
    const QString file = PublicationSettingsMgr(project).settingsFilePath();
    // A missing file or a failed read falls back to the default local settings below, so that
    // values from a half-read file never choose the folder.
    const bool read = !file.isEmpty() && QFileInfo::exists(file) && settings.read(file);
    const LocalPublicationSettings none;
    const QString root = SynchronizationContext::publicationRootPath(project, read ? settings.localPublication() : none);
    // Joined without a separator: the root path has to end with its slash. An empty root stays
    // empty, which publishedPageFiles takes as having no log.
    return root.isEmpty() ? QString() : root + SynchroLogger::fileName();
}

// What a log file and its journal were when last read: read again only when either changed.
QString fileStamp(const QString &path)
{
    // A file of 2048 bytes changed at 1700000000000 ms gives "2048@1700000000000"; an absent file
    // gives an empty string, so appearing or vanishing changes the stamp too.
    const QFileInfo info(path);
    return info.exists() ? QString::number(info.size()) + QLatin1Char('@')
                               + QString::number(info.lastModified().toMSecsSinceEpoch())
                         : QString();
}

// Maps each output file of the logged page units, cleaned and in lower case, to the key of its
// page. The result is kept per log path and reused while the stamps of the log and its journal
// stay the same.
QHash<QString, QString> publishedPageFiles(Project *project)
{
    const QString logPath = publicationLogPath(project);
    if (logPath.isEmpty())
        return {};
    // Taken before the files are read: if a run writes to them meanwhile, the result is kept under
    // the older stamp and the next call reads again.
    const QString stamp = fileStamp(logPath) + QLatin1Char('/') + fileStamp(SynchroLogJournal::journalPath(logPath));
    // Runs name pages on their own threads.
    static QMutex mutex;
    static QHash<QString, QPair<QString, QHash<QString, QString>>> cache;
    // Held during the load as well, so threads asking together wait for one reading instead of
    // each parsing the log.
    QMutexLocker locker(&mutex);
    const auto cached = cache.constFind(logPath);
    if (cached != cache.constEnd() && cached->first == stamp)
        return cached->second;
    SynchroLogger log;
    if (QFileInfo::exists(logPath))
        log.load(logPath);
    // Replayed even without a log file: a first run that was killed leaves just its journal.
    SynchroLogJournal::replay(logPath, &log);
    // A page unit's key is its page's key, then its files.
    const QLatin1String pageKeyEnd(".xml_");
    QHash<QString, QString> files;
    for (const SynchroLogItem *item : log.items()) {
        const QString kind = item->entityClass();
        // Class names are compared exactly, so a shop page, though a kind of page, needs its own
        // test.
        if (kind != QLatin1String(EntityPage::staticMetaObject.className())
            && kind != QLatin1String(EntityShopPage::staticMetaObject.className()))
            continue;
        const int end = item->key().indexOf(pageKeyEnd);
        if (end < 0)
            continue;
        // The 4 keeps ".xml" and drops the underscore: in "home.xml_home.html" the mark is found
        // at 4, and the first 8 characters give "home.xml".
        const QString pageKey = item->key().left(end + 4);
        for (const QString &file : item->files())
            files.insert(OutputPath::cleaned(file).toLower(), pageKey);
    }
    cache.insert(logPath, qMakePair(stamp, files));
    return files;
}

// The index's entry for the picture, and its image written now into the run's output.
const ImageSynchroEntry *makeMissingImage(SynchronizationContext *context, const EntityRefImage *image)
{
    // Returns the entry once its image is written, and null when there is no index, no entry or
    // the write fails.
    Project *project = context ? context->project() : nullptr;
    ImageSynchroCentralizer *index = project ? project->imageSynchroCentralizer() : nullptr;
    PageSynchroContext *page = context ? context->pageSynchroContext() : nullptr;
    const ImageSynchroEntry *entry = index ? index->addMissingEntry(image, page ? page->pageKey : QString()) : nullptr;
    if (!entry)
        return nullptr;
    SLLOG(LogInfo) << QStringLiteral("image made for a page that the index did not hold:")
                   << (page ? page->pageKey : QString()) << entry->imageKey();
    EntityImage unit(project);
    unit.setFromEntry(entry);
    // The entry's key is relative to the resources folder. Synchronizer::retrieveImageEntities
    // sets up its image units by the same steps, so both must change together.
    unit.setSourcePath(OutputPath::resolve(project->path(Project::ResourcesFolder), entry->key()));
    if (unit.synchronize(context))
        return entry;
    // Null alone does not tell a failed write from a picture that got no entry; this flag marks
    // the failed write on the page's context.
    if (page)
        page->missingImageFailed = true;
    return nullptr;
}

// Unit makers are stored by component class name, and their unchecked casts depend on each pair
// below matching.
void installGenerationHooks()
{
    GenerationHooks::setImageMaker(makeMissingImage);
    GenerationHooks::setUnitMaker(DataCompCarousel::staticMetaObject.className(), carouselUnits);
    GenerationHooks::setAlbumJson(carouselAlbumJson);
    GenerationHooks::setUnitMaker(DataCompGallery::staticMetaObject.className(), galleryUnits);
    GenerationHooks::setUnitMaker(DataCompContactForm::staticMetaObject.className(), formUnits);

    GenerationHooks::RunLog runLog;
    runLog.create = [](QObject *parent) { return new SynchroLogger(parent); };
    runLog.fileName = SynchroLogger::fileName();
    runLog.cleanUnused = &ObsoleteOutputCleaner::clean;
    runLog.writtenPageFiles = &publishedPageFiles;
    GenerationHooks::setRunLog(runLog);

    GenerationHooks::Refresh refresh;
    refresh.removePublishedMarker = &GlobalWebSiteRefresher::removePublishedMarker;
    refresh.versionedChange = &GlobalWebSiteRefresher::noteVersionedChange;
    refresh.holdAnnouncements = &GlobalWebSiteRefresher::holdAnnouncements;
    refresh.releaseAnnouncements = &GlobalWebSiteRefresher::releaseAnnouncements;
    refresh.dependantsOfPage = &GlobalWebSiteRefresher::forceRefreshDependantElementsOfPage;
    refresh.pages = &GlobalWebSiteRefresher::forceRefreshPages;
    refresh.searchIndex = &GlobalWebSiteRefresher::forceRefreshSearchIndex;
    // Wrapped because forceRefreshProjectElements also takes a kind, which settles how the strings
    // are read: as page keys here, as key prefixes in unitsByPrefix. Both pass its result and
    // error text through.
    refresh.pageOutputs = [](Project *project, const QStringList &pageKeys, QString *error) {
        return GlobalWebSiteRefresher::forceRefreshProjectElements(project, GlobalWebSiteRefresher::PageDependantsKind,
                                                                   pageKeys, error);
    };
    refresh.unitsByPrefix = [](Project *project, const QStringList &keyPrefixes, QString *error) {
        return GlobalWebSiteRefresher::forceRefreshProjectElements(project, RefreshPagesByPrefix, keyPrefixes, error);
    };
    GenerationHooks::setRefresh(refresh);
}

} // namespace

// Qt calls the function while the QCoreApplication is being constructed, so the hooks are not
// there for code that runs earlier, such as static initializers. Nothing else refers to it: in a
// static library, the linker may drop this object file and the hooks with it.
Q_COREAPP_STARTUP_FUNCTION(installGenerationHooks)
