#include "SynchronizationContext.h"

#include "OutputPath.h"
#include "PageSynchroContext.h"
#include "platform/log/Log.h"
#include "src/Core/Entities/EntityRefImage.h"
#include "src/Core/Entities/EntitySynchronisable/EntitySynchronisable.h"
#include "src/Core/Page/Page.h"
#include "src/Core/Page/SnapshotElement.h"
#include "src/Core/Project/Project.h"
#include "src/Core/Project/ProjectFilesCheck.h"
#include "src/Core/Styles/TextStyleManager.h"
#include "src/Core/WebFonts/WebFontManager.h"
#include "src/Elements/GenerationHooks.h"
#include "src/FrameGalleryManager/GalleryObject.h"
#include "src/FrameGalleryManager/GalleryTools.h"
#include "src/WebSynchronization/ImageSynchroCentralizer/ImageSynchroCentralizer.h"
#include "src/WebSynchronization/ImageSynchroCentralizer/ImageSynchroEntry.h"
#include "zarncommon/Files/FileUtils.h"
#include "zarnkit/MessagesLocalization/LocalizedMessage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

// The message naming the first image of the index whose source is there but does not read: the
// index keeps the entries of such a source, and its published copy would go if the run went on.
QString unreadableImageSource(Project *project)
{
    ImageSynchroCentralizer *index = project->imageSynchroCentralizer();
    if (!index)
        return QString();
    const QString resources = Project::buildPath(project, Project::ResourcesFolder);
    for (const ImageSynchroEntry *entry : index->entries()) {
        const QString source = OutputPath::resolve(resources, entry->key());
        if (FileUtils::isUnreadableEntry(source)) {
            return QCoreApplication::translate("SynchronizationContext", "The image %1 cannot be read.")
                .arg(QDir::toNativeSeparators(source));
        }
    }
    return QString();
}

} // namespace

SynchronizationContext::SynchronizationContext(Project *project, QObject *parent)
    : QObject(parent)
    , mProject(project)
    , mLogger(GenerationHooks::createRunLog(this))
    , mPageCache(100)
    , mRunImages(std::make_shared<RunImages>())
{
}

SynchronizationContext::~SynchronizationContext()
{
    mPageCache.clear();
}

Project *SynchronizationContext::project() const
{
    return mProject.data();
}

void SynchronizationContext::setLocalPublicationSettings(bool enabled, const QString &folderPath)
{
    mLocalPublication.setEnabled(enabled);
    mLocalPublication.setLocalFolder(folderPath);
}

void SynchronizationContext::setLocalPublication(const LocalPublicationSettings &settings)
{
    mLocalPublication.copy(settings);
}

void SynchronizationContext::shareRunOf(const SynchronizationContext *run)
{
    if (!run)
        return;
    mProject = run->mProject;
    mMode = run->mMode;
    mLocalPublication.copy(run->mLocalPublication);
    mSynchronizer = run->mSynchronizer;
    mPublishedImages = run->mPublishedImages;
    mRunImages = run->mRunImages;
    mAlbumUses = run->mAlbumUses;
}

QString SynchronizationContext::rootPath() const
{
    switch (mMode) {
    case PreviewMode:
        return Project::buildPath(mProject, Project::PreviewRoot);
    case PublicationMode:
        return publicationRootPath(mProject, mLocalPublication);
    default:
        return QString();
    }
}

QString SynchronizationContext::publicationRootPath(Project *project, const LocalPublicationSettings &local)
{
    if (!local.isEnabled())
        return Project::buildPath(project, Project::WebHtmlFolder);
    // An empty folder would make the root "/", the top of the file system.
    return local.folderPath();
}

QString SynchronizationContext::logFilePath() const
{
    const QString name = GenerationHooks::runLogFileName();
    return name.isEmpty() ? QString() : rootPath() + name;
}

void SynchronizationContext::registerEntity(EntitySynchronisable *unit)
{
    if (!unit)
        return;
    unit->setParent(this);
    mEntities.insert(unit->key(), unit);
}

void SynchronizationContext::queueEntity(EntitySynchronisable *unit)
{
    if (unit)
        mEntitiesToSynchronize << unit;
}

QStringList SynchronizationContext::takeWarnings()
{
    QStringList taken;
    taken.swap(mWarnings);
    return taken;
}

EntitySynchronisable *SynchronizationContext::entity(const QString &key) const
{
    return mEntities.value(key);
}

Page *SynchronizationContext::page(const QString &key, QString *error)
{
    if (key.isEmpty())
        return nullptr;
    if (Page *cached = mPageCache.object(key))
        return cached;
    const QString path = Project::joinKey(Project::buildPath(mProject, Project::ElementsFolder), key);
    if (path.isEmpty())
        return nullptr;
    auto *loaded = new Page;
    if (!loaded->open(path, pageSnapshot(key))) {
        delete loaded;
        // A project folder gone is no page removed either.
        if (error && FileUtils::entryExists(path))
            *error = ProjectFilesCheck::unreadablePage(path);
        else if (error && mProject)
            *error = ProjectFilesCheck::projectFolderGone(mProject->folder());
        return nullptr;
    }
    mPageCache.insert(key, loaded, 1);
    return loaded;
}

SnapshotElement *SynchronizationContext::pageSnapshot(const QString &key) const
{
    return mProject ? mProject->getPageSnapshot(key) : nullptr;
}

PublishedImage SynchronizationContext::publishedImage(const EntityRefImage *image, bool withVersion)
{
    PublishedImage published;
    if (!image || image->isEmpty())
        return published;
    published.path = mPublishedImages.value(image->entityKey());
    ImageSynchroCentralizer *index = mProject ? mProject->imageSynchroCentralizer() : nullptr;
    if (published.path.isEmpty() && index) {
        QMutexLocker locker(&mRunImages->lock);
        if (!image->fileExists(mProject))
            return keptCopyOfMissingPicture(index, image, withVersion);
        // A page saved since the run listed it, or a snapshot of other sizes than its page: the
        // picture is made now, so that the page never names an image that is not there.
        if (!index->entryFor(image)) {
            if (const ImageSynchroEntry *made = GenerationHooks::makeMissingImage(this, image)) {
                mRunImages->made << made;
                mRunImages->madeKeys.insert(image->entityKey());
            }
        }
        // The entry lives in this run's index only, whichever page's call made it.
        published.made = mRunImages->madeKeys.contains(image->entityKey());
        published.path = index->findPublicationFile(image, withVersion);
    }
    published.path = EntitySynchronisable::shortenFileName(published.path, isPreview());
    return published;
}

QString SynchronizationContext::publishedImagePath(const EntityRefImage *image, bool withVersion,
                                                   PublishedImage::Use use)
{
    const PublishedImage published = publishedImage(image, withVersion);
    if (mPageSynchroContext && image)
        mPageSynchroContext->notePublishedImage(image->key(), published, use);
    return published.path;
}

PublishedImage SynchronizationContext::keptCopyOfMissingPicture(const ImageSynchroCentralizer *index,
                                                                 const EntityRefImage *image, bool withVersion) const
{
    // The copy of the variant asked for, else one of the same picture at other sizes: the
    // run's cleaning has deleted what is obsolete, so the root holds what the site keeps.
    PublishedImage published;
    published.missing = PublishedImage::LeftOut;
    const ImageSynchroEntry *exact = index->entryFor(image);
    const ImageSynchroEntry *kept = nullptr;
    if (exact && holdsPublishedCopy(exact))
        kept = exact;
    const QList<ImageSynchroEntry *> entries = kept ? QList<ImageSynchroEntry *>() : index->entries();
    for (const ImageSynchroEntry *entry : entries) {
        if (entry->key() == image->key() && entry->type() == image->type() && holdsPublishedCopy(entry)) {
            kept = entry;
            break;
        }
    }
    if (!kept)
        return published;
    published.missing = kept == exact ? PublishedImage::CopyKept : PublishedImage::OtherCopyKept;
    published.path = kept->publishFile();
    if (withVersion)
        published.path += QStringLiteral("?v=") + QString::number(kept->mod(), 32);
    published.path = EntitySynchronisable::shortenFileName(published.path, isPreview());
    return published;
}

bool SynchronizationContext::holdsPublishedCopy(const ImageSynchroEntry *entry) const
{
    const QString file = EntitySynchronisable::shortenFileName(entry->publishFile(), isPreview());
    const QString path = OutputPath::resolve(rootPath(), file);
    return !path.isEmpty() && QFileInfo(path).isFile();
}

void SynchronizationContext::noteAlbumUse(const QString &folder, const QString &albumKey,
                                          const QStringList &keptPhotos, const QStringList &leftOutPhotos)
{
    AlbumUse &use = mAlbumUses[folder];
    use.albumKey = albumKey;
    use.keptPhotos = keptPhotos;
    use.leftOutPhotos = leftOutPhotos;
    if (mPageSynchroContext && !mPageSynchroContext->pageKey.isEmpty() && !use.pages.contains(mPageSynchroContext->pageKey))
        use.pages << mPageSynchroContext->pageKey;
}

const SynchronizationContext::AlbumUse *SynchronizationContext::albumUse(const QString &folder) const
{
    const auto found = mAlbumUses.constFind(folder);
    return found == mAlbumUses.cend() ? nullptr : &found.value();
}

QList<const ImageSynchroEntry *> SynchronizationContext::takeMadeImages()
{
    QMutexLocker locker(&mRunImages->lock);
    return std::exchange(mRunImages->made, {});
}

void SynchronizationContext::setPublishedImagePath(const QString &imageKey, const QString &path)
{
    mPublishedImages.insert(imageKey, path);
}

QString SynchronizationContext::translate(const QString &key, const QString &lang) const
{
    QString language = lang;
    if (language.isEmpty() && mPageSynchroContext)
        language = mPageSynchroContext->webMessagesLang;
    if (language.isEmpty())
        language = QStringLiteral("en");
    const QString text = LocalizedMessage::translate(key, language);
    return text.isEmpty() ? QLatin1Char('*') + key + QLatin1Char('*') : text;
}

bool SynchronizationContext::prepareProjectFiles(QString *error)
{
    Project *project = mProject;
    if (!project)
        return true;
    QString failure;
    const QStringList keys = project->allPageKeys();
    const QString elements = Project::buildPath(project, Project::ElementsFolder);
    for (const QString &key : keys) {
        // A summary made from the page file as it is now tells the run all it needs.
        const SnapshotElement *snapshot = project->getPageSnapshot(key);
        if (snapshot && snapshot->describesPageFile(Project::joinKey(elements, key)))
            continue;
        if (Page *loaded = page(key, &failure))
            renewSnapshotIfStale(loaded);
        else if (!failure.isEmpty())
            break;
    }
    for (const QString &key : GalleryTools::galleryKeys(project)) {
        if (!failure.isEmpty())
            break;
        const QString path = GalleryObject::galleryFilePath(key, project);
        if (QFileInfo::exists(path) && !GalleryObject().load(key, project))
            failure = tr("The album %1 cannot be read.").arg(QDir::toNativeSeparators(path));
    }
    if (failure.isEmpty()) {
        TextStyleManager styles(project, TextStyleManager::ReadOnly);
        if (QFileInfo::exists(styles.filePath()) && !styles.loadStyles())
            failure = tr("The text styles %1 cannot be read.").arg(QDir::toNativeSeparators(styles.filePath()));
    }
    if (failure.isEmpty()) {
        WebFontManager fonts(project, TextStyleManager::ReadOnly);
        if (QFileInfo::exists(fonts.filePath()) && !fonts.loadWebFonts())
            failure = tr("The web fonts %1 cannot be read.").arg(QDir::toNativeSeparators(fonts.filePath()));
    }
    // The sources of the image index are not read here, only checked: one that is there but
    // does not read would lose its published copy.
    if (failure.isEmpty())
        failure = unreadableImageSource(project);
    if (failure.isEmpty())
        return true;
    SLLOG(LogFailure) << QStringLiteral("SynchronizationContext::prepareProjectFiles") << failure;
    if (error)
        *error = failure;
    return false;
}

void SynchronizationContext::renewSnapshotIfStale(Page *page)
{
    Project *project = mProject;
    const QString key = page->key();
    SnapshotElement *snapshot = project->getPageSnapshot(key);
    if (snapshot && snapshot->isMadeFrom(page, project)) {
        // The same state in another file (copied, restored) or a summary of an older form:
        // only what the run reads instead of the page is brought up to date, from the bytes read.
        snapshot->setGatheringInfo(page);
        snapshot->setPageStamp(page->contentStamp());
        const QString file = SnapshotElement::filePath(project, key);
        QString error;
        if (!snapshot->save(file, QString(), &error))
            SLLOG(LogFailure) << QStringLiteral("SynchronizationContext::renewSnapshotIfStale") << file << error;
        return;
    }
    SLLOG(LogInfo) << QStringLiteral("snapshot made from another state of the page, renewed:") << key;
    // Marks made during a run wait for its end in its log's journal; one that cannot be
    // written leaves that log's next run to find the units up to date, so it is logged.
    QString error;
    // The snapshot is a cache: one not written is made again from the page, and logged.
    (void)page->updateSnapshotAndDependants(project, page->screenIndependentParts(), page->components(), &error);
    if (!error.isEmpty())
        SLLOG(LogFailure) << QStringLiteral("SynchronizationContext::renewSnapshotIfStale") << error;
    // The version may be the same while the content is not: the page's own documents go too.
    if (!GenerationHooks::refreshUnitsByPrefix(project, {key + QLatin1Char('_')}, &error))
        SLLOG(LogFailure) << QStringLiteral("SynchronizationContext::renewSnapshotIfStale") << error;
}

void SynchronizationContext::cleanUnusedEntities()
{
    GenerationHooks::cleanUnusedOutput(this);
}

bool SynchronizationContext::enterSubPage(const QString &key)
{
    if (key.isEmpty() || mSubPageChain.contains(key) || mSubPageChain.size() >= maxSubPageDepth())
        return false;
    if (mPageSynchroContext && mPageSynchroContext->pageKey == key)
        return false;
    mSubPageChain.append(key);
    return true;
}

void SynchronizationContext::leaveSubPage()
{
    if (!mSubPageChain.isEmpty())
        mSubPageChain.removeLast();
}
