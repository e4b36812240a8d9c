#include "fetchwire/Frame/FetchwireInitializer.h"
#include "fetchwire/FTP/FTPCurl.h"
#include "fetchwire/HTTP/HTTPCurl.h"
#include "fetchwire/Settings/FTPSettingsSerializable.h"
#include "Hostkit/ServerSettings.h"
#include "ProjectTestHelpers.h"
#include "src/Core/Entities/EntitySynchronisable/EntityHtaccess.h"
#include "src/Shell/GuiSignalHandler.h"
#include "src/WebSynchronization/Htaccess/Htaccess.h"
#include "src/WebSynchronization/OutputFile.h"
#include "src/WebSynchronization/OutputPath.h"
#include "src/WebSynchronization/PublicationSettings/PublicationSettings.h"
#include "src/WebSynchronization/PublicationSettings/PublicationSettingsMgr.h"
#include "src/WebSynchronization/SynchroLogger/SynchroLogJournal.h"
#include "src/WebSynchronization/WebPublisher/WebPublisher.h"
#include "SynchroTestDriver.h"
#include "testsupport/FaultyFtpServer.h"
#include "testsupport/LogCapture.h"
#include "testsupport/LoopbackRelay.h"
#include "testsupport/PeerUser.h"
#include "testsupport/PureFtpdPeer.h"
#include "testsupport/SmallDisk.h"
#include "testsupport/SshdPeer.h"
#include "testsupport/StoppedProcesses.h"
#include "testsupport/TestCertificateAuthority.h"
#include "testsupport/TestSupport.h"
#include "testsupport/VsftpdPeer.h"
#include "zarncommon/Threads/Thread.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QString Password = PeerUser::password();
const QString SiteFolder = QStringLiteral("www/");

class TestFtpSettings : public FTPSettingsSerializable
{
public:
    TestFtpSettings(Protocol protocol, quint16 port, const QString &host = QStringLiteral("127.0.0.1"),
                    const QString &folder = SiteFolder, const QString &password = Password)
    {
        mProtocol = protocol;
        mHost = host;
        mPort = port;
        mUser = PeerUser::name();
        mPassword.setValue(password);
        mFtpFolder = folder;
        mPublicUrl = QStringLiteral("http://127.0.0.1/");
    }
};

// A page-like unit: a few files whose content follows its modification id.
class FakePageUnit : public EntitySynchronisable
{
    Q_OBJECT
public:
    FakePageUnit(const QString &key, int modificationId, const QStringList &files)
        : mFiles(files)
    {
        setKey(key);
        setModificationId(modificationId);
    }
    QStringList targetFiles(SynchronizationContext *) const override
    {
        // The publisher asks once while counting bytes, then once when it sends the unit.
        if (++mTargetCalls == 2 && mOnSend)
            mOnSend();
        return mFiles;
    }
    std::function<void()> mOnSend;
    bool synchronize(SynchronizationContext *context) override
    {
        for (const QString &file : mFiles) {
            OutputFile out;
            if (!openTargetFile(context, out, file))
                return false;
            out.write(QStringLiteral("%1 %2 %3\n").arg(key()).arg(modificationId()).arg(file).toUtf8());
            if (!out.commit())
                return false;
        }
        return true;
    }

private:
    QStringList mFiles;
    mutable int mTargetCalls = 0;
};

// Relative path -> SHA-1 of every file below the folder; names starting with "$" left out.
QMap<QString, QByteArray> treeDigests(const QString &folder)
{
    QMap<QString, QByteArray> digests;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (it.fileName().startsWith(QLatin1Char('$')))
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        digests.insert(QDir(folder).relativeFilePath(path),
                       QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1).toHex());
    }
    return digests;
}

// Dates every file of the folder in the past, so that the next uploads stand out.
void ageTree(const QString &folder)
{
    const QDateTime old = QDateTime::currentDateTime().addYears(-5);
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        file.open(QIODevice::ReadWrite);
        file.setFileTime(old, QFileDevice::FileModificationTime);
    }
}

QStringList filesWrittenSince(const QString &folder, const QDateTime &since)
{
    QStringList written;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        if (it.fileInfo().lastModified() >= since)
            written << QDir(folder).relativeFilePath(it.filePath());
    }
    written.sort();
    return written;
}

QStringList uploadsInLog(const QString &log)
{
    static const QRegularExpression upload(QStringLiteral("OK UPLOAD: Client \"[^\"]*\", \"([^\"]*)\""));
    QStringList paths;
    auto matches = upload.globalMatch(log);
    while (matches.hasNext())
        paths << matches.next().captured(1);
    return paths;
}

class PublishThread : public Thread
{
public:
    explicit PublishThread(WebPublisher *publisher)
        : mPublisher(publisher)
    {
    }
    bool result = false;

protected:
    void run() override { result = mPublisher->publish(); }

private:
    WebPublisher *mPublisher;
};

// Stall timeouts: a second once the test has silenced the server, so that the rows that wait
// for it stay quick; never met before, however slowly a busy machine sets a connection up.
const int ShortStall = 1000;
const int LongStall = 600000;

// A publication on a thread of its own, so that the test can act while the run waits on the
// server. The server may stay silent for the long stall timeout until the test shortens it.
struct ThreadedPublication
{
    explicit ThreadedPublication(SynchronizationContext &context)
        : thread(&publisher)
    {
        publisher.setStallTimeout(LongStall);
        context.setSynchronizer(&thread);
        publisher.init(&context);
    }

    WebPublisher publisher;
    PublishThread thread;
};

} // namespace

// Publication of a generated web root to a real server, compared on the server side.
class TestWebPublisher : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void incrementalPublication_data();
    void incrementalPublication();
    void interruptedRunResumesWithTheRest();
    void undeletableRemoteFileStaysLogged();
    void remoteHtaccessNeedsTheMarker_data();
    void remoteHtaccessNeedsTheMarker();
    void uncheckedHtaccessStaysOnTheServer_data();
    void uncheckedHtaccessStaysOnTheServer();
    void refusedPathsNeverReachTheServer();
    void htaccessNamedAnotherWayIsStillChecked_data();
    void htaccessNamedAnotherWayIsStillChecked();
    void firstPublication();
    void missingLocalFileIsReportedAtOnce();
    void transferFailures_data();
    void transferFailures();
    void journalIsReplayedAfterAKill();
    void damagedLogsDeleteNoLivePage_data();
    void damagedLogsDeleteNoLivePage();
    void noSpaceLeftIsNamed_data();
    void noSpaceLeftIsNamed();
    void serverThatCannotWriteIsNamed_data();
    void serverThatCannotWriteIsNamed();
    void connectionFailuresReachTheUser_data();
    void connectionFailuresReachTheUser();
    void refusalOnAReconnectionIsSaid_data();
    void refusalOnAReconnectionIsSaid();
    void newServerStartsAnEmptyLog();
    void projectFolderGoneKeepsTheRunToItsServer();
    void pureFtpdFailures_data();
    void pureFtpdFailures();
    void sshLoginCutIsTriedAgain();
    void sshSetupCutIsTriedAgain_data();
    void sshSetupCutIsTriedAgain();
    void sshCleanCloseDuringUploadIsTriedAgain();
    void sshCleanCloseWhileFoldersAreMadeIsTriedAgain_data();
    void sshCleanCloseWhileFoldersAreMadeIsTriedAgain();
    void stoppedServerIsADroppedConnection_data();
    void stoppedServerIsADroppedConnection();
    void stoppedServerDuringTheRemovals_data();
    void stoppedServerDuringTheRemovals();
    void removalThatCannotReachTheServerNamesTheFile_data();
    void removalThatCannotReachTheServerNamesTheFile();
    void stopDuringTheRemovalsSaysNothing();
    void userFolderInAPageFilePlaceStays_data();
    void userFolderInAPageFilePlaceStays();

private:
    bool startServer(FTPSettings::Protocol protocol);
    void saveSettings(const FTPSettingsSerializable &ftp, bool firstPublication = false, bool ignoreTester = true);
    // Generates the web root from the current units; the number of units written.
    int generate();
    bool publish(SynchronizationContext *context = nullptr);
    // Registers the current units; the hook runs when the publisher starts sending the unit
    // of that key.
    void registerUnits(SynchronizationContext &context, const QString &hookedKey = QString(),
                       const std::function<void()> &hook = {});
    QString serverSite() const { return mLogin + QLatin1Char('/') + SiteFolder; }
    // Stops the processes of the test's server with SIGSTOP: its sessions, or the whole server.
    void stopServer(StoppedProcesses &stopped, bool wholeServer) const;
    QString webRoot() const { return mProject->path(Project::WebHtmlFolder); }
    QStringList publishedKeys() const;

    FetchwireInitializer mCurl;
    TestCertificateAuthority mCa;
    QTemporaryDir mCaDir;
    std::unique_ptr<QTemporaryDir> mScratch;
    std::unique_ptr<Project> mProject;
    std::unique_ptr<VsftpdPeer> mFtp;
    std::unique_ptr<SshdPeer> mSshd;
    QString mLogin;
    quint16 mPort = 0;
    QString mResources;
    QMap<QString, int> mPages;
    bool mWithHtaccess = true;
    QStringList mExtraUnsafeFiles;
    WebPublisher mPublisher;
};

void TestWebPublisher::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(mCaDir.isValid());
    QString why;
    QVERIFY2(mCa.create(mCaDir.filePath(QStringLiteral("ca")), &why), qPrintable(why));
    HTTPCurl::setCertificateAuthorityFile(mCa.caCertificate());
    FTPCurl::setHostKeyConfirmation([](const QString &, const QString &, const QString &) { return true; });
    // Made on this thread: runs on worker threads announce the published state through it.
    GuiSignalHandler::instance();
}

void TestWebPublisher::init()
{
    mScratch = std::make_unique<QTemporaryDir>();
    mProject = openNewProject(*mScratch);
    QVERIFY(mProject);
    QDir(webRoot()).removeRecursively();
    mResources = mScratch->filePath(QStringLiteral("resources"));
    for (const char *file : {"sl_js/app.js", "sl_css/site.css", "robots.txt", "sl_images/deep/logo.svg"})
        QVERIFY(TestSupport::writeFile(mResources + QLatin1Char('/') + QString::fromLatin1(file),
                                       QByteArray("/* ") + file + " */\n"));
    mPages = {{QStringLiteral("pages/home.xml"), 1}, {QStringLiteral("pages/about.xml"), 1},
              {QStringLiteral("pages/contact.xml"), 1}};
    mWithHtaccess = true;
    mExtraUnsafeFiles.clear();
    mLogin = mScratch->filePath(QStringLiteral("login"));
    // Ports come back with other servers and other keys.
    QFile::remove(FTPCurl::knownHostsFilePath());
}

void TestWebPublisher::cleanup()
{
    mFtp.reset();
    mSshd.reset();
    if (mProject)
        QDir(mProject->path(Project::SynchroFolder)).removeRecursively();
    mProject.reset();
}

bool TestWebPublisher::startServer(FTPSettings::Protocol protocol)
{
    QString why;
    const QString work = mScratch->filePath(QStringLiteral("server"));
    QDir().mkpath(work);
    bool started = false;
    if (protocol == FTPSettings::SFTP) {
        mSshd = std::make_unique<SshdPeer>();
        started = mSshd->start(work, mLogin, Password, &why);
        mPort = mSshd->port();
    } else {
        mFtp = std::make_unique<VsftpdPeer>();
        const auto mode = protocol == FTPSettings::FTP ? VsftpdPeer::Plain : VsftpdPeer::ExplicitTls;
        started = mFtp->start(mode, work, mLogin, Password, &mCa, &why);
        mPort = mFtp->port();
    }
    if (!started)
        qWarning() << why;
    return started;
}

void TestWebPublisher::stopServer(StoppedProcesses &stopped, bool wholeServer) const
{
    const qint64 server = mSshd ? mSshd->processId() : mFtp->processId();
    if (wholeServer)
        stopped.stopServer(server);
    else
        stopped.stopSessions(server);
}

void TestWebPublisher::saveSettings(const FTPSettingsSerializable &ftp, bool firstPublication, bool ignoreTester)
{
    PublicationSettings settings;
    ServerSettings server;
    server.setFtpSettings(ftp);
    settings.setServerSettings(server);
    settings.setFirstPublication(firstPublication);
    settings.setIgnoreServerTester(ignoreTester);
    QVERIFY(PublicationSettingsMgr(mProject.get()).save(settings));
}

int TestWebPublisher::generate()
{
    SynchronizationContext context(mProject.get());
    context.setMode(SynchronizationContext::PublicationMode);
    QDir().mkpath(context.rootPath());
    context.logger()->load(context.logFilePath());
    SynchroTestDriver::addStaticUnits(context, mResources);
    for (auto it = mPages.cbegin(); it != mPages.cend(); ++it) {
        const QString base = QFileInfo(it.key()).completeBaseName();
        SynchroTestDriver::addEntity(context, new FakePageUnit(it.key(), it.value(),
                                                               {base + QStringLiteral(".html"),
                                                                base + QStringLiteral("_fr.html"),
                                                                QStringLiteral("sl_css/") + base + QStringLiteral(".css")}));
    }
    if (mWithHtaccess)
        SynchroTestDriver::addEntity(context, new EntityHtaccess);
    context.cleanUnusedEntities();
    return SynchroTestDriver::writeQueue(context);
}

bool TestWebPublisher::publish(SynchronizationContext *given)
{
    SynchronizationContext own(mProject.get());
    SynchronizationContext *context = given ? given : &own;
    if (!given)
        registerUnits(own);
    mPublisher.init(context);
    return mPublisher.publish();
}

void TestWebPublisher::registerUnits(SynchronizationContext &context, const QString &hookedKey,
                                     const std::function<void()> &hook)
{
    context.setMode(SynchronizationContext::PublicationMode);
    context.logger()->load(context.logFilePath());
    SynchroTestDriver::addStaticUnits(context, mResources);
    for (auto it = mPages.cbegin(); it != mPages.cend(); ++it) {
        const QString base = QFileInfo(it.key()).completeBaseName();
        auto *unit = new FakePageUnit(it.key(), it.value(),
                                      {base + QStringLiteral(".html"), base + QStringLiteral("_fr.html"),
                                       QStringLiteral("sl_css/") + base + QStringLiteral(".css")});
        if (it.key() == hookedKey)
            unit->mOnSend = hook;
        context.registerEntity(unit);
    }
    if (mWithHtaccess)
        context.registerEntity(new EntityHtaccess);
}

QStringList TestWebPublisher::publishedKeys() const
{
    SynchroLogger log;
    log.load(WebPublisher::publicationLogPath(mProject.get()));
    QStringList keys;
    for (const SynchroLogItem *item : log.items())
        keys << item->key();
    keys.sort();
    return keys;
}

void TestWebPublisher::incrementalPublication_data()
{
    QTest::addColumn<int>("protocol");
    QTest::newRow("ftp") << int(FTPSettings::FTP);
    QTest::newRow("ftps explicit") << int(FTPSettings::FTPS_EXPLICIT);
    QTest::newRow("sftp") << int(FTPSettings::SFTP);
}

void TestWebPublisher::incrementalPublication()
{
    QFETCH(int, protocol);
    const auto kind = FTPSettings::Protocol(protocol);
    QVERIFY(startServer(kind));
    // A relative site folder lies in the login folder with every protocol.
    saveSettings(TestFtpSettings(kind, mPort));
    QSignalSpy token(GuiSignalHandler::instance(), &GuiSignalHandler::websitePublishTokenChanged);

    // First run: the whole web root.
    QCOMPARE(generate(), 4 + 3 + 1);
    QSignalSpy phases(&mPublisher, &WebPublisher::progressMessage);
    {
        LogCapture failures;
        QVERIFY2(publish(), qPrintable(failures.texts(LogFailure).join(QLatin1Char('\n'))));
    }
    // The connection as the window says it: passive mode is FTP's, an SFTP connection has none.
    QStringList connecting;
    for (const QList<QVariant> &phase : qAsConst(phases)) {
        if (phase.first().toString().startsWith(QLatin1String("Connect to host : ")))
            connecting << phase.first().toString();
    }
    QCOMPARE(connecting.size(), 1);
    QVERIFY2(connecting.first().contains(QLatin1String("passive mode")) == (kind != FTPSettings::SFTP),
             qPrintable(connecting.first()));
    QCOMPARE(treeDigests(serverSite()), treeDigests(webRoot()));
    QVERIFY(treeDigests(serverSite()).contains(QStringLiteral(".htaccess")));
    QVERIFY(WebPublisher::isWebsitePublished(mProject.get()));
    SynchroLogger generation;
    QVERIFY(generation.load(webRoot() + SynchroLogger::fileName()));
    QCOMPARE(publishedKeys().size(), generation.count());
    QVERIFY(token.count() >= 2);

    // One page changed: exactly its three files go.
    ageTree(serverSite());
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    const int uploadsBefore = mFtp ? uploadsInLog(mFtp->logText()).size() : 0;
    mPages[QStringLiteral("pages/about.xml")] = 2;
    QCOMPARE(generate(), 1);
    QVERIFY(publish());
    const QStringList aboutFiles = {QStringLiteral("about.html"), QStringLiteral("about_fr.html"),
                                    QStringLiteral("sl_css/about.css")};
    QCOMPARE(filesWrittenSince(serverSite(), before), aboutFiles);
    if (mFtp)
        QCOMPARE(uploadsInLog(mFtp->logText()).size() - uploadsBefore, 3);
    QCOMPARE(treeDigests(serverSite()), treeDigests(webRoot()));
    SynchroLogger published;
    QVERIFY(published.load(WebPublisher::publicationLogPath(mProject.get())));
    QVERIFY(generation.load(webRoot() + SynchroLogger::fileName()));
    QVERIFY(published.hasIdenticalItem(generation.item(QStringLiteral("pages/about.xml"))));

    // A page deleted from the site leaves the server.
    mPages.remove(QStringLiteral("pages/contact.xml"));
    QCOMPARE(generate(), 0);
    QVERIFY(publish());
    QVERIFY(!QFileInfo::exists(serverSite() + QStringLiteral("contact.html")));
    QVERIFY(!QFileInfo::exists(serverSite() + QStringLiteral("sl_css/contact.css")));
    QCOMPARE(treeDigests(serverSite()), treeDigests(webRoot()));
    QVERIFY(!publishedKeys().contains(QStringLiteral("pages/contact.xml")));

    // Nothing changed: no login at all (the server is gone), and the marker comes back.
    mFtp.reset();
    mSshd.reset();
    (void)WebPublisher::removePublishedMarker(mProject.get());
    QVERIFY(!WebPublisher::isWebsitePublished(mProject.get()));
    token.clear();
    LogCapture capture;
    QVERIFY(publish());
    QVERIFY(!mPublisher.hasError());
    QVERIFY(capture.contains(QStringLiteral("Nothing to publish"), LogProjectFailure));
    QVERIFY(WebPublisher::isWebsitePublished(mProject.get()));
    QCOMPARE(token.count(), 1);
}

void TestWebPublisher::interruptedRunResumesWithTheRest()
{
    QVERIFY(startServer(FTPSettings::FTP));
    saveSettings(TestFtpSettings(FTPSettings::FTP, mPort));
    QVERIFY(generate() > 0);

    SynchronizationContext context(mProject.get());
    context.setMode(SynchronizationContext::PublicationMode);
    context.logger()->load(context.logFilePath());
    SynchroTestDriver::addStaticUnits(context, mResources);
    WebPublisher publisher;
    PublishThread thread(&publisher);
    // The run is stopped as it starts sending the contact page, after the units before it.
    for (auto it = mPages.cbegin(); it != mPages.cend(); ++it) {
        const QString base = QFileInfo(it.key()).completeBaseName();
        auto *unit = new FakePageUnit(it.key(), it.value(),
                                      {base + QStringLiteral(".html"), base + QStringLiteral("_fr.html"),
                                       QStringLiteral("sl_css/") + base + QStringLiteral(".css")});
        if (it.key() == QLatin1String("pages/contact.xml"))
            unit->mOnSend = [&thread] { thread.requestInterruption(); };
        context.registerEntity(unit);
    }
    context.registerEntity(new EntityHtaccess);
    context.setSynchronizer(&thread);
    publisher.init(&context);
    QSignalSpy errors(&publisher, &WebPublisher::errorMessage);
    thread.start();
    QVERIFY(thread.wait());
    QVERIFY(!thread.result);
    QVERIFY(!publisher.hasError());
    QCOMPARE(errors.count(), 0);
    QVERIFY(!WebPublisher::isWebsitePublished(mProject.get()));
    const QStringList recorded = publishedKeys();
    QVERIFY(recorded.contains(QStringLiteral("pages/about.xml")));
    QVERIFY(!recorded.contains(QStringLiteral("pages/contact.xml")));
    QVERIFY(!recorded.contains(QStringLiteral("pages/home.xml")));

    // The next run sends only the units not recorded.
    ageTree(serverSite());
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    QVERIFY(publish());
    QStringList expected;
    for (const SynchroLogItem *item : context.logger()->items()) {
        if (!recorded.contains(item->key()))
            expected += item->targetFiles();
    }
    expected.sort();
    QCOMPARE(filesWrittenSince(serverSite(), before), expected);
    QCOMPARE(treeDigests(serverSite()), treeDigests(webRoot()));
    QVERIFY(WebPublisher::isWebsitePublished(mProject.get()));
}

void TestWebPublisher::undeletableRemoteFileStaysLogged()
{
    QVERIFY(startServer(FTPSettings::FTP));
    saveSettings(TestFtpSettings(FTPSettings::FTP, mPort));
    generate();
    QVERIFY(publish());

    // The server refuses the deletion: the folder belongs to root now.
    const QString folder = serverSite() + QStringLiteral("sl_images/deep");
    QVERIFY(QFile::remove(mResources + QStringLiteral("/sl_images/deep/logo.svg")));
    QVERIFY(chown(QFile::encodeName(folder).constData(), 0, 0) == 0);
    generate();
    LogCapture capture;
    QSignalSpy errors(&mPublisher, &WebPublisher::errorMessage);
    QVERIFY(publish());
    QCOMPARE(errors.count(), 1);
    const QString message = errors.first().first().toString();
    QVERIFY2(message.contains(QStringLiteral("sl_images/deep/logo.svg could not be removed from the server 127.0.0.1"))
                 && message.contains(QStringLiteral("Its removal will be tried again at the next publication.")),
             qPrintable(message));
    // The client's own words on the refusal are in the log only.
    QVERIFY2(!message.contains(QStringLiteral("Can't removeResource")) && !message.contains(QStringLiteral("CURL")),
             qPrintable(message));
    QVERIFY(capture.contains(QStringLiteral("Can't removeResource www/sl_images/deep/logo.svg"), LogFailure));
    QVERIFY(capture.contains(message, LogFailure));
    QVERIFY(QFileInfo::exists(folder + QStringLiteral("/logo.svg")));
    QVERIFY(publishedKeys().contains(QStringLiteral("sl_images/deep/logo.svg")));

    // Once the server allows it, the next run deletes it.
    QString why;
    QVERIFY2(PeerUser::prepareFolder(folder, &why), qPrintable(why));
    QVERIFY(publish());
    QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/logo.svg")));
    QVERIFY(!publishedKeys().contains(QStringLiteral("sl_images/deep/logo.svg")));

    // A file already gone from the server counts as removed.
    QVERIFY(QFile::remove(mResources + QStringLiteral("/robots.txt")));
    QVERIFY(QFile::remove(serverSite() + QStringLiteral("robots.txt")));
    generate();
    LogCapture gone;
    QVERIFY(publish());
    QVERIFY2(!publishedKeys().contains(QStringLiteral("robots.txt")), qPrintable(gone.texts().join(QLatin1Char('\n'))));
}

void TestWebPublisher::remoteHtaccessNeedsTheMarker_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("deleted");
    QTest::newRow("foreign") << QByteArray("# shop rules\nRewriteEngine On\n") << false;
    QTest::newRow("ours") << QByteArray(Htaccess::GeneratedMarkerLine) + "\nOptions -Indexes" << true;
}

void TestWebPublisher::remoteHtaccessNeedsTheMarker()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, deleted);
    QVERIFY(startServer(FTPSettings::FTP));
    saveSettings(TestFtpSettings(FTPSettings::FTP, mPort));
    generate();
    QVERIFY(publish());
    const QString remote = serverSite() + QStringLiteral(".htaccess");
    QFile file(remote);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
    file.close();

    mWithHtaccess = false;
    generate();
    LogCapture capture;
    QVERIFY(publish());
    QCOMPARE(QFileInfo::exists(remote), !deleted);
    // Either way the unit leaves the publication log.
    QVERIFY(!publishedKeys().contains(QStringLiteral(".htaccess")));
    if (!deleted)
        QVERIFY(capture.contains(QStringLiteral("Removal of .htaccess not allowed !"), LogInfo));
}

void TestWebPublisher::uncheckedHtaccessStaysOnTheServer_data()
{
    QTest::addColumn<int>("protocol");
    // The operation in which the server ends the session cleanly, at its first message.
    QTest::addColumn<bool>("duringTheRead");
    QTest::newRow("sftp, during the check") << int(FTPSettings::SFTP) << false;
    QTest::newRow("sftp, during the read") << int(FTPSettings::SFTP) << true;
    QTest::newRow("ftp, during the check") << int(FTPSettings::FTP) << false;
    QTest::newRow("ftp, during the read") << int(FTPSettings::FTP) << true;
}

// The .htaccess leaves the site while the server holds one of the user's, without the marker,
// and the session ends as the run looks at it: what could not be read stays on the server and
// in the log, and the run says so; the next run finds it is not ours and leaves it.
void TestWebPublisher::uncheckedHtaccessStaysOnTheServer()
{
    QFETCH(int, protocol);
    QFETCH(bool, duringTheRead);
    const auto kind = FTPSettings::Protocol(protocol);
    QVERIFY(startServer(kind));
    saveSettings(TestFtpSettings(kind, mPort));
    generate();
    QVERIFY(publish());
    const QString remote = serverSite() + QStringLiteral(".htaccess");
    const QByteArray users("# my own rules\nRewriteEngine On\n");
    QFile file(remote);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(users);
    file.close();
    mWithHtaccess = false;
    generate();

    // The messages of the check and of the read, counted on a session of the test's own.
    QString why;
    int checkStarts = 0;
    int readStarts = 0;
    {
        LoopbackRelay probeNetwork;
        QVERIFY2(probeNetwork.start(mPort, &why), qPrintable(why));
        FTPCurl probe;
        QVERIFY(probe.initHost(TestFtpSettings(kind, probeNetwork.port())));
        checkStarts = probeNetwork.chunks(1, LoopbackRelay::FromClient) + 1;
        bool exists = false;
        QVERIFY(probe.resourceExists(QStringLiteral(".htaccess"), exists) && exists);
        readStarts = probeNetwork.chunks(1, LoopbackRelay::FromClient) + 1;
        QByteArray content;
        QVERIFY(probe.getData(QStringLiteral(".htaccess"), content));
        QCOMPARE(content, users);
        probe.close();
    }
    LoopbackRelay network;
    QVERIFY2(network.start(mPort, &why), qPrintable(why));
    saveSettings(TestFtpSettings(kind, network.port()));
    // Counted from the removals' start: the login's own messages may vary in number.
    const int offset = duringTheRead ? readStarts - checkStarts + 1 : 1;
    const QMetaObject::Connection closing =
        connect(&mPublisher, &WebPublisher::progressMessage, this, [&network, offset](const QString &text) {
            if (text.startsWith(QLatin1String("Remove files")))
                network.closeCleanlyAtChunk(1, network.chunks(1, LoopbackRelay::FromClient) + offset);
        });
    QSignalSpy errors(&mPublisher, &WebPublisher::errorMessage);
    LogCapture capture;
    const bool published = publish();
    disconnect(closing);
    QVERIFY2(published, qPrintable(capture.texts(LogFailure).join(QLatin1Char('\n'))));
    QCOMPARE(network.cleanCloses(), 1);
    QCOMPARE(TestSupport::readFile(remote), users);
    QVERIFY2(publishedKeys().contains(QStringLiteral(".htaccess")), qPrintable(capture.texts().join(QLatin1Char('\n'))));
    QCOMPARE(errors.count(), 1);
    const QString message = errors.first().first().toString();
    for (const QString &part : {SiteFolder + QStringLiteral(".htaccess"), QStringLiteral("stays on the server"),
                                QStringLiteral("next publication")})
        QVERIFY2(message.contains(part), qPrintable(message));

    errors.clear();
    LogCapture next;
    QVERIFY(publish());
    QCOMPARE(TestSupport::readFile(remote), users);
    QVERIFY(!publishedKeys().contains(QStringLiteral(".htaccess")));
    QCOMPARE(errors.count(), 0);
    QVERIFY(next.contains(QStringLiteral("Removal of .htaccess not allowed !"), LogInfo));
}

void TestWebPublisher::refusedPathsNeverReachTheServer()
{
    QVERIFY(startServer(FTPSettings::FTP));
    saveSettings(TestFtpSettings(FTPSettings::FTP, mPort));
    QVERIFY(TestSupport::writeFile(mLogin + QStringLiteral("/victim.txt"), "keep me"));
    generate();
    QVERIFY(publish());

    // A publication log edited by hand names paths outside the site folder.
    SynchroLogger log;
    const QString logPath = WebPublisher::publicationLogPath(mProject.get());
    QVERIFY(log.load(logPath));
    SynchroLogItem forged;
    forged.setKey(QStringLiteral("forged"));
    forged.setFiles({QStringLiteral("../victim.txt"), QStringLiteral("/etc/hostname")});
    log.updateItem(&forged);
    QVERIFY(log.save(logPath));
    QVERIFY(publish());
    QVERIFY(QFileInfo::exists(mLogin + QStringLiteral("/victim.txt")));
    QVERIFY(!mFtp->logText().contains(QStringLiteral("victim")));
    QVERIFY(!mFtp->logText().contains(QStringLiteral("hostname")));

    // A unit whose target climbs out of the root is not sent either.
    SynchronizationContext context(mProject.get());
    context.setMode(SynchronizationContext::PublicationMode);
    context.logger()->load(context.logFilePath());
    auto *escaping = new FakePageUnit(QStringLiteral("escape"), 1, {QStringLiteral("../escape.html")});
    context.registerEntity(escaping);
    context.logger()->setSynchronized(escaping, &context);
    QSignalSpy errors(&mPublisher, &WebPublisher::errorMessage);
    mPublisher.init(&context);
    QVERIFY(!mPublisher.publish());
    QVERIFY(mPublisher.hasError());
    QCOMPARE(errors.count(), 1);
    QVERIFY(!mFtp->logText().contains(QStringLiteral("escape")));
}

void TestWebPublisher::htaccessNamedAnotherWayIsStillChecked_data()
{
    QTest::addColumn<QString>("logged");
    QTest::newRow("./.htaccess") << QStringLiteral("./.htaccess");
    QTest::newRow(".//.htaccess") << QStringLiteral(".//.htaccess");
}

// A publication log, edited by hand, names the site's .htaccess under a key of its own and in
// another form of its path: the server's file is the user's, and stays.
void TestWebPublisher::htaccessNamedAnotherWayIsStillChecked()
{
    QFETCH(QString, logged);
    QVERIFY(startServer(FTPSettings::FTP));
    saveSettings(TestFtpSettings(FTPSettings::FTP, mPort));
    mWithHtaccess = false;
    generate();
    QVERIFY(publish());
    const QString remote = serverSite() + QStringLiteral(".htaccess");
    const QByteArray users("<Files secret.txt>Require all denied</Files>\n");
    QVERIFY(TestSupport::writeFile(remote, users));

    SynchroLogger log;
    const QString logPath = WebPublisher::publicationLogPath(mProject.get());
    QVERIFY(log.load(logPath));
    SynchroLogItem forged;
    forged.setKey(QStringLiteral("forged"));
    forged.setFiles({logged});
    log.updateItem(&forged);
    QVERIFY(log.save(logPath));
    LogCapture capture;
    QVERIFY(publish());
    QCOMPARE(TestSupport::readFile(remote), users);
    QVERIFY(capture.contains(QStringLiteral("not allowed !"), LogInfo));
    QVERIFY(!publishedKeys().contains(QStringLiteral("forged")));
}

void TestWebPublisher::firstPublication()
{
    QVERIFY(startServer(FTPSettings::FTP));
    generate();

    // Invalid settings: nothing sent, the flag stays.
    saveSettings(TestFtpSettings(FTPSettings::FTP, mPort, QString()), true, true);
    LogCapture capture;
    QVERIFY(!publish());
    QVERIFY(mPublisher.hasError());
    QCOMPARE(mPublisher.errorCode(), 0);
    QVERIFY(capture.contains(QStringLiteral("Publication settings are not valid ! : "), LogFailure));
    PublicationSettings stored;
    PublicationSettingsMgr(mProject.get()).load(stored);
    QVERIFY(stored.isFirstPublication());
    QVERIFY(uploadsInLog(mFtp->logText()).isEmpty());

    // Valid, tester ignored: published, and the flag is cleared in the file.
    saveSettings(TestFtpSettings(FTPSettings::FTP, mPort), true, true);
    QVERIFY(publish());
    PublicationSettings after;
    PublicationSettingsMgr(mProject.get()).load(after);
    QVERIFY(!after.isFirstPublication());
    QCOMPARE(treeDigests(serverSite()), treeDigests(webRoot()));
}

void TestWebPublisher::missingLocalFileIsReportedAtOnce()
{
    QVERIFY(startServer(FTPSettings::FTP));
    saveSettings(TestFtpSettings(FTPSettings::FTP, mPort));
    generate();
    // Lost from the web root after generation: another try would fail the same way.
    QVERIFY(QFile::remove(webRoot() + QStringLiteral("robots.txt")));
    QSignalSpy errors(&mPublisher, &WebPublisher::errorMessage);
    LogCapture capture;
    QVERIFY(!publish());
    QVERIFY(mPublisher.hasError());
    QCOMPARE(errors.count(), 1);
    const QString message = errors.first().first().toString();
    QVERIFY2(message.contains(QStringLiteral("robots.txt cannot be read on this computer")), qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("so it was not sent")), qPrintable(message));
    QVERIFY2(!message.contains(QStringLiteral("putFile")), qPrintable(message));
    QVERIFY(capture.texts(LogFailure).filter(QStringLiteral("Publish error retry in")).isEmpty());
    QVERIFY(capture.contains(QStringLiteral("does not exist"), LogFailure));
    QVERIFY(!WebPublisher::isWebsitePublished(mProject.get()));
    QVERIFY(!publishedKeys().contains(QStringLiteral("robots.txt")));
}

void TestWebPublisher::transferFailures_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("retries");
    // Part of the client's text on the failure, in the log of each retry and in the message.
    QTest::addColumn<QString>("cause");
    QTest::newRow("connection reset once")
        << int(FaultyFtpServer::ResetDuringUpload) << 1 << 1 << QStringLiteral("Connection reset by peer");
    QTest::newRow("unreadable passive reply once")
        << int(FaultyFtpServer::UnreadablePassiveReply) << 1 << 1 << QStringLiteral("227-response");
    QTest::newRow("partial file once") << int(FaultyFtpServer::PartialUpload) << 1 << 1 << QStringLiteral("got 426");
    QTest::newRow("connection reset every time")
        << int(FaultyFtpServer::ResetDuringUpload) << 99 << 3 << QStringLiteral("Connection reset by peer");
    QTest::newRow("upload refused")
        << int(FaultyFtpServer::RefusedUpload) << 1 << 0 << QStringLiteral("Failed FTP upload: 553");
}

// A transfer that fails on the connection is tried again on a new one, a few times, before the
// run gives up with the client's text; a refusal is reported at once. Either way, the units
// sent before stay recorded.
void TestWebPublisher::transferFailures()
{
    QFETCH(int, fault);
    QFETCH(int, count);
    QFETCH(int, retries);
    QFETCH(QString, cause);
    FaultyFtpServer server;
    QString why;
    QVERIFY2(server.start(mScratch->filePath(QStringLiteral("fake")), &why), qPrintable(why));
    saveSettings(TestFtpSettings(FTPSettings::FTP, server.port()));
    generate();

    SynchronizationContext context(mProject.get());
    // The fault starts with the contact page, after the units before it were sent.
    registerUnits(context, QStringLiteral("pages/contact.xml"),
                  [&server, fault, count] { server.setFault(FaultyFtpServer::Fault(fault), count); });
    QSignalSpy errors(&mPublisher, &WebPublisher::errorMessage);
    LogCapture capture;
    const bool published = publish(&context);
    const QStringList retryLines = capture.texts(LogFailure).filter(QStringLiteral("Publish error retry in"));
    QCOMPARE(retryLines.size(), retries);
    for (const QString &line : retryLines)
        QVERIFY2(line.contains(cause), qPrintable(line));
    QCOMPARE(server.faultsMet(), qMin(count, retries + 1));
    // Each retry logs in again.
    QCOMPARE(server.sessions(), 1 + retries);

    const QStringList recorded = publishedKeys();
    QVERIFY(recorded.contains(QStringLiteral("pages/about.xml")));
    if (published) {
        QVERIFY(!mPublisher.hasError());
        QCOMPARE(errors.count(), 0);
        QCOMPARE(treeDigests(mScratch->filePath(QStringLiteral("fake/www"))), treeDigests(webRoot()));
        QVERIFY(recorded.contains(QStringLiteral("pages/contact.xml")));
        QVERIFY(WebPublisher::isWebsitePublished(mProject.get()));
        return;
    }
    QVERIFY(retries == 0 || count > retries);
    QVERIFY(mPublisher.hasError());
    QCOMPARE(errors.count(), 1);
    const QString message = errors.first().first().toString();
    // The user reads the sentence; the client's words are in the log.
    QVERIFY2(!message.contains(cause) && !message.contains(QStringLiteral("CURL")), qPrintable(message));
    QVERIFY(!capture.texts(LogFailure).filter(cause).isEmpty());
    if (retries > 0)
        QVERIFY2(message.contains(QStringLiteral("contact.html could not be sent in %1 tries").arg(retries + 1)),
                 qPrintable(message));
    else
        QVERIFY2(message.contains(QStringLiteral("www/contact.html could not be sent to the server 127.0.0.1.")),
                 qPrintable(message));
    QVERIFY(capture.contains(message, LogFailure));
    QVERIFY(!recorded.contains(QStringLiteral("pages/contact.xml")));
    QVERIFY(!WebPublisher::isWebsitePublished(mProject.get()));
}

// A publication killed in the middle leaves the units it sent in its journal; the next run
// takes them in, sends only the rest and ends with the server equal to the web root.
void TestWebPublisher::journalIsReplayedAfterAKill()
{
    QVERIFY(startServer(FTPSettings::FTP));
    saveSettings(TestFtpSettings(FTPSettings::FTP, mPort));
    for (int i = 0; i < 20; ++i)
        mPages.insert(QStringLiteral("pages/p%1.xml").arg(i, 2, 10, QLatin1Char('0')), 1);
    QVERIFY(generate() > 0);
    const QString journal = WebPublisher::publicationJournalPath(mProject.get());
    const QString hanging = mScratch->filePath(QStringLiteral("hanging"));

    // A child process publishes and hangs as it starts sending page 10, where it is killed.
    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        SynchronizationContext context(mProject.get());
        registerUnits(context, QStringLiteral("pages/p10.xml"), [&hanging] {
            TestSupport::writeFile(hanging, "");
            for (;;)
                pause();
        });
        WebPublisher publisher;
        publisher.init(&context);
        (void)publisher.publish();
        _exit(0);
    }
    // Whatever fails below, the child does not outlive the test.
    bool reaped = false;
    const auto reaper = qScopeGuard([child, &reaped] {
        if (reaped)
            return;
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    });
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(hanging), 30000);
    kill(child, SIGKILL);
    int status = 0;
    reaped = waitpid(child, &status, 0) == child;
    QVERIFY(reaped);
    QVERIFY(WIFSIGNALED(status));

    // The log was never written; the journal holds what was sent, up to page 9.
    QVERIFY(publishedKeys().isEmpty());
    QStringList journalled;
    SynchroLogger replayed;
    QVERIFY(SynchroLogJournal::replay(WebPublisher::publicationLogPath(mProject.get()), &replayed));
    for (const SynchroLogItem *item : replayed.items())
        journalled << item->key();
    QVERIFY(journalled.contains(QStringLiteral("pages/p09.xml")));
    QVERIFY(!journalled.contains(QStringLiteral("pages/p10.xml")));
    // A kill in the middle of an append leaves its line cut short.
    QFile torn(journal);
    QVERIFY(torn.open(QIODevice::Append));
    torn.write("put\tpages%2Fp10.xml\t1\t");
    torn.close();

    ageTree(serverSite());
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    QVERIFY(publish());
    QStringList expected;
    SynchroLogger generation;
    QVERIFY(generation.load(webRoot() + SynchroLogger::fileName()));
    QStringList allKeys;
    for (const SynchroLogItem *item : generation.items()) {
        allKeys << item->key();
        if (!journalled.contains(item->key()))
            expected += item->targetFiles();
    }
    expected.sort();
    allKeys.sort();
    QCOMPARE(filesWrittenSince(serverSite(), before), expected);
    QCOMPARE(treeDigests(serverSite()), treeDigests(webRoot()));
    QCOMPARE(publishedKeys(), allKeys);
    QVERIFY(!QFileInfo::exists(journal));
    QVERIFY(WebPublisher::isWebsitePublished(mProject.get()));

    // Killed after recording its last unit but before folding: the next run folds the journal
    // and finds nothing to send, without a connection (the server is gone).
    const QString logPath = WebPublisher::publicationLogPath(mProject.get());
    SynchroLogger published;
    QVERIFY(published.load(logPath));
    const SynchroLogItem *last = generation.item(QStringLiteral("pages/p19.xml"));
    QVERIFY(last);
    QVERIFY(published.removeKey(last->key()));
    QVERIFY(published.save(logPath));
    {
        SynchroLogJournal killed(logPath);
        QVERIFY(killed.open());
        QVERIFY(killed.recordItem(last));
    }
    mFtp.reset();
    LogCapture capture;
    QVERIFY(publish());
    QVERIFY(capture.contains(QStringLiteral("Nothing to publish"), LogProjectFailure));
    QCOMPARE(publishedKeys(), allKeys);
    QVERIFY(!QFileInfo::exists(journal));
}

void TestWebPublisher::damagedLogsDeleteNoLivePage_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<bool>("sentAgain");
    QTest::newRow("journal with a byte changed in a page key, log saved before the kill")
        << QStringLiteral("journal, log saved") << false;
    QTest::newRow("journal with a byte changed in a page key, log not saved")
        << QStringLiteral("journal, log not saved") << true;
    QTest::newRow("log listing a live page's files under a key the site no longer has")
        << QStringLiteral("stale key") << false;
}

// Whatever the publication log and its journal say after damage on disk, the files of a page
// the site holds stay on the server, and the page is sent when the server may lack it.
void TestWebPublisher::damagedLogsDeleteNoLivePage()
{
    QFETCH(QString, damage);
    QFETCH(bool, sentAgain);
    QVERIFY(startServer(FTPSettings::FTP));
    saveSettings(TestFtpSettings(FTPSettings::FTP, mPort));
    generate();
    QVERIFY(publish());
    const QString logPath = WebPublisher::publicationLogPath(mProject.get());
    const QString journal = WebPublisher::publicationJournalPath(mProject.get());
    const QStringList aboutFiles = {QStringLiteral("about.html"), QStringLiteral("about_fr.html"),
                                    QStringLiteral("sl_css/about.css")};

    // The about page changes; a run sends it, records it in its journal and dies.
    mPages[QStringLiteral("pages/about.xml")] = 2;
    QCOMPARE(generate(), 1);
    SynchroLogger generation;
    QVERIFY(generation.load(webRoot() + SynchroLogger::fileName()));
    const SynchroLogItem *about = generation.item(QStringLiteral("pages/about.xml"));
    QVERIFY(about);
    SynchroLogger published;
    QVERIFY(published.load(logPath));
    if (damage == QLatin1String("stale key")) {
        QVERIFY(TestSupport::writeFile(serverSite() + QStringLiteral("old.html"), "old page"));
        SynchroLogItem stale;
        stale.setKey(QStringLiteral("pages/old.xml"));
        stale.setEntityClass(QStringLiteral("EntityPage"));
        stale.setFiles(QStringList{QStringLiteral("old.html")} + aboutFiles);
        published.updateItem(&stale);
        published.updateItem(about);
        QVERIFY(published.saveFile(logPath));
        for (const QString &file : aboutFiles)
            QVERIFY(TestSupport::writeFile(serverSite() + file, TestSupport::readFile(webRoot() + file)));
    } else {
        for (const QString &file : aboutFiles)
            QVERIFY(TestSupport::writeFile(serverSite() + file, TestSupport::readFile(webRoot() + file)));
        if (damage == QLatin1String("journal, log saved")) {
            published.updateItem(about);
            QVERIFY(published.saveFile(logPath));
        }
        {
            SynchroLogJournal killed(logPath);
            QVERIFY(killed.open());
            QVERIFY(killed.recordItem(about));
        }
        QByteArray bytes = TestSupport::readFile(journal);
        QCOMPARE(bytes.count("pages%2Fabout.xml"), 1);
        bytes.replace("pages%2Fabout.xml", "pages%2FabOut.xml");
        QVERIFY(TestSupport::writeFile(journal, bytes));
    }

    const int uploadsBefore = uploadsInLog(mFtp->logText()).size();
    const int deletionsBefore = mFtp->logText().count(QStringLiteral("\"DELE "));
    LogCapture capture;
    QVERIFY2(publish(), qPrintable(capture.texts(LogFailure).join(QLatin1Char('\n'))));
    QVERIFY(!mPublisher.hasError());
    for (const QString &file : aboutFiles)
        QVERIFY2(QFileInfo::exists(serverSite() + file), qPrintable(file));
    QCOMPARE(mFtp->logText().count(QStringLiteral("\"DELE ")) - deletionsBefore,
             damage == QLatin1String("stale key") ? 1 : 0);
    QVERIFY(!QFileInfo::exists(serverSite() + QStringLiteral("old.html")));
    QCOMPARE(treeDigests(serverSite()), treeDigests(webRoot()));
    QStringList uploads = uploadsInLog(mFtp->logText()).mid(uploadsBefore);
    for (QString &upload : uploads)
        upload = upload.section(SiteFolder, -1);
    uploads.sort();
    QCOMPARE(uploads, sentAgain ? aboutFiles : QStringList());
    QVERIFY(!QFileInfo::exists(journal));
    const QStringList keys = publishedKeys();
    QVERIFY(keys.contains(QStringLiteral("pages/about.xml")));
    QVERIFY(!keys.contains(QStringLiteral("pages/abOut.xml")));
    QVERIFY(!keys.contains(QStringLiteral("pages/old.xml")));
    SynchroLogger after;
    QVERIFY(after.load(logPath));
    QVERIFY(after.hasIdenticalItem(about));
}

void TestWebPublisher::noSpaceLeftIsNamed_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("expected");
    const QString server = QStringLiteral("No space is left on the server.");
    QTest::newRow("server answers 452") << QByteArray("452 Insufficient storage space.") << server;
    QTest::newRow("server answers 552") << QByteArray("552 Exceeded storage allocation.") << server;
    QTest::newRow("this computer's disk is full")
        << QByteArray() << QStringLiteral("No space is left on this computer: the publication log %1 cannot be saved.");
}

// A full disk, there or here, is named as such in the one message of the run, with the file
// that could not be written.
void TestWebPublisher::noSpaceLeftIsNamed()
{
    QFETCH(QByteArray, reply);
    QFETCH(QString, expected);
    FaultyFtpServer server;
    QString why;
    QVERIFY2(server.start(mScratch->filePath(QStringLiteral("fake")), &why), qPrintable(why));
    saveSettings(TestFtpSettings(FTPSettings::FTP, server.port()));
    generate();
    SynchronizationContext context(mProject.get());
    registerUnits(context, QStringLiteral("pages/contact.xml"), [&server, &reply] {
        if (!reply.isEmpty())
            server.setFault(FaultyFtpServer::RefusedUpload, 99);
    });
    server.setRefusal(reply);

    const QString folder = WebPublisher::publicationFolder(mProject.get());
    QVERIFY(QDir().mkpath(folder));
    std::unique_ptr<SmallDisk> disk;
    if (reply.isEmpty()) {
        // A small file system of its own for the publication log, filled up.
        disk = std::make_unique<SmallDisk>(folder, "64k");
        if (!disk->isMounted())
            QSKIP("a tmpfs cannot be mounted here: the test needs root with CAP_SYS_ADMIN");
        QVERIFY(disk->fill(0));
        expected = expected.arg(WebPublisher::publicationLogPath(mProject.get()));
    }

    QSignalSpy errors(&mPublisher, &WebPublisher::errorMessage);
    LogCapture capture;
    QVERIFY(!publish(&context));
    QVERIFY(mPublisher.hasError());
    QCOMPARE(errors.count(), 1);
    const QString message = errors.first().first().toString();
    QVERIFY2(message.contains(expected), qPrintable(message));
    if (!reply.isEmpty()) {
        QVERIFY2(message.contains(QStringLiteral("contact.html")), qPrintable(message));
        // Not tried again: a full disk stays full.
        QCOMPARE(server.sessions(), 1);
    }
    QVERIFY(!WebPublisher::isWebsitePublished(mProject.get()));
}

void TestWebPublisher::serverThatCannotWriteIsNamed_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<int>("size");
    QTest::addColumn<QStringList>("expected");
    // A 451 says that writing failed, not why: the disk is named as a likely cause only.
    const QString notWritten =
        QStringLiteral("The server refused to write www/contact.html: its disk may be full, or the file may not be writable.");
    const QString answered = QStringLiteral("the server answered: 451 Failure writing to local file.");
    // The server drops the data connection while the file still arrives, and replies after.
    QTest::newRow("ftp, dropped while the file arrives")
        << QStringLiteral("faulty") << 8 * 1024 * 1024 << QStringList{notWritten, answered};
    QTest::newRow("ftp, dropped once the file was handed over")
        << QStringLiteral("faulty") << 1024 << QStringList{notWritten, answered};
    QTest::newRow("vsftpd, full disk") << QStringLiteral("vsftpd") << 3 * 1024 * 1024 << QStringList{notWritten, answered};
    QTest::newRow("sshd, full disk") << QStringLiteral("sshd") << 3 * 1024 * 1024 << QStringList{notWritten};
}

// A server that fails to write a file says so in the one message of the run, with its reply and
// the file, and the file is not tried again: the disk stays full.
void TestWebPublisher::serverThatCannotWriteIsNamed()
{
    QFETCH(QString, server);
    QFETCH(int, size);
    QFETCH(QStringList, expected);
    FaultyFtpServer faulty;
    std::unique_ptr<SmallDisk> disk;
    QString why;
    if (server == QLatin1String("faulty")) {
        QVERIFY2(faulty.start(mScratch->filePath(QStringLiteral("fake")), &why), qPrintable(why));
        saveSettings(TestFtpSettings(FTPSettings::FTP, faulty.port()));
    } else {
        const auto protocol = server == QLatin1String("sshd") ? FTPSettings::SFTP : FTPSettings::FTP;
        QVERIFY(startServer(protocol));
        saveSettings(TestFtpSettings(protocol, mPort));
        // The site's folder on a small file system of its own, with room for the small files only.
        disk = std::make_unique<SmallDisk>(serverSite(), "1m");
        if (!disk->isMounted())
            QSKIP("a tmpfs cannot be mounted here: the test needs root with CAP_SYS_ADMIN");
        QVERIFY2(PeerUser::prepareFolder(serverSite(), &why), qPrintable(why));
        QVERIFY(disk->fill(256 * 1024));
    }
    generate();
    QVERIFY(TestSupport::writeFile(QDir(webRoot()).filePath(QStringLiteral("contact.html")), QByteArray(size, 'x')));
    SynchronizationContext context(mProject.get());
    registerUnits(context, QStringLiteral("pages/contact.xml"),
                  [&faulty] { faulty.setFault(FaultyFtpServer::DiskFullDuringUpload, 99); });

    QSignalSpy errors(&mPublisher, &WebPublisher::errorMessage);
    LogCapture capture;
    QVERIFY(!publish(&context));
    QVERIFY(mPublisher.hasError());
    QCOMPARE(errors.count(), 1);
    const QString message = errors.first().first().toString();
    for (const QString &text : qAsConst(expected))
        QVERIFY2(message.contains(text), qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("www/contact.html")), qPrintable(message));
    QVERIFY2(!message.contains(QStringLiteral("could not be sent in")), qPrintable(message));
    QVERIFY(capture.texts(LogFailure).filter(QStringLiteral("Publish error retry in")).isEmpty());
    if (server == QLatin1String("faulty"))
        QCOMPARE(faulty.faultsMet(), 1);
    QVERIFY(!publishedKeys().contains(QStringLiteral("pages/contact.xml")));
    QVERIFY(!WebPublisher::isWebsitePublished(mProject.get()));
}

void TestWebPublisher::connectionFailuresReachTheUser_data()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QStringList>("expected");
    // The client's words, in the log and never in the message.
    QTest::addColumn<QStringList>("library");
    const QString wrongPassword = QStringLiteral("wrong password");
    const QString refused = FTPCurl::loginRefusedText(QStringLiteral("127.0.0.1"));
    const QStringList loginWords{QStringLiteral("Login denied"), QStringLiteral("CURL error")};
    QTest::newRow("ftp, wrong password") << int(FTPSettings::FTP) << wrongPassword << QStringList{refused} << loginWords;
    QTest::newRow("sftp, wrong password") << int(FTPSettings::SFTP) << wrongPassword << QStringList{refused}
                                          << loginWords;
    QTest::newRow("sftp, changed host key")
        << int(FTPSettings::SFTP) << QStringLiteral("changed key")
        << QStringList{QStringLiteral("The identity of the server 127.0.0.1 has changed since the last connection"),
                       QStringLiteral("the publication was stopped"), QStringLiteral("attack"),
                       QStringLiteral("reinstalled"), QStringLiteral("is not the one trusted before")}
        << QStringList();
    QTest::newRow("sftp, new host key not trusted")
        << int(FTPSettings::SFTP) << QStringLiteral("new key")
        << QStringList{QStringLiteral("The key of the SFTP server [127.0.0.1]:"), QStringLiteral("is not trusted")}
        << QStringList();
    QTest::newRow("ftps, untrusted certificate")
        << int(FTPSettings::FTPS_EXPLICIT) << QStringLiteral("untrusted certificate")
        << QStringList{QStringLiteral("can't be verified"), QStringLiteral("it is signed by an unknown authority")}
        << QStringList();
    const QStringList closedPort{QStringLiteral("No server answers at 127.0.0.1 on port "),
                                 QStringLiteral("check the server's address and port in the publication settings")};
    const QStringList closedPortWords{QStringLiteral("CURL error"), QStringLiteral("Couldn't connect to server"),
                                      QStringLiteral(" ms")};
    QTest::newRow("ftp, nothing listens") << int(FTPSettings::FTP) << QStringLiteral("no server") << closedPort
                                          << closedPortWords;
    QTest::newRow("ftps, nothing listens") << int(FTPSettings::FTPS_EXPLICIT) << QStringLiteral("no server")
                                           << closedPort << closedPortWords;
    QTest::newRow("sftp, nothing listens") << int(FTPSettings::SFTP) << QStringLiteral("no server") << closedPort
                                           << closedPortWords;
    QTest::newRow("first publication, wrong password")
        << int(FTPSettings::FTP) << QStringLiteral("wrong password, server test") << QStringList{refused} << loginWords;
    QTest::newRow("first publication, nothing listens")
        << int(FTPSettings::SFTP) << QStringLiteral("no server, server test")
        << QStringList{QStringLiteral("No server answers at 127.0.0.1 on port ")}
        << QStringList{QStringLiteral("CURL error"), QStringLiteral("the user and the password")};
}

// Each failure ends the run with a sentence in the error signal, the client's words in the log
// only, and nothing sent.
void TestWebPublisher::connectionFailuresReachTheUser()
{
    QFETCH(int, protocol);
    QFETCH(QString, failure);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, library);
    const auto kind = FTPSettings::Protocol(protocol);
    const bool serverRuns = !failure.startsWith(QLatin1String("no server"));
    if (serverRuns)
        QVERIFY(startServer(kind));
    else
        mPort = TestSupport::freePort();
    const QString wrongPassword = QStringLiteral("N0t:the-Password");
    const QString password = failure.startsWith(QLatin1String("wrong password")) ? wrongPassword : Password;
    saveSettings(TestFtpSettings(kind, mPort, QStringLiteral("127.0.0.1"), SiteFolder, password),
                 failure.endsWith(QLatin1String("server test")), false);
    if (failure == QLatin1String("changed key")) {
        // The known hosts hold another key for this address.
        const QString other = mScratch->filePath(QStringLiteral("other_key"));
        const auto made = TestSupport::run(QStringLiteral("ssh-keygen"), {QStringLiteral("-q"), QStringLiteral("-t"),
                                                                          QStringLiteral("ed25519"), QStringLiteral("-N"),
                                                                          QString(), QStringLiteral("-f"), other});
        QCOMPARE(made.exitCode, 0);
        const QString key = QString::fromUtf8(TestSupport::readFile(other + QStringLiteral(".pub"))).section(QLatin1Char(' '), 0, 1);
        QVERIFY(TestSupport::writeFile(FTPCurl::knownHostsFilePath(),
                                       QStringLiteral("[127.0.0.1]:%1 %2\n").arg(mPort).arg(key).toUtf8()));
        expected << mSshd->hostKeySha256();
    }
    const auto keysTrusted = qScopeGuard(
        [] { FTPCurl::setHostKeyConfirmation([](const QString &, const QString &, const QString &) { return true; }); });
    // The user says no to a key seen for the first time.
    if (failure == QLatin1String("new key"))
        FTPCurl::setHostKeyConfirmation([](const QString &, const QString &, const QString &) { return false; });
    const auto trustRestored = qScopeGuard([this] { HTTPCurl::setCertificateAuthorityFile(mCa.caCertificate()); });
    if (failure == QLatin1String("untrusted certificate"))
        HTTPCurl::setCertificateAuthorityFile(QString());
    generate();

    QSignalSpy errors(&mPublisher, &WebPublisher::errorMessage);
    LogCapture capture;
    QVERIFY(!publish());
    QVERIFY(mPublisher.hasError());
    QCOMPARE(mPublisher.errorCode(), failure.endsWith(QLatin1String("server test")) ? 2 : 0);
    QCOMPARE(errors.count(), 1);
    const QString message = errors.first().first().toString();
    for (const QString &part : qAsConst(expected))
        QVERIFY2(message.contains(part), qPrintable(message));
    for (const QString &words : qAsConst(library)) {
        QVERIFY2(!message.contains(words), qPrintable(message));
        if (words != QLatin1String("the user and the password") && words != QLatin1String(" ms"))
            QVERIFY2(!capture.texts(LogFailure).filter(words).isEmpty(), qPrintable(capture.texts().join(QLatin1Char('\n'))));
    }
    QVERIFY2(capture.contains(message, LogFailure), qPrintable(capture.texts().join(QLatin1Char('\n'))));
    for (const QString &secret : {Password, wrongPassword}) {
        QVERIFY(!message.contains(secret));
        QVERIFY(capture.texts().filter(secret).isEmpty());
    }

    // Nothing reached the server.
    QVERIFY(treeDigests(mLogin).isEmpty());
    if (mFtp)
        QVERIFY(uploadsInLog(mFtp->logText()).isEmpty());
    QVERIFY(publishedKeys().isEmpty());
    QVERIFY(!WebPublisher::isWebsitePublished(mProject.get()));
}

void TestWebPublisher::refusalOnAReconnectionIsSaid_data()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QStringList>("library");
    QTest::newRow("ftp, login refused") << int(FTPSettings::FTP)
                                        << QStringList{FTPCurl::loginRefusedText(QStringLiteral("127.0.0.1"))}
                                        << QStringList{QStringLiteral("Login denied"), QStringLiteral("CURL error")};
    QTest::newRow("sftp, changed host key")
        << int(FTPSettings::SFTP)
        << QStringList{QStringLiteral("The identity of the server 127.0.0.1 has changed since the last connection"),
                       QStringLiteral("is not the one trusted before")}
        << QStringList();
}

// The connection lost while the files go, the new one is refused (the password or the server's
// key changed meanwhile): the run ends with the sentence of that refusal, not the client's words.
void TestWebPublisher::refusalOnAReconnectionIsSaid()
{
    QFETCH(int, protocol);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, library);
    const auto kind = FTPSettings::Protocol(protocol);
    FaultyFtpServer faulty;
    QString why;
    if (kind == FTPSettings::FTP) {
        QVERIFY2(faulty.start(mScratch->filePath(QStringLiteral("fake")), &why), qPrintable(why));
        saveSettings(TestFtpSettings(kind, faulty.port()));
    } else {
        QVERIFY(startServer(kind));
        saveSettings(TestFtpSettings(kind, mPort));
    }
    generate();
    const QString otherKey = mScratch->filePath(QStringLiteral("other_key"));
    const auto made = TestSupport::run(QStringLiteral("ssh-keygen"), {QStringLiteral("-q"), QStringLiteral("-t"),
                                                                      QStringLiteral("ed25519"), QStringLiteral("-N"),
                                                                      QString(), QStringLiteral("-f"), otherKey});
    QCOMPARE(made.exitCode, 0);
    SynchronizationContext context(mProject.get());
    registerUnits(context, QStringLiteral("pages/contact.xml"), [&] {
        if (kind == FTPSettings::FTP) {
            faulty.setFault(FaultyFtpServer::ResetDuringUpload, 1);
            faulty.refuseLogins(true);
            return;
        }
        const QString key = QString::fromUtf8(TestSupport::readFile(otherKey + QStringLiteral(".pub"))).section(QLatin1Char(' '), 0, 1);
        TestSupport::writeFile(FTPCurl::knownHostsFilePath(), QStringLiteral("[127.0.0.1]:%1 %2\n").arg(mPort).arg(key).toUtf8());
        mSshd->dropSessions();
    });
    QSignalSpy errors(&mPublisher, &WebPublisher::errorMessage);
    LogCapture capture;
    QVERIFY(!publish(&context));
    QCOMPARE(errors.count(), 1);
    const QString message = errors.first().first().toString();
    for (const QString &part : qAsConst(expected))
        QVERIFY2(message.contains(part), qPrintable(message));
    for (const QString &words : qAsConst(library)) {
        QVERIFY2(!message.contains(words), qPrintable(message));
        QVERIFY2(!capture.texts(LogFailure).filter(words).isEmpty(), qPrintable(capture.texts().join(QLatin1Char('\n'))));
    }
    QVERIFY(publishedKeys().contains(QStringLiteral("pages/about.xml")));
    QVERIFY(!publishedKeys().contains(QStringLiteral("pages/contact.xml")));
}

void TestWebPublisher::newServerStartsAnEmptyLog()
{
    QVERIFY(startServer(FTPSettings::FTP));
    saveSettings(TestFtpSettings(FTPSettings::FTP, mPort));
    generate();
    QVERIFY(publish());
    const QString firstFolder = WebPublisher::publicationFolder(mProject.get());
    QVERIFY(QFileInfo::exists(firstFolder + QStringLiteral("publish_logs.xml")));

    // Another host is another server: its folder and log start empty; the port is not part of it.
    saveSettings(TestFtpSettings(FTPSettings::FTP, mPort, QStringLiteral("localhost")));
    QVERIFY(WebPublisher::publicationFolder(mProject.get()) != firstFolder);
    QVERIFY(!WebPublisher::isWebsitePublished(mProject.get()));
    saveSettings(TestFtpSettings(FTPSettings::FTP, quint16(mPort + 1)));
    QCOMPARE(WebPublisher::publicationFolder(mProject.get()), firstFolder);
}

// The project folder renamed while the run sends: the run's log and marker stay in the folder of
// the server it sends to, never in that of settings read as defaults once the folder has gone.
// Gone as a run starts, the run is refused with the folder named.
void TestWebPublisher::projectFolderGoneKeepsTheRunToItsServer()
{
    QVERIFY(startServer(FTPSettings::FTP));
    saveSettings(TestFtpSettings(FTPSettings::FTP, mPort));
    QVERIFY(generate() > 0);
    QVERIFY(publish());
    const QString serverFolder = WebPublisher::publicationFolder(mProject.get());
    const QString marker = serverFolder + QStringLiteral("publishing_ok");
    QVERIFY(QFileInfo::exists(marker));
    const QString defaults = WebPublisher::publicationFolder(mProject.get(), PublicationSettings());
    QVERIFY(!defaults.isEmpty());
    QVERIFY(defaults != serverFolder);

    mPages[QStringLiteral("pages/about.xml")] = 2;
    QVERIFY(generate() > 0);
    const QString folder = mProject->folder();
    const QString renamed = mScratch->filePath(QStringLiteral("site renamed"));
    bool moved = false;
    SynchronizationContext context(mProject.get());
    registerUnits(context, QStringLiteral("pages/about.xml"), [&] { moved = QDir().rename(folder, renamed); });
    QSignalSpy errors(&mPublisher, &WebPublisher::errorMessage);
    QVERIFY(publish(&context));
    QVERIFY(moved);
    QCOMPARE(errors.count(), 0);
    QVERIFY(QFileInfo::exists(marker));
    QVERIFY(!QFileInfo::exists(defaults + QStringLiteral("publishing_ok")));
    QVERIFY(!QFileInfo::exists(defaults + QStringLiteral("publish_logs.xml")));
    SynchroLogger log;
    QVERIFY(log.load(serverFolder + QStringLiteral("publish_logs.xml")));
    QVERIFY(log.item(QStringLiteral("pages/about.xml")));
    QCOMPARE(log.item(QStringLiteral("pages/about.xml"))->modificationId(), 2);

    const QString uploadsBefore = mFtp->logText();
    SynchronizationContext again(mProject.get());
    registerUnits(again);
    QVERIFY(!publish(&again));
    QVERIFY(mPublisher.hasError());
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.first().first().toString(),
             QCoreApplication::translate("ProjectFilesCheck", "The project folder %1 is no longer there.")
                 .arg(QDir::toNativeSeparators(QDir::cleanPath(folder))));
    QCOMPARE(uploadsInLog(mFtp->logText().mid(uploadsBefore.size())), QStringList());
    QVERIFY(QFileInfo::exists(marker));
    QVERIFY(QDir().rename(renamed, folder));
}

void TestWebPublisher::pureFtpdFailures_data()
{
    QTest::addColumn<bool>("fullDisk");
    QTest::newRow("one data connection cut") << false;
    QTest::newRow("full disk") << true;
}

// pure-ftpd answers 451 both when the data connection breaks and when it cannot write the file,
// and says which in its text: the first is tried again on a new connection, with the server's
// whole reply and no word of the disk; the second names the disk as the likely cause, at once.
void TestWebPublisher::pureFtpdFailures()
{
    QFETCH(bool, fullDisk);
    const QString work = mScratch->filePath(QStringLiteral("server"));
    PureFtpdPeer server;
    QString why;
    // Slowed down, so that the cut comes while the file is on its way.
    QVERIFY2(server.start(work, mLogin, Password, &why, fullDisk ? 0 : 1024), qPrintable(why));
    std::unique_ptr<SmallDisk> disk;
    if (fullDisk) {
        disk = std::make_unique<SmallDisk>(serverSite(), "1m");
        if (!disk->isMounted())
            QSKIP("a tmpfs cannot be mounted here: the test needs root with CAP_SYS_ADMIN");
        QVERIFY2(PeerUser::prepareFolder(serverSite(), &why), qPrintable(why));
        QVERIFY(disk->fill(256 * 1024));
    }
    saveSettings(TestFtpSettings(FTPSettings::FTP, server.port()));
    QSignalSpy errors(&mPublisher, &WebPublisher::errorMessage);
    bool published = false;
    QStringList failures;
    // The cut needs the contact page still on its way; on a busy machine it may have gone
    // whole: the page changes and goes again.
    for (int run = 0; run < 3 && server.cuts() == 0; ++run) {
        ++mPages[QStringLiteral("pages/contact.xml")];
        generate();
        QVERIFY(TestSupport::writeFile(QDir(webRoot()).filePath(QStringLiteral("contact.html")),
                                       QByteArray(fullDisk ? 3 * 1024 * 1024 : 512 * 1024, char('x' + run))));
        SynchronizationContext context(mProject.get());
        registerUnits(context);
        // The other files go in a moment: the one that lasts is the contact page.
        if (!fullDisk)
            server.cutNextDataConnection();
        LogCapture capture;
        published = publish(&context);
        failures = capture.texts(LogFailure);
        if (fullDisk)
            break;
    }
    const QStringList retries = failures.filter(QStringLiteral("Publish error retry in"));
    if (!fullDisk) {
        QVERIFY2(published, qPrintable(failures.join(QLatin1Char('\n'))));
        QCOMPARE(server.cuts(), 1);
        QCOMPARE(retries.size(), 1);
        // The lines of the reply that arrived, not only its last one (the transfer's figures).
        for (const QString &line : {QStringLiteral("451-Transfer aborted"), QStringLiteral("seconds (measured here)")})
            QVERIFY2(retries.first().contains(line), qPrintable(retries.first()));
        QVERIFY2(!retries.first().contains(QStringLiteral("space")) && !retries.first().contains(QStringLiteral("disk")),
                 qPrintable(retries.first()));
        QCOMPARE(errors.count(), 0);
        QCOMPARE(treeDigests(serverSite()), treeDigests(webRoot()));
        QVERIFY(WebPublisher::isWebsitePublished(mProject.get()));
        return;
    }
    QVERIFY(!published);
    QCOMPARE(errors.count(), 1);
    const QString message = errors.first().first().toString();
    for (const QString &text : {QStringLiteral("The server refused to write www/contact.html: its disk may be full"),
                                QStringLiteral("the server answered: 451-Error during write to file")})
        QVERIFY2(message.contains(text), qPrintable(message));
    QVERIFY(retries.isEmpty());
    QVERIFY(!publishedKeys().contains(QStringLiteral("pages/contact.xml")));
}

// A connection cut while it logs in, after the server took the password but before its answer
// arrived, is a dropped connection: tried again, and the run ends with the site sent.
void TestWebPublisher::sshLoginCutIsTriedAgain()
{
    QVERIFY(startServer(FTPSettings::SFTP));
    LoopbackRelay network;
    QString why;
    QVERIFY2(network.start(mPort, &why), qPrintable(why));
    // The server's answers arrive late: the cut falls between the server's acceptance and the
    // client's reading of it.
    network.setServerDelay(300);
    SshdPeer *sshd = mSshd.get();
    network.cutWhen([sshd] { return sshd->logText().contains(QStringLiteral("Accepted password for ")); });
    saveSettings(TestFtpSettings(FTPSettings::SFTP, network.port()));
    generate();

    QSignalSpy errors(&mPublisher, &WebPublisher::errorMessage);
    LogCapture capture;
    const bool published = publish();
    const QStringList retries = capture.texts(LogFailure).filter(QStringLiteral("Publish error retry in"));
    QVERIFY2(published, qPrintable(capture.texts(LogFailure).join(QLatin1Char('\n'))));
    QCOMPARE(network.cuts(), 1);
    QCOMPARE(retries.size(), 1);
    QVERIFY2(retries.first().contains(QStringLiteral("the connection was lost during the login")), qPrintable(retries.first()));
    QVERIFY2(!retries.first().contains(QStringLiteral("Login denied")), qPrintable(retries.first()));
    QCOMPARE(errors.count(), 0);
    QCOMPARE(treeDigests(serverSite()), treeDigests(webRoot()));
}

void TestWebPublisher::sshSetupCutIsTriedAgain_data()
{
    // The connection is cut as the chunk of that rank arrives from that side, before it is passed
    // on: the setup goes back and forth through banners, key exchange, login, channel and SFTP
    // version. With midRun, the first connection is cut once the files are on their way, and the
    // cut falls on the setup of the connection that replaces it.
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("chunk");
    QTest::addColumn<bool>("midRun");
    for (int chunk = 1; chunk <= 9; chunk += 2)
        QTest::addRow("client's chunk %d", chunk) << int(LoopbackRelay::FromClient) << chunk << false;
    for (int chunk = 2; chunk <= 8; chunk += 2)
        QTest::addRow("server's chunk %d", chunk) << int(LoopbackRelay::FromServer) << chunk << false;
    QTest::newRow("reconnection, server's chunk 3") << int(LoopbackRelay::FromServer) << 3 << true;
    QTest::newRow("reconnection, client's chunk 8") << int(LoopbackRelay::FromClient) << 8 << true;
}

// A connection cut while the SSH session, its login or its SFTP channel is set up, before the
// server answered, is a dropped connection: tried again, also when it replaces one lost in the
// middle of a run, and the run ends with the site on the server.
void TestWebPublisher::sshSetupCutIsTriedAgain()
{
    QFETCH(int, side);
    QFETCH(int, chunk);
    QFETCH(bool, midRun);
    QVERIFY(startServer(FTPSettings::SFTP));
    LoopbackRelay network;
    QString why;
    QVERIFY2(network.start(mPort, &why), qPrintable(why));
    const int setupConnection = midRun ? 2 : 1;
    network.cutConnectionAt(setupConnection, LoopbackRelay::Side(side), chunk);
    saveSettings(TestFtpSettings(FTPSettings::SFTP, network.port()));
    generate();
    SynchronizationContext context(mProject.get());
    // The files are on their way once the contact page goes: its next chunk ends the connection.
    registerUnits(context, QStringLiteral("pages/contact.xml"), [&network, midRun] {
        if (midRun)
            network.cutConnectionAt(1, LoopbackRelay::FromClient, network.chunks(1, LoopbackRelay::FromClient) + 1);
    });

    QSignalSpy errors(&mPublisher, &WebPublisher::errorMessage);
    LogCapture capture;
    const bool published = publish(&context);
    const QStringList retries = capture.texts(LogFailure).filter(QStringLiteral("Publish error retry in"));
    QVERIFY2(published, qPrintable(capture.texts(LogFailure).join(QLatin1Char('\n'))));
    QCOMPARE(network.cuts(), midRun ? 2 : 1);
    QCOMPARE(retries.size(), network.cuts());
    const QString setupRetry = retries.last();
    QVERIFY2(setupRetry.contains(QStringLiteral("the connection was lost")), qPrintable(setupRetry));
    for (const QString &refusal : {QStringLiteral("Failed initialization"), QStringLiteral("Login denied")})
        QVERIFY2(!setupRetry.contains(refusal), qPrintable(setupRetry));
    QCOMPARE(errors.count(), 0);
    QCOMPARE(treeDigests(serverSite()), treeDigests(webRoot()));
    QVERIFY(WebPublisher::isWebsitePublished(mProject.get()));
}

// The server closes the connection cleanly while a file arrives, as a restart does: the file
// goes again on a new connection, and the run ends with the site sent, never with a full disk.
void TestWebPublisher::sshCleanCloseDuringUploadIsTriedAgain()
{
    QVERIFY(startServer(FTPSettings::SFTP));
    LoopbackRelay network;
    QString why;
    QVERIFY2(network.start(mPort, &why), qPrintable(why));
    saveSettings(TestFtpSettings(FTPSettings::SFTP, network.port()));
    generate();
    QVERIFY(TestSupport::writeFile(QDir(webRoot()).filePath(QStringLiteral("contact.html")),
                                   QByteArray(12 * 1024 * 1024, 'r')));
    SynchronizationContext context(mProject.get());
    registerUnits(context, QStringLiteral("pages/contact.xml"),
                  [&network] { network.closeCleanlyAfter(1, 4 * 1024 * 1024); });
    // The card's texts, and the bytes sent as they are reported, in turn.
    QStringList card;
    const QMetaObject::Connection said =
        connect(&mPublisher, &WebPublisher::progressMessage, this, [&card](const QString &text) { card << text; });
    const QMetaObject::Connection sending = connect(&mPublisher, &WebPublisher::progress, this, [&card] {
        if (!card.isEmpty() && card.last() != QLatin1String("bytes"))
            card << QStringLiteral("bytes");
    });

    QSignalSpy errors(&mPublisher, &WebPublisher::errorMessage);
    LogCapture capture;
    const bool published = publish(&context);
    disconnect(said);
    disconnect(sending);
    const QStringList retries = capture.texts(LogFailure).filter(QStringLiteral("Publish error retry in"));
    QVERIFY2(published, qPrintable(capture.texts(LogFailure).join(QLatin1Char('\n'))));
    QCOMPARE(network.cleanCloses(), 1);
    QCOMPARE(retries.size(), 1);
    QVERIFY2(!retries.first().contains(QStringLiteral("refused to write")), qPrintable(retries.first()));
    QCOMPARE(errors.count(), 0);
    // Once the new connection's server answered, the card says what the run does while the file
    // goes again, not the wait for that answer.
    int secondTry = card.size() - 1;
    while (secondTry > 0 && !card.at(secondTry).startsWith(QLatin1String("Try 2 of 4: waiting up to ")))
        --secondTry;
    QVERIFY2(secondTry > 0, qPrintable(card.join(QLatin1Char('\n'))));
    QCOMPARE(card.mid(secondTry + 1, 2), QStringList({QStringLiteral("Send files..."), QStringLiteral("bytes")}));
    QCOMPARE(treeDigests(serverSite()), treeDigests(webRoot()));
    QVERIFY(WebPublisher::isWebsitePublished(mProject.get()));
}

void TestWebPublisher::sshCleanCloseWhileFoldersAreMadeIsTriedAgain_data()
{
    // The rank of the client's message, counted from the start of the sending, on which the
    // server ends the session, and the operation of the client that it falls on.
    QTest::addColumn<int>("message");
    QTest::addColumn<QString>("operation");
    const auto check = [](const char *folder) { return QStringLiteral("Can't check %1: ").arg(QLatin1String(folder)); };
    const auto creation = [](const char *folder) {
        return QStringLiteral("Can't create the folder %1 on the server: ").arg(QLatin1String(folder));
    };
    QTest::newRow("message 1, a check of the file's folder") << 1 << check("www/sl_css/");
    QTest::newRow("message 3, a check of the site's folder") << 3 << check("www/");
    QTest::newRow("message 5, a check of the login folder") << 5 << check(".");
    QTest::newRow("message 10, the creation of the site's folder") << 10 << creation("www");
    QTest::newRow("message 11, the creation of the file's folder") << 11 << creation("www/sl_css");
    QTest::newRow("message 19, the creation of a folder of folders") << 19 << creation("www/sl_images");
    QTest::newRow("message 20, the creation of a folder in a new one") << 20 << creation("www/sl_images/deep");
}

// The server ends the session cleanly (a restart) between two of the client's messages while
// the run makes the site's folders on an empty server: no status answers the check or the
// creation of a folder, so the connection was lost, whatever libcurl reports: the run says so,
// tries again and ends with the site sent.
void TestWebPublisher::sshCleanCloseWhileFoldersAreMadeIsTriedAgain()
{
    QFETCH(int, message);
    QFETCH(QString, operation);
    QVERIFY(startServer(FTPSettings::SFTP));
    LoopbackRelay network;
    QString why;
    QVERIFY2(network.start(mPort, &why), qPrintable(why));
    saveSettings(TestFtpSettings(FTPSettings::SFTP, network.port()));
    generate();
    SynchronizationContext context(mProject.get());
    registerUnits(context);
    const QMetaObject::Connection closing =
        connect(&mPublisher, &WebPublisher::progressMessage, this, [&network, message](const QString &text) {
            if (text.startsWith(QLatin1String("Send files")))
                network.closeCleanlyAtChunk(1, network.chunks(1, LoopbackRelay::FromClient) + message);
        });

    QSignalSpy errors(&mPublisher, &WebPublisher::errorMessage);
    LogCapture capture;
    const bool published = publish(&context);
    disconnect(closing);
    const QStringList retries = capture.texts(LogFailure).filter(QStringLiteral("Publish error retry in"));
    QVERIFY2(published, qPrintable(capture.texts(LogFailure).join(QLatin1Char('\n'))));
    QCOMPARE(network.cleanCloses(), 1);
    QCOMPARE(retries.size(), 1);
    const QString retry = retries.first();
    QVERIFY2(retry.contains(operation), qPrintable(retry));
    QVERIFY2(retry.contains(QStringLiteral("the connection was lost before the server answered")), qPrintable(retry));
    for (const QString &wrong : {QStringLiteral("Quote command"), QStringLiteral("/~")})
        QVERIFY2(!retry.contains(wrong), qPrintable(retry));
    QCOMPARE(errors.count(), 0);
    QCOMPARE(treeDigests(serverSite()), treeDigests(webRoot()));
    QVERIFY(WebPublisher::isWebsitePublished(mProject.get()));
}

void TestWebPublisher::stoppedServerIsADroppedConnection_data()
{
    QTest::addColumn<int>("protocol");
    // The listening server stops with the session, so that new connections get no answer
    // either.
    QTest::addColumn<bool>("wholeServer");
    // What happens once the run has tried again: nothing, the server goes on, or the user
    // stops the run.
    QTest::addColumn<QString>("then");
    const QString nothing = QStringLiteral("nothing");
    QTest::newRow("ftp, session stopped") << int(FTPSettings::FTP) << false << nothing;
    QTest::newRow("ftps explicit, session stopped") << int(FTPSettings::FTPS_EXPLICIT) << false << nothing;
    QTest::newRow("sftp, session stopped") << int(FTPSettings::SFTP) << false << nothing;
    QTest::newRow("sftp, server stopped, then going on") << int(FTPSettings::SFTP) << true << QStringLiteral("goes on");
    QTest::newRow("ftp, server stopped for good") << int(FTPSettings::FTP) << true << nothing;
    QTest::newRow("ftp, server stopped, run stopped between two tries")
        << int(FTPSettings::FTP) << true << QStringLiteral("stop");
    QTest::newRow("ftp, session stopped, run stopped in the silence")
        << int(FTPSettings::FTP) << false << QStringLiteral("stop in the silence");
    QTest::newRow("sftp, session stopped, run stopped in the silence")
        << int(FTPSettings::SFTP) << false << QStringLiteral("stop in the silence");
}

// The server stops answering (its processes stopped with SIGSTOP) as the contact page starts to
// go: once it has been silent for the stall timeout, the transfer is a dropped connection, tried
// again on a new one with the server's silence in the log. A new session answers at once; a
// server that goes on is served by the next try; the run then ends with the site on the server.
// A server that stays silent fails the run after the last try, with the sentence, and the units
// sent before stay recorded. Stopped while it waits to try again, or while it waits on the
// silent server, the run ends there, as stopped and not failed, with nothing to read. The card
// says when the run tries again, and why.
void TestWebPublisher::stoppedServerIsADroppedConnection()
{
    QFETCH(int, protocol);
    QFETCH(bool, wholeServer);
    QFETCH(QString, then);
    const auto kind = FTPSettings::Protocol(protocol);
    QVERIFY(startServer(kind));
    saveSettings(TestFtpSettings(kind, mPort));
    generate();
    StoppedProcesses stopped;
    SynchronizationContext context(mProject.get());
    const bool stopInTheSilence = then == QLatin1String("stop in the silence");
    ThreadedPublication run(context);
    WebPublisher &publisher = run.publisher;
    PublishThread &thread = run.thread;
    registerUnits(context, QStringLiteral("pages/contact.xml"), [&] {
        stopServer(stopped, wholeServer);
        if (!stopInTheSilence)
            publisher.setStallTimeout(ShortStall);
    });
    QSignalSpy errors(&publisher, &WebPublisher::errorMessage);
    QSignalSpy cards(&publisher, &WebPublisher::progressMessage);
    LogCapture capture;
    const auto retryLines = [&capture] {
        return capture.texts(LogFailure).filter(QStringLiteral("Publish error retry in"));
    };
    thread.start();
    if (stopInTheSilence) {
        QTRY_VERIFY_WITH_TIMEOUT(stopped.count() > 0, 60000);
        thread.requestInterruption();
        QVERIFY(thread.wait(60000));
        QVERIFY(!thread.result);
        QVERIFY(!publisher.hasError());
        QCOMPARE(errors.count(), 0);
        QVERIFY(retryLines().isEmpty());
        QVERIFY(!publishedKeys().contains(QStringLiteral("pages/contact.xml")));
        QVERIFY(!WebPublisher::isWebsitePublished(mProject.get()));
        return;
    }
    if (then == QLatin1String("goes on")) {
        // Once a new connection went unanswered too.
        QTRY_VERIFY_WITH_TIMEOUT(retryLines().size() >= 2, 60000);
        QVERIFY(stopped.count() > 1);
        stopped.resume();
    } else if (then == QLatin1String("stop")) {
        QTRY_VERIFY_WITH_TIMEOUT(!retryLines().isEmpty(), 60000);
        thread.requestInterruption();
    }
    QVERIFY(thread.wait(120000));
    const QStringList retries = retryLines();
    QVERIFY(!retries.isEmpty());
    for (const QString &line : retries)
        QVERIFY2(line.contains(QStringLiteral("the server 127.0.0.1 stopped answering")), qPrintable(line));
    QVERIFY(publishedKeys().contains(QStringLiteral("pages/about.xml")));
    QStringList tryingAgain;
    for (const QList<QVariant> &card : qAsConst(cards)) {
        if (card.first().toString().contains(QStringLiteral("trying again")))
            tryingAgain << card.first().toString();
    }
    QVERIFY(!tryingAgain.isEmpty());
    QVERIFY2(tryingAgain.first().startsWith(QStringLiteral("No answer from the server: trying again in 1 s (2 of 4)")),
             qPrintable(tryingAgain.first()));

    if (then == QLatin1String("stop")) {
        QVERIFY(!thread.result);
        QVERIFY(!publisher.hasError());
        QCOMPARE(errors.count(), 0);
        // A busy machine may have met the stop only in the try after.
        QVERIFY(retries.size() >= 1 && retries.size() <= 3);
        QVERIFY(!WebPublisher::isWebsitePublished(mProject.get()));
        return;
    }
    if (wholeServer && then == QLatin1String("nothing")) {
        QVERIFY(!thread.result);
        QVERIFY(publisher.hasError());
        QCOMPARE(retries.size(), 3);
        QCOMPARE(errors.count(), 1);
        const QString message = errors.first().first().toString();
        QVERIFY2(message.startsWith(QStringLiteral("contact.html could not be sent in 4 tries: the server 127.0.0.1 "
                                                   "stopped answering each time.")),
                 qPrintable(message));
        QVERIFY2(message.contains(QStringLiteral("the next publication sends the rest")), qPrintable(message));
        QVERIFY(!publishedKeys().contains(QStringLiteral("pages/contact.xml")));
        QVERIFY(!WebPublisher::isWebsitePublished(mProject.get()));
        return;
    }
    QVERIFY2(thread.result, qPrintable(capture.texts(LogFailure).join(QLatin1Char('\n'))));
    QVERIFY(!publisher.hasError());
    QCOMPARE(errors.count(), 0);
    if (!wholeServer) {
        // One for the stopped session; a busy machine may set the new connection up slowly.
        QVERIFY(retries.size() >= 1 && retries.size() <= 3);
        QVERIFY(stopped.count() > 0);
    }
    // Once the server answers again, the card says what the run does.
    QVERIFY2(cards.last().first().toString().startsWith(QStringLiteral("Send files")), qPrintable(cards.last().first().toString()));
    QCOMPARE(treeDigests(serverSite()), treeDigests(webRoot()));
    QVERIFY(publishedKeys().contains(QStringLiteral("pages/contact.xml")));
    QVERIFY(WebPublisher::isWebsitePublished(mProject.get()));
}

void TestWebPublisher::removalThatCannotReachTheServerNamesTheFile_data()
{
    QTest::addColumn<int>("protocol");
    // The server's port closes, or the server refuses the login from then on.
    QTest::addColumn<bool>("closedPort");
    QTest::addColumn<QString>("cause");
    const QString closed = QStringLiteral("No server answers at 127.0.0.1 on port ");
    QTest::newRow("ftp, closed port") << int(FTPSettings::FTP) << true << closed;
    QTest::newRow("sftp, closed port") << int(FTPSettings::SFTP) << true << closed;
    QTest::newRow("ftp, login refused") << int(FTPSettings::FTP) << false
                                        << FTPCurl::loginRefusedText(QStringLiteral("127.0.0.1"));
}

// The connection is lost as the removals start, and the new one that the removal needs cannot
// be made (nothing listens any more) or its login is refused: the removal's sentence names the
// file before the cause, and says that its removal is tried again at the next publication.
void TestWebPublisher::removalThatCannotReachTheServerNamesTheFile()
{
    QFETCH(int, protocol);
    QFETCH(bool, closedPort);
    QFETCH(QString, cause);
    const auto kind = FTPSettings::Protocol(protocol);
    FaultyFtpServer faulty;
    QString why;
    if (closedPort) {
        QVERIFY(startServer(kind));
    } else {
        QVERIFY2(faulty.start(mScratch->filePath(QStringLiteral("fake")), &why), qPrintable(why));
        mPort = faulty.port();
    }
    LoopbackRelay network;
    QVERIFY2(network.start(mPort, &why), qPrintable(why));
    saveSettings(TestFtpSettings(kind, network.port()));
    generate();
    QVERIFY(publish());
    mPages.remove(QStringLiteral("pages/contact.xml"));
    generate();

    SynchronizationContext context(mProject.get());
    registerUnits(context);
    const QMetaObject::Connection breaking =
        connect(&mPublisher, &WebPublisher::progressMessage, this, [&](const QString &text) {
            if (!text.startsWith(QLatin1String("Remove files")))
                return;
            faulty.refuseLogins(true);
            network.cutWhen([] { return true; });
            while (network.cuts() == 0)
                QThread::msleep(5);
            if (closedPort)
                network.stop();
        });
    QSignalSpy errors(&mPublisher, &WebPublisher::errorMessage);
    LogCapture capture;
    publish(&context);
    disconnect(breaking);
    QCOMPARE(network.cuts(), 1);
    QVERIFY(!errors.isEmpty());
    const QString removal = errors.first().first().toString();
    QVERIFY2(removal.startsWith(QStringLiteral("%1contact.html could not be removed from the server 127.0.0.1. %2")
                                    .arg(SiteFolder, cause)),
             qPrintable(removal));
    QVERIFY2(removal.endsWith(QStringLiteral("Its removal will be tried again at the next publication.")),
             qPrintable(removal));
    // Every removal that failed names its own file.
    for (const QList<QVariant> &error : qAsConst(errors)) {
        const QString text = error.first().toString();
        if (text.contains(QLatin1String("Its removal")))
            QVERIFY2(text.contains(QRegularExpression(QStringLiteral("contact(_fr\\.html|\\.html|\\.css) could not be removed"))),
                     qPrintable(text));
    }
    QVERIFY(publishedKeys().contains(QStringLiteral("pages/contact.xml")));
}

void TestWebPublisher::stoppedServerDuringTheRemovals_data()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<bool>("wholeServer");
    QTest::newRow("ftp, session stopped") << int(FTPSettings::FTP) << false;
    QTest::newRow("sftp, session stopped") << int(FTPSettings::SFTP) << false;
    QTest::newRow("ftp, server stopped for good") << int(FTPSettings::FTP) << true;
}

// The server stops answering as the run starts removing what the site no longer holds: the
// removal that meets the silence goes on over a new connection, and the run ends with the
// server equal to the site. A server that answers no new connection ends the run after the
// last try, with the sentence, instead of making each removal wait for it in turn; what was
// not removed stays logged for the next run, and nothing is sent.
void TestWebPublisher::stoppedServerDuringTheRemovals()
{
    QFETCH(int, protocol);
    QFETCH(bool, wholeServer);
    const auto kind = FTPSettings::Protocol(protocol);
    QVERIFY(startServer(kind));
    saveSettings(TestFtpSettings(kind, mPort));
    generate();
    QVERIFY(publish());
    mPages.remove(QStringLiteral("pages/about.xml"));
    mPages.remove(QStringLiteral("pages/contact.xml"));
    mPages[QStringLiteral("pages/home.xml")] = 2;
    generate();

    StoppedProcesses stopped;
    SynchronizationContext context(mProject.get());
    registerUnits(context);
    ThreadedPublication run(context);
    WebPublisher &publisher = run.publisher;
    PublishThread &thread = run.thread;
    connect(&publisher, &WebPublisher::progressMessage, this, [&](const QString &message) {
        if (!message.startsWith(QLatin1String("Remove files")))
            return;
        stopServer(stopped, wholeServer);
        publisher.setStallTimeout(ShortStall);
    }, Qt::DirectConnection);
    QSignalSpy errors(&publisher, &WebPublisher::errorMessage);
    LogCapture capture;
    thread.start();
    QVERIFY(thread.wait(120000));
    QVERIFY(stopped.count() > 0);

    if (!wholeServer) {
        QVERIFY2(thread.result, qPrintable(capture.texts(LogFailure).join(QLatin1Char('\n'))));
        QCOMPARE(errors.count(), 0);
        QCOMPARE(treeDigests(serverSite()), treeDigests(webRoot()));
        QVERIFY(!publishedKeys().contains(QStringLiteral("pages/about.xml")));
        QVERIFY(!publishedKeys().contains(QStringLiteral("pages/contact.xml")));
        return;
    }
    QVERIFY(!thread.result);
    QVERIFY(publisher.hasError());
    // The removal that met the silence, then the connection that could not be made again.
    QCOMPARE(errors.count(), 2);
    QVERIFY2(errors.first().first().toString().contains(QStringLiteral("Its removal will be tried again")),
             qPrintable(errors.first().first().toString()));
    for (const QList<QVariant> &error : qAsConst(errors)) {
        const QString text = error.first().toString();
        QVERIFY2(text.contains(QStringLiteral("127.0.0.1")) && text.contains(QStringLiteral("stopped answering")),
                 qPrintable(text));
    }
    const QString last = errors.last().first().toString();
    QVERIFY2(last.startsWith(QStringLiteral("The server 127.0.0.1 stopped answering, and the publication could not "
                                            "connect to it again in 4 tries.")),
             qPrintable(last));
    QCOMPARE(capture.texts(LogFailure).filter(QStringLiteral("Publish error retry in")).size(), 3);
    const QStringList left = publishedKeys();
    QVERIFY(left.contains(QStringLiteral("pages/about.xml")) || left.contains(QStringLiteral("pages/contact.xml")));
    QVERIFY(QFileInfo::exists(serverSite() + QStringLiteral("contact.html")));
    QVERIFY(!WebPublisher::isWebsitePublished(mProject.get()));
}

// The user stops the run as it starts removing what the site no longer holds: the run ends as
// stopped, with no failure to read for the removals it did not make, and these stay logged for
// the next run.
void TestWebPublisher::stopDuringTheRemovalsSaysNothing()
{
    QVERIFY(startServer(FTPSettings::FTP));
    saveSettings(TestFtpSettings(FTPSettings::FTP, mPort));
    generate();
    QVERIFY(publish());
    mPages.remove(QStringLiteral("pages/about.xml"));
    mPages.remove(QStringLiteral("pages/contact.xml"));
    generate();

    SynchronizationContext context(mProject.get());
    registerUnits(context);
    ThreadedPublication run(context);
    connect(&run.publisher, &WebPublisher::progressMessage, this, [&](const QString &message) {
        if (message.startsWith(QLatin1String("Remove files")))
            run.thread.requestInterruption();
    }, Qt::DirectConnection);
    QSignalSpy errors(&run.publisher, &WebPublisher::errorMessage);
    run.thread.start();
    QVERIFY(run.thread.wait(120000));
    QVERIFY(!run.thread.result);
    QVERIFY(!run.publisher.hasError());
    QVERIFY2(errors.isEmpty(), qPrintable(errors.isEmpty() ? QString() : errors.first().first().toString()));
    const QStringList left = publishedKeys();
    QVERIFY(left.contains(QStringLiteral("pages/about.xml")) && left.contains(QStringLiteral("pages/contact.xml")));
    QVERIFY(!WebPublisher::isWebsitePublished(mProject.get()));
}

void TestWebPublisher::userFolderInAPageFilePlaceStays_data()
{
    QTest::addColumn<int>("protocol");
    QTest::newRow("sftp") << int(FTPSettings::SFTP);
    QTest::newRow("ftp") << int(FTPSettings::FTP);
}

// The publication log records files: a folder that the user put where a page's file was
// published stays with all it holds when the page goes, and the run names it; the page's other
// files go.
void TestWebPublisher::userFolderInAPageFilePlaceStays()
{
    QFETCH(int, protocol);
    const auto kind = FTPSettings::Protocol(protocol);
    QVERIFY(startServer(kind));
    saveSettings(TestFtpSettings(kind, mPort));
    generate();
    QVERIFY(publish());

    // The user's folder, which the server's account could empty and delete.
    const QString folder = serverSite() + QStringLiteral("about.html");
    QVERIFY(QFile::remove(folder));
    QString why;
    QVERIFY2(PeerUser::prepareFolder(folder + QStringLiteral("/inner"), &why), qPrintable(why));
    QVERIFY2(PeerUser::prepareFolder(folder, &why), qPrintable(why));
    QVERIFY(TestSupport::writeFile(folder + QStringLiteral("/keep.txt"), "kept"));
    QVERIFY(TestSupport::writeFile(folder + QStringLiteral("/inner/deep.txt"), "kept deep"));

    mPages.remove(QStringLiteral("pages/about.xml"));
    generate();
    QSignalSpy errors(&mPublisher, &WebPublisher::errorMessage);
    LogCapture capture;
    QVERIFY(publish());
    QCOMPARE(TestSupport::readFile(folder + QStringLiteral("/keep.txt")), QByteArray("kept"));
    QCOMPARE(TestSupport::readFile(folder + QStringLiteral("/inner/deep.txt")), QByteArray("kept deep"));
    QVERIFY(!QFileInfo::exists(serverSite() + QStringLiteral("about_fr.html")));
    QVERIFY(!QFileInfo::exists(serverSite() + QStringLiteral("sl_css/about.css")));
    QCOMPARE(errors.count(), 1);
    const QString message = errors.first().first().toString();
    for (const QString &part : {QStringLiteral("www/about.html"), QStringLiteral("folder"), QStringLiteral("stays")})
        QVERIFY2(message.contains(part), qPrintable(message));
    QVERIFY(capture.contains(message, LogFailure));
    // Nothing of the page is left to remove: its entry leaves the log.
    QVERIFY(!publishedKeys().contains(QStringLiteral("pages/about.xml")));
    QCOMPARE(mPublisher.removedFileCount(), 2);
}

QTEST_GUILESS_MAIN(TestWebPublisher)
#include "tst_webpublisher.moc"
