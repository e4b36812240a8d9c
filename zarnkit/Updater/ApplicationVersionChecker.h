#pragma once

#include "zarnkit/zarnkit_global.h"

#include "fetchwire/HTTP/HTTPCurl.h"
#include "VersionContainer.h"
#include "zarncommon/Threads/Thread.h"

#include <QByteArray>
#include <QMutex>
#include <QString>

#include <atomic>

class QMenu;
class QWidget;

// Asks the update server whether a newer version exists, fetches its change logs and, when
// allowed, its installer, in a worker thread. What a check finds stays in a folder of the
// program's temporary folder, so that the next start can propose the installation at once.
// One checker per process.
class ZARNKIT_EXPORT ApplicationVersionChecker : public Thread
{
    Q_OBJECT
    friend class UpdaterDialog;

public:
    ~ApplicationVersionChecker() override;

    // At start-up, before the main window exists: proposes an update found by an earlier run,
    // then starts a new check unless the installation has started.
    static void applicationStartCheck();
    // Adds the bold "Check for updates" action (F5) to the menu.
    static void insertCheckUpdateAction(QWidget *parent, QMenu *menu);
    // Created on first call; does not read the installed version.
    static ApplicationVersionChecker *instance();
    // The edition's folder on the update server; empty for an unknown edition.
    static QString urlCheckup();
    // False when this build names no update server: no check is then made.
    static bool hasUpdateServer();
    // False on this system: the update server's installers are Windows programs, so none is
    // downloaded, and the user is told to install a new version the way this copy came.
    static bool installersRunHere();

    QString currentVersion() const;
    QString stableVersion() const;
    QString stableVersionURL() const;
    bool updateAvailable() const;
    QByteArray updateAvailableVersion() const;
    QString updateAvailableChangelog() const;
    bool updateDownloaded() const;
    QString updateDownloadedFilePath() const;
    // The installed version's change log in the user's language; empty when unreadable.
    QString localChangelog() const;
    // The file localChangelog reads.
    QString localChangelogPath() const;
    // "FR" when the interface is in French, else "EN".
    QString codeLangForChangeLog() const;
    bool errorConnectinServerOccured() const;
    bool isDownloadingInstaller() const;
    bool previewMode() const;

public slots:
    void onFinished() override;

signals:
    void progress(double percent);

protected:
    void run() override;

private slots:
    void HTTPProgressWeighting(double percent);

private:
    struct CheckPlan;

    ApplicationVersionChecker();

    static void asyncCheck(QWidget *parent, bool preview);
    static ApplicationVersionChecker *instance(bool autoDownload, bool preview);
    static QString titleAction();

    bool setup(bool autoDownload, bool preview);
    void startCheck();
    void cleanTmp() const;
    // Empty while the temporary folder name is unknown: nothing may then be checked or removed.
    QString tmpPath() const;
    QString dispatcherFilePath() const;
    QString downloadedVersionPath() const;
    QString lastStableVersionInfoFileURL();
    QString targetVersionInfoFileURL();
    QString targetVersionChangeLogFR();
    QString targetVersionChangeLogEN();
    QString targetVersionInstallerFileURL();
    void setAutoDownloadMode(bool autoDownload);
    bool autoDownloadMode() const;
    void setIsDownloadindInstaller(bool downloading);
    void setErrorConnectingServer();
    void logTransferFailure(const QString &step);
    void checkWithPlan(CheckPlan &plan);

    VersionContainer mInstalledVersion;
    VersionContainer mTargetVersion;
    VersionContainer mStableVersion;
    QString mBaseUrl;
    QString mTargetFolder;
    QString mInstallerFileName;
    QString mTmpFolderName;
    const QString mChangeLogEN = QStringLiteral("changes_en.html");
    const QString mChangeLogFR = QStringLiteral("changes_fr.html");
    const QString mStableFolder = QStringLiteral("current");
    const QString mPreviewFolder = QStringLiteral("currentNB");
    bool mPreviewMode = false;
    bool mAutoDownload = false;
    bool mDownloadingInstaller = false;
    mutable QMutex mCheckerMutex;
    HTTPCurl mHttp;
    std::atomic<bool> mErrorConnectingServer{false};

    // Private: an exported data member could be copied into a client executable.
    static ApplicationVersionChecker *sApplicationVersionCheckerSingleton;
    static const QString VERSION_FILE;
    static const QString LOCAL_DISPATCHER_FILE;
};
