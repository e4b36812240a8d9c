/*
 * Drives the real list, window and dialogs over projects written to disk, then compares what the
 * widgets show with the files, settings and signals left behind. A test first makes its temporary
 * projects folder, which the settings then name, and builds the widgets after it, since they look
 * there for their tiles. Dialogs do not wait for a user: a process-wide answerer replies to them,
 * so it must be in place before the call that asks. Tests share the open project, the settings,
 * the templates and output folders, the favourites file and the wallet, and a clean-up between
 * runs puts these back. Statistics come from a scanning thread and reach the tiles through the
 * event loop, so several tests depend on exactly when events run.
 */
#include "fetchwire/Frame/FetchwireInitializer.h"
#include "ProjectTestHelpers.h"
#include "Hostkit/Wallet/ConnexionWalletManager.h"
#include "src/Components/Form/DataCompContactForm.h"
#include "src/Components/Form/FormularyObject.h"
#include "src/Components/Gallery/DataCompGallery.h"
#include "src/Components/Text/DataCompText.h"
#include "src/Core/Entities/EntityRef.h"
#include "src/Core/Languages/LangDialog.h"
#include "src/Core/Languages/LangLinkDialog.h"
#include "src/Core/Languages/PageLocalizationProperties.h"
#include "src/Core/Page/Page.h"
#include "src/Core/Project/Project.h"
#include "src/Core/Project/ProjectLocalizationItem.h"
#include "src/Core/Project/ProjectLocalizationProperties.h"
#include "src/Core/Settings/AppSettings.h"
#include "src/Core/Styles/TextStyleManager.h"
#include "src/Core/WebFonts/WebFontManager.h"
#include "src/FramePageEditor/FlatButton.h"
#include "src/FrameProjectManager/ProjectExplorerWidget.h"
#include "src/FrameProjectManager/ProjectInformation.h"
#include "src/FrameProjectManager/ProjectItemWidget.h"
#include "src/FrameProjectManager/ProjectManagerDialog.h"
#include "src/FrameProjectManager/ProjectRenameDialog.h"
#include "src/FrameProjectManager/ProjectStatistics.h"
#include "src/FrameProjectManager/SLDialog.h"
#include "src/FrameProjectManager/TemplateExplorerDialog.h"
#include "src/FrameProjectManager/WidgetProjectManager.h"
#include "src/Elements/Localized/LocalizedDataText.h"
#include "src/Elements/Localized/PageLocalizedInfos.h"
#include "src/FrameGalleryManager/EntityRefGallery.h"
#include "src/FrameGalleryManager/GalleryObject.h"
#include "src/ImportExport/ConfirmSavePublicationSettingsDialog.h"
#include "src/ImportExport/ProjectImportExport.h"
#include "src/Migration_SL4/MigrationInfosDialog.h"
#include "src/Shell/AppBundledResourceMgr.h"
#include "src/WebSynchronization/ImageSynchroCentralizer/ImageSynchroCentralizer.h"
#include "src/WebSynchronization/ImageSynchroCentralizer/ImageSynchroEntry.h"
#include "src/WebSynchronization/PublicationSettings/PublicationSettingsMgr.h"
#include "testsupport/FileSizeLimit.h"
#include "testsupport/LogCapture.h"
#include "testsupport/ReadOnlyFile.h"
#include "testsupport/TestSupport.h"
#include "widgetry/Widgets/Dialogs/DialogBase.h"
#include "zarncommon/Application/CoreApplicationUtils.h"
#include "zarncommon/Files/FileUtils.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>

// The project chooser: the list of projects with its removal and renaming, the template
// choice, creation and imports of projects, and the opening of a project with the upgrade of
// its stored data and the move of older favourite settings into the wallet. Each test works in
// a projects folder of its own; the program's templates folder is the one beside this test.
namespace {

// Answers every dialog and message box run while it lives: boxes get the button, dialogs the
// handler of their class (0 without one). Texts and class names are kept.
class Answers
{
public:
    using Handler = std::function<int(QDialog &)>;

    // The answerer keeps a pointer to this object, so an Answers must stay where it was built and
    // outlive each dialog it should reply to. Handlers may be added after construction, because
    // they are looked up when a dialog runs.
    explicit Answers(int boxButton = QMessageBox::Ok)
    {
        // There is one answerer for the whole process, so a second Answers takes over from the
        // first while both exist. Destroying either one leaves no answerer at all: the earlier one
        // is not put back.
        DialogBase::setTestAnswerer([this, boxButton](QDialog &dialog) -> int {
            // Message boxes are dialogs too, so they are picked out first. Otherwise their class
            // name would land in the list of dialogs and their text would be lost.
            if (auto *box = qobject_cast<QMessageBox *>(&dialog)) {
                boxes << box->text();
                return boxButton;
            }
            // The meta-object gives the name of the actual class, not of the base the reference
            // has. A handler is therefore registered under the plain class name, such as
            // "ProjectRenameDialog".
            const QString name = QString::fromLatin1(dialog.metaObject()->className());
            dialogs << name;
            const auto handler = handlers.constFind(name);
            // Without a handler the dialog gets 0, the value of QDialog::Rejected, as if the user
            // had cancelled it. A handler's own return value becomes the result, which is why the
            // handlers below return the dialog's result() after calling accept().
            return handler == handlers.cend() ? 0 : handler.value()(dialog);
        });
    }
    ~Answers() { DialogBase::setTestAnswerer(DialogBase::TestAnswerer()); }

    // Texts of the message boxes in the order they were run. Tests compare the count as well, so
    // an unexpected extra message fails them.
    QStringList boxes;
    QStringList dialogs;
    // Keyed by class name. A handler runs in place of the user: it may type, choose a row and
    // accept before it returns the result code.
    QHash<QString, Handler> handlers;
};

// A projects folder of its own, which the settings point at while it lives.
class Scratch
{
public:
    // Points the settings at the temporary folder first, and only then creates the folder they
    // report, because projects() asks the settings. The settings are not put back at the end, so a
    // test that needs a projects folder has to make its own Scratch.
    Scratch()
    {
        AppSettings *settings = AppSettings::instance();
        settings->setHasCustomProjectsFolder(true);
        settings->setCustomProjectsFolder(mDir.path() + QLatin1Char('/'));
        settings->validateCustomProjectsFolder();
        QDir().mkpath(projects());
    }

    QString root() const { return mDir.path() + QLatin1Char('/'); }
    // Read back from the settings and not built from the temporary path, so tests and program work
    // on the same folder. The callers append a project name directly, so the value has to end with
    // a separator.
    QString projects() const { return AppSettings::instance()->projectsFolder(); }
    // A project record only, written as a new project writes it.
    bool addProject(const QString &name) const
    {
        Project record;
        // Writes no pages, which is enough for a project to be listed, selected, renamed and
        // opened. Tests that need a home page call createHomePage() or createEmptyProject()
        // instead.
        return record.saveNewProject(projects() + name + QLatin1Char('/') + Project::projectFileName());
    }
    bool addFolder(const QString &name) const
    {
        // The text file makes the folder exist without a project record. Tests look for notes.txt
        // afterwards to see that such a folder was neither moved nor filled.
        return TestSupport::writeFile(projects() + name + QStringLiteral("/notes.txt"), "not a project");
    }
    QStringList entries() const
    {
        // Sorted by name, so that two listings taken before and after an operation can be compared
        // directly. Hidden entries are not included.
        return QDir(projects()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
    }

private:
    // Deletes the folder with its contents when the Scratch goes, including on the early return of
    // a failed check.
    QTemporaryDir mDir;
};

// The generated output of a project, outside its folder.
QString synchroFolder(const QString &name)
{
    return AppSettings::synchroRootFolder() + name;
}

bool addOutput(const QString &name)
{
    // The index page lies deep inside the output folder, so finding it under another project name
    // shows that the whole tree was moved and not made anew.
    return TestSupport::writeFile(synchroFolder(name) + QStringLiteral("/$synchro/web/html/index.html"), "<html/>");
}

QStringList tileNames(const ProjectExplorerWidget &list)
{
    // Follows the list's own index order, so a comparison checks the sorting as well as which
    // projects are present.
    QStringList names;
    for (int i = 0; i < list.projectCount(); ++i)
        names << list.itemAt(i)->projectName();
    return names;
}

int pageVersion(const QString &file)
{
    // Takes the first version tag of the text: a page holding <version val="3"/> gives 3. A file
    // without such a tag gives -1, which callers can tell from a real version 0. The expression is
    // static, so it is built once.
    static const QRegularExpression version(QStringLiteral("<version val=\"(\\d+)\""));
    const QRegularExpressionMatch match = version.match(QString::fromUtf8(TestSupport::readFile(file)));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// Whether the line edit lets the text be typed.
bool typable(const QLineEdit *edit, QString text)
{
    // validate() may change both the text and the position, hence the copy in the parameter. An
    // intermediate state counts as typable, since the user could go on from there. An edit without
    // a validator gives false, so a test that expects a refusal should also expect some text to be
    // accepted.
    int position = 0;
    return edit->validator() && edit->validator()->validate(text, position) != QValidator::Invalid;
}

QString templatesFolder()
{
    return AppBundledResourceMgr::instance()->path(AppBundledResourceMgr::ProjectTemplates);
}

// A template folder of the program: its archive, made from a new project (its record damaged
// when asked), and its pictures.
bool addTemplate(const QString &name, bool withArchive, bool damaged = false)
{
    const QString folder = templatesFolder() + name + QLatin1Char('/');
    // The model project is built outside the projects folder and removed on return. By then its
    // content is in the archive, so no extra tile shows up in a list.
    QTemporaryDir model;
    const QString project = model.path() + QStringLiteral("/Model/");
    Project record;
    (void)record.createHomePage(project);
    if (!record.saveNewProject(project + Project::projectFileName()))
        return false;
    // Wider than high and of one known colour: templateChoice() looks for this dark cyan in the
    // composed preview.
    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    // The picture is written whether or not an archive is wanted. A template without archive
    // therefore still has a folder with content, which the template dialog lists and does not
    // remove as empty.
    if (!QDir().mkpath(folder) || !picture.save(folder + QStringLiteral("screen.jpg")))
        return false;
    if (!withArchive)
        return true;
    // The record is overwritten after the project was written and just before it is packed. The
    // archive itself stays readable, and what fails later is the loading of the imported record.
    if (damaged && !TestSupport::writeFile(project + Project::projectFileName(), "<PROJECT><damaged"))
        return false;
    QString error;
    // The archive takes the template's name in lower case: "Starter" gives starter.slprj inside
    // the folder Starter.
    return ProjectImportExport::zipProject(project, QStringLiteral("Model"), folder + name.toLower()
                                               + QStringLiteral(".slprj"), &error, true);
}

QStringList threadsOfProcess()
{
    // Linux keeps one folder per running thread here, named by the thread's number. The count
    // covers the whole process, the main thread included.
    return QDir(QStringLiteral("/proc/self/task/")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
}

// Threads of the process that scan project statistics (Linux keeps 15 characters of a name).
int scannerThreads()
{
    int count = 0;
    for (const QString &task : threadsOfProcess()) {
        // The comm file ends with a line break, which trimmed() removes. The text compared has
        // exactly 15 characters, so it is the cut form of a longer thread name. Renaming the
        // scanning thread in the program would make this count 0 without an error here.
        if (TestSupport::readFile(QStringLiteral("/proc/self/task/") + task + QStringLiteral("/comm")).trimmed()
            == "project statist")
            ++count;
    }
    return count;
}

// Whether every scanning thread is gone within the time, events left unprocessed: a thread
// that was waited for still takes a moment to leave the process's list.
bool scannerThreadsGone(int ms)
{
    QElapsedTimer waited;
    waited.start();
    while (scannerThreads() > 0) {
        // The time is looked at only while a thread is still there, so a thread found gone counts
        // as success even if the limit has just passed. The sleep handles no events: a thread that
        // needs the main event loop in order to end would not get away here.
        if (waited.elapsed() > ms)
            return false;
        QTest::qSleep(1);
    }
    return true;
}

// Projects "A", "B" and "C" whose resources hold files of the given size, spread over folders.
bool addSizedProjects(const Scratch &scratch, const QString &subfolder, int fileSize, int files)
{
    // The subfolder is either empty or ends with a slash, as it is joined to the project name
    // directly. "big/" gives big/A, big/B and big/C.
    for (const QString &name : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}) {
        const QString folder = scratch.projects() + subfolder + name + QLatin1Char('/');
        Project record;
        if (!record.saveNewProject(folder + Project::projectFileName()))
            return false;
        for (int f = 0; f < files; ++f) {
            // Fifty files go in each folder: with 120 files, numbers 0 to 49 lie in d0, 50 to 99
            // in d1 and 100 to 119 in d2. File 73 becomes d1/f73.bin. The walk has to go down into
            // subfolders to reach them.
            if (!TestSupport::writeFile(folder + QStringLiteral("resources/sl_files/d%1/f%2.bin").arg(f / 50).arg(f),
                                        QByteArray(fileSize, 'x')))
                return false;
        }
    }
    return true;
}

quint64 folderSize(const QString &folder)
{
    // Walks the folder in the calling thread and returns when it is done. Tests use the result as
    // the expected value for what the list's scan put on a tile.
    return ProjectStatistics::projectFolderStatistics(folder);
}

// What the dashboard says of a project whose folder has gone.
QString folderGoneText(const QString &folder)
{
    // cleanPath() drops a trailing slash, so a folder given with or without one yields the same
    // sentence. The wording has to match the program's message word for word.
    return QStringLiteral("The project folder %1 is no longer there.")
        .arg(QDir::toNativeSeparators(QDir::cleanPath(folder)));
}

} // namespace

// Qt Test runs the private slots in the order they are declared, with initTestCase() once at the
// start. cleanup() follows each test, and for a test with a _data() slot it follows each row, so
// one row does not see the files or the open project of the row before.
class TestProjectManager : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void listShowsActiveProjectsSorted();
    void removeRenamesWithTildeAndDropsOutput_data();
    void removeRenamesWithTildeAndDropsOutput();
    void renameMovesFolderAndOutput();
    void failedRenameWarnsAndReopensOldName();
    void renameDialogChecks_data();
    void renameDialogChecks();
    void tilesTextAndOrder_data();
    void tilesTextAndOrder();
    void tilesShowBeforeTheirStatistics();
    void statisticsKeptUntilTheProjectChanges();
    void rebuildDuringScanShowsNoStaleSize();
    void renameDuringScanStillGetsStatistics();
    void closingDuringScanLeavesNoThread();
    void keyboardMovesSelection();
    void newNameProposed();
    void emptyListBand();
    void tilesInsideTheWindow();
    void programDialogKinds();
    void decisionsEndAsTheirCancel_data();
    void decisionsEndAsTheirCancel();

    void openingUpgradesOnce();
    void openingKeepsTheReferencesOfEveryLanguage();
    void damagedProjectKeepsChooserOpen();
    void tileOfAGoneFolderSaysWhy_data();
    void tileOfAGoneFolderSaysWhy();
    void binTakesAGoneFolderOffTheList();
    void openingWithADamagedPageSaysSoOnce();
    void openingSettlesFontsAndStyles_data();
    void openingSettlesFontsAndStyles();
    void favouritesMoveIntoWallet_data();
    void favouritesMoveIntoWallet();

    void templateChoice();
    void creationFromTemplate_data();
    void creationFromTemplate();
    void shippedTemplateOpens();
    void shippedTemplatePagesMakeASite_data();
    void shippedTemplatePagesMakeASite();
    void emptyProjectCreated();
    void folderImport_data();
    void folderImport();
    void failedArchiveImportSaysSo();

private:
    // Path of the older favourites file, asked once in initTestCase(). favouritesMoveIntoWallet()
    // puts a file there and cleanup() removes it.
    QString mFavorites;
};

void TestProjectManager::initTestCase()
{
    // The program's data folder is this test's own: the templates live there.
    QVERIFY(QDir().mkpath(QCoreApplication::applicationDirPath() + QStringLiteral("/data")));
    // Clears templates that an interrupted earlier run may have left, which would show up as extra
    // rows in the template dialog. Removing a folder that does not exist counts as success, so a
    // first run passes as well.
    QVERIFY(QDir(templatesFolder()).removeRecursively());
    QVERIFY(QDir().mkpath(templatesFolder()));
    // cleanup() removes this folder with everything in it, and a QDir made from an empty path
    // means the current folder. A failure here stops the run before any test, and so before the
    // first cleanup().
    QVERIFY(!AppSettings::synchroRootFolder().isEmpty());
    mFavorites = PublicationSettingsMgr::favoritesFilePath();
}

void TestProjectManager::cleanup()
{
    // Several tests install an answerer that refers to their local variables. A check that fails
    // returns early and may leave it installed, so it goes first, before anything below could
    // raise a dialog.
    DialogBase::setTestAnswerer(DialogBase::TestAnswerer());
    Project::instance()->closeProject();
    AppSettings::instance()->setLastProjectName(QString());
    // 0 is the sorting by name, which the tests that compare tile names rely on.
    // tilesTextAndOrder() and statisticsKeptUntilTheProjectChanges() change it.
    AppSettings::instance()->setTypeSortProject(0);
    QDir(templatesFolder()).removeRecursively();
    QDir().mkpath(templatesFolder());
    QDir(AppSettings::synchroRootFolder()).removeRecursively();
    QFile::remove(mFavorites);
    // One row of favouritesMoveIntoWallet() puts a folder where the wallet file belongs.
    // QFile::remove() does not remove folders, so the kind of entry decides how it is deleted.
    QFileInfo wallet(ConnexionWalletManager::walletFilePath());
    if (wallet.isDir())
        QDir(wallet.filePath()).removeRecursively();
    else
        QFile::remove(wallet.filePath());
}

void TestProjectManager::listShowsActiveProjectsSorted()
{
    Scratch scratch;
    // All four get a project record. A leading "~" or "#" is thus enough to keep a project off the
    // list, while "E", added next, stays off because it has no record.
    for (const QString &name : {"b", "A", "~C", "#D"})
        QVERIFY(scratch.addProject(name));
    QVERIFY(scratch.addFolder(QStringLiteral("E")));
    ProjectExplorerWidget list;
    list.setProjectsFolder(scratch.projects());
    QCOMPARE(tileNames(list), QStringList({"A", "b"}));
    QCOMPARE(list.currentItem(), nullptr);
    // The name is found whatever its case, so "B" selects "b". A name that is not in the list
    // selects the first tile instead of nothing, as the next lines show.
    list.selectProject(QStringLiteral("B"));
    QCOMPARE(list.currentName(), QStringLiteral("b"));
    list.selectProject(QStringLiteral("missing"));
    QCOMPARE(list.currentName(), QStringLiteral("A"));
}

// The column "taken" says what already occupies the name "~A": nothing, a project or a plain
// folder. In both occupied cases a number is appended, giving "~A 1", so an earlier removal is not
// overwritten.
void TestProjectManager::removeRenamesWithTildeAndDropsOutput_data()
{
    QTest::addColumn<QString>("taken");
    QTest::addColumn<bool>("open");
    QTest::addColumn<QString>("removedAs");
    QTest::newRow("first removal") << QString() << false << "~A";
    QTest::newRow("removed project of that name") << "project" << false << "~A 1";
    QTest::newRow("plain folder of that name") << "folder" << false << "~A 1";
    QTest::newRow("open project closed first") << QString() << true << "~A";
}

void TestProjectManager::removeRenamesWithTildeAndDropsOutput()
{
    QFETCH(QString, taken);
    QFETCH(bool, open);
    QFETCH(QString, removedAs);
    Scratch scratch;
    QVERIFY(scratch.addProject(QStringLiteral("A")));
    QVERIFY(scratch.addProject(QStringLiteral("b")));
    if (taken == QLatin1String("project"))
        QVERIFY(scratch.addProject(QStringLiteral("~A")));
    if (taken == QLatin1String("folder"))
        QVERIFY(scratch.addFolder(QStringLiteral("~A")));
    QVERIFY(addOutput(QStringLiteral("A")));
    QVERIFY(addOutput(QStringLiteral("b")));
    // With the project open, removal has to close it before its folder is renamed. The later check
    // that no project is open covers this row, and holds trivially for the others.
    if (open)
        QVERIFY(Project::instance()->openProject(scratch.projects() + QStringLiteral("A"), false));

    ProjectExplorerWidget list;
    list.setProjectsFolder(scratch.projects());
    list.selectProject(QStringLiteral("A"));
    // Connected after the list was filled, so the single signal counted below comes from the
    // removal and not from the first filling.
    QSignalSpy changed(&list, &ProjectExplorerWidget::projectListChanged);
    Answers answers(QMessageBox::Yes);
    list.removeCurrentProject();

    QCOMPARE(answers.boxes.size(), 1);
    QVERIFY(answers.boxes.first().contains(QLatin1String("'A'")));
    QVERIFY(QFileInfo::exists(scratch.projects() + removedAs + QStringLiteral("/project.xml")));
    QVERIFY(!QFileInfo::exists(scratch.projects() + QStringLiteral("A")));
    // The output of "A" must go while that of "b" stays. The pair shows that the removal takes one
    // project's folder and not the whole output root.
    QVERIFY(!QFileInfo::exists(synchroFolder(QStringLiteral("A"))));
    QVERIFY(QFileInfo::exists(synchroFolder(QStringLiteral("b"))));
    QCOMPARE(tileNames(list), QStringList({"b"}));
    // After a removal nothing is selected, so a second press cannot remove the neighbouring
    // project by accident.
    QCOMPARE(list.currentItem(), nullptr);
    QCOMPARE(changed.count(), 1);
    QVERIFY(!Project::instance()->isOpened());
    if (taken == QLatin1String("folder"))
        QVERIFY(QFileInfo::exists(scratch.projects() + QStringLiteral("~A/notes.txt")));

    // Answered No, nothing moves.
    Answers refusal(QMessageBox::No);
    // From here the newer answerer replies, so the question is refused. "b" is the last tile left
    // and its record must still be at its old path.
    list.selectProject(QStringLiteral("b"));
    list.removeCurrentProject();
    QVERIFY(QFileInfo::exists(scratch.projects() + QStringLiteral("b/project.xml")));
}

// The two names differ in case alone, which on a file system that tells cases apart means two
// separate folders. The test follows everything that carries the name: project folder, output
// folder, open project, selection and the last project in the settings.
void TestProjectManager::renameMovesFolderAndOutput()
{
    Scratch scratch;
    QVERIFY(scratch.addProject(QStringLiteral("A")));
    QVERIFY(scratch.addProject(QStringLiteral("b")));
    QVERIFY(addOutput(QStringLiteral("b")));
    // Output left by an earlier project of the new name is not the renamed project's.
    QVERIFY(TestSupport::writeFile(synchroFolder(QStringLiteral("B")) + QStringLiteral("/stale.txt"), "old"));
    // Set to the old name beforehand, so that the final check proves the rename brought the
    // setting along.
    AppSettings::instance()->setLastProjectName(QStringLiteral("b"));
    QVERIFY(Project::instance()->openProject(scratch.projects() + QStringLiteral("b"), false));

    WidgetProjectManager manager;
    ProjectExplorerWidget *list = manager.projectList();
    list->selectProject(QStringLiteral("b"));
    QSignalSpy renamed(list, &ProjectExplorerWidget::projectRenamed);
    Answers answers;
    QStringList offered;
    // The cast is sound because the handler is registered under this very class name. accept()
    // runs the dialog's own checks before it sets the result, so the test passes through the same
    // path as a user's click on OK.
    answers.handlers.insert(QStringLiteral("ProjectRenameDialog"), [&offered](QDialog &dialog) {
        auto &rename = static_cast<ProjectRenameDialog &>(dialog);
        offered << rename.nameEdit()->text();
        rename.nameEdit()->setText(QStringLiteral("B"));
        rename.accept();
        return rename.result();
    });
    list->renameCurrentProject();

    QCOMPARE(offered, QStringList({"b"}));
    QVERIFY(answers.boxes.isEmpty());
    QVERIFY(QFileInfo::exists(scratch.projects() + QStringLiteral("B/project.xml")));
    QVERIFY(!QFileInfo::exists(scratch.projects() + QStringLiteral("b")));
    // The index page comes from the output of "b" and stale.txt from the older folder "B". The
    // first being there without the second means the old folder was replaced and not merged.
    QVERIFY(QFileInfo::exists(synchroFolder(QStringLiteral("B")) + QStringLiteral("/$synchro/web/html/index.html")));
    QVERIFY(!QFileInfo::exists(synchroFolder(QStringLiteral("B")) + QStringLiteral("/stale.txt")));
    QVERIFY(!QFileInfo::exists(synchroFolder(QStringLiteral("b"))));
    QCOMPARE(renamed.count(), 1);
    // The signal carries the old name first and the new one second, so a receiver can find its
    // entry before relabelling it.
    QCOMPARE(renamed.first(), QVariantList({"b", "B"}));
    QCOMPARE(list->currentName(), QStringLiteral("B"));
    QVERIFY(Project::instance()->isOpened());
    QCOMPARE(Project::instance()->name(), QStringLiteral("B"));
    QCOMPARE(AppSettings::instance()->lastProjectName(), QStringLiteral("B"));
}

void TestProjectManager::failedRenameWarnsAndReopensOldName()
{
    Scratch scratch;
    QVERIFY(scratch.addProject(QStringLiteral("b")));
    // The output exists under the old name before the attempt. It has to be found there again
    // afterwards, so a failed rename may not leave output and project under different names.
    QVERIFY(addOutput(QStringLiteral("b")));
    // A folder of the new name that is no project: the folder cannot take that name.
    QVERIFY(scratch.addFolder(QStringLiteral("B")));
    QVERIFY(Project::instance()->openProject(scratch.projects() + QStringLiteral("b"), false));

    ProjectExplorerWidget list;
    list.setProjectsFolder(scratch.projects());
    list.selectProject(QStringLiteral("b"));
    QSignalSpy renamed(&list, &ProjectExplorerWidget::projectRenamed);
    Answers answers;
    answers.handlers.insert(QStringLiteral("ProjectRenameDialog"), [](QDialog &dialog) {
        auto &rename = static_cast<ProjectRenameDialog &>(dialog);
        rename.nameEdit()->setText(QStringLiteral("B"));
        rename.accept();
        return rename.result();
    });
    list.renameCurrentProject();

    // The dialog itself accepts the name, as the folder "B" is no project. The one box comes from
    // the move that fails, and its text is checked so that a refusal by the dialog would not pass
    // for it.
    QCOMPARE(answers.boxes.size(), 1);
    QVERIFY2(answers.boxes.first().contains(QLatin1String("cannot be renamed")), qPrintable(answers.boxes.first()));
    QCOMPARE(renamed.count(), 0);
    QCOMPARE(list.currentName(), QStringLiteral("b"));
    // The project was open under the old name before the attempt. It has to be open under that
    // name again, so the failed rename does not cost the user the open project.
    QVERIFY(Project::instance()->isOpened());
    QCOMPARE(Project::instance()->name(), QStringLiteral("b"));
    QVERIFY(QFileInfo::exists(synchroFolder(QStringLiteral("b"))));
    QCOMPARE(scratch.entries(), QStringList({"B", "b"}));
}

void TestProjectManager::renameDialogChecks_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("warning");
    // The typed text is simplified before it is compared: " b " becomes "b", which is the current
    // name, so it counts as unchanged.
    QTest::newRow("unchanged") << " b " << 0 << "haven't been changed";
    QTest::newRow("empty") << "   " << 0 << "don't be empty";
    QTest::newRow("another project") << "Other" << 0 << "already exists";
    // The rename dialog compares with the other projects exactly, so "other" passes beside
    // "Other". The creation dialog in templateChoice() is stricter and refuses "SITE" beside
    // "Site".
    QTest::newRow("another project but for case") << "other" << 1 << QString();
    QTest::newRow("new name, simplified") << "  New   name " << 1 << QString();
}

void TestProjectManager::renameDialogChecks()
{
    QFETCH(QString, typed);
    QFETCH(int, result);
    QFETCH(QString, warning);
    ProjectInformation information;
    information.setNew(false);
    information.setName(QStringLiteral("b"));
    ProjectRenameDialog dialog(nullptr, &information, {QStringLiteral("Other")});
    QCOMPARE(dialog.nameEdit()->text(), QStringLiteral("b"));
    // Smallest and largest size both equal the present size, so the window cannot be resized.
    QCOMPARE(dialog.minimumSize(), dialog.size());
    QCOMPARE(dialog.maximumSize(), dialog.size());
    // The validator keeps path characters out of a name that becomes a folder, while accents,
    // spaces and brackets stay allowed. It is asked directly, because setText() does not pass
    // through it.
    QVERIFY(!typable(dialog.nameEdit(), QStringLiteral("../x")));
    QVERIFY(typable(dialog.nameEdit(), QStringLiteral("Mon été (2)")));

    Answers answers;
    dialog.nameEdit()->setText(typed);
    dialog.accept();
    QCOMPARE(dialog.result(), result);
    if (warning.isEmpty()) {
        QVERIFY(answers.boxes.isEmpty());
        // What is stored is the simplified text: "  New   name " ends up as "New name". In the
        // refused cases the record keeps "b", so a caller never sees a half-accepted name.
        QCOMPARE(information.name(), typed.simplified());
    } else {
        QCOMPARE(answers.boxes.size(), 1);
        QVERIFY2(answers.boxes.first().contains(warning), qPrintable(answers.boxes.first()));
        QCOMPARE(information.name(), QStringLiteral("b"));
    }
}

void TestProjectManager::tilesTextAndOrder_data()
{
    QTest::addColumn<int>("sortType");
    QTest::addColumn<QStringList>("order");
    QTest::addColumn<QString>("dateText");
    // tilesTextAndOrder() builds the same text again, and both must stay equal: the rows name the
    // expected order by it.
    const QString longName = QStringLiteral("A project name of forty characters there");
    QTest::newRow("name") << 0 << QStringList({longName, "Old", "Recent"}) << "Created on : ";
    // By size the largest comes first: about 50000 bytes for Old, 20000 for the long name and a
    // bare record for Recent.
    QTest::newRow("size") << 1 << QStringList({"Old", longName, "Recent"}) << "Created on : ";
    // By date the newest comes first: Recent is left as written, the long name is set back 3 days
    // and Old 30 days. This sorting also changes the date that the tile shows.
    QTest::newRow("modification date") << 3 << QStringList({"Recent", longName, "Old"}) << "Modified on : ";
}

void TestProjectManager::tilesTextAndOrder()
{
    QFETCH(int, sortType);
    QFETCH(QStringList, order);
    QFETCH(QString, dateText);
    Scratch scratch;
    const QString longName = QStringLiteral("A project name of forty characters there");
    // Forty characters are more than the 33 a tile shows, so the name is certain to be cut.
    QCOMPARE(longName.size(), 40);
    for (const QString &name : {QStringLiteral("Old"), QStringLiteral("Recent"), longName})
        QVERIFY(scratch.addProject(name));
    // Sizes: Old the largest; names starting with "$" count for nothing.
    QVERIFY(TestSupport::writeFile(scratch.projects() + QStringLiteral("Old/resources/big.bin"), QByteArray(50000, 'x')));
    QVERIFY(TestSupport::writeFile(scratch.projects() + longName + QStringLiteral("/resources/mid.bin"),
                                   QByteArray(20000, 'x')));
    // This is the largest file of the three projects. If its "$" folder were counted, Recent would
    // come first in the size row and the expected order would fail.
    QVERIFY(TestSupport::writeFile(scratch.projects() + QStringLiteral("Recent/$vdatas/huge.bin"),
                                   QByteArray(90000, 'x')));
    // Sets the modification time of each file below a project, hidden ones included. The file must
    // be open for setFileTime(), and ReadWrite does not empty it. It has to run after the last
    // write, because a later write would bring the time back to the present.
    const auto age = [&scratch](const QString &project, const QDateTime &when) {
        QDirIterator it(scratch.projects() + project, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (!file.open(QIODevice::ReadWrite) || !file.setFileTime(when, QFileDevice::FileModificationTime))
                return false;
        }
        return true;
    };
    QVERIFY(age(QStringLiteral("Old"), QDateTime::currentDateTime().addDays(-30)));
    QVERIFY(age(longName, QDateTime::currentDateTime().addDays(-3)));

    // Set before the list is built, so the very first order already follows it.
    AppSettings::instance()->setTypeSortProject(sortType);
    ProjectExplorerWidget list;
    list.resize(395, 208);
    list.setProjectsFolder(scratch.projects());
    list.show();
    // Runs the event loop until the scan is over. The orders by size and by date need the
    // statistics, so comparing earlier could see a provisional order.
    QTRY_VERIFY(!list.isScanning());
    QCOMPARE(tileNames(list), order);
    ProjectItemWidget *tile = list.findItem(longName);
    // The first 33 characters stay and three dots follow. The tooltip keeps the full name, so it
    // can still be read.
    QCOMPARE(tile->displayName(), longName.left(33) + QStringLiteral("..."));
    QCOMPARE(tile->toolTip(), longName);
    QTRY_VERIFY(tile->labelText().contains(dateText));
    // The label holds HTML, so the name is escaped before it is looked for. A name with "<" or "&"
    // would otherwise be taken as markup.
    QVERIFY(tile->labelText().contains(longName.left(33).toHtmlEscaped() + QStringLiteral("...")));
    QCOMPARE(tile->height(), ProjectItemWidget::TileHeight);
}

void TestProjectManager::tilesShowBeforeTheirStatistics()
{
    Scratch scratch;
    QVERIFY(addSizedProjects(scratch, QString(), 1000, 120));
    QVERIFY(TestSupport::writeFile(scratch.projects() + QStringLiteral("B/resources/extra.bin"), QByteArray(7000, 'y')));
    ProjectExplorerWidget list;
    list.resize(395, 208);
    list.show();
    // Connected before the folder is set, so the signal cannot be missed, however quickly the scan
    // ends.
    QSignalSpy known(&list, &ProjectExplorerWidget::statisticsKnown);
    list.setProjectsFolder(scratch.projects());

    // Statistics reach the tiles through the event loop, which has not run yet.
    QCOMPARE(tileNames(list), QStringList({"A", "B", "C"}));
    QVERIFY(list.isScanning());
    for (int i = 0; i < list.projectCount(); ++i)
        QVERIFY(!list.itemAt(i)->hasStatistics());

    // A tile without statistics shows its name alone: no date, no size of 0.
    {
        // Built by hand, so its state does not depend on the scan running behind it. The inner
        // block destroys it before its parent list, which otherwise would delete an object living
        // on the stack.
        ProjectItemWidget tile(&list, QStringLiteral("B"));
        tile.resize(395, ProjectItemWidget::TileHeight);
        tile.show();
        QVERIFY(tile.labelText().contains(QLatin1String(">B<")));
        QVERIFY2(!tile.labelText().contains(QLatin1String("(")), qPrintable(tile.labelText()));
        QVERIFY(!tile.labelText().contains(QLatin1String("Created on")));
        ProjectStatistics statistics;
        statistics.totalSize = 2048;
        statistics.creationDate = QDateTime(QDate(2024, 3, 5), QTime(10, 0));
        tile.setStatistics(statistics);
        QVERIFY(tile.labelText().contains(QLatin1String("Created on : ")));
        // The expected size text comes from the same helper the program has for sizes, so the
        // check does not depend on how 2048 bytes are worded.
        QVERIFY(tile.labelText().contains(FileUtils::fileSizeToString(2048)));
    }

    // wait() runs the event loop, so this is where the results get through to the tiles. It fails
    // if the signal does not come within ten seconds.
    QVERIFY(known.wait(10000));
    QVERIFY(!list.isScanning());
    for (int i = 0; i < list.projectCount(); ++i) {
        const ProjectItemWidget *tile = list.itemAt(i);
        int files = 0;
        const quint64 size
            = ProjectStatistics::projectFolderStatistics(scratch.projects() + tile->projectName(), &files);
        QVERIFY(tile->hasStatistics());
        QCOMPARE(tile->statistics().totalSize, size);
        QCOMPARE(tile->statistics().fileCount, files);
        // There are 120 files from the helper plus the project record, so the count must exceed
        // 120. A walk that stopped in the first subfolder would stay far below.
        QVERIFY(files > 120);
        QVERIFY(tile->statistics().creationDate.isValid());
        QVERIFY(tile->labelText().contains(QLatin1String("Created on : ")));
        QVERIFY2(tile->labelText().contains(FileUtils::fileSizeToString(qint64(size))), qPrintable(tile->labelText()));
    }
    // The signal comes once for the whole scan and not once for each tile, so a receiver can treat
    // it as the end of the scan.
    QCOMPARE(known.count(), 1);
}

void TestProjectManager::statisticsKeptUntilTheProjectChanges()
{
    Scratch scratch;
    QVERIFY(addSizedProjects(scratch, QString(), 500, 20));
    ProjectExplorerWidget list;
    list.setProjectsFolder(scratch.projects());
    QTRY_VERIFY(!list.isScanning());

    // Unchanged projects: the rebuilt list has every size at once.
    list.refresh();
    // No event has been handled since the refresh, so the sizes must come from what was kept. A
    // new walk would show as a running scan.
    QVERIFY(!list.isScanning());
    for (int i = 0; i < list.projectCount(); ++i)
        QVERIFY(list.itemAt(i)->hasStatistics());

    // A project whose resources changed is walked again; the others are not.
    QTest::qWait(20);
    // Written 20 ms after the pause began, so the times on disk differ from those that the first
    // scan met. The picture also creates the folder sl_images, since the helper filled only
    // sl_files.
    const QString image = scratch.projects() + QStringLiteral("B/resources/sl_images/photo.jpg");
    QVERIFY(TestSupport::writeFile(image, QByteArray(40000, 'z')));
    list.refresh();
    QVERIFY(list.isScanning());
    // Checked before any event is handled: the unchanged project shows its kept size at once,
    // while the changed one shows none rather than an outdated figure.
    QVERIFY(list.findItem(QStringLiteral("A"))->hasStatistics());
    QVERIFY(!list.findItem(QStringLiteral("B"))->hasStatistics());
    QTRY_VERIFY(!list.isScanning());
    QCOMPARE(list.findItem(QStringLiteral("B"))->statistics().totalSize, folderSize(scratch.projects() + "B"));
    // The size of pictures is kept apart from the total, and the new 40000-byte file must be part
    // of it.
    QVERIFY(list.findItem(QStringLiteral("B"))->statistics().imagesSize >= 40000);

    // Sorting again uses the kept sizes: the order is right at once.
    QTest::qWait(20);
    // Makes C the largest: about 100000 bytes against 50000 for B with its picture and 10000 for
    // A. That gives the expected order C, B, A, the reverse of the order by name.
    QVERIFY(TestSupport::writeFile(scratch.projects() + QStringLiteral("C/project.xml.extra"), QByteArray(90000, 'z')));
    list.setProjectsFolder(scratch.projects());
    QTRY_VERIFY(!list.isScanning());
    AppSettings::instance()->setTypeSortProject(ProjectExplorerWidget::SortSize);
    // A second list, with no scan of its own, sorts correctly right away. The kept statistics are
    // thus shared between lists and do not belong to one of them.
    ProjectExplorerWidget sorted;
    sorted.setProjectsFolder(scratch.projects());
    QVERIFY(!sorted.isScanning());
    QCOMPARE(tileNames(sorted), QStringList({"C", "B", "A"}));
}

void TestProjectManager::rebuildDuringScanShowsNoStaleSize()
{
    Scratch scratch;
    // The same names in two projects folders, with other sizes.
    QVERIFY(addSizedProjects(scratch, QStringLiteral("big/"), 3000, 60));
    // The small projects hold 5 times 10 bytes and the big ones 60 times 3000, that is 180000. The
    // folder "big" lies in the same projects folder but has no record of its own, so it adds no
    // tile.
    QVERIFY(addSizedProjects(scratch, QString(), 10, 5));
    ProjectExplorerWidget list;
    // Counted before the scan starts, to know when its thread has ended. Comparing the total
    // number of threads does not depend on the thread having taken its name yet.
    const int threads = threadsOfProcess().size();
    list.setProjectsFolder(scratch.projects() + QStringLiteral("big/"));
    // Every result of the first scan waits in the event queue when the list is rebuilt: the
    // scan's thread, made before setProjectsFolder() returned, has ended.
    QElapsedTimer waited;
    // The loop sleeps and handles no events, so the results stay queued for the old list content.
    // A QTRY macro here would deliver them too early and the case would no longer be tested.
    waited.start();
    while (threadsOfProcess().size() > threads && waited.elapsed() < 20000)
        QTest::qSleep(5);
    QVERIFY(scannerThreadsGone(20000));
    list.setProjectsFolder(scratch.projects());

    // 100000 lies well between the two kinds of project, about 180000 bytes and about 50 plus the
    // record. A tile still without statistics passes, since an empty tile is not a wrong one.
    const auto noBigSize = [&list]() {
        for (int i = 0; i < list.projectCount(); ++i) {
            const ProjectItemWidget *tile = list.itemAt(i);
            if (tile->hasStatistics() && tile->statistics().totalSize > 100000)
                return false;
        }
        return true;
    };
    // Delivers the waiting results of the first folder now. The tiles have the same names as
    // before, so a result matched by name alone would put a big size on a small project.
    QCoreApplication::sendPostedEvents();
    QVERIFY(noBigSize());
    QTRY_VERIFY(!list.isScanning());
    QVERIFY(noBigSize());
    QCOMPARE(tileNames(list), QStringList({"A", "B", "C"}));
    for (int i = 0; i < list.projectCount(); ++i) {
        const ProjectItemWidget *tile = list.itemAt(i);
        QVERIFY(tile->hasStatistics());
        QCOMPARE(tile->statistics().totalSize, folderSize(scratch.projects() + tile->projectName()));
    }
}

void TestProjectManager::renameDuringScanStillGetsStatistics()
{
    Scratch scratch;
    QVERIFY(addSizedProjects(scratch, QString(), 700, 30));
    ProjectExplorerWidget list;
    list.setProjectsFolder(scratch.projects());
    list.selectProject(QStringLiteral("C"));
    // Renamed before any event was handled, so results for "C" may arrive when the tile is already
    // called "Z", and the folder may move while it is being walked.
    QVERIFY(list.renameCurrentItem(QStringLiteral("Z")));
    QTRY_VERIFY(!list.isScanning());
    const ProjectItemWidget *tile = list.findItem(QStringLiteral("Z"));
    QVERIFY(tile->hasStatistics());
    QCOMPARE(tile->statistics().totalSize, folderSize(scratch.projects() + QStringLiteral("Z")));
    // The resource files alone make 30 times 700, that is 21000 bytes. A walk cut off by the
    // moving folder would report less.
    QVERIFY(tile->statistics().totalSize > 30 * 700);
}

void TestProjectManager::closingDuringScanLeavesNoThread()
{
    Scratch scratch;
    // 150 projects, each record read and each folder walked: the scan outlasts the checks below
    // by far.
    for (int p = 0; p < 150; ++p) {
        const QString folder = scratch.projects() + QStringLiteral("P%1/").arg(p);
        Project record;
        QVERIFY(record.saveNewProject(folder + Project::projectFileName()));
        for (int f = 0; f < 20; ++f)
            QVERIFY(TestSupport::writeFile(folder + QStringLiteral("resources/f%1.txt").arg(f), "x"));
    }
    // Makes sure that no scan of an earlier test is still ending, since the count of exactly one
    // below would include it.
    QVERIFY(scannerThreadsGone(1000));
    {
        // The block ends while the scan still runs, so the window's destructor is what is being
        // tested here.
        WidgetProjectManager manager;
        QVERIFY(manager.projectList()->isScanning());
        QElapsedTimer waited;
        waited.start();
        // A started thread takes a moment to appear under its name, so this waits up to five
        // seconds for it. Afterwards exactly one thread may be there: 150 projects do not get a
        // thread each.
        while (scannerThreads() == 0 && waited.elapsed() < 5000)
            QTest::qSleep(1);
        QCOMPARE(scannerThreads(), 1);
    }
    // Twenty milliseconds are enough for a finished thread to leave the process list, but not for
    // the rest of the scan. The destructor must therefore have stopped the scan and waited for it.
    QVERIFY(scannerThreadsGone(20));
    // Nothing is left to be delivered to the closed list.
    QCoreApplication::sendPostedEvents();
    // Results may have been queued before the thread stopped. Handling them now would crash or
    // misbehave here if one were still addressed to the destroyed list.
    QCoreApplication::processEvents();
}

void TestProjectManager::keyboardMovesSelection()
{
    Scratch scratch;
    for (const QString &name : {"one", "three", "two"})
        QVERIFY(scratch.addProject(name));
    ProjectExplorerWidget list;
    list.setProjectsFolder(scratch.projects());
    QSignalSpy selection(&list, &ProjectExplorerWidget::sig_HasSelectedItems);
    QSignalSpy open(&list, &ProjectExplorerWidget::doubleClicked);

    // With nothing selected, Up does nothing and Down takes the first tile. At the first tile Up
    // stays where it is and does not wrap round to the last.
    QTest::keyClick(&list, Qt::Key_Up);
    QCOMPARE(list.currentItem(), nullptr);
    QTest::keyClick(&list, Qt::Key_Down);
    QCOMPARE(list.currentName(), QStringLiteral("one"));
    QTest::keyClick(&list, Qt::Key_Up);
    QCOMPARE(list.currentName(), QStringLiteral("one"));
    QTest::keyClick(&list, Qt::Key_Down);
    QCOMPARE(list.currentName(), QStringLiteral("three"));
    QVERIFY(list.itemAt(1)->isSelected());
    QVERIFY(!list.itemAt(0)->isSelected());
    // One selection, then a move: through an empty selection.
    QCOMPARE(selection.count(), 3);
    QCOMPARE(selection.at(1).first().toBool(), false);
    QCOMPARE(selection.at(2).first().toBool(), true);
    // Return opens the current project through the same signal as a double click, so a receiver
    // needs one connection for both.
    QTest::keyClick(&list, Qt::Key_Return);
    QCOMPARE(open.count(), 1);
}

void TestProjectManager::newNameProposed()
{
    Scratch scratch;
    QVERIFY(scratch.addProject(QStringLiteral("Project")));
    QVERIFY(scratch.addProject(QStringLiteral("project (1)")));
    ProjectExplorerWidget list;
    list.setProjectsFolder(scratch.projects());
    QString name;
    QStringList names;
    // With 0 the method proposes a free name and lists the existing ones. "Project" is taken, and
    // "project (1)" blocks "Project (1)" because case is ignored, so the proposal is "Project
    // (2)".
    list.existingProjectNames(&name, &names, 0);
    QCOMPARE(name, QStringLiteral("Project (2)"));
    names.sort();
    QCOMPARE(names, QStringList({"Project", "project (1)"}));

    // With 1 the given name stands for the current project: it is left out of the list whatever
    // its case, and the text passed in stays unchanged.
    QString current = QStringLiteral("PROJECT");
    QStringList others;
    list.existingProjectNames(&current, &others, 1);
    QCOMPARE(others, QStringList({"project (1)"}));
    QCOMPARE(current, QStringLiteral("PROJECT"));
}

void TestProjectManager::emptyListBand()
{
    Scratch scratch;
    WidgetProjectManager manager;
    QCOMPARE(manager.size(), QSize(1000, 500));
    QCOMPARE(manager.projectList()->geometry(), QRect(600, 145, 395, 208));
    // The band shares the list's top left corner and width but is 52 high, so it covers y from 145
    // to 196. The clicks below use this: y 170 lies in it, y 250 lies under it but still within
    // the list's area.
    QCOMPARE(manager.emptyBand(), QRect(600, 145, 395, 52));
    manager.show();
    QVERIFY(manager.emptyLabel()->isVisible());
    QVERIFY(manager.emptyLabel()->text().contains(QLatin1String("NO PROJECT IN PROGRESS")));
    QVERIFY(manager.emptyLabel()->text().contains(QStringLiteral("It's show time !").toHtmlEscaped()));

    Answers answers;
    // The click on the band starts the creation of a project. No handler is registered, so the
    // dialog counts as cancelled and nothing is created, which keeps the list empty for the next
    // click.
    QTest::mouseClick(&manager, Qt::LeftButton, Qt::NoModifier, QPoint(700, 170));
    QCOMPARE(answers.dialogs, QStringList({"TemplateExplorerDialog"}));
    QTest::mouseClick(&manager, Qt::LeftButton, Qt::NoModifier, QPoint(700, 250));
    QCOMPARE(answers.dialogs.size(), 1);

    QVERIFY(scratch.addProject(QStringLiteral("Site")));
    // With a project in the list the band is no longer active. The same point that opened the
    // dialog before must leave the count at 1.
    manager.refreshFolderProjects();
    QVERIFY(!manager.emptyLabel()->isVisible());
    QTest::mouseClick(&manager, Qt::LeftButton, Qt::NoModifier, QPoint(700, 170));
    QCOMPARE(answers.dialogs.size(), 1);
}

// Each tile stands whole in the window, none past the project list's right edge.
void TestProjectManager::tilesInsideTheWindow()
{
    Scratch scratch;
    WidgetProjectManager manager;
    manager.show();
    QVERIFY(QTest::qWaitForWindowExposed(&manager));
    // QRect::right() is the last column inside the rectangle: a list at x 600 with width 395 gives
    // 994. Hence the comparison with "less than or equal" below.
    const int listRight = manager.projectList()->geometry().right();
    const QList<FlatButton *> tiles = manager.findChildren<FlatButton *>();
    // Fixes the number of tiles, so a new one has to be considered here and cannot go unnoticed by
    // the checks on position.
    QCOMPARE(tiles.size(), 3);
    for (const FlatButton *tile : tiles) {
        const QString where = tile->objectName() + QStringLiteral(" at ")
                              + QStringLiteral("%1,%2 %3x%4").arg(tile->x()).arg(tile->y()).arg(tile->width()).arg(tile->height());
        QVERIFY2(manager.rect().contains(tile->geometry()), qPrintable(where));
        QVERIFY2(tile->geometry().right() <= listRight, qPrintable(where));
    }
    const FlatButton *import = manager.findChild<FlatButton *>(QStringLiteral("import_project"));
    const FlatButton *start = manager.findChild<FlatButton *>(QStringLiteral("new_project"));
    QVERIFY(import && start);
    // Beginning beyond the right edge of the other tile means that the two do not overlap and that
    // the import tile stands on the right.
    QVERIFY(import->x() > start->geometry().right());
    // Saves a picture only when the environment variable names a folder. An ordinary run writes
    // nothing.
    if (!qEnvironmentVariableIsEmpty("SITELUNE_SCREENSHOTS"))
        manager.grab().save(qEnvironmentVariable("SITELUNE_SCREENSHOTS") + QStringLiteral("/projectmanager_tiles.png"));
}

void TestProjectManager::programDialogKinds()
{
    ProjectInformation information;
    bool integrate = true;
    ProjectRenameDialog rename(nullptr, &information, {});
    ConfirmSavePublicationSettingsDialog confirm(nullptr, &integrate);
    MigrationInfosDialog migration(nullptr, nullptr);
    // The template dialog shares the general dialog base but not the class of the smaller dialogs,
    // so it must fail the cast that the others pass. Code that handles one kind does not reach the
    // other.
    TemplateExplorerDialog templates(nullptr, &information, {});
    QVERIFY(qobject_cast<SLDialog *>(&rename));
    QVERIFY(qobject_cast<SLDialog *>(&confirm));
    QVERIFY(qobject_cast<SLDialog *>(&migration));
    QVERIFY(!qobject_cast<SLDialog *>(&templates));
    QVERIFY(qobject_cast<Dialog *>(&templates));
    ProjectLocalizationItem language;
    LangDialog oneLanguage(nullptr, &language);
    LangLinkDialog linkLanguage(nullptr, QStringLiteral("en"));
    QVERIFY(qobject_cast<SLDialog *>(&oneLanguage));
    QVERIFY(qobject_cast<SLDialog *>(&linkLanguage));

    // A fixed dialog keeps its size whatever its border is dragged to.
    rename.fixSize(QSize(420, 260));
    QCOMPARE(rename.minimumSize(), QSize(420, 260));
    QCOMPARE(rename.maximumSize(), QSize(420, 260));
    rename.show();
    // A resize beyond the fixed size is cut back to it by the minimum and maximum just set, so the
    // size read afterwards is the old one.
    rename.resize(600, 400);
    QCOMPARE(rename.size(), QSize(420, 260));
}

void TestProjectManager::decisionsEndAsTheirCancel_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("create a project") << "create";
    QTest::newRow("rename a project") << "rename";
    QTest::newRow("start an archive") << "archive";
}

// A termination meets a dialog whose OK acts: it ends as its Cancel does, nobody is asked, and
// the caller's record keeps what it held, whatever was typed or ticked.
void TestProjectManager::decisionsEndAsTheirCancel()
{
    QFETCH(QString, kind);
    // Any question would be answered Yes, the answer that acts. If the ending dialog did ask, the
    // box would be recorded and the check for an empty list would fail.
    Answers answers(QMessageBox::Yes);
    ProjectInformation information;
    information.setName(QStringLiteral("b"));
    bool integrate = false;
    std::unique_ptr<DialogBase> dialog;
    // Each branch changes something that OK would pass on to the caller. The specific pointer is
    // needed to reach the fields, and ownership then goes to the common base pointer.
    if (kind == QLatin1String("create")) {
        auto *create = new TemplateExplorerDialog(nullptr, &information, {});
        create->nameEdit()->setText(QStringLiteral("New site"));
        dialog.reset(create);
    } else if (kind == QLatin1String("rename")) {
        information.setNew(false);
        auto *rename = new ProjectRenameDialog(nullptr, &information, {});
        rename->nameEdit()->setText(QStringLiteral("Renamed site"));
        dialog.reset(rename);
    } else {
        auto *confirm = new ConfirmSavePublicationSettingsDialog(nullptr, &integrate);
        for (QCheckBox *box : confirm->findChildren<QCheckBox *>())
            box->setChecked(true);
        dialog.reset(confirm);
    }
    QSignalSpy finished(dialog.get(), &QDialog::finished);

    // Called without running the dialog first. It must report that the dialog ended, and exactly
    // one finished signal with the rejected result must follow.
    QVERIFY(dialog->closeForTermination());

    QCOMPARE(answers.boxes, QStringList());
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.first().first().toInt(), int(QDialog::Rejected));
    QCOMPARE(information.name(), QStringLiteral("b"));
    QVERIFY(!integrate);
}

void TestProjectManager::openingUpgradesOnce()
{
    Scratch scratch;
    QString error;
    QVERIFY(WidgetProjectManager::createEmptyProject(QStringLiteral("Site"), &error));
    const QString folder = scratch.projects() + QStringLiteral("Site/");
    const QString home = folder + QStringLiteral("elements/pages/home.xml");
    const int version = pageVersion(home);
    QVERIFY(version >= 0);
    // A project object of its own reads the record before the program opens it. Data version 0
    // shows that a newly created project still has the upgrade before it.
    Project stored;
    QVERIFY(stored.openProject(folder, false));
    QCOMPARE(stored.dataVersion(), 0);

    QVERIFY(WidgetProjectManager::openProject(nullptr, QStringLiteral("Site"), &error));
    QVERIFY(Project::instance()->isOpened());
    QCOMPARE(Project::instance()->name(), QStringLiteral("Site"));
    QCOMPARE(Project::instance()->dataVersion(), Project::CurrentDataVersion);
    QVERIFY(TestSupport::readFile(folder + Project::projectFileName()).contains("<v_autosave_page val=\"14\"/>"));
    // The page's version rises by exactly one, so the upgrade saved the page a single time.
    QCOMPARE(pageVersion(home), version + 1);
    QCOMPARE(AppSettings::instance()->lastProjectName(), QStringLiteral("Site"));

    const QByteArray page = TestSupport::readFile(home);
    const QDateTime written = QFileInfo(home).lastModified();
    // The pause makes a rewritten file show another time. Both content and time are compared,
    // because a page saved again with the same text would still have been written.
    QTest::qWait(20);
    QVERIFY(WidgetProjectManager::openProject(nullptr, QStringLiteral("Site"), &error));
    QCOMPARE(TestSupport::readFile(home), page);
    QCOMPARE(QFileInfo(home).lastModified(), written);
}

// The upgrade at the first opening saves every page while another project is the open one:
// the references held in the texts of the opened project's second language stay in its pages'
// summaries, so its image index, the pages that follow a renamed page and the usage finder
// see them.
void TestProjectManager::openingKeepsTheReferencesOfEveryLanguage()
{
    Scratch scratch;
    QString error;
    // The first project stays open while the second is opened. It does not know German, so a page
    // save that took its languages from the open project would drop the German references.
    QVERIFY(WidgetProjectManager::createEmptyProject(QStringLiteral("Other"), &error));
    QVERIFY(WidgetProjectManager::createEmptyProject(QStringLiteral("Site"), &error));
    const QString folder = scratch.projects() + QStringLiteral("Site/");
    {
        // The languages are set through a separate object, which is gone before the program opens
        // the folder. The record is saved but the data version must remain 0, or the upgrade to be
        // tested would not run.
        Project stored;
        QVERIFY(stored.openProject(folder, false));
        stored.localizationProperties()->reset();
        stored.localizationProperties()->addLang(QStringLiteral("fr"), QStringLiteral("fr"));
        stored.localizationProperties()->addLang(QStringLiteral("de"), QStringLiteral("de"));
        stored.localizationProperties()->setMultiLangEnabled(true);
        QVERIFY(stored.saveProject());
        QCOMPARE(stored.dataVersion(), 0);
    }
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QVERIFY(QDir().mkpath(folder + QStringLiteral("resources/sl_images")));
    // The file name matches the image key in the page below, which is given relative to the
    // resources folder. The page's link is held as a separate entry, with a placeholder in the
    // text where the address goes.
    QVERIFY(picture.save(folder + QStringLiteral("resources/sl_images/team.jpg"), "JPG"));
    // A text whose German words link to the contact page and show the picture.
    QVERIFY(TestSupport::writeFile(folder + QStringLiteral("elements/pages/about.xml"), R"(<?xml version="1.0" encoding="UTF-8"?>
<PAGE class="Page">
    <version val="3"/>
    <layout class="DataPageLayout">
        <containers>
            <OBJECT class="DataContainer">
                <rows>
                    <OBJECT class="DataRow">
                        <blocs>
                            <OBJECT class="DataCompText">
                                <i2n_datas>
                                    <OBJECT class="LocalizedDataText">
                                        <i2n_code val="de"/>
                                        <txt val="Siehe &lt;a href=&quot;[LINK]&quot;&gt;Kontakt&lt;/a&gt;"/>
                                        <entity_link_list>
                                            <OBJECT class="EntityLink">
                                                <type val="0"/>
                                                <ptr>
                                                    <OBJECT class="EntityRefPage">
                                                        <key val="pages/contact.xml"/>
                                                    </OBJECT>
                                                </ptr>
                                            </OBJECT>
                                        </entity_link_list>
                                        <entity_image_list>
                                            <OBJECT class="EntityRefImageTexted">
                                                <key val="sl_images/team.jpg"/>
                                            </OBJECT>
                                        </entity_image_list>
                                    </OBJECT>
                                </i2n_datas>
                            </OBJECT>
                        </blocs>
                    </OBJECT>
                </rows>
            </OBJECT>
        </containers>
    </layout>
</PAGE>
)"));

    QVERIFY(WidgetProjectManager::openProject(nullptr, QStringLiteral("Other"), &error));
    // Confirms the starting point: the project that is open when the next one is upgraded lacks
    // the second language.
    QVERIFY(!Project::instance()->langs().contains(QStringLiteral("de")));
    QVERIFY(WidgetProjectManager::openProject(nullptr, QStringLiteral("Site"), &error));
    Project *project = Project::instance();
    QCOMPARE(project->dataVersion(), Project::CurrentDataVersion);

    SnapshotElement *summary = project->getPageSnapshot(QStringLiteral("pages/about.xml"));
    QVERIFY(summary);
    QStringList references;
    // Class name and key are joined, so the check covers the kind of each reference, its target
    // and the order, with the link before the picture.
    for (const EntityRef *reference : summary->entities())
        references << QString::fromLatin1(reference->metaObject()->className()) + QLatin1Char(':') + reference->key();
    QCOMPARE(references, (QStringList{QStringLiteral("EntityRefPage:pages/contact.xml"),
                                      QStringLiteral("EntityRefImageTexted:sl_images/team.jpg")}));
    // Asks the opposite question: which pages depend on the contact page. The answer is drawn from
    // the references and names the page that holds the German link.
    QCOMPARE(project->dependantPageKeys(QStringLiteral("pages/contact.xml")), QStringList{QStringLiteral("pages/about.xml")});
    QStringList published;
    // The picture appears in the text of one language only. It must still be listed once, or it
    // would be missing from the published images.
    for (const ImageSynchroEntry *entry : project->imageSynchroCentralizer()->entries())
        published << entry->publishFile();
    QCOMPARE(published, QStringList{QStringLiteral("sl_images/team.jpg")});
}

// A page whose file became a folder: the project opens, and one message names the page by the
// title its summary knows, as plain text, with its file.
void TestProjectManager::openingWithADamagedPageSaysSoOnce()
{
    Scratch scratch;
    QString error;
    QVERIFY(WidgetProjectManager::createEmptyProject(QStringLiteral("Site"), &error));
    const QString folder = scratch.projects() + QStringLiteral("Site/");
    // The tags show how the title is treated: as rich text they would disappear from the message
    // and as plain text they stay readable.
    const QString title = QStringLiteral("Our <b>bakery</b>");
    const QString path = folder + QStringLiteral("elements/pages/about.xml");
    {
        Project project;
        QVERIFY(project.openProject(folder, false));
        // The base class save just writes an empty page to the path, without a project. The page
        // is then opened from there, given its title and saved with the project, so that the
        // project's summary learns the title.
        QVERIFY(Page().MObject::save(path));
        Page page;
        QVERIFY(page.open(path));
        auto *infos = qobject_cast<PageLocalizedInfos *>(
            page.localizationProperties()->getLangData(project.defaultLang(), true));
        QVERIFY(infos);
        infos->setTitle(title);
        QVERIFY(page.save(&project));
    }
    // The path still exists but can no longer be read as a file. The title must therefore come
    // from the summary, as the page itself has nothing to offer.
    QVERIFY(QFile::remove(path));
    QVERIFY(QDir().mkpath(path));

    QList<QPair<QString, Qt::TextFormat>> boxes;
    // An answerer of its own, because the text format of the box is needed and Answers keeps only
    // the text.
    DialogBase::setTestAnswerer([&boxes](QDialog &dialog) {
        if (auto *box = qobject_cast<QMessageBox *>(&dialog))
            boxes.append({box->text(), box->textFormat()});
        return int(QMessageBox::Ok);
    });
    QVERIFY(WidgetProjectManager::openProject(nullptr, QStringLiteral("Site"), &error));
    QVERIFY(Project::instance()->isOpened());
    QCOMPARE(boxes.size(), 1);
    const QString text = boxes.first().first;
    QVERIFY2(text.contains(QStringLiteral("\"%1\" (%2)").arg(title, QDir::toNativeSeparators(path))), qPrintable(text));
    // The intact home page must not be named, so the message lists the failing pages and not the
    // whole project.
    QVERIFY2(!text.contains(QStringLiteral("home.xml")), qPrintable(text));
    QCOMPARE(boxes.first().second, Qt::PlainText);
}

void TestProjectManager::openingSettlesFontsAndStyles_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("told");

    // The %1 is filled with the file's path later. The text ends with a colon because the system's
    // reason follows, and an empty text means that no message may appear.
    QTest::newRow("default styles cannot be written")
        << "styles folder locked" << "The text styles could not be saved.\nThe file %1 could not be written: ";
    QTest::newRow("font rename cut short") << "record" << "";
    QTest::newRow("record that cannot be read")
        << "damaged record" << "The last change of the web fonts was cut short.\nThe file %1 could not be read: ";
}

// What the opening does before the fonts and styles are read, and says once: a change of the
// font list cut short is finished; default styles or a record that fail are named.
void TestProjectManager::openingSettlesFontsAndStyles()
{
    QFETCH(QString, state);
    QFETCH(QString, told);

    Scratch scratch;
    QString error;
    QVERIFY(WidgetProjectManager::createEmptyProject(QStringLiteral("Site"), &error));
    const QString resources = scratch.projects() + QStringLiteral("Site/resources/");
    QVERIFY(QDir().mkpath(resources));
    const QString record = resources + QStringLiteral("webfonts.change");
    QString named;
    // Held by pointer so the lock can be released between the two openings. It also goes when a
    // check fails early, so the temporary folder can be deleted.
    std::unique_ptr<ReadOnlyFile> locked;
    if (state == QLatin1String("styles folder locked")) {
        locked = std::make_unique<ReadOnlyFile>(resources);
        named = resources + QStringLiteral("styles.xml");
    } else if (state == QLatin1String("record")) {
        // Prepares the state after an interruption: the new font list waits as a .next file and
        // the record says what remains to be done. "Open Sans" has become "Lobster" in the new
        // list alone.
        WebFontManager list(nullptr);
        list.fontByName(QStringLiteral("Open Sans"))->setName(QStringLiteral("Lobster"));
        QVERIFY(TestSupport::writeFile(resources + QStringLiteral("webfonts.xml.next"),
                                       list.toString(QStringLiteral("SL5_WEBFONTS")).toUtf8()));
        // The record says that webfonts.xml did not exist before and gives the renaming as a pair,
        // old name first.
        QVERIFY(TestSupport::writeFile(record, R"({"files": [{"name": "webfonts.xml", "existed": false}],
                                                  "renamed": [["Open Sans", "Lobster"]]})"));
    } else {
        // The text stops in the middle of the JSON, so the record cannot be understood and the
        // change cannot be completed from it.
        QVERIFY(TestSupport::writeFile(record, "{\"files\": [{\"name\": "));
        named = record;
    }

    QStringList texts;
    DialogBase::setTestAnswerer([&texts](QDialog &dialog) {
        if (auto *box = qobject_cast<QMessageBox *>(&dialog)) {
            texts << box->text();
            const QString shots = qEnvironmentVariable("SITELUNE_SCREENSHOTS");
            if (!shots.isEmpty()) {
                // Shown, the box takes the size it has for the user.
                box->show();
                // The row's name becomes part of the file name, with each run of other characters
                // turned into one underscore: "font rename cut short" gives
                // opening_font_rename_cut_short.png. Rows thus do not overwrite each other's
                // picture.
                box->grab().save(shots + QStringLiteral("/opening_") + QString::fromLatin1(QTest::currentDataTag()).replace(QRegularExpression(QStringLiteral("\\W+")), QStringLiteral("_")) + QStringLiteral(".png"));
                box->hide();
            }
        }
        return int(QMessageBox::Ok);
    });
    QVERIFY(WidgetProjectManager::openProject(nullptr, QStringLiteral("Site"), &error));
    DialogBase::setTestAnswerer({});
    // Makes the folder writable again before the second opening, which can then save the styles
    // and has nothing left to report.
    locked.reset();
    // The record is gone in each of the three cases. An unreadable one is dropped as well, or the
    // same message would return at each opening.
    QVERIFY(!QFileInfo::exists(record));
    if (told.isEmpty()) {
        QCOMPARE(texts, QStringList());
        // The completed change leaves the new list in force, and the waiting .next file is used
        // up.
        QCOMPARE(WebFontManager::instance()->fontNames(), QStringList{QStringLiteral("Lobster")});
        QVERIFY(!QFileInfo::exists(resources + QStringLiteral("webfonts.xml.next")));
        return;
    }
    QCOMPARE(texts.size(), 1);
    const QString sentence = told.arg(QDir::toNativeSeparators(named));
    // The message must begin with the expected sentence and be longer than it, so a reason has to
    // follow. The reason itself is left open, since its wording depends on the system.
    QVERIFY2(texts.first().startsWith(sentence) && texts.first().size() > sentence.size(), qPrintable(texts.first()));
    // Said once: the next opening finds nothing to say.
    texts.clear();
    DialogBase::setTestAnswerer([&texts](QDialog &dialog) {
        if (auto *box = qobject_cast<QMessageBox *>(&dialog))
            texts << box->text();
        return int(QMessageBox::Ok);
    });
    QVERIFY(WidgetProjectManager::openProject(nullptr, QStringLiteral("Site"), &error));
    DialogBase::setTestAnswerer({});
    QCOMPARE(texts, QStringList());
}

void TestProjectManager::damagedProjectKeepsChooserOpen()
{
    Scratch scratch;
    QVERIFY(scratch.addProject(QStringLiteral("Site")));
    // Overwrites the record but keeps the file in place. The project is thus still listed and can
    // be selected, and the failure appears only when it is opened.
    QVERIFY(TestSupport::writeFile(scratch.projects() + QStringLiteral("Site/project.xml"), "<PROJECT><damaged"));
    // The pointer becomes null if the chooser is deleted, which lets the test see whether accept()
    // closed it for good. The chooser has no parent, so the test deletes it at the end.
    QPointer<ProjectManagerDialog> chooser = new ProjectManagerDialog(nullptr);
    chooser->projectManager()->projectList()->selectProject(QStringLiteral("Site"));
    QCOMPARE(chooser->currentProjectName(), QStringLiteral("Site"));
    QCOMPARE(chooser->size(), QSize(1000, 500));

    Answers answers;
    chooser->accept();
    QCOMPARE(answers.boxes.size(), 1);
    QVERIFY2(answers.boxes.first().contains(QLatin1String("Site")), qPrintable(answers.boxes.first()));
    QVERIFY(chooser);
    // The result is still 0, so the caller waiting for the chooser does not take the attempt for a
    // successful choice. The last project in the settings also stays empty, and the next start
    // will not try the damaged one.
    QCOMPARE(chooser->result(), 0);
    QVERIFY(!Project::instance()->isOpened());
    QVERIFY(AppSettings::instance()->lastProjectName().isEmpty());
    delete chooser.data();
}

void TestProjectManager::tileOfAGoneFolderSaysWhy_data()
{
    QTest::addColumn<QString>("road");
    QTest::newRow("open") << "open";
    QTest::newRow("open button") << "open button";
    QTest::newRow("double click") << "double click";
    QTest::newRow("Return key") << "Return key";
    QTest::newRow("rename") << "rename";
}

// Every road from a tile whose folder was moved away from outside says why, with the path; the
// project open behind the chooser stays open and the chooser stays.
void TestProjectManager::tileOfAGoneFolderSaysWhy()
{
    QFETCH(QString, road);
    Scratch scratch;
    QVERIFY(scratch.addProject(QStringLiteral("Other")));
    QVERIFY(scratch.addProject(QStringLiteral("Site")));
    // Open before the chooser appears. Each road must find the missing folder before it closes
    // this project, or the user would lose the open one for nothing.
    QVERIFY(Project::instance()->openProject(scratch.projects() + QStringLiteral("Other"), false));
    QPointer<ProjectManagerDialog> chooser = new ProjectManagerDialog(nullptr);
    chooser->show();
    QVERIFY(QTest::qWaitForWindowExposed(chooser));
    ProjectExplorerWidget *list = chooser->projectManager()->projectList();
    list->selectProject(QStringLiteral("Site"));
    // Kept from before the move and used for the clicks below. The list is not rebuilt in between,
    // so the tile is still there although its folder is not.
    ProjectItemWidget *tile = list->currentItem();
    QVERIFY(tile);
    QTemporaryDir elsewhere;
    QVERIFY(QDir().rename(scratch.projects() + QStringLiteral("Site"), elsewhere.path() + QStringLiteral("/Site")));

    Answers answers;
    // Used on the rename road alone. The dialog accepts the name, so the missing folder has to be
    // noticed outside it.
    answers.handlers.insert(QStringLiteral("ProjectRenameDialog"), [](QDialog &dialog) {
        auto &rename = static_cast<ProjectRenameDialog &>(dialog);
        rename.nameEdit()->setText(QStringLiteral("Renamed"));
        rename.accept();
        return rename.result();
    });
    // Five ways to reach the same tile. Two go through buttons found by object name, so renaming
    // these buttons in the program breaks the test.
    if (road == QLatin1String("open"))
        chooser->accept();
    else if (road == QLatin1String("open button"))
        tile->findChild<QAbstractButton *>(QStringLiteral("open_project"))->click();
    else if (road == QLatin1String("double click"))
        QTest::mouseDClick(tile, Qt::LeftButton, Qt::NoModifier, tile->rect().center());
    else if (road == QLatin1String("Return key"))
        QTest::keyClick(list, Qt::Key_Return);
    else
        tile->findChild<QAbstractButton *>(QStringLiteral("rename_project"))->click();

    QCOMPARE(answers.boxes.size(), 1);
    const QString told = answers.boxes.first();
    QVERIFY2(told.contains(folderGoneText(scratch.projects() + QStringLiteral("Site"))), qPrintable(told));
    // Renaming says what failed in addition to why. The other roads need only the reason.
    if (road == QLatin1String("rename"))
        QVERIFY2(told.contains(QLatin1String("cannot be renamed")), qPrintable(told));
    QVERIFY(chooser);
    QCOMPARE(chooser->result(), 0);
    QVERIFY(Project::instance()->isOpened());
    QCOMPARE(Project::instance()->name(), QStringLiteral("Other"));
    // The entry stays on the list after a failed attempt. Taking it off is the task of the bin,
    // which the next test covers.
    QCOMPARE(tileNames(*list), QStringList({"Other", "Site"}));
    QVERIFY(!QFileInfo::exists(scratch.projects() + QStringLiteral("Renamed")));
    delete chooser.data();
}

// The bin of a tile whose folder has gone takes the entry off the list and says that there was
// no folder to keep; nothing is made in the projects folder.
void TestProjectManager::binTakesAGoneFolderOffTheList()
{
    Scratch scratch;
    QVERIFY(scratch.addProject(QStringLiteral("Other")));
    QVERIFY(scratch.addProject(QStringLiteral("Site")));
    // The output outlives the project folder, so there is still something for the bin to delete
    // when the folder has gone.
    QVERIFY(addOutput(QStringLiteral("Site")));
    ProjectExplorerWidget list;
    list.setProjectsFolder(scratch.projects());
    list.selectProject(QStringLiteral("Site"));
    QTemporaryDir elsewhere;
    QVERIFY(QDir().rename(scratch.projects() + QStringLiteral("Site"), elsewhere.path() + QStringLiteral("/Site")));
    QSignalSpy changed(&list, &ProjectExplorerWidget::projectListChanged);

    Answers answers(QMessageBox::Yes);
    list.currentItem()->findChild<QAbstractButton *>(QStringLiteral("delete_project"))->click();

    // The first box is the question and the second reports what was done. In the usual removal
    // there is a single box.
    QCOMPARE(answers.boxes.size(), 2);
    // The question promises no folder kept under a new name: there is none.
    const QString asked = answers.boxes.first();
    QVERIFY2(asked.contains(folderGoneText(scratch.projects() + QStringLiteral("Site"))), qPrintable(asked));
    QVERIFY2(asked.contains(QLatin1String("off the list")) && !asked.contains(QLatin1String("renamed")),
             qPrintable(asked));
    // What goes with the entry is said before, and after.
    QVERIFY2(asked.contains(QLatin1String("Its generated site and its record of what is on the server are deleted "
                                          "with it: if its folder comes back, its next publication sends every file again.")),
             qPrintable(asked));
    const QString told = answers.boxes.last();
    QVERIFY2(told.contains(folderGoneText(scratch.projects() + QStringLiteral("Site"))), qPrintable(told));
    QVERIFY2(told.contains(QLatin1String("no folder to keep")), qPrintable(told));
    QVERIFY2(told.contains(QLatin1String("Its generated site and its record of what is on the server were deleted.")),
             qPrintable(told));
    QCOMPARE(tileNames(list), QStringList({"Other"}));
    QCOMPARE(list.currentItem(), nullptr);
    QCOMPARE(changed.count(), 1);
    // Neither the old folder nor a "~Site" may appear, since there was nothing to rename.
    QCOMPARE(scratch.entries(), QStringList({"Other"}));
    QVERIFY(!QFileInfo::exists(synchroFolder(QStringLiteral("Site"))));
    // The folder that was moved away is left as it is, so moving it back would bring the project
    // back to the list.
    QVERIFY(QFileInfo::exists(elsewhere.path() + QStringLiteral("/Site/project.xml")));
}

void TestProjectManager::favouritesMoveIntoWallet_data()
{
    QTest::addColumn<bool>("walletWritable");
    QTest::newRow("wallet stores them") << true;
    QTest::newRow("wallet refuses writes") << false;
}

void TestProjectManager::favouritesMoveIntoWallet()
{
    QFETCH(bool, walletWritable);
    Scratch scratch;
    QVERIFY(scratch.addProject(QStringLiteral("Site")));
    QVERIFY(QDir().mkpath(QFileInfo(mFavorites).path()));
    // QFile::copy() does not overwrite, so the second row depends on cleanup() having removed the
    // file if the first one left it.
    QVERIFY(QFile::copy(TestSupport::fixturesDir(QStringLiteral("src"))
                            + QStringLiteral("projectmanager/favorite_settings_two.xml"),
                        mFavorites));
    // A folder where the wallet file goes: every save fails, also for root.
    if (!walletWritable)
        QVERIFY(QDir().mkpath(ConnexionWalletManager::walletFilePath()));

    QString error;
    // Opening must succeed in both rows: a wallet that cannot be written does not keep the user
    // from the project.
    QVERIFY(WidgetProjectManager::openProject(nullptr, QStringLiteral("Site"), &error));
    // The old file is deleted only after the wallet has stored its settings. If the wallet
    // refuses, the file stays, so nothing is lost and a later opening can try again.
    QCOMPARE(QFileInfo::exists(mFavorites), !walletWritable);
    if (!walletWritable)
        return;
    // A new manager reads the stored file, so the check covers what was written and not what some
    // earlier object still had in memory.
    const ConnexionWalletManager wallet;
    QStringList names;
    for (const ServerSettings &settings : wallet.settingsList())
        names << settings.name() + QLatin1Char('@') + settings.ftpSettings().host();
    names.sort();
    QCOMPARE(names, QStringList({"Home@home.example.org", "Office@office.example.org"}));

    // Moved once: the next opening finds no favourites.
    QVERIFY(WidgetProjectManager::openProject(nullptr, QStringLiteral("Site"), &error));
    // Still two and not four: a second move would have added the same settings again.
    QCOMPARE(ConnexionWalletManager().settingsList().size(), 2);
}

void TestProjectManager::templateChoice()
{
    // The template has pictures but no archive. It is offered all the same, and the lack shows
    // only when a project is created from it, as creationFromTemplate() checks.
    QVERIFY(addTemplate(QStringLiteral("Starter"), false));
    QImage phone(288, 1000, QImage::Format_RGB32);
    phone.fill(Qt::red);
    QVERIFY(phone.save(templatesFolder() + QStringLiteral("Starter/screen_xs.jpg")));
    QVERIFY(QDir().mkpath(templatesFolder() + QStringLiteral("Empty one")));
    // Has to exist before the dialog is built, because the message looked for below is written
    // during construction.
    LogCapture log;

    ProjectInformation information;
    information.setName(QStringLiteral("Project (2)"));
    TemplateExplorerDialog dialog(nullptr, &information, {QStringLiteral("Site")});
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Create a new project"));
    QCOMPARE(dialog.nameEdit()->text(), QStringLiteral("Project (2)"));
    QListWidget *list = dialog.templateList();
    // Two rows: the empty site, which is always first and has no template name, and Starter. The
    // empty folder was removed and gives no row.
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->item(0)->text(), QStringLiteral("Empty website"));
    QVERIFY(list->item(0)->data(Qt::UserRole).toString().isEmpty());
    QCOMPARE(list->currentRow(), 0);
    QCOMPARE(list->item(1)->data(Qt::UserRole).toString(), QStringLiteral("Starter"));
    QVERIFY(!QFileInfo::exists(templatesFolder() + QStringLiteral("Empty one")));
    QVERIFY(log.contains(QStringLiteral("removed empty folder ")));
    QVERIFY(!typable(dialog.nameEdit(), QStringLiteral("a/b")));
    // A name with a leading "~" is how a removed project is marked, so a new project may not take
    // one: it would not appear in the list.
    QVERIFY(!typable(dialog.nameEdit(), QStringLiteral("~a")));

    // The desktop preview in the middle, the phone's screen at the bottom right.
    const QImage tile = TemplateExplorerDialog::templatePicture(templatesFolder(), QStringLiteral("Starter"),
                                                                QPixmap(QStringLiteral(":/TemplateExplorer/mobile_xprs.png")))
                            .toImage();
    QCOMPARE(tile.size(), QSize(900, 900));
    const QColor desktop = tile.pixelColor(300, 450);
    // Dark cyan is 0, 128, 128. JPEG changes colours slightly, so the check allows a margin
    // instead of asking for the exact value.
    QVERIFY2(desktop.red() < 20 && desktop.green() > 110 && desktop.blue() > 110, qPrintable(desktop.name()));
    // A point above the landscape preview: the part of the square tile that the picture does not
    // cover stays white.
    QCOMPARE(tile.pixelColor(450, 100), QColor(Qt::white));
    const QColor screen = tile.pixelColor(760, 600);
    QVERIFY2(screen.red() > 200 && screen.green() < 60, qPrintable(screen.name()));

    Answers answers;
    // Case is ignored when a new name is compared, so "SITE" collides with "Site". The refusal
    // leaves the proposed name in the record.
    dialog.nameEdit()->setText(QStringLiteral("SITE"));
    dialog.accept();
    QCOMPARE(dialog.result(), 0);
    QCOMPARE(answers.boxes.size(), 1);
    QVERIFY(answers.boxes.first().contains(QLatin1String("already exists")));
    QCOMPARE(information.name(), QStringLiteral("Project (2)"));

    dialog.nameEdit()->setText(QStringLiteral("  My   site "));
    list->setCurrentRow(1);
    // A double click on a row accepts the dialog at once, with the same checks as OK. The name is
    // simplified on the way, from "  My   site " to "My site".
    dialog.onItemDoubleClicked(list->item(1));
    QCOMPARE(dialog.result(), 1);
    QCOMPARE(information.name(), QStringLiteral("My site"));
    QCOMPARE(information.templateName(), QStringLiteral("Starter"));
}

void TestProjectManager::creationFromTemplate_data()
{
    QTest::addColumn<bool>("withArchive");
    QTest::addColumn<bool>("damaged");
    QTest::addColumn<bool>("folderTaken");
    QTest::addColumn<QString>("created");
    QTest::newRow("typed name") << true << false << false << "Shop";
    QTest::newRow("typed name used by a folder") << true << false << true << "Shop (1)";
    QTest::newRow("template without archive") << false << false << false << QString();
    // The name is filled in although opening fails: the folder is created and kept. An empty text,
    // as in the row above, means that no folder may be left.
    QTest::newRow("template whose record does not load") << true << true << false << "Shop";
}

void TestProjectManager::creationFromTemplate()
{
    QFETCH(bool, withArchive);
    QFETCH(bool, damaged);
    QFETCH(bool, folderTaken);
    QFETCH(QString, created);
    Scratch scratch;
    QVERIFY(addTemplate(QStringLiteral("Starter"), withArchive, damaged));
    if (folderTaken)
        QVERIFY(scratch.addFolder(QStringLiteral("Shop")));
    QVERIFY(scratch.addProject(QStringLiteral("Open")));
    QVERIFY(Project::instance()->openProject(scratch.projects() + QStringLiteral("Open"), false));
    // Taken after the preparation, so it includes the open project and the plain folder. A failed
    // creation must bring back exactly this list.
    const QStringList before = scratch.entries();

    WidgetProjectManager manager;
    QSignalSpy accepted(&manager, &WidgetProjectManager::accepted);
    Answers answers;
    answers.handlers.insert(QStringLiteral("TemplateExplorerDialog"), [](QDialog &dialog) {
        auto &choice = static_cast<TemplateExplorerDialog &>(dialog);
        choice.nameEdit()->setText(QStringLiteral("Shop"));
        // Row 0 is the empty site, so row 1 is the one template that was added above.
        choice.templateList()->setCurrentRow(1);
        choice.accept();
        return choice.result();
    });
    // One second earlier than now, so a creation date stored in whole seconds does not seem to lie
    // before the start.
    const QDateTime start = QDateTime::currentDateTime().addSecs(-1);
    manager.onCreateNewProject();

    if (created.isEmpty()) {
        QCOMPARE(answers.boxes.size(), 1);
        QVERIFY(answers.boxes.first().contains(QLatin1String("Starter")));
        QCOMPARE(scratch.entries(), before);
        QCOMPARE(accepted.count(), 0);
        // The missing archive is noticed before the open project is closed, so the user can go on
        // with it.
        QVERIFY(Project::instance()->isOpened());
        return;
    }
    if (damaged) {
        // Reported, and the imported record stays as it came: never a fresh one written over it.
        QCOMPARE(answers.boxes.size(), 1);
        QVERIFY(answers.boxes.first().contains(created));
        QCOMPARE(accepted.count(), 0);
        QCOMPARE(TestSupport::readFile(scratch.projects() + created + QStringLiteral("/project.xml")),
                 QByteArray("<PROJECT><damaged"));
        // The imported project is selected although it could not be opened, so the user sees which
        // one the message is about.
        QCOMPARE(manager.currentProjectName(), created);
        return;
    }
    QVERIFY2(answers.boxes.isEmpty(), qPrintable(answers.boxes.join(QLatin1Char('|'))));
    QCOMPARE(accepted.count(), 1);
    QCOMPARE(manager.currentProjectName(), created);
    // The window has closed the earlier project but not opened the new one itself. The accepted
    // signal leaves that to its receiver.
    QVERIFY(!Project::instance()->isOpened());
    Project project;
    QVERIFY(project.openProject(scratch.projects() + created, false));
    // The date must be that of the creation and not that of the template, whose own record was
    // written earlier.
    QVERIFY(project.creationDate() >= start);
    QVERIFY(QFileInfo::exists(project.path(Project::PagesFolder) + QStringLiteral("home.xml")));
    if (folderTaken)
        QCOMPARE(QDir(scratch.projects() + QStringLiteral("Shop")).entryList(QDir::Files), QStringList({"notes.txt"}));
}

void TestProjectManager::shippedTemplateOpens()
{
    // Uses the delivered templates from the source tree, copied over the test's empty templates
    // folder so that the originals are not touched.
    const QString shipped = TestSupport::sourcePath(QStringLiteral("data/templates/projects/"));
    QVERIFY(FileUtils::copyDir(shipped, templatesFolder(), true));
    Scratch scratch;
    ProjectInformation information;
    TemplateExplorerDialog dialog(nullptr, &information, {});
    QStringList offered;
    for (int row = 0; row < dialog.templateList()->count(); ++row)
        offered << dialog.templateList()->item(row)->data(Qt::UserRole).toString();
    // The empty text stands for the empty site. The list is exact, so a template that is added or
    // removed must be entered here too.
    QCOMPARE(offered, QStringList({QString(), "Lighthouse"}));
    for (const QString &picture : {"empty_screen.jpg", "empty_screen_xs.jpg", "Lighthouse/screen.jpg",
                                   "Lighthouse/screen_xs.jpg"})
        QVERIFY2(!QImage(templatesFolder() + picture).isNull(), qPrintable(picture));

    information.setName(QStringLiteral("Harbour"));
    information.setTemplateName(QStringLiteral("Lighthouse"));
    WidgetProjectManager manager;
    // Called directly, without the dialog. The return value is the name of the folder really used,
    // which may differ from the wish when that name is taken.
    QCOMPARE(manager.importTemplateProject(&information), QStringLiteral("Harbour"));
    QString error;
    QVERIFY2(WidgetProjectManager::openProject(nullptr, QStringLiteral("Harbour"), &error), qPrintable(error));
    Project *project = Project::instance();
    QCOMPARE(project->pageKeys().size(), 4);
    QVERIFY(QFileInfo::exists(project->path(Project::ImagesFolder) + QStringLiteral("hero.jpg")));
    // A new project must not begin with the publication settings of the project from which the
    // template was made.
    QVERIFY(!QFileInfo::exists(project->path(Project::SettingsFolder) + QStringLiteral("publication_settings.xml")));
}

void TestProjectManager::shippedTemplatePagesMakeASite_data()
{
    // The helper supplies the rows from the template folders, so a new template is tested without
    // a change here. It has to define the column "templateName" that the test fetches.
    addProjectTemplateRows(TestSupport::sourcePath(QStringLiteral("data/templates/projects/")));
}

// A new project from a delivered template is a site: every page carries the site's menu, and a
// page named for a content holds it (a text on About, a contact form on Contact, an album of
// the template's own pictures on Gallery).
void TestProjectManager::shippedTemplatePagesMakeASite()
{
    QFETCH(QString, templateName);
    const QString shipped = TestSupport::sourcePath(QStringLiteral("data/templates/projects/"));
    QVERIFY(FileUtils::copyDir(shipped, templatesFolder(), true));
    Scratch scratch;
    ProjectInformation information;
    information.setName(QStringLiteral("From ") + templateName);
    information.setTemplateName(templateName);
    WidgetProjectManager manager;
    const QString name = manager.importTemplateProject(&information);
    // The projects folder is new and empty, so the wish is granted without an appended number.
    QCOMPARE(name, information.name());
    QString error;
    QVERIFY2(WidgetProjectManager::openProject(nullptr, name, &error), qPrintable(error));
    Project *project = Project::instance();

    const QStringList keys = project->pageKeys();
    QVERIFY(keys.size() > 1);
    QStringList named;
    for (const QString &key : keys) {
        Page page;
        QVERIFY2(page.openByKey(project, key), qPrintable(key));
        QStringList classes;
        const QList<DataComponent *> components = page.components();
        for (const DataComponent *component : components)
            classes << QString::fromLatin1(component->metaObject()->className());
        QVERIFY2(classes.contains(QStringLiteral("DataCompMenu")), qPrintable(key + QStringLiteral(": ") + classes.join(' ')));

        // The name is taken from the key without folder and ending: pages/About.xml gives "about".
        // The branches below are tried in order, so a page counts for the first content its name
        // contains.
        const QString base = QFileInfo(key).completeBaseName().toLower();
        if (base.contains(QLatin1String("about"))) {
            named << QStringLiteral("about");
            bool hasText = false;
            for (const DataComponent *component : components) {
                const auto *text = qobject_cast<const DataCompText *>(component);
                const auto *data = text ? qobject_cast<LocalizedDataText *>(text->getLangData(project->defaultLang()))
                                        : nullptr;
                // One text with visible words is enough. Components of another kind and texts
                // without data in the default language give a null pointer and leave the value as
                // it was.
                hasText = hasText || (data && !data->fullTextContent().simplified().isEmpty());
            }
            QVERIFY2(hasText, qPrintable(key));
        } else if (base.contains(QLatin1String("contact"))) {
            named << QStringLiteral("contact");
            const auto found = std::find_if(components.cbegin(), components.cend(), [](const DataComponent *component) {
                const auto *form = qobject_cast<const DataCompContactForm *>(component);
                // A form without fields would be of no use to a visitor, so its presence alone
                // does not count.
                return form && !form->form()->items().isEmpty();
            });
            QVERIFY2(found != components.cend(), qPrintable(key));
        } else if (base.contains(QLatin1String("galler"))) {
            named << QStringLiteral("gallery");
            const auto found = std::find_if(components.cbegin(), components.cend(), [](const DataComponent *component) {
                return qobject_cast<const DataCompGallery *>(component) != nullptr;
            });
            QVERIFY2(found != components.cend(), qPrintable(key));
            // The cast is sound because the search above accepted this component by the same
            // class. The gallery holds only a reference, and its key names both the album to load
            // and the folder with the pictures.
            const QString album = static_cast<const DataCompGallery *>(*found)->gallery()->key();
            GalleryObject photos;
            QVERIFY2(photos.load(album, project), qPrintable(album));
            QVERIFY2(photos.images().size() >= 2, qPrintable(photos.imageFileNames().join(' ')));
            const QString folder = project->path(Project::AlbumsFolder) + album + QLatin1Char('/');
            // Each picture is really loaded, so a file that is missing or damaged is found and
            // named.
            for (const QString &file : photos.imageFileNames())
                QVERIFY2(!QImage(folder + file).isNull(), qPrintable(folder + file));
        }
    }
    // A page whose name matches none of the three contents passes with the menu check alone. This
    // line shows in the log which contents were found, so a template that had none does not go
    // unnoticed.
    qInfo().noquote() << templateName << "pages with their named content:" << named.join(QLatin1Char(' '));
}

void TestProjectManager::emptyProjectCreated()
{
    Scratch scratch;
    QVERIFY(scratch.addProject(QStringLiteral("Project")));
    QVERIFY(scratch.addFolder(QStringLiteral("Plain")));
    WidgetProjectManager manager;
    QSignalSpy accepted(&manager, &WidgetProjectManager::accepted);
    Answers answers;
    QString typed;
    // Refers to the variable, so the text set before each call below is the one typed. No row is
    // chosen, and the dialog starts on row 0, the empty site.
    answers.handlers.insert(QStringLiteral("TemplateExplorerDialog"), [&typed](QDialog &dialog) {
        auto &choice = static_cast<TemplateExplorerDialog &>(dialog);
        choice.nameEdit()->setText(typed);
        choice.accept();
        return choice.result();
    });

    typed = QStringLiteral(" New  site ");
    manager.onCreateNewProject();
    QCOMPARE(accepted.count(), 1);
    QCOMPARE(manager.currentProjectName(), QStringLiteral("New site"));
    Project project;
    QVERIFY(project.openProject(scratch.projects() + QStringLiteral("New site"), false));
    // The record names the home page by its key, and the file itself must exist as well. A record
    // without the page would open on nothing.
    QCOMPARE(project.homePage(), QStringLiteral("pages/home.xml"));
    QVERIFY(QFileInfo::exists(project.path(Project::PagesFolder) + QStringLiteral("home.xml")));

    // A folder that is no project is never filled.
    typed = QStringLiteral("Plain");
    manager.onCreateNewProject();
    // Still 1 from the first creation, so the refused one did not signal. An empty site is refused
    // when its folder is taken, while a template in the same case goes to "Shop (1)".
    QCOMPARE(accepted.count(), 1);
    QCOMPARE(answers.boxes.size(), 1);
    QCOMPARE(QDir(scratch.projects() + QStringLiteral("Plain")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList({"notes.txt"}));
}

void TestProjectManager::folderImport_data()
{
    QTest::addColumn<QString>("existing");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("imported");
    // In the first column a trailing slash means a plain folder, no slash a project, and an empty
    // text nothing at all. An empty last column means that the import has to fail.
    QTest::newRow("project of the name, another case") << "site" << "Site" << "Site (1)";
    // The removed project lives in "~Site", so the name "Site" is free and no number is needed.
    QTest::newRow("removed project of the name") << "~Site" << "Site" << "Site";
    QTest::newRow("plain folder of the name") << "Site/" << "Site" << "Site (1)";
    QTest::newRow("folder without project") << QString() << "Notes" << QString();
    QTest::newRow("copy fails") << QString() << "Big" << QString();
}

void TestProjectManager::folderImport()
{
    QFETCH(QString, existing);
    QFETCH(QString, source);
    QFETCH(QString, imported);
    Scratch scratch;
    if (existing.endsWith(QLatin1Char('/')))
        QVERIFY(scratch.addFolder(existing.chopped(1)));
    else if (!existing.isEmpty())
        QVERIFY(scratch.addProject(existing));
    const QStringList before = scratch.entries();
    const QString folder = scratch.root() + QStringLiteral("outside/") + source;
    // "Notes" gets no record and no page, which makes it a folder without a project. The text file
    // written next makes it exist.
    if (source != QLatin1String("Notes")) {
        Project record;
        QVERIFY(record.createHomePage(folder));
        QVERIFY(record.saveNewProject(folder + QStringLiteral("/project.xml")));
    }
    QVERIFY(TestSupport::writeFile(folder + QStringLiteral("/resources/sl_files/notes.txt"), "notes"));
    if (source == QLatin1String("Big"))
        QVERIFY(TestSupport::writeFile(folder + QStringLiteral("/resources/sl_files/big.bin"), QByteArray(200000, 'b')));

    WidgetProjectManager manager;
    QString name;
    QString error;
    bool ok = false;
    {
        // Writes past 100 kB fail: the big file cannot be copied, even by root.
        FileSizeLimit limit(source == QLatin1String("Big") ? 100000 : RLIM_INFINITY);
        // The limit applies to the whole process, so the block keeps it to the import alone. The
        // big file has 200000 bytes against 100000 allowed, and the other sources run without a
        // limit.
        QVERIFY(limit.isActive());
        ok = manager.importFolder(folder, &name, &error);
    }
    if (imported.isEmpty()) {
        QVERIFY(!ok);
        // A folder without a project fails with no text, and a failed copy brings one. The caller
        // can tell the two cases apart by this.
        QCOMPARE(error.isEmpty(), source == QLatin1String("Notes"));
        // The file that could not be written is named, with the system's reason.
        if (source == QLatin1String("Big"))
            QVERIFY2(error.endsWith(QStringLiteral("big.bin could not be written: ") + qt_error_string(EFBIG)), qPrintable(error));
        // The files copied before the failure are removed again, so no half-filled project shows
        // up in the list.
        QCOMPARE(scratch.entries(), before);
        return;
    }
    QVERIFY2(ok, qPrintable(error));
    QCOMPARE(name, imported);
    QVERIFY(QFileInfo::exists(scratch.projects() + imported + QStringLiteral("/resources/sl_files/notes.txt")));
    QVERIFY(QFileInfo::exists(scratch.projects() + imported + QStringLiteral("/elements/pages/home.xml")));
    // The import went to "Site (1)", and the plain folder that held the name must not have
    // received a project record.
    if (existing.endsWith(QLatin1Char('/')))
        QVERIFY(!QFileInfo::exists(scratch.projects() + QStringLiteral("Site/project.xml")));
}

// The archive import's failure box says first that the import failed, then why.
void TestProjectManager::failedArchiveImportSaysSo()
{
    Scratch scratch;
    const QString archive = scratch.root() + QStringLiteral("outside/Site.slprj");
    QVERIFY(TestSupport::writeFile(archive, "no zip"));
    // Stands in for the file dialog, which would otherwise wait for a user. It returns the
    // prepared path whatever it is asked.
    ProjectImportExport::setFileAsker(
        [&archive](QWidget *, bool, const QString &, const QString &, const QString &) { return archive; });
    // The replacement refers to a local variable and is set for the whole process. The guard takes
    // it away even when a check below fails and returns early.
    const auto forget = qScopeGuard([] { ProjectImportExport::setFileAsker(ProjectImportExport::FileAsker()); });
    const QStringList before = scratch.entries();
    QStringList texts;
    DialogBase::setTestAnswerer([&texts](QDialog &dialog) {
        if (auto *box = qobject_cast<QMessageBox *>(&dialog)) {
            texts << box->text();
            const QString shots = qEnvironmentVariable("SITELUNE_SCREENSHOTS");
            if (!shots.isEmpty()) {
                box->show();
                box->grab().save(shots + QStringLiteral("/project_import_failed.png"));
                box->hide();
            }
        }
        return int(QMessageBox::Ok);
    });
    WidgetProjectManager manager;

    manager.importProjectFromArchive();

    QCOMPARE(texts.size(), 1);
    // The box must have exactly two lines, so neither a second reason nor an empty line may creep
    // in.
    const QStringList lines = texts.first().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.first(), QStringLiteral("The project could not be imported:"));
    QCOMPARE(lines.last(), QStringLiteral("The archive %1 could not be opened.").arg(QDir::toNativeSeparators(archive)));
    // The archive is refused before anything is created, or what was created is removed: no empty
    // project folder remains.
    QCOMPARE(scratch.entries(), before);
}

int main(int argc, char *argv[])
{
    // Created before the application object and so destroyed after it, which keeps it in place as
    // long as any part of the program might use it.
    FetchwireInitializer curl;
    // Code and name are set before the application object and the tests exist, so paths and
    // settings that depend on them are already right at the first question.
    CoreApplicationUtils::setApplicationCode(CoreApplicationUtils::CodeSitelune);
    CoreApplicationUtils::setApplicationName(QStringLiteral("Sitelune"));
    QApplication app(argc, argv);
    TestProjectManager test;
    // Tells Qt Test where the source lies, which its search for test data uses.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_projectmanager.moc"
