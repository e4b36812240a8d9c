/*
 * Checks an update server for a newer version on a worker thread and leaves what it finds on disk.
 * setup() reads the installed version and picks the URL and folders, startCheck() starts the
 * thread, and run() copies these settings into a plan for checkWithPlan(), which fetches the
 * version files and change logs. A newer version is noted in the dispatcher file of the temporary
 * folder, which updateAvailable() and its companions read, so a result outlasts the process.
 * setup() and the thread exchange settings under mCheckerMutex.
 */
#include "ApplicationVersionChecker.h"

#include "platform/log/Log.h"
#include "UpdaterDialog.h"
#include "zarncommon/Application/ApplicationUtils.h"
#include "zarncommon/Application/CoreApplicationUtils.h"
#include "zarncommon/Files/FileUtils.h"
#include "zarncommon/Localisation/LocalisationTools.h"
#include "zarncommon/Text/StringUtils.h"
#include "zarnkit/UserSettings/UserApplicationSettings.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QSettings>
#include <QWidget>

ApplicationVersionChecker *ApplicationVersionChecker::sApplicationVersionCheckerSingleton = nullptr;
const QString ApplicationVersionChecker::VERSION_FILE = QStringLiteral("version.xml");
const QString ApplicationVersionChecker::LOCAL_DISPATCHER_FILE = QStringLiteral("dispatcher.txt");

namespace {

// Application setting naming the update server ("host" or "host:port"); empty by default.
const char *const kUpdateServerHostKey = "update_server_host";

// What differs between the editions, looked up by application code. The path must begin with a
// slash, because urlCheckup() appends it directly to the host.
struct Edition
{
    int code;
    const char *path;
    const char *installer;
    const char *tmpFolder;
};

const Edition kEditions[] = {
    {1, "/download/SL_RC/v1", "SiteluneRC", "SLRC_tmp_up"},
    {2, "/download/DA_VUZORE/v1", "DA_Vuzore", "ZOZ_tmp_up"},
    {3, "/download/SLFX/v1", "SiteluneFx", "SLFX_tmp_up"},
    {4, "/download/VESTARA/v2", "Vestara2", "VESTARA2_tmp_up"},
};

// Null for a code that is not in the table. urlCheckup() then returns an empty string, and setup()
// leaves the installer and folder names as they were.
const Edition *runningEdition()
{
    const int code = CoreApplicationUtils::applicationCode();
    for (const Edition &edition : kEditions) {
        if (edition.code == code)
            return &edition;
    }
    return nullptr;
}

// The server's version text becomes a folder name of the check folder.
bool isSafeVersionText(const QString &version)
{
    // Slashes are refused because the text is joined into a path: "2.4.1-rc1" passes, while "2/4"
    // and "2..4" do not.
    static const QRegularExpression allowed(QStringLiteral("^[A-Za-z0-9._-]+$"));
    return allowed.match(version).hasMatch() && !version.contains(QLatin1String(".."));
}

} // namespace

// What one check works with, copied under the mutex when it starts: a setup() running on the
// GUI thread meanwhile changes only the checker's members.
struct ApplicationVersionChecker::CheckPlan
{
    QString baseUrl;
    QString targetFolder;
    QString installerName;
    QString folder;
    QString installedVersion;

    QString url(const QString &serverFolder, const QString &file) const
    {
        return StringUtils::joinWithSlashes({baseUrl, serverFolder, file});
    }
};

ApplicationVersionChecker::ApplicationVersionChecker()
    : Thread(nullptr)
{
}

ApplicationVersionChecker::~ApplicationVersionChecker()
{
    // run() uses the members: stop it before they go.
    stopBeforeDestruction();
    if (sApplicationVersionCheckerSingleton == this)
        sApplicationVersionCheckerSingleton = nullptr;
}

// Creates the checker on first use. The destructor clears the pointer, so a call after a deletion
// creates a new checker instead of returning a dangling one.
ApplicationVersionChecker *ApplicationVersionChecker::instance()
{
    if (!sApplicationVersionCheckerSingleton)
        sApplicationVersionCheckerSingleton = new ApplicationVersionChecker;
    return sApplicationVersionCheckerSingleton;
}

// Runs setup() on every call, so the one shared checker takes over the modes of the latest caller.
ApplicationVersionChecker *ApplicationVersionChecker::instance(bool autoDownload, bool preview)
{
    ApplicationVersionChecker *checker = instance();
    checker->setup(autoDownload, preview);
    return checker;
}

QString ApplicationVersionChecker::urlCheckup()
{
    const Edition *edition = runningEdition();
    if (!edition)
        return QString();
    const QString host = QSettings().value(QLatin1String(kUpdateServerHostKey)).toString();
    return QStringLiteral("https://") + host + QLatin1String(edition->path);
}

bool ApplicationVersionChecker::hasUpdateServer()
{
    return !QSettings().value(QLatin1String(kUpdateServerHostKey)).toString().trimmed().isEmpty();
}

// Always false, so checkWithPlan() returns after fetching the change logs and does not go on to
// the installer download.
bool ApplicationVersionChecker::installersRunHere()
{
    return false;
}

QString ApplicationVersionChecker::titleAction()
{
    return tr("Check for updates");
}

// An update noted by an earlier run is offered first, and accepting it skips the new check. After
// a refusal the check still starts, with the noted files kept. Without user settings, automatic
// download counts as on and preview as off.
void ApplicationVersionChecker::applicationStartCheck()
{
    const UserApplicationSettings *settings = UserApplicationSettings::settings();
    const bool autoDownload = settings ? settings->autoDownloadUpdates() : true;
    const bool preview = settings && settings->checkUpdateNightlyBuilds();
    ApplicationVersionChecker *checker = instance(autoDownload, preview);
    if (checker->updateAvailable()) {
        UpdaterDialog dialog(nullptr, false);
        if (dialog.exec() == QDialog::Accepted)
            return;
    } else {
        // Nothing newer is noted, so what remains is out of date, for instance after the update
        // was installed. It must go before startCheck(), since the thread writes to the same
        // folder.
        checker->cleanTmp();
    }
    checker->startCheck();
}

// setup() runs first, so the checker has the requested preview mode, and automatic download off,
// before the dialog is created. exec() blocks until the dialog closes.
void ApplicationVersionChecker::asyncCheck(QWidget *parent, bool preview)
{
    instance(false, preview);
    UpdaterDialog dialog(parent, true);
    dialog.exec();
}

void ApplicationVersionChecker::insertCheckUpdateAction(QWidget *parent, QMenu *menu)
{
    if (!menu)
        return;
    QAction *action = menu->addAction(titleAction());
    action->setMenuRole(QAction::ApplicationSpecificRole);
    QFont font = action->font();
    font.setBold(true);
    action->setFont(font);
    action->setShortcut(QKeySequence(Qt::Key_F5));
    // The connection ends with its context object, so the lambda cannot run with a deleted parent.
    // Without a parent, the action itself serves as context.
    QObject *context = parent ? static_cast<QObject *>(parent) : action;
    connect(action, &QAction::triggered, context, [parent]() {
        // Read when the action is triggered, so a changed preview setting applies without
        // rebuilding the menu.
        const UserApplicationSettings *settings = UserApplicationSettings::settings();
        asyncCheck(parent, settings && settings->checkUpdateNightlyBuilds());
    });
}

// Prepares the members that the next check copies. If the installed version cannot be read it
// returns false before touching the modes, names and URL, which keep their earlier values.
bool ApplicationVersionChecker::setup(bool autoDownload, bool preview)
{
    QMutexLocker locker(&mCheckerMutex);
    const QString path = ApplicationUtils::pathVersion() + VERSION_FILE;
    const QByteArray content = FileUtils::readFileContent(path, false);
    if (content.isEmpty() || !mInstalledVersion.fromString(QString::fromUtf8(content))) {
        SLLOG(LogFailure) << QStringLiteral("Unable to read") << path;
        return false;
    }
    // A running check works for the other mode, so it is asked to stop. This does not wait:
    // checkWithPlan() notices the request at its next test, after the transfer in progress.
    if (preview != mPreviewMode && isRunning())
        requestInterruption();
    mPreviewMode = preview;
    mAutoDownload = autoDownload;
    if (const Edition *edition = runningEdition()) {
        mInstallerFileName = QLatin1String(edition->installer) + QStringLiteral(".exe");
        mTmpFolderName = QLatin1String(edition->tmpFolder);
    }
    mBaseUrl = urlCheckup();
    // Set again on each call, because a check may have replaced the preview folder with the stable
    // one.
    mTargetFolder = mPreviewMode ? mPreviewFolder : mStableFolder;
    return true;
}

void ApplicationVersionChecker::startCheck()
{
    if (!hasUpdateServer()) {
        SLLOG(LogInfo) << QStringLiteral("No update server is set: no update check");
        return;
    }
    start(QThread::InheritPriority);
}

// Example: with the temporary path "/tmp/" and application code 3, this gives "/tmp/SLFX_tmp_up",
// or "/tmp/SLFX_tmp_up/NB" in preview mode. The preview folder lies inside the stable one, so
// removing the stable folder removes both. No lock is taken here, because run() calls this while
// holding mCheckerMutex.
QString ApplicationVersionChecker::tmpPath() const
{
    const QString temp = ApplicationUtils::tempPath();
    if (mTmpFolderName.isEmpty() || temp.isEmpty())
        return QString();
    return temp + mTmpFolderName + (mPreviewMode ? QStringLiteral("/NB") : QString());
}

void ApplicationVersionChecker::cleanTmp() const
{
    const QString folder = tmpPath();
    // An empty path would make QDir stand for the current directory, and its content would be
    // deleted.
    if (folder.isEmpty())
        return;
    QDir(folder).removeRecursively();
}

QString ApplicationVersionChecker::dispatcherFilePath() const
{
    const QString folder = tmpPath();
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + LOCAL_DISPATCHER_FILE;
}

// The dispatcher file's content is the folder name: "2.5.0" leads to the subfolder "2.5.0" of
// tmpPath(). Empty when no version is noted.
QString ApplicationVersionChecker::downloadedVersionPath() const
{
    const QByteArray version = updateAvailableVersion();
    if (version.isEmpty())
        return QString();
    return tmpPath() + QLatin1Char('/') + QString::fromLatin1(version);
}

QString ApplicationVersionChecker::lastStableVersionInfoFileURL()
{
    QMutexLocker locker(&mCheckerMutex);
    return StringUtils::joinWithSlashes({mBaseUrl, mStableFolder, VERSION_FILE});
}

// Follows mTargetFolder, which setup() chooses by preview mode and a check may move to the stable
// folder. lastStableVersionInfoFileURL() ignores the mode.
QString ApplicationVersionChecker::targetVersionInfoFileURL()
{
    QMutexLocker locker(&mCheckerMutex);
    return StringUtils::joinWithSlashes({mBaseUrl, mTargetFolder, VERSION_FILE});
}

QString ApplicationVersionChecker::targetVersionChangeLogFR()
{
    QMutexLocker locker(&mCheckerMutex);
    return StringUtils::joinWithSlashes({mBaseUrl, mTargetFolder, mChangeLogFR});
}

QString ApplicationVersionChecker::targetVersionChangeLogEN()
{
    QMutexLocker locker(&mCheckerMutex);
    return StringUtils::joinWithSlashes({mBaseUrl, mTargetFolder, mChangeLogEN});
}

QString ApplicationVersionChecker::targetVersionInstallerFileURL()
{
    QMutexLocker locker(&mCheckerMutex);
    return StringUtils::joinWithSlashes({mBaseUrl, mTargetFolder, mInstallerFileName});
}

void ApplicationVersionChecker::setAutoDownloadMode(bool autoDownload)
{
    QMutexLocker locker(&mCheckerMutex);
    mAutoDownload = autoDownload;
}

bool ApplicationVersionChecker::autoDownloadMode() const
{
    QMutexLocker locker(&mCheckerMutex);
    return mAutoDownload;
}

void ApplicationVersionChecker::setIsDownloadindInstaller(bool downloading)
{
    QMutexLocker locker(&mCheckerMutex);
    mDownloadingInstaller = downloading;
}

bool ApplicationVersionChecker::isDownloadingInstaller() const
{
    QMutexLocker locker(&mCheckerMutex);
    return mDownloadingInstaller;
}

// The flag stays set until the next run() clears it.
void ApplicationVersionChecker::setErrorConnectingServer()
{
    mErrorConnectingServer = true;
}

bool ApplicationVersionChecker::errorConnectinServerOccured() const
{
    return mErrorConnectingServer;
}

bool ApplicationVersionChecker::previewMode() const
{
    return mPreviewMode;
}

QString ApplicationVersionChecker::currentVersion() const
{
    // Before setup() has read the installed version, the running program's own.
    const QString installed = mInstalledVersion.version();
    return installed.isEmpty() ? QCoreApplication::applicationVersion() : installed;
}

QString ApplicationVersionChecker::stableVersion() const
{
    QMutexLocker locker(&mCheckerMutex);
    return mStableVersion.version();
}

QString ApplicationVersionChecker::stableVersionURL() const
{
    QMutexLocker locker(&mCheckerMutex);
    return StringUtils::joinWithSlashes({mBaseUrl, mStableFolder, mInstallerFileName});
}

// Compares the noted version with the installed one, without the network. "2.5.0" noted over an
// installed "2.4.1" is an update; once 2.5.0 is installed the same file no longer counts. Versions
// that cannot be compared give false.
bool ApplicationVersionChecker::updateAvailable() const
{
    const QString dispatcher = dispatcherFilePath();
    if (dispatcher.isEmpty() || !QFile::exists(dispatcher))
        return false;
    int result = 0;
    return StringUtils::compareVersion(QString::fromLatin1(updateAvailableVersion()), currentVersion(), result)
           && result > 0;
}

QByteArray ApplicationVersionChecker::updateAvailableVersion() const
{
    const QString dispatcher = dispatcherFilePath();
    if (dispatcher.isEmpty() || !QFile::exists(dispatcher))
        return QByteArray();
    return FileUtils::readFileContent(dispatcher, false);
}

QString ApplicationVersionChecker::updateAvailableChangelog() const
{
    const QString folder = downloadedVersionPath();
    if (folder.isEmpty())
        return QString();
    const QString name = codeLangForChangeLog() == QLatin1String("FR") ? mChangeLogFR : mChangeLogEN;
    return QString::fromUtf8(FileUtils::readFileContent(folder + QLatin1Char('/') + name, false));
}

// A download in progress has the ".tmp" suffix and does not count, as only the final name is
// tested.
bool ApplicationVersionChecker::updateDownloaded() const
{
    const QString path = updateDownloadedFilePath();
    return !path.isEmpty() && QFile::exists(path);
}

QString ApplicationVersionChecker::updateDownloadedFilePath() const
{
    const QString folder = downloadedVersionPath();
    if (folder.isEmpty())
        return QString();
    return folder + QLatin1Char('/') + mInstallerFileName;
}

// Change logs exist in two languages here: French for a French interface, English for every other
// one.
QString ApplicationVersionChecker::codeLangForChangeLog() const
{
    return LocalisationTools::currentLanguageMatch(QStringLiteral("fr")) ? QStringLiteral("FR")
                                                                          : QStringLiteral("EN");
}

QString ApplicationVersionChecker::localChangelog() const
{
    return QString::fromUtf8(FileUtils::readFileContent(localChangelogPath(), false));
}

QString ApplicationVersionChecker::localChangelogPath() const
{
    const QString name = codeLangForChangeLog() == QLatin1String("FR") ? mChangeLogFR : mChangeLogEN;
    return ApplicationUtils::pathVersion() + name;
}

// Maps the transfer's 0 to 100 onto 1 to 99, so 50 stays 50. The value 0 is left for a start or a
// failure, and 100 for the renamed installer.
void ApplicationVersionChecker::HTTPProgressWeighting(double percent)
{
    emit progress(percent / 100.0 * 98.0 + 1.0);
}

void ApplicationVersionChecker::onFinished()
{
    // mHttp also fetches the small files of the next check, whose progress must not be shown as
    // that of an installer.
    disconnect(&mHttp, &HTTPCurl::progress, this, &ApplicationVersionChecker::HTTPProgressWeighting);
    // checkWithPlan() leaves the flag set however its download ends, so it is reset here.
    setIsDownloadindInstaller(false);
}

// The step mark, "#1" to "#4", tells in the log which transfer of checkWithPlan() failed.
void ApplicationVersionChecker::logTransferFailure(const QString &step)
{
    SLLOG(LogFailure) << mHttp.errorMessage() << mHttp.HTTPResponseCode()
                      << QStringLiteral("Unable to check update server! ") + step;
    setErrorConnectingServer();
}

void ApplicationVersionChecker::run()
{
    // Each check reports its own connection trouble.
    mErrorConnectingServer = false;
    CheckPlan plan;
    {
        // The lock covers only the copying, and tmpPath() belongs inside it because it reads
        // members that setup() writes. Holding it during the transfers would block the getters,
        // and setup() with them, for as long as the network takes.
        QMutexLocker locker(&mCheckerMutex);
        plan.baseUrl = mBaseUrl;
        plan.targetFolder = mTargetFolder;
        plan.installerName = mInstallerFileName;
        plan.folder = tmpPath();
        plan.installedVersion = mInstalledVersion.version();
    }
    checkWithPlan(plan);
}

// Each step needs the one before, and a failed step ends the check. What was stored or written up
// to then stays, such as the stable version or the dispatcher file. The plan is not const because
// the target folder may fall back to the stable one.
void ApplicationVersionChecker::checkWithPlan(CheckPlan &plan)
{
    emit progress(0);
    QByteArray body;
    const QString stableUrl = plan.url(mStableFolder, VERSION_FILE);
    if (!mHttp.getData(stableUrl, body)) {
        logTransferFailure(QStringLiteral("#1 ") + stableUrl);
        return;
    }
    if (isInterruptionRequested())
        return;
    VersionContainer stable;
    if (!stable.fromString(QString::fromUtf8(body))) {
        SLLOG(LogFailure) << QStringLiteral("Unable to read") << body;
        return;
    }
    {
        // Stored at once, so stableVersion() can answer even if the target version cannot be
        // fetched.
        QMutexLocker locker(&mCheckerMutex);
        mStableVersion = stable;
    }

    if (!mHttp.getData(plan.url(plan.targetFolder, VERSION_FILE), body)) {
        logTransferFailure(QStringLiteral("#2"));
        return;
    }
    if (isInterruptionRequested())
        return;
    // An empty answer means that the target folder offers no version: the stable one then stands
    // in, and the folder changes with it so that the later downloads match that version. Outside
    // preview mode both requests ask for the same file.
    VersionContainer target = stable;
    if (!body.isEmpty()) {
        if (!target.fromString(QString::fromUtf8(body))) {
            SLLOG(LogFailure) << QStringLiteral("Unable to read preview version xml") << body;
            return;
        }
    } else {
        plan.targetFolder = mStableFolder;
    }
    const QString version = target.version();
    if (!isSafeVersionText(version)) {
        SLLOG(LogFailure) << QStringLiteral("Unusable version text from the update server") << version;
        return;
    }
    {
        // The fallback is written back so that the targetVersion URL getters point to the folder
        // really used.
        QMutexLocker locker(&mCheckerMutex);
        mTargetVersion = target;
        mTargetFolder = plan.targetFolder;
    }

    int comparison = 0;
    if (!StringUtils::compareVersion(version, plan.installedVersion, comparison)) {
        SLLOG(LogFailure) << QStringLiteral("Unable to compare application versions");
        return;
    }
    // Without a temporary folder there is nowhere to note the version, and the removal below would
    // act on the current directory.
    if (plan.folder.isEmpty())
        return;
    // Covers an equal version and an installed one that is newer than the server's. Removing the
    // folder also removes the dispatcher file, so an older find is no longer offered.
    if (comparison <= 0) {
        QDir(plan.folder).removeRecursively();
        return;
    }
    // The check runs unseen: a version that cannot be noted is logged, and nothing is downloaded
    // for it.
    const QString dispatcher = plan.folder + QLatin1Char('/') + LOCAL_DISPATCHER_FILE;
    QString reason;
    // The version holds only ASCII characters after the test above, so Latin-1 loses nothing. It
    // is written before the change logs are fetched: if those fail, the update is still announced,
    // though its change log may be empty.
    if (!FileUtils::writeFileContent(dispatcher, version.toLatin1(), &reason)) {
        SLLOG(LogFailure) << FileUtils::unwrittenFileText(dispatcher, reason);
        return;
    }
    if (isInterruptionRequested())
        return;

    const QString versionFolder = plan.folder + QLatin1Char('/') + version;
    QDir().mkpath(versionFolder);
    const QString installer = versionFolder + QLatin1Char('/') + plan.installerName;
    // A broken transfer leaves only this name behind, which updateDownloaded() does not look for.
    const QString download = installer + QStringLiteral(".tmp");
    if (!mHttp.getFile(plan.url(plan.targetFolder, mChangeLogFR), versionFolder + QLatin1Char('/') + mChangeLogFR)) {
        logTransferFailure(QStringLiteral("#3"));
        return;
    }
    if (!mHttp.getFile(plan.url(plan.targetFolder, mChangeLogEN), versionFolder + QLatin1Char('/') + mChangeLogEN)) {
        logTransferFailure(QStringLiteral("#4"));
        return;
    }
    // autoDownloadMode() is asked now and not copied into the plan, so a choice made during the
    // check still counts. An installer already present is kept; QFile::rename() would not
    // overwrite it anyway.
    if (!installersRunHere() || QFile::exists(installer) || !autoDownloadMode() || isInterruptionRequested())
        return;

    setIsDownloadindInstaller(true);
    // The unique connection keeps one that is still in place from being doubled, which would
    // report each step twice.
    connect(&mHttp, &HTTPCurl::progress, this, &ApplicationVersionChecker::HTTPProgressWeighting,
            Qt::UniqueConnection);
    if (!mHttp.getFile(plan.url(plan.targetFolder, plan.installerName), download)) {
        SLLOG(LogFailure) << mHttp.errorMessage()
                          << QStringLiteral("Unable to check update server! #5") << mHttp.HTTPResponseCode();
        setErrorConnectingServer();
        emit progress(0);
        return;
    }
    // The installer takes its final name only when complete.
    if (!QFile::rename(download, installer)) {
        SLLOG(LogFailure) << QStringLiteral("Unable to rename") << download << installer;
        emit progress(0);
        return;
    }
    // Sent only after the rename, so 100 means that the installer is present under its final name.
    emit progress(100);
}
