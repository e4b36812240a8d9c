/*
 * Tests the update check from end to end: ApplicationVersionChecker asks an HTTPS server in this
 * process for a version, records a find in a folder below the temporary path, and UpdaterDialog
 * shows the outcome. Tests fill the server's table, run a check with runStartCheck() or
 * triggerMenuCheck(), or plant an earlier find with prepareFoundUpdate(), then inspect folder,
 * checker, log or dialog. The checker and its settings are shared by the whole run, so init()
 * resets them and cleanup() ends a running check before removing the folder. The first test must
 * stay first, because its cleanup installs the version 2.0 that the others start from.
 */
#include "fetchwire/Frame/FetchwireInitializer.h"
#include "fetchwire/HTTP/HTTPCurl.h"
#include "testsupport/LogCapture.h"
#include "testsupport/LoopbackServing.h"
#include "testsupport/TestCertificateAuthority.h"
#include "testsupport/TestSupport.h"
#include "widgetry/Widgets/Dialogs/DialogBase.h"
#include "zarncommon/Application/ApplicationUtils.h"
#include "zarncommon/Application/CoreApplicationUtils.h"
#include "zarnkit/Updater/ApplicationVersionChecker.h"
#include "zarnkit/Updater/AutoUpdateInstaller.h"
#include "zarnkit/Updater/UpdaterDialog.h"
#include "zarnkit/Updater/VersionContainer.h"
#include "zarnkit/UserSettings/UserApplicationSettings.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <httplib.h>

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

namespace {

const QString kServerFolder = QStringLiteral("/download/SL_RC/v1/");
const QString kInstaller = QStringLiteral("SiteluneRC.exe");

// The text comes from the application's own VersionContainer and is used both for the installed
// version file and for the one on the server, so the two cannot differ in format.
QByteArray versionXml(const QString &version)
{
    VersionContainer container;
    container.setVersion(version);
    return container.toString().toUtf8();
}

// HTTPS update server on 127.0.0.1 answering GET requests from a table of files. A request for
// the held path waits until release(), so that a check can be caught while it runs.
class UpdateServer
{
public:
    // The handler uses the mutex, the condition and the tables, which are destroyed before
    // mServing and mServer. Serving therefore has to be stopped here, in the destructor body,
    // while they still exist.
    ~UpdateServer() { stop(); }

    // Returns false when the server does not accept the certificate and key or when no port was
    // obtained. The port is known only after this call, so the checker's host setting has to be
    // written afterwards.
    bool start(const QString &certificate, const QString &key)
    {
        mServer = std::make_unique<httplib::SSLServer>(certificate.toLocal8Bit().constData(),
                                                       key.toLocal8Bit().constData());
        if (!mServer->is_valid())
            return false;
        // Runs on the server's own threads while the test goes on in its thread, which is why
        // every access to the tables takes mMutex. The pattern matches every path, so requests for
        // missing files are recorded too.
        mServer->Get(R"(/.*)", [this](const httplib::Request &request, httplib::Response &response) {
            std::unique_lock<std::mutex> lock(mMutex);
            // Recorded before any waiting and before the lookup: requested() is already true for a
            // request that is still held or that will end in 404.
            mRequested.insert(request.path);
            if (request.path == mHeld) {
                mEntered = true;
                mCondition.notify_all();
                // Waiting gives up the mutex, so put(), requested() and release() can run
                // meanwhile. The condition is checked first, so a request that arrives after
                // release() passes straight through.
                mCondition.wait(lock, [this] { return mReleased; });
            }
            const auto file = mFiles.find(request.path);
            if (file == mFiles.end()) {
                response.status = 404;
                return;
            }
            response.set_content(file->second, "application/octet-stream");
        });
        mPort = mServing.start(*mServer);
        return mPort > 0;
    }

    // A handler that is still held would never finish, so it is released before serving is
    // stopped. This runs twice in a normal run, from cleanupTestCase() and from the destructor.
    void stop()
    {
        release();
        mServing.stop();
    }

    void put(const QString &serverFolder, const QString &file, const QByteArray &body)
    {
        const std::lock_guard<std::mutex> lock(mMutex);
        mFiles[path(serverFolder, file)] = body.toStdString();
    }

    // Call this only when no check is running. It sets mReleased back to false, so a handler that
    // was released but has not woken yet would go on waiting.
    void clear()
    {
        const std::lock_guard<std::mutex> lock(mMutex);
        mFiles.clear();
        mRequested.clear();
        mHeld.clear();
        mEntered = false;
        mReleased = false;
    }

    // Has to be called before the check starts, or the request may already have gone through. It
    // also resets the two flags, so an earlier release() does not let the new request pass.
    void hold(const QString &serverFolder, const QString &file)
    {
        const std::lock_guard<std::mutex> lock(mMutex);
        mHeld = path(serverFolder, file);
        mEntered = false;
        mReleased = false;
    }

    // Has no time limit: it returns only once the held path has been requested, so call hold() and
    // start a check first.
    void waitUntilHeld()
    {
        std::unique_lock<std::mutex> lock(mMutex);
        mCondition.wait(lock, [this] { return mEntered; });
    }

    // Harmless when nothing is held. The flag stays set until the next hold() or clear(), so later
    // requests for the same path are not stopped.
    void release()
    {
        const std::lock_guard<std::mutex> lock(mMutex);
        mReleased = true;
        mCondition.notify_all();
    }

    int port() const { return mPort; }

    bool requested(const QString &serverFolder, const QString &file)
    {
        const std::lock_guard<std::mutex> lock(mMutex);
        return mRequested.count(path(serverFolder, file)) > 0;
    }

private:
    // Builds the key used by all the tables, which has to equal the request path exactly. For
    // "current" and "version.xml" it is /download/SL_RC/v1/current/version.xml.
    static std::string path(const QString &serverFolder, const QString &file)
    {
        return (kServerFolder + serverFolder + QLatin1Char('/') + file).toStdString();
    }

    // Created in start(), because the certificate is needed to construct it. It is declared before
    // mServing and so is destroyed after it.
    std::unique_ptr<httplib::SSLServer> mServer;
    LoopbackServing mServing;
    std::mutex mMutex;
    std::condition_variable mCondition;
    std::map<std::string, std::string> mFiles;
    std::set<std::string> mRequested;
    // Empty means that nothing is held: a request path starts with a slash and never equals it.
    std::string mHeld;
    bool mEntered = false;
    bool mReleased = false;
    int mPort = 0;
};

// Registers itself as the application's settings for as long as it lives, so the tests can switch
// options on an object they own. The destructor takes the registration back, which keeps a
// dangling pointer from staying behind. Two at once would not work: the first one destroyed would
// unregister the other.
class TestSettings : public UserApplicationSettings
{
public:
    TestSettings() { setSettings(this); }
    ~TestSettings() override { setSettings(nullptr); }
};

// Answers every dialog run through the test hook, recording message boxes.
struct Answerer
{
    // Texts of the message boxes in the order they were run. Other dialogs are not recorded.
    QStringList boxes;
    // The answer to boxes with the information icon only; other message boxes are answered with
    // OK. Cancel is the default, so a test has to ask for acceptance.
    QMessageBox::StandardButton information = QMessageBox::Cancel;
    // Called in place of running a dialog that is not a message box; afterwards that dialog counts
    // as rejected. It may be left empty.
    std::function<void(QDialog &)> onDialog;

    // The hook keeps a pointer to this object, so the object must stay where it is and the
    // destructor must clear the hook. Keep one at a time: the destructor of a second one would
    // leave the first without a hook.
    Answerer()
    {
        DialogBase::setTestAnswerer([this](QDialog &dialog) {
            if (auto *box = qobject_cast<QMessageBox *>(&dialog)) {
                boxes << box->text();
                return int(box->icon() == QMessageBox::Information ? information : QMessageBox::Ok);
            }
            if (onDialog)
                onDialog(dialog);
            return int(QDialog::Rejected);
        });
    }
    ~Answerer() { DialogBase::setTestAnswerer({}); }
};

// Gives the object name of the page shown, or an empty string when the stack or its page is
// missing, so a changed form fails a comparison instead of crashing the test.
QString pageOf(const QDialog &dialog)
{
    const auto *stack = dialog.findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
    return stack && stack->currentWidget() ? stack->currentWidget()->objectName() : QString();
}

// An absent label reads as empty text. Checks that some text is missing therefore need a positive
// check on the same label beside them.
QString labelText(const QDialog &dialog, const QString &name)
{
    const auto *label = dialog.findChild<QLabel *>(name);
    return label ? label->text() : QString();
}

} // namespace

class TestUpdater : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    // Runs first: the installed version file does not exist yet.
    void emptyFolderNameKeepsTheTemporaryFolder();

    void checkOutcome_data();
    void checkOutcome();
    void checkDownloadsNoInstallerItCannotUse();
    void emptyPreviewVersionChecksTheStableFolder();
    void connectionErrorIsLoweredByTheNextCheck();
    void previewChangeStopsTheRunningCheck();

    void stalledMenuCheckShowsWhatTheFolderHeld_data();
    void stalledMenuCheckShowsWhatTheFolderHeld();
    void updateFoundSaysHowToInstall_data();
    void updateFoundSaysHowToInstall();
    void installedPreviewOffersTheStableVersion_data();
    void installedPreviewOffersTheStableVersion();
    void changeLogGivesDateVersionAndChanges();
    void installAnswers_data();
    void installAnswers();
    void menuCheckSaysWhatIsSo_data();
    void menuCheckSaysWhatIsSo();
    void everyEndPageHasACloseButton_data();
    void everyEndPageHasACloseButton();

private:
    // The preview folder NB lies inside the stable one, so removing the stable folder clears both.
    static QString checkFolder(bool preview = false);
    static void installVersion(const QString &version);
    void serveStable(const QString &version);
    void setServerHost(int port);
    void waitCheck();
    void runStartCheck();
    void triggerMenuCheck(const std::function<void(QDialog &)> &onDialog);
    void prepareFoundUpdate(bool withInstaller);

    // Declared first and so destroyed last: the certificates and the cookie file lie in this
    // folder and outlive the server and the settings.
    QTemporaryDir mDir;
    TestCertificateAuthority mAuthority;
    UpdateServer mServer;
    std::unique_ptr<TestSettings> mSettings;
    // The shared instance, not owned here. Its state passes from test to test, which is why init()
    // runs a check to reset it.
    ApplicationVersionChecker *mChecker = nullptr;
};

QString TestUpdater::checkFolder(bool preview)
{
    return ApplicationUtils::tempPath() + QStringLiteral("SLRC_tmp_up") + (preview ? QStringLiteral("/NB") : QString());
}

// init() reads the version back through the checker, so the file has to be in place before the
// next check. The checks in this helper leave only the helper when they fail, not the calling
// test.
void TestUpdater::installVersion(const QString &version)
{
    QVERIFY(TestSupport::writeFile(ApplicationUtils::pathVersion() + QStringLiteral("version.xml"), versionXml(version)));
}

// The two change logs have different contents, so a test can tell whether each one was saved under
// its own name.
void TestUpdater::serveStable(const QString &version)
{
    mServer.put(QStringLiteral("current"), QStringLiteral("version.xml"), versionXml(version));
    mServer.put(QStringLiteral("current"), QStringLiteral("changes_fr.html"), "journal");
    mServer.put(QStringLiteral("current"), QStringLiteral("changes_en.html"), "log");
}

void TestUpdater::setServerHost(int port)
{
    QSettings().setValue(QStringLiteral("update_server_host"), QStringLiteral("127.0.0.1:%1").arg(port));
}

void TestUpdater::waitCheck()
{
    // The order matters: only when the check has ended are all its queued events there to be
    // delivered. A request held by the server has to be released first, or this blocks for good.
    mChecker->wait();
    // Delivers the queued progress and the end of the run.
    QCoreApplication::sendPostedEvents();
}

void TestUpdater::runStartCheck()
{
    // An earlier find opens a dialog at start-up. The answerer closes it, and it stays in place
    // until the check has ended.
    Answerer answerer;
    ApplicationVersionChecker::applicationStartCheck();
    waitCheck();
}

// Does not wait for the check that the action starts. The callback runs while the action is being
// triggered, because the answerer is gone once this returns; callers can therefore capture local
// variables by reference.
void TestUpdater::triggerMenuCheck(const std::function<void(QDialog &)> &onDialog)
{
    QWidget parent;
    QMenu menu;
    ApplicationVersionChecker::insertCheckUpdateAction(&parent, &menu);
    Answerer answerer;
    answerer.onDialog = onDialog;
    // The action is reached as the last entry of the menu, since insertCheckUpdateAction() does
    // not hand it back.
    menu.actions().constLast()->trigger();
}

// What an earlier check left: version 3.0 found, its change logs and maybe its installer.
void TestUpdater::prepareFoundUpdate(bool withInstaller)
{
    const QString folder = checkFolder() + QStringLiteral("/3.0/");
    // dispatcher.txt names the version found, and the sub-folder of the same name holds that
    // version's files. The two have to agree.
    QVERIFY(TestSupport::writeFile(checkFolder() + QStringLiteral("/dispatcher.txt"), "3.0"));
    const QByteArray log = TestSupport::readFile(TestSupport::fixturesDir(QStringLiteral("zarnkit"))
                                                 + QStringLiteral("/updater/changes_en_two_versions.html"));
    QVERIFY(!log.isEmpty());
    // Both languages get the same text, so the expected result does not depend on which log the
    // dialog picks.
    QVERIFY(TestSupport::writeFile(folder + QStringLiteral("changes_en.html"), log));
    QVERIFY(TestSupport::writeFile(folder + QStringLiteral("changes_fr.html"), log));
    if (withInstaller)
        QVERIFY(TestSupport::writeFile(folder + kInstaller, "installer"));
}

void TestUpdater::initTestCase()
{
    QVERIFY(mDir.isValid());
    QString why;
    QVERIFY2(mAuthority.create(mDir.filePath(QStringLiteral("ca")), &why), qPrintable(why));
    // The server's certificate comes from this temporary authority, so the HTTP client has to be
    // told about it before the first check.
    HTTPCurl::setCertificateAuthorityFile(mAuthority.caCertificate());
    HTTPCurl::setCookiepath(mDir.filePath(QStringLiteral("cookies")));
    QVERIFY(mServer.start(mAuthority.serverCertificate(), mAuthority.serverKey()));
    setServerHost(mServer.port());
    // A version file left by an earlier run would break the first test, which needs the installed
    // version to be unknown. It is removed before the checker instance is fetched.
    QFile::remove(ApplicationUtils::pathVersion() + QStringLiteral("version.xml"));
    mSettings = std::make_unique<TestSettings>();
    mChecker = ApplicationVersionChecker::instance();
    QVERIFY(mChecker->currentVersion().isEmpty());
}

void TestUpdater::init()
{
    // This test needs the checker as it is before any check, and the check below would already set
    // it up.
    if (QByteArray(QTest::currentTestFunction()) == "emptyFolderNameKeepsTheTemporaryFolder")
        return;
    // Every test starts from a set-up checker (installed 2.0, normal mode) and no check folder.
    mSettings->setAutoDownloadUpdates(false);
    mSettings->setCheckUpdateNightlyBuilds(false);
    // Some tests remove the host or point it at a closed port, so it is restored before the check
    // below.
    setServerHost(mServer.port());
    mServer.clear();
    // Serving the installed version makes the check end with nothing found, which also resets what
    // the checker remembers. The second clear() then empties the table and the list of requests,
    // so a test sees only its own.
    serveStable(QStringLiteral("2.0"));
    runStartCheck();
    mServer.clear();
    QVERIFY(!QFileInfo::exists(checkFolder()));
    QCOMPARE(mChecker->currentVersion(), QStringLiteral("2.0"));
}

void TestUpdater::cleanup()
{
    // The order is needed: a held request is released so that the wait can end, and the folder is
    // removed only after the check is over, so that nothing is written into it again.
    mServer.release();
    waitCheck();
    installVersion(QStringLiteral("2.0"));
    QDir(checkFolder()).removeRecursively();
}

void TestUpdater::cleanupTestCase()
{
    mServer.stop();
    HTTPCurl::setCertificateAuthorityFile(QString());
}

void TestUpdater::emptyFolderNameKeepsTheTemporaryFolder()
{
    // Stands beside the check folder. If an empty folder name made the clean-up act on the
    // temporary path itself, this file would disappear.
    const QString canary = ApplicationUtils::tempPath() + QStringLiteral("canary.txt");
    QVERIFY(TestSupport::writeFile(canary, "alive"));
    LogCapture log;

    // Nothing has been put on the server yet, so whatever this check requests is answered with
    // 404.
    runStartCheck();

    QVERIFY(log.contains(QStringLiteral("Unable to read"), LogFailure));
    QVERIFY(log.contains(QStringLiteral("Unable to check update server! #1"), LogFailure));
    QVERIFY(QFileInfo::exists(canary));
    QVERIFY(!mChecker->updateAvailable());
    QVERIFY(mChecker->updateDownloadedFilePath().isEmpty());
    QFile::remove(canary);
}

// Three outcomes are told apart. A text in "logged" means the version was refused and nothing
// changes on disk. An empty "dispatcher" without such a text means nothing newer, and the check
// folder goes away. Otherwise "dispatcher" is the version recorded as found.
void TestUpdater::checkOutcome_data()
{
    QTest::addColumn<QString>("offered");
    QTest::addColumn<QByteArray>("dispatcher");
    QTest::addColumn<QString>("logged");

    QTest::newRow("equal version") << "2.0" << QByteArray() << QString();
    QTest::newRow("older version") << "1.9.9" << QByteArray() << QString();
    QTest::newRow("newer") << "3.0" << QByteArray("3.0") << QString();
    // Version 2.0.1 counts as newer than the installed 2.0, although the first two pieces are
    // equal.
    QTest::newRow("more pieces than installed") << "2.0.1" << QByteArray("2.0.1") << QString();
    // A piece may end in a letter: 9a is compared by its number, found newer than 2.0 and kept as
    // written for the folder name.
    QTest::newRow("letter after the number") << "9a" << QByteArray("9a") << QString();
    QTest::newRow("no number") << "x" << QByteArray() << "Unable to compare application versions";
    // Joined to the check folder, this leaves 3.0, then the check folder, then the temporary
    // folder, and ends at x one level above it. The test looks for x there and in the temporary
    // folder.
    QTest::newRow("climbs out of the folder") << "3.0/../../../x" << QByteArray() << "Unusable version text";
    QTest::newRow("sub-folder") << "3.0/x" << QByteArray() << "Unusable version text";
    QTest::newRow("empty") << "" << QByteArray() << "Unusable version text";
}

void TestUpdater::checkOutcome()
{
    QFETCH(QString, offered);
    QFETCH(QByteArray, dispatcher);
    QFETCH(QString, logged);

    // An earlier find is waiting: the start-up dialog is shown (and closed) before the check.
    QVERIFY(TestSupport::writeFile(checkFolder() + QStringLiteral("/dispatcher.txt"), "9.9"));
    QVERIFY(TestSupport::writeFile(checkFolder() + QStringLiteral("/9.9/changes_en.html"), "old"));
    serveStable(offered);
    LogCapture log;
    runStartCheck();

    if (!logged.isEmpty()) {
        QVERIFY2(log.contains(logged, LogFailure), qPrintable(log.texts().join('\n')));
        // Nothing written, nothing removed.
        QCOMPARE(TestSupport::readFile(checkFolder() + QStringLiteral("/dispatcher.txt")), QByteArray("9.9"));
        QCOMPARE(QDir(checkFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList({"9.9", "dispatcher.txt"}));
        QVERIFY(!QFileInfo::exists(ApplicationUtils::tempPath() + QStringLiteral("x")));
        QVERIFY(!QFileInfo::exists(ApplicationUtils::tempPath() + QStringLiteral("../x")));
        return;
    }
    // With an equal or older version, the earlier 9.9 find is dropped together with the whole
    // folder.
    if (dispatcher.isEmpty()) {
        QVERIFY(!QFileInfo::exists(checkFolder()));
        QVERIFY(!mChecker->updateAvailable());
        return;
    }
    QCOMPARE(TestSupport::readFile(checkFolder() + QStringLiteral("/dispatcher.txt")), dispatcher);
    const QString folder = checkFolder() + QLatin1Char('/') + QString::fromLatin1(dispatcher) + QLatin1Char('/');
    QCOMPARE(TestSupport::readFile(folder + QStringLiteral("changes_fr.html")), QByteArray("journal"));
    QCOMPARE(TestSupport::readFile(folder + QStringLiteral("changes_en.html")), QByteArray("log"));
    QVERIFY(mChecker->updateAvailable());
    QCOMPARE(mChecker->updateAvailableVersion(), dispatcher);
    QVERIFY(!mChecker->updateDownloaded());
}

// The server's installer is a Windows program: with automatic downloads on, the check fetches
// the change logs and leaves the installer on the server.
void TestUpdater::checkDownloadsNoInstallerItCannotUse()
{
    // The test holds only where the installer cannot run. Elsewhere it stops here instead of
    // failing later for a less obvious reason.
    QVERIFY(!ApplicationVersionChecker::installersRunHere());
    mSettings->setAutoDownloadUpdates(true);
    serveStable(QStringLiteral("3.0"));
    // The file does exist on the server, 3 x 1024 x 1024 = 3145728 bytes long, so its absence from
    // the folder cannot come from a 404.
    mServer.put(QStringLiteral("current"), kInstaller, QByteArray(3 * 1024 * 1024, 'i'));

    runStartCheck();

    QVERIFY(mChecker->updateAvailable());
    QVERIFY(QFileInfo::exists(checkFolder() + QStringLiteral("/3.0/changes_en.html")));
    QVERIFY(!mServer.requested(QStringLiteral("current"), kInstaller));
    QVERIFY(!mChecker->updateDownloaded());
    QCOMPARE(QDir(checkFolder() + QStringLiteral("/3.0")).entryList(QDir::Files),
             (QStringList{"changes_en.html", "changes_fr.html"}));
    QVERIFY(!mChecker->errorConnectinServerOccured());
    QVERIFY(!mChecker->isDownloadingInstaller());
}

void TestUpdater::emptyPreviewVersionChecksTheStableFolder()
{
    mSettings->setCheckUpdateNightlyBuilds(true);
    serveStable(QStringLiteral("3.0"));
    // The preview version file exists but is empty, which is not the same as a 404. The check then
    // takes version and change logs from "current", yet records the find in the preview folder.
    mServer.put(QStringLiteral("currentNB"), QStringLiteral("version.xml"), QByteArray());

    runStartCheck();

    QVERIFY(mChecker->previewMode());
    QCOMPARE(TestSupport::readFile(checkFolder(true) + QStringLiteral("/dispatcher.txt")), QByteArray("3.0"));
    QCOMPARE(TestSupport::readFile(checkFolder(true) + QStringLiteral("/3.0/changes_en.html")), QByteArray("log"));
    QVERIFY(!QFileInfo::exists(checkFolder() + QStringLiteral("/dispatcher.txt")));
    QVERIFY(mChecker->updateAvailable());
}

void TestUpdater::connectionErrorIsLoweredByTheNextCheck()
{
    serveStable(QStringLiteral("2.0"));
    // Points the checker at a port other than the one the test server uses, so the connection
    // fails while the server itself keeps running for the second half.
    setServerHost(TestSupport::freePort());
    LogCapture log;
    runStartCheck();
    QVERIFY(mChecker->errorConnectinServerOccured());
    QVERIFY(log.contains(QStringLiteral("Unable to check update server! #1"), LogFailure));

    setServerHost(mServer.port());
    runStartCheck();
    QVERIFY(!mChecker->errorConnectinServerOccured());
}

void TestUpdater::previewChangeStopsTheRunningCheck()
{
    serveStable(QStringLiteral("3.0"));
    mServer.put(QStringLiteral("currentNB"), QStringLiteral("version.xml"), versionXml(QStringLiteral("3.1")));
    mServer.hold(QStringLiteral("current"), QStringLiteral("version.xml"));
    // Started without an answerer, since init() left no earlier find that would open a dialog.
    // runStartCheck() cannot be used because it would wait for the held request.
    ApplicationVersionChecker::applicationStartCheck();
    mServer.waitUntilHeld();

    // The menu's check sets the checker up for previews while the start-up check waits.
    mSettings->setCheckUpdateNightlyBuilds(true);
    triggerMenuCheck({});
    QVERIFY(mChecker->previewMode());
    // Must come before waitCheck(), which would otherwise wait for a check that cannot finish.
    // Neither 3.0 nor 3.1 may then be recorded: the interrupted check leaves no find in either
    // folder.
    mServer.release();
    waitCheck();

    QVERIFY(!QFileInfo::exists(checkFolder() + QStringLiteral("/dispatcher.txt")));
    QVERIFY(!QFileInfo::exists(checkFolder(true) + QStringLiteral("/dispatcher.txt")));
}

void TestUpdater::stalledMenuCheckShowsWhatTheFolderHeld_data()
{
    QTest::addColumn<bool>("foundBefore");
    QTest::addColumn<QString>("page");

    QTest::newRow("nothing found before") << false << "noUpdatePage";
    QTest::newRow("update found before") << true << "UpdatePage";
}

void TestUpdater::stalledMenuCheckShowsWhatTheFolderHeld()
{
    QFETCH(bool, foundBefore);
    QFETCH(QString, page);

    if (foundBefore)
        prepareFoundUpdate(false);
    serveStable(QStringLiteral("3.0"));
    // The server stays silent during the whole dialog, so only the timer can end the checking
    // page. cleanup() releases the request later.
    mServer.hold(QStringLiteral("current"), QStringLiteral("version.xml"));
    QString shown;
    QString action;
    triggerMenuCheck([&](QDialog &dialog) {
        // A failed check in here leaves only the lambda. "shown" then stays empty, so the
        // comparison after the call fails as well.
        QCOMPARE(pageOf(dialog), QStringLiteral("checkingPage"));
        auto *timer = dialog.findChild<QTimer *>(QStringLiteral("timer"));
        QVERIFY(timer);
        QCOMPARE(timer->interval(), 2000);
        QVERIFY(timer->isSingleShot());
        QSignalSpy timeout(timer, &QTimer::timeout);
        // Runs an event loop until the timer fires. The limit of 60000 ms is only slack for slow
        // machines; the timer itself is set to 2000 ms.
        QVERIFY(timeout.wait(60000));
        shown = pageOf(dialog);
        const auto *button = dialog.findChild<QPushButton *>(QStringLiteral("pbAction"));
        action = button && !button->isHidden() ? button->text() : QString();
    });
    QCOMPARE(shown, page);
    // Nothing to download is offered: the update is a Windows installer.
    QCOMPARE(action, QString());
}

void TestUpdater::updateFoundSaysHowToInstall_data()
{
    QTest::addColumn<bool>("checkOnOpen");
    QTest::addColumn<bool>("installerLeft");

    QTest::newRow("start-up dialog") << false << false;
    QTest::newRow("start-up dialog, installer left by an earlier version") << false << true;
    QTest::newRow("menu check") << true << false;
    QTest::newRow("menu check, installer left by an earlier version") << true << true;
}

// A found update says which version is out and how it is installed on this system, with no
// download and no file to install from: the server's installer does not run here.
void TestUpdater::updateFoundSaysHowToInstall()
{
    QFETCH(bool, checkOnOpen);
    QFETCH(bool, installerLeft);

    // With "installerLeft" the file already lies in the version folder. The dialog must look the
    // same in both cases, so a leftover installer is not offered.
    prepareFoundUpdate(installerLeft);
    serveStable(QStringLiteral("3.0"));
    mServer.put(QStringLiteral("current"), kInstaller, QByteArray("installer"));
    UpdaterDialog dialog(nullptr, checkOnOpen);
    // When the dialog checks on opening, it leaves the checking page only after its timer has
    // fired.
    if (checkOnOpen) {
        QSignalSpy timeout(dialog.findChild<QTimer *>(QStringLiteral("timer")), &QTimer::timeout);
        QVERIFY(timeout.wait(60000));
    }

    QCOMPARE(pageOf(dialog), QStringLiteral("UpdatePage"));
    // Saves a picture of the dialog when this variable names a folder. Only one of the four rows
    // does so, so the file is written once.
    const QString folder = qEnvironmentVariable("SL_UPDATER_PICTURES");
    if (!folder.isEmpty() && !checkOnOpen && !installerLeft) {
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.grab().save(folder + QStringLiteral("/update_found.png"));
    }
    const auto *button = dialog.findChild<QPushButton *>(QStringLiteral("pbAction"));
    const auto *instructions = dialog.findChild<QLabel *>(QStringLiteral("lbInstructions"));
    const auto *progress = dialog.findChild<QProgressBar *>(QStringLiteral("progressBar"));
    // isHidden() is used because the dialog is normally not shown here: isVisible() would be false
    // for every widget, while isHidden() tells whether this one was hidden itself.
    QVERIFY(button->isHidden());
    QVERIFY(progress->isHidden());
    QVERIFY(!instructions->isHidden());
    QCOMPARE(instructions->text(),
             QStringLiteral("Version 3.0 is published as a Windows installer, which does not run on this system: "
                            "Sitelune downloads nothing. Install version 3.0 the way you installed this copy of "
                            "Sitelune."));
    QVERIFY(!instructions->text().contains(QStringLiteral(".exe")));
    QVERIFY(!labelText(dialog, QStringLiteral("label_infos_update")).contains(QStringLiteral(".exe")));
    // The check may still be running behind the dialog. Only after it has ended does the list of
    // requests prove that the installer was not asked for.
    waitCheck();
    QVERIFY(!mServer.requested(QStringLiteral("current"), kInstaller));
}

void TestUpdater::installedPreviewOffersTheStableVersion_data()
{
    QTest::addColumn<QString>("stable");
    QTest::addColumn<bool>("preview");

    // The installed version is 2.0 in both rows. Against a stable 1.9 it counts as a preview and
    // the stable version is named; against 2.0 neither text may appear.
    QTest::newRow("installed newer than stable") << "1.9" << true;
    QTest::newRow("installed is the stable one") << "2.0" << false;
}

void TestUpdater::installedPreviewOffersTheStableVersion()
{
    QFETCH(QString, stable);
    QFETCH(bool, preview);

    serveStable(stable);
    runStartCheck();
    QCOMPARE(mChecker->stableVersion(), stable);
    UpdaterDialog dialog(nullptr, false);

    QCOMPARE(pageOf(dialog), QStringLiteral("noUpdatePage"));
    const QString text = labelText(dialog, QStringLiteral("label_you_are_uptodate"));
    QVERIFY(text.contains(QStringLiteral("Current version is 2.0")));
    // Comparing with the flag tests both directions: the mark must be there in the first row and
    // missing in the second.
    QCOMPARE(text.contains(QStringLiteral("2.0 (Preview)")), preview);
    // The stable version is named, with no link to its Windows installer.
    QCOMPARE(text.contains(QStringLiteral("Last stable version: ") + stable), preview);
    QVERIFY(!text.contains(QStringLiteral("<a ")));
    QVERIFY(!text.contains(QStringLiteral(".exe")));
    QVERIFY(!text.contains(QStringLiteral("Download")));
}

void TestUpdater::changeLogGivesDateVersionAndChanges()
{
    prepareFoundUpdate(false);
    UpdaterDialog dialog(nullptr, false);

    QCOMPARE(pageOf(dialog), QStringLiteral("UpdatePage"));
    const QString text = labelText(dialog, QStringLiteral("label_infos_update"));
    // The date in the log is 2024-03-18. The expected text is built with the current locale, so
    // the test does not depend on the machine's date format.
    const QString date = QLocale().toString(QDate(2024, 3, 18), QLocale::ShortFormat);
    QVERIFY2(text.contains(QStringLiteral("Version <b>3.0</b> for software ")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral(" (") + date + QStringLiteral(")")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("- Faster publishing<br> - New gallery<br>")), qPrintable(text));
    // The fixture holds two versions. Only the entries of the newest may be shown, and its date
    // must not also appear in its raw form.
    QVERIFY(!text.contains(QStringLiteral("Older changes")));
    QVERIFY(!text.contains(QStringLiteral("2024-03-18")));
    QVERIFY(dialog.findChild<QPushButton *>(QStringLiteral("pbAction"))->isHidden());
}

void TestUpdater::installAnswers_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("warnings");

    QTest::newRow("cancelled") << int(QMessageBox::Cancel) << 0;
    // The installer here is a file holding the plain text "installer", so starting it fails even
    // after the user agrees.
    QTest::newRow("accepted, the installer cannot start") << int(QMessageBox::Ok) << 1;
}

// The installer is asked for directly: the update dialog no longer offers it.
void TestUpdater::installAnswers()
{
    QFETCH(int, answer);
    QFETCH(int, warnings);

    prepareFoundUpdate(true);
    QWidget window;
    window.show();
    UpdaterDialog dialog(nullptr, false);
    Answerer answerer;
    answerer.information = QMessageBox::StandardButton(answer);

    QVERIFY(!AutoUpdateInstaller::install(&dialog, mChecker->updateDownloadedFilePath()));
    // Delivers anything install() may have queued, so a posted request to close the window would
    // take effect before the checks below.
    QCoreApplication::sendPostedEvents();

    // The question is always asked, so cancelling gives one box. Accepting gives 1 + 1 = 2, the
    // second being the warning that the start failed.
    QCOMPARE(answerer.boxes.size(), 1 + warnings);
    QVERIFY(window.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

void TestUpdater::menuCheckSaysWhatIsSo_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("title");

    QTest::newRow("no update server set") << "none" << "page_error_connect_server"
                                          << "No update server is set for this build";
    QTest::newRow("server answers") << "running" << "noUpdatePage" << "You are up to date";
    QTest::newRow("server unreachable") << "closed" << "page_error_connect_server" << "Error connecting server";
}

// The menu's check ends on what is so: no server set for this build (and no request made),
// up to date after a real check, or a server that cannot be reached.
void TestUpdater::menuCheckSaysWhatIsSo()
{
    QFETCH(QString, server);
    QFETCH(QString, page);
    QFETCH(QString, title);

    serveStable(QStringLiteral("2.0"));
    // Without the setting, this build has no update server. init() puts the value back before the
    // next row.
    if (server == QLatin1String("none"))
        QSettings().remove(QStringLiteral("update_server_host"));
    else if (server == QLatin1String("closed"))
        setServerHost(TestSupport::freePort());
    LogCapture log;
    // The start-up check runs first, so the menu's check is tested on a checker that already knows
    // an outcome. It must still begin with its own checking page.
    runStartCheck();
    QString shownAtOnce;
    QString shown;
    QString text;
    triggerMenuCheck([&](QDialog &dialog) {
        shownAtOnce = pageOf(dialog);
        auto *timer = dialog.findChild<QTimer *>(QStringLiteral("timer"));
        // Without a server the dialog is on its end page at once and no timer runs; waiting for
        // one would only run into the limit.
        if (timer && timer->isActive()) {
            QSignalSpy timeout(timer, &QTimer::timeout);
            QVERIFY(timeout.wait(60000));
        }
        shown = pageOf(dialog);
        text = labelText(dialog, page == QLatin1String("noUpdatePage") ? QStringLiteral("label_you_are_uptodate")
                                                                       : QStringLiteral("label_error_connect_server"));
        const QString folder = qEnvironmentVariable("SL_UPDATER_PICTURES");
        if (!folder.isEmpty()) {
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            dialog.grab().save(folder + QStringLiteral("/update_") + server + QStringLiteral(".png"));
        }
    });
    // The menu's check may outlast the dialog, and its failure is logged only when it ends, so the
    // log is read after this.
    waitCheck();

    QCOMPARE(shown, page);
    QVERIFY2(text.contains(title), qPrintable(text));
    const bool checked = server != QLatin1String("none");
    // Without a server nothing is asked of the network, at start-up or from the menu.
    QCOMPARE(shownAtOnce == page, !checked);
    QCOMPARE(log.contains(QStringLiteral("Unable to check update server!"), LogFailure), server == QLatin1String("closed"));
    if (!checked) {
        QVERIFY2(text.contains(QStringLiteral("Current version is 2.0")), qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("Error connecting server")));
    }
}

void TestUpdater::everyEndPageHasACloseButton_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("page");

    QTest::newRow("no update server set") << "none" << "page_error_connect_server";
    QTest::newRow("server unreachable") << "closed" << "page_error_connect_server";
    QTest::newRow("up to date") << "running" << "noUpdatePage";
    QTest::newRow("update found") << "found" << "UpdatePage";
}

// Whatever the dialog ends on, a Close button on that page closes it.
void TestUpdater::everyEndPageHasACloseButton()
{
    QFETCH(QString, server);
    QFETCH(QString, page);

    serveStable(QStringLiteral("2.0"));
    if (server == QLatin1String("none"))
        QSettings().remove(QStringLiteral("update_server_host"));
    else if (server == QLatin1String("closed"))
        setServerHost(TestSupport::freePort());
    // No check is run for a planted find: the server offers 2.0, which equals the installed
    // version, so a check would remove the folder again. The other rows need the check, because
    // the dialog is opened without one of its own.
    if (server == QLatin1String("found"))
        prepareFoundUpdate(false);
    else
        runStartCheck();
    UpdaterDialog dialog(nullptr, false);
    QCOMPARE(pageOf(dialog), page);

    const auto *stack = dialog.findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
    QPushButton *close = nullptr;
    // Searches only the page shown, so a Close button on another page does not count. The text may
    // carry an ampersand, which marks the keyboard shortcut.
    for (QPushButton *button : stack->currentWidget()->findChildren<QPushButton *>()) {
        if (button->text() == QLatin1String("Close") || button->text() == QLatin1String("&Close"))
            close = button;
    }
    QVERIFY(close);
    // The dialog is never run, so its end is seen through the signal: exactly one, carrying the
    // rejected result.
    QSignalSpy finished(&dialog, &QDialog::finished);
    close->click();
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.first().first().toInt(), int(QDialog::Rejected));
}

int main(int argc, char *argv[])
{
    // Comes before anything asks for a standard path, so that files go to Qt's test locations and
    // not to the user's own. The application name and code are also set before the test object
    // exists.
    QStandardPaths::setTestModeEnabled(true);
    CoreApplicationUtils::setApplicationName(QStringLiteral("Sitelune"));
    CoreApplicationUtils::setApplicationCode(CoreApplicationUtils::CodeSitelune);
    // Declared before the application and the test object, so it is destroyed after both and
    // covers every request made during the run.
    FetchwireInitializer curl;
    QApplication app(argc, argv);
    // Gives QSettings a group of its own, which keeps the server host written by the tests apart
    // from other settings.
    QCoreApplication::setOrganizationName(QStringLiteral("SiteluneTests"));
    TestUpdater test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_updater.moc"
