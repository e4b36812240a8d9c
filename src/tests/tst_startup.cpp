#include "testsupport/TestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

// The program itself, offscreen, in a scratch home per run: the single-instance check, the
// project chooser closed without a choice, and the archive named on the command line. The
// program runs through its scripted entry point, whose chooser is answered through
// SITELUNE_TEST_CHOOSER, or left waiting for a person.
namespace {

// The scripted program is built in bin/, beside the program and the tests' folder.
QString program()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/SiteluneScripted");
}

class Home
{
public:
    enum Catalogue { FreshCatalogue, NoCatalogue };

    explicit Home(Catalogue catalogue = FreshCatalogue)
    {
        QDir().mkpath(run());
        QFile::setPermissions(run(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        if (catalogue == NoCatalogue)
            return;
        // A fresh catalogue, checked just now: no run reaches the web-font server.
        const QString now = QDateTime::currentDateTime().toString(Qt::ISODateWithMs);
        TestSupport::writeFile(settingsFolder() + QStringLiteral("user_settings.xml"),
                               QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<AppSettings>\n"
                                              "    <last_googlefonts_checking val=\"%1\"/>\n</AppSettings>\n")
                                   .arg(now)
                                   .toUtf8());
        TestSupport::writeFile(settingsFolder() + QStringLiteral("google.json"), R"({"items":[]})");
    }

    QString path() const { return mDir.path(); }
    QString run() const { return path() + QStringLiteral("/run"); }
    QString settingsFolder() const { return path() + QStringLiteral("/config/Zarnovia/Sitelune/"); }
    QString projectsFolder() const { return path() + QStringLiteral("/Documents/Sitelune_RC Projects/"); }
    QString log() const { return QString::fromUtf8(TestSupport::readFile(settingsFolder() + QStringLiteral("sitelune.log"))); }
    QStringList projects() const
    {
        return QDir(projectsFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    }
    // Every entry of the projects folder, hidden ones included.
    QStringList projectsFolderEntries() const
    {
        return QDir(projectsFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

    void start(QProcess &process, const QStringList &arguments, const QString &chooserAnswer = QString(),
               const QString &catalogueUrl = QString(), const QHash<QString, QString> &more = {}) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), path() + QStringLiteral("/config"));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), path() + QStringLiteral("/data"));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), path() + QStringLiteral("/cache"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), run());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.remove(QStringLiteral("SITELUNE_TEST_CHOOSER"));
        if (!chooserAnswer.isEmpty())
            environment.insert(QStringLiteral("SITELUNE_TEST_CHOOSER"), chooserAnswer);
        // A run that would download the catalogue never reaches the real server.
        environment.insert(QStringLiteral("SITELUNE_TEST_WEBFONTS_URL"),
                           catalogueUrl.isEmpty() ? QStringLiteral("http://127.0.0.1:1/google.json") : catalogueUrl);
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            environment.insert(it.key(), it.value());
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.setStandardOutputFile(QProcess::nullDevice());
        process.start(program(), arguments);
    }

    bool waitForLog(const QString &text, int timeoutMs = 30000) const
    {
        QElapsedTimer clock;
        clock.start();
        while (!log().contains(text)) {
            if (clock.elapsed() > timeoutMs)
                return false;
            QTest::qWait(50);
        }
        return true;
    }

private:
    QTemporaryDir mDir;
};

// Asks a run to end as the session would (SIGTERM) and returns its exit code, -1 when it did
// not end normally.
int terminate(QProcess &process)
{
    process.terminate();
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        return -1;
    }
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// A project archive of the fixture project, made by the zip tool: no comment names the project.
bool zipProject(const QString &archive)
{
    QTemporaryDir source;
    const QString xml = QString::fromUtf8(TestSupport::readFile(TestSupport::fixturesDir(QStringLiteral("src"))
                                                                + QStringLiteral("project_site/project.xml")));
    if (xml.isEmpty() || !TestSupport::writeFile(source.path() + QStringLiteral("/project.xml"), xml.toUtf8()))
        return false;
    QProcess zip;
    zip.setWorkingDirectory(source.path());
    zip.start(TestSupport::findProgram(QStringLiteral("zip")), {QStringLiteral("-q"), QStringLiteral("-r"),
                                                               QStringLiteral("-D"), archive, QStringLiteral(".")});
    return zip.waitForFinished() && zip.exitCode() == 0;
}

// An archive holding a project file and an entry that climbs out of any folder it is
// unpacked into.
bool zipEscapingArchive(const QString &python, const QString &archive)
{
    const QString script = QStringLiteral("import sys, zipfile\n"
                                          "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
                                          "    z.writestr('project.xml', '<PROJECT/>')\n"
                                          "    z.writestr('../evil.txt', 'out')\n");
    QProcess run;
    run.start(python, {QStringLiteral("-c"), script, archive});
    return run.waitForFinished() && run.exitCode() == 0;
}

// Accepts connections and never answers: a catalogue server that hangs, as one behind a
// dead network does.
class SilentServer
{
public:
    bool start()
    {
        QObject::connect(&mServer, &QTcpServer::newConnection, [this] {
            while (QTcpSocket *socket = mServer.nextPendingConnection())
                mHeld << socket;
        });
        return mServer.listen(QHostAddress::LocalHost, 0);
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/download/webfonts/google.json").arg(mServer.serverPort()); }
    int connections() const { return mHeld.size(); }

private:
    QTcpServer mServer;
    QList<QTcpSocket *> mHeld;
};

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT
private slots:
    void secondRunEndsWhileFirstWaitsInChooser();
    void closingChooserEndsWithoutWindow();
    void catalogueServerThatNeverAnswersDelaysNothing();
    void terminationDuringAnImportFromTheChooserEndsAtTheBound();
    void commandLineArchive_data();
    void commandLineArchive();
    void shippedProgramNamesNoTestHook();
};

void TestStartup::secondRunEndsWhileFirstWaitsInChooser()
{
    Home home;
    QProcess first;
    home.start(first, {});
    QVERIFY(first.waitForStarted());
    // The lock is taken, and the instance listens, before the chooser shows.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(home.settingsFolder() + QStringLiteral("instance.lock")), 30000);
    QTest::qWait(500);
    QCOMPARE(first.state(), QProcess::Running);

    QProcess second;
    QElapsedTimer clock;
    clock.start();
    home.start(second, {}, QStringLiteral("site"));
    QVERIFY(second.waitForFinished(30000));
    const qint64 elapsed = clock.elapsed();
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QVERIFY2(elapsed < 5000, qPrintable(QString::number(elapsed)));
    QVERIFY(home.log().contains(QLatin1String("another instance is running")));

    // The first run still waits in its chooser; the second opened nothing.
    QTest::qWait(200);
    QCOMPARE(first.state(), QProcess::Running);
    QCOMPARE(home.projects(), QStringList());
    QCOMPARE(terminate(first), 0);
    QVERIFY(home.log().contains(QLatin1String("project chooser closed without a project")));
    QVERIFY(!home.log().contains(QLatin1String("main window shown")));
}

void TestStartup::closingChooserEndsWithoutWindow()
{
    Home home;
    QProcess run;
    home.start(run, {}, QStringLiteral("close"));
    QVERIFY(run.waitForFinished(30000));
    QCOMPARE(run.exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.exitCode(), 0);
    QVERIFY(home.log().contains(QLatin1String("project chooser closed without a project")));
    QVERIFY(!home.log().contains(QLatin1String("main window shown")));
    QVERIFY(!home.log().contains(QLatin1String("Retrieve googlefont from the server")));
}

void TestStartup::catalogueServerThatNeverAnswersDelaysNothing()
{
    SilentServer catalogue;
    QVERIFY(catalogue.start());
    Home home(Home::NoCatalogue);
    QProcess run;
    home.start(run, {}, QStringLiteral("site"), catalogue.url());
    QVERIFY2(home.waitForLog(QStringLiteral("main window shown")), qPrintable(home.log()));
    // The download was asked for before the window and is still waiting for its answer.
    const QString log = home.log();
    const int asked = log.indexOf(QLatin1String("Retrieve googlefont from the server"));
    QVERIFY2(asked >= 0 && asked < log.indexOf(QLatin1String("main window shown")), qPrintable(log));
    QTRY_VERIFY_WITH_TIMEOUT(catalogue.connections() > 0, 30000);
    QVERIFY(!home.log().contains(QLatin1String("googlefont from server !")));
    QVERIFY(!home.log().contains(QLatin1String("retrieved from the server successfully")));
    // Quitting does not wait for the answer either.
    QCOMPARE(terminate(run), 0);
    QVERIFY(home.log().contains(QLatin1String("application quit")));
}

// A termination while the chooser shown at start imports an archive whose job does not return:
// the program ends at the termination's bound without the job, the cut import leaves no
// folder that lists, and the next start removes what it left.
void TestStartup::terminationDuringAnImportFromTheChooserEndsAtTheBound()
{
    SL_REQUIRE_PROGRAM(python, "python3");
    Home home;
    const QString archive = home.path() + QStringLiteral("/files/Shop.slprj");
    QVERIFY(QDir().mkpath(home.path() + QStringLiteral("/files")));
    QProcess zip;
    zip.start(python, {QStringLiteral("-c"),
                       QStringLiteral("import sys, zipfile\n"
                                      "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
                                      "    z.comment = b'Shop#codec#UTF-8'\n"
                                      "    z.writestr('project.xml', '<ROOT_MOBJECT class=\"Project\"/>')\n"
                                      "    z.writestr('elements/pages/home.xml', '<PAGE/>')\n"
                                      "    z.writestr('resources/photo.jpg', 'p' * 3000)\n"),
                       archive});
    QVERIFY(zip.waitForFinished() && zip.exitCode() == 0);

    QProcess run;
    home.start(run, {}, QString(), QString(),
               {{QStringLiteral("SITELUNE_TEST_CHOOSER_IMPORT"), archive},
                {QStringLiteral("SITELUNE_TEST_HELD_ENTRY"), QStringLiteral("resources/photo.jpg")}});
    QVERIFY2(home.waitForLog(QStringLiteral("import held at"), 120000), qPrintable(home.log()));
    run.terminate();
    // The bound is a matter of seconds; a program that waits for the held job never ends.
    const bool ended = run.waitForFinished(240000);
    if (!ended) {
        run.kill();
        run.waitForFinished();
    }
    QVERIFY2(ended, "the program waited for the held import");
    QCOMPARE(run.exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.exitCode(), 0);
    QVERIFY(home.log().contains(QLatin1String("ending with a worker still running")));
    QCOMPARE(home.projects(), QStringList());
    QVERIFY2(!home.projectsFolderEntries().isEmpty(), "the cut left nothing: it came too early to show anything");

    QProcess next;
    home.start(next, {}, QStringLiteral("close"));
    QVERIFY(next.waitForFinished(120000));
    QCOMPARE(next.exitCode(), 0);
    QCOMPARE(home.projectsFolderEntries(), QStringList());
}

void TestStartup::commandLineArchive_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("projects");
    QTest::newRow("one archive") << QStringList({"Shop.slprj"}) << QStringList({"imported_project", "site"});
    QTest::newRow("one argument, no archive") << QStringList({"notes.txt"}) << QStringList({"site"});
    QTest::newRow("two archives") << QStringList({"Shop.slprj", "Shop.slprj"}) << QStringList({"site"});
    QTest::newRow("archive reaching outside") << QStringList({"evil.slprj"}) << QStringList({"site"});
}

void TestStartup::commandLineArchive()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, projects);
    SL_REQUIRE_PROGRAM(zip, "zip");
    SL_REQUIRE_PROGRAM(python, "python3");
    Home home;
    const QString files = home.path() + QStringLiteral("/files/");
    QVERIFY(QDir().mkpath(files));
    QVERIFY(zipProject(files + QStringLiteral("Shop.slprj")));
    QVERIFY(zipEscapingArchive(python, files + QStringLiteral("evil.slprj")));
    QVERIFY(TestSupport::writeFile(files + QStringLiteral("notes.txt"), "no archive"));
    QStringList paths;
    for (const QString &argument : arguments)
        paths << files + argument;

    QProcess run;
    home.start(run, paths, QStringLiteral("site"));
    QVERIFY2(home.waitForLog(QStringLiteral("main window shown")), qPrintable(home.log()));
    QCOMPARE(terminate(run), 0);
    QCOMPARE(home.projects(), projects);
    QVERIFY(QFileInfo::exists(home.projectsFolder() + QStringLiteral("site/project.xml")));
    if (projects.contains(QStringLiteral("imported_project")))
        QVERIFY(QFileInfo::exists(home.projectsFolder() + QStringLiteral("imported_project/project.xml")));
    // Nothing of a refused archive is written, inside the projects folder or beside it.
    QVERIFY(!QFileInfo::exists(home.projectsFolder() + QStringLiteral("evil.txt")));
    QVERIFY(!QFileInfo::exists(home.path() + QStringLiteral("/Documents/evil.txt")));
}

void TestStartup::shippedProgramNamesNoTestHook()
{
    // The program and the libraries it loads, from the build tree; only the scripted entry
    // point reads the tests' variables.
    const QString bin = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/");
    const QString lib = QCoreApplication::applicationDirPath() + QStringLiteral("/../lib/");
    QStringList files({bin + QStringLiteral("Sitelune")});
    for (const QFileInfo &info : QDir(lib).entryInfoList({QStringLiteral("*.so")}, QDir::Files))
        files << info.canonicalFilePath();
    QVERIFY(files.size() > 1);
    for (const QString &file : files) {
        const QByteArray content = TestSupport::readFile(file);
        QVERIFY2(!content.isEmpty(), qPrintable(file));
        QVERIFY2(!content.contains("SITELUNE_TEST_"), qPrintable(file));
    }
    QVERIFY(TestSupport::readFile(program()).contains("SITELUNE_TEST_CHOOSER"));
}

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
