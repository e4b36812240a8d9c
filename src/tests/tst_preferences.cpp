/*
 * Drives the preferences dialog through Qt Test and checks what a change of projects folder does
 * to the settings in memory, the settings file, the open project and the windows above the
 * dashboard. The dialogs a test meets are answered by code: a folder asker returns the path in
 * mChosen, and a DialogBase answerer set by the test records message boxes and picks their
 * buttons. Settings, project, frame stack and signal handler are process-wide singletons, so
 * init() puts a known state in place before each test and cleanup() takes the answerer away. Tests
 * mostly set the box, choose a folder and call accept() directly; those about the whole window
 * trigger the menu action instead and let the answerer fill in the dialog.
 */
#include "FakeWorker.h"
#include "ProjectTestHelpers.h"
#include "ScratchHomeMain.h"
#include "src/ComponentHtmlGeneration/PageEditorStartContext.h"
#include "src/Core/Project/Project.h"
#include "src/Core/Settings/AppSettings.h"
#include "src/Core/WebFonts/GoogleFontRetriever/GFontInfos.h"
#include "src/Core/WebFonts/GoogleFontRetriever/GoogleFontRetriever.h"
#include "src/FramePageEditor/SearchManager/SearchPanel.h"
#include "src/FrameProjectManager/ProjectExplorerWidget.h"
#include "src/FrameProjectManager/ProjectItemWidget.h"
#include "src/FrameProjectManager/ProjectManagerDialog.h"
#include "src/FrameProjectManager/WidgetProjectDesktop.h"
#include "src/FrameProjectManager/WidgetProjectManager.h"
#include "src/MainWindow.h"
#include "src/Preferences/CustomProjectFolderGroupBox.h"
#include "src/FramePublicationSettings/FramePublicationSettings.h"
#include "src/Preferences/PreferenceDialog.h"
#include "src/Shell/GuiObjectHandler.h"
#include "src/Shell/Frames/ModifierManager.h"
#include "src/Shell/GuiSignalHandler.h"
#include "src/WebSynchronization/PublicationSettings/PublicationSettings.h"
#include "src/WebSynchronization/PublicationSettings/PublicationSettingsMgr.h"
#include "testsupport/LogCapture.h"
#include "testsupport/ReadOnlyFile.h"
#include "testsupport/SmallDisk.h"
#include "testsupport/TestSupport.h"
#include "widgetry/Widgets/Dialogs/DialogBase.h"
#include "widgetry/Widgets/Dialogs/MessageBoxZarn.h"
#include "widgetry/Widgets/Frames/FrameDialogBaseCommon.h"
#include "widgetry/Widgets/Frames/FrameDialogMgr.h"
#include "zarncommon/Application/ApplicationUtils.h"
#include "zarncommon/Application/CoreApplicationUtils.h"

#include <QAction>
#include <QDomDocument>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

// The preferences dialog on a scratch home: its projects-folder box, with the folder dialog
// answered through the box's seam, and the frames above the desktop when the folder changes.
namespace {

// Ends with a slash and is appended to folders that end with one, so Documents/ gives
// Documents/Sitelune_RC Projects/. Where a test needs the bare name, as a folder dialog's answer
// or as a file's name, it spells it out without the slash.
const QString kProjects = QStringLiteral("Sitelune_RC Projects/");

// The value of a key of the settings file as written on disk.
QString savedSetting(const QString &key)
{
    // Reads the file afresh instead of asking AppSettings, so a value that was changed in memory
    // but not saved shows up as a difference. A missing file or key comes back as a marker text,
    // which keeps both apart from a key stored with an empty value: comparing with QString()
    // therefore also proves that the key is there.
    QFile file(UserApplicationSettings::filePathSettings());
    QDomDocument document;
    if (!file.open(QIODevice::ReadOnly) || !document.setContent(&file))
        return QStringLiteral("<no file>");
    // firstChildElement() gives a null element when the key is absent, and attribute() on it would
    // yield an empty string, hence the test for null before the value is taken.
    const QDomElement element = document.documentElement().firstChildElement(key);
    return element.isNull() ? QStringLiteral("<no key>") : element.attribute(QStringLiteral("val"));
}

// Saves the box as shown under the name given, when the run asks for screenshots.
void shootBox(QDialog &dialog, const QString &name)
{
    const QString shots = qEnvironmentVariable("SITELUNE_SCREENSHOTS");
    if (shots.isEmpty())
        return;
    dialog.show();
    // A test without data rows has a null tag, which becomes an empty string here, and the file
    // name then gets no suffix. With the row "read-only disk", the name folder_not_made gives
    // preferences_folder_not_made_read-only_disk.png, so that rows don't overwrite each other's
    // pictures.
    QString tag = QString::fromLatin1(QTest::currentDataTag());
    tag.replace(QLatin1Char(' '), QLatin1Char('_')).remove(QLatin1Char(','));
    TestSupport::grabAsShown(&dialog).save(shots + QStringLiteral("/preferences_%1%2.png")
                                                       .arg(name, tag.isEmpty() ? QString() : QLatin1Char('_') + tag));
}

// A frame of the stack with unsaved changes: closing it asks to save; Yes saves, unless its
// save fails, in which case it stays open.
class ModifiedFrame : public FrameDialogBaseCommon
{
public:
    ModifiedFrame(QWidget *parent, const QString &title, bool saveWorks)
        : FrameDialogBaseCommon(parent, title)
        , mSaveWorks(saveWorks)
    {
    }

    // These three record what reject() went through. The test reads them through its own pointer
    // after the frame has left the stack, so the object must outlive its closing until those
    // checks are done.
    int asked = 0;
    bool projectOpenWhenAsked = false;
    bool saved = false;

    void reject() override
    {
        // The count and the state of the project are taken before the question is put, so they
        // tell what held at the moment the frame was asked. A project closed ahead of the frames
        // would show as projectOpenWhenAsked being false.
        ++asked;
        projectOpenWhenAsked = Project::instance()->isOpened();
        const auto answer = MessageBoxZarn::question(this, QString(), QStringLiteral("Do you want to save modifications?"),
                                                     QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
        if (answer == QMessageBox::Yes) {
            // Leaving without the base class's reject() is what keeps the frame on the stack: for
            // the code that asked it to close, this is the sign that the change can't go ahead.
            // Answering No skips the save and closes the frame.
            if (!mSaveWorks)
                return;
            saved = true;
        }
        FrameDialogBaseCommon::reject();
    }

private:
    const bool mSaveWorks;
};

} // namespace

// Qt Test runs the private slots in the order they are declared: initTestCase() once, then init()
// and cleanup() around each test, and around each row where a function of the same name ending in
// _data supplies rows. State left in singletons or on the scratch disk passes from one test to the
// next unless init() resets it.
class TestPreferences : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void dialogHoldsItsThreeParts();
    void choosingDocumentsClearsFlag();
    void choosingProjectsFolderStoresParentAndMovesProjects();
    void cancelKeepsFlagAndProject();
    void checkedWithoutFolderCreatesNothing();
    void uncheckingKeepsFolderForNextTime();
    void okWithoutChangeKeepsProject();
    void framesAboveDesktopAskFirst_data();
    void framesAboveDesktopAskFirst();
    void dashboardKeepsItsProjectWhenTheFolderStays_data();
    void dashboardKeepsItsProjectWhenTheFolderStays();
    void newFolderShowsItsProjectsInTheChooser_data();
    void newFolderShowsItsProjectsInTheChooser();
    void runningTaskPutsTheChangeOff_data();
    void runningTaskPutsTheChangeOff();
    void folderThatCannotBeMadeChangesNothing_data();
    void folderThatCannotBeMadeChangesNothing();
    void failedSettingsSaveIsSaid();
    void putOffNamesPublicationSettingsOpenedFromASearch();

private:
    void useSettings(bool hasCustom, const QString &folder);
    std::unique_ptr<MainWindow> openWindowOnSite();
    void runPreferencesFromToolsMenu(MainWindow &window, const QString &action, const QString &folder,
                                     QStringList *choosersListed, const QString &chooserAnswer);
    // The folder dialog's next answer. The asker reads it when it is called, so a test has to set
    // it before onChangeFolder(); init() empties it so that no answer is carried over from the
    // test before.
    QString mChosen;
    // One directory serves the whole run, not one per test. Folders made in it remain for later
    // tests, which is why tests that need a folder to be absent at first use a name of their own,
    // such as Work, Work2 or Later.
    QTemporaryDir mScratch;
};

void TestPreferences::initTestCase()
{
    QVERIFY(mScratch.isValid());
    // The Documents folder is the default place of the projects and lies in the scratch home,
    // where it may not exist yet.
    QVERIFY(QDir().mkpath(ApplicationUtils::pathDocuments()));
    // The main window finds a catalogue of web fonts fetched a moment ago: it asks no server.
    GoogleFontRetriever::setSourceUrl(QStringLiteral("http://127.0.0.1:%1/google.json").arg(TestSupport::freePort()));
    // The catalogue is one half of keeping the window off the network; the other is the date of
    // the last check, which openWindowOnSite() sets to the present.
    QVERIFY(TestSupport::writeFile(
        GFontInfos::downloadedCatalogPath(),
        R"({"kind":"webfonts#webfontList","items":[{"family":"Open Sans","variants":["regular","700"]}]})"));
    // Installed once for all the tests. It captures this and not a copy of the path, so each call
    // returns what mChosen holds by then. A title other than the expected one is logged as a
    // warning and the answer is given all the same.
    CustomProjectFolderGroupBox::setFolderAsker([this](QWidget *, const QString &title, const QString &start) {
        Q_UNUSED(start)
        if (title != QStringLiteral("Custom workspace folder"))
            qWarning("folder dialog titled %s", qPrintable(title));
        return mChosen;
    });
}

void TestPreferences::useSettings(bool hasCustom, const QString &folder)
{
    // Flag and folder are both set before the validation, which works on the pair, and the result
    // is saved last so that memory and file agree when the test begins. Tests read
    // projectsFolder() straight after this call and rely on it following the new values.
    AppSettings *settings = AppSettings::instance();
    settings->setHasCustomProjectsFolder(hasCustom);
    settings->setCustomProjectsFolder(folder);
    settings->validateCustomProjectsFolder();
    // A failed QVERIFY is recorded for the running test but returns from this helper alone: the
    // caller carries on with its next line.
    QVERIFY(settings->saveSettings());
}

void TestPreferences::init()
{
    // The settings go back to the Documents folder before the project is opened, as the test
    // before may have left a custom folder in the file and in memory. Tests that count
    // projectClosed or check isOpened() rely on the project opened here.
    mChosen.clear();
    useSettings(false, QString());
    QVERIFY(Project::instance()->openProject(openNewProject(mScratch)->folder(), false));
}

void TestPreferences::cleanup()
{
    // The answerers are lambdas that hold references to a test's local variables, which are gone
    // once the test has returned. cleanup() runs after a failed check too, where the test left
    // early, so dropping the answerer here covers both ways out.
    DialogBase::setTestAnswerer(DialogBase::TestAnswerer());
    Project::instance()->closeProject();
}

void TestPreferences::dialogHoldsItsThreeParts()
{
    PreferenceDialog dialog(nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Preferences"));
    QCOMPARE(dialog.size(), QSize(650, 500));
    CustomProjectFolderGroupBox *box = dialog.customFolderGroupBox();
    QVERIFY(box->isCheckable());
    QVERIFY(!box->isChecked());
    // Unchecked, the box shows where the projects are: the Documents folder.
    QCOMPARE(box->findChild<QLineEdit *>(QStringLiteral("folder"))->text(), ApplicationUtils::pathDocuments());
    QVERIFY(box->findChild<QLineEdit *>(QStringLiteral("folder"))->isReadOnly());
    // isHidden() is asked because the dialog isn't shown in this test: isVisible() would be false
    // for each of its children, while isHidden() tells whether the button itself has been hidden.
    QVERIFY(box->findChild<QToolButton *>(QStringLiteral("choose"))->isHidden());
    box->setChecked(true);
    QVERIFY(!box->findChild<QToolButton *>(QStringLiteral("choose"))->isHidden());
    // Ticking alone counts as a change for the box, before a folder is chosen.
    QVERIFY(box->isChanged());
}

void TestPreferences::choosingDocumentsClearsFlag()
{
    const QString old = mScratch.path() + QStringLiteral("/Old/");
    QVERIFY(QDir().mkpath(old));
    // Starts from a custom folder in use, so that choosing Documents has a flag to clear and a
    // path to empty.
    useSettings(true, old);
    PreferenceDialog dialog(nullptr);
    CustomProjectFolderGroupBox *box = dialog.customFolderGroupBox();
    QVERIFY(box->isChecked());
    QSignalSpy changed(GuiSignalHandler::instance(), &GuiSignalHandler::PreferenceDialog_customFolderChanged);
    // cleanPath() drops the trailing slash, the form in which a folder dialog gives its answer.
    // The box has to recognise Documents from it although pathDocuments() is written with the
    // slash.
    mChosen = QDir::cleanPath(ApplicationUtils::pathDocuments());
    box->onChangeFolder();
    dialog.accept();
    QCOMPARE(savedSetting(QStringLiteral("has_custom_projects_folder")), QStringLiteral("false"));
    // An empty value, not a missing key: savedSetting() would return its marker text for the
    // latter.
    QCOMPARE(savedSetting(QStringLiteral("custom_projects_folder")), QString());
    QCOMPARE(AppSettings::instance()->projectsFolder(), ApplicationUtils::pathDocuments() + kProjects);
    QCOMPARE(changed.count(), 1);
}

void TestPreferences::choosingProjectsFolderStoresParentAndMovesProjects()
{
    // This folder isn't created by the test. Its existence after OK, checked further down, is
    // therefore the work of accept().
    const QString work = mScratch.path() + QStringLiteral("/Work/");
    PreferenceDialog dialog(nullptr);
    CustomProjectFolderGroupBox *box = dialog.customFolderGroupBox();
    box->setChecked(true);
    QSignalSpy changed(GuiSignalHandler::instance(), &GuiSignalHandler::PreferenceDialog_customFolderChanged);
    QSignalSpy closed(Project::instance(), &Project::projectClosed);
    // The answer is the projects folder itself and not the folder above it. The box must store the
    // parent: Work/Sitelune_RC Projects becomes Work/, since taking the answer as it is would lead
    // to Work/Sitelune_RC Projects/Sitelune_RC Projects/.
    mChosen = work + QStringLiteral("Sitelune_RC Projects");
    box->onChangeFolder();
    QCOMPARE(box->findChild<QLineEdit *>(QStringLiteral("folder"))->text(), work);
    QCOMPARE(box->chosenFolder(), work);
    // The settings take the choice with OK only.
    QCOMPARE(AppSettings::instance()->customProjectsFolder(), QString());

    // The capture starts just before OK, so the message about refreshing the list can't come from
    // the setup above.
    LogCapture log;
    dialog.accept();
    QVERIFY(QFileInfo(work + kProjects).isDir());
    QCOMPARE(closed.count(), 1);
    QVERIFY(!Project::instance()->isOpened());
    QCOMPARE(changed.count(), 1);
    QCOMPARE(savedSetting(QStringLiteral("has_custom_projects_folder")), QStringLiteral("true"));
    QCOMPARE(savedSetting(QStringLiteral("custom_projects_folder")), work);
    QCOMPARE(AppSettings::instance()->projectsFolder(), work + kProjects);
    QVERIFY(log.contains(QStringLiteral("refresh list projects"), LogInfo));
}

void TestPreferences::cancelKeepsFlagAndProject()
{
    const QString inUse = mScratch.path() + QStringLiteral("/InUse/");
    // Given without a trailing slash, unlike inUse; the line edit is expected to show it with one,
    // because the projects folder's name is appended directly to the stored path.
    const QString other = mScratch.path() + QStringLiteral("/Other");
    QVERIFY(QDir().mkpath(inUse));
    QVERIFY(QDir().mkpath(other));
    useSettings(true, inUse);
    PreferenceDialog dialog(nullptr);
    CustomProjectFolderGroupBox *box = dialog.customFolderGroupBox();
    QVERIFY(box->isChecked());
    QSignalSpy changed(GuiSignalHandler::instance(), &GuiSignalHandler::PreferenceDialog_customFolderChanged);
    mChosen = other;
    box->onChangeFolder();
    QCOMPARE(box->findChild<QLineEdit *>(QStringLiteral("folder"))->text(), other + QLatin1Char('/'));
    dialog.reject();
    // Nothing of the choice is left, neither in memory nor at the next write of the settings.
    AppSettings *settings = AppSettings::instance();
    QCOMPARE(settings->customProjectsFolder(), inUse);
    QVERIFY(settings->hasCustomProjectsFolder());
    // Saves once more after the cancel. A choice that had lingered in AppSettings would reach the
    // file with this write, while checking the file alone after reject() would miss it.
    QVERIFY(settings->saveSettings());
    QCOMPARE(savedSetting(QStringLiteral("has_custom_projects_folder")), QStringLiteral("true"));
    QCOMPARE(savedSetting(QStringLiteral("custom_projects_folder")), inUse);
    QCOMPARE(settings->projectsFolder(), inUse + kProjects);
    QVERIFY(Project::instance()->isOpened());
    QCOMPARE(changed.count(), 0);
    // The next opening shows the folder in use.
    PreferenceDialog again(nullptr);
    QCOMPARE(again.customFolderGroupBox()->findChild<QLineEdit *>(QStringLiteral("folder"))->text(), inUse);
}

void TestPreferences::checkedWithoutFolderCreatesNothing()
{
    // A ticked box with an empty custom folder could make the projects folder from a relative
    // path, and so in the current directory. The test moves into an empty directory where anything
    // made that way would be seen.
    const QString cwd = mScratch.path() + QStringLiteral("/cwd");
    QVERIFY(QDir().mkpath(cwd));
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(cwd));
    PreferenceDialog dialog(nullptr);
    CustomProjectFolderGroupBox *box = dialog.customFolderGroupBox();
    box->setChecked(true);
    QCOMPARE(box->findChild<QLineEdit *>(QStringLiteral("folder"))->text(), ApplicationUtils::pathDocuments());
    dialog.accept();
    // Goes back before the checks, since a failed QCOMPARE returns at once and would leave the
    // later tests running in this directory.
    QDir::setCurrent(previous);
    QCOMPARE(QDir(cwd).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    // The tick doesn't survive: the folder shown was still Documents, so there is no custom folder
    // to store and the flag stays false.
    QCOMPARE(savedSetting(QStringLiteral("has_custom_projects_folder")), QStringLiteral("false"));
    QCOMPARE(savedSetting(QStringLiteral("custom_projects_folder")), QString());
    QCOMPARE(AppSettings::instance()->projectsFolder(), ApplicationUtils::pathDocuments() + kProjects);
}

void TestPreferences::uncheckingKeepsFolderForNextTime()
{
    const QString kept = mScratch.path() + QStringLiteral("/Kept/");
    QVERIFY(QDir().mkpath(kept));
    useSettings(true, kept);
    PreferenceDialog dialog(nullptr);
    CustomProjectFolderGroupBox *box = dialog.customFolderGroupBox();
    QVERIFY(box->isChecked());
    QCOMPARE(box->findChild<QLineEdit *>(QStringLiteral("folder"))->text(), kept);
    // Unticking changes the flag and leaves the path stored. The projects folder still moves, from
    // Kept/Sitelune_RC Projects/ back to the one in Documents, which is why the project is
    // expected to be closed afterwards.
    box->setChecked(false);
    dialog.accept();
    QCOMPARE(savedSetting(QStringLiteral("has_custom_projects_folder")), QStringLiteral("false"));
    QCOMPARE(savedSetting(QStringLiteral("custom_projects_folder")), kept);
    QCOMPARE(AppSettings::instance()->projectsFolder(), ApplicationUtils::pathDocuments() + kProjects);
    QVERIFY(!Project::instance()->isOpened());
}

void TestPreferences::okWithoutChangeKeepsProject()
{
    PreferenceDialog dialog(nullptr);
    // The counterpart of the tests above: OK with nothing changed must close the dialog as
    // accepted without a signal and without touching the project.
    QSignalSpy changed(GuiSignalHandler::instance(), &GuiSignalHandler::PreferenceDialog_customFolderChanged);
    dialog.accept();
    QVERIFY(Project::instance()->isOpened());
    QCOMPARE(changed.count(), 0);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

void TestPreferences::framesAboveDesktopAskFirst_data()
{
    // title is what the frame's bar carries, saveWorks decides whether its save succeeds, and
    // putOff is the message expected when it does not. The first row leaves putOff empty because
    // no second message comes after a save that worked.
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("saveWorks");
    QTest::addColumn<QString>("putOff");
    QTest::newRow("saved after yes") << "Photo albums" << true << QString();
    // The page editor is the frame without a title; the others are named as their bar reads.
    QTest::newRow("page editor's save fails")
        << QString() << false
        << "The projects folder will change at the next start, because the open page editor could not be closed.";
    QTest::newRow("album manager's save fails")
        << "Photo albums" << false
        << "The projects folder will change at the next start, because the open \"Photo albums\" window could not "
           "be closed.";
    // The title holds an HTML entity for its space, as titles are written for display. The message
    // is expected to contain the space and not the entity's code.
    QTest::newRow("styles window's save fails, title with a non-breaking space")
        << "Styles and&nbsp;Google fonts" << false
        << "The projects folder will change at the next start, because the open \"Styles and Google fonts\" window "
           "could not be closed.";
}

void TestPreferences::framesAboveDesktopAskFirst()
{
    QFETCH(QString, title);
    QFETCH(bool, saveWorks);
    QFETCH(QString, putOff);
    QMainWindow host;
    // Sets up the stack in the host window before the frames are made. The frames join it as they
    // are constructed, as the count of 2 below shows, so desktop lies at the bottom and editor on
    // top.
    QVERIFY(FrameDialogMgr::installMainWindowCentralWidget(&host));
    auto *desktop = new FrameDialogBaseCommon(&host, QString());
    auto *editor = new ModifiedFrame(&host, title, saveWorks);
    FrameDialogMgr *frames = FrameDialogMgr::instance();
    QCOMPARE(frames->count(), 2);
    QStringList questions;
    const QString shots = qEnvironmentVariable("SITELUNE_SCREENSHOTS");
    // Each box adds its text to the list before the picture is taken, so the size of the list
    // numbers the pictures: 1 for the question about saving, 2 for the message that the change is
    // put off. The tag is cut at its first comma and loses its apostrophes, which makes the last
    // row's second picture preferences_2_styles_windows_save_fails.png.
    DialogBase::setTestAnswerer([&questions, &shots](QDialog &dialog) {
        auto *box = qobject_cast<QMessageBox *>(&dialog);
        questions << box->text();
        if (!shots.isEmpty()) {
            dialog.show();
            QString tag = QString::fromLatin1(QTest::currentDataTag()).section(QLatin1Char(','), 0, 0);
            TestSupport::grabAsShown(&dialog).save(shots + QStringLiteral("/preferences_%1_%2.png")
                                                               .arg(questions.size())
                                                               .arg(tag.replace(QLatin1Char(' '), QLatin1Char('_'))
                                                                        .remove(QLatin1Char('\''))));
        }
        return int(QMessageBox::Yes);
    });

    const QString work = mScratch.path() + QStringLiteral("/Work2/");
    PreferenceDialog dialog(&host);
    CustomProjectFolderGroupBox *box = dialog.customFolderGroupBox();
    box->setChecked(true);
    mChosen = work;
    box->onChangeFolder();
    // Created after the choice and before OK, so the count covers what accept() itself sends out.
    QSignalSpy changed(GuiSignalHandler::instance(), &GuiSignalHandler::PreferenceDialog_customFolderChanged);
    LogCapture log;
    dialog.accept();

    // The order matters as well as the texts: the frame is asked first, and the change is declared
    // put off after its refusal to close.
    QStringList expected{QStringLiteral("Do you want to save modifications?")};
    // A change put off until the next start is said, naming the frame that stayed.
    if (!saveWorks)
        expected << putOff;
    QCOMPARE(questions, expected);
    QCOMPARE(editor->asked, 1);
    // The frame's save needs the project, so the project must still be open when the question
    // comes.
    QVERIFY(editor->projectOpenWhenAsked);
    // The settings are written either way.
    QCOMPARE(savedSetting(QStringLiteral("has_custom_projects_folder")), QStringLiteral("true"));
    QCOMPARE(savedSetting(QStringLiteral("custom_projects_folder")), work);
    // Once the frame is gone, the change goes through: the desktop is left alone on the stack, the
    // project is closed and the signal is sent once. If the frame stays, the project under it
    // stays open, no signal goes out, and just the settings file knows the new folder.
    if (saveWorks) {
        QVERIFY(editor->saved);
        QCOMPARE(frames->count(), 1);
        QCOMPARE(frames->currentFrame(), desktop);
        QVERIFY(!Project::instance()->isOpened());
        QCOMPARE(changed.count(), 1);
    } else {
        QCOMPARE(frames->count(), 2);
        QCOMPARE(frames->currentFrame(), editor);
        QVERIFY(Project::instance()->isOpened());
        QCOMPARE(changed.count(), 0);
        QVERIFY(log.contains(QStringLiteral("the project stays open"), LogInfo));
    }
}

void TestPreferences::runningTaskPutsTheChangeOff_data()
{
    QTest::addColumn<bool>("generating");
    QTest::newRow("site being generated") << true;
    QTest::newRow("site being sent") << false;
}

// While a worker of the dashboard runs, a new projects folder is stored for the next start and
// said so: the project stays open under the run, as the chooser is refused until it ends.
void TestPreferences::runningTaskPutsTheChangeOff()
{
    QFETCH(bool, generating);
    // Declared before the desktop that receives their addresses, so they are destroyed after it.
    FakeWorker preview;
    FakeWorker publication;
    WidgetProjectDesktop desktop(nullptr, &preview, &publication);
    GuiObjectHandler::instance()->setProjectDesktop(&desktop);
    // Unregisters the desktop on every way out, a failed check included. Being declared after
    // desktop, the guard runs before it is destroyed, so the singleton isn't left with a pointer
    // to a dead widget.
    const auto unregistered = qScopeGuard([] { GuiObjectHandler::instance()->setProjectDesktop(nullptr); });
    publication.startRun(generating);
    QStringList boxes;
    DialogBase::setTestAnswerer([&boxes](QDialog &dialog) {
        if (auto *box = qobject_cast<QMessageBox *>(&dialog))
            boxes << box->text();
        const QString shots = qEnvironmentVariable("SITELUNE_SCREENSHOTS");
        if (!shots.isEmpty()) {
            dialog.show();
            TestSupport::grabAsShown(&dialog).save(shots + QStringLiteral("/preferences_put_off_by_a_task.png"));
        }
        return int(QMessageBox::Ok);
    });

    const QString work = mScratch.path() + QStringLiteral("/Later/");
    PreferenceDialog dialog(nullptr);
    CustomProjectFolderGroupBox *box = dialog.customFolderGroupBox();
    box->setChecked(true);
    mChosen = work;
    box->onChangeFolder();
    QSignalSpy changed(GuiSignalHandler::instance(), &GuiSignalHandler::PreferenceDialog_customFolderChanged);
    // Noted before OK, because the same value is expected afterwards: the new folder goes to the
    // file while the running program keeps working in the old one.
    const QString inUse = AppSettings::instance()->projectsFolder();
    dialog.accept();
    // Called before the comparisons, as a failed one returns at once and would skip it.
    publication.release();

    QCOMPARE(boxes, QStringList{QStringLiteral("The projects folder will change at the next start, because a task "
                                               "is in progress.")});
    QVERIFY(Project::instance()->isOpened());
    QCOMPARE(changed.count(), 0);
    QCOMPARE(AppSettings::instance()->projectsFolder(), inUse);
    QCOMPARE(savedSetting(QStringLiteral("has_custom_projects_folder")), QStringLiteral("true"));
    QCOMPARE(savedSetting(QStringLiteral("custom_projects_folder")), work);
}

void TestPreferences::folderThatCannotBeMadeChangesNothing_data()
{
    // place selects how the obstacle is built, and reason is the text expected in the message. The
    // reasons are the English wording of Linux errors, so another system or message language would
    // need other texts.
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("reason");
    QTest::newRow("read-only disk") << "read-only" << "Read-only file system";
    QTest::newRow("full disk") << "full" << "No space left on device";
    QTest::newRow("a file in the way") << "file" << "Not a directory";
}

// A projects folder that cannot be made is said with the system's reason, and nothing changes:
// the setting stays as it was, in memory and on disk, and the open project stays open.
void TestPreferences::folderThatCannotBeMadeChangesNothing()
{
    QFETCH(QString, place);
    QFETCH(QString, reason);
    const QString inUse = mScratch.path() + QStringLiteral("/InUse/");
    QVERIFY(QDir().mkpath(inUse));
    useSettings(true, inUse);
    const QString disk = mScratch.path() + QStringLiteral("/disk");
    // Declared outside the branch so that the disk stays in place until the test ends. It stays
    // null in the row with a file in the way, which needs no disk.
    std::unique_ptr<SmallDisk> small;
    QString chosen = disk + QStringLiteral("/Work/");
    if (place == QLatin1String("file")) {
        chosen = mScratch.path() + QStringLiteral("/Taken/");
        // A plain file takes the very name that the projects folder needs inside the chosen
        // folder.
        QVERIFY(TestSupport::writeFile(chosen + QStringLiteral("Sitelune_RC Projects"), "not a folder"));
    } else {
        // A tmpfs without a free inode is full for a new folder, whatever its room in bytes.
        small = std::make_unique<SmallDisk>(disk, place == QLatin1String("full") ? "1m,nr_inodes=1" : "1m");
        if (!small->isMounted())
            QSKIP("a tmpfs cannot be mounted here: the test needs root with CAP_SYS_ADMIN");
        // Made read-only after the mounting has been checked, so that a system that refuses the
        // mount leads to a skip and not to a failure.
        if (place == QLatin1String("read-only"))
            QVERIFY(small->setReadOnly(true));
    }
    const QString beforeOnDisk = savedSetting(QStringLiteral("custom_projects_folder"));

    QStringList boxes;
    DialogBase::setTestAnswerer([&boxes](QDialog &dialog) {
        if (auto *box = qobject_cast<QMessageBox *>(&dialog)) {
            boxes << box->text();
            shootBox(dialog, QStringLiteral("folder_not_made"));
        }
        return int(QMessageBox::Ok);
    });
    PreferenceDialog dialog(nullptr);
    CustomProjectFolderGroupBox *box = dialog.customFolderGroupBox();
    // No tick is needed first: useSettings() stored a custom folder, so the dialog opens with the
    // box checked.
    mChosen = chosen;
    box->onChangeFolder();
    QSignalSpy changed(GuiSignalHandler::instance(), &GuiSignalHandler::PreferenceDialog_customFolderChanged);
    QSignalSpy closed(Project::instance(), &Project::projectClosed);
    dialog.accept();

    const QString projects = chosen + kProjects;
    // The message must name the folder that failed and also the one where the projects remain,
    // which is the old folder and not the choice just refused.
    QCOMPARE(boxes, QStringList{QStringLiteral("The projects folder %1 could not be created: %2.\nNothing was changed: "
                                               "the projects stay in %3.")
                                    .arg(projects, reason, inUse + kProjects)});
    // Asks for a folder in particular, because in the row with a file in the way the name is taken
    // by a plain file.
    QVERIFY(!QFileInfo(projects).isDir());
    QVERIFY(Project::instance()->isOpened());
    QCOMPARE(closed.count(), 0);
    QCOMPARE(changed.count(), 0);
    AppSettings *settings = AppSettings::instance();
    // The choice has to be absent from each place that could bring it back: the stored path, the
    // flag, the folder worked out from them, the validated one and the file.
    QCOMPARE(settings->customProjectsFolder(), inUse);
    QVERIFY(settings->hasCustomProjectsFolder());
    QCOMPARE(settings->projectsFolder(), inUse + kProjects);
    QCOMPARE(settings->validatedProjectsFolder(), inUse + kProjects);
    QCOMPARE(savedSetting(QStringLiteral("custom_projects_folder")), beforeOnDisk);
    QCOMPARE(savedSetting(QStringLiteral("has_custom_projects_folder")), QStringLiteral("true"));
}

// The program's settings file that cannot be written is said, with the file and the reason.
void TestPreferences::failedSettingsSaveIsSaid()
{
    const QString file = UserApplicationSettings::filePathSettings();
    // init() has saved the settings, so the file is there to be made read-only.
    QVERIFY(QFileInfo::exists(file));
    QStringList boxes;
    DialogBase::setTestAnswerer([&boxes](QDialog &dialog) {
        if (auto *box = qobject_cast<QMessageBox *>(&dialog)) {
            boxes << box->text();
            shootBox(dialog, QStringLiteral("settings_not_saved"));
        }
        return int(QMessageBox::Ok);
    });
    {
        // The inner block ends the life of readOnly before the checks, and with it before the next
        // init(), whose own save of the settings has to succeed.
        ReadOnlyFile readOnly(file);
        QVERIFY2(readOnly.holds(), "the settings file could not be made read-only");
        PreferenceDialog dialog(nullptr);
        // Nothing was changed in the dialog: OK writes the settings in any case, so the failure
        // has to be told here too.
        dialog.accept();
    }
    QCOMPARE(boxes.size(), 1);
    const QString said = boxes.first();
    const QString start = QStringLiteral("The program's settings could not be saved.\nThe file %1 could not be written: ")
                              .arg(file);
    // The system's reason follows the fixed beginning. Its wording is left open, but a message
    // that stops at the colon fails.
    QVERIFY2(said.startsWith(start) && said.size() > start.size(), qPrintable(said));
    QVERIFY(Project::instance()->isOpened());
}

// The publication settings, opened from a search result, bear their name: a projects folder
// change that their failed save puts off names them, and the failure names the file and why.
void TestPreferences::putOffNamesPublicationSettingsOpenedFromASearch()
{
    const auto window = openWindowOnSite();
    Project *project = Project::instance();
    QVERIFY(project->isOpened());
    const QString settingsFile = PublicationSettingsMgr(project).settingsFilePath();
    // Saves default settings first so that the file exists, as the test then needs an existing
    // file to make read-only.
    QVERIFY(PublicationSettingsMgr(project).save(PublicationSettings()));
    QAction *preferences = nullptr;
    for (QAction *each : window->menuBar()->findChildren<QAction *>()) {
        // The action is found by its menu role and not by its label, so a renamed or translated
        // entry is still found.
        if (each->menuRole() == QAction::PreferencesRole)
            preferences = each;
    }
    QVERIFY(preferences);

    const QString work = mScratch.path() + QStringLiteral("/FromSearch/");
    QString frameName;
    QStringList boxes;
    bool held = false;
    // openStartContext() below is expected to return only when the frame has been closed, so
    // everything done while it is open is queued beforehand and runs once events are processed.
    // The lambda works on the test's locals by reference and fills frameName, boxes and held for
    // the checks after the call.
    QTimer::singleShot(0, [&] {
        FrameDialogBaseCommon *shown = FrameDialogMgr::instance()->currentFrame();
        auto *frame = qobject_cast<FramePublicationSettings *>(shown);
        if (!frame) {
            // Another frame on top is closed so that the call waiting on it can return. held then
            // keeps its initial false, and the first check after the call fails instead of the
            // test hanging.
            if (shown)
                shown->reject();
            return;
        }
        frameName = frame->name();
        // Marked as modified without a real edit: that is enough for the frame to ask about saving
        // when the change of folder tries to close it.
        frame->modifierManager()->setModified(true);
        {
            ReadOnlyFile readOnly(settingsFile);
            held = readOnly.holds();
            // One answerer serves both kinds of dialog, and is entered again while it is still at
            // work: the preferences dialog comes first, and its accept() brings up the message
            // boxes. Those are answered Yes where Yes is offered, as in the question about saving,
            // and OK otherwise.
            DialogBase::setTestAnswerer([&](QDialog &dialog) {
                if (auto *box = qobject_cast<QMessageBox *>(&dialog)) {
                    boxes << box->text();
                    shootBox(dialog, QStringLiteral("from_search_%1").arg(boxes.size()));
                    return int(box->standardButtons() & QMessageBox::Yes ? QMessageBox::Yes : QMessageBox::Ok);
                }
                auto *opened = qobject_cast<PreferenceDialog *>(&dialog);
                // An unexpected dialog is turned down so that it can't hold up the run.
                if (!opened)
                    return int(QDialog::Rejected);
                CustomProjectFolderGroupBox *group = opened->customFolderGroupBox();
                group->setChecked(true);
                mChosen = work;
                group->onChangeFolder();
                opened->accept();
                return int(QDialog::Accepted);
            });
            preferences->trigger();
            DialogBase::setTestAnswerer(DialogBase::TestAnswerer());
        }
        // The save failed, so the frame is still open and modified. Clearing the mark lets
        // reject() close it without another question, now that the answerer is gone, and
        // openStartContext() can return.
        frame->modifierManager()->setModified(false);
        frame->reject();
    });
    PageEditorStartContext context;
    context.kind = PageEditorStartContext::PublicationSettings;
    SiteSearch::SearchPanel::openStartContext(context);

    // Checked first because it is also false when the queued code didn't find the frame, in which
    // case the checks below would say little.
    QVERIFY2(held, "the publication settings file could not be made read-only");
    QCOMPARE(frameName, QStringLiteral("Publication settings"));
    // The count is checked before the texts are taken by index. The three boxes come in this
    // order: the question about saving, the failure of that save, then the notice that the folder
    // change is put off.
    QCOMPARE(boxes.size(), 3);
    QCOMPARE(boxes.at(0), QStringLiteral("Do you want to save modifications?"));
    const QString failure = QStringLiteral("The publication settings could not be saved.\nThe file %1 could not be "
                                           "written: ")
                                .arg(settingsFile);
    QVERIFY2(boxes.at(1).startsWith(failure) && boxes.at(1).size() > failure.size(), qPrintable(boxes.at(1)));
    QCOMPARE(boxes.at(2), QStringLiteral("The projects folder will change at the next start, because the open "
                                         "\"Publication settings\" window could not be closed."));
    QVERIFY(project->isOpened());
}

// The main window, built as the program's main builds it, on the dashboard of the project "site"
// of the projects folder in use.
std::unique_ptr<MainWindow> TestPreferences::openWindowOnSite()
{
    // The date goes with the catalogue written by initTestCase(): with a check just made, the
    // window has no reason to fetch the fonts.
    AppSettings::instance()->setLastGoogleFontsChecking(QDateTime::currentDateTime());
    // The constructor of MainWindow brings up the project chooser, so its answer must be in place
    // before the window is made. It is dropped straight after, leaving callers to install their
    // own. Nothing is checked here, which is why they look at the project themselves.
    DialogBase::setTestAnswerer(ProjectManagerDialog::scriptedAnswer(QStringLiteral("site")));
    auto window = std::make_unique<MainWindow>();
    DialogBase::setTestAnswerer(DialogBase::TestAnswerer());
    return window;
}

// Tools > Preferences, answered as the user would: "tick", "untick" or "tick and untick" the
// box, or "choose" the folder, then OK. A project chooser met after that lists its projects
// into choosersListed and opens the project named chooserAnswer ("close" closes it).
void TestPreferences::runPreferencesFromToolsMenu(MainWindow &window, const QString &action, const QString &folder,
                                                  QStringList *choosersListed, const QString &chooserAnswer)
{
    QAction *preferences = nullptr;
    for (QAction *each : window.menuBar()->findChildren<QAction *>()) {
        if (each->menuRole() == QAction::PreferencesRole)
            preferences = each;
    }
    QVERIFY(preferences);
    // Built ahead and kept in a local, as the answerer below refers to it. That lambda, its
    // captures and the parameters need to live just until trigger() returns, after which it is
    // removed.
    const DialogBase::TestAnswerer chooser = ProjectManagerDialog::scriptedAnswer(chooserAnswer);
    DialogBase::setTestAnswerer([&](QDialog &dialog) {
        // A chooser appears after the preferences dialog has been accepted, and isn't expected
        // when the folder stays the same. Each one adds an entry made of folder, colon and sorted
        // names, such as Chosen/Sitelune_RC Projects/:alpha,beta after the scratch path, so the
        // test can check the number of choosers as well as their content.
        if (auto *opened = qobject_cast<ProjectManagerDialog *>(&dialog)) {
            ProjectExplorerWidget *list = opened->projectManager()->projectList();
            QStringList names;
            for (int index = 0; index < list->projectCount(); ++index)
                names << list->itemAt(index)->projectName();
            // Sorted so that the entry doesn't depend on the order in which the list shows its
            // projects.
            names.sort();
            *choosersListed << list->projectsFolder() + QLatin1Char(':') + names.join(QLatin1Char(','));
            const QString shots = qEnvironmentVariable("SITELUNE_SCREENSHOTS");
            if (!shots.isEmpty()) {
                dialog.show();
                const QString tag = QString(action).replace(QLatin1Char(' '), QLatin1Char('_'));
                TestSupport::grabAsShown(&dialog).save(shots + QStringLiteral("/preferences_chooser_after_%1.png").arg(tag));
            }
            return chooser(dialog);
        }
        auto *box = qobject_cast<PreferenceDialog *>(&dialog);
        if (!box)
            return 0;
        CustomProjectFolderGroupBox *group = box->customFolderGroupBox();
        // The choose button shows on a ticked box only.
        if (action.startsWith(QLatin1String("tick")) || action == QLatin1String("choose"))
            group->setChecked(true);
        // The two conditions are taken in turn and not as alternatives: "tick and untick" begins
        // with "tick", so the box is set by the first and cleared by this one. "untick" doesn't
        // begin with "tick" and meets this one alone.
        if (action == QLatin1String("untick") || action == QLatin1String("tick and untick"))
            group->setChecked(false);
        if (action == QLatin1String("choose")) {
            mChosen = folder;
            group->onChangeFolder();
        }
        box->accept();
        return int(QDialog::Accepted);
    });
    preferences->trigger();
    DialogBase::setTestAnswerer(DialogBase::TestAnswerer());
}

void TestPreferences::dashboardKeepsItsProjectWhenTheFolderStays_data()
{
    // Each row ends on the folder it began with, by a different route: a tick without a choice, a
    // tick taken back, and the current custom folder chosen once more.
    QTest::addColumn<bool>("customAtStart");
    QTest::addColumn<QString>("action");
    QTest::newRow("ticked, folder left as it is") << false << "tick";
    QTest::newRow("ticked and unticked") << false << "tick and untick";
    QTest::newRow("folder in use chosen again") << true << "choose";
}

// With a project open on the dashboard, OK on a projects folder that stays where it is closes
// nothing: the dashboard keeps its project, which still saves.
void TestPreferences::dashboardKeepsItsProjectWhenTheFolderStays()
{
    QFETCH(bool, customAtStart);
    QFETCH(QString, action);
    const QString custom = mScratch.path() + QStringLiteral("/InUse/");
    QVERIFY(QDir().mkpath(custom));
    useSettings(customAtStart, customAtStart ? custom : QString());
    const QString inUse = AppSettings::instance()->projectsFolder();
    const auto window = openWindowOnSite();
    Project *project = Project::instance();
    QVERIFY(project->isOpened());
    QCOMPARE(project->folder(), inUse + QStringLiteral("site/"));
    // Taken before the preferences are opened, so the header read afterwards belongs to the same
    // dashboard widget and not to one registered later.
    auto *desktop = qobject_cast<WidgetProjectDesktop *>(GuiObjectHandler::instance()->projectDesktop());
    QVERIFY(desktop);

    QSignalSpy closed(project, &Project::projectClosed);
    QStringList choosers;
    // The chooser's answer is "close", so a chooser that came up by mistake would close the
    // project as well as leave an entry in choosers.
    runPreferencesFromToolsMenu(*window, action, custom, &choosers, QStringLiteral("close"));
    QCOMPARE(choosers, QStringList());
    QCOMPARE(closed.count(), 0);
    QVERIFY(project->isOpened());
    QCOMPARE(AppSettings::instance()->projectsFolder(), inUse);
    QVERIFY(desktop->header()->text().contains(QStringLiteral("site")));
    LogCapture log;
    // isOpened() alone doesn't show that the project is still usable; a save that succeeds without
    // the failure message in the log does.
    QVERIFY(project->saveProject());
    QVERIFY(!log.contains(QStringLiteral("no project is open"), LogFailure));
}

void TestPreferences::newFolderShowsItsProjectsInTheChooser_data()
{
    // customName is the folder gone to in the first row and the folder left behind in the second,
    // where the box is unticked and the projects move back to Documents.
    QTest::addColumn<bool>("customAtStart");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("customName");
    QTest::newRow("another folder chosen") << false << "choose" << "Chosen";
    QTest::newRow("unticked, back to the Documents folder") << true << "untick" << "Left";
}

// With a project open on the dashboard, OK on another projects folder closes the project and
// shows the chooser on the projects of that folder; the project chosen there opens on the
// dashboard.
void TestPreferences::newFolderShowsItsProjectsInTheChooser()
{
    QFETCH(bool, customAtStart);
    QFETCH(QString, action);
    QFETCH(QString, customName);
    const QString custom = mScratch.path() + QLatin1Char('/') + customName + QLatin1Char('/');
    QVERIFY(QDir().mkpath(custom));
    useSettings(customAtStart, customAtStart ? custom : QString());
    const QString before = AppSettings::instance()->projectsFolder();
    // With customAtStart false, before lies in Documents and after in Chosen/; with true, before
    // lies in Left/ and after in Documents. The check that they differ makes sure that the row
    // really asks for a move.
    const QString after = customAtStart ? ApplicationUtils::pathDocuments() + kProjects : custom + kProjects;
    QVERIFY(before != after);
    // The new folder holds two projects of its own.
    for (const QString &name : {QStringLiteral("alpha"), QStringLiteral("beta")}) {
        const QString folder = after + name + QLatin1Char('/');
        QVERIFY(QDir().mkpath(folder + QStringLiteral("elements/pages")));
        // A Project of its own and not the singleton, so that writing these files leaves the open
        // project alone. The folders are made first, since the project file is written into them.
        Project record;
        QVERIFY(record.saveNewProject(folder + Project::projectFileName()));
    }
    const auto window = openWindowOnSite();
    Project *project = Project::instance();
    QCOMPARE(project->folder(), before + QStringLiteral("site/"));

    QStringList choosers;
    runPreferencesFromToolsMenu(*window, action, custom, &choosers, QStringLiteral("beta"));
    QCOMPARE(choosers.size(), 1);
    QVERIFY2(choosers.first().startsWith(after + QLatin1Char(':')), qPrintable(choosers.first()));
    // Looks for the two names side by side and not for an exact list, which leaves room for other
    // projects in the folder: "alpha,beta,site" passes as well.
    QVERIFY2(choosers.first().contains(QStringLiteral("alpha,beta")), qPrintable(choosers.first()));
    QCOMPARE(AppSettings::instance()->projectsFolder(), after);
    QVERIFY(project->isOpened());
    QCOMPARE(project->folder(), after + QStringLiteral("beta/"));
    // Fetched after the change, unlike in the test above, because what counts here is the
    // dashboard registered once beta has been opened.
    auto *desktop = qobject_cast<WidgetProjectDesktop *>(GuiObjectHandler::instance()->projectDesktop());
    QVERIFY(desktop);
    QVERIFY2(desktop->header()->text().contains(QStringLiteral("beta")), qPrintable(desktop->header()->text()));
    QVERIFY(project->saveProject());
}

int main(int argc, char *argv[])
{
    // The tests write settings, a font catalogue and projects under the user's own folders, so
    // they have to run with the scratch home in place.
    return runInScratchHome<TestPreferences>(argc, argv, true);
}

#include "tst_preferences.moc"
