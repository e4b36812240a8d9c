/*
 * Runs the settings objects of the application and of a project against real XML files, then two
 * widgets that edit the application's settings. main() moves the home folder to a scratch one
 * before the application object exists, and init() empties the settings folder before each test,
 * so a settings file found there was made by the test itself. Project folders live in mScratch,
 * which lasts for the whole run. What was saved is checked from two sides: the raw XML through
 * elementNames() and childValue(), and the values through a second settings object that loads the
 * file.
 */
#include "testsupport/FileSizeLimit.h"
#include "testsupport/LogCapture.h"
#include "testsupport/TestSupport.h"
#include "zarncommon/Application/CoreApplicationUtils.h"
#include "zarnkit/UserSettings/ApplicationLanguageWidget.h"
#include "zarnkit/UserSettings/AppUpdateSettingsWidget.h"
#include "zarnkit/UserSettings/UserApplicationSettings.h"
#include "zarnkit/WorkingProjectFolder/UserProjectSettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

namespace {

// The name is appended without a separator, so the folder returned by fixturesDir() has to end in
// one.
QString fixture(const QString &name)
{
    return TestSupport::fixturesDir(QStringLiteral("zarnkit")) + name;
}

// Derived from the path of the settings file itself, so it follows the redirection done in main().
// The trailing "/" lets callers append a file name directly.
QString settingsFolder()
{
    return QFileInfo(UserApplicationSettings::filePathSettings()).absolutePath() + QLatin1Char('/');
}

// Lists the direct children of the root in document order, repeated names included. A file that
// can't be opened or parsed gives an empty list and leaves both out parameters untouched; a root
// without children also gives an empty list, but fills them.
QStringList elementNames(const QString &file, QString *rootName = nullptr, QDomElement *rootOut = nullptr)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QDomDocument document;
    if (!document.setContent(&f))
        return {};
    const QDomElement root = document.documentElement();
    if (rootName)
        *rootName = root.tagName();
    if (rootOut)
        *rootOut = root;
    QStringList names;
    for (QDomElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        names << e.tagName();
    return names;
}

// A missing file, element or "val" attribute ends in the same empty string, because a null
// QDomElement passes through the whole chain. An empty result therefore doesn't tell which of them
// was missing.
QString childValue(const QString &file, const QString &key)
{
    QDomElement root;
    elementNames(file, nullptr, &root);
    return root.firstChildElement(key).attribute(QStringLiteral("val"));
}

} // namespace

// Lets a test make an object the application's settings object. Outside the anonymous
// namespace: its class name becomes the root element of the file it saves.
class RegisteredSettings : public UserApplicationSettings
{
public:
    RegisteredSettings() { setSettings(this); }
    // Withdraws the registration before the stack object disappears. Declare the object ahead of
    // the widgets that use it: locals are destroyed in reverse order, so the widgets then go
    // first.
    ~RegisteredSettings() override { setSettings(nullptr); }
};

class TestUserSettings : public QObject
{
    Q_OBJECT
private slots:
    void init();

    void missingFileKeepsDefaults();
    void roundTripKeepsEveryKeyInOrder();
    void formerProductFileReplacesCurrentOne();
    void failedTakeOverKeepsBothFiles();
    void unreachableProjectsLeaveTheListAtLoad();
    void damagedFileIsKeptAsideNotOverwritten();
    void failedWriteKeepsPreviousFile();
    void openProjectRecordsExistingFoldersOnce();
    void removeFromOpenedProjects();
    void renameProjectMatchesWithoutCaseAndWritesOnlyWhenFound();
    void restoreWindowNeedsBothArrays();
    void languageWidgetStartsOnSystemLanguage();
    void updateWidgetSavesWithoutWriting();

    void cleanPathProject_data();
    void cleanPathProject();
    void projectSettingsCountOpenings();
    void newProjectStartsCountingNow();
    void nextProjectStartsFromNothing();
    void projectSettingsRefuseMissingFolder();

private:
    // Not emptied between tests, so each test works in a subfolder name of its own. QFile::copy()
    // doesn't overwrite, and a fixture copied into a reused folder would fail.
    QTemporaryDir mScratch;
};

// Qt Test calls this before each test function and again before each data row. If a check fails
// here, the test function itself is not run.
void TestUserSettings::init()
{
    QVERIFY(mScratch.isValid());
    QDir(settingsFolder()).removeRecursively();
    // The folder is made again at once because several tests write or copy files straight into it
    // before any settings object has saved.
    QVERIFY(QDir().mkpath(settingsFolder()));
}

void TestUserSettings::missingFileKeepsDefaults()
{
    // Capturing starts before the settings object is built, so a message from its constructor
    // would count towards the single one expected below.
    LogCapture log;
    UserApplicationSettings settings;
    QVERIFY(!settings.load());
    QCOMPARE(log.texts(LogInfo).size(), 1);
    QVERIFY(settings.preferedLang().isEmpty());
    QVERIFY(!settings.checkUpdateNightlyBuilds());
    QVERIFY(settings.autoDownloadUpdates());
    QVERIFY(settings.firstAppLaunch());
    QVERIFY(settings.listOpenedProjects().isEmpty());
    QVERIFY(settings.lastOpenedProject().isEmpty());
    // A load that finds nothing leaves the disk alone: the defaults stay in memory until something
    // saves them.
    QVERIFY(!QFile::exists(UserApplicationSettings::filePathSettings()));
}

// Gives the settings non-default values, saves them and reads them back with a fresh object, so
// nothing can pass by still being in memory.
void TestUserSettings::roundTripKeepsEveryKeyInOrder()
{
    const QString projectA = mScratch.filePath(QStringLiteral("round/a"));
    const QString projectB = mScratch.filePath(QStringLiteral("round/b"));
    QVERIFY(QDir().mkpath(projectA) && QDir().mkpath(projectB));

    UserApplicationSettings written;
    written.setPreferedLang(QStringLiteral("fr_FR"));
    QMainWindow window;
    window.resize(321, 123);
    written.saveWindowGeometry(&window);
    written.setCheckUpdateNightlyBuilds(true);
    written.setAutoDownloadUpdates(false);
    written.setFirstAppLaunch(false);
    written.openProject(projectA);
    // One project is given without the trailing "/" and one with it. Both must come back with
    // exactly one: "round/a" as "round/a/", "round/b/" unchanged.
    written.openProject(projectB + QLatin1Char('/'));
    QVERIFY(written.saveSettings());

    const QString file = UserApplicationSettings::filePathSettings();
    QString root;
    const QStringList keys = elementNames(file, &root);
    QCOMPARE(root, QStringLiteral("UserApplicationSettings"));
    // List comparison goes by position, so a key that is added, dropped or moved in the saved file
    // fails here.
    QCOMPARE(keys, (QStringList{"lang", "app_geometry", "app_state", "check_update_nightlybuilds",
                                "auto_download_updates", "listing_opened_projects", "last_opened_project",
                                "first_launch"}));
    QDomElement rootElement;
    elementNames(file, nullptr, &rootElement);
    // Values belong in the "val" attributes of the children; the root itself carries none.
    QVERIFY(rootElement.attributes().isEmpty());

    UserApplicationSettings read;
    QVERIFY(read.load());
    QCOMPARE(read.preferedLang(), QStringLiteral("fr_FR"));
    // Checked first because two empty arrays would also satisfy the comparison that follows.
    QVERIFY(!read.appGeometry().isEmpty());
    QCOMPARE(read.appGeometry(), written.appGeometry());
    QCOMPARE(read.appState(), written.appState());
    QVERIFY(read.checkUpdateNightlyBuilds());
    QVERIFY(!read.autoDownloadUpdates());
    QVERIFY(!read.firstAppLaunch());
    QCOMPARE(read.listOpenedProjects(), (QStringList{projectA + '/', projectB + '/'}));
    // The project opened last wins, not the first one in the list.
    QCOMPARE(read.lastOpenedProject(), projectB + '/');
}

// With both files present, load() lets the former one win: it disappears under its old name and
// its bytes, unchanged, become the current file.
void TestUserSettings::formerProductFileReplacesCurrentOne()
{
    const QString current = UserApplicationSettings::filePathSettings();
    const QString former = settingsFolder() + QStringLiteral("vestara2_settings.xml");
    // The current file is filled first, so that there is something to replace; without it the test
    // would only show a plain rename.
    QVERIFY(TestSupport::writeFile(current, TestSupport::readFile(fixture(QStringLiteral("usersettings_current.xml")))));
    QVERIFY(QFile::copy(fixture(QStringLiteral("usersettings_former_product.xml")), former));

    UserApplicationSettings settings;
    QVERIFY(settings.load());
    QCOMPARE(settings.preferedLang(), QStringLiteral("de_DE"));
    QVERIFY(settings.checkUpdateNightlyBuilds());
    QVERIFY(!QFile::exists(former));
    // Comparing bytes rather than values shows that the file is taken over as it is, not parsed
    // and written again.
    QCOMPARE(TestSupport::readFile(current),
             TestSupport::readFile(fixture(QStringLiteral("usersettings_former_product.xml"))));
}

void TestUserSettings::failedTakeOverKeepsBothFiles()
{
    // A folder in place of the former file: the rename fails, also for root.
    const QString current = UserApplicationSettings::filePathSettings();
    const QString former = settingsFolder() + QStringLiteral("vestara2_settings.xml");
    const QByteArray before = TestSupport::readFile(fixture(QStringLiteral("usersettings_current.xml")));
    QVERIFY(TestSupport::writeFile(current, before));
    QVERIFY(QDir().mkpath(former));
    // Gives the folder a content that can be compared afterwards, so a take-over that emptied or
    // replaced it would be noticed.
    QVERIFY(TestSupport::writeFile(former + QStringLiteral("/inside.txt"), QByteArrayLiteral("kept")));

    LogCapture log;
    UserApplicationSettings settings;
    // The failed take-over doesn't fail the load, which goes on with the current file and leaves
    // its bytes alone.
    QVERIFY(settings.load());
    QCOMPARE(TestSupport::readFile(current), before);
    QVERIFY(QFileInfo(former).isDir());
    QCOMPARE(TestSupport::readFile(former + QStringLiteral("/inside.txt")), QByteArrayLiteral("kept"));
    // The failure must still be reported, with the path of the file that couldn't be taken over.
    QVERIFY(log.contains(former, LogFailure));
}

void TestUserSettings::unreachableProjectsLeaveTheListAtLoad()
{
    const QString kept = mScratch.filePath(QStringLiteral("listing/kept"));
    QVERIFY(QDir().mkpath(kept));
    const QString gone = mScratch.filePath(QStringLiteral("listing/gone/"));
    // Passes through a folder that is never created, yet cleans up to "listing/kept", so it counts
    // as reachable and yields a second entry for the same project.
    const QString dotted = mScratch.filePath(QStringLiteral("listing/gone/../kept"));
    // Stored form of the list: entries joined by commas inside square brackets, here
    // "[kept,gone,dotted]".
    const QString list = QLatin1Char('[') + QStringList{kept, gone, dotted}.join(QLatin1Char(',')) + QLatin1Char(']');
    // The root name is arbitrary on purpose: load() must accept it. The paths are escaped because
    // they land inside XML attributes, and the two-argument arg() replaces both markers in one
    // pass, so a "%1" within a path stays text.
    const QString xml = QStringLiteral("<?xml version=\"1.0\"?>\n<AnyRoot>\n"
                                       " <listing_opened_projects val=\"%1\"/>\n"
                                       " <last_opened_project val=\"%2\"/>\n"
                                       "</AnyRoot>\n")
                            .arg(list.toHtmlEscaped(), gone.toHtmlEscaped());
    QVERIFY(TestSupport::writeFile(UserApplicationSettings::filePathSettings(), xml.toUtf8()));

    UserApplicationSettings settings;
    QVERIFY(settings.load());
    // Duplicates stay; every entry comes back absolute with one trailing "/".
    QCOMPARE(settings.listOpenedProjects(), (QStringList{kept + '/', kept + '/'}));
    // The last opened project isn't filtered the way the list is: its folder is missing as well,
    // and the path is still returned.
    QCOMPARE(settings.lastOpenedProject(), gone);
}

void TestUserSettings::damagedFileIsKeptAsideNotOverwritten()
{
    const QString file = UserApplicationSettings::filePathSettings();
    const QByteArray damaged = TestSupport::readFile(fixture(QStringLiteral("usersettings_damaged.xml")));
    // Guards the comparisons below, which would mean nothing if the fixture came back empty.
    QVERIFY(!damaged.isEmpty());
    QVERIFY(TestSupport::writeFile(file, damaged));

    UserApplicationSettings settings;
    // The damaged file counts as not loaded, and the settings keep their defaults, such as a first
    // launch.
    QVERIFY(!settings.load());
    QVERIFY(settings.firstAppLaunch());

    // The kept copy has the settings name followed by ".damaged-" and a varying ending, hence the
    // wildcard. Exactly one must exist.
    const QStringList aside = QDir(settingsFolder()).entryList({QStringLiteral("user_settings.xml.damaged-*")}, QDir::Files);
    QCOMPARE(aside.size(), 1);
    QCOMPARE(TestSupport::readFile(settingsFolder() + aside.first()), damaged);

    // The next save (the exit routine's) writes a new file beside the kept one.
    QVERIFY(settings.saveSettings());
    QVERIFY(UserApplicationSettings().load());
    // Compared a second time because the save and the load in between both worked in the same
    // folder.
    QCOMPARE(TestSupport::readFile(settingsFolder() + aside.first()), damaged);
}

void TestUserSettings::failedWriteKeepsPreviousFile()
{
    UserApplicationSettings previous;
    previous.setPreferedLang(QStringLiteral("it_IT"));
    QVERIFY(previous.saveSettings());
    const QByteArray before = TestSupport::readFile(UserApplicationSettings::filePathSettings());

    UserApplicationSettings changed;
    // Far beyond the 64 bytes allowed below, so the write can't succeed whatever else the file
    // contains.
    changed.setPreferedLang(QString(4000, QLatin1Char('x')));
    // Starts as true, so the check after the block can only pass on a false returned by
    // saveSettings().
    bool saved = true;
    QString err;
    {
        // Lives in a block of its own to keep the limit around the save alone; the checks and the
        // output of the test run come after it.
        FileSizeLimit limit(64);
        QVERIFY(limit.isActive());
        saved = changed.saveSettings(&err);
    }
    QVERIFY(!saved);
    QCOMPARE(TestSupport::readFile(UserApplicationSettings::filePathSettings()), before);
    // No half-written temporary file is left beside it.
    QCOMPARE(QDir(settingsFolder()).entryList(QDir::Files), QStringList{QStringLiteral("user_settings.xml")});
}

void TestUserSettings::openProjectRecordsExistingFoldersOnce()
{
    const QString project = mScratch.filePath(QStringLiteral("opened/site"));
    QVERIFY(QDir().mkpath(project));
    UserApplicationSettings settings;
    settings.openProject(project);
    // The same folder spelled with a trailing "/" is recognised as already listed, so the list
    // keeps one entry.
    settings.openProject(project + QStringLiteral("/"));
    QCOMPARE(settings.listOpenedProjects(), QStringList{project + '/'});
    QCOMPARE(settings.lastOpenedProject(), project + '/');

    // A missing folder and a blank path are both ignored: neither the list nor the last opened
    // project changes.
    settings.openProject(mScratch.filePath(QStringLiteral("opened/missing")));
    settings.openProject(QStringLiteral("   "));
    QCOMPARE(settings.listOpenedProjects(), QStringList{project + '/'});
    QCOMPARE(settings.lastOpenedProject(), project + '/');
    // openProject() changes the object in memory; writing is left to an explicit save.
    QVERIFY(!QFile::exists(UserApplicationSettings::filePathSettings()));
}

void TestUserSettings::removeFromOpenedProjects()
{
    const QString a = mScratch.filePath(QStringLiteral("removed/a"));
    const QString b = mScratch.filePath(QStringLiteral("removed/b"));
    QVERIFY(QDir().mkpath(a) && QDir().mkpath(b));
    UserApplicationSettings settings;
    settings.openProject(a);
    settings.openProject(b);

    settings.removeFromOpenedProjects(a + '/');
    QCOMPARE(settings.listOpenedProjects(), QStringList{b + '/'});
    // Removing another project leaves the last opened one as it was.
    QCOMPARE(settings.lastOpenedProject(), b + '/');

    // Removal compares with case: the upper-case path matches nothing and the entry stays.
    // renameProject(), tested next, ignores case.
    settings.removeFromOpenedProjects((b + '/').toUpper());
    QCOMPARE(settings.listOpenedProjects(), QStringList{b + '/'});

    settings.removeFromOpenedProjects(b + '/');
    QVERIFY(settings.listOpenedProjects().isEmpty());
    // Removing the last opened project also clears that value, so it can't name a project that has
    // left the list.
    QVERIFY(settings.lastOpenedProject().isEmpty());
}

void TestUserSettings::renameProjectMatchesWithoutCaseAndWritesOnlyWhenFound()
{
    const QString site = mScratch.filePath(QStringLiteral("renamed/Site"));
    QVERIFY(QDir().mkpath(site));
    UserApplicationSettings settings;
    settings.openProject(site);
    const QString file = UserApplicationSettings::filePathSettings();

    // No such project is listed, so nothing is renamed and the settings file isn't even created.
    settings.renameProject(mScratch.filePath(QStringLiteral("renamed/Other/")), QStringLiteral("/x/"));
    QVERIFY(!QFile::exists(file));

    // This folder is never made on disk. Renaming takes the new path as given, whereas
    // openProject() ignores a folder that doesn't exist.
    const QString renamed = mScratch.filePath(QStringLiteral("renamed/NewSite/"));
    settings.renameProject((site + '/').toLower(), renamed);
    QCOMPARE(settings.listOpenedProjects(), QStringList{renamed});
    QCOMPARE(settings.lastOpenedProject(), renamed);
    // Unlike openProject(), a rename that finds its project writes the file at once, and the last
    // opened project in it is renamed too.
    QVERIFY(QFile::exists(file));
    QCOMPARE(childValue(file, QStringLiteral("last_opened_project")), renamed);
}

void TestUserSettings::restoreWindowNeedsBothArrays()
{
    UserApplicationSettings settings;
    QMainWindow window;
    // Nothing has been saved yet, so both arrays are empty and the window is refused. A null
    // window is answered with false as well.
    QVERIFY(!settings.restoreWindow(&window));
    QVERIFY(!settings.restoreWindow(nullptr));
    settings.saveWindowGeometry(&window);
    QMainWindow other;
    // One saveWindowGeometry() call fills both arrays, and they can be applied to a window other
    // than the one they came from.
    QVERIFY(settings.restoreWindow(&other));
}

void TestUserSettings::languageWidgetStartsOnSystemLanguage()
{
    RegisteredSettings settings;
    // Has to be set before the widget is built, since the widget chooses its starting item from
    // it.
    settings.setPreferedLang(QStringLiteral("xx_NOWHERE"));
    ApplicationLanguageWidget widget;
    auto *combo = widget.findChild<QComboBox *>();
    QVERIFY(combo);
    // A language without an item leaves the system language current, and it comes first.
    QCOMPARE(combo->currentIndex(), 0);
    // The system language is stored as an empty string; save() puts this item data into the
    // preferred language, replacing "xx_NOWHERE".
    QVERIFY(combo->itemData(0).toString().isEmpty());
    QVERIFY(combo->itemText(0).startsWith(QStringLiteral(" - ")));

    QLabel *warning = nullptr;
    // The warning has no name to search for, so it's picked out by its word wrap; with several
    // such labels the last would be taken.
    for (QLabel *label : widget.findChildren<QLabel *>()) {
        if (label->wordWrap())
            warning = label;
    }
    QVERIFY(warning);
    // Tests isHidden() because the widget is never shown, and isVisible() would be false for its
    // children in any case.
    QVERIFY(warning->isHidden());
    // Emitted by hand because QComboBox sends activated() on a choice by the user, not when code
    // changes the index.
    emit combo->activated(0);
    QVERIFY(!warning->isHidden());

    QVERIFY(widget.save());
    QVERIFY(settings.preferedLang().isEmpty());
    // Loading with another object shows that save() reached the disk, and that a root element
    // named after RegisteredSettings is accepted.
    UserApplicationSettings read;
    QVERIFY(read.load());
    QVERIFY(read.preferedLang().isEmpty());
}

void TestUserSettings::updateWidgetSavesWithoutWriting()
{
    RegisteredSettings settings;
    settings.setCheckUpdateNightlyBuilds(true);
    settings.setAutoDownloadUpdates(true);
    AppUpdateSettingsWidget widget;
    // The boxes are told apart by their position alone: 0 is the nightly builds, 1 the automatic
    // download. Reordering them in the widget breaks the checks below.
    const QList<QCheckBox *> boxes = widget.findChildren<QCheckBox *>();
    QCOMPARE(boxes.size(), 2);
    QVERIFY(boxes.at(0)->isChecked() && boxes.at(1)->isChecked());
    // No download is made on this system: its box is not shown, and the setting is kept.
    QVERIFY(!boxes.at(0)->isHidden());
    QVERIFY(boxes.at(1)->isHidden());

    boxes.at(0)->setChecked(false);
    // save() also reads the hidden box, so its state reaches the settings just like the visible
    // one's.
    boxes.at(1)->setChecked(false);
    widget.save();
    QVERIFY(!settings.checkUpdateNightlyBuilds());
    QVERIFY(!settings.autoDownloadUpdates());
    // In contrast to the language widget, save() here changes only the settings object and leaves
    // the file to a later save.
    QVERIFY(!QFile::exists(UserApplicationSettings::filePathSettings()));
}

// Paths are relative to the scratch folder, which the test puts in front. An empty expectation
// means that the cleaned path must itself be empty.
void TestUserSettings::cleanPathProject_data()
{
    QTest::addColumn<QString>("relative");
    QTest::addColumn<bool>("create");
    QTest::addColumn<QString>("expectedRelative");

    QTest::newRow("no trailing slash") << "clean/site" << true << "clean/site/";
    QTest::newRow("trailing slash") << "clean/site/" << true << "clean/site/";
    // Here "other/.." cancels out, leaving "clean/site" plus the closing "/".
    QTest::newRow("dot-dot parts") << "clean/other/../site" << true << "clean/site/";
    QTest::newRow("missing folder") << "clean/missing" << false << "";
}

void TestUserSettings::cleanPathProject()
{
    QFETCH(QString, relative);
    QFETCH(bool, create);
    QFETCH(QString, expectedRelative);
    const QString base = mScratch.path() + QLatin1Char('/');
    // The folders stay for later rows, so a row for a missing folder needs a name that no other
    // row creates.
    if (create) {
        QVERIFY(QDir().mkpath(base + QStringLiteral("clean/site")));
        QVERIFY(QDir().mkpath(base + QStringLiteral("clean/other")));
    }
    // Without this case an empty expectation would turn into the scratch folder itself instead of
    // an empty path.
    const QString expected = expectedRelative.isEmpty() ? QString() : base + expectedRelative;
    QCOMPARE(UserProjectSettings::cleanPathProject(base + relative), expected);
}

void TestUserSettings::projectSettingsCountOpenings()
{
    const QString project = mScratch.filePath(QStringLiteral("counted"));
    QVERIFY(QDir().mkpath(project));
    const QString file = project + QStringLiteral("/project_user_settings.xml");
    QVERIFY(QFile::copy(fixture(QStringLiteral("usersettings_project_opened_once.xml")), file));
    // Both dates are read before the first opening, which rewrites the file.
    const QString created = childValue(file, QStringLiteral("project_creation"));
    const QString lastOpened = childValue(file, QStringLiteral("project_last_opening"));

    // Registered before any project is opened, so that there is an object in which the opening can
    // be recorded.
    RegisteredSettings appSettings;
    UserProjectSettings settings;
    QVERIFY(settings.openProject(project));
    QVERIFY(settings.openProject(project + QStringLiteral("/")));
    settings.closeProject();

    // The fixture starts at 1 and each of the two openings adds one, even without a close in
    // between: 1 + 1 + 1 = 3.
    QCOMPARE(childValue(file, QStringLiteral("project_count_opening")), QStringLiteral("3"));
    // Openings move the last opening date forward but must never touch the creation date.
    QCOMPARE(childValue(file, QStringLiteral("project_creation")), created);
    const QDateTime last = QDateTime::fromString(childValue(file, QStringLiteral("project_last_opening")), Qt::ISODateWithMs);
    QVERIFY(last > QDateTime::fromString(lastOpened, Qt::ISODateWithMs));
    QString root;
    QCOMPARE(elementNames(file, &root),
             (QStringList{"project_creation", "project_last_opening", "project_count_opening"}));
    QCOMPARE(root, QStringLiteral("UserProjectSettings"));
    // The opening is recorded in the application's settings, which are not written here.
    QCOMPARE(appSettings.lastOpenedProject(), project + '/');
    QVERIFY(!QFile::exists(UserApplicationSettings::filePathSettings()));
}

void TestUserSettings::newProjectStartsCountingNow()
{
    const QString project = mScratch.filePath(QStringLiteral("fresh"));
    QVERIFY(QDir().mkpath(project));
    // One second of slack, so a stamp stored more coarsely than the clock still counts as not
    // earlier.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    UserProjectSettings settings;
    QVERIFY(settings.createProject(project));
    const QString file = project + QStringLiteral("/project_user_settings.xml");
    // Creating a project is its first opening, and the file is already written without
    // closeProject().
    QCOMPARE(childValue(file, QStringLiteral("project_count_opening")), QStringLiteral("1"));
    QVERIFY(QDateTime::fromString(childValue(file, QStringLiteral("project_creation")), Qt::ISODateWithMs) >= before);
}

// Opens two projects in turn with one object. The second has no file yet, so any count or date
// left over from the first would end up in its new file.
void TestUserSettings::nextProjectStartsFromNothing()
{
    const QString projectA = mScratch.filePath(QStringLiteral("sequence/a"));
    const QString projectB = mScratch.filePath(QStringLiteral("sequence/b"));
    QVERIFY(QDir().mkpath(projectA) && QDir().mkpath(projectB));
    QVERIFY(QFile::copy(fixture(QStringLiteral("usersettings_project_opened_once.xml")),
                        projectA + QStringLiteral("/project_user_settings.xml")));

    UserProjectSettings settings;
    QVERIFY(settings.openProject(projectA));
    // Taken between the two openings, so that the creation date of the second project can't have
    // been set while the first was opened.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    QVERIFY(settings.openProject(projectB));
    settings.closeProject();

    const QString fileA = projectA + QStringLiteral("/project_user_settings.xml");
    const QString fileB = projectB + QStringLiteral("/project_user_settings.xml");
    // The first project goes from 1 to 2. The second must start at 1; counting on from the first
    // would give 3.
    QCOMPARE(childValue(fileA, QStringLiteral("project_count_opening")), QStringLiteral("2"));
    QCOMPARE(childValue(fileB, QStringLiteral("project_count_opening")), QStringLiteral("1"));
    const QDateTime created = QDateTime::fromString(childValue(fileB, QStringLiteral("project_creation")), Qt::ISODateWithMs);
    QVERIFY(created >= before);
    QVERIFY(childValue(fileA, QStringLiteral("project_creation")) != childValue(fileB, QStringLiteral("project_creation")));
}

void TestUserSettings::projectSettingsRefuseMissingFolder()
{
    LogCapture log;
    const QString missing = mScratch.filePath(QStringLiteral("nowhere"));
    UserProjectSettings settings;
    // Refusing means four things here: false is returned, the object is not valid, the failure is
    // logged with the path, and the folder isn't created.
    QVERIFY(!settings.openProject(missing));
    QVERIFY(!settings.isValid());
    QVERIFY(log.contains(missing + QStringLiteral(" is an invalid folder or does not exist !"), LogFailure));
    QVERIFY(!QFileInfo::exists(missing));
}

int main(int argc, char *argv[])
{
    // The library reads the settings file while the application object is being built:
    // every folder of the user points into a scratch home before that.
    QTemporaryDir home;
    // "home" is declared ahead of the application object, so the folder is deleted only after that
    // object is gone.
    qputenv("HOME", home.path().toLocal8Bit());
    // In test mode QStandardPaths answers with separate test folders instead of the usual ones of
    // the user.
    QStandardPaths::setTestModeEnabled(true);
    CoreApplicationUtils::setApplicationName(QStringLiteral("Sitelune"));
    QApplication app(argc, argv);
    TestUserSettings test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_usersettings.moc"
