#include "DialogBase.h"
#include "FTPSettingsSerializable.h"
#include "FetchwireInitializer.h"
#include "FileUtils.h"
#include "Page.h"
#include "PeerUser.h"
#include "ServerSettings.h"
#include "VsftpdPeer.h"
#include "GlobalWebSiteRefresher.h"
#include "LogCapture.h"
#include "MiniHttpServer.h"
#include "Project.h"
#include "PublicationSettings.h"
#include "PublicationSettingsMgr.h"
#include "SynchroLogger.h"
#include "SynchroTestDriver.h"
#include "Synchronizer.h"
#include "TestSupport.h"
#include "WebPublisher.h"

#include <QDesktopServices>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QDirIterator>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

namespace {

const int RunTimeout = 300000;

// Status code of a GET on the address, 0 when there was no answer.
int httpStatus(const QString &url, QByteArray *body = nullptr)
{
    QNetworkAccessManager manager;
    QNetworkReply *reply = manager.get(QNetworkRequest(QUrl(url)));
    QSignalSpy finished(reply, &QNetworkReply::finished);
    if (!reply->isFinished() && !finished.wait(30000))
        return 0;
    if (body)
        *body = reply->readAll();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    reply->deleteLater();
    return status;
}

const QString FtpPassword = QStringLiteral("p@ss:w%rd/1");

// The publication server of the tests: vsftpd on loopback.
class LoopbackFtpSettings : public FTPSettingsSerializable
{
public:
    explicit LoopbackFtpSettings(quint16 port)
    {
        mProtocol = FTP;
        mHost = QStringLiteral("127.0.0.1");
        mPort = port;
        mPassiveMode = true;
        mUser = PeerUser::name();
        mPassword.setValue(FtpPassword);
        mPublicUrl = QStringLiteral("http://site.example/");
    }
};

// Names of the files uploaded according to the server's log, in order.
QStringList uploadsIn(const QString &log)
{
    static const QRegularExpression upload(QStringLiteral("FTP command: Client \"[^\"]*\", \"STOR (.*)\"$"));
    QStringList files;
    for (const QString &line : log.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch match = upload.match(line);
        if (match.hasMatch())
            files << match.captured(1);
    }
    return files;
}

// Relative paths of the files below a folder, without the program's own "$" files.
QStringList siteFiles(const QString &root)
{
    QStringList files;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString relative = QDir(root).relativeFilePath(it.next());
        if (!QFileInfo(relative).fileName().startsWith(QLatin1Char('$')))
            files << relative;
    }
    files.sort();
    return files;
}

} // namespace

// Stands for the user's browser.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;

public slots:
    void open(const QUrl &url) { urls.append(url); }
};

class TestSynchronizer : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void previewEndToEnd();
    void previewTakesTheNextPortWhenTheFirstIsHeld();
    void projectThatCannotOpenReportsAnError();
    void invalidServerSettingsWarnAndStartNothing();
    void localPublicationWritesTheFolderAndTheMarker();
    void invalidationDuringARunSurvivesIt();
    void publicationToVsftpdSendsWhatChanged();

private:
    // Runs until the end signal of the run; false when it never came.
    bool runPreview(Synchronizer &synchronizer);
    QString folder() const { return mScratch->filePath(QStringLiteral("site")); }

    FetchwireInitializer mCurl;
    QString mConvert;
    UrlCatcher mBrowser;
    std::unique_ptr<QTemporaryDir> mScratch;
    std::unique_ptr<Project> mProject;
};

void TestSynchronizer::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    SL_REQUIRE_PROGRAM(convert, "convert");
    mConvert = convert;
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &mBrowser, "open");
}

void TestSynchronizer::init()
{
    mBrowser.urls.clear();
    mScratch = std::make_unique<QTemporaryDir>();
    QVERIFY(SynchroTestDriver::prepareSiteProject(
        TestSupport::fixturesDir(QStringLiteral("src")) + QStringLiteral("site_project"), folder(), mConvert));
    mProject = std::make_unique<Project>();
    QVERIFY(mProject->openProject(folder(), true));
    // The generated site lies in the application's data folder, which outlives the scratch folder.
    const QString synchro = mProject->path(Project::SynchroFolder);
    QVERIFY(!synchro.isEmpty());
    QVERIFY(QDir(synchro).removeRecursively());
}

void TestSynchronizer::cleanup()
{
    DialogBase::setTestAnswerer({});
    if (mProject)
        QDir(mProject->path(Project::SynchroFolder)).removeRecursively();
    mProject.reset();
    mScratch.reset();
}

bool TestSynchronizer::runPreview(Synchronizer &synchronizer)
{
    QSignalSpy finished(&synchronizer, &Synchronizer::successfullyFinished);
    QSignalSpy failed(&synchronizer, &Synchronizer::errorOccured);
    const int opened = mBrowser.urls.size();
    synchronizer.preview(folder(), 3, false);
    if (!finished.wait(RunTimeout) || !failed.isEmpty())
        return false;
    if (!synchronizer.wait(RunTimeout))
        return false;
    // The browser is opened from the GUI thread, after the queued end of the run.
    return QTest::qWaitFor([this, opened]() { return mBrowser.urls.size() > opened; }, 30000);
}

void TestSynchronizer::previewEndToEnd()
{
    Synchronizer synchronizer;
    QVERIFY(runPreview(synchronizer));

    const QString root = mProject->path(Project::PreviewRoot);
    QVERIFY(QFileInfo::exists(root + Synchronizer::generationMarkerName()));
    QVERIFY(QFileInfo::exists(root + SynchroLogger::fileName()));
    QVERIFY(!synchronizer.homePageFile().isEmpty());

    const QUrl opened = mBrowser.urls.last();
    const int port = synchronizer.previewServer()->port();
    QCOMPARE(opened.toString(), QStringLiteral("http://127.0.0.1:%1/preview.html?screen=Lg").arg(port));
    QByteArray previewPage;
    QCOMPARE(httpStatus(opened.toString(), &previewPage), 200);
    QVERIFY(previewPage.contains(QStringLiteral(":%1/%2?nocache=").arg(port).arg(synchronizer.homePageFile()).toUtf8()));
    QVERIFY(!previewPage.contains("{{"));
    QCOMPARE(httpStatus(QStringLiteral("http://127.0.0.1:%1/").arg(port) + synchronizer.homePageFile()), 200);

    // Nothing changed: nothing is written, the marker is written again, the server is reused.
    LogCapture capture;
    QFile::remove(root + Synchronizer::generationMarkerName());
    MiniHttpServer *server = synchronizer.previewServer();
    QVERIFY(runPreview(synchronizer));
    QVERIFY(capture.contains(QStringLiteral("Nothing to generate !!"), LogTiming));
    QVERIFY(!capture.contains(QStringLiteral("Files to synchronize: ")));
    QVERIFY(QFileInfo::exists(root + Synchronizer::generationMarkerName()));
    QCOMPARE(synchronizer.previewServer(), server);
    QCOMPARE(synchronizer.previewServer()->port(), port);
    QCOMPARE(mBrowser.urls.size(), 2);
}

// The browser and the page for other devices name the port actually bound.
void TestSynchronizer::previewTakesTheNextPortWhenTheFirstIsHeld()
{
    QTcpServer holder;
    QVERIFY2(holder.listen(QHostAddress::Any, quint16(MiniHttpServer::defaultPort())),
             "the first preview port must be free for this test");
    Synchronizer synchronizer;
    QVERIFY(runPreview(synchronizer));

    const int port = MiniHttpServer::defaultPort() + 1;
    QCOMPARE(mBrowser.urls.last().port(), port);
    QByteArray previewPage;
    QCOMPARE(httpStatus(mBrowser.urls.last().toString(), &previewPage), 200);
    QVERIFY(previewPage.contains(QStringLiteral(":%1/").arg(port).toUtf8()));
    QVERIFY(!previewPage.contains(QStringLiteral(":%1/").arg(MiniHttpServer::defaultPort()).toUtf8()));
}

void TestSynchronizer::projectThatCannotOpenReportsAnError()
{
    Synchronizer synchronizer;
    QSignalSpy started(&synchronizer, &Synchronizer::synchroStarted);
    QSignalSpy messages(&synchronizer, &Synchronizer::errorMessage);
    QSignalSpy failed(&synchronizer, &Synchronizer::errorOccured);
    QSignalSpy stopped(&synchronizer, &Synchronizer::synchroStopped);
    QSignalSpy finished(&synchronizer, &Synchronizer::successfullyFinished);

    synchronizer.preview(mScratch->filePath(QStringLiteral("missing")), 3, false);
    QVERIFY(synchronizer.wait(RunTimeout));
    QCoreApplication::processEvents();

    QCOMPARE(started.count(), 1);
    QCOMPARE(messages.count(), 1);
    QCOMPARE(failed.count(), 1);
    QCOMPARE(stopped.count(), 0);
    QCOMPARE(finished.count(), 0);
    QVERIFY(synchronizer.hasError());
    QVERIFY(mBrowser.urls.isEmpty());

    QSignalSpy closed(&synchronizer, &Synchronizer::closeErrorRequested);
    synchronizer.closeError();
    QCOMPARE(closed.count(), 1);
    QVERIFY(!synchronizer.hasError());
}

void TestSynchronizer::invalidServerSettingsWarnAndStartNothing()
{
    QStringList texts;
    DialogBase::setTestAnswerer([&texts](QDialog &dialog) {
        if (auto *box = qobject_cast<QMessageBox *>(&dialog))
            texts << box->text();
        return int(QMessageBox::Ok);
    });
    Synchronizer synchronizer;
    QSignalSpy started(&synchronizer, &Synchronizer::synchroStarted);

    synchronizer.publish(mProject.get());

    QCOMPARE(texts.size(), 1);
    QVERIFY2(texts.first().startsWith(QStringLiteral("Publish settings are not valid")), qPrintable(texts.first()));
    QVERIFY(!synchronizer.isRunning());
    QVERIFY(!synchronizer.isSynchronizing());
    QCOMPARE(started.count(), 0);
}

void TestSynchronizer::localPublicationWritesTheFolderAndTheMarker()
{
    const QString local = mScratch->filePath(QStringLiteral("published"));
    PublicationSettings settings;
    PublicationSettingsMgr manager(mProject.get());
    manager.load(settings);
    settings.localPublication().setEnabled(true);
    settings.localPublication().setLocalFolder(local);
    QVERIFY(manager.save(settings));
    WebPublisher::removePublishedMarker(mProject.get());
    QVERIFY(!WebPublisher::isWebsitePublished(mProject.get()));

    DialogBase::setTestAnswerer([](QDialog &) {
        return int(QMessageBox::Ok);
    });
    Synchronizer synchronizer;
    QSignalSpy finished(&synchronizer, &Synchronizer::successfullyFinished);
    QSignalSpy publishing(&synchronizer, &Synchronizer::publishingFinished);
    synchronizer.publish(mProject.get());
    QVERIFY(finished.wait(RunTimeout));
    QVERIFY(synchronizer.wait(RunTimeout));

    QVERIFY(QFileInfo::exists(local + QStringLiteral("/") + Synchronizer::generationMarkerName()));
    QVERIFY(QFileInfo::exists(local + QStringLiteral("/") + SynchroLogger::fileName()));
    QVERIFY(QFileInfo::exists(local + QStringLiteral("/sl_files/brochure.pdf")));
    QVERIFY(!synchronizer.homePageFile().isEmpty());
    QVERIFY(QFileInfo::exists(local + QStringLiteral("/") + synchronizer.homePageFile()));
    // Publication runs never carry the preview resources.
    QVERIFY(!QFileInfo::exists(local + QStringLiteral("/preview.tpl")));
    QVERIFY(WebPublisher::isWebsitePublished(mProject.get()));
    QCOMPARE(publishing.count(), 0);
    QVERIFY(mBrowser.urls.isEmpty());
}

// The run saves its log after every unit; a refresh made meanwhile must outlive those saves.
void TestSynchronizer::invalidationDuringARunSurvivesIt()
{
    Synchronizer synchronizer;
    QVERIFY(runPreview(synchronizer));
    const QString logPath = mProject->path(Project::PreviewRoot) + SynchroLogger::fileName();

    // Some units to write, so that the run saves its log again after the refresh.
    GlobalWebSiteRefresher::forceRefreshProjectElements(mProject.get(), RefreshSiteWide, {});
    Project *project = mProject.get();
    bool refreshed = false;
    connect(&synchronizer, &Synchronizer::progress, &synchronizer, [project, &refreshed](qint64, qint64) {
        if (refreshed)
            return;
        refreshed = true;
        GlobalWebSiteRefresher::forceRefreshProjectElements(project, RefreshFiles, {});
    }, Qt::DirectConnection);
    QVERIFY(runPreview(synchronizer));
    QVERIFY(refreshed);

    SynchroLogger log;
    QVERIFY(log.load(logPath));
    int files = 0;
    for (SynchroLogItem *item : log.items()) {
        if (item->entityClass() != QLatin1String("EntityFile"))
            continue;
        ++files;
        QCOMPARE(item->modificationId(), -1);
    }
    QVERIFY(files > 0);
}

void TestSynchronizer::publicationToVsftpdSendsWhatChanged()
{
    QTemporaryDir serverDir;
    const QString login = serverDir.filePath(QStringLiteral("login"));
    QString why;
    QVERIFY2(PeerUser::ensure(FtpPassword, &why), qPrintable(why));
    VsftpdPeer server;
    QVERIFY2(server.start(VsftpdPeer::Plain, serverDir.path(), login, FtpPassword, nullptr, &why), qPrintable(why));

    PublicationSettings settings;
    PublicationSettingsMgr manager(mProject.get());
    manager.load(settings);
    ServerSettings serverSettings = settings.serverSettings();
    serverSettings.setFtpSettings(LoopbackFtpSettings(server.port()));
    settings.setServerSettings(serverSettings);
    settings.setFirstPublication(false);
    QVERIFY(manager.save(settings));

    Synchronizer synchronizer;
    auto publishOnce = [&]() {
        QSignalSpy finished(&synchronizer, &Synchronizer::successfullyFinished);
        QSignalSpy failed(&synchronizer, &Synchronizer::errorOccured);
        QSignalSpy messages(&synchronizer, &Synchronizer::errorMessage);
        synchronizer.publish(mProject.get());
        const bool ended = synchronizer.wait(RunTimeout);
        QCoreApplication::processEvents();
        for (const QList<QVariant> &message : qAsConst(messages))
            qWarning() << message.first().toString();
        return ended && finished.count() == 1 && failed.isEmpty();
    };

    QVERIFY(publishOnce());
    const QString webRoot = mProject->path(Project::WebHtmlFolder);
    const QStringList files = siteFiles(webRoot);
    QVERIFY(files.contains(synchronizer.homePageFile()));
    QCOMPARE(siteFiles(login), files);
    for (const QString &file : files)
        QCOMPARE(FileUtils::sha1(login + QLatin1Char('/') + file), FileUtils::sha1(webRoot + file));
    QVERIFY(WebPublisher::isWebsitePublished(mProject.get()));
    // The browser opens the published home page.
    QTRY_VERIFY_WITH_TIMEOUT(!mBrowser.urls.isEmpty(), 30000);
    QVERIFY(mBrowser.urls.last().toString().startsWith(QStringLiteral("http://site.example/")));

    const int sentBefore = uploadsIn(server.logText()).size();
    Page page;
    QVERIFY(page.openByKey(mProject.get(), QStringLiteral("pages/about.xml")));
    QVERIFY(page.save(mProject.get()));
    QVERIFY(publishOnce());
    QStringList sent = uploadsIn(server.logText()).mid(sentBefore);
    QCOMPARE(sent.size(), 4);
    QStringList expected;
    for (const QString &lang : mProject->langs()) {
        const QString document = Page::htmlFilename(QStringLiteral("pages/about.xml"), mProject.get(), lang, false);
        expected << document;
    }
    for (const QString &document : qAsConst(expected))
        QVERIFY2(sent.join(QLatin1Char(' ')).contains(document), qPrintable(sent.join(QLatin1Char(' '))));
    QCOMPARE(siteFiles(login), siteFiles(webRoot));
}

QTEST_MAIN(TestSynchronizer)
#include "tst_synchronizer.moc"
