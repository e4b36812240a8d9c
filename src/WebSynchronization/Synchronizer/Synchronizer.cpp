#include "Synchronizer.h"

#include "fetchwire/FTP/FTPCurl.h"
#include "platform/files/WholeSaveFile.h"
#include "platform/log/Log.h"
#include "src/ComponentHtmlGeneration/HTMLFormatingUtils.h"
#include "src/Components/Form/DataCompContactForm.h"
#include "src/Components/Shop/EntityShopPage.h"
#include "src/Core/Entities/EntityRefFile.h"
#include "src/Core/Entities/EntityRefImage.h"
#include "src/Core/Entities/EntitySynchronisable/EntityFile.h"
#include "src/Core/Entities/EntitySynchronisable/EntityFileStatic.h"
#include "src/Core/Entities/EntitySynchronisable/EntityGlobalJsVariables.h"
#include "src/Core/Entities/EntitySynchronisable/EntityGlobalPhp.h"
#include "src/Core/Entities/EntitySynchronisable/EntityHtaccess.h"
#include "src/Core/Entities/EntitySynchronisable/EntityImage.h"
#include "src/Core/Entities/EntitySynchronisable/EntityPage.h"
#include "src/Core/Entities/EntitySynchronisable/EntitySearchEngine.h"
#include "src/Core/Entities/EntitySynchronisable/EntitySitemap.h"
#include "src/Core/Entities/Exploration/EntitiesRetreiver.h"
#include "src/Core/Page/Page.h"
#include "src/Core/Page/PagesToSaveAgain.h"
#include "src/Core/Page/SnapshotElement.h"
#include "src/Core/Page/SnapshotLocalizedProperties.h"
#include "src/Core/Project/Project.h"
#include "src/Core/Project/ProjectFilesCheck.h"
#include "src/Core/Styles/EntityGlobalTextStyle.h"
#include "src/Core/WebFonts/EntityGlobalWebFonts.h"
#include "src/Elements/DataComponentSynchronizable.h"
#include "src/Elements/DataSynchronizableRetriever.h"
#include "src/Elements/DesignerHooks.h"
#include "src/FrameGalleryManager/EntityGallery.h"
#include "src/FrameGalleryManager/GalleryTools.h"
#include "src/FrameGalleryManager/EntityRefGallery.h"
#include "src/FrameManagement_Url/ExplorationCache.h"
#include "src/FrameSocial/SocialGenericData.h"
#include "src/FrameSocial/SocialSettings.h"
#include "src/FramePageEditor/BSLayoutDesigner/BScreenDefinition.h"
#include "src/Shell/GuiSignalHandler.h"
#include "src/WebSynchronization/GlobalWebSiteRefresher.h"
#include "src/WebSynchronization/Htaccess/Htaccess.h"
#include "src/WebSynchronization/ImageSynchroCentralizer/ImageSynchroCentralizer.h"
#include "src/WebSynchronization/ImageSynchroCentralizer/ImageSynchroEntry.h"
#include "src/WebSynchronization/PageSynchroContext.h"
#include "src/WebSynchronization/Preview/MiniHttpServer.h"
#include "src/WebSynchronization/PublicationSettings/PublicationSettings.h"
#include "src/WebSynchronization/PublicationSettings/PublicationSettingsMgr.h"
#include "src/WebSynchronization/OutputFile.h"
#include "src/WebSynchronization/OutputPath.h"
#include "src/WebSynchronization/SynchroLogger/SynchroLogItem.h"
#include "src/WebSynchronization/SynchroLogger/SynchroLogJournal.h"
#include "src/WebSynchronization/SynchroLogger/SynchroLogger.h"
#include "src/WebSynchronization/SynchronizationContext.h"
#include "UnitWritePool.h"
#include "widgetry/Widgets/Dialogs/MessageBoxZarn.h"
#include "zarncommon/Application/ApplicationUtils.h"
#include "zarncommon/Files/FileUtils.h"
#include "zarncommon/Net/NetUtils.h"
#include "zarncommon/Text/HTMLUtils.h"
#include "zarncommon/Text/StringUtils.h"
#include "zarncommon/Threads/WorkerQuestion.h"
#include "zarnkit/Browser/BrowserLauncher.h"
#include "zarnkit/MainWindowMenu/MainWindowMenuUtils.h"
#include "zarnkit/Updater/ApplicationVersionChecker.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutexLocker>
#include <QSet>
#include <QThreadPool>
#include <QUrl>
#include <QWidget>

#include <future>
#include <memory>
#include <unordered_map>

namespace {

// Raised when a file of the web resources changes, so that published sites get it again.
const int ResourcesVersion = 115;

// The program's web resources of generated sites.
QString webResourcesFolder()
{
    return ApplicationUtils::pathDatas() + QStringLiteral("web_resources/");
}

QString previewPageName()
{
    return QStringLiteral("preview.html");
}

// What the logs say the output was made from: pages of either page folder, pictures or
// attached files of the resources. A log that does not read says nothing.
ProjectFilesCheck::FoldersInUse foldersInUse(const QStringList &logPaths)
{
    ProjectFilesCheck::FoldersInUse inUse;
    const QString image = QString::fromLatin1(EntityImage::staticMetaObject.className());
    const QString file = QString::fromLatin1(EntityFile::staticMetaObject.className());
    for (const QString &path : logPaths) {
        SynchroLogger log;
        if (path.isEmpty() || !QFileInfo::exists(path) || !log.load(path))
            continue;
        for (const SynchroLogItem *item : log.items()) {
            inUse.pages = inUse.pages || item->key().startsWith(Page::pagesFolderName());
            inUse.subPages = inUse.subPages || item->key().startsWith(Page::subPagesFolderName());
            inUse.resources = inUse.resources || item->entityClass() == image || item->entityClass() == file;
        }
    }
    return inUse;
}

// The write time of every unit as the server holds it, a killed publication's journal included.
QHash<QString, qint64> publishedWriteTimes(const QString &logPath)
{
    QHash<QString, qint64> times;
    if (logPath.isEmpty())
        return times;
    SynchroLogger log;
    if (QFileInfo::exists(logPath))
        log.load(logPath);
    SynchroLogJournal::replay(logPath, &log);
    for (const SynchroLogItem *item : log.items())
        times.insert(item->key(), item->vPub());
    return times;
}

// The local folders that the project published into, one a line after the identity of the
// project's stream of changes they were written under, beside its settings: only for telling the
// user that a folder lost what the project published there. A copy of the project has a stream of
// its own, and so a list of its own: the one it came with reads as empty.
QString publishedFoldersPath(const QString &projectFolder)
{
    return Project::folderPath(projectFolder, Project::SettingsFolder) + QStringLiteral("local_folders_published");
}

QString publishedFoldersHead(const QString &identity)
{
    return QStringLiteral("stream ") + identity;
}

QStringList publishedFolders(const QString &projectFolder, const QString &identity)
{
    const QString path = publishedFoldersPath(projectFolder);
    if (identity.isEmpty() || !QFileInfo::exists(path) || !LocalFolderChanges::isRegularOrAbsent(path))
        return QStringList();
    QStringList lines = QString::fromUtf8(FileUtils::readFileContent(path)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (lines.isEmpty() || lines.takeFirst() != publishedFoldersHead(identity))
        return QStringList();
    return lines;
}

bool publishedInto(const QString &projectFolder, const QString &identity, const QString &folder)
{
    return publishedFolders(projectFolder, identity).contains(QDir::cleanPath(folder));
}

[[nodiscard]] bool notePublishedInto(const QString &projectFolder, const QString &identity, const QString &folder)
{
    QStringList folders = publishedFolders(projectFolder, identity);
    if (folders.contains(QDir::cleanPath(folder)))
        return true;
    const QString path = publishedFoldersPath(projectFolder);
    if (identity.isEmpty() || !LocalFolderChanges::isRegularOrAbsent(path))
        return false;
    folders.prepend(publishedFoldersHead(identity));
    folders << QDir::cleanPath(folder);
    WholeSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(folders.join(QLatin1Char('\n')).toUtf8() + '\n');
    return file.commitWhole();
}

} // namespace

Synchronizer::Synchronizer(QObject *parent)
    : Thread(parent)
    , mBrowserLauncher(new BrowserLauncher(this))
{
    // Page documents read the version checker, and the publisher and the refresher announce
    // through their signals, on the worker. Made here first, so that these application-wide
    // instances are never created on (and parented across) the worker thread.
    ApplicationVersionChecker::instance();
    GuiSignalHandler::instance();
    GlobalWebSiteRefresher::instance();
    addThreadableChild(mPublisher);
    // Passed on from the worker as the run's own errors are, so that it comes before errorOccured.
    connect(&mPublisher, &WebPublisher::errorMessage, this, &Synchronizer::errorMessage, Qt::DirectConnection);
    connect(&mPublisher, &WebPublisher::progressMessage, this, &Synchronizer::progressMessage);
    connect(&mPublisher, &WebPublisher::progress, this, &Synchronizer::progress);
    connect(this, &Synchronizer::previewFinished, this, &Synchronizer::onPreviewFinished);
    connect(this, &Synchronizer::publishingFinished, this, &Synchronizer::onPublishingFinished);
    connect(mBrowserLauncher, &BrowserLauncher::browserFailed, this, &Synchronizer::onBrowserFailed);
}

Synchronizer::~Synchronizer()
{
    // run() uses the members below: stop it before they go.
    stopBeforeDestruction();
}

QString Synchronizer::generationMarkerName()
{
    return QStringLiteral("$generation_successfull");
}

QString Synchronizer::generationMarkerPath(const SynchronizationContext *context)
{
    if (!context || context->rootPath().isEmpty())
        return QString();
    return context->rootPath() + generationMarkerName();
}

MiniHttpServer *Synchronizer::previewServer() const
{
    return mPreviewServer;
}

bool Synchronizer::isSynchronizing() const
{
    QMutexLocker locker(&mRunningMutex);
    return isRunning() && mRunning;
}

bool Synchronizer::isGenerating() const
{
    QMutexLocker locker(&mRunningMutex);
    return isRunning() && mRunning;
}

void Synchronizer::setRunning(bool running)
{
    QMutexLocker locker(&mRunningMutex);
    mRunning = running;
}

QWidget *Synchronizer::parentWidget() const
{
    return qobject_cast<QWidget *>(parent());
}

void Synchronizer::preview(const QString &projectFolder, int screen, bool forceRefresh)
{
    if (isRunning()) {
        SLLOG(LogInfo) << QStringLiteral("Synchronizer::preview") << QStringLiteral("Preview already running...");
        return;
    }
    // The preview is made anew in any case; a log left unmarked elsewhere is logged.
    QString error;
    if (forceRefresh && !GlobalWebSiteRefresher::forceRefreshEntireProject(Project::instance(), &error))
        SLLOG(LogFailure) << QStringLiteral("Synchronizer::preview") << error;
    Project *open = Project::instance();
    if (open && !projectFolder.isEmpty() && QDir::cleanPath(open->folder()) == QDir::cleanPath(projectFolder))
        PagesToSaveAgain::saveDuePages(open);
    setUp(projectFolder, screen, PreviewMode);
    start(QThread::InheritPriority);
}

void Synchronizer::publish(Project *project)
{
    if (isRunning()) {
        SLLOG(LogInfo) << QStringLiteral("Synchronizer::publish") << QStringLiteral("Publication already running...");
        return;
    }
    if (!project)
        return;
    // Its settings would read as defaults, and be blamed for what is the folder's absence.
    const QString gone = ProjectFilesCheck::projectFolderGone(project->folder());
    if (!gone.isEmpty()) {
        MessageBoxZarn::warning(nullptr, QString(), gone, QMessageBox::Ok);
        return;
    }
    PublicationSettings settings;
    PublicationSettingsMgr(project).load(settings);
    QString error;
    if (!settings.localPublication().isEnabled() && !settings.validateSettings(error)) {
        // The words are the dashboard's own.
        QString text = QCoreApplication::translate("WidgetProjectDesktop",
                                                   "Publish settings are not valid, please go to %1 > %2 and modify settings !")
                           .arg(QStringLiteral("<b>") + QCoreApplication::translate("WidgetProjectDesktop", "Dashboard name")
                                    + QStringLiteral("</b>"),
                                QStringLiteral("<b>") + QCoreApplication::translate("WidgetProjectDesktop", "Publication settings")
                                    + QStringLiteral("</b>"));
        if (!error.isEmpty())
            text += QStringLiteral("<br>") + error;
        MessageBoxZarn::warning(nullptr, QString(), text, QMessageBox::Ok);
        return;
    }
    // Before the run reads the pages, so that it publishes them as saved now.
    PagesToSaveAgain::saveDuePages(project);
    setUp(project->folder(), 3, PublicationMode);
    // Before the run reads anything of the project: a change from now on is not surely in it.
    mSiteChangesAtStart = WebPublisher::siteChangeCount(project->folder());
    if (settings.localPublication().isEnabled())
        mChangesAtStart = GlobalWebSiteRefresher::localFolderChangesPosition(project->folder());
    start(QThread::InheritPriority);
}

void Synchronizer::setUp(const QString &folder, int screen, int mode)
{
    mProjectFolder = folder;
    mScreen = screen;
    mMode = mode;
    mStopRequested = false;
    // A code left by an earlier run must not describe this one.
    mErrorCode = 0;
    mSentFiles = 0;
    mRemovedFiles = 0;
    mPublishedLocally = false;
    mKeptFilesOfTheUser = false;
    mPublishesIntoFolder = false;
    mWrittenFiles = 0;
    mLeftNothingToPublish = false;
    mSiteChangesAtStart = 0;
    mChangesAtStart = LocalFolderChanges::Position();
    mFolderLostItsPublication = false;
    mSiteChanged = false;
    mRefreshGuard = std::make_unique<GlobalWebSiteRefresher::RunGuard>();
    mPublisher.init(nullptr);
    // The publisher works on the worker thread and creates its transfer objects there.
    mPublisher.moveToThread(this);
    rememberCurrentPage();
    mHomePageFile.clear();
    setRunning(true);
}

void Synchronizer::rememberCurrentPage()
{
    mPageFile.clear();
    mPageKey.clear();
    Page *page = DesignerHooks::currentPage();
    if (!page)
        return;
    const bool preview = mMode == PreviewMode;
    if (page->isSubPage() && !preview)
        return;
    mPageKey = page->key();
    mPageFile = Page::htmlFilename(mPageKey, Project::instance(), DesignerHooks::currentLanguage(), preview);
}

void Synchronizer::stopSynchro()
{
    mStopRequested = true;
    emit progressMessage(tr("Interrupt task") + QStringLiteral("..."));
    requestInterruption();
}

void Synchronizer::closeError()
{
    if (isRunning() || !mError)
        return;
    mError = false;
    emit closeErrorRequested();
}

void Synchronizer::signalError()
{
    mError = true;
    requestInterruption();
    emit errorOccured();
}

void Synchronizer::run()
{
    mPrivateProject.reset();
    runMainTask();
    mPrivateProject.reset();
    mRefreshGuard.reset();
    mPublisher.moveToThread(thread());
    setRunning(false);

    // What a stopped run left is more by a change made meanwhile.
    if (mMode == PublicationMode && siteChangedSinceStart())
        mLeftNothingToPublish = false;
    if (mStopRequested) {
        mError = false;
        emit synchroStopped();
    } else if (!mError && isInterruptionRequested()) {
        emit synchroStopped();
    }
}

void Synchronizer::runMainTask()
{
    mPrivateProject = std::make_unique<Project>();
    mError = false;
    emit synchroStarted();

    // Its image index is built once, by the generation.
    if (!mPrivateProject->openProject(mProjectFolder, false)) {
        mPrivateProject.reset();
        SLLOG(LogFailure) << QStringLiteral("Synchronizer::runMainTask") << QStringLiteral("Can't open project")
                          << mProjectFolder;
        const QString gone = ProjectFilesCheck::projectFolderGone(mProjectFolder);
        emit errorMessage(gone.isEmpty() ? tr("The project %1 cannot be opened.").arg(QDir::toNativeSeparators(mProjectFolder))
                                         : gone);
        signalError();
        return;
    }
    mPrivateProject->keepPageKeys();

    emit progressMessage(tr("Generating files") + QStringLiteral("..."));
    PublicationSettings settings;
    QString settingsError;
    // Read as defaults, they would send the site elsewhere than the user chose.
    if (!PublicationSettingsMgr(mPrivateProject.get()).load(settings, &settingsError) && mMode == PublicationMode) {
        SLLOG(LogFailure) << QStringLiteral("Synchronizer::runMainTask") << settingsError;
        emit errorMessage(tr("The publication settings cannot be read: %1").arg(settingsError));
        signalError();
        return;
    }

    auto context = std::make_unique<SynchronizationContext>(mPrivateProject.get());
    const LocalPublicationSettings &local = settings.localPublication();
    context->setLocalPublicationSettings(local.isEnabled(), local.folderPath());
    context->setMode(mMode);
    context->setSynchronizer(this);
    mPublishesIntoFolder = mMode == PublicationMode && local.isEnabled();
    // Found once: read later, the settings could be defaults (the project folder gone).
    mPublicationFolder = mMode == PublicationMode ? WebPublisher::publicationFolder(mPrivateProject.get(), settings)
                                                  : QString();
    mPublisher.init(context.get(), mSiteChangesAtStart);
    generate(context.get());
    mPublisher.init(nullptr);
    context.reset();
    mPrivateProject.reset();
}

// Steps of a run from the loading of the log to the delivery; the context dies after it.
void Synchronizer::generate(SynchronizationContext *context)
{
    const QString logPath = context->logFilePath();
    if (context->rootPath().isEmpty()) {
        emit errorMessage(tr("The output folder of the project is not set."));
        signalError();
        return;
    }
    // Before anything lists the pages or the pictures: a folder gone would make them all look
    // removed.
    QString error;
    QStringList logPaths{logPath};
    if (mMode == PublicationMode && !context->localPublicationEnabled())
        logPaths << WebPublisher::publicationLogPathIn(mPublicationFolder);
    const ProjectFilesCheck::FoldersInUse inUse = foldersInUse(logPaths);
    if (!ProjectFilesCheck::checkFolders(context->project(), inUse, &error)) {
        emit errorMessage(error);
        signalError();
        return;
    }
    // Built once a run, before the pages are prepared: a snapshot renewed there updates it.
    ImageSynchroCentralizer *index = mPrivateProject->imageSynchroCentralizer();
    const bool indexRead = !index || index->rebuildIndex();
    // Before the log is read: a snapshot renewed here makes entries of the log stale.
    if (!context->prepareProjectFiles(&error)) {
        emit errorMessage(error);
        signalError();
        return;
    }
    if (!indexRead) {
        // The rebuild of the whole site makes the index again from the pages.
        emit errorMessage(tr("The image index %1 cannot be read. Choose %2 > %3 to make it again: the whole site is "
                             "then generated anew.")
                              .arg(QDir::toNativeSeparators(index->indexFilePath()),
                                   MainWindowMenuUtils::MENU_LABEL_FILE(),
                                   QCoreApplication::translate("MainWindow", "Refresh web site")));
        signalError();
        return;
    }
    // Invalidations that the refresher makes while this run rewrites its log, or made since the
    // run began, are applied again at the end, whatever the outcome.
    if (!mRefreshGuard)
        mRefreshGuard = std::make_unique<GlobalWebSiteRefresher::RunGuard>();
    // The folder first: holding the log journals the marks the run may have read before.
    QDir().mkpath(QFileInfo(logPath).absolutePath());
    mRefreshGuard->hold(logPath);
    // A log that does not read only makes every unit stale: the run writes them all again.
    const bool logThere = QFileInfo::exists(logPath);
    const bool logRead = logThere && context->logger()->load(logPath);
    if (logThere && !logRead)
        SLLOG(LogFailure) << QStringLiteral("Synchronizer::generate") << QStringLiteral("unreadable log, all rewritten")
                          << logPath;
    // A run killed before its end left the journal of the units it finished.
    const bool journaled = QFileInfo::exists(SynchroLogJournal::journalPath(logPath));
    // Not saved (logged), the journal stays and is replayed again by the next run.
    if (SynchroLogJournal::replay(logPath, context->logger()))
        (void)GlobalWebSiteRefresher::saveRunLog(logPath, context->logger());
    // The changes that the folder's log has not seen, before anything is found up to date,
    // whichever log the folder shows (a disk's own, one made on its empty mount point, none).
    bool caughtUp = false;
    if (writesIntoTheUsersFolder(context)) {
        caughtUp = GlobalWebSiteRefresher::catchUpLocalFolderLog(mProjectFolder, mChangesAtStart, context->logger());
        mFolderLostItsPublication
            = !logThere && !journaled && publishedInto(mProjectFolder, mChangesAtStart.identity, context->rootPath());
    }
    // A unit written now must differ from the copy the server holds, however soon after it was
    // sent, and also when the generation log was made anew.
    if (mMode == PublicationMode && !context->localPublicationEnabled())
        context->setPublishedWriteTimes(publishedWriteTimes(WebPublisher::publicationLogPathIn(mPublicationFolder)));
    QFile::remove(generationMarkerPath(context));
    if (mMode == PublicationMode)
        checkRemoteHtaccess(context);

    retrieveEntities(context);
    if (isInterruptionRequested())
        return;
    // Once more right before deleting: a folder that went while the run gathered.
    if (!ProjectFilesCheck::checkFolders(context->project(), inUse, &error)) {
        emit errorMessage(error);
        signalError();
        return;
    }
    // Asked before anything in the folder changes: a No leaves it as it was.
    if (writesIntoTheUsersFolder(context) && !mayReplaceFilesOfTheUser(context)) {
        mKeptFilesOfTheUser = true;
        mStopRequested = true;
        requestInterruption();
        return;
    }
    context->cleanUnusedEntities();
    for (const QString &warning : context->takeWarnings()) {
        SLLOG(LogFailure) << QStringLiteral("Synchronizer") << warning;
        emit errorMessage(warning);
    }

    SLLOG(LogTiming) << (mMode == PreviewMode ? QStringLiteral("# GENERATION FILES PREVIEW")
                                                : QStringLiteral("# GENERATION FILES WEB"));
    SLLOG(LogTiming) << (context->entitiesToSynchronize().isEmpty() ? QStringLiteral("Nothing to generate !!")
                                                                     : QStringLiteral("---------------------"));
    QStringList writtenFiles;
    bool complete = false;
    const int written = synchronizeEntities(context, &writtenFiles, &complete);
    reportMissingPictures(context);
    if (writesIntoTheUsersFolder(context)) {
        mWrittenFiles = writtenFiles.size();
        mLeftNothingToPublish = complete;
    }
    const bool invalidated = mRefreshGuard->reapply(context->logger());
    if (written > 0 || invalidated || caughtUp) {
        // The files of the run reach the disk before the log says they are written.
        if (written > 0 && !OutputFile::syncWritten(context->rootPath(), writtenFiles))
            SLLOG(LogFailure) << QStringLiteral("Synchronizer::generate") << QStringLiteral("output not synced")
                              << context->rootPath();
        // Not saved (logged), the journal of the run stays and the next run replays it.
        if (GlobalWebSiteRefresher::saveRunLog(logPath, context->logger()) && writesIntoTheUsersFolder(context)
            && !notePublishedInto(mProjectFolder, mChangesAtStart.identity, context->rootPath()))
            SLLOG(LogFailure) << QStringLiteral("Synchronizer::generate") << QStringLiteral("folder not noted as published into")
                              << context->rootPath();
    }

    setRunning(false);
    if (isInterruptionRequested())
        return;
    if (!writeGenerationMarker(context)) {
        emit errorMessage(tr("Cannot write %1").arg(QDir::toNativeSeparators(generationMarkerPath(context))));
        signalError();
        return;
    }
    emit generationFileFinished();
    if (isInterruptionRequested() || mStopRequested)
        return;

    if (mMode == PreviewMode) {
        const QString page = mPageFile.isEmpty() ? mHomePageFile : mPageFile;
        // The run has succeeded only once the server serves it: the GUI thread says which.
        emit previewFinished(context->rootPath(), page);
        return;
    }
    deliverPublication(context);
}

// A .htaccess that the shop wrote on the server is kept unless the user wants it replaced.
void Synchronizer::checkRemoteHtaccess(SynchronizationContext *context)
{
    Project *project = context->project();
    PublicationSettings settings;
    PublicationSettingsMgr(project).load(settings);
    Htaccess *htaccess = project->htaccess();
    if (!htaccess || !htaccess->isEnabled() || settings.localPublication().isEnabled())
        return;
    if (project->isShopInSiteFolder()) {
        WorkerQuestion::ask(this, [this] {
            onWarningHtaccessNotPublished();
            return true;
        });
        return;
    }
    const QString remote = WebPublisher::remotePath(QStringLiteral(".htaccess"));
    QByteArray content;
    bool exists = false;
    QString unread;
    {
        FTPCurl ftp;
        ftp.setThreadForInterrupt(this);
        const auto server = settings.serverSettings().ftpSettings();
        if (!ftp.initHost(server) || !WebPublisher::readRemoteFile(&ftp, remote, &content, &exists)) {
            SLLOG(LogProjectFailure) << QStringLiteral("Synchronizer::runMainTask") << QStringLiteral("enable to check htaccess");
            SLLOG(LogFailure) << ftp.errorMessage();
            unread = ftp.failureText();
            if (unread.isEmpty())
                unread = tr("The file %1 could not be read on the server %2.").arg(remote, server.host());
        }
    }
    // A file that cannot be read may be the shop's: it is not replaced without the user's consent.
    // Nor is it removed: the unit stays in the logs, left out of this run only.
    if (!unread.isEmpty()) {
        context->leaveOut(QStringLiteral(".htaccess"));
        if (isInterruptionRequested())
            return;
        const QString message = unread + QLatin1Char(' ')
            + tr("This publication sends no .htaccess, so that one that a shop wrote there is not "
                 "replaced without your consent: the next publication checks it again.");
        SLLOG(LogFailure) << QStringLiteral("Synchronizer") << message;
        emit errorMessage(message);
        return;
    }
    if (!exists || !content.contains(QByteArray(Htaccess::ShopMarker)))
        return;
    // The worker waits for the answer on the GUI thread; stopped meanwhile, it keeps the shop's file.
    const bool override = WorkerQuestion::ask(this, [this] {
        bool answer = false;
        onWarningHtaccessOverride(&answer);
        return answer;
    });
    htaccess->setEnabled(override);
}

bool Synchronizer::writesIntoTheUsersFolder(const SynchronizationContext *context) const
{
    return mMode == PublicationMode && context->localPublicationEnabled();
}

// The user's folder may hold files of their own under names that the run is to write (a first
// run, a page renamed since the last one): each is named, and replaced only once the user has
// agreed, at every run. A file is the program's when its log, with the journal of a run that
// did not end, holds it: a run records what it is about to write before it writes it.
bool Synchronizer::mayReplaceFilesOfTheUser(SynchronizationContext *context)
{
    QSet<QString> ours;
    for (const SynchroLogItem *logged : context->logger()->items()) {
        for (const QString &file : logged->targetFiles())
            ours.insert(OutputPath::cleaned(file));
    }
    QStringList foreign;
    for (EntitySynchronisable *unit : context->entitiesToSynchronize()) {
        if (unit->isNull())
            continue;
        for (const QString &file : unit->targetFiles(context)) {
            if (ours.contains(OutputPath::cleaned(file)) || foreign.contains(file))
                continue;
            const QString path = OutputPath::resolve(context->rootPath(), file);
            if (!path.isEmpty() && QFileInfo::exists(path))
                foreign << file;
        }
    }
    if (foreign.isEmpty())
        return true;
    foreign.sort();
    SLLOG(LogInfo) << QStringLiteral("files of the user in the publication folder:") << foreign;
    const QString folder = QDir::toNativeSeparators(context->rootPath());
    return WorkerQuestion::ask(this, [this, folder, foreign] { return askToReplaceFilesOfTheUser(folder, foreign); });
}

bool Synchronizer::askToReplaceFilesOfTheUser(const QString &folder, const QStringList &files)
{
    const int shown = 15;
    QStringList lines;
    for (int i = 0; i < files.size() && i < shown; ++i)
        lines << QStringLiteral("\u2022 ") + QDir::toNativeSeparators(files.at(i));
    if (files.size() > shown)
        lines << tr("and %n other file(s)", nullptr, files.size() - shown);
    const QString text =
        tr("The folder %1 holds files that Sitelune did not write, under names that the site uses. "
           "The publication would replace them:\n\n%2\n\nReplace them? Choose No to stop the publication "
           "and keep them; you may then move them elsewhere or choose another folder in the publication settings.")
            .arg(folder, lines.join(QLatin1Char('\n')));
    return MessageBoxZarn::question(parentWidget(), tr("Publication into a folder"), text,
                                    QMessageBox::Yes | QMessageBox::No)
           == QMessageBox::Yes;
}

void Synchronizer::deliverPublication(SynchronizationContext *context)
{
    if (context->localPublicationEnabled()) {
        mPublishedLocally = true;
        bool changed = false;
        // Not written (logged with the system's reason), the folder reads as not yet published:
        // the next publication finds nothing to write and writes it.
        (void)WebPublisher::writePublishedMarkerIfUnchanged(mPublicationFolder, mProjectFolder, mSiteChangesAtStart,
                                                            &changed);
        mSiteChanged = changed;
        emit successfullyFinished();
        return;
    }
    publishToServer(context);
}

void Synchronizer::publishToServer(SynchronizationContext *context)
{
    Q_UNUSED(context)
    const bool published = mPublisher.publish();
    mSentFiles = mPublisher.sentFileCount();
    mRemovedFiles = mPublisher.removedFileCount();
    mSiteChanged = mPublisher.siteChangedDuringRun();
    mLeftNothingToPublish = (published || serverHoldsTheSite(context)) && !siteChangedSinceStart();
    if (!published) {
        if (mPublisher.hasError()) {
            mErrorCode = mPublisher.errorCode();
            signalError();
        }
        return;
    }
    if (isInterruptionRequested() || mStopRequested)
        return;
    const QString url = publishedPageUrl(context);
    if (mStopRequested)
        return;
    emit publishingFinished(url);
    emit successfullyFinished();
}

bool Synchronizer::serverHoldsTheSite(SynchronizationContext *context) const
{
    const QString path = WebPublisher::publicationLogPathIn(mPublicationFolder);
    SynchroLogger published;
    if (path.isEmpty() || !QFileInfo::exists(path) || !published.load(path))
        return false;
    QStringList toSend;
    QStringList toRemove;
    return !context->logger()->differences(published, toSend, toRemove);
}

bool Synchronizer::siteChangedSinceStart() const
{
    return mSiteChanged || WebPublisher::siteChangeCount(mProjectFolder) != mSiteChangesAtStart;
}

// The public address of the page that was current at set-up, else of the home page, named by
// the document the run wrote there: the browser never shows a copy it kept of another.
QString Synchronizer::publishedPageUrl(SynchronizationContext *context)
{
    const QString file = mPageFile.isEmpty() ? mHomePageFile : mPageFile;
    const QByteArray document = file.isEmpty() ? QByteArray()
                                               : FileUtils::readFileContent(context->rootPath() + file, false);
    return mPublisher.publicFullAdress() + mPageFile + QStringLiteral("?nocache=")
           + HTMLFormatingUtils::contentStamp(document);
}

int Synchronizer::synchronizeEntities(SynchronizationContext *context, QStringList *writtenFiles, bool *complete)
{
    *complete = false;
    const QList<EntitySynchronisable *> queue = context->entitiesToSynchronize();
    if (queue.isEmpty()) {
        *complete = true;
        return 0;
    }
    QList<EntitySynchronisable *> units;
    QList<QStringList> unitFiles;
    QStringList paths;
    for (EntitySynchronisable *unit : queue) {
        if (unit->isNull())
            continue;
        units << unit;
        unitFiles << unit->targetFiles(context);
        paths << unitFiles.last();
    }
    SLLOG(LogTiming) << QStringLiteral("Files to synchronize: ") << queue.size() << paths;

    // Each unit finished is recorded in the journal, so that an interrupted run keeps what it
    // wrote; the log is saved whole once, at the end.
    const QString logPath = context->logFilePath();
    SynchroLogJournal journal(logPath);
    if (!journal.open()) {
        emit errorMessage(tr("Cannot write %1").arg(QDir::toNativeSeparators(SynchroLogJournal::journalPath(logPath))));
        signalError();
        return 0;
    }
    // The user's folder: what a unit is about to write is the program's before it is written,
    // so that the files of a unit that fails, or of a run killed, are not taken for the user's.
    QHash<int, QStringList> claims;
    if (writesIntoTheUsersFolder(context)) {
        for (int i = 0; i < units.size(); ++i) {
            const SynchroLogItem *logged = context->logger()->item(units.at(i)->key());
            const QStringList held = logged ? logged->targetFiles() : QStringList();
            SynchroLogItem *claimed = context->logger()->claimFiles(units.at(i), unitFiles.at(i));
            if (!claimed)
                continue;
            claims.insert(i, held);
            if (!journal.recordItem(claimed)) {
                emit errorMessage(tr("Cannot write %1").arg(QDir::toNativeSeparators(SynchroLogJournal::journalPath(logPath))));
                signalError();
                releaseClaims(context, &journal, units, claims);
                return journal.recordCount();
            }
        }
    }
    *complete = units.isEmpty();
    const qint64 total = units.size();
    OutputFile::Writeback writeback(context->rootPath());
    // The pages written on the pool's threads read the output names: made here, not by them.
    Page::makeOutputNames(context->project());
    UnitWritePool pool(context, units);
    // The images made while pages were written, for pictures the index did not hold: logged as
    // their own units, so that the next run knows their files.
    const QString resources = context->project()->path(Project::ResourcesFolder);
    const auto logMadeImages = [&] {
        for (const ImageSynchroEntry *entry : context->takeMadeImages()) {
            auto *made = new EntityImage(context->project());
            made->setFromEntry(entry);
            made->setSourcePath(OutputPath::resolve(resources, entry->key()));
            context->registerEntity(made);
            context->logger()->setSynchronized(made, context);
            (void)journal.recordItem(context->logger()->item(made->key()));
            *writtenFiles << made->targetFiles(context);
        }
    };
    QStringList told;
    for (int i = 0; i < units.size(); ++i) {
        EntitySynchronisable *unit = units.at(i);
        const UnitWritePool::Failure failure = pool.write(i);
        logMadeImages();
        if (failure.isEmpty())
            notePageMissingPictures(unit);
        // Written in part, the unit does not stop the run: the user is told which file, once.
        for (const QString &warning : pool.takeWarnings()) {
            if (told.contains(warning))
                continue;
            told << warning;
            SLLOG(LogFailure) << QStringLiteral("Synchronizer") << warning;
            emit errorMessage(warning);
        }
        if (!failure.isEmpty()) {
            SLLOG(LogFailure) << QStringLiteral("Synchronizer::synchronizeEntities")
                              << QStringLiteral("Error Can't synchonize ") << unit->key() << QStringLiteral("files=")
                              << unit->targetFiles(context) << failure;
            // Every source then fails: the folder is the cause, not the unit that met it first.
            const QString gone = ProjectFilesCheck::projectFolderGone(context->project()->folder());
            emit errorMessage(gone.isEmpty() ? failure : gone);
            signalError();
            break;
        }
        context->logger()->setSynchronized(unit, context);
        // The journal keeps the run's work across a kill only: an entry it cannot take is in the
        // log saved at the run's end, or the unit is written again by the next run.
        (void)journal.recordItem(context->logger()->item(unit->key()));
        claims.remove(i);
        *writtenFiles << unitFiles.at(i);
        writeback.written(unitFiles.at(i).size());
        *complete = i + 1 == units.size();
        if (isInterruptionRequested())
            break;
        emit progress(i + 1, total);
    }
    pool.stop();
    logMadeImages();
    releaseClaims(context, &journal, units, claims);
    return journal.recordCount();
}

// The units not written keep, of what they claimed, the files that are there: written before
// the unit failed, or the user's own that they agreed to have replaced.
void Synchronizer::releaseClaims(SynchronizationContext *context, SynchroLogJournal *journal,
                                 const QList<EntitySynchronisable *> &units, const QHash<int, QStringList> &claims)
{
    for (auto it = claims.cbegin(); it != claims.cend(); ++it) {
        const QString key = units.at(it.key())->key();
        SynchroLogItem *logged = context->logger()->item(key);
        if (!logged)
            continue;
        QStringList left = it.value();
        for (const QString &file : logged->targetFiles()) {
            const QString path = OutputPath::resolve(context->rootPath(), file);
            if (!left.contains(file) && !path.isEmpty() && QFileInfo::exists(path))
                left << file;
        }
        if (left == logged->targetFiles())
            continue;
        // As for the entries of the units written: the log saved at the run's end holds these.
        if (left.isEmpty()) {
            context->logger()->removeKey(key);
            (void)journal->recordRemoval(key);
        } else {
            logged->setFiles(left);
            (void)journal->recordFilesLeft(key, left);
        }
    }
}

bool Synchronizer::writeGenerationMarker(const SynchronizationContext *context)
{
    QFile marker(generationMarkerPath(context));
    if (!marker.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    marker.close();
    return true;
}

void Synchronizer::onPublishingFinished(const QString &url)
{
    mPublishedUrl = url;
    if (mBrowserLauncher && !mBrowserLauncher->launchBrowser(url, QString(), false))
        showBrowserFailure(tr("Publication"), url);
}

void Synchronizer::onPreviewFinished(const QString &rootPath, const QString &pageFile)
{
    const QString query = QStringLiteral("?screen=") + bootstrapScreenName(mScreen, false);
    if (!mPreviewServer) {
        mPreviewServer = new MiniHttpServer(this);
        connect(mPreviewServer, &MiniHttpServer::serverStarted, this, &Synchronizer::slot_httpServerStarted);
    }
    // The address is known only once a port is bound: it may not be the first one tried.
    mPreviewUrl.clear();
    QString err;
    if (!mPreviewServer->startServer(rootPath, &err)) {
        SLLOG(LogFailure) << QStringLiteral("Synchronizer::onPreviewFinished") << err;
        emit errorMessage(err.isEmpty() ? tr("The preview server cannot start.") : err);
        // Not signalError(): the worker may still be ending, and must not take this for a stop.
        mError = true;
        emit errorOccured();
        return;
    }
    const QString previewPage = preparePreview(rootPath, pageFile, mPreviewServer->port());
    mPreviewUrl = mPreviewServer->url() + previewPage + query;
    emit successfullyFinished();
    slot_httpServerStarted(mPreviewServer->url());
}

void Synchronizer::slot_httpServerStarted(const QString &serverAdress)
{
    if (mPreviewUrl.isEmpty() || !mBrowserLauncher)
        return;
    SLLOG(LogInfo) << QStringLiteral("Preview served at") << serverAdress << QStringLiteral("page") << mPreviewUrl;
    if (!mBrowserLauncher->launchBrowser(mPreviewUrl, QString(), false))
        showBrowserFailure(tr("Preview"), mPreviewUrl);
}

// A browser that started for the preview or the published page but ended with a failure at once.
void Synchronizer::onBrowserFailed(const QString &url)
{
    if (url.isEmpty())
        return;
    if (url == mPreviewUrl)
        showBrowserFailure(tr("Preview"), url);
    else if (url == mPublishedUrl)
        showBrowserFailure(tr("Publication"), url);
}

void Synchronizer::showBrowserFailure(const QString &title, const QString &url)
{
    BrowserLauncher::showLaunchFailure(parentWidget(), title, url);
}

QString Synchronizer::preparePreview(const QString &root, const QString &pageFile, int port)
{
    // Encoded, the page's name is plain text in the links' attributes and in the page's text.
    const QString pageLink = QString::fromLatin1(QUrl::toPercentEncoding(pageFile, "/")) + QStringLiteral("?nocache=")
                             + QString::number(QDateTime::currentMSecsSinceEpoch(), 36).toLower();
    const QString templatePath = root + QStringLiteral("preview.tpl");
    const QByteArray bytes = FileUtils::readFileContent(templatePath, false);
    if (bytes.isNull() && !QFileInfo(templatePath).isReadable()) {
        SLLOG(LogFailure) << QStringLiteral("Synchronizer::preparePreview") << templatePath + QStringLiteral(" file opening error");
        return QString();
    }
    QString text = QString::fromUtf8(bytes);

    const QString localNetworkLink = QStringLiteral("http://") + NetUtils::mainIpAddress() + QLatin1Char(':')
                                     + QString::number(port) + QLatin1Char('/') + pageLink;
    QString qrcodeText = tr("You have to be connected on your smartphone to same network than your PC");
    HTMLUtils::htmlBRreplace(qrcodeText);
    // One pass: a page name holding a placeholder is never filled again.
    text = StringUtils::fillTemplate(text, {{QStringLiteral("{{localNetworkLink}}"), localNetworkLink},
                                            {QStringLiteral("{{qrcode_text}}"), qrcodeText},
                                            {QStringLiteral("{{qrcode_url}}"), localNetworkLink},
                                            {QStringLiteral("{{preview_frame_URL}}"), pageLink},
                                            {QStringLiteral("{{visit_text_label}}"), tr("Visit website in fullscreen")}});

    const QString target = root + previewPageName();
    WholeSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly)) {
        SLLOG(LogFailure) << QStringLiteral("Synchronizer::preparePreview") << target + QStringLiteral(" file opening error");
        return QString();
    }
    file.write(text.toUtf8());
    QString reason;
    if (!FileUtils::commitSaveFile(file, &reason)) {
        SLLOG(LogFailure) << QStringLiteral("Synchronizer::preparePreview") << target + QStringLiteral(" file writing error") << reason;
        return QString();
    }
    return previewPageName();
}

void Synchronizer::onWarningHtaccessNotPublished()
{
    MessageBoxZarn::warning(parentWidget(), tr("Htaccess warning"),
                            tr("Due to shop presence, htaccess cannot be publised. Please deactivate it"),
                            QMessageBox::Ok);
}

void Synchronizer::onWarningHtaccessOverride(bool *override)
{
    const QMessageBox::StandardButton answer = MessageBoxZarn::question(
        parentWidget(), tr("Htaccess warning"),
        tr("You request htaccess publication but your server already has a htaccess from a shop.\n"
           "Do you want to override it?"),
        QMessageBox::Yes | QMessageBox::No);
    if (override)
        *override = answer == QMessageBox::Yes;
}

// Gathering, in writing order.

void Synchronizer::addEntity(SynchronizationContext *context, EntitySynchronisable *unit)
{
    if (!unit)
        return;
    context->registerEntity(unit);
    const bool synchronized = context->logger()->isSynchronized(unit);
    // Left out, it is no obsolete output, and nothing writes it.
    if (context->isLeftOut(unit->key())) {
        if (!synchronized)
            context->noteLeftOutChange();
        return;
    }
    if (!synchronized)
        context->queueEntity(unit);
}

void Synchronizer::retrieveEntities(SynchronizationContext *context)
{
    mMissingSources.clear();
    mMissingPictures.clear();
    const QString resources = webResourcesFolder();
    QSet<QString> takenFolders;
    for (const char *folder : {"sl_bootstrap", "sl_gallery", "sl_php", "sl_js", ""}) {
        addEntities(context, EntityFileStatic::retrieveEntityFileStatics(resources + QStringLiteral("all/"), takenFolders,
                                                                         QString::fromLatin1(folder), ResourcesVersion));
    }
    if (context->isPreview())
        addEntities(context, EntityFileStatic::retrieveFolder(resources + QStringLiteral("preview/"), ResourcesVersion));

    retrievePageEntities(context);

    Project *project = context->project();
    addEntity(context, new EntityGlobalJsVariables(project));
    addEntity(context, new EntityGlobalPhp(project));
    addEntity(context, new EntityGlobalTextStyle(project));
    addEntity(context, new EntityGlobalWebFonts(project));
    if (project->htaccess() && project->htaccess()->isEnabled() && !project->isShopInSiteFolder())
        addEntity(context, new EntityHtaccess);
    if (project->sitemap().isEnabled()) {
        auto *sitemap = new EntitySitemap;
        sitemap->setModificationIdFrom(context);
        addEntity(context, sitemap);
    }
    if (!context->isPreview())
        reportRelativeAddresses(project);
    for (const QString &lang : project->langs()) {
        auto *index = new EntitySearchEngine(lang);
        index->setModificationIdFrom(context);
        addEntity(context, index);
    }

    retrieveImageEntities(context);
    retrieveEntities_synchronizable(context);
}

namespace {

enum class ShopKind { None, ShopPage, ShopContent };

// A page as the run's messages name it: by its title, else its file's name, else the name the
// page panel shows.
QString pageInMessages(Project *project, const QString &key)
{
    const QString title = ProjectFilesCheck::pageSummaryTitle(project, key);
    return title.isEmpty() ? Page::displayName(project, key) : title;
}

// The first shop component decides over the key: type 0 makes a shop page, type 1 an ordinary
// page carrying shop content; any other type leaves the key's answer.
ShopKind shopKind(const SnapshotElement *summary, const QString &key)
{
    switch (summary->shopKind()) {
    case SnapshotElement::MarketplaceShopKind:
        return ShopKind::ShopPage;
    case SnapshotElement::EmbeddedShopKind:
        return ShopKind::ShopContent;
    default:
        return Page::isShopPageKey(key) ? ShopKind::ShopPage : ShopKind::None;
    }
}

} // namespace

// Gathers from the page summaries; a page is read only when some component of it makes site
// files of its own, or when its summary does not say.
void Synchronizer::retrievePageEntities(SynchronizationContext *context)
{
    Project *project = context->project();
    const bool preview = context->isPreview();
    const QStringList keys = preview ? project->allPageKeys() : project->pageKeys();
    const QStringList siteLangs = project->langs();
    const QStringList siteLinkedPages = EntityPage::pagesLinkedBySite(project);
    QHash<QString, EntityPage *> pageUnits;
    const auto readPage = [&](const QString &key) -> QPointer<Page> {
        QString error;
        const QPointer<Page> page = context->page(key, &error);
        if (!error.isEmpty()) {
            SLLOG(LogFailure) << QStringLiteral("Synchronizer::retrievePageEntities") << error;
            emit errorMessage(error);
            signalError();
        }
        return page;
    };
    for (const QString &key : keys) {
        SnapshotElement *snapshot = context->pageSnapshot(key);
        if (!snapshot)
            continue;
        if (!snapshot->hasGatheringInfo()) {
            const QPointer<Page> page = readPage(key);
            if (mError)
                return;
            if (!page)
                continue;
            snapshot->setGatheringInfo(page);
        }
        QStringList langs = siteLangs;
        const QString forced = snapshot->localizedProperties() ? snapshot->localizedProperties()->forcedLang() : QString();
        if (!forced.isEmpty() && siteLangs.contains(forced))
            langs = QStringList{forced};
        QList<EntityPage::Variant> variants;
        for (const QString &lang : qAsConst(langs)) {
            const QString file = snapshot->htmlFilename(project, lang, preview);
            variants << EntityPage::Variant(file, lang);
            if (lang == project->defaultLang() && key == project->homePage())
                mHomePageFile = file;
        }
        const ShopKind shop = shopKind(snapshot, key);
        EntityPage *unit = shop == ShopKind::ShopPage ? new EntityShopPage(variants) : new EntityPage(variants);
        unit->setHasShopContent(shop == ShopKind::ShopContent);
        unit->setPageInfo(key, Page::htmlFilename(key, project, QString(), false));
        unit->setListedState(context, snapshot, siteLinkedPages);
        addEntity(context, unit);
        pageUnits.insert(key, unit);
        if (isInterruptionRequested())
            return;
    }

    for (const QString &key : project->allPageKeys()) {
        SnapshotElement *snapshot = context->pageSnapshot(key);
        if (!snapshot || (snapshot->hasGatheringInfo() && snapshot->fileComponents().isEmpty()))
            continue;
        const QPointer<Page> page = readPage(key);
        if (mError)
            return;
        if (!page)
            continue;
        PageSynchroContext pageContext;
        pageContext.snapshot = snapshot;
        pageContext.page = page;
        pageContext.pageKey = key;
        context->setPageSynchroContext(&pageContext);
        DataSynchronizableRetriever retriever;
        page->sync(&retriever);
        bool formWithoutRecipient = false;
        QStringList notAddresses;
        for (DataComponentSynchronizable *component : retriever.components()) {
            const QList<EntitySynchronisable *> units = component->synchronizableEntities(context);
            addEntities(context, units);
            writePageLeavingOutPhotos(context, pageUnits.value(key), units);
            const auto *form = qobject_cast<DataCompContactForm *>(component);
            QStringList wrong;
            if (!form || !form->lacksRecipient(project, &wrong))
                continue;
            formWithoutRecipient = formWithoutRecipient || wrong.isEmpty();
            for (const QString &text : qAsConst(wrong)) {
                if (!notAddresses.contains(text))
                    notAddresses << text;
            }
        }
        // Published as it is, the form would tell its visitors that their message was not sent.
        if ((formWithoutRecipient || !notAddresses.isEmpty()) && !preview)
            reportFormWithoutRecipient(project, key, formWithoutRecipient, notAddresses);
        context->setPageSynchroContext(nullptr);
        if (isInterruptionRequested())
            return;
    }
}

// An album that the run writes again without photos whose file is gone, and without copies of
// them, is shown by a page that may still name them: the page is written again as well.
void Synchronizer::writePageLeavingOutPhotos(SynchronizationContext *context, EntityPage *page,
                                             const QList<EntitySynchronisable *> &units)
{
    if (!page)
        return;
    for (const EntitySynchronisable *unit : units) {
        const auto *gallery = qobject_cast<const EntityGallery *>(unit);
        const SynchronizationContext::AlbumUse *use = gallery ? context->albumUse(gallery->outputFolder()) : nullptr;
        if (!use || use->leftOutPhotos.isEmpty() || context->logger()->isSynchronized(gallery))
            continue;
        if (!context->isLeftOut(page->key()) && !context->entitiesToSynchronize().contains(page))
            context->queueEntity(page);
        return;
    }
}

void Synchronizer::reportFormWithoutRecipient(Project *project, const QString &pageKey, bool noAddress,
                                              const QStringList &notAddresses)
{
    const QString page = pageInMessages(project, pageKey);
    QStringList messages;
    if (noAddress) {
        messages << tr("The contact form on the page \"%1\" has no address to send to: the messages of its "
                       "visitors cannot be sent. Type an address in the form's \"Email\" field.")
                        .arg(page);
    }
    for (const QString &text : notAddresses) {
        messages << tr("The contact form on the page \"%1\" sends to \"%2\", which is not an e-mail address: the "
                       "messages of its visitors cannot be sent there. Correct it in the form's \"Email\" field.")
                        .arg(page, text);
    }
    for (const QString &message : qAsConst(messages)) {
        SLLOG(LogFailure) << QStringLiteral("Synchronizer") << message;
        emit errorMessage(message);
    }
}

void Synchronizer::reportRelativeAddresses(Project *project)
{
    const QUrl address(PublicationSettingsMgr(project).serverSettings().ftpSettings().publicFullAdress());
    if (address.isValid() && !address.isRelative() && !address.host().isEmpty())
        return;
    QStringList messages;
    if (project->sitemap().isEnabled()) {
        messages << tr("The sitemap lists the pages without the website's address, so search engines refuse it. "
                       "Type the website's address, beginning with https://, in the publication settings.");
    }
    SocialSettings *social = project->socialSettings();
    bool sharesPages = false;
    if (social && social->barOnAllSite()) {
        for (const SocialBaseData *entry : social->components().list()) {
            const auto *network = qobject_cast<const SocialGenericData *>(entry);
            sharesPages = sharesPages || (network && network->link().contains(QLatin1String("{{CURRENT_URL}}")));
        }
    }
    if (sharesPages) {
        messages << tr("The share buttons of the social bar pass on the pages without the website's address, so "
                       "the networks cannot open them. Type the website's address, beginning with https://, in "
                       "the publication settings.");
    }
    for (const QString &message : qAsConst(messages)) {
        SLLOG(LogFailure) << QStringLiteral("Synchronizer") << message;
        emit errorMessage(message);
    }
}

void Synchronizer::retrieveImageEntities(SynchronizationContext *context)
{
    ImageSynchroCentralizer *index = context->project()->imageSynchroCentralizer();
    if (!index)
        return;
    const QString resources = context->project()->path(Project::ResourcesFolder);
    for (const ImageSynchroEntry *entry : index->entries()) {
        auto *unit = new EntityImage(context->project());
        unit->setFromEntry(entry);
        // A picture that a page still shows and whose source is gone keeps its published copy:
        // registered, it is no obsolete output; never queued, nothing tries to write it.
        const QString source = OutputPath::resolve(resources, entry->key());
        if (!source.isEmpty() && !FileUtils::entryExists(source)) {
            context->registerEntity(unit);
            // Said once the pages are written, unless a picture line names it.
            bool &published = mMissingSources[entry->key()];
            published = published || context->logger()->item(unit->key());
            continue;
        }
        unit->setSourcePath(source);
        addEntity(context, unit);
    }
}

void Synchronizer::notePageMissingPictures(const EntitySynchronisable *unit)
{
    const auto *page = qobject_cast<const EntityPage *>(unit);
    if (!page)
        return;
    const QHash<QString, bool> &pictures = page->missingPictures();
    for (auto it = pictures.cbegin(); it != pictures.cend(); ++it) {
        MissingPicture &picture = mMissingPictures[it.key()];
        QStringList &pages = it.value() ? picture.keptOn : picture.without;
        if (!pages.contains(page->pageKey()))
            pages << page->pageKey();
    }
}

void Synchronizer::reportMissingPictures(SynchronizationContext *context)
{
    Project *project = context->project();
    const auto pageList = [project](const QStringList &keys) {
        QStringList names;
        for (const QString &key : keys)
            names << QLatin1Char('"') + pageInMessages(project, key) + QLatin1Char('"');
        names.sort(Qt::CaseInsensitive);
        return names.join(QStringLiteral(", "));
    };
    QStringList messages;
    for (auto it = mMissingPictures.cbegin(); it != mMissingPictures.cend(); ++it) {
        const QString file = QDir::toNativeSeparators(it.key());
        const QStringList &kept = it.value().keptOn;
        const QStringList &without = it.value().without;
        if (kept.size() == 1)
            messages << tr("The picture %1 is missing: its published copy is kept on the page %2.").arg(file, pageList(kept));
        else if (!kept.isEmpty())
            messages << tr("The picture %1 is missing: its published copy is kept on the pages %2.").arg(file, pageList(kept));
        if (without.size() == 1)
            messages << tr("The picture %1 is missing: the page %2 is published without it.").arg(file, pageList(without));
        else if (!without.isEmpty())
            messages << tr("The picture %1 is missing: the pages %2 are published without it.").arg(file, pageList(without));
    }
    for (const QString &message : qAsConst(messages)) {
        SLLOG(LogFailure) << QStringLiteral("Synchronizer") << message;
        emit errorMessage(message);
    }
    const QString resources = project->path(Project::ResourcesFolder);
    for (auto it = mMissingSources.cbegin(); it != mMissingSources.cend(); ++it) {
        if (!mMissingPictures.contains(it.key()))
            reportMissingSource(OutputPath::resolve(resources, it.key()), it.value());
    }
    mMissingSources.clear();
    mMissingPictures.clear();
    reportMissingAlbumPhotos(context);
}

void Synchronizer::reportMissingAlbumPhotos(SynchronizationContext *context)
{
    Project *project = context->project();
    struct MissingPhotos
    {
        QStringList kept;
        QStringList leftOut;
        QStringList keptOn;
        QStringList without;
    };
    const auto addNew = [](QStringList &to, const QStringList &names) {
        for (const QString &name : names) {
            if (!to.contains(name))
                to << name;
        }
    };
    QMap<QString, MissingPhotos> albums;
    for (const SynchronizationContext::AlbumUse &use : context->albumUses()) {
        if (use.keptPhotos.isEmpty() && use.leftOutPhotos.isEmpty())
            continue;
        MissingPhotos &album = albums[use.albumKey];
        addNew(album.kept, use.keptPhotos);
        addNew(album.leftOut, use.leftOutPhotos);
        if (!use.keptPhotos.isEmpty())
            addNew(album.keptOn, use.pages);
        if (!use.leftOutPhotos.isEmpty())
            addNew(album.without, use.pages);
    }
    const auto sorted = [](QStringList names) {
        names.sort(Qt::CaseInsensitive);
        return names;
    };
    const auto photoList = [&](const QStringList &names) { return sorted(names).join(QStringLiteral(", ")); };
    const auto pageList = [&](const QStringList &keys) {
        QStringList names;
        for (const QString &key : keys)
            names << QLatin1Char('"') + pageInMessages(project, key) + QLatin1Char('"');
        return sorted(names).join(QStringLiteral(", "));
    };
    for (auto it = albums.cbegin(); it != albums.cend(); ++it) {
        const MissingPhotos &album = it.value();
        QStringList missing = album.kept;
        for (const QString &name : album.leftOut) {
            if (!missing.contains(name))
                missing << name;
        }
        // Named in each part only when the photos kept are not those left out.
        const bool mixed = !album.kept.isEmpty() && !album.leftOut.isEmpty();
        const bool one = missing.size() == 1;
        QStringList parts;
        if (!album.kept.isEmpty()) {
            QString part = mixed ? (album.kept.size() == 1 ? tr("the published copy of %1 is kept")
                                                           : tr("the published copies of %1 are kept"))
                                       .arg(photoList(album.kept))
                                 : one ? tr("its published copy is kept")
                                       : tr("their published copies are kept");
            if (!album.keptOn.isEmpty())
                part += QLatin1Char(' ') + (album.keptOn.size() == 1 ? tr("on the page %1") : tr("on the pages %1"))
                                               .arg(pageList(album.keptOn));
            parts << part;
        }
        if (!album.leftOut.isEmpty()) {
            const QString which = mixed ? photoList(album.leftOut) : one ? tr("it") : tr("them");
            if (album.without.isEmpty())
                parts << tr("the site is published without %1").arg(which);
            else if (album.without.size() == 1)
                parts << tr("the page %1 is published without %2").arg(pageList(album.without), which);
            else
                parts << tr("the pages %1 are published without %2").arg(pageList(album.without), which);
        }
        const QString title = GalleryTools::galleryTitle(project, it.key());
        const QString message = (one ? tr("The photo %1 of the album \"%2\" is missing: %3.")
                                     : tr("The photos %1 of the album \"%2\" are missing: %3."))
                                    .arg(photoList(missing), title, parts.join(QStringLiteral("; ")));
        SLLOG(LogFailure) << QStringLiteral("Synchronizer") << message;
        emit errorMessage(message);
    }
}

void Synchronizer::reportMissingSource(const QString &path, bool published)
{
    const QString file = QDir::toNativeSeparators(path);
    const QString message = published ? tr("The file %1, which the site uses, is missing: its published copy is kept.").arg(file)
                                      : tr("The file %1, which the site uses, is missing.").arg(file);
    SLLOG(LogFailure) << QStringLiteral("Synchronizer") << message;
    emit errorMessage(message);
}

namespace {

EntityFile *fileUnit(Project *project, const EntityRefFile *reference)
{
    auto *unit = new EntityFile;
    unit->setKey(reference->key());
    const QString source = project->keyPath(Project::ResourcesFolder, reference->key());
    unit->setSourcePath(!source.isEmpty() && QFileInfo::exists(source) ? source : QString());
    return unit;
}

} // namespace

void Synchronizer::retrieveEntities_synchronizable(SynchronizationContext *context)
{
    Project *project = context->project();
    QSet<QString> missing;
    const auto addFile = [&](const EntityRefFile *reference) {
        EntityFile *unit = fileUnit(project, reference);
        const QString source = project->keyPath(Project::ResourcesFolder, reference->key());
        if (unit->sourcePath().isEmpty() && !source.isEmpty() && !missing.contains(source)) {
            missing.insert(source);
            reportMissingSource(source, context->logger()->item(unit->key()));
        }
        addEntity(context, unit);
    };
    {
        ExplorationCache cache(project);
        EntitiesRetreiver retriever(&cache);
        project->exploreEntities(&retriever, Project::ExploreProject, QStringList());
        for (EntityRef *reference : qAsConst(retriever.found)) {
            if (auto *file = qobject_cast<EntityRefFile *>(reference))
                addFile(file);
        }
    }
    for (const QString &key : project->allPageKeys()) {
        SnapshotElement *snapshot = project->getPageSnapshot(key);
        if (!snapshot) {
            SLLOG(LogProgrammingError) << QStringLiteral("Synchronizer::retrieveEntities_synchronizable")
                                       << QStringLiteral("can't retrieve snap ") << key;
            continue;
        }
        for (EntityRef *reference : snapshot->entities()) {
            if (auto *file = qobject_cast<EntityRefFile *>(reference)) {
                addFile(file);
                continue;
            }
            auto *album = qobject_cast<EntityRefGallery *>(reference);
            if (!album || !album->isLinkToGallery())
                continue;
            auto *gallery = new EntityGallery(project, project->langs(), EntityGallery::LinkMode, QString());
            gallery->setGalleryRef(album);
            gallery->setKey(album->key());
            // The album's photos are said missing with the pages that link to it.
            PageSynchroContext linking;
            linking.snapshot = snapshot;
            linking.pageKey = key;
            context->setPageSynchroContext(&linking);
            const QList<EntitySynchronisable *> images = gallery->imageEntities(context);
            context->setPageSynchroContext(nullptr);
            addEntities(context, images);
            addEntity(context, gallery);
        }
    }
}

int Synchronizer::publicationErrorKind() const
{
    return mMode == PublicationMode ? mErrorCode : 0;
}
