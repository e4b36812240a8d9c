/*
 * Checks how the program's settings are created, loaded and saved, and which project and
 * synchronisation folders follow from them. Several tests put a settings file in place, build a
 * local AppSettings, whose constructor loads that file, and compare what it reports; some also
 * read the saved XML directly. The settings folder is emptied before each test, while one scratch
 * folder lasts for the whole run. The save at exit happens as the application object goes, so the
 * executable starts itself again with a special argument and inspects the file that child leaves
 * behind.
 */
#include "ScratchHomeMain.h"
#include "src/Core/Project/Project.h"
#include "src/Core/Settings/AppSettings.h"
#include "testsupport/LogCapture.h"
#include "testsupport/TestSupport.h"
#include "zarncommon/Application/ApplicationUtils.h"
#include "zarncommon/Application/CoreApplicationUtils.h"

#include <QApplication>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>

namespace {

// Run in a copy of this test: the application's life from start-up hooks to exit routines.
const char *const kExitChildArgument = "--settings-exit-child";

QString settingsFile()
{
    return UserApplicationSettings::filePathSettings();
}

// absolutePath() has no trailing slash. One is added so that callers can append a bare file name,
// as the damaged-file test does.
QString settingsFolder()
{
    return QFileInfo(settingsFile()).absolutePath() + QLatin1Char('/');
}

// Gives a null element when the file can't be opened or parsed. Its tag name is then empty, so a
// caller's comparison with "AppSettings" fails.
QDomElement rootOf(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QDomDocument document;
    if (!document.setContent(&f))
        return {};
    return document.documentElement();
}

// Lists direct child elements in document order and skips text and comments, so a comparison pins
// both the set of keys and their sequence.
QStringList childNames(const QDomElement &element)
{
    QStringList names;
    for (QDomElement e = element.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        names << e.tagName();
    return names;
}

// The project name Bakery is a marker: a test that reads it back knows the file was loaded and the
// defaults were not used. The folder is escaped because it lands inside a quoted attribute, where
// an ampersand or a quote would break the XML. Both values go in through one arg() call, so a %1
// inside the folder name would not be replaced in turn.
QByteArray settingsXml(bool hasCustom, const QString &customFolder)
{
    return QStringLiteral("<?xml version=\"1.0\"?>\n<AppSettings>\n"
                          " <last_project_name val=\"Bakery\"/>\n"
                          " <has_custom_projects_folder val=\"%1\"/>\n"
                          " <custom_projects_folder val=\"%2\"/>\n"
                          "</AppSettings>\n")
        .arg(hasCustom ? QStringLiteral("true") : QStringLiteral("false"), customFolder.toHtmlEscaped())
        .toUtf8();
}

} // namespace

// Qt Test runs the private slots in the order they are declared. The slot ending in _data is not a
// test; it fills the rows for the slot it is named after.
class TestAppSettings : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void createdAtStartupWithApplicationParent();
    void firstRunDefaults();
    void roundTripWritesProgramKeysAfterLibraryKeys();
    void customProjectsFolder_data();
    void customProjectsFolder();
    void customFolderStoredWithoutSlashIsUsedWithOne();
    void damagedFileKeepsDefaultsAndIsKeptAside();
    void synchroRoot();
    void noDataLocationRefusesSynchroRoot();
    void developerModeSynchroRoot();
    void exitRoutineSavesAndDeletesSettings();

private:
    // Shared by all tests and rows and not emptied between them, so each test needs folder names
    // of its own.
    QTemporaryDir mScratch;
};

// A failure here makes Qt Test skip the tests, because those on custom folders need a real
// directory to work in.
void TestAppSettings::initTestCase()
{
    QVERIFY(mScratch.isValid());
}

// Runs before each test and before each data row. Removing the whole folder also clears copies
// kept aside, which the damaged-file test counts. The folder is then made again so that a test can
// write its file straight away.
void TestAppSettings::init()
{
    QDir(settingsFolder()).removeRecursively();
    QVERIFY(QDir().mkpath(settingsFolder()));
}

void TestAppSettings::createdAtStartupWithApplicationParent()
{
    // The start-up hook made it while the application object was built.
    AppSettings *settings = AppSettings::instance();
    QVERIFY(settings);
    QCOMPARE(UserApplicationSettings::settings(), settings);
    QCOMPARE(AppSettings::instance(), settings);
    // As a child of the application object, the settings are deleted along with it, which the exit
    // test relies on.
    QCOMPARE(settings->parent(), QCoreApplication::instance());
}

// With no file to load, the custom folder is switched on but empty. The effective folder is
// therefore empty too, and the projects folder falls back to the documents folder plus the default
// name.
void TestAppSettings::firstRunDefaults()
{
    AppSettings settings;
    QVERIFY(settings.hasCustomProjectsFolder());
    QCOMPARE(settings.customProjectsFolder(), QString());
    QCOMPARE(settings.effectiveCustomProjectsFolder(), QString());
    QCOMPARE(settings.projectsFolder(), ApplicationUtils::pathDocuments() + QStringLiteral("Sitelune_RC Projects/"));
    QCOMPARE(AppSettings::defaultProjectsFolderName(), QStringLiteral("Sitelune_RC Projects/"));
    QVERIFY(settings.lastProjectName().isEmpty());
    QVERIFY(!settings.lastGoogleFontsChecking().isValid());
    QVERIFY(settings.savePubSettingsInArchive());
    QCOMPARE(settings.typeSortProject(), 0);
    QCOMPARE(settings.projectUserSettings()->editor()->screen(), 3);
    QVERIFY(settings.projectUserSettings()->editor()->explodedView());
    QVERIFY(settings.projectUserSettings()->lastFolderPickImages().isEmpty());
}

// Saves changed values, then checks the file in two ways: the key order through the raw XML, and
// the values through a second AppSettings.
void TestAppSettings::roundTripWritesProgramKeysAfterLibraryKeys()
{
    // The folder must exist before the second object loads it, because loading forgets a stored
    // folder that is gone.
    const QString custom = mScratch.path() + QStringLiteral("/round/Sites/");
    QVERIFY(QDir().mkpath(custom));
    const QDateTime checked(QDate(2024, 5, 6), QTime(7, 8, 9));
    {
        AppSettings settings;
        settings.setPreferedLang(QStringLiteral("fr_FR"));
        settings.setFirstAppLaunch(false);
        settings.setLastProjectName(QStringLiteral("Bakery"));
        settings.setHasCustomProjectsFolder(true);
        settings.setCustomProjectsFolder(custom);
        settings.setImportLastFolder(QStringLiteral("/in/"));
        settings.setExportLastFolder(QStringLiteral("/out/"));
        settings.setLastGoogleFontsChecking(checked);
        settings.setSavePubSettingsInArchive(false);
        settings.setTypeSortProject(2);
        settings.setMigrationLastFolder(QStringLiteral("/old/"));
        ProjectUserSettings *user = settings.projectUserSettings();
        user->editor()->setScreen(1);
        user->editor()->setExplodedView(false);
        // Ten bytes: two control characters and the eight letters of "geometry". XML 1.0 doesn't
        // allow such control characters, so the value comes back intact only if it is stored in an
        // encoded form.
        user->editor()->setWinGeometry(QByteArray("\x01\x02geometry", 10));
        user->editor()->setWinState(QByteArray("state"));
        user->setLastFolderPickImages(QStringLiteral("/pick/images/"));
        user->setLastFolderPickFiles(QStringLiteral("/pick/files/"));
        user->setLastFolderPickPhotos(QStringLiteral("/pick/photos/"));
        QVERIFY(settings.saveSettings());
    }

    const QDomElement root = rootOf(settingsFile());
    QCOMPARE(root.tagName(), QStringLiteral("AppSettings"));
    // The list must match in full and in order, so adding, renaming or moving a saved key needs a
    // change here. Keys this test doesn't set, such as listing_opened_projects, are written as
    // well.
    QCOMPARE(childNames(root),
             (QStringList{"lang", "app_geometry", "app_state", "check_update_nightlybuilds",
                          "auto_download_updates", "listing_opened_projects", "last_opened_project",
                          "first_launch", "project_user_settings", "last_project_name",
                          "has_custom_projects_folder", "custom_projects_folder", "import_last_folder",
                          "export_last_folder", "last_googlefonts_checking", "save_pub_settings_in_archive",
                          "type_sort_project", "migration_last_folder", "default_site_password"}));
    const QDomElement user = root.firstChildElement(QStringLiteral("project_user_settings"));
    QCOMPARE(childNames(user), (QStringList{"editor", "last_folder_pick_images", "last_folder_pick_files",
                                            "last_folder_pick_photos"}));
    QCOMPARE(childNames(user.firstChildElement(QStringLiteral("editor"))),
             (QStringList{"screen", "exploded_view", "win_geometry", "win_state"}));

    // This object gets its values from the file alone; the one that wrote them has already gone
    // out of scope.
    AppSettings read;
    QCOMPARE(read.preferedLang(), QStringLiteral("fr_FR"));
    QVERIFY(!read.firstAppLaunch());
    QCOMPARE(read.lastProjectName(), QStringLiteral("Bakery"));
    QVERIFY(read.hasCustomProjectsFolder());
    QCOMPARE(read.customProjectsFolder(), custom);
    QCOMPARE(read.effectiveCustomProjectsFolder(), custom);
    QCOMPARE(read.projectsFolder(), custom + QStringLiteral("Sitelune_RC Projects/"));
    QCOMPARE(read.importLastFolder(), QStringLiteral("/in/"));
    QCOMPARE(read.exportLastFolder(), QStringLiteral("/out/"));
    QCOMPARE(read.lastGoogleFontsChecking(), checked);
    QVERIFY(!read.savePubSettingsInArchive());
    QCOMPARE(read.typeSortProject(), 2);
    QCOMPARE(read.migrationLastFolder(), QStringLiteral("/old/"));
    const EditorUserSettings *editor = read.projectUserSettings()->editor();
    QCOMPARE(editor->screen(), 1);
    QVERIFY(!editor->explodedView());
    QCOMPARE(editor->winGeometry(), QByteArray("\x01\x02geometry", 10));
    QCOMPARE(editor->winState(), QByteArray("state"));
    QCOMPARE(read.projectUserSettings()->lastFolderPickImages(), QStringLiteral("/pick/images/"));
    QCOMPARE(read.projectUserSettings()->lastFolderPickFiles(), QStringLiteral("/pick/files/"));
    QCOMPARE(read.projectUserSettings()->lastFolderPickPhotos(), QStringLiteral("/pick/photos/"));
}

void TestAppSettings::customProjectsFolder_data()
{
    // The exists column decides whether the folder is made before loading, expectedCustom is what
    // the settings still hold afterwards, and rootInCustom says whether projects are then kept
    // there.
    QTest::addColumn<bool>("hasCustom");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QString>("expectedCustom");
    QTest::addColumn<bool>("rootInCustom");

    // {d} stands for a folder of the scratch folder.
    QTest::newRow("enabled, existing") << true << "{d}/Work/" << true << "{d}/Work/" << true;
    // The names in the deleted rows must not be used by another row or test, since folders made in
    // the scratch folder stay there.
    QTest::newRow("enabled, deleted") << true << "{d}/Gone/" << false << "" << false;
    QTest::newRow("enabled, empty") << true << "" << false << "" << false;
    // Switched off but present: the folder is remembered, yet the projects folder is taken from
    // the documents folder.
    QTest::newRow("disabled, existing") << false << "{d}/Kept/" << true << "{d}/Kept/" << false;
    QTest::newRow("disabled, deleted") << false << "{d}/GoneToo/" << false << "" << false;
}

// In the first row the Work folder is created and loads unchanged, so projects go to
// Work/Sitelune_RC Projects/. In the second, Gone is not created, so loading leaves an empty
// custom folder and projects go below the documents folder.
void TestAppSettings::customProjectsFolder()
{
    QFETCH(bool, hasCustom);
    QFETCH(QString, stored);
    QFETCH(bool, exists);
    QFETCH(QString, expectedCustom);
    QFETCH(bool, rootInCustom);
    stored.replace(QStringLiteral("{d}"), mScratch.path());
    expectedCustom.replace(QStringLiteral("{d}"), mScratch.path());
    if (exists)
        QVERIFY(QDir().mkpath(stored));
    QVERIFY(TestSupport::writeFile(settingsFile(), settingsXml(hasCustom, stored)));

    AppSettings settings;
    QCOMPARE(settings.lastProjectName(), QStringLiteral("Bakery"));
    QCOMPARE(settings.customProjectsFolder(), expectedCustom);
    const QString expectedRoot = (rootInCustom ? expectedCustom : ApplicationUtils::pathDocuments())
                                 + QStringLiteral("Sitelune_RC Projects/");
    QCOMPARE(settings.effectiveCustomProjectsFolder(), rootInCustom ? expectedCustom : QString());
    QCOMPARE(settings.projectsFolder(), expectedRoot);

    // What load forgot is written back at the next save; a folder not in force stays.
    QVERIFY(settings.saveSettings());
    const QDomElement root = rootOf(settingsFile());
    QCOMPARE(root.firstChildElement(QStringLiteral("custom_projects_folder")).attribute(QStringLiteral("val")),
             expectedCustom);
}

// Loading adds the missing slash. Without it the default name would be joined straight on, giving
// NoSlashSitelune_RC Projects/.
void TestAppSettings::customFolderStoredWithoutSlashIsUsedWithOne()
{
    const QString folder = mScratch.path() + QStringLiteral("/NoSlash");
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(TestSupport::writeFile(settingsFile(), settingsXml(true, folder)));
    AppSettings settings;
    QCOMPARE(settings.customProjectsFolder(), folder + QLatin1Char('/'));
    QCOMPARE(settings.projectsFolder(), folder + QStringLiteral("/Sitelune_RC Projects/"));
}

void TestAppSettings::damagedFileKeepsDefaultsAndIsKeptAside()
{
    // The tag is never closed, so the XML can't be parsed, although a project name can be made out
    // in it. That name must not reach the settings.
    const QByteArray damaged("<AppSettings><last_project_name val=\"Bakery\"");
    QVERIFY(TestSupport::writeFile(settingsFile(), damaged));

    AppSettings settings;
    QVERIFY(settings.lastProjectName().isEmpty());
    QCOMPARE(settings.projectsFolder(), ApplicationUtils::pathDocuments() + QStringLiteral("Sitelune_RC Projects/"));
    QVERIFY(settings.saveSettings());

    // The end of the name varies, so a pattern finds it. Exactly one copy must exist and hold the
    // damaged bytes unchanged, while the normal file holds a new, readable document.
    const QStringList aside = QDir(settingsFolder()).entryList({QStringLiteral("user_settings.xml.damaged-*")}, QDir::Files);
    QCOMPARE(aside.size(), 1);
    QCOMPARE(TestSupport::readFile(settingsFolder() + aside.first()), damaged);
    QCOMPARE(rootOf(settingsFile()).tagName(), QStringLiteral("AppSettings"));
}

void TestAppSettings::synchroRoot()
{
    const QStringList locations = QStandardPaths::standardLocations(QStandardPaths::DataLocation);
    QVERIFY(!locations.isEmpty());
    QCOMPARE(AppSettings::synchroRootFolder(), locations.first() + QStringLiteral("/Sitelune_RC Synchro/"));
    // Passing the list in makes the choice independent of the machine: the first entry is used and
    // /data/two is ignored.
    QCOMPARE(AppSettings::synchroRootFolderFor({QStringLiteral("/data/one"), QStringLiteral("/data/two")}, false),
             QStringLiteral("/data/one/Sitelune_RC Synchro/"));
}

void TestAppSettings::noDataLocationRefusesSynchroRoot()
{
    // Must exist before the call to catch its message. The same text has to reach both the caller
    // and the log.
    LogCapture log;
    QString err;
    QCOMPARE(AppSettings::synchroRootFolderFor(QStringList(), false, &err), QString());
    QVERIFY(!err.isEmpty());
    QVERIFY(log.contains(err, LogFailure));

    // Cleared so that the first message can't satisfy the check below. An empty first location is
    // refused as well; joining it with the folder name would give a path at the root of the file
    // system.
    err.clear();
    QCOMPARE(AppSettings::synchroRootFolderFor({QString()}, false, &err), QString());
    QVERIFY(!err.isEmpty());
}

void TestAppSettings::developerModeSynchroRoot()
{
    // The developer flag selects the documents folder, so an empty list of locations is no error
    // here.
    QCOMPARE(AppSettings::synchroRootFolderFor(QStringList(), true),
             ApplicationUtils::pathDocuments() + QStringLiteral("Sitelune_RC Synchro developper/"));
}

void TestAppSettings::exitRoutineSavesAndDeletesSettings()
{
    // Must live until the end of the test, since destroying it deletes the file the child saved.
    QTemporaryDir childHome;
    QVERIFY(childHome.isValid());
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QString::fromLatin1(kExitChildArgument), childHome.path()});
    // Waits up to a minute. An exit code of 2 means the child found no settings, settings with
    // another parent, or no shared project.
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);

    // The child printed where its settings live; its exit routine wrote them there.
    const QString file = QString::fromUtf8(child.readAllStandardOutput()).trimmed();
    // A path below the child's own home shows that the child did not save into the home of this
    // process.
    QVERIFY2(file.startsWith(childHome.path()), qPrintable(file));
    const QDomElement root = rootOf(file);
    QCOMPARE(root.tagName(), QStringLiteral("AppSettings"));
    QCOMPARE(root.firstChildElement(QStringLiteral("last_project_name")).attribute(QStringLiteral("val")),
             QStringLiteral("set by the child"));
}

namespace {

// The application object builds the settings, the program changes one, and the settings must
// be saved when the application object goes, with the shared project still its child.
int runExitChild(int argc, char *argv[])
{
    // The home, test mode and application name are set before the application object exists,
    // because building that object already builds the settings.
    qputenv("HOME", QByteArray(argv[2]));
    QStandardPaths::setTestModeEnabled(true);
    CoreApplicationUtils::setApplicationName(QStringLiteral("Sitelune"));
    // Hides the two extra arguments from Qt. QApplication keeps a reference to this count, so it
    // is declared first and outlives the application object.
    int childArgc = 1;
    QApplication app(childArgc, argv);
    Q_UNUSED(argc)
    AppSettings *settings = AppSettings::instance();
    if (!settings || settings->parent() != &app || !Project::instance())
        return 2;
    settings->setLastProjectName(QStringLiteral("set by the child"));
    // The parent takes everything on standard output as the path, so nothing else may be printed
    // there.
    std::printf("%s\n", qPrintable(UserApplicationSettings::filePathSettings()));
    // No save is called here. Leaving the function destroys the application object, and that step
    // has to write the file.
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    // Decided before any application object is made, since the child must build its own in the
    // home it was given.
    if (argc == 3 && qstrcmp(argv[1], kExitChildArgument) == 0)
        return runExitChild(argc, argv);
    return runInScratchHome<TestAppSettings>(argc, argv);
}

#include "tst_appsettings.moc"
