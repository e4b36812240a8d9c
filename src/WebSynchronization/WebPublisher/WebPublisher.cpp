#include "WebPublisher.h"

#include "fetchwire/FTP/FTPCurl.h"
#include "Hostkit/Tester/ServerTester.h"
#include "platform/log/Log.h"
#include "src/Core/Entities/EntitySynchronisable/EntitySynchronisable.h"
#include "src/Core/Project/Project.h"
#include "src/Shell/GuiSignalHandler.h"
#include "src/WebSynchronization/Htaccess/Htaccess.h"
#include "src/WebSynchronization/OutputPath.h"
#include "src/WebSynchronization/PublicationSettings/PublicationSettingsMgr.h"
#include "src/WebSynchronization/SynchronizationContext.h"
#include "zarncommon/Files/FileUtils.h"
#include "zarncommon/Threads/Thread.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QScopeGuard>

#include <condition_variable>
#include <mutex>
#include <thread>

// Writes the publication log on a thread of its own, so that the uploads never wait on the
// disk. Only the newest text matters: one that arrives while another waits replaces it.
class PublicationLogWriter
{
public:
    explicit PublicationLogWriter(const QString &path)
        : mPath(path)
        , mThread([this] { run(); })
    {
    }

    ~PublicationLogWriter()
    {
        {
            const std::lock_guard<std::mutex> locker(mMutex);
            mQuit = true;
        }
        mChanged.notify_all();
        mThread.join();
    }

    bool isBusy()
    {
        const std::lock_guard<std::mutex> locker(mMutex);
        return mHasPending || mWriting;
    }

    void submit(QByteArray text)
    {
        {
            const std::lock_guard<std::mutex> locker(mMutex);
            mPending = std::move(text);
            mHasPending = true;
        }
        mChanged.notify_all();
    }

    void waitUntilWritten()
    {
        std::unique_lock<std::mutex> locker(mMutex);
        mChanged.wait(locker, [this] { return !mHasPending && !mWriting; });
    }

private:
    void run()
    {
        std::unique_lock<std::mutex> locker(mMutex);
        for (;;) {
            mChanged.wait(locker, [this] { return mQuit || mHasPending; });
            if (!mHasPending)
                return;
            const QByteArray text = std::move(mPending);
            mPending.clear();
            mHasPending = false;
            mWriting = true;
            locker.unlock();
            if (!FileUtils::writeFileContent(mPath, text))
                SLLOG(LogFailure) << QStringLiteral("publication log not saved:") << mPath;
            locker.lock();
            mWriting = false;
            mChanged.notify_all();
        }
    }

    const QString mPath;
    std::mutex mMutex;
    std::condition_variable mChanged;
    QByteArray mPending;
    bool mHasPending = false;
    bool mWriting = false;
    bool mQuit = false;
    std::thread mThread;
};

namespace {

const QString HtaccessKey = QStringLiteral(".htaccess");

PublicationSettings loadSettings(Project *project)
{
    PublicationSettings settings;
    PublicationSettingsMgr(project).load(settings);
    return settings;
}

} // namespace

WebPublisher::WebPublisher(SynchronizationContext *context)
    : mContext(context)
{
}

WebPublisher::~WebPublisher()
{
    delete mFtp;
}

void WebPublisher::init(SynchronizationContext *context)
{
    mCurrentFileSize = 0;
    mTotalBytes = 0;
    mSentBytes = 0;
    mError = false;
    mErrorCode = 0;
    delete mFtp;
    mFtp = nullptr;
    mContext = context;
    mPublicationLog.clear();
    mPublicationLogPath.clear();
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
    {
        QMutexLocker locker(&mMutex);
        PublicationSettingsMgr(project).load(mSettings);
    }
    if (mSettings.isFirstPublication() && !checkFirstPublication())
        return false;

    createClient();
    // Found once: the path depends on the settings file, which the per-unit saves need not read.
    mPublicationLogPath = publicationLogPath(project);
    mPublicationLog.load(mPublicationLogPath);

    QStringList toSend;
    QStringList toRemove;
    mContext->logger()->differences(mPublicationLog, toSend, toRemove);
    if (toSend.isEmpty() && toRemove.isEmpty()) {
        SLLOG(LogProjectFailure) << QStringLiteral("Nothing to publish");
        // The server already holds this state of the site: a marker that something removed
        // since the last transfer would otherwise stay absent until the next change.
        writePublishedMarker(project);
        return true;
    }

    SLLOG(LogProjectFailure) << QStringLiteral("# PUBLICATION WEB");
    SLLOG(LogProjectFailure) << QStringLiteral("---------------------");
    if (!toSend.isEmpty())
        SLLOG(LogTiming) << QStringLiteral("Entity to send : ") << toSend.size();
    if (!toRemove.isEmpty())
        SLLOG(LogTiming) << QStringLiteral("Entity to remove : ") << toRemove.size();

    emit progress(0, toRemove.size());
    const FTPSettingsSerializable ftpSettings = mSettings.serverSettings().ftpSettings();
    emit progressMessage(QStringLiteral("Connect to host : ") + ftpSettings.friendlyLabel());
    if (!mFtp->initHost(ftpSettings)) {
        if (!stopRequested())
            failConnecting(ftpSettings);
        return false;
    }
    removePublishedMarker(project);
    // Whichever way the run ends, what was sent is on disk when publish() returns.
    mLogDirty = false;
    mLogWriter.reset(new PublicationLogWriter(mPublicationLogPath));
    const auto logWritten = qScopeGuard([this] { finishPublicationLog(); });

    emit progressMessage(tr("Remove files") + QStringLiteral("..."));
    for (int i = 0; i < toRemove.size(); ++i) {
        removeFileFromServer(toRemove.at(i));
        if (stopRequested())
            return false;
        emit progress(i + 1, toRemove.size());
    }

    mTotalBytes = totalSizeToSend(toSend);
    mSentBytes = 0;
    mCurrentFileSize = 0;
    emit progressMessage(tr("Send files") + QStringLiteral("..."));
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
    writePublishedMarker(project);
    mFtp->close();
    return true;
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
            const QString detail = tester.errorDetail();
            reportError(tester.errorMessage() + (detail.isEmpty() ? QString() : QLatin1Char('\n') + detail));
            mErrorCode = 2;
            mError = true;
            return false;
        }
    }
    {
        QMutexLocker locker(&mMutex);
        mSettings.setFirstPublication(false);
    }
    PublicationSettingsMgr(project).save(mSettings);
    return true;
}

void WebPublisher::createClient()
{
    mFtp = new FTPCurl;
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
                SLLOG(LogFailure) << QStringLiteral("total size ") << local << QStringLiteral("n'existe pas");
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
    for (const QString &file : logged->targetFiles()) {
        SLLOG(LogInfo) << QStringLiteral("remove from srv :") << file;
        SLLOG(LogProjectFailure) << QStringLiteral("remove from srv :") << file;
        if (!OutputPath::isSafe(file)) {
            SLLOG(LogFailure) << QStringLiteral("path refused, outside the site folder:") << file;
            continue;
        }
        const QString remote = remotePath(file);
        if (key == HtaccessKey && !isRemovalAllowed(remote))
            continue;
        // A file already gone counts as removed. Asked first: after a failed removal the
        // client's answer about the path is no longer a fresh one.
        bool exists = true;
        if (mFtp->resourceExists(remote, exists) && !exists)
            continue;
        if (mFtp->removeResource(remote))
            continue;
        // The run goes on: the file stays logged and its removal is tried again next time.
        reportError(tr("Can't remove %1 from the server: its removal will be tried again at the next "
                       "publication.")
                        .arg(remote)
                    + QLatin1Char('\n') + mFtp->errorMessage());
        notRemoved << file;
    }

    if (notRemoved.isEmpty())
        mPublicationLog.removeKey(key);
    else
        logged->setFiles(notRemoved);
    savePublicationLog();
    return true;
}

bool WebPublisher::isRemovalAllowed(const QString &remote)
{
    bool exists = false;
    if (!mFtp->resourceExists(remote, exists) || !exists)
        return true;
    QByteArray content;
    if (!mFtp->getData(remote, content))
        return true;
    if (!content.contains(QByteArray(Htaccess::GeneratedMarkerLine))) {
        SLLOG(LogInfo) << QStringLiteral("Remove de ") + remote + QStringLiteral(" non autorisé !");
        return false;
    }
    SLLOG(LogInfo) << QStringLiteral("Remove de ") + remote + QStringLiteral(" OK !");
    return true;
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
        if (!mFtp->putFile(local, remote, true)) {
            if (stopRequested())
                return false;
            SLLOG(LogFailure) << QStringLiteral("Publish error retry in 5s (") + mFtp->errorMessage()
                                     + QStringLiteral(")");
            sleep(5);
            if (stopRequested())
                return false;
            if (!mFtp->putFile(local, remote, true)) {
                if (stopRequested())
                    return false;
                failSending(mFtp->errorMessage());
                return false;
            }
        }
        mCurrentRemoteName = QStringLiteral("@");
        mSentBytes += mCurrentFileSize;
    }

    const SynchroLogItem *generated = mContext->logger()->item(key);
    if (!generated)
        return true;
    mPublicationLog.updateItem(generated);
    savePublicationLog();
    return true;
}

void WebPublisher::failConnecting(const FTPSettings &settings)
{
    QString message = mFtp->errorMessage();
    if (mFtp->isCurrentError(FTPCurl::HOST_KEY_CHANGED))
        message = tr("The identity of the server %1 has changed since the last connection, so the publication "
                     "was stopped. This may be an attack on your connection, or the server may have been "
                     "reinstalled: ask your host before you trust its new key.")
                      .arg(settings.host())
                  + QLatin1Char('\n') + message;
    reportError(message);
    mError = true;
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

void WebPublisher::savePublicationLog()
{
    if (!mLogWriter || mPublicationLogPath.isEmpty())
        return;
    // While the previous state is still being written, this one joins the next write.
    if (mLogWriter->isBusy()) {
        mLogDirty = true;
        return;
    }
    mLogWriter->submit(mPublicationLog.toString().toUtf8());
    mLogDirty = false;
}

void WebPublisher::finishPublicationLog()
{
    if (!mLogWriter)
        return;
    mLogWriter->waitUntilWritten();
    if (mLogDirty) {
        mLogWriter->submit(mPublicationLog.toString().toUtf8());
        mLogWriter->waitUntilWritten();
        mLogDirty = false;
    }
    mLogWriter.reset();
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
    if (!project)
        return QString();
    const QString logs = project->path(Project::PublishLogsFolder);
    if (logs.isEmpty())
        return QString();
    return logs + loadSettings(project).signatureSettings() + QLatin1Char('/');
}

QString WebPublisher::publicationLogPath(Project *project)
{
    const QString folder = publicationFolder(project);
    return folder.isEmpty() ? QString() : folder + QStringLiteral("publish_logs.xml");
}

QString WebPublisher::publishedMarkerPath(Project *project)
{
    const QString folder = publicationFolder(project);
    return folder.isEmpty() ? QString() : folder + QStringLiteral("publishing_ok");
}

bool WebPublisher::isWebsitePublished(Project *project)
{
    const QString marker = publishedMarkerPath(project);
    return !marker.isEmpty() && QFile::exists(marker);
}

void WebPublisher::removePublishedMarker(Project *project)
{
    const QString marker = publishedMarkerPath(project);
    if (!marker.isEmpty() && QFile::exists(marker))
        QFile::remove(marker);
    emit GuiSignalHandler::instance()->websitePublishTokenChanged();
}

bool WebPublisher::writePublishedMarker(Project *project)
{
    const QString marker = publishedMarkerPath(project);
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
