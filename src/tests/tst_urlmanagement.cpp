/*
 * Drives the link manager, its two tables, the edit dialogs, the check threads and the check log
 * against servers on the loopback interface. initTestCase starts a plain and a TLS server for the
 * whole run; init and cleanup give each test a fresh folder and reset flags. Tests of the manager
 * first write a small project with openProject and writeAlbum or writeFixturePages, then build the
 * widget, whose tables are compared with what was written. Modal dialogs are answered by a
 * callback, and the /hang handler is steered through two flags guarded by mMutex.
 */
#include "ProjectTestHelpers.h"
#include "RefsProbe.h"
#include "fetchwire/Frame/FetchwireInitializer.h"
#include "fetchwire/HTTP/HTTPCurl.h"
#include "src/Core/Entities/EntityLink.h"
#include "src/Core/Entities/EntityMail.h"
#include "src/Core/Entities/EntityUrl_www.h"
#include "src/Core/Project/ProjectLocalizationProperties.h"
#include "src/Elements/DataComponent.h"
#include "src/Elements/DataPageLayout.h"
#include "src/Elements/Localized/LocalizedDataText.h"
#include "src/FrameGalleryManager/GalleryObject.h"
#include "src/FrameGalleryManager/ImageGallery.h"
#include "src/FrameManagement_Url/EditEmailDialog.h"
#include "src/FrameManagement_Url/EditUrlDialog.h"
#include "src/FrameManagement_Url/FrameManagement_Url.h"
#include "src/FrameManagement_Url/TableEmailWidget.h"
#include "src/FrameManagement_Url/TableUrlWidget.h"
#include "src/FrameManagement_Url/UrlValidityCheckLog.h"
#include "src/FrameManagement_Url/UrlValidityThread.h"
#include "src/FrameManagement_Url/WidgetManagement_Url.h"
#include "src/WebSynchronization/CookieBanner/CookieBannerSettings.h"
#include "src/common/BasicControls/LineEditSLRC.h"
#include "testsupport/LoopbackServing.h"
#include "testsupport/TestCertificateAuthority.h"
#include "testsupport/TestSupport.h"
#include "widgetry/Widgets/Button/Button.h"
#include "widgetry/Widgets/Dialogs/DialogBase.h"

#include <httplib.h>

#include <QApplication>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QTcpServer>
#include <QTcpSocket>
#include <QToolButton>
#include <QtTest>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

MOBJECT_REGISTER(DataCompRefTextProbe)

namespace {

// Upper bound in milliseconds for waits that normally end much sooner. The /hang handler holds its
// answer for the same 30 s, and closingStopsHangingChecks relies on that being far above its own
// limit of 5 s.
const int GenerousMs = 30000;
// Tests look this address up after copying the fixture page, so it has to match the one in
// explorers_page_with_references.xml, letter case included.
const QString FixtureUrl = QStringLiteral("https://example.org/Docs");

// Accepts connections on 127.0.0.1, never answers, and counts them and every byte received.
class RawListener : public QObject
{
public:
    // Listens on a port picked by the system, to be read with port() afterwards. The server lives
    // in the test's thread, so connections and bytes are counted only while that thread runs its
    // event loop.
    bool start()
    {
        connect(&mServer, &QTcpServer::newConnection, this, [this] {
            // One signal may stand for several pending sockets, hence the loop. The sockets are
            // children of mServer and are not closed here, which leaves a client waiting for an
            // answer instead of seeing its connection end.
            while (QTcpSocket *socket = mServer.nextPendingConnection()) {
                ++mConnections;
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { mBytes += socket->readAll().size(); });
            }
        });
        return mServer.listen(QHostAddress::LocalHost);
    }
    quint16 port() const { return mServer.serverPort(); }
    int connections() const { return mConnections; }
    qint64 bytes() const { return mBytes; }

private:
    QTcpServer mServer;
    int mConnections = 0;
    qint64 mBytes = 0;
};

} // namespace

class TestUrlManagement : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void serverAnswers_data();
    void serverAnswers();
    void otherSchemesSendNothing_data();
    void otherSchemesSendNothing();
    void logKeepsOneRecordPerUrl();
    void checkAllWritesTheLog();
    void closingStopsHangingChecks_data();
    void closingStopsHangingChecks();
    void silentServerEndsTheRunOnItsOwn();
    void listsEveryValueOnce();
    void editUrlRewritesPagesAndAlbums();
    void editUrlWarnsAboutUnwritablePage_data();
    void editUrlWarnsAboutUnwritablePage();
    void editEmailRewritesAlbums();
    void editDialogsRefuseEmptyAndTrim_data();
    void editDialogsRefuseEmptyAndTrim();
    void screenshot();

private:
    // The path needs its leading slash: with port 8080, /ok gives an address ending in :8080/ok.
    // The path is filled in last, so a percent sign in it is not taken for a marker.
    QString url(const QString &path) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(mPort).arg(path); }
    // Opens the shared project on a fresh folder; the cookie banner links to the URL when given.
    bool openProject(const QString &bannerUrl = QString(), const QString &name = QStringLiteral("site"));
    // An album with one photo per reference, each photo linking to its reference.
    static bool writeAlbum(const QString &key, const QList<EntityRef *> &targets);
    static QList<EntityRef *> urlRefs(const QStringList &urls);
    static bool writeFixturePages(const QStringList &keys);
    // The results of one check thread over the URLs, in order.
    QList<QVariantList> runThread(const QStringList &urls);
    void releaseHanging();
    bool waitHangingArrived();

    // Kept for the whole run: it holds the generated certificates and keys as well as the cookie
    // path set in initTestCase.
    QTemporaryDir mCertificates;
    TestCertificateAuthority mAuthority;
    // The handlers run on the server's own threads, so the flags they share with the tests are
    // touched only under mMutex.
    httplib::Server mServer;
    std::unique_ptr<httplib::SSLServer> mSecureServer;
    LoopbackServing mServing;
    LoopbackServing mSecureServing;
    int mPort = 0;
    int mSecurePort = 0;
    // Guards mHangingArrived and mReleased. mCondition announces a change of either one, so each
    // wait tests its own flag again after waking.
    std::mutex mMutex;
    std::condition_variable mCondition;
    bool mHangingArrived = false;
    bool mReleased = false;
    // Replaced by init for each test and destroyed by cleanup, which removes the folder with the
    // projects in it.
    std::unique_ptr<QTemporaryDir> mScratch;
};

void TestUrlManagement::initTestCase()
{
    // Switches QStandardPaths to its test locations, so that the run does not work on the user's
    // own settings.
    QStandardPaths::setTestModeEnabled(true);
    HTTPCurl::setCookiepath(mCertificates.path() + QStringLiteral("/cookies"));
    using namespace httplib;
    mServer.Get("/ok", [](const Request &, Response &res) { res.set_content("hello", "text/plain"); });
    mServer.Get("/method", [](const Request &, Response &res) { res.status = 405; });
    mServer.Get("/missing", [](const Request &, Response &res) { res.status = 404; });
    mServer.Get("/to-missing", [](const Request &, Response &res) { res.set_redirect("/missing"); });
    // The target comes from the query, already percent-decoded by httplib, so this one handler can
    // redirect to any address a data row names, whatever its scheme.
    mServer.Get("/to", [](const Request &req, Response &res) { res.set_redirect(req.get_param_value("to")); });
    // Reports its arrival, then keeps the request open until releaseHanging() is called or 30 s
    // have passed. wait_for gives up the mutex while it sleeps; otherwise neither
    // waitHangingArrived() nor releaseHanging() could get hold of it.
    mServer.Get("/hang", [this](const Request &, Response &res) {
        std::unique_lock<std::mutex> locker(mMutex);
        mHangingArrived = true;
        mCondition.notify_all();
        mCondition.wait_for(locker, std::chrono::milliseconds(GenerousMs), [this] { return mReleased; });
        res.set_content("late", "text/plain");
    });
    mPort = mServing.start(mServer);
    QVERIFY(mPort > 0);

    QString why;
    // The authority has to write its files first, since the TLS server is built from the paths of
    // its certificate and key.
    QVERIFY2(mAuthority.create(mCertificates.path(), &why), qPrintable(why));
    mSecureServer = std::make_unique<SSLServer>(mAuthority.serverCertificate().toLocal8Bit().constData(),
                                                mAuthority.serverKey().toLocal8Bit().constData());
    QVERIFY(mSecureServer->is_valid());
    mSecureServer->Get("/ok", [](const Request &, Response &res) { res.set_content("hello", "text/plain"); });
    mSecurePort = mSecureServing.start(*mSecureServer);
    QVERIFY(mSecurePort > 0);
}

// Releases the handler before stopping the servers: a request still parked in /hang would
// otherwise occupy its server thread for up to 30 s.
void TestUrlManagement::cleanupTestCase()
{
    releaseHanging();
    mServing.stop();
    mSecureServing.stop();
    HTTPCurl::setCertificateAuthorityFile(QString());
}

// Runs before each test and each data row. The flags are reset under the mutex because server
// threads use them too; cleanup leaves mReleased true, and with that value /hang would answer at
// once.
void TestUrlManagement::init()
{
    mScratch = std::make_unique<QTemporaryDir>();
    QVERIFY(mScratch->isValid());
    const std::lock_guard<std::mutex> locker(mMutex);
    mHangingArrived = false;
    mReleased = false;
}

// Runs after each test, also when a check failed and returned early. The answerer goes first, as
// it may hold references to locals of the finished test. The project is closed and objects waiting
// on deleteLater() are destroyed before the folder is removed, so they go while their files still
// exist.
void TestUrlManagement::cleanup()
{
    DialogBase::setTestAnswerer({});
    releaseHanging();
    Project::instance()->closeProject();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    mScratch.reset();
}

// The flag is set under the mutex, so a handler cannot miss the change between testing it and
// falling asleep. It stays set until the next init, so a later /hang in the same test no longer
// waits.
void TestUrlManagement::releaseHanging()
{
    const std::lock_guard<std::mutex> locker(mMutex);
    mReleased = true;
    mCondition.notify_all();
}

// Blocks until the request has really reached the server. The flag is tested before sleeping, so
// an arrival ahead of the call returns true at once; after 30 s without one the result is false.
bool TestUrlManagement::waitHangingArrived()
{
    std::unique_lock<std::mutex> locker(mMutex);
    return mCondition.wait_for(locker, std::chrono::milliseconds(GenerousMs), [this] { return mHangingArrived; });
}

// Writes the project through a temporary Project and then opens the folder in the shared instance,
// so tests start from what was read back from disk. Opening is not tried after a failed save.
// Another name gives a second project in the same scratch folder. Like the other helpers it
// reports by return value, since QVERIFY leaves with a bare return and so fits only void
// functions.
bool TestUrlManagement::openProject(const QString &bannerUrl, const QString &name)
{
    const QString folder = mScratch->path() + QLatin1Char('/') + name + QLatin1Char('/');
    QDir().mkpath(folder + QStringLiteral("elements/pages"));
    Project record;
    record.localizationProperties()->initDefaultLangs(QStringLiteral("fr"));
    if (!bannerUrl.isEmpty())
        record.cookieBannerSettings()->link()->setTarget(urlRefs({bannerUrl}).first());
    return record.saveNewProject(folder + Project::projectFileName())
        && Project::instance()->openProject(folder, false);
}

// Saves into the shared project, so openProject() has to come first. The pre-increment numbers
// photos from 1: two targets give photo1.jpg and photo2.jpg. Equal targets stay separate photos,
// which is how a test gets one value used several times.
bool TestUrlManagement::writeAlbum(const QString &key, const QList<EntityRef *> &targets)
{
    GalleryObject album;
    int number = 0;
    for (EntityRef *target : targets) {
        auto *photo = new ImageGallery(QStringLiteral("photo%1.jpg").arg(++number));
        photo->link()->setTarget(target);
        album.appendImage(photo);
    }
    return album.save(key, Project::instance());
}

// Creates one reference per string, in order, and keeps duplicates and empty strings. Nothing here
// deletes the references; callers hand them on as link targets.
QList<EntityRef *> TestUrlManagement::urlRefs(const QStringList &urls)
{
    QList<EntityRef *> references;
    for (const QString &url : urls) {
        auto *reference = new EntityUrl_www;
        reference->setKey(url);
        references << reference;
    }
    return references;
}

// Gives each key a page with the fixture's layout, so the same references occur in several files.
// Stops at the first page that cannot be created, loaded or saved; the pages written before it
// stay.
bool TestUrlManagement::writeFixturePages(const QStringList &keys)
{
    const QString fixture = TestSupport::fixturesDir(QStringLiteral("src")) + QStringLiteral("explorers_page_with_references.xml");
    for (const QString &key : keys) {
        const auto page = createPage(Project::instance(), key);
        if (!page || !page->layout()->load(fixture, QStringLiteral("PAGE")) || !page->save(Project::instance()))
            return false;
    }
    return true;
}

// Runs one thread to its end and returns a row per urlChecked signal, holding address, validity
// and error text. The spies are attached before start(), or a quick result could be emitted
// unseen. The local owner deletes the thread when the function returns.
QList<QVariantList> TestUrlManagement::runThread(const QStringList &urls)
{
    QObject owner;
    auto *thread = new UrlValidityThread(&owner);
    thread->setUrls(urls);
    QSignalSpy results(thread, &UrlValidityThread::urlChecked);
    QSignalSpy finished(thread, &QThread::finished);
    thread->start();
    // A timeout is only logged here; the callers notice missing results by comparing the number of
    // rows with 1.
    if (!finished.wait(GenerousMs))
        qWarning() << "check thread did not finish";
    QCoreApplication::processEvents();
    QList<QVariantList> all;
    for (const QList<QVariant> &result : qAsConst(results))
        all << result;
    return all;
}

// serverAnswers fills in the markers in braces. The two TLS rows share one address and differ only
// in trusting the test authority, so that setting alone must turn the result. A 405 is expected to
// count as valid and a 404 is not, and a redirect is judged by its final answer: /to-missing has
// to fail with 404.
void TestUrlManagement::serverAnswers_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("trustTestAuthority");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("errorPart");

    QTest::newRow("200") << "http://127.0.0.1:{web}/ok" << false << true << QString();
    QTest::newRow("405 to a request without body") << "http://127.0.0.1:{web}/method" << false << true << QString();
    QTest::newRow("404") << "http://127.0.0.1:{web}/missing" << false << false << "(HTTP 404)";
    QTest::newRow("redirect to 404") << "http://127.0.0.1:{web}/to-missing" << false << false << "(HTTP 404)";
    QTest::newRow("redirect to 200") << "http://127.0.0.1:{web}/to?to=/ok" << false << true << QString();
    QTest::newRow("blanks around") << "  http://127.0.0.1:{web}/ok " << false << true << QString();
    QTest::newRow("host and port without scheme") << "localhost:{web}/ok" << false << true << QString();
    QTest::newRow("closed port") << "http://127.0.0.1:{closed}/" << false << false << "onnect";
    QTest::newRow("certificate of an unknown authority") << "https://127.0.0.1:{tls}/ok" << false << false << "certificate";
    QTest::newRow("certificate of a trusted authority") << "https://127.0.0.1:{tls}/ok" << true << true << QString();
}

void TestUrlManagement::serverAnswers()
{
    QFETCH(QString, address);
    QFETCH(bool, trustTestAuthority);
    QFETCH(bool, valid);
    QFETCH(QString, errorPart);
    address.replace(QStringLiteral("{web}"), QString::number(mPort));
    address.replace(QStringLiteral("{closed}"), QString::number(TestSupport::freePort()));
    address.replace(QStringLiteral("{tls}"), QString::number(mSecurePort));
    // The setting is shared by all of HTTPCurl and must be in place before the thread starts. It
    // is put back ahead of the checks below, since a failing check returns at once and would leave
    // it to the next row.
    HTTPCurl::setCertificateAuthorityFile(trustTestAuthority ? mAuthority.caCertificate() : QString());

    const QList<QVariantList> results = runThread({address});
    HTTPCurl::setCertificateAuthorityFile(QString());
    QCOMPARE(results.size(), 1);
    // The address comes back exactly as it was given: the row with blanks around it must succeed
    // and still report those blanks.
    QCOMPARE(results.at(0).at(0).toString(), address);
    const QString error = results.at(0).at(2).toString();
    QVERIFY2(results.at(0).at(1).toBool() == valid, qPrintable(error));
    if (valid)
        QVERIFY(error.isEmpty());
    else
        QVERIFY2(error.contains(errorPart, Qt::CaseInsensitive), qPrintable(error));
}

// The first four rows must be refused for their own scheme. The redirect rows start as plain http,
// pass that test and are stopped only at the scheme of the target, hence the other error text.
// Their targets are percent-encoded so that they travel as one query value.
void TestUrlManagement::otherSchemesSendNothing_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("errorPart");
    const QString refused = QStringLiteral("Only http and https addresses can be checked");
    const QString unsupported = QStringLiteral("Unsupported protocol");
    QTest::newRow("gopher") << "gopher://127.0.0.1:{raw}/_x" << refused;
    QTest::newRow("gopher upper case") << "GOPHER://127.0.0.1:{raw}/_x" << refused;
    QTest::newRow("dict") << "dict://127.0.0.1:{raw}/d:x" << refused;
    QTest::newRow("file") << "file:///etc/hostname" << refused;
    QTest::newRow("redirect to gopher") << "http://127.0.0.1:{web}/to?to=gopher%3A%2F%2F127.0.0.1%3A{raw}%2F_x" << unsupported;
    QTest::newRow("redirect to dict") << "http://127.0.0.1:{web}/to?to=dict%3A%2F%2F127.0.0.1%3A{raw}%2Fd%3Ax" << unsupported;
    QTest::newRow("redirect to file") << "http://127.0.0.1:{web}/to?to=file%3A%2F%2F%2Fetc%2Fhostname" << unsupported;
    // libcurl follows ftp by default.
    QTest::newRow("redirect to ftp") << "http://127.0.0.1:{web}/to?to=ftp%3A%2F%2F127.0.0.1%3A{raw}%2Fx" << unsupported;
}

void TestUrlManagement::otherSchemesSendNothing()
{
    QFETCH(QString, address);
    QFETCH(QString, errorPart);
    RawListener listener;
    QVERIFY(listener.start());
    address.replace(QStringLiteral("{web}"), QString::number(mPort));
    address.replace(QStringLiteral("{raw}"), QString::number(listener.port()));

    const QList<QVariantList> results = runThread({address});
    // Runs the event loop a little longer so that the listener would notice a late connection;
    // without this a count of 0 could be read too early. In the file rows the listener is not
    // addressed, and there the error text is what tells.
    QTest::qWait(100);
    QCOMPARE(results.size(), 1);
    QVERIFY(!results.at(0).at(1).toBool());
    const QString error = results.at(0).at(2).toString();
    QVERIFY2(error.contains(errorPart, Qt::CaseInsensitive), qPrintable(error));
    QCOMPARE(listener.connections(), 0);
    QCOMPARE(listener.bytes(), qint64(0));
}

void TestUrlManagement::logKeepsOneRecordPerUrl()
{
    QVERIFY(openProject());
    const QDateTime earlier = QDateTime::currentDateTime().addDays(-1);
    UrlValidityCheckLog log;
    QVERIFY(!log.oldestCheckDate().isValid());
    UrlValidityInfo first;
    first.url = UrlValidityCheckLog::normalizedUrl(QStringLiteral(" http://a.example/ "));
    first.date_checking = earlier;
    first.error = QStringLiteral("Resource not found");
    log.update(first);
    UrlValidityInfo later;
    // The blanks here differ from those stored above, so this shows that a lookup ignores them.
    // later is filled from the stored record and then changed, so the next update replaces that
    // record instead of adding one.
    QVERIFY(log.find(QStringLiteral("http://a.example/  "), later));
    QCOMPARE(later.error, first.error);
    later.date_checking = QDateTime::currentDateTime();
    later.valid = true;
    later.error.clear();
    log.update(later);
    UrlValidityInfo other;
    other.url = QStringLiteral("http://B.example/");
    other.date_checking = earlier.addSecs(60);
    log.update(other);
    QCOMPARE(log.entries().size(), 2);
    // The first record now carries the current time, so the oldest date is that of the other one:
    // yesterday plus 60 s.
    QCOMPARE(log.oldestCheckDate(), other.date_checking);

    // Read back as written; the URL list of the site decides what stays, case included.
    QVERIFY(log.save(Project::instance()));
    UrlValidityCheckLog read;
    read.load(Project::instance());
    QCOMPARE(read.entries().size(), 2);
    UrlValidityInfo found;
    QVERIFY(read.find(QStringLiteral("http://a.example/"), found));
    QVERIFY(found.valid);
    // Compared in whole seconds, so milliseconds lost in the file would not matter.
    QCOMPARE(found.date_checking.toSecsSinceEpoch(), later.date_checking.toSecsSinceEpoch());
    // The stored B.example is not the b.example of this list, so that record goes and one of two
    // is left.
    read.keepOnly({QStringLiteral("http://a.example/"), QStringLiteral("http://b.example/")});
    QCOMPARE(read.entries().size(), 1);
    read.remove(QStringLiteral(" http://a.example/"));
    QVERIFY(read.entries().isEmpty());

    // A damaged file is an empty log.
    QVERIFY(TestSupport::writeFile(UrlValidityCheckLog::filePath(Project::instance()), "<UrlValidityCheckLog><url_"));
    read.load(Project::instance());
    QVERIFY(read.entries().isEmpty());
}

// A run over every kind of answer: the rows, the summary and the written log.
void TestUrlManagement::checkAllWritesTheLog()
{
    RawListener listener;
    QVERIFY(listener.start());
    // Two good addresses and five bad ones; the 7 rows and the "5 url(s)" of the summary further
    // down follow from these two lists.
    const QStringList valid{url(QStringLiteral("/ok")), url(QStringLiteral("/method"))};
    const QStringList invalid{url(QStringLiteral("/missing")), url(QStringLiteral("/to-missing")),
                              QStringLiteral("http://127.0.0.1:%1/").arg(TestSupport::freePort()),
                              QStringLiteral("gopher://127.0.0.1:%1/_x").arg(listener.port()),
                              QStringLiteral("file:///etc/hostname")};
    QVERIFY(openProject());
    QVERIFY(writeAlbum(QStringLiteral("p_album_a"), urlRefs(valid + invalid)));
    // A record of a URL the site no longer uses, and one of a URL it uses.
    UrlValidityCheckLog old;
    UrlValidityInfo gone;
    gone.url = QStringLiteral("http://gone.example/");
    gone.date_checking = QDateTime::currentDateTime().addDays(-3);
    old.update(gone);
    UrlValidityInfo known;
    known.url = url(QStringLiteral("/missing"));
    known.date_checking = QDateTime::currentDateTime().addDays(-2);
    known.valid = true;
    old.update(known);
    QVERIFY(old.save(Project::instance()));

    WidgetManagement_Url widget;
    TableUrlWidget *table = widget.urlTable();
    QCOMPARE(table->rowCount(), 7);
    // The row takes its state from the saved record, which says valid although the server answers
    // 404, so the run below has to turn it into a failure.
    QCOMPARE(table->rowState(table->rowOfUrl(url(QStringLiteral("/missing")))), int(TableUrlWidget::RowValid));
    // Of the two saved records only the one for /missing is left, because gone.example is not used
    // by the site.
    QCOMPARE(table->checkLog().entries().size(), 1);
    QSignalSpy finished(table, &TableUrlWidget::checkingFinished);
    widget.findChild<Button *>(QStringLiteral("bt_check_urls"))->click();
    QCOMPARE(table->checkingState(), int(TableUrlWidget::Checking));
    QCOMPARE(widget.checkSummaryLabel()->text(), QStringLiteral("Checking in progress..."));
    // A second press while the tests run starts nothing.
    const int threads = table->findChildren<UrlValidityThread *>().size();
    table->checkAllUrls();
    QCOMPARE(table->findChildren<UrlValidityThread *>().size(), threads);

    QVERIFY(finished.wait(GenerousMs));
    QCOMPARE(table->checkingState(), int(TableUrlWidget::Done));
    for (const QString &address : valid)
        QCOMPARE(table->rowState(table->rowOfUrl(address)), int(TableUrlWidget::RowValid));
    for (const QString &address : invalid) {
        const int row = table->rowOfUrl(address);
        QCOMPARE(table->rowState(row), int(TableUrlWidget::RowFailed));
        QVERIFY(!table->item(row, 2)->text().isEmpty());
    }
    // The gopher address points at this listener; a count of 0 shows that it was refused without a
    // connection.
    QCOMPARE(listener.connections(), 0);
    QVERIFY(widget.checkSummaryLabel()->text().startsWith(QStringLiteral("5 url(s) are not valid !\nOldest check datetime : ")));

    // The file is examined as XML and not through UrlValidityCheckLog, so a change of format
    // shared by save() and load() would still be noticed. The names and the order of the member
    // elements are compared too.
    const QString file = UrlValidityCheckLog::filePath(Project::instance());
    SL_REQUIRE_PROGRAM(xmllint, "xmllint");
    const TestSupport::ProcessResult lint = TestSupport::run(xmllint, {QStringLiteral("--noout"), file});
    QVERIFY2(lint.exitCode == 0, lint.err.constData());
    QDomDocument document;
    QVERIFY(document.setContent(TestSupport::readFile(file)));
    const QDomElement root = document.documentElement();
    QCOMPARE(root.tagName(), QStringLiteral("UrlValidityCheckLog"));
    QVERIFY(!root.hasAttributes());
    const QDomElement list = root.firstChildElement(QStringLiteral("url_checking_infos"));
    QCOMPARE(list.attribute(QStringLiteral("type")), QStringLiteral("List[UrlValidityInfo]"));
    QStringList logged;
    for (QDomElement item = list.firstChildElement(); !item.isNull(); item = item.nextSiblingElement()) {
        QCOMPARE(item.tagName(), QStringLiteral("ITEM"));
        QStringList members;
        for (QDomElement member = item.firstChildElement(); !member.isNull(); member = member.nextSiblingElement())
            members << member.tagName();
        QCOMPARE(members, (QStringList{"url", "date_checking", "valid", "error"}));
        logged << item.firstChildElement(QStringLiteral("url")).attribute(QStringLiteral("val"));
        const bool isValid = item.firstChildElement(QStringLiteral("valid")).attribute(QStringLiteral("val")) == QLatin1String("true");
        QCOMPARE(isValid, valid.contains(logged.last()));
    }
    // The order of the records in the log is left open, so both lists are sorted before they are
    // compared.
    logged.sort();
    QStringList expected = valid + invalid;
    expected.sort();
    QCOMPARE(logged, expected);

    // The log is read back on the next opening.
    WidgetManagement_Url again;
    // No check has run in this second widget, so its five failures can only come from the log.
    QCOMPARE(again.urlTable()->invalidUrls().size(), 5);
    QVERIFY(again.urlTable()->uncheckedUrls().isEmpty());
}

void TestUrlManagement::closingStopsHangingChecks_data()
{
    QTest::addColumn<bool>("programQuits");
    QTest::newRow("the manager closes") << false;
    QTest::newRow("the program quits") << true;
}

// The banner's URL hangs and the album's answers, so one request is surely in flight when the
// closing begins. One row destroys the widget; the other only sends the quit signal and leaves the
// widget alive, so the threads have to react to that signal by themselves.
void TestUrlManagement::closingStopsHangingChecks()
{
    QFETCH(bool, programQuits);
    QVERIFY(openProject(url(QStringLiteral("/hang"))));
    QVERIFY(writeAlbum(QStringLiteral("p_album_a"), urlRefs({url(QStringLiteral("/ok"))})));
    auto widget = std::make_unique<WidgetManagement_Url>();
    TableUrlWidget *table = widget->urlTable();
    QCOMPARE(table->rowCount(), 2);
    table->checkAllUrls();
    QVERIFY(waitHangingArrived());
    // Guarded pointers, because closing may delete the threads; a pointer that has become null
    // counts as ended below.
    QList<QPointer<UrlValidityThread>> threads;
    for (UrlValidityThread *thread : table->findChildren<UrlValidityThread *>())
        threads << thread;
    QVERIFY(!threads.isEmpty());

    // No edit while a test runs.
    QStringList warnings;
    DialogBase::setTestAnswerer([&warnings](QDialog &dialog) {
        if (auto *box = qobject_cast<QMessageBox *>(&dialog))
            warnings << box->text();
        return int(QMessageBox::Ok);
    });
    // A row is selected first, so that the refusal is due to the running check and not to a
    // missing selection.
    table->setCurrentCell(table->rowOfUrl(url(QStringLiteral("/hang"))), 0);
    widget->editUrl();
    QCOMPARE(warnings, QStringList{QStringLiteral("Checking in progress")});

    QElapsedTimer closing;
    closing.start();
    // aboutToQuit is a private signal that cannot be emitted from here, so it is invoked by name.
    // The application itself goes on running, and the time taken includes the slots called
    // directly.
    if (programQuits)
        QVERIFY(QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit"));
    else
        widget.reset();
    const qint64 elapsed = closing.elapsed();
    qInfo() << "closing with a test in progress took" << elapsed << "ms";
    QTRY_VERIFY_WITH_TIMEOUT(std::all_of(threads.cbegin(), threads.cend(), [](const QPointer<UrlValidityThread> &thread) {
                                 return thread.isNull() || !thread->isRunning();
                             }),
                             1000);
    // The server holds its answer for 30 s: the request was aborted, not waited for.
    QVERIFY2(elapsed < 5000, qPrintable(QString::number(elapsed)));
}

// A server that accepts and never answers: each request runs out of time, a few run at once,
// every row reports, and the run ends and writes its log without anyone closing anything.
void TestUrlManagement::silentServerEndsTheRunOnItsOwn()
{
    RawListener silent;
    QVERIFY(silent.start());
    QStringList silentUrls;
    // page1 to page6 are already in sorted order, which the comparison with the sorted log at the
    // end depends on. A tenth page would sort before page2 and break it.
    for (int i = 1; i <= 6; ++i)
        silentUrls << QStringLiteral("http://127.0.0.1:%1/page%2").arg(silent.port()).arg(i);
    QVERIFY(openProject());
    QVERIFY(writeAlbum(QStringLiteral("p_album_a"), urlRefs(silentUrls + QStringList{url(QStringLiteral("/ok"))})));
    WidgetManagement_Url widget;
    TableUrlWidget *table = widget.urlTable();
    QCOMPARE(table->rowCount(), 7);
    // Two rows with one URL, as an edit leaves them.
    const int twin = table->rowOfUrl(url(QStringLiteral("/ok")));
    // This was the /ok row. From here on seven rows share six addresses, hence 7 failed rows but
    // only 6 connections and 6 log records.
    table->setUrlAt(twin, silentUrls.first());

    QSignalSpy finished(table, &TableUrlWidget::checkingFinished);
    table->checkAllUrls();
    // Seven rows, six URLs: a few workers take them in turn.
    QCOMPARE(table->findChildren<UrlValidityThread *>().size(), 4);
    // With four workers and six addresses, two addresses have to wait for a free worker. The run
    // therefore takes longer than the time limit of one request, and the wait is three times the
    // usual one.
    QVERIFY(finished.wait(3 * GenerousMs));
    QCOMPARE(finished.count(), 1);
    QCOMPARE(table->checkingState(), int(TableUrlWidget::Done));
    QVERIFY(table->isIdle());
    for (int row = 0; row < table->rowCount(); ++row) {
        QCOMPARE(table->rowState(row), int(TableUrlWidget::RowFailed));
        const QString message = table->item(row, 2)->text();
        QVERIFY2(message.contains(QStringLiteral("did not answer")), qPrintable(message));
    }
    // The twin row must get its message without a request of its own, which the number of
    // connections below confirms.
    QCOMPARE(table->item(twin, 2)->text(), table->item(0, 2)->text());
    // Each URL asked once.
    QCOMPARE(silent.connections(), silentUrls.size());

    UrlValidityCheckLog written;
    written.load(Project::instance());
    QStringList logged;
    for (const UrlValidityInfo &info : written.entries()) {
        QVERIFY(!info.valid);
        logged << info.url;
    }
    logged.sort();
    QCOMPARE(logged, silentUrls);
}

// The long address is used by the banner and the album, and the e-mail address by two photos; each
// must give one row. The empty URL and the e-mail of three blanks must give none.
void TestUrlManagement::listsEveryValueOnce()
{
    // 20 characters plus 90 make 110, more than the 80 that the cell shows before its dots; the
    // tooltip has to keep the full text.
    const QString longUrl = QStringLiteral("https://example.org/") + QString(90, QLatin1Char('a'));
    QVERIFY(openProject(longUrl));
    auto *blankMail = new EntityMail;
    blankMail->setKey(QStringLiteral("   "));
    auto *mail = new EntityMail;
    mail->setKey(QStringLiteral("a@x.org"));
    auto *sameMail = new EntityMail;
    sameMail->setKey(QStringLiteral("a@x.org"));
    QVERIFY(writeAlbum(QStringLiteral("p_album_a"), urlRefs({longUrl, QString()}) + QList<EntityRef *>{blankMail, mail, sameMail}));

    WidgetManagement_Url widget;
    TableUrlWidget *urls = widget.urlTable();
    QCOMPARE(urls->urls(), QStringList{longUrl});
    QCOMPARE(urls->item(0, 0)->text(), longUrl.left(80) + QStringLiteral("..."));
    QCOMPARE(urls->item(0, 0)->toolTip(), longUrl);
    // Asking for a row past the end is allowed and gives an empty text.
    QCOMPARE(urls->urlAt(1), QString());
    QCOMPARE(widget.checkSummaryLabel()->text(), QStringLiteral("1 url(s) are not checked !\n"));
    TableEmailWidget *emails = widget.emailTable();
    QCOMPARE(emails->rowCount(), 1);
    QCOMPARE(emails->emailAt(0), QStringLiteral("a@x.org"));
    // The edit button follows the current row and stays off until one is selected.
    QVERIFY(!widget.findChild<QToolButton *>(QStringLiteral("bt_edit_email"))->isEnabled());
    emails->setCurrentCell(0, 0);
    QVERIFY(widget.findChild<QToolButton *>(QStringLiteral("bt_edit_email"))->isEnabled());

    // Replaces the shared project with an empty one in the same scratch folder, under another
    // name.
    QVERIFY(openProject(QString(), QStringLiteral("empty")));
    WidgetManagement_Url empty;
    QVERIFY2(empty.urlTable()->hasNoUrl(), qPrintable(empty.urlTable()->urls().join(" ")));
    QVERIFY(empty.emailTable()->hasNoEmail());
    QVERIFY(!empty.findChild<Button *>(QStringLiteral("bt_check_urls"))->isEnabled());
    QVERIFY(!empty.findChild<QToolButton *>(QStringLiteral("bt_edit_url"))->isEnabled());
    QCOMPARE(empty.checkSummaryLabel()->text(), QString());
}

// One edit must reach two pages and an album and leave the other album byte for byte as it was.
// Both addresses start with a valid record in the log, which is why the summary first says that
// all are valid.
void TestUrlManagement::editUrlRewritesPagesAndAlbums()
{
    const QString newUrl = QStringLiteral("https://example.org/New");
    QVERIFY(openProject());
    Project *project = Project::instance();
    QVERIFY(writeFixturePages({QStringLiteral("pages/a.xml"), QStringLiteral("pages/b.xml")}));
    QVERIFY(writeAlbum(QStringLiteral("p_album_a"), urlRefs({FixtureUrl})));
    QVERIFY(writeAlbum(QStringLiteral("p_album_other"), urlRefs({QStringLiteral("https://example.org/Other")})));
    const QString otherAlbum = GalleryObject::galleryFilePath(QStringLiteral("p_album_other"), project);
    const QByteArray otherBefore = TestSupport::readFile(otherAlbum);
    UrlValidityCheckLog log;
    for (const QString &address : {FixtureUrl, QStringLiteral("https://example.org/Other")}) {
        UrlValidityInfo info;
        info.url = address;
        info.date_checking = QDateTime::currentDateTime();
        info.valid = true;
        log.update(info);
    }
    QVERIFY(log.save(project));

    WidgetManagement_Url widget;
    TableUrlWidget *table = widget.urlTable();
    const int row = table->rowOfUrl(FixtureUrl);
    QVERIFY(row >= 0);
    QCOMPARE(table->rowState(row), int(TableUrlWidget::RowValid));
    QVERIFY(widget.checkSummaryLabel()->text().startsWith(QStringLiteral("All urls are valid !\n")));
    int dialogs = 0;
    // Counts each dialog, so an unexpected warning beside the edit dialog would make the total 2
    // and fail the test. The blanks around the typed address must not reach the table.
    DialogBase::setTestAnswerer([&dialogs, &newUrl](QDialog &dialog) {
        ++dialogs;
        auto *edit = qobject_cast<EditUrlDialog *>(&dialog);
        if (!edit)
            return int(QMessageBox::Ok);
        edit->lineEdit()->setText(QStringLiteral("  ") + newUrl + QStringLiteral(" "));
        edit->accept();
        return dialog.result();
    });
    table->setCurrentCell(row, 0);
    widget.findChild<QToolButton *>(QStringLiteral("bt_edit_url"))->click();

    QCOMPARE(dialogs, 1);
    for (const QString &key : {QStringLiteral("pages/a.xml"), QStringLiteral("pages/b.xml")}) {
        const QByteArray page = TestSupport::readFile(project->keyPath(Project::ElementsFolder, key));
        QVERIFY(page.contains(newUrl.toUtf8()));
        QVERIFY(!page.contains(FixtureUrl.toUtf8()));
    }
    const QByteArray album = TestSupport::readFile(GalleryObject::galleryFilePath(QStringLiteral("p_album_a"), project));
    QVERIFY(album.contains(newUrl.toUtf8()) && !album.contains(FixtureUrl.toUtf8()));
    QCOMPARE(TestSupport::readFile(otherAlbum), otherBefore);

    // The row keeps its place under the new address but loses its valid state, since the log knows
    // nothing about that address. The other URL keeps its record, so exactly one is unchecked.
    QCOMPARE(table->urlAt(row), newUrl);
    QCOMPARE(table->item(row, 0)->toolTip(), newUrl);
    QCOMPARE(table->rowState(row), int(TableUrlWidget::RowNotChecked));
    QVERIFY(table->item(row, 1)->icon().isNull());
    QCOMPARE(table->uncheckedUrls(), QStringList{newUrl});
    QVERIFY(widget.checkSummaryLabel()->text().startsWith(QStringLiteral("1 url(s) are not checked !\n")));

    // A second edit of the row starts from the new value.
    QString seen;
    DialogBase::setTestAnswerer([&seen](QDialog &dialog) {
        if (auto *edit = qobject_cast<EditUrlDialog *>(&dialog))
            seen = edit->lineEdit()->text();
        return int(QDialog::Rejected);
    });
    widget.editUrl();
    QCOMPARE(seen, newUrl);
}

void TestUrlManagement::editUrlWarnsAboutUnwritablePage_data()
{
    QTest::addColumn<bool>("folder");
    QTest::newRow("page file replaced by a folder") << true;
    QTest::newRow("page file no longer readable") << false;
}

// Only one of two pages can be rewritten. The other must be changed all the same, and the single
// warning has to name just the page that failed.
void TestUrlManagement::editUrlWarnsAboutUnwritablePage()
{
    QFETCH(bool, folder);
    const QString newUrl = QStringLiteral("https://example.org/New");
    QVERIFY(openProject());
    Project *project = Project::instance();
    QVERIFY(writeFixturePages({QStringLiteral("pages/a.xml"), QStringLiteral("pages/b.xml")}));
    const QString pageB = project->keyPath(Project::ElementsFolder, QStringLiteral("pages/b.xml"));
    WidgetManagement_Url widget;
    TableUrlWidget *table = widget.urlTable();
    // The page's file gives way to a folder, or is damaged, once the manager is open.
    if (folder) {
        QVERIFY(QFile::remove(pageB));
        QVERIFY(QDir().mkpath(pageB));
    } else {
        QVERIFY(TestSupport::writeFile(pageB, "<PAGE><broken"));
    }

    QStringList warnings;
    // Warnings and the edit dialog arrive through the same callback. Message boxes are sorted out
    // first and their text kept; what is left is taken for the edit dialog without a null test.
    DialogBase::setTestAnswerer([&warnings, &newUrl](QDialog &dialog) {
        if (auto *box = qobject_cast<QMessageBox *>(&dialog)) {
            warnings << box->text();
            return int(QMessageBox::Ok);
        }
        auto *edit = qobject_cast<EditUrlDialog *>(&dialog);
        edit->lineEdit()->setText(newUrl);
        edit->accept();
        return dialog.result();
    });
    table->setCurrentCell(table->rowOfUrl(FixtureUrl), 0);
    widget.editUrl();

    QCOMPARE(warnings.size(), 1);
    QVERIFY2(warnings.at(0).contains(QStringLiteral("pages/b.xml")), qPrintable(warnings.at(0)));
    QVERIFY(!warnings.at(0).contains(QStringLiteral("pages/a.xml")));
    QVERIFY(TestSupport::readFile(project->keyPath(Project::ElementsFolder, QStringLiteral("pages/a.xml"))).contains(newUrl.toUtf8()));
    // The obstacle must still be what it was: the folder was not replaced by a file, nor the
    // damaged file by a folder.
    QCOMPARE(QFileInfo(pageB).isDir(), folder);
}

void TestUrlManagement::editEmailRewritesAlbums()
{
    QVERIFY(openProject());
    auto *mail = new EntityMail;
    mail->setKey(QStringLiteral("a@x.org"));
    // A URL of the same text is no address.
    QVERIFY(writeAlbum(QStringLiteral("p_album_a"), urlRefs({QStringLiteral("a@x.org")}) + QList<EntityRef *>{mail}));
    WidgetManagement_Url widget;
    QCOMPARE(widget.urlTable()->rowCount(), 1);
    QCOMPARE(widget.emailTable()->rowCount(), 1);
    DialogBase::setTestAnswerer([](QDialog &dialog) {
        auto *edit = qobject_cast<EditEmailDialog *>(&dialog);
        if (!edit)
            return int(QMessageBox::Ok);
        edit->lineEdit()->setText(QStringLiteral("b@x.org"));
        edit->accept();
        return dialog.result();
    });
    widget.emailTable()->setCurrentCell(0, 0);
    widget.editEmail();
    QCOMPARE(widget.emailTable()->emailAt(0), QStringLiteral("b@x.org"));
    // The new text comes from the e-mail and the old one from the URL, so both in one file show
    // that the edit goes by the kind of reference and not by the text alone.
    const QByteArray album = TestSupport::readFile(GalleryObject::galleryFilePath(QStringLiteral("p_album_a"), Project::instance()));
    QVERIFY(album.contains("b@x.org"));
    // The URL kept its text.
    QVERIFY(album.contains("a@x.org"));
    QCOMPARE(widget.urlTable()->urlAt(0), QStringLiteral("a@x.org"));
}

void TestUrlManagement::editDialogsRefuseEmptyAndTrim_data()
{
    QTest::addColumn<bool>("email");
    QTest::newRow("url") << false;
    QTest::newRow("email") << true;
}

void TestUrlManagement::editDialogsRefuseEmptyAndTrim()
{
    QFETCH(bool, email);
    const QString start = email ? QStringLiteral("a@x.org") : QStringLiteral("http://a.example/");
    const QString typed = email ? QStringLiteral(" b@x.org ") : QStringLiteral("  http://b.example/ ");
    // The dialog writes its result into this variable on acceptance. It is declared before the
    // dialog and therefore outlives it.
    QString value = start;
    std::unique_ptr<Dialog> dialog;
    LineEditSLRC *edit = nullptr;
    if (email) {
        auto *emailDialog = new EditEmailDialog(nullptr, value);
        edit = emailDialog->lineEdit();
        dialog.reset(emailDialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Edit email"));
        QVERIFY(edit->validator());
    } else {
        auto *urlDialog = new EditUrlDialog(nullptr, value);
        edit = urlDialog->lineEdit();
        dialog.reset(urlDialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Edit Url"));
        QVERIFY(!edit->validator());
    }
    QCOMPARE(edit->text(), start);

    QStringList warnings;
    // The edit dialog is never executed here, only accepted by name, so the callback meets just
    // the message box; the unchecked cast relies on that.
    DialogBase::setTestAnswerer([&warnings](QDialog &box) {
        warnings << static_cast<QMessageBox &>(box).text();
        return int(QMessageBox::Ok);
    });
    // Blanks alone count as empty: one warning, no acceptance and value untouched. The same dialog
    // then takes a real text, so a refusal must leave it usable.
    edit->setText(QStringLiteral("   "));
    QMetaObject::invokeMethod(dialog.get(), "accept");
    QCOMPARE(warnings, QStringList{QStringLiteral("This value don't be empty !")});
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
    QCOMPARE(value, start);

    edit->setText(typed);
    QMetaObject::invokeMethod(dialog.get(), "accept");
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QCOMPARE(value, typed.trimmed());
}

// The manager with a few rows in each table after a check, and without any, saved beside the
// test.
void TestUrlManagement::screenshot()
{
    // Four URLs and two e-mail addresses in all. The long address leads outside the loopback
    // servers, so its result depends on the network, and no row state is compared here.
    QVERIFY(openProject(url(QStringLiteral("/ok"))));
    auto *mail = new EntityMail;
    mail->setKey(QStringLiteral("contact@example.org"));
    auto *other = new EntityMail;
    other->setKey(QStringLiteral("sales@example.org"));
    QVERIFY(writeAlbum(QStringLiteral("p_album_a"),
                       urlRefs({url(QStringLiteral("/missing")), url(QStringLiteral("/method")),
                                QStringLiteral("https://example.org/a/very/long/address/") + QString(70, QLatin1Char('x'))})
                           + QList<EntityRef *>{mail, other}));
    FrameManagement_Url frame(nullptr, QStringLiteral("Urls and emails"));
    frame.resize(1000, 1100);
    frame.show();
    TableUrlWidget *table = frame.managementWidget()->urlTable();
    QSignalSpy finished(table, &TableUrlWidget::checkingFinished);
    table->checkAllUrls();
    QVERIFY(finished.wait(GenerousMs));
    table->setCurrentCell(0, 0);
    // Lets the event loop paint the selected row before the picture is taken.
    QTest::qWait(50);
    QVERIFY(frame.grab().save(QStringLiteral("urlmanagement.png")));

    QVERIFY(openProject(QString(), QStringLiteral("empty")));
    WidgetManagement_Url empty;
    empty.resize(800, 900);
    QVERIFY(empty.grab().save(QStringLiteral("urlmanagement_empty.png")));
}

// Locals are destroyed in reverse order: the test with its servers first, then the application,
// and the curl initializer last, after everything that makes requests. A full QApplication is
// needed because the tests build widgets.
int main(int argc, char *argv[])
{
    FetchwireInitializer curl;
    QApplication app(argc, argv);
    TestUrlManagement test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_urlmanagement.moc"
