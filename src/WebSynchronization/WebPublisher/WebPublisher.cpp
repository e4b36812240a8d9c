#include "WebPublisher.h"

#include "EntitySynchronisable.h"
#include "FTPCurl.h"
#include "FileUtils.h"
#include "GuiSignalHandler.h"
#include "Htaccess.h"
#include "Log.h"
#include "OutputPath.h"
#include "Project.h"
#include "PublicationSettingsMgr.h"
#include "ServerTester.h"
#include "SynchronizationContext.h"
#include "Thread.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QElapsedTimer>
#include <cstdio>
static qint64 gPut=0,gSave=0,gPath=0;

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
    mPublicationLog.load(publicationLogPath(project));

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
        mError = true;
        return false;
    }
    removePublishedMarker(project);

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
    {
        const QString path = publicationLogPath(project);
        QElapsedTimer t; t.start();
        for (int i = 0; i < 20; ++i) mPublicationLog.save(path);
        qint64 a = t.nsecsElapsed(); t.restart();
        for (int i = 0; i < 20; ++i) mPublicationLog.toString();
        qint64 b = t.nsecsElapsed(); t.restart();
        const QByteArray bytes = mPublicationLog.toString().toUtf8();
        for (int i = 0; i < 20; ++i) FileUtils::writeFileContent(path, bytes);
        qint64 c = t.nsecsElapsed(); t.restart();
        for (int i = 0; i < 20; ++i) publicationLogPath(project);
        qint64 d = t.nsecsElapsed();
        std::fprintf(stderr, "PER SAVE of %d items: save %.2f ms, toString %.2f ms, write %.2f ms, path %.2f ms; size %d\n", mPublicationLog.count(), a/20e6, b/20e6, c/20e6, d/20e6, bytes.size());
    }
    std::fprintf(stderr, "TIMING put %lld ms, save %lld ms (path %lld ms)\n", gPut/1000000, gSave/1000000, gPath/1000000);
    gPut = gSave = gPath = 0;
    return true;
}

bool WebPublisher::checkFirstPublication()
{
    Project *project = mContext->project();
    QString error;
    if (!mSettings.validateSettings(error)) {
        SLLOG(LogFailure) << tr("Publication settings are not valid !") + QStringLiteral(" : ") + error;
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
        SLLOG(LogFailure) << QStringLiteral("Can't remove ") + remote;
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
        QElapsedTimer tp; tp.start();
        const bool putOk = mFtp->putFile(local, remote, true);
        gPut += tp.nsecsElapsed();
        if (!putOk) {
            if (stopRequested())
                return false;
            SLLOG(LogFailure) << QStringLiteral("Publish error retry in 5s (") + mFtp->errorMessage()
                                     + QStringLiteral(")");
            sleep(5);
            if (stopRequested())
                return false;
            QElapsedTimer tp; tp.start();
        const bool putOk = mFtp->putFile(local, remote, true);
        gPut += tp.nsecsElapsed();
        if (!putOk) {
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

void WebPublisher::failSending(const QString &message)
{
    SLLOG(LogFailure) << message;
    emit errorMessage(message);
    mError = true;
    mCurrentRemoteName = QStringLiteral("@");
    mFtp->close();
}

void WebPublisher::savePublicationLog()
{
    QElapsedTimer t; t.start();
    const QString path = publicationLogPath(mContext->project());
    gPath += t.nsecsElapsed();
    QDir().mkpath(QFileInfo(path).absolutePath());
    mPublicationLog.save(path);
    gSave += t.nsecsElapsed();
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
