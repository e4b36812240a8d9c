#include "WebPublisher.h"

#include "fetchwire/FTP/FTPCurl.h"
#include "Hostkit/Tester/ServerTester.h"
#include "Hostkit/Tester/ServerTrustDialog.h"
#include "platform/log/Log.h"
#include "src/Core/Entities/EntitySynchronisable/EntitySynchronisable.h"
#include "src/Core/Project/Project.h"
#include "src/Core/Project/ProjectFilesCheck.h"
#include "src/Shell/GuiSignalHandler.h"
#include "src/WebSynchronization/GlobalWebSiteRefresher.h"
#include "src/WebSynchronization/Htaccess/Htaccess.h"
#include "src/WebSynchronization/OutputPath.h"
#include "src/WebSynchronization/PublicationSettings/PublicationSettingsMgr.h"
#include "src/WebSynchronization/SynchronizationContext.h"
#include "src/WebSynchronization/SynchroLogger/SynchroLogJournal.h"
#include "zarncommon/Files/FileUtils.h"
#include "zarncommon/Threads/Thread.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutexLocker>
#include <QScopeGuard>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <curl/curl.h>

namespace {

const QString HtaccessKey = QStringLiteral(".htaccess");
// Tries of a transfer that fails on the connection, and the pause before the second one,
// doubled before each next one.
const int TransferTries = 4;
const int FirstRetryPauseMs = 1000;

int retryPauseMs(int attempt)
{
    return FirstRetryPauseMs << (attempt - 1);
}

PublicationSettings loadSettings(Project *project)
{
    PublicationSettings settings;
    PublicationSettingsMgr(project).load(settings);
    return settings;
}

QString publishedMarkerIn(const QString &folder)
{
    return folder.isEmpty() ? QString() : folder + QStringLiteral("publishing_ok");
}

// Changes of each project's site, counted where a change deletes the published marker: a run
// marks the site published only while the count is the one it began with. The user's changes
// come on the GUI thread; what a run invalidates on its worker, in its private copy of the
// project, is in what it generates and counts for nothing. Under the lock, neither the deletion
// nor the writing falls between the other's count and file.
struct SiteChanges
{
    QMutex mutex;
    QHash<QString, quint64> counts;
};

SiteChanges &siteChanges()
{
    static SiteChanges changes;
    return changes;
}

bool isUsersThread()
{
    const QCoreApplication *application = QCoreApplication::instance();
    return !application || QThread::currentThread() == application->thread();
}

QString siteKey(const QString &projectFolder)
{
    const QFileInfo info(projectFolder);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

// A marker that stays would have a changed site read as published.
bool removeMarkerFile(const QString &marker, QString *error)
{
    if (marker.isEmpty() || !FileUtils::entryExists(marker))
        return true;
    QFile file(marker);
    if (file.remove())
        return true;
    const QString text = FileUtils::unremovedFileText(marker, file.errorString());
    SLLOG(LogFailure) << text;
    if (error)
        *error = text;
    return false;
}

// The model's refresher reaches the publication log and the published marker through these.
void installPublicationHooks()
{
    GlobalWebSiteRefresher::PublicationHooks hooks;
    hooks.logPath = &WebPublisher::publicationLogPath;
    hooks.removeMarker = &WebPublisher::removePublishedMarker;
    GlobalWebSiteRefresher::setPublicationHooks(hooks);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installPublicationHooks)

WebPublisher::WebPublisher(SynchronizationContext *context)
    : mContext(context)
{
    // A server whose key or certificate is new is shown to the user, who decides.
    ServerTrustDialog::installQuestions();
}

WebPublisher::~WebPublisher()
{
    delete mFtp;
}

void WebPublisher::setStallTimeout(int milliseconds)
{
    mStallTimeout = milliseconds;
    if (mFtp && milliseconds > 0)
        mFtp->setStallTimeout(milliseconds);
}

void WebPublisher::init(SynchronizationContext *context)
{
    Project *project = context ? context->project() : nullptr;
    init(context, project ? siteChangeCount(project->folder()) : 0);
}

void WebPublisher::init(SynchronizationContext *context, quint64 siteChangesAtStart)
{
    mSiteChangesAtStart = siteChangesAtStart;
    mSiteChanged = false;
    mCurrentFileSize = 0;
    mTotalBytes = 0;
    mSentBytes = 0;
    mError = false;
    mErrorCode = 0;
    mSentFiles = 0;
    mRemovedFiles = 0;
    delete mFtp;
    mFtp = nullptr;
    mContext = context;
    mPublicationLog.clear();
    mPublicationFolder.clear();
    mPublicationLogPath.clear();
    mJournal.reset();
    mProducedFiles.clear();
}

bool WebPublisher::publish()
{
    delete mFtp;
    mFtp = nullptr;
    Project *project = mContext ? mContext->project() : nullptr;
    if (!project) {
        mError = true;
        return false;
    }
    // Gone, its settings would read as defaults: the run would blame them, or publish elsewhere.
    const QString gone = ProjectFilesCheck::projectFolderGone(project->folder());
    if (!gone.isEmpty()) {
        reportError(gone);
        mError = true;
        return false;
    }
    {
        QMutexLocker locker(&mMutex);
        PublicationSettingsMgr(project).load(mSettings);
    }
    if (mSettings.isFirstPublication() && !checkFirstPublication())
        return false;

    createClient();
    // Found once a run: the path depends on the settings file, which must not be read again
    // while the run goes on.
    mPublicationFolder = publicationFolder(project, mSettings);
    mPublicationLogPath = publicationLogPathIn(mPublicationFolder);
    mPublicationLog.load(mPublicationLogPath);
    // Kept safe against a kill without writing the whole log after each file: every finished
    // unit goes to the log's journal, folded into the log when the run ends, or when the next
    // run starts if a kill came first. What a killed run sent is known before anything is
    // compared.
    mJournal.reset(new SynchroLogJournal(mPublicationLogPath));
    mLogFailureReported = false;
    const bool folded =
        !QFileInfo::exists(SynchroLogJournal::journalPath(mPublicationLogPath)) || foldJournal(true);

    QStringList toSend;
    QStringList toRemove;
    mContext->logger()->differences(mPublicationLog, toSend, toRemove);
    // Left out of the run: the server keeps what it holds of them, and the log says so.
    const auto leftOut = [this](const QString &key) { return mContext->isLeftOut(key); };
    if (std::any_of(toSend.cbegin(), toSend.cend(), leftOut) || std::any_of(toRemove.cbegin(), toRemove.cend(), leftOut))
        mContext->noteLeftOutChange();
    toSend.erase(std::remove_if(toSend.begin(), toSend.end(), leftOut), toSend.end());
    toRemove.erase(std::remove_if(toRemove.begin(), toRemove.end(), leftOut), toRemove.end());
    if (toSend.isEmpty() && toRemove.isEmpty()) {
        SLLOG(LogProjectFailure) << QStringLiteral("Nothing to publish");
        if (!folded) {
            mError = true;
            return false;
        }
        // The server already holds this state of the site: a marker that something removed
        // since the last transfer would otherwise stay absent until the next change.
        markPublished();
        return true;
    }

    SLLOG(LogProjectFailure) << QStringLiteral("# PUBLICATION WEB");
    SLLOG(LogProjectFailure) << QStringLiteral("---------------------");
    if (!toSend.isEmpty())
        SLLOG(LogTiming) << QStringLiteral("Entity to send : ") << toSend.size();
    if (!toRemove.isEmpty())
        SLLOG(LogTiming) << QStringLiteral("Entity to remove : ") << toRemove.size();

    emit progress(0, toRemove.size());
    mFtpSettings = mSettings.serverSettings().ftpSettings();
    sayPhase(QStringLiteral("Connect to host : ") + mFtpSettings.friendlyLabel());
    if (!connectToServer()) {
        if (!stopRequested())
            failConnecting();
        return false;
    }
    // Left, the marker would have a run that stops midway read as published.
    QString error;
    if (!removePublishedMarkerIn(mPublicationFolder, &error)) {
        reportError(error);
        mError = true;
        return false;
    }
    // Whichever way the run ends, what was sent is in the log when publish() returns.
    if (!mJournal->open())
        SLLOG(LogFailure) << QStringLiteral("publication journal not opened, the log is saved after each unit:")
                          << SynchroLogJournal::journalPath(mPublicationLogPath);
    const auto logWritten = qScopeGuard([this] { foldJournal(false); });

    sayPhase(tr("Remove files") + QStringLiteral("..."));
    mProducedFiles = producedFiles();
    for (int i = 0; i < toRemove.size(); ++i) {
        const bool connected = removeFileFromServer(toRemove.at(i));
        if (stopRequested())
            return false;
        // A server that answers no new connection ends the run here, rather than making each
        // removal left wait for it in turn.
        if (!connected && !reconnectToServer()) {
            if (!stopRequested())
                failConnecting();
            return false;
        }
        emit progress(i + 1, toRemove.size());
    }

    mTotalBytes = totalSizeToSend(toSend);
    mSentBytes = 0;
    mCurrentFileSize = 0;
    sayPhase(tr("Send files") + QStringLiteral("..."));
    for (const QString &key : toSend) {
        if (!sendFileToServer(key)) {
            if (!stopRequested())
                mError = true;
            return false;
        }
        if (stopRequested())
            return false;
    }

    mTotalBytes = 0;
    mCurrentFileSize = 0;
    // The log holds the whole run before the marker says that the server is up to date.
    if (!foldJournal(false)) {
        mError = true;
        mFtp->close();
        return false;
    }
    markPublished();
    mFtp->close();
    return true;
}

void WebPublisher::markPublished()
{
    // The server does not hold what a unit left out of the run has changed: left to publish.
    if (mContext->leftOutChanged()) {
        mSiteChanged = true;
        SLLOG(LogProjectFailure) << QStringLiteral("Changes left out of the publication: not marked as published");
        return;
    }
    // Not written (logged with the system's reason), the site reads as not yet published: the
    // next publication finds nothing to send and writes it.
    (void)writePublishedMarkerIfUnchanged(mPublicationFolder, mContext->project()->folder(), mSiteChangesAtStart,
                                          &mSiteChanged);
    if (mSiteChanged)
        SLLOG(LogProjectFailure) << QStringLiteral("The site changed during the publication: not marked as published");
}

bool WebPublisher::checkFirstPublication()
{
    Project *project = mContext->project();
    QString error;
    if (!mSettings.validateSettings(error)) {
        reportError(tr("Publication settings are not valid !") + QStringLiteral(" : ") + error);
        mError = true;
        return false;
    }
    if (!mSettings.ignoreServerTester()) {
        const ServerTesterConfig config =
            ServerTesterConfig::testInOrderUpTo(ServerTesterConfig::TestCodes(2), ServerTesterConfig::TestCodes(0));
        ServerTester tester(mSettings.serverSettings(), config);
        if (auto *thread = qobject_cast<Thread *>(mContext->synchronizer()))
            tester.setThreadForInterrupt(thread);
        connect(&tester, &ServerTester::infos, this, &WebPublisher::onInfoServer, Qt::DirectConnection);
        if (tester.runTest() == 0) {
            if (stopRequested())
                return false;
            if (!tester.errorDetail().isEmpty())
                SLLOG(LogFailure) << tester.errorDetail();
            reportError(tester.errorMessage());
            // A server whose key the user refused is not tested again at once: that would ask
            // the same question a second time.
            mErrorCode = tester.trustRefused() ? 0 : 2;
            mError = true;
            return false;
        }
    }
    {
        QMutexLocker locker(&mMutex);
        mSettings.setFirstPublication(false);
    }
    // Unwritten, the next publication tests the server again as a first one.
    QString unsaved;
    if (!PublicationSettingsMgr(project).save(mSettings, &unsaved))
        SLLOG(LogFailure) << QStringLiteral("WebPublisher: first publication not recorded") << unsaved;
    return true;
}

void WebPublisher::createClient()
{
    mFtp = new FTPCurl;
    if (mStallTimeout > 0)
        mFtp->setStallTimeout(mStallTimeout);
    addThreadableChild(mFtp);
    if (auto *thread = qobject_cast<Thread *>(mContext->synchronizer()))
        mFtp->setThreadForInterrupt(thread);
    // The client runs synchronously on this thread: its reports must reach us while the current
    // file is still the one they describe, whichever thread this object belongs to.
    connect(mFtp, &FTPCurl::progressUpload, this, &WebPublisher::onProgressUpload, Qt::DirectConnection);
    connect(mFtp, &FTPCurl::infoServer, this, &WebPublisher::onInfoServer, Qt::DirectConnection);
}

bool WebPublisher::stopRequested() const
{
    const QThread *thread = mContext ? mContext->synchronizer() : nullptr;
    return isInterruptionRequested() || (thread && thread->isInterruptionRequested());
}

qint64 WebPublisher::totalSizeToSend(const QStringList &toSend) const
{
    qint64 total = 0;
    for (const QString &key : toSend) {
        EntitySynchronisable *unit = mContext->entity(key);
        if (!unit)
            continue;
        for (const QString &file : unit->targetFiles(mContext)) {
            const QString local = mContext->rootPath() + file;
            const QFileInfo info(local);
            if (!info.exists())
                SLLOG(LogFailure) << QStringLiteral("total size ") << local << QStringLiteral("does not exist");
            total += info.exists() ? info.size() : 0;
        }
    }
    return total;
}

bool WebPublisher::removeFileFromServer(const QString &key)
{
    SynchroLogItem *logged = mPublicationLog.item(key);
    if (!logged)
        return true;

    // Paths the server still holds after a failed removal stay logged and go at the next run.
    QStringList notRemoved;
    bool connectionLost = false;
    for (const QString &file : logged->targetFiles()) {
        // A unit of the site still writes it: the key that leaves, whatever a damaged log says
        // and however it spells the file, does not take it away.
        const QString cleaned = OutputPath::cleaned(file);
        if (mProducedFiles.contains(cleaned)) {
            SLLOG(LogInfo) << QStringLiteral("kept on the server, a unit of the site writes it:") << file;
            continue;
        }
        SLLOG(LogInfo) << QStringLiteral("remove from srv :") << file;
        SLLOG(LogProjectFailure) << QStringLiteral("remove from srv :") << file;
        if (!OutputPath::isSafe(file)) {
            SLLOG(LogFailure) << QStringLiteral("path refused, outside the site folder:") << file;
            continue;
        }
        // The connection is looked at again before anything more goes over it; a stopped run
        // leaves the rest for the next one.
        if (connectionLost || stopRequested()) {
            notRemoved << file;
            continue;
        }
        const QString remote = remotePath(file);
        // Named in whatever form a log holds it, the file is the one the server serves.
        if (key == HtaccessKey || cleaned == HtaccessKey) {
            bool checked = false;
            if (!isRemovalAllowed(remote, &checked)) {
                // Not ours, it leaves the log; unchecked, it stays logged for the next run.
                if (checked)
                    continue;
                notRemoved << file;
                if (stopRequested())
                    continue;
                reportHtaccessUnchecked(remote);
                connectionLost = mFtp->isTransientError();
                continue;
            }
        }
        // The log records files: a file already gone counts as removed, and a folder that the
        // user put in its place stays, named. Either way nothing of the site is left to remove.
        bool removed = false;
        if (mFtp->removeFile(remote, &removed)) {
            mRemovedFiles += removed ? 1 : 0;
            continue;
        }
        if (mFtp->isCurrentError(FTPCurl::NOT_A_FILE)) {
            reportError(mFtp->failureText());
            continue;
        }
        if (stopRequested()) {
            notRemoved << file;
            continue;
        }
        // The run goes on: the file stays logged and its removal is tried again next time.
        logClientFailure();
        const QString why = mFtp->failureText();
        reportError(why.isEmpty() ? tr("Can't remove %1 from the server: its removal will be tried again at the next "
                                       "publication.")
                                        .arg(remote)
                                  : why + QLatin1Char(' ') + tr("Its removal will be tried again at the next publication."));
        notRemoved << file;
        connectionLost = mFtp->isTransientError();
    }

    if (notRemoved.isEmpty())
        mPublicationLog.removeKey(key);
    else
        logged->setFiles(notRemoved);
    const bool recorded = notRemoved.isEmpty() ? mJournal->recordRemoval(key) : mJournal->recordFilesLeft(key, notRemoved);
    // A log not saved is said once a run by savePublicationLog(); the next unit tries again.
    if (!recorded)
        (void)savePublicationLog();
    return !connectionLost;
}

QSet<QString> WebPublisher::producedFiles() const
{
    QSet<QString> files;
    for (const SynchroLogItem *item : mContext->logger()->items()) {
        for (const QString &file : item->targetFiles())
            files.insert(OutputPath::cleaned(file));
    }
    return files;
}

bool WebPublisher::isRemovalAllowed(const QString &remote, bool *checked)
{
    QByteArray content;
    bool exists = false;
    *checked = readRemoteFile(mFtp, remote, &content, &exists);
    if (!*checked) {
        SLLOG(LogInfo) << QStringLiteral("Removal of ") + remote + QStringLiteral(" not checked, kept");
        return false;
    }
    if (!exists)
        return true;
    if (!content.contains(QByteArray(Htaccess::GeneratedMarkerLine))) {
        SLLOG(LogInfo) << QStringLiteral("Removal of ") + remote + QStringLiteral(" not allowed !");
        return false;
    }
    SLLOG(LogInfo) << QStringLiteral("Removal of ") + remote + QStringLiteral(" OK !");
    return true;
}

void WebPublisher::reportHtaccessUnchecked(const QString &remote)
{
    logClientFailure();
    const QString why = mFtp->failureText();
    const QString kept = tr("It stays on the server until Sitelune can check that it wrote it: its removal will be "
                            "tried again at the next publication.");
    reportError((why.isEmpty() ? tr("%1 could not be read on the server %2.").arg(remote, mFtpSettings.host()) : why)
                + QLatin1Char(' ') + kept);
}

bool WebPublisher::sendFileToServer(const QString &key)
{
    EntitySynchronisable *unit = mContext->entity(key);
    if (!unit)
        return true;

    for (const QString &file : unit->targetFiles(mContext)) {
        const QString local = OutputPath::resolve(mContext->rootPath(), file);
        if (local.isEmpty()) {
            failSending(tr("Refused path: %1").arg(file));
            return false;
        }
        const QString remote = remotePath(file);
        mCurrentFileSize = QFileInfo(local).size();
        mCurrentRemoteName = remote;
        if (!putFile(local, remote))
            return false;
        mCurrentRemoteName = QStringLiteral("@");
        mSentBytes += mCurrentFileSize;
        ++mSentFiles;
    }

    const SynchroLogItem *generated = mContext->logger()->item(key);
    if (!generated)
        return true;
    mPublicationLog.updateItem(generated);
    // A log not saved is said once a run by savePublicationLog(); the next unit tries again.
    if (!mJournal->recordItem(generated))
        (void)savePublicationLog();
    return true;
}

bool WebPublisher::connectToServer()
{
    for (int attempt = 1;; ++attempt) {
        if (attempt > 1)
            announceTry(attempt);
        if (mFtp->initHost(mFtpSettings)) {
            if (attempt > 1)
                sayPhase(mPhase);
            return true;
        }
        // A server that does not answer at all is reported at once.
        if (stopRequested() || !mFtp->isTransientError() || mFtp->isCurrentError(CURLE_COULDNT_CONNECT)
            || attempt == TransferTries)
            return false;
        announceRetry(attempt);
        if (!pauseBeforeRetry(attempt))
            return false;
    }
}

bool WebPublisher::reconnectToServer()
{
    mFtp->close();
    return connectToServer();
}

bool WebPublisher::putFile(const QString &local, const QString &remote)
{
    bool connected = true;
    for (int attempt = 1;; ++attempt) {
        if (!connected) {
            announceTry(attempt);
            connected = mFtp->initHost(mFtpSettings);
            // The server answered: while the file goes, the card says what the run does.
            if (connected)
                sayPhase(mPhase);
        }
        if (connected && mFtp->putFile(local, remote, true))
            return true;
        if (stopRequested())
            return false;
        // A refused path, login, key or local file would fail the same way again.
        if (!mFtp->isTransientError()) {
            logClientFailure();
            // libcurl makes a new connection on its own too, when the one it kept has gone.
            failSending(connected && !connectionRefused() ? refusalText(remote) : connectionFailureSentence());
            return false;
        }
        if (attempt == TransferTries) {
            logClientFailure();
            failSending(sendingFailureText(remote, attempt));
            return false;
        }
        announceRetry(attempt);
        // Whatever broke the transfer may have left the connection in any state.
        mFtp->close();
        connected = false;
        if (!pauseBeforeRetry(attempt))
            return false;
    }
}

QString WebPublisher::sendingFailureText(const QString &remote, int tries) const
{
    const QString host = mFtpSettings.host();
    const QString rest = tr("What was sent before is kept, and the next publication sends the rest.");
    if (mFtp->isCurrentError(CURLE_OPERATION_TIMEDOUT))
        return tr("%1 could not be sent in %2 tries: the server %3 stopped answering each time.").arg(remote).arg(tries).arg(host)
               + QLatin1Char(' ') + rest + QLatin1Char(' ')
               + tr("Try again later, or ask your host whether the server works.");
    return tr("%1 could not be sent in %2 tries: the connection to the server %3 broke each time.").arg(remote).arg(tries).arg(host)
           + QLatin1Char(' ') + rest + QLatin1Char(' ') + tr("Try again later.");
}

QString WebPublisher::refusalText(const QString &remote) const
{
    if (!mFtp->isCurrentError(CURLE_REMOTE_ACCESS_DENIED))
        return mFtp->failureText();
    return tr("The server %1 refused access to %2: check the folder in the publication settings, and that "
              "your user may write there.")
        .arg(mFtpSettings.host(), remote);
}

void WebPublisher::announceRetry(int attempt)
{
    const int milliseconds = retryPauseMs(attempt);
    const QString cause = mFtp->errorMessage();
    SLLOG(LogFailure) << QStringLiteral("Publish error retry in %1s (").arg(milliseconds / 1000.0) + cause
                             + QStringLiteral(")");
    // Short enough for the editor's button: the card names the server elsewhere.
    const QString why = mFtp->isCurrentError(CURLE_OPERATION_TIMEDOUT) ? tr("No answer from the server")
                                                                        : tr("Connection lost");
    emit progressMessage(tr("%1: trying again in %2 s (%3 of %4)...")
                             .arg(why)
                             .arg(milliseconds / 1000)
                             .arg(attempt + 1)
                             .arg(TransferTries));
}

void WebPublisher::announceTry(int attempt)
{
    const int seconds = (mFtp->stallTimeout() + 999) / 1000;
    emit progressMessage(tr("Try %1 of %2: waiting up to %3 s for the server's answer...")
                             .arg(attempt)
                             .arg(TransferTries)
                             .arg(seconds));
}

bool WebPublisher::pauseBeforeRetry(int attempt)
{
    const int milliseconds = retryPauseMs(attempt);
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds) {
        if (stopRequested())
            return false;
        msleep(50);
    }
    return !stopRequested();
}

void WebPublisher::sayPhase(const QString &message)
{
    mPhase = message;
    emit progressMessage(message);
}

QString WebPublisher::connectionFailureText() const
{
    const QString host = mFtpSettings.host();
    if (mFtp->isCurrentError(CURLE_COULDNT_CONNECT))
        return tr("No server answers at %1 on port %2: check the server's address and port in the publication "
                  "settings, and that the server runs.")
            .arg(host)
            .arg(mFtpSettings.port());
    if (mFtp->isCurrentError(CURLE_COULDNT_RESOLVE_HOST))
        return tr("The server name %1 cannot be found: check it in the publication settings, and that this "
                  "computer is connected to the Internet.")
            .arg(host);
    if (mFtp->isCurrentError(CURLE_OPERATION_TIMEDOUT))
        return tr("The server %1 stopped answering, and the publication could not connect to it again in %2 tries. "
                  "What was sent before is kept, and the next publication sends the rest: try again later, or ask "
                  "your host whether the server works.")
            .arg(host)
            .arg(TransferTries);
    if (mFtp->isTransientError())
        return tr("The connection to the server %1 broke, and could not be made again in %2 tries. What was sent "
                  "before is kept, and the next publication sends the rest: try again later.")
            .arg(host)
            .arg(TransferTries);
    return QString();
}

QString WebPublisher::connectionFailureSentence() const
{
    const QString host = mFtpSettings.host();
    // The client's sentence gives the key the server shows now, and where the trusted one is.
    if (mFtp->isCurrentError(FTPCurl::HOST_KEY_CHANGED))
        return tr("The identity of the server %1 has changed since the last connection, so the publication "
                  "was stopped. This may be an attack on your connection, or the server may have been "
                  "reinstalled: ask your host before you trust its new key.")
                   .arg(host)
               + QLatin1Char('\n') + mFtp->failureText();
    if (mFtp->isLoginRefused())
        return FTPCurl::loginRefusedText(host);
    const QString why = connectionFailureText();
    return why.isEmpty() ? mFtp->failureText() : why;
}

bool WebPublisher::connectionRefused() const
{
    return mFtp->isCurrentError(FTPCurl::HOST_KEY_CHANGED) || mFtp->isCurrentError(FTPCurl::HOST_KEY_NOT_CONFIRMED)
           || mFtp->isCurrentError(FTPCurl::CERTIFICATE_CHANGED) || mFtp->isCurrentError(FTPCurl::CERTIFICATE_NOT_TRUSTED)
           || mFtp->isLoginRefused();
}

void WebPublisher::failConnecting()
{
    logClientFailure();
    reportError(connectionFailureSentence());
    mError = true;
}

void WebPublisher::logClientFailure() const
{
    SLLOG(LogFailure) << mFtp->errorMessage();
}

void WebPublisher::failSending(const QString &message)
{
    reportError(message);
    mError = true;
    mCurrentRemoteName = QStringLiteral("@");
    mFtp->close();
}

void WebPublisher::reportError(const QString &message)
{
    SLLOG(LogFailure) << message;
    emit errorMessage(message);
}

bool WebPublisher::savePublicationLog()
{
    QString why;
    if (mPublicationLogPath.isEmpty() || mPublicationLog.saveFile(mPublicationLogPath, &why))
        return true;
    reportLogNotSaved(why);
    return false;
}

void WebPublisher::reportLogNotSaved(const QString &why)
{
    // Once a run: every unit after the first would say the same.
    if (mLogFailureReported)
        return;
    mLogFailureReported = true;
    const QString path = QDir::toNativeSeparators(mPublicationLogPath);
    reportError(why == qt_error_string(ENOSPC)
                    ? tr("No space is left on this computer: the publication log %1 cannot be saved.").arg(path)
                    : tr("The publication log %1 cannot be saved: %2").arg(path, why));
}

bool WebPublisher::foldJournal(bool replay)
{
    if (!mJournal)
        return true;
    mJournal->close();
    const QString journalPath = SynchroLogJournal::journalPath(mPublicationLogPath);
    if (!QFileInfo::exists(journalPath))
        return true;
    if (replay)
        SynchroLogJournal::replay(mPublicationLogPath, &mPublicationLog);
    // The journal goes only once the log holds it: a kill in between replays it again.
    if (!savePublicationLog()) {
        SLLOG(LogFailure) << QStringLiteral("publication log not saved, its journal is kept:") << mPublicationLogPath;
        return false;
    }
    if (!SynchroLogJournal::remove(mPublicationLogPath))
        SLLOG(LogFailure) << QStringLiteral("publication journal not removed:") << journalPath;
    return true;
}

QString WebPublisher::publicFullAdress()
{
    QMutexLocker locker(&mMutex);
    return mSettings.serverSettings().publicFullAdress();
}

void WebPublisher::onInfoServer(const QString &info)
{
    SLLOG(LogTiming) << info;
}

void WebPublisher::onProgressUpload(const QString &uri, qint64 transferred, qint64 contentlength)
{
    Q_UNUSED(contentlength)
    if (uri.endsWith(mCurrentRemoteName, Qt::CaseSensitive))
        emit progress(mSentBytes + transferred, mTotalBytes);
}

QString WebPublisher::publicationFolder(Project *project)
{
    return project ? publicationFolder(project, loadSettings(project)) : QString();
}

QString WebPublisher::publicationFolder(Project *project, const PublicationSettings &settings)
{
    const QString logs = project ? project->path(Project::PublishLogsFolder) : QString();
    if (logs.isEmpty())
        return QString();
    return logs + settings.signatureSettings() + QLatin1Char('/');
}

QString WebPublisher::publicationLogPath(Project *project)
{
    return publicationLogPathIn(publicationFolder(project));
}

QString WebPublisher::publicationLogPathIn(const QString &folder)
{
    return folder.isEmpty() ? QString() : folder + QStringLiteral("publish_logs.xml");
}

QString WebPublisher::publicationJournalPath(Project *project)
{
    return SynchroLogJournal::journalPath(publicationLogPath(project));
}

QString WebPublisher::publishedMarkerPath(Project *project)
{
    return publishedMarkerIn(publicationFolder(project));
}

bool WebPublisher::isWebsitePublished(Project *project)
{
    const QString marker = publishedMarkerPath(project);
    return !marker.isEmpty() && QFile::exists(marker);
}

bool WebPublisher::removePublishedMarker(Project *project, QString *error)
{
    const QString marker = publishedMarkerIn(publicationFolder(project));
    bool removed = true;
    {
        SiteChanges &changes = siteChanges();
        QMutexLocker locker(&changes.mutex);
        if (project && !project->folder().isEmpty() && isUsersThread())
            ++changes.counts[siteKey(project->folder())];
        removed = removeMarkerFile(marker, error);
    }
    emit GuiSignalHandler::instance()->websitePublishTokenChanged();
    return removed;
}

quint64 WebPublisher::siteChangeCount(const QString &projectFolder)
{
    SiteChanges &changes = siteChanges();
    QMutexLocker locker(&changes.mutex);
    return changes.counts.value(siteKey(projectFolder));
}

bool WebPublisher::writePublishedMarkerIfUnchanged(const QString &folder, const QString &projectFolder,
                                                   quint64 siteChangesAtStart, bool *siteChanged)
{
    const QString marker = publishedMarkerIn(folder);
    bool changed = false;
    bool written = false;
    {
        SiteChanges &changes = siteChanges();
        QMutexLocker locker(&changes.mutex);
        changed = changes.counts.value(siteKey(projectFolder)) != siteChangesAtStart;
        if (!changed && !marker.isEmpty()) {
            QDir().mkpath(QFileInfo(marker).absolutePath());
            written = FileUtils::writeFileContent(marker, QByteArray());
        }
    }
    if (siteChanged)
        *siteChanged = changed;
    if (!changed)
        emit GuiSignalHandler::instance()->websitePublishTokenChanged();
    return written;
}

bool WebPublisher::removePublishedMarkerIn(const QString &folder, QString *error)
{
    const bool removed = removeMarkerFile(publishedMarkerIn(folder), error);
    emit GuiSignalHandler::instance()->websitePublishTokenChanged();
    return removed;
}

bool WebPublisher::writePublishedMarker(Project *project)
{
    return writePublishedMarkerIn(publicationFolder(project));
}

bool WebPublisher::writePublishedMarkerIn(const QString &folder)
{
    const QString marker = publishedMarkerIn(folder);
    if (marker.isEmpty())
        return false;
    QDir().mkpath(QFileInfo(marker).absolutePath());
    const bool written = FileUtils::writeFileContent(marker, QByteArray());
    emit GuiSignalHandler::instance()->websitePublishTokenChanged();
    return written;
}

QString WebPublisher::remotePath(const QString &relativeName)
{
    return relativeName;
}

bool WebPublisher::readRemoteFile(FTPCurl *ftp, const QString &remote, QByteArray *content, bool *exists)
{
    content->clear();
    *exists = false;
    // Over FTP a file that cannot be read answers its download as a missing one would: only
    // the check tells them apart.
    if (!ftp->resourceExists(remote, *exists))
        return false;
    return !*exists || ftp->getData(remote, *content);
}
