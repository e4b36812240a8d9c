/*
 * Checks how Project finds, opens, saves, copies and closes a project folder, and how its
 * languages and site password survive a trip through the record file. Most tests build a folder
 * below one shared scratch folder, with makeProjectFolder() or by writing the record themselves,
 * and open it in a private Project; SignalRecorder and LogCapture note the signals and messages on
 * the way. What was saved is read back with a second Project, so values left in memory cannot hide
 * a loss. One test covers ProjectFolderStaging with real process numbers and links, and the
 * language rules are also tested directly on ProjectLocalizationProperties.
 */
#include "ScratchHomeMain.h"
#include "src/Core/Project/Project.h"
#include "src/Core/Project/ProjectFolderStaging.h"
#include "src/Core/Project/ProjectLocalizationProperties.h"
#include "src/Core/Settings/AppSettings.h"
#include "src/Elements/BasicProperties/ScreenProperties.h"
#include "testsupport/LogCapture.h"
#include "testsupport/TestSupport.h"
#include "zarncommon/Application/CoreApplicationUtils.h"
#include "zarncommon/Files/FileUtils.h"

#include <QApplication>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <sys/wait.h>
#include <unistd.h>

namespace {

QString fixture(const QString &name)
{
    return TestSupport::fixturesDir(QStringLiteral("src")) + name;
}

// A project folder in the scratch folder, holding the project record of the fixture.
QString makeProjectFolder(const QTemporaryDir &scratch, const QString &name)
{
    const QString folder = scratch.path() + QLatin1Char('/') + name + QLatin1Char('/');
    // An empty result means failure here and below, which callers can test with isEmpty().
    if (!QDir().mkpath(folder))
        return QString();
    const QString record = folder + Project::projectFileName();
    // QFile::copy() does not overwrite. Data-driven tests ask for the same folder once per row, so
    // the record of the row before has to go first.
    QFile::remove(record);
    if (!QFile::copy(fixture(QStringLiteral("project_site/project.xml")), record))
        return QString();
    return folder;
}

// Takes a copy, so the caller's list keeps its order. Used where the order of a folder listing is
// not part of what is tested.
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

// Records the project's signals, and whether the project was open when each came.
struct SignalRecorder
{
    // The project is the context of the connections, so they last as long as the project and not
    // as long as the recorder. The recorder has to be alive, and unmoved, whenever the project can
    // emit.
    explicit SignalRecorder(Project *project)
    {
        QObject::connect(project, &Project::projectIsAboutToClose, project, [this, project] {
            events << QStringLiteral("aboutToClose") + (project->isOpened() ? "(open)" : "(closed)");
        });
        QObject::connect(project, &Project::projectClosed, project, [this, project] {
            events << QStringLiteral("closed") + (project->isOpened() ? "(open)" : "(closed)");
        });
        QObject::connect(project, &Project::projectOpened, project, [this, project] {
            events << QStringLiteral("opened") + (project->isOpened() ? "(open)" : "(closed)");
        });
    }
    QStringList events;
};

} // namespace

class TestProjectFolders : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void pathsEmptyWhileClosed_data();
    void pathsEmptyWhileClosed();
    void pathsOfOpenProject_data();
    void pathsOfOpenProject();
    void folderAndNameFromOpenedPath();

    void listProjectFolders_data();
    void listProjectFolders();
    void listingMissingFolderAppendsNothing();
    void stagedFoldersAreNeverListedAndOnlyTheirLeftoversGo();

    void openingReadsAnyRootAndLanguages();
    void failedOpeningLeavesDefaultsAndSignalsOnlyTheClose();
    void switchingProjectsSignalsInOrder();
    void saveRefusedWhileClosedAndRoundTrip();
    void legacyAlbumsMoveOnOpening();
    void sharedAndPrivateInstances();
    void copyTakesFolderNotOpenedState();
    void sitePasswordIsWrittenEnciphered_data();
    void sitePasswordIsWrittenEnciphered();
    void newProjectTakesTheDefaultSitePassword();

    void siteLanguages_data();
    void siteLanguages();
    void initDefaultLangs_data();
    void initDefaultLangs();
    void movingAndRemovingLanguages();

private:
    // One folder for the whole run, deleted with the test object. Tests share it, so they keep to
    // their own subfolders, such as "switch/" or "legacy/".
    QTemporaryDir mScratch;
};

void TestProjectFolders::initTestCase()
{
    QVERIFY(mScratch.isValid());
    // The expected synchro paths are built on this folder. Were it empty, they would turn into
    // relative paths.
    QVERIFY(!AppSettings::synchroRootFolder().isEmpty());
}

void TestProjectFolders::pathsEmptyWhileClosed_data()
{
    QTest::addColumn<int>("kind");
    // Covers the kinds 0 to 16 and one number beyond each end, 19 rows in all.
    for (int kind = -1; kind <= 17; ++kind)
        QTest::addRow("kind %d", kind) << kind;
}

void TestProjectFolders::pathsEmptyWhileClosed()
{
    QFETCH(int, kind);
    Project project;
    QCOMPARE(project.path(kind), QString());
    // The static form accepts a null project and gives an empty path, as a closed project does.
    QCOMPARE(Project::buildPath(nullptr, kind), QString());
    QVERIFY(!Project::instance()->isOpened());
    QCOMPARE(Project::instance()->path(kind), QString());
}

void TestProjectFolders::pathsOfOpenProject_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("expected");

    // {f} stands for the project folder, {s} for the project's synchro folder.
    QTest::newRow("0 elements") << int(Project::ElementsFolder) << "{f}elements/";
    QTest::newRow("1 settings") << int(Project::SettingsFolder) << "{f}settings/";
    QTest::newRow("2 pages") << int(Project::PagesFolder) << "{f}elements/pages/";
    QTest::newRow("3 resources") << int(Project::ResourcesFolder) << "{f}resources/";
    // The three "name" kinds give a bare folder name with its closing slash, without the project
    // folder in front, unlike the kind that follows each of them.
    QTest::newRow("4 images name") << int(Project::ImagesFolderName) << "sl_images/";
    QTest::newRow("5 images") << int(Project::ImagesFolder) << "{f}resources/sl_images/";
    QTest::newRow("6 files name") << int(Project::FilesFolderName) << "sl_files/";
    QTest::newRow("7 files") << int(Project::FilesFolder) << "{f}resources/sl_files/";
    QTest::newRow("8 albums name") << int(Project::AlbumsFolderName) << "sl_p_albums/";
    QTest::newRow("9 albums beside resources") << int(Project::AlbumsFolder) << "{f}sl_p_albums/";
    QTest::newRow("10 synchro") << int(Project::SynchroFolder) << "{s}";
    QTest::newRow("11 preview") << int(Project::PreviewFolder) << "{s}preview/";
    QTest::newRow("12 preview root") << int(Project::PreviewRoot) << "{s}preview/";
    QTest::newRow("13 web") << int(Project::WebFolder) << "{s}web/";
    QTest::newRow("14 web html") << int(Project::WebHtmlFolder) << "{s}web/html/";
    QTest::newRow("15 publish logs") << int(Project::PublishLogsFolder) << "{s}web/$publish_logs/";
    QTest::newRow("16 project") << int(Project::ProjectFolder) << "{f}";
    // Numbers outside the known kinds give an empty path even while a project is open.
    QTest::newRow("17 unknown") << 17 << "";
    QTest::newRow("-1 unknown") << -1 << "";
}

void TestProjectFolders::pathsOfOpenProject()
{
    QFETCH(int, kind);
    QFETCH(QString, expected);
    const QString folder = makeProjectFolder(mScratch, QStringLiteral("paths/My Site"));
    QVERIFY(!folder.isEmpty());
    Project project;
    QVERIFY(project.openProject(folder, false));

    // The synchro folder follows the project's name, not where the project lies.
    const QString synchro = AppSettings::synchroRootFolder() + QStringLiteral("My Site/$synchro/");
    // Kind 14, for instance, expects "{s}web/html/", which becomes the synchro root followed by
    // "My Site/$synchro/web/html/". A row without a placeholder stays as it is.
    expected.replace(QStringLiteral("{f}"), folder).replace(QStringLiteral("{s}"), synchro);
    QCOMPARE(project.path(kind), expected);
    // Both ways of asking must agree: the member and the static function taking the project.
    QCOMPARE(Project::buildPath(&project, kind), expected);
}

void TestProjectFolders::folderAndNameFromOpenedPath()
{
    const QString folder = makeProjectFolder(mScratch, QStringLiteral("named/Bakery Site"));
    QVERIFY(!folder.isEmpty());
    // The folder has to exist for the system to resolve the ".." in the path opened below.
    QVERIFY(QDir().mkpath(mScratch.path() + QStringLiteral("/named/other")));
    Project project;
    QVERIFY(project.openProject(mScratch.path() + QStringLiteral("/named/other/../Bakery Site"), false));
    // The path was given with a detour and without a closing slash. folder() returns it cleaned
    // and closed by a slash, and the name is its last part, space included.
    QCOMPARE(project.folder(), folder);
    QCOMPARE(project.name(), QStringLiteral("Bakery Site"));
    QCOMPARE(Project::projectFileName(), QStringLiteral("project.xml"));

    // Closing forgets the folder as well, so name and paths become empty again.
    QVERIFY(project.closeProject());
    QCOMPARE(project.folder(), QString());
    QCOMPARE(project.name(), QString());
    QCOMPARE(project.path(Project::ProjectFolder), QString());
}

// The flags combine as bits: 3 lists what 1 and 2 list separately. A folder whose name starts with
// "~" counts as removed.
void TestProjectFolders::listProjectFolders_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<QStringList>("expected");

    // "#old" holds a project.xml and is never listed; neither are the folder without one nor
    // the hidden folder.
    QTest::newRow("none") << 0 << QStringList();
    QTest::newRow("active") << 1 << QStringList{"site_a", "site_b"};
    QTest::newRow("removed") << 2 << QStringList{"~old"};
    QTest::newRow("both") << 3 << QStringList{"site_a", "site_b", "~old"};
}

void TestProjectFolders::listProjectFolders()
{
    QFETCH(int, flags);
    QFETCH(QStringList, expected);
    // An entry is put in beforehand to show that the listing appends to the list and leaves what
    // it already holds. It is taken out again before the comparison.
    QStringList found{QStringLiteral("kept")};
    // Without trailing "/": the folder is cleaned first.
    QVERIFY(Project::listProjectFolders(found, fixture(QStringLiteral("project_folders")), flags));
    QCOMPARE(found.takeFirst(), QStringLiteral("kept"));
    QCOMPARE(sorted(found), expected);
}

void TestProjectFolders::listingMissingFolderAppendsNothing()
{
    QStringList found{QStringLiteral("kept")};
    // A root that does not exist is reported by the return value, with the list untouched.
    QVERIFY(!Project::listProjectFolders(found, mScratch.path() + QStringLiteral("/no_such_root/"), 3));
    QCOMPARE(found, QStringList{QStringLiteral("kept")});
}

// A folder being staged is never listed, and takes its place under a free name. Leftovers of
// stagings cut short go: those of a process that has ended, and this process's own that no
// staging uses. What another running process stages, other entries, and what links point at
// stay.
void TestProjectFolders::stagedFoldersAreNeverListedAndOnlyTheirLeftoversGo()
{
    QTemporaryDir scratch;
    const QString projects = scratch.path() + QStringLiteral("/projects/");
    const QString outside = scratch.path() + QStringLiteral("/outside/");
    const QString area = projects + ProjectFolderStaging::areaName() + QLatin1Char('/');
    QVERIFY(TestSupport::writeFile(outside + QStringLiteral("keep.txt"), "outside"));
    QVERIFY(TestSupport::writeFile(projects + QStringLiteral("Site/project.xml"), "<x/>"));

    // Remains in use through the whole test, so its folder has to survive the removal of leftovers
    // although it carries the number of this very process.
    ProjectFolderStaging live(projects);
    QVERIFY(live.begin(nullptr));
    QVERIFY(live.path().startsWith(area));
    QVERIFY(TestSupport::writeFile(live.path() + Project::projectFileName(), "<x/>"));

    // A process that has ended: its number is free until reused.
    const pid_t ended = ::fork();
    if (ended == 0)
        ::_exit(0);
    QVERIFY(ended > 0);
    // Until it is waited for, an ended child keeps its process number. Only after this call does
    // the number belong to no process.
    QCOMPARE(::waitpid(ended, nullptr, 0), ended);
    // Staged folders are named after the process number, a dash and eight hexadecimal digits, as
    // in "1-00000000".
    const QString dead = QStringLiteral("%1-0123abcd").arg(ended);
    const QString deadLinked = QStringLiteral("%1-89abcdef").arg(ended);
    const QString ownUnused = QStringLiteral("%1-deadbeef").arg(::getpid());
    QVERIFY(TestSupport::writeFile(area + dead + QStringLiteral("/project.xml"), "<x/>"));
    // Two links lead outside: one lies inside a leftover and has to go with it without being
    // followed, the other bears a leftover's name itself and has to stay.
    QVERIFY(QFile::link(outside, area + dead + QStringLiteral("/link")));
    QVERIFY(QFile::link(outside, area + deadLinked));
    QVERIFY(TestSupport::writeFile(area + ownUnused + QStringLiteral("/project.xml"), "<x/>"));
    // Process 1 always runs.
    QVERIFY(QDir().mkpath(area + QStringLiteral("1-00000000")));
    // Has no process number in its name, so it is not taken for a staged folder.
    QVERIFY(QDir().mkpath(area + QStringLiteral("notes")));

    QStringList listed;
    // The staging area lies in the projects folder, and the live folder in it even holds a record,
    // yet only "Site" may be listed.
    QVERIFY(Project::listProjectFolders(listed, projects, Project::ListActive | Project::ListRemoved));
    QCOMPARE(listed, QStringList{QStringLiteral("Site")});

    ProjectFolderStaging::removeLeftovers(projects);

    // Of the six entries, the leftover of the ended process and the unused one of this process are
    // gone. Hidden and system entries are listed too, so nothing that remains can escape the
    // comparison.
    QCOMPARE(sorted(QDir(area).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot)),
             sorted({QStringLiteral("1-00000000"), deadLinked, QStringLiteral("notes"),
                     QFileInfo(live.path().chopped(1)).fileName()}));
    // Shows that the removal did not go through the links into the outside folder.
    QCOMPARE(TestSupport::readFile(outside + QStringLiteral("keep.txt")), QByteArray("outside"));
    QVERIFY(QFileInfo::exists(live.path() + Project::projectFileName()));

    QString placed;
    // "Site" is taken, so the staged folder moves to the next free name, "Site (1)", and reports
    // it through the second argument.
    QVERIFY(live.place(QStringLiteral("Site"), &placed, nullptr));
    QCOMPARE(placed, QStringLiteral("Site (1)"));
    QVERIFY(QFileInfo::exists(projects + QStringLiteral("Site (1)/project.xml")));
    // Cleared by hand, because listing appends to what is already there.
    listed.clear();
    QVERIFY(Project::listProjectFolders(listed, projects, Project::ListActive));
    QCOMPARE(sorted(listed), sorted({QStringLiteral("Site"), QStringLiteral("Site (1)")}));
}

void TestProjectFolders::openingReadsAnyRootAndLanguages()
{
    const QString folder = makeProjectFolder(mScratch, QStringLiteral("languages/site"));
    Project project;
    QVERIFY(project.openProject(folder, true));
    QVERIFY(project.isOpened());
    QCOMPARE(project.homePage(), QStringLiteral("pages/home.xml"));
    QVERIFY(project.debugMode());
    QCOMPARE(project.creationDate(), QDateTime(QDate(2021, 6, 7), QTime(8, 9, 10)));
    QCOMPARE(project.defaultLang(), QStringLiteral("fr"));
    QVERIFY(!project.isMultiLang());
    // Without multilingual mode only the default language is given.
    QCOMPARE(project.langs(), QStringList{QStringLiteral("fr")});
    // The definition of "en" was read all the same, since its message language is known. An
    // undefined language would give an empty string.
    QCOMPARE(project.localizationProperties()->webMessagesLang(QStringLiteral("en")), QStringLiteral("en"));
}

void TestProjectFolders::failedOpeningLeavesDefaultsAndSignalsOnlyTheClose()
{
    const QString valid = makeProjectFolder(mScratch, QStringLiteral("failed/site"));
    const QString empty = mScratch.path() + QStringLiteral("/failed/empty/");
    QVERIFY(QDir().mkpath(empty));
    Project project;
    // A valid project is opened first, so that there are loaded values which the failed opening
    // has to wipe.
    QVERIFY(project.openProject(valid, false));
    QCOMPARE(project.globalPassword(), QStringLiteral("secret"));

    SignalRecorder recorder(&project);
    LogCapture log;
    // The folder exists but holds no record. The open project is closed before that is noticed, so
    // the failure leaves no project open and does not return to the previous one.
    QVERIFY(!project.openProject(empty, false));
    QCOMPARE(recorder.events, (QStringList{"aboutToClose(open)", "closed(closed)"}));
    QVERIFY(log.contains(QStringLiteral("The file '") + empty + QStringLiteral("project.xml' doesn't exists."),
                         LogProjectFailure));
    QVERIFY(!project.isOpened());
    QCOMPARE(project.path(Project::ProjectFolder), QString());
    // Every member is back at its default.
    const QString dump = project.toString();
    QVERIFY(!dump.contains(QStringLiteral("secret")));
    QCOMPARE(project.globalPassword(), QStringLiteral("lanterns"));
    // Without a definition the list is not empty: it holds one empty code, standing for the single
    // language of the site.
    QVERIFY(project.langs() == QStringList{QString()});
    QVERIFY(project.homePage().isEmpty());

    recorder.events.clear();
    const QString missing = mScratch.path() + QStringLiteral("/failed/missing/");
    // Nothing is open any more, so this failure has nothing to close and must stay without
    // signals.
    QVERIFY(!project.openProject(missing, false));
    QVERIFY(recorder.events.isEmpty());
    QVERIFY(log.contains(QStringLiteral("Project folder ") + missing + QStringLiteral(" is not valid"),
                         LogProjectFailure));
    // An empty folder name is no folder: nothing is read from the working or root folder.
    QVERIFY(!project.openProject(QString(), false));
}

void TestProjectFolders::switchingProjectsSignalsInOrder()
{
    const QString first = makeProjectFolder(mScratch, QStringLiteral("switch/first"));
    const QString second = makeProjectFolder(mScratch, QStringLiteral("switch/second"));
    Project project;
    SignalRecorder recorder(&project);
    // Closing without an open project returns false and emits nothing.
    QVERIFY(!project.closeProject());
    QVERIFY(recorder.events.isEmpty());

    QVERIFY(project.openProject(first, false));
    QCOMPARE(recorder.events, QStringList{"opened(open)"});
    recorder.events.clear();

    QString folderSeenWhileClosing;
    // Listeners can still use the folder of the old project while projectIsAboutToClose is
    // delivered; it must be neither empty nor the new one yet.
    connect(&project, &Project::projectIsAboutToClose, this,
            [&] { folderSeenWhileClosing = project.folder(); });
    QVERIFY(project.openProject(second, false));
    // Opening over an open project closes that one completely before the new one announces itself,
    // and the state noted with the signals shows when isOpened() changes.
    QCOMPARE(recorder.events, (QStringList{"aboutToClose(open)", "closed(closed)", "opened(open)"}));
    QCOMPARE(folderSeenWhileClosing, first);
    QCOMPARE(project.folder(), second);

    recorder.events.clear();
    QVERIFY(project.closeProject());
    QCOMPARE(recorder.events, (QStringList{"aboutToClose(open)", "closed(closed)"}));
}

void TestProjectFolders::saveRefusedWhileClosedAndRoundTrip()
{
    Project project;
    {
        LogCapture log;
        QVERIFY(!project.saveProject());
        QVERIFY(log.contains(QStringLiteral("saveProject not possible: no project is open !"), LogProjectFailure));
    }

    const QString folder = makeProjectFolder(mScratch, QStringLiteral("saved/site"));
    QVERIFY(project.openProject(folder, false));
    // Replaces the languages read from the fixture by "de" and "en", both with English messages,
    // which the second Project has to find again.
    project.localizationProperties()->initDefaultLangs(QStringLiteral("de"));
    project.localizationProperties()->setMultiLangEnabled(true);
    project.screenProperties()->setLinks(true, false, true);
    QVERIFY(project.saveProject());

    QFile file(folder + QStringLiteral("project.xml"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QDomDocument document;
    QVERIFY(document.setContent(&file));
    QCOMPARE(document.documentElement().tagName(), QStringLiteral("PROJECT"));

    // A separate object can know the changes only from the file, so these checks test the saving
    // and not the memory.
    Project reopened;
    QVERIFY(reopened.openProject(folder, false));
    QVERIFY(reopened.isMultiLang());
    QCOMPARE(reopened.langs(), (QStringList{"de", "en"}));
    QCOMPARE(reopened.localizationProperties()->webMessagesLang(QStringLiteral("de")), QStringLiteral("en"));
    QCOMPARE(reopened.homePage(), QStringLiteral("pages/home.xml"));
    QVERIFY(reopened.screenProperties()->link1());
    QVERIFY(!reopened.screenProperties()->link2());
    QVERIFY(reopened.screenProperties()->link3());

    // A record for a project that is not open is dated now.
    const QString newFile = mScratch.path() + QStringLiteral("/saved/new/project.xml");
    Project fresh;
    // One second of slack, so that a date written without its milliseconds does not seem to lie
    // before the start.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    // No folder was made for this path beforehand, so saveNewProject() has to create it.
    QVERIFY(fresh.saveNewProject(newFile));
    Project readBack;
    QVERIFY(readBack.openProject(QFileInfo(newFile).absolutePath(), false));
    QVERIFY(readBack.creationDate() >= before);
}

// Albums of the older layout, under centralized_objects/galleries/, move to sl_p_albums/ when the
// project is opened. Albums already there stay, and the old folder disappears together with
// whatever else it held.
void TestProjectFolders::legacyAlbumsMoveOnOpening()
{
    const QString folder = makeProjectFolder(mScratch, QStringLiteral("legacy/site"));
    const QString legacy = folder + QStringLiteral("centralized_objects/");
    QVERIFY(TestSupport::writeFile(legacy + QStringLiteral("galleries/album1/gallery.xml"), "<GALLERY/>"));
    QVERIFY(TestSupport::writeFile(legacy + QStringLiteral("objects.txt"), "left over"));
    QVERIFY(TestSupport::writeFile(folder + QStringLiteral("sl_p_albums/album0/gallery.xml"), "<GALLERY/>"));

    Project project;
    QVERIFY(project.openProject(folder, false));
    QCOMPARE(TestSupport::readFile(folder + QStringLiteral("sl_p_albums/album1/gallery.xml")), QByteArray("<GALLERY/>"));
    QVERIFY(QFile::exists(folder + QStringLiteral("sl_p_albums/album0/gallery.xml")));
    QVERIFY(!QFileInfo::exists(legacy));
}

void TestProjectFolders::sharedAndPrivateInstances()
{
    Project *shared = Project::instance();
    QVERIFY(shared);
    QCOMPARE(Project::instance(), shared);
    // The application owns the shared instance, so callers must not delete it.
    QCOMPARE(shared->parent(), QCoreApplication::instance());

    // This one has the application as parent too, but the caller may delete it sooner: a QObject
    // leaves its parent's list when destroyed, so it is not deleted twice.
    std::unique_ptr<Project> priv(Project::createUnopened());
    QVERIFY(priv.get() != shared);
    QCOMPARE(priv->parent(), QCoreApplication::instance());
    QVERIFY(!priv->isOpened());
    QCOMPARE(priv->userSettings(), AppSettings::instance()->projectUserSettings());
}

void TestProjectFolders::copyTakesFolderNotOpenedState()
{
    const QString folder = makeProjectFolder(mScratch, QStringLiteral("copied/site"));
    Project source;
    QVERIFY(source.openProject(folder, false));
    Project copy;
    // The copy knows the folder and the values of the record but is not open itself, so copying
    // does not count as opening the project a second time.
    copy.copyFrom(&source);
    QCOMPARE(copy.folder(), folder);
    QVERIFY(!copy.isOpened());
    QCOMPARE(copy.homePage(), QStringLiteral("pages/home.xml"));
    QCOMPARE(copy.langs(), source.langs());
}

// The first definition is the default language. Without multilingual mode the list holds exactly
// that one, or one empty code if nothing is defined; in multilingual mode it holds the definitions
// as they are, possibly none.
void TestProjectFolders::siteLanguages_data()
{
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<bool>("multi");
    QTest::addColumn<QStringList>("langs");
    QTest::addColumn<QString>("defaultLang");

    QTest::newRow("single language site") << QStringList{"fr", "en"} << false << QStringList{"fr"} << "fr";
    QTest::newRow("multilingual site") << QStringList{"fr", "en"} << true << QStringList{"fr", "en"} << "fr";
    QTest::newRow("no definition") << QStringList() << false << QStringList{QString()} << "";
    QTest::newRow("no definition, multilingual") << QStringList() << true << QStringList() << "";
}

void TestProjectFolders::siteLanguages()
{
    QFETCH(QStringList, codes);
    QFETCH(bool, multi);
    QFETCH(QStringList, langs);
    QFETCH(QString, defaultLang);
    Project project;
    ProjectLocalizationProperties *props = project.localizationProperties();
    for (const QString &code : codes)
        props->addLang(code, QStringLiteral("en"));
    props->setMultiLangEnabled(multi);
    QCOMPARE(project.langs(), langs);
    QCOMPARE(project.defaultLang(), defaultLang);
    QCOMPARE(project.isMultiLang(), multi);
    // Counts the definitions themselves, also those that langs() leaves out for a single language
    // site.
    QCOMPARE(props->langCount(), codes.size());
}

// Definitions read "code/message language". French and English bring each other as second
// language; another code, such as "de", gets English messages and English as second language.
void TestProjectFolders::initDefaultLangs_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("definitions");

    QTest::newRow("fr") << "fr" << QStringList{"fr/fr", "en/en"};
    QTest::newRow("en") << "en" << QStringList{"en/en", "fr/fr"};
    QTest::newRow("other") << "de" << QStringList{"de/en", "en/en"};
}

void TestProjectFolders::initDefaultLangs()
{
    QFETCH(QString, code);
    QFETCH(QStringList, definitions);
    ProjectLocalizationProperties props;
    // Put in first to show that initDefaultLangs() replaces the list, while the multilingual
    // switch set below survives it.
    props.addLang(QStringLiteral("it"), QStringLiteral("it"));
    props.setMultiLangEnabled(true);
    props.initDefaultLangs(code);
    QStringList found;
    for (const ProjectLocalizationItem *item : props.definitions())
        found << item->code() + QLatin1Char('/') + item->webMessages();
    QCOMPARE(found, definitions);
    QVERIFY(props.isMultiLangEnabled());
}

void TestProjectFolders::movingAndRemovingLanguages()
{
    ProjectLocalizationProperties props;
    props.setMultiLangEnabled(true);
    props.addLang(QStringLiteral("fr"), QStringLiteral("fr"));
    props.addLang(QStringLiteral("en"), QStringLiteral("en"));
    props.addLang(QStringLiteral("de"), QStringLiteral("en"));

    // The first language cannot go up, the last cannot go down, and an unknown one cannot move.
    // Such calls return false and leave the order alone.
    QVERIFY(!props.moveUp(QStringLiteral("fr")));
    QVERIFY(!props.moveDown(QStringLiteral("de")));
    QVERIFY(!props.moveUp(QStringLiteral("xx")));
    QCOMPARE(props.langs(), (QStringList{"fr", "en", "de"}));

    // From fr, en, de this gives en, fr, de, and the default language changes with the first
    // place. Moving "fr" down then gives en, de, fr.
    QVERIFY(props.moveUp(QStringLiteral("en")));
    QCOMPARE(props.defaultLang(), QStringLiteral("en"));
    QVERIFY(props.moveDown(QStringLiteral("fr")));
    QCOMPARE(props.langs(), (QStringList{"en", "de", "fr"}));
    QCOMPARE(props.indexOf(QStringLiteral("fr")), 2);

    // The order survives a round trip through the file format.
    ProjectLocalizationProperties copy;
    QVERIFY(copy.fromString(props.toString()));
    QCOMPARE(copy.langs(), (QStringList{"en", "de", "fr"}));

    // The second removal finds nothing and returns false. Queries for the removed code then answer
    // with null, an empty string and -1.
    QVERIFY(props.removeLang(QStringLiteral("de")));
    QVERIFY(!props.removeLang(QStringLiteral("de")));
    QCOMPARE(props.langs(), (QStringList{"en", "fr"}));
    QVERIFY(!props.definition(QStringLiteral("de")));
    QCOMPARE(props.webMessagesLang(QStringLiteral("de")), QString());
    QCOMPARE(props.indexOf(QStringLiteral("de")), -1);

    // Resets the multilingual switch as well as the definitions.
    props.reset();
    QVERIFY(!props.isMultiLangEnabled());
    QCOMPARE(props.langCount(), 0);
}

void TestProjectFolders::sitePasswordIsWrittenEnciphered_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QString>("expected");
    const QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ROOT_MOBJECT class=\"Project\">\n";
    QTest::newRow("older file, in clear") << head + "<global_password val=\"Tide pool 7\"/>\n</ROOT_MOBJECT>\n"
                                          << "Tide pool 7";
    QTest::newRow("older file, empty") << head + "<global_password val=\"\"/>\n</ROOT_MOBJECT>\n" << "";
    // A record without the member leaves the project with its default password.
    QTest::newRow("no password member") << head + "</ROOT_MOBJECT>\n" << "lanterns";
}

void TestProjectFolders::sitePasswordIsWrittenEnciphered()
{
    QFETCH(QByteArray, record);
    QFETCH(QString, expected);
    // The row name is part of the path, so no row meets the record of another.
    const QString folder = mScratch.path() + QStringLiteral("/password/") + QTest::currentDataTag() + QLatin1Char('/');
    QVERIFY(QDir().mkpath(folder));
    const QString file = folder + Project::projectFileName();
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    QCOMPARE(out.write(record), record.size());
    // Closed before the project reads the file, so that no part of the record is still waiting in
    // the buffer.
    out.close();

    Project project;
    QVERIFY(project.openProject(folder, false));
    QCOMPARE(project.globalPassword(), expected);
    // Saving turns the clear text of an older file into its enciphered form, and reading the file
    // again has to give the same password.
    QVERIFY(project.saveProject());
    const QByteArray saved = TestSupport::readFile(file);
    QVERIFY(saved.contains("global_password"));
    // An empty byte array is found in any other, so the search makes sense only for a password
    // that has characters.
    if (!expected.isEmpty())
        QVERIFY2(!saved.contains(expected.toUtf8()), saved.constData());

    Project reread;
    QVERIFY(reread.openProject(folder, false));
    QCOMPARE(reread.globalPassword(), expected);
}

void TestProjectFolders::newProjectTakesTheDefaultSitePassword()
{
    QCOMPARE(AppSettings::builtInSitePassword(), QStringLiteral("lanterns"));
    QCOMPARE(Project().globalPassword(), QStringLiteral("lanterns"));
    AppSettings *settings = AppSettings::instance();
    QVERIFY(settings);
    const QString kept = settings->defaultSitePassword();
    settings->setDefaultSitePassword(QStringLiteral("harbour lights"));
    // A project takes the default password when it is constructed. Putting the old setting back
    // right afterwards therefore does not change this record, and other tests do not see the
    // altered setting.
    Project record;
    settings->setDefaultSitePassword(kept);
    QCOMPARE(record.globalPassword(), QStringLiteral("harbour lights"));

    const QString folder = mScratch.path() + QStringLiteral("/password/new/");
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(record.saveNewProject(folder + Project::projectFileName()));
    // Part of the password is enough to search for: if it appears, the password was written in
    // clear.
    QVERIFY(!TestSupport::readFile(folder + Project::projectFileName()).contains("harbour"));
    Project project;
    QVERIFY(project.openProject(folder, false));
    QCOMPARE(project.globalPassword(), QStringLiteral("harbour lights"));

    // A password that no longer deciphers is dropped, and said so.
    QFile file(folder + Project::projectFileName());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray text = file.readAll();
    file.close();
    const int start = text.indexOf("<global_password");
    const int end = text.indexOf("</global_password>", start);
    QVERIFY(start >= 0 && end > start);
    // The range ends just before the closing tag, which stays in place; that is why the
    // replacement opens the element but does not close it. The new value is still marked as
    // enciphered but cannot be deciphered.
    text.replace(start, end - start, "<global_password><crypted val=\"true\"/><val val=\"00ff00ff\"/>");
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();
    LogCapture log;
    // An unreadable password does not keep the project from opening. The password ends up empty,
    // neither the earlier one nor the default, and a failure is logged.
    QVERIFY(project.openProject(folder, false));
    QVERIFY(project.globalPassword().isEmpty());
    QVERIFY(log.contains(QStringLiteral("does not decipher"), LogFailure));
}

// Takes the place of QTEST_MAIN, so that the tests are started through runInScratchHome().
int main(int argc, char *argv[])
{
    return runInScratchHome<TestProjectFolders>(argc, argv);
}

#include "tst_projectfolders.moc"
