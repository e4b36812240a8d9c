#pragma once

#include "src/sitelune_global.h"

#include "src/WebSynchronization/PublicationSettings/LocalPublicationSettings.h"
#include "PublishedImage.h"

#include <QCache>
#include <QHash>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QString>
#include <QThread>

#include <memory>

class EntityRefImage;
class EntitySynchronisable;
class ImageSynchroCentralizer;
class ImageSynchroEntry;
class Page;
class PageSynchroContext;
class Project;
class SnapshotElement;
class SynchroLogger;

// What one generation run shares: its private project, its mode, the output root and its
// generation log, the units gathered and those to write, and the pages loaded for the run.
// Used only on the run's thread.
class SITELUNE_EXPORT SynchronizationContext : public QObject
{
    Q_OBJECT
public:
    enum Mode { NoMode = 0, PreviewMode = 1, PublicationMode = 2 };

    explicit SynchronizationContext(Project *project = nullptr, QObject *parent = nullptr);
    ~SynchronizationContext() override;

    // Null once the project is gone.
    Project *project() const;

    int mode() const { return mMode; }
    void setMode(int mode) { mMode = mode; }
    bool isPreview() const { return mMode == PreviewMode; }

    // A local publication writes the published site into the user's folder.
    void setLocalPublicationSettings(bool enabled, const QString &folderPath);
    void setLocalPublication(const LocalPublicationSettings &settings);
    // The run's own copy: later changes to the project's settings do not reach it.
    const LocalPublicationSettings &localPublication() const { return mLocalPublication; }
    bool localPublicationEnabled() const { return mLocalPublication.isEnabled(); }

    // Makes this context one for writing pages of the run on another thread: the run's mode,
    // output root, local publication, thread and published image paths, with a current page
    // and a page cache of its own.
    void shareRunOf(const SynchronizationContext *run);

    // The thread running the context, asked whether interruption was requested.
    QThread *synchronizer() const { return mSynchronizer; }
    void setSynchronizer(QThread *thread) { mSynchronizer = thread; }

    // The output root of the run, ending with "/"; empty without mode or project.
    QString rootPath() const;
    // The output root of a publication: the local folder when that is on, else the output folder.
    static QString publicationRootPath(Project *project, const LocalPublicationSettings &local);
    // Empty without the generation, which owns the log.
    QString logFilePath() const;
    // Created by the generation; null without it.
    SynchroLogger *logger() { return mLogger; }

    // When each unit was last written as the server holds it (the publication log's write times,
    // by key); 0 for a unit the server does not hold or without a server.
    qint64 publishedWriteTime(const QString &key) const { return mPublishedWriteTimes.value(key); }
    void setPublishedWriteTimes(const QHash<QString, qint64> &times) { mPublishedWriteTimes = times; }

    // Set only while one page is being gathered or written.
    PageSynchroContext *pageSynchroContext() const { return mPageSynchroContext; }
    void setPageSynchroContext(PageSynchroContext *page) { mPageSynchroContext = page; }

    // Takes the unit; a unit of a key already present replaces it in the registry.
    void registerEntity(EntitySynchronisable *unit);
    // Appends a registered unit to the units to write.
    void queueEntity(EntitySynchronisable *unit);
    EntitySynchronisable *entity(const QString &key) const;
    const QMap<QString, EntitySynchronisable *> &entities() const { return mEntities; }
    const QList<EntitySynchronisable *> &entitiesToSynchronize() const { return mEntitiesToSynchronize; }
    // A unit that the run registers but neither writes, sends nor removes: what the output root
    // and the server hold of it stays as it is, and the logs keep it for the next run.
    void leaveOut(const QString &key) { mLeftOut.insert(key); }
    bool isLeftOut(const QString &key) const { return mLeftOut.contains(key); }
    // A unit left out whose output is not the one the site now asks for: the run does not
    // publish the whole site.
    void noteLeftOutChange() { mLeftOutChanged = true; }
    bool leftOutChanged() const { return mLeftOutChanged; }

    // What the run met and left as it was, for the run to tell the user once.
    void addWarning(const QString &message) { mWarnings << message; }
    QStringList takeWarnings();

    // Loaded once per run and kept among the 100 most recent; null when it cannot be read, with
    // the error text when its file is there all the same or the project folder has gone: a page
    // that does not read is no removed page. Hold a page across later calls through a QPointer: older pages are evicted.
    Page *page(const QString &key, QString *error = nullptr);
    SnapshotElement *pageSnapshot(const QString &key) const;
    // Keyed by page key; each page costs 1.
    QCache<QString, Page> &pageCache() { return mPageCache; }

    // What the run publishes of the image, its path shortened in previews and empty when it is
    // not published. A picture whose file is missing shows the copy that the output root holds
    // of it, at the sizes asked or else at others, and nothing without one. A variant that the
    // index lacks while its file is there is made now, under the run's image lock.
    PublishedImage publishedImage(const EntityRefImage *image, bool withVersion);
    // The path of publishedImage(), noted on the current page as the page uses the picture.
    QString publishedImagePath(const EntityRefImage *image, bool withVersion,
                               PublishedImage::Use use = PublishedImage::InContent);
    // Records the published path of an image (by its entity key) for this run only; it wins
    // over the project's image index.
    void setPublishedImagePath(const QString &imageKey, const QString &path);
    // The entries of the images that the run made while writing, for pages that asked for a
    // picture its index did not hold, since last taken: the run logs their units.
    QList<const ImageSynchroEntry *> takeMadeImages();

    // What the run makes of one use of an album (a carousel, a gallery grid, the album a link
    // opens), as gathered: the photos whose file is missing and whose published photo and
    // thumbnail the output root and the log hold, which the site goes on showing; those missing
    // without such a copy, which the site leaves out; and the pages that show the use.
    struct AlbumUse
    {
        QString albumKey;
        QStringList keptPhotos;
        QStringList leftOutPhotos;
        QStringList pages;
    };
    // Notes the use published in folder (GalleryTools::galleryPublishedFolder()) with the page
    // being gathered, if any; noted again, the use takes the photos of the last note and keeps
    // its pages. Made on the run's thread while it gathers: the contexts that write its pages
    // read what was noted before they were made.
    void noteAlbumUse(const QString &folder, const QString &albumKey, const QStringList &keptPhotos,
                      const QStringList &leftOutPhotos);
    // Null for a use the run has not gathered.
    const AlbumUse *albumUse(const QString &folder) const;
    const QMap<QString, AlbumUse> &albumUses() const { return mAlbumUses; }

    // The sub pages being written inside the current page, outermost first. Entering refuses
    // (false) the current page, a page already on the chain and a chain already at the
    // depth limit, so that pages including each other end without a snapshot to tell.
    bool enterSubPage(const QString &key);
    void leaveSubPage();
    int subPageDepth() const { return mSubPageChain.size(); }
    static int maxSubPageDepth() { return 8; }

    // The web message in the language, else in the page's web-messages language, else in
    // "en"; "*key*" when there is none.
    QString translate(const QString &key, const QString &lang) const;

    // Reads, before the run gathers anything or reads its log, every page and album, the text
    // styles and the web fonts of the project: a file that is there but does not read would look
    // removed or empty, and its output would be deleted or emptied. False with a message naming the file. A page whose
    // snapshot was made from another state of it (an edit cut short before the snapshot was
    // written) gets a new snapshot, and its documents and dependants are made stale. A page
    // whose summary was made from its file as it is now is not read: the run gathers it from
    // the summary, and reads it only to write it.
    [[nodiscard]] bool prepareProjectFiles(QString *error);

    // Deletes from the output root what the log holds and no registered unit writes.
    void cleanUnusedEntities();

private:
    void renewSnapshotIfStale(Page *page);
    // Called under the run's image lock.
    PublishedImage keptCopyOfMissingPicture(const ImageSynchroCentralizer *index, const EntityRefImage *image,
                                            bool withVersion) const;
    bool holdsPublishedCopy(const ImageSynchroEntry *entry) const;

    QPointer<Project> mProject;
    int mMode = NoMode;
    PageSynchroContext *mPageSynchroContext = nullptr;
    SynchroLogger *mLogger = nullptr;
    QPointer<QThread> mSynchronizer;
    QMap<QString, EntitySynchronisable *> mEntities;
    QList<EntitySynchronisable *> mEntitiesToSynchronize;
    LocalPublicationSettings mLocalPublication;
    QCache<QString, Page> mPageCache;
    QHash<QString, QString> mPublishedImages;
    // Shared by the contexts of one run, on its writing threads: the image index is read and
    // added to under its lock while pages are written.
    struct RunImages
    {
        QMutex lock;
        QList<const ImageSynchroEntry *> made;
        // The image keys of every entry made, for the whole run.
        QSet<QString> madeKeys;
    };
    std::shared_ptr<RunImages> mRunImages;
    QHash<QString, qint64> mPublishedWriteTimes;
    QMap<QString, AlbumUse> mAlbumUses;
    QStringList mSubPageChain;
    QSet<QString> mLeftOut;
    bool mLeftOutChanged = false;
    QStringList mWarnings;
};
