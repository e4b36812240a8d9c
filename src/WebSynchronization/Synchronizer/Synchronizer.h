#pragma once

#include "src/sitelune_global.h"

#include "src/WebSynchronization/GlobalWebSiteRefresher.h"
#include "src/WebSynchronization/WebPublisher/WebPublisher.h"
#include "zarncommon/Threads/Thread.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

class BrowserLauncher;
class EntityPage;
class EntitySynchronisable;
class MiniHttpServer;
class Project;
class SynchroLogJournal;
class SnapshotElement;
class SynchronizationContext;

// Generates a project's site on a worker thread, writing only the stale units, then shows it
// through the local preview server or publishes it. The object lives on the GUI thread; only
// run() and what it calls execute on the worker, on a private copy of the project.
class SITELUNE_EXPORT Synchronizer : public Thread
{
    Q_OBJECT
public:
    enum Mode { NoMode = 0, PreviewMode = 1, PublicationMode = 2 };

    explicit Synchronizer(QObject *parent = nullptr);
    ~Synchronizer() override;

    // Both first save, on the calling thread, the pages of the open project that wait for a
    // save (PagesToSaveAgain).
    void preview(const QString &projectFolder, int screen, bool forceRefresh);
    void publish(Project *project);

    bool isSynchronizing() const;
    // True while the thread runs and the generated files are not all written yet; false once
    // only the upload or the preview server start is left.
    bool isGenerating() const;
    bool hasError() const { return mError; }
    int errorCode() const { return mErrorCode; }
    // The publisher's error code when the last run was a publication (2: the server test
    // before publishing failed); 0 after a preview.
    int publicationErrorKind() const;
    int mode() const { return mMode; }
    // What the last publication did, read once it has ended: files sent to and removed from the
    // server, or a publication into the local folder, which sends nothing.
    int sentFileCount() const { return mSentFiles; }
    int removedFileCount() const { return mRemovedFiles; }
    bool publishedLocally() const { return mPublishedLocally; }
    // The last run stopped because the user kept the files of their own in the publication
    // folder: nothing was written there.
    bool keptFilesOfTheUser() const { return mKeptFilesOfTheUser; }
    // The last publication wrote into the local folder, not to a server, however it ended.
    bool publishesIntoFolder() const { return mPublishesIntoFolder; }
    // Files the last publication into the local folder wrote there.
    int writtenFileCount() const { return mWrittenFiles; }
    // The last publication wrote the whole site into a local folder that the project published
    // into before, since the folder held no log of it (a disk away, the folder emptied).
    bool folderLostItsPublication() const { return mFolderLostItsPublication; }
    // The last publication, however it ended, left nothing for the next one to write or send.
    bool leftNothingToPublish() const { return mLeftNothingToPublish; }
    // The last publication ended without marking the site published: the site changed after
    // the run began, and the change is left to publish.
    bool siteChangedDuringRun() const { return mSiteChanged; }
    // A change of the site came after the last publication began, up to now: one that came
    // after the run marked the site published is no more in what it published.
    bool siteChangedSinceStart() const;
    // How long the server may stay silent before a transfer of the publication is tried again,
    // in milliseconds; 0 keeps the transfer client's own.
    void setStallTimeout(int milliseconds) { mPublisher.setStallTimeout(milliseconds); }
    // Output file of the home page in the default language, found by the last gathering.
    QString homePageFile() const { return mHomePageFile; }
    // The address the browser opened for the last preview.
    QString previewUrl() const { return mPreviewUrl; }
    MiniHttpServer *previewServer() const;

    static QString generationMarkerName();
    static QString generationMarkerPath(const SynchronizationContext *context);

    // Gathering: registers every unit and queues the stale ones not left out, in writing order.
    void addEntity(SynchronizationContext *context, EntitySynchronisable *unit);
    template<typename T>
    void addEntities(SynchronizationContext *context, const QList<T *> &units)
    {
        for (T *unit : units)
            addEntity(context, unit);
    }
    void retrieveEntities(SynchronizationContext *context);
    void retrievePageEntities(SynchronizationContext *context);
    void retrieveImageEntities(SynchronizationContext *context);
    void retrieveEntities_synchronizable(SynchronizationContext *context);

public slots:
    void onPublishingFinished(const QString &url);
    void onPreviewFinished(const QString &rootPath, const QString &pageFile);
    void stopSynchro();
    void closeError();
    void onWarningHtaccessNotPublished();
    void onWarningHtaccessOverride(bool *override);
    void slot_httpServerStarted(const QString &serverAdress);

signals:
    void closeErrorRequested();
    void synchroStarted();
    void synchroStopped();
    void errorOccured();
    void generationFileFinished();
    void successfullyFinished();
    void publishingFinished(const QString &url);
    void previewFinished(const QString &rootPath, const QString &pageFile);
    void progress(qint64 done, qint64 total);
    void errorMessage(const QString &message);
    void progressMessage(const QString &message);

protected:
    void run() override;
    void setRunning(bool running);

private:
    void setUp(const QString &folder, int screen, int mode);
    void rememberCurrentPage();
    void runMainTask();
    void generate(SynchronizationContext *context);
    void checkRemoteHtaccess(SynchronizationContext *context);
    // Writes the stale units in order; the number written, with their files relative to the
    // output root; complete tells whether every stale unit was written.
    int synchronizeEntities(SynchronizationContext *context, QStringList *writtenFiles, bool *complete);
    [[nodiscard]] bool writeGenerationMarker(const SynchronizationContext *context);
    // A local publication: the output root is the user's folder.
    bool writesIntoTheUsersFolder(const SynchronizationContext *context) const;
    bool mayReplaceFilesOfTheUser(SynchronizationContext *context);
    void releaseClaims(SynchronizationContext *context, SynchroLogJournal *journal,
                       const QList<EntitySynchronisable *> &units, const QHash<int, QStringList> &claims);
    bool askToReplaceFilesOfTheUser(const QString &folder, const QStringList &files);
    void deliverPublication(SynchronizationContext *context);
    void publishToServer(SynchronizationContext *context);
    // The publication log that the run left holds the whole generation log: a run stopped
    // after its last transfer left nothing to send.
    bool serverHoldsTheSite(SynchronizationContext *context) const;
    QString publishedPageUrl(SynchronizationContext *context);
    QString preparePreview(const QString &root, const QString &pageFile, int port);
    void signalError();
    // Names, without stopping the run, a picture or attached file that the site uses and whose
    // source is gone; published tells that the output keeps a copy of it.
    void reportMissingSource(const QString &path, bool published);
    // Notes the pictures whose source is gone on a page unit just written.
    void notePageMissingPictures(const EntitySynchronisable *unit);
    // Names, without stopping the run, each picture whose source is gone with the pages written
    // by the run that show its published copy or go without it, in a line each; then each other
    // picture of the index whose source is gone.
    void reportMissingPictures(SynchronizationContext *context);
    // Names, without stopping the run, in a line for each album, its photos whose file is gone,
    // with the pages that keep showing their published copies and those published without them.
    void reportMissingAlbumPhotos(SynchronizationContext *context);
    // Queues the page, listed as up to date, when one of the component's units is an album
    // written again because photos whose file is gone are left out of it.
    void writePageLeavingOutPhotos(SynchronizationContext *context, EntityPage *page,
                                   const QList<EntitySynchronisable *> &units);
    // Names, without stopping the run, a page whose contact form has no address to send to, or
    // sends to texts that are no e-mail address.
    void reportFormWithoutRecipient(Project *project, const QString &pageKey, bool noAddress,
                                    const QStringList &notAddresses);
    // Names, without stopping the run, what needs the pages' whole addresses while the
    // website's address is not set: the sitemap and the social bar's share links.
    void reportRelativeAddresses(Project *project);
    void onBrowserFailed(const QString &url);
    void showBrowserFailure(const QString &title, const QString &url);
    QWidget *parentWidget() const;

    QString mProjectFolder;
    // The folder of the run's server for its log and marker, found when the run read its settings.
    QString mPublicationFolder;
    std::unique_ptr<Project> mPrivateProject;
    // Made on the GUI thread before the run reads the project, so that no change saved from then
    // on is logged as up to date by the run; it holds the run's log once that is known.
    std::unique_ptr<GlobalWebSiteRefresher::RunGuard> mRefreshGuard;
    QString mHomePageFile;
    // The pictures of the image index whose source is gone, by source key: true when the log
    // holds a copy of one of their variants.
    QMap<QString, bool> mMissingSources;
    // By source key, the pages written by the run that show a picture whose source is gone: with
    // the copy kept in the output, or without it.
    struct MissingPicture
    {
        QStringList keptOn;
        QStringList without;
    };
    QMap<QString, MissingPicture> mMissingPictures;
    QPointer<MiniHttpServer> mPreviewServer;
    QPointer<BrowserLauncher> mBrowserLauncher;
    int mMode = NoMode;
    int mScreen = 3;
    QString mPageFile;
    QString mPageKey;
    WebPublisher mPublisher;
    bool mRunning = false;
    mutable QMutex mRunningMutex;
    volatile bool mError = false;
    volatile bool mStopRequested = false;
    int mErrorCode = 0;
    int mSentFiles = 0;
    int mRemovedFiles = 0;
    bool mPublishedLocally = false;
    bool mKeptFilesOfTheUser = false;
    bool mPublishesIntoFolder = false;
    int mWrittenFiles = 0;
    bool mLeftNothingToPublish = false;
    // The site's changes counted when the publication began, on the GUI thread.
    quint64 mSiteChangesAtStart = 0;
    // Where the local folder's log stands once this run has written it, taken with that count.
    LocalFolderChanges::Position mChangesAtStart;
    bool mFolderLostItsPublication = false;
    bool mSiteChanged = false;
    QString mPreviewUrl;
    // The page opened after the last publication.
    QString mPublishedUrl;
};
