#include "GridSiteProject.h"
#include "Hostkit/Tester/ServerTrustDialog.h"
#include "ProjectTestHelpers.h"
#include "QuietStart.h"
#include "ScratchHomeMain.h"
#include "WindowRoadSupport.h"
#include "src/Components/Form/DataCompContactForm.h"
#include "src/Components/Form/FormCheckBoxObjectItem.h"
#include "src/Components/Form/FormularyEditionDialog.h"
#include "src/Components/Form/FormularyEditionWidget.h"
#include "src/Components/Form/FormularyObject.h"
#include "src/Components/Form/InspectorCompContactForm.h"
#include "src/Components/Menu/DataCompMenu.h"
#include "src/Components/Menu/MenuEditionDialog.h"
#include "src/Components/Menu/MenuEditionWidget.h"
#include "src/Components/Text/EditorToolBar.h"
#include "src/Components/Text/ItemCompText.h"
#include "src/Components/Text/WebViewEditorSL.h"
#include "src/Core/Entities/EntityRefImageTexted.h"
#include "src/Core/Page/CurrentPageManager.h"
#include "src/Core/Project/Project.h"
#include "src/Core/Settings/AppSettings.h"
#include "src/FrameGalleryManager/EntityRefGallery.h"
#include "src/FrameGalleryManager/GalleryEditionDialog.h"
#include "src/FrameGalleryManager/GalleryEditionWidget.h"
#include "src/FrameGalleryManager/GalleryTools.h"
#include "src/FrameGalleryManager/GalleryWidget.h"
#include "src/Core/Entities/EntityLink.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemComponent.h"
#include "src/FramePageEditor/Inspector/DockInspector.h"
#include "src/commonControlsSL/Link/LinkWidget.h"
#include "src/FrameProjectDesktop/FrameProjectDesktop.h"
#include "src/ImportExport/ProjectImportExport.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutEditor.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutScene.h"
#include "src/FramePageEditor/FramePageEditor.h"
#include "src/FramePageEditor/ActionPanelWidget.h"
#include "src/FramePageEditor/PageEditorMainWindow.h"
#include "src/FramePageEditor/ToolbarPrincipalWidget.h"
#include "src/FramePageProperties/FramePageProperties.h"
#include "src/FramePageProperties/WidgetPageProperties.h"
#include "src/FrameResourcesExplorer/PanelTreeView.h"
#include "src/FrameResourcesExplorer/ResourcesDialogExplorer.h"
#include "src/FrameResourcesExplorer/ResourcesImporter.h"
#include "src/FrameResourcesExplorer/ResourcesTreeView.h"
#include "src/FrameResourcesExplorer/WidgetResourcesExplorer.h"
#include "src/Shell/Frames/ModifierManager.h"
#include "src/common/BasicControls/ButtonSlrc.h"
#include "src/common/BasicControls/LineEditSLRC.h"
#include "src/commonControlsSL/Link/PageDialog.h"
#include "src/FramePageEditor/PagePanel/PageTreeView.h"
#include "src/FrameCentralizedComponentExplorer/Common/DraggableItemFrameWork/ButtonDragItem.h"
#include "src/FrameProjectManager/ProjectManagerDialog.h"
#include "src/FrameProjectManager/WidgetProjectDesktop.h"
#include "src/MainWindow.h"
#include "src/Shell/GuiObjectHandler.h"
#include "src/Shell/ApplicationStart.h"
#include "src/SignalCloseHandler.h"
#include "src/WebSynchronization/Synchronizer/Synchronizer.h"
#include "platform/session/SessionConnection.h"
#include "testsupport/LogCapture.h"
#include "testsupport/SessionManagerPeer.h"
#include "testsupport/LoopbackServing.h"
#include "testsupport/TestSupport.h"
#include "widgetry/InputValidatorUtils.h"
#include "widgetry/Widgets/Dashboard/TuileBoardWidget.h"
#include "widgetry/Widgets/Dashboard/TuileItemWidget.h"
#include "widgetry/Widgets/Dialogs/DialogBase.h"
#include "widgetry/Widgets/Frames/FrameDialogMgr.h"
#include "widgetry/Widgets/ThreadWorker/ThreadWorkerDialog.h"
#include "zarncommon/Localisation/LocalisationTools.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QImage>
#include <QMenuBar>
#include <QMessageBox>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QWindow>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <thread>
#include <signal.h>
#include <unistd.h>

// The program's own event loop, run by the test, ends on each road of quitting while the page
// editor edits a text whose picture is selected: the picture's tools of the text's tool bar
// are shown when the quit comes. It ends too while another window stays shown: a widget window
// that no close reaches, or a window that is not a widget, which closing all windows skips.
namespace {

const char *const ProjectName = "quit site";

enum Road { QuitCommand, TerminationSignal };

// The session manager of the rows of the desktop session, started before the application.
SessionManagerPeer *sSession = nullptr;
enum Stray { NoStray, StrayWidget, StrayWindow };

QAction *menuAction(MainWindow &window, const QString &text)
{
    for (QAction *menu : window.menuBar()->actions()) {
        if (!menu->menu())
            continue;
        for (QAction *action : menu->menu()->actions()) {
            if (action->text() == text)
                return action;
        }
    }
    return nullptr;
}

QAction *quitAction(MainWindow &window)
{
    return menuAction(window, LocalisationTools::trQtMessages(LocalisationTools::MsgQuit));
}

ItemCompText *firstText(PageLayoutScene *scene)
{
    for (ItemGeneric *item : scene->elementItems()) {
        if (auto *text = qobject_cast<ItemCompText *>(item))
            return text;
    }
    return nullptr;
}

// The program's main window as its start makes it, with the test's project open.
std::unique_ptr<MainWindow> openMainWindow(const QString &project = QLatin1String(ProjectName))
{
    DialogBase::setTestAnswerer(ProjectManagerDialog::scriptedAnswer(project));
    auto window = std::make_unique<MainWindow>();
    ApplicationStart::endWithMainWindow(*window);
    return window;
}

// The main window shown, with the test's project open; null when either fails.
std::unique_ptr<MainWindow> showMainWindow()
{
    auto window = openMainWindow();
    if (!Project::instance()->isOpened())
        return nullptr;
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        return nullptr;
    return window;
}

// A picture served on loopback that never comes until this goes: an import held in its download.
class HangingPicture
{
public:
    HangingPicture()
    {
        mServer.Get("/hang.png", [this](const httplib::Request &, httplib::Response &response) {
            while (!mReleased)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            response.status = 404;
        });
        mPort = mServing.start(mServer);
    }
    ~HangingPicture()
    {
        mReleased = true;
        mServing.stop();
    }
    bool isServed() const { return mPort > 0; }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/hang.png").arg(mPort); }

private:
    std::atomic<bool> mReleased{false};
    httplib::Server mServer;
    LoopbackServing mServing;
    int mPort = 0;
};

// The program's loop, run by the test. A loop that never ends is the fault: past a wait no road
// needs, it ends with 3.
int runProgramLoop()
{
    QTimer stuck;
    stuck.setSingleShot(true);
    QObject::connect(&stuck, &QTimer::timeout, [] { QCoreApplication::exit(3); });
    stuck.start(120000);
    return QApplication::exec();
}

// Once the loop has ended: the project is closed and no window is shown.
void verifyProgramEnded()
{
    QVERIFY(!Project::instance()->isOpened());
    for (const QWidget *shown : QApplication::topLevelWidgets())
        QVERIFY2(!shown->isVisible(), shown->metaObject()->className());
}

// The open project's home page holds a text, and the picture that the text may show.
void prepareTextPage()
{
    Project *project = Project::instance();
    QVERIFY(TestSupport::writeFile(project->keyPath(Project::ElementsFolder, project->homePage()),
                                   TestSupport::readFile(TestSupport::fixturesDir(QStringLiteral("src"))
                                                         + QStringLiteral("textcomponent/page_text_and_spacer.xml"))));
    QVERIFY(QDir().mkpath(project->path(Project::ResourcesFolder)));
    QImage picture(300, 200, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(project->path(Project::ResourcesFolder) + QStringLiteral("picture.png")));
}

// Every question is left as a person would, and its text recorded.
void answerQuestions(QStringList &asked, TestSupport::BoxLeaving leaving, int button)
{
    DialogBase::setTestAnswerer([&asked, leaving, button](QDialog &dialog) {
        auto *box = qobject_cast<QMessageBox *>(&dialog);
        if (!box)
            return int(QDialog::Rejected);
        asked << box->text();
        return TestSupport::leaveBox(*box, leaving, button);
    });
}

// A photo to bring into an album, in the scratch folder; empty when it could not be written.
QString writePhoto(const QTemporaryDir &scratch)
{
    const QString path = scratch.filePath(QStringLiteral("harbour.jpg"));
    QImage photo(200, 150, QImage::Format_RGB32);
    photo.fill(Qt::darkCyan);
    return photo.save(path, "JPG") ? path : QString();
}

int checkBoxes(const FormularyObject &form)
{
    const auto items = form.items();
    return int(std::count_if(items.begin(), items.end(), [](const auto *item) {
        return qobject_cast<const FormCheckBoxObjectItem *>(item) != nullptr;
    }));
}

// Whatever fails on the way of a road run inside the program's loop, the loop is ended: a
// failure never waits.
struct EndsTheLoopUnlessReached
{
    bool reached = false;
    ~EndsTheLoopUnlessReached()
    {
        if (!reached)
            QCoreApplication::exit(2);
    }
};

// A run held on its way, in its first progress report, until released: a transfer stuck in the
// network, which no stop reaches. The held report first does what the test gives it; the run is
// released and waited for when this goes.
class HeldRun
{
public:
    HeldRun(Synchronizer *run, std::function<void()> whenHeld = {})
        : mRun(run)
    {
        QObject::connect(
            run, &Synchronizer::progress, run,
            [this, whenHeld](qint64, qint64) {
                if (mHeld.exchange(true))
                    return;
                if (whenHeld)
                    whenHeld();
                while (!mReleased)
                    QThread::msleep(5);
            },
            Qt::DirectConnection);
    }
    ~HeldRun()
    {
        release();
        mRun->wait();
    }
    bool isHeld() const { return mHeld; }
    void release() { mReleased = true; }

private:
    Synchronizer *mRun;
    std::atomic<bool> mHeld{false};
    std::atomic<bool> mReleased{false};
};

} // namespace

// The program's loop runs once a process: a further row or test skips, and runs as a test of its own.
#define SL_ONE_QUIT_A_PROCESS()                                                                    \
    if (mQuitOnce)                                                                                 \
        QSKIP("one quit a process: this row runs on its own as a test of its own");               \
    mQuitOnce = true

// A row of the desktop session: its process runs with the tests' session manager, which the
// program has joined.
#define SL_ONE_SESSION_A_PROCESS()                                                                 \
    if (!sSession)                                                                                 \
        QSKIP("runs as a test of its own, with the tests' session manager on a virtual X server"); \
    SL_ONE_QUIT_A_PROCESS();                                                                       \
    QVERIFY2(!sSession->waitFor(QStringLiteral("registered")).isEmpty(), "the program did not join the session")

class TestQuitRoads : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void quitWithATextPictureSelectedEndsTheLoop_data();
    void quitWithATextPictureSelectedEndsTheLoop();
    void terminationWhileTheProjectChooserRunsEndsTheLoop();
    void leavingWithUnsavedWordsAsAnswered_data();
    void leavingWithUnsavedWordsAsAnswered();
    void terminationDuringAPublicationEndsTheProgram();
    void pagePropertiesLeftWithTheProgram_data();
    void pagePropertiesLeftWithTheProgram();
    void terminationWithTheAlbumDialogOpen_data();
    void terminationWithTheAlbumDialogOpen();
    void sessionRequestsAsAnswered_data();
    void sessionRequestsAsAnswered();
    void sessionYesReachesThePageFile_data();
    void sessionYesReachesThePageFile();
    void terminationOverTheMenusPagePicker_data();
    void terminationOverTheMenusPagePicker();
    void terminationDuringAnImageImportEndsTheProgram();
    void terminationWithAWorkerThatDoesNotReturnEndsAtTheBound();
    void secondTerminationLeavesTheQuestion();
    void closeBoxDuringARunKeepsTheEditor();
    void terminationDuringTheAlbumImportStopsIt();
    void terminationDuringAnExportEndsAtTheBound();
    void terminationOverAServerKeyTrustsNothing();
    void terminationOverTheRunInProgressBoxStopsTheRun();

private:
    // Opens the editor from the dashboard and runs then inside the editor's own loop.
    void openEditorThen(MainWindow &window, const std::function<void(FramePageEditor &)> &then);
    // Opens the editor and, inside its loop, puts the text in edit mode with its picture
    // selected; the picture is added when withPicture holds.
    void editTextThen(MainWindow &window, bool withPicture, const std::function<void()> &then);

    // The program's main window on a project of grid pages, published into a folder of the
    // scratch folder.
    std::unique_ptr<MainWindow> openGridSite(const QTemporaryDir &scratch, int pages);
    // Each question is recorded, and answered in turn by the answers given, the last for the rest.
    void answerInTurn(QStringList &asked, QList<int> answers);

    bool mQuitOnce = false;
};

void TestQuitRoads::initTestCase()
{
    QVERIFY(startWithoutServers());
}

void TestQuitRoads::cleanup()
{
    DialogBase::setTestAnswerer(DialogBase::TestAnswerer());
    Project::instance()->closeProject();
}

void TestQuitRoads::openEditorThen(MainWindow &window, const std::function<void(FramePageEditor &)> &then)
{
    auto *desktop = qobject_cast<WidgetProjectDesktop *>(GuiObjectHandler::instance()->projectDesktop());
    QVERIFY(desktop);
    TuileItemWidget *tile = desktop->tileBoard()->getTuile(QStringLiteral("edit_pages"));
    QVERIFY(tile);
    const auto road = [&window, then] {
        // Whatever fails on the way, the program's loop is ended: a failure never waits.
        EndsTheLoopUnlessReached guard;
        auto *editor = qobject_cast<FramePageEditor *>(FrameDialogMgr::instance()->currentFrame());
        QVERIFY(editor);
        QTRY_VERIFY_WITH_TIMEOUT(CurrentPageManager::instance()->currentPage(), 30000);
        QCOMPARE(window.isVisible(), true);
        guard.reached = true;
        then(*editor);
    };
    // The editor's loop starts once the program's loop runs; the road runs inside it.
    QTimer::singleShot(0, tile, [tile, road] {
        QTimer::singleShot(0, road);
        emit tile->clicked();
    });
}

void TestQuitRoads::editTextThen(MainWindow &window, bool withPicture, const std::function<void()> &then)
{
    openEditorThen(window, [withPicture, then](FramePageEditor &editor) {
        EndsTheLoopUnlessReached guard;
        ItemCompText *item = firstText(editor.editorWindow()->layoutScene());
        QVERIFY(item);
        WebViewEditorSL *view = editor.editorWindow()->layoutEditor()->textEditor();
        QSignalSpy activated(view, &WebViewEditorSL::activated);
        item->onEditModeRequested();
        QVERIFY(activated.wait(30000));
        view->runScript(QStringLiteral("tinymce.activeEditor.setContent('<p>Some words</p>')"));
        if (withPicture) {
            view->runScript(QStringLiteral("tinymce.activeEditor.selection.setCursorLocation("
                                           "tinymce.activeEditor.getBody().firstChild.firstChild, 4)"));
            EntityRefImageTexted picture;
            picture.setKey(QStringLiteral("picture.png"));
            view->CreateImage(&picture, false);
            view->runScript(QStringLiteral(
                "tinymce.activeEditor.selection.select(tinymce.activeEditor.dom.select('img')[0])"));
        }
        view->refreshFormat();
        EditorToolBar *bar = item->toolBar();
        QVERIFY(bar && bar->isVisible());
        QCOMPARE(bar->isImageSelected(), withPicture);
        guard.reached = true;
        then();
    });
}

void TestQuitRoads::quitWithATextPictureSelectedEndsTheLoop_data()
{
    QTest::addColumn<int>("road");
    QTest::addColumn<bool>("withPicture");
    QTest::addColumn<int>("stray");
    QTest::newRow("quit command, picture selected") << int(QuitCommand) << true << int(NoStray);
    QTest::newRow("termination signal, picture selected") << int(TerminationSignal) << true << int(NoStray);
    QTest::newRow("quit command, text only") << int(QuitCommand) << false << int(NoStray);
    QTest::newRow("quit command, a widget window shown") << int(QuitCommand) << true << int(StrayWidget);
    QTest::newRow("quit command, a plain window shown") << int(QuitCommand) << true << int(StrayWindow);
    QTest::newRow("termination signal, a plain window shown") << int(TerminationSignal) << true << int(StrayWindow);
}

void TestQuitRoads::quitWithATextPictureSelectedEndsTheLoop()
{
    QFETCH(int, road);
    QFETCH(bool, withPicture);
    QFETCH(int, stray);
    // The web views do not load again once the program's loop has ended: one road a process.
    SL_ONE_QUIT_A_PROCESS();

    auto window = openMainWindow();
    QVERIFY(Project::instance()->isOpened());
    prepareTextPage();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));

    SignalCloseHandler closer;
    QWidget strayWidget;
    QWindow strayWindow;
    strayWidget.setWindowTitle(QStringLiteral("stray"));
    strayWindow.resize(80, 60);
    QStringList asked;
    editTextThen(*window, withPicture, [&] {
        if (stray == StrayWidget)
            strayWidget.show();
        else if (stray == StrayWindow)
            strayWindow.show();
        // The edited text asks whether to save it; the answer saves.
        DialogBase::setTestAnswerer([&asked](QDialog &dialog) {
            auto *box = qobject_cast<QMessageBox *>(&dialog);
            asked << (box ? box->text() : QString::fromLatin1(dialog.metaObject()->className()));
            return box ? int(QMessageBox::Yes) : int(QDialog::Rejected);
        });
        if (road == TerminationSignal) {
            ::kill(::getpid(), SIGTERM);
            return;
        }
        QAction *quit = quitAction(*window);
        QVERIFY(quit);
        quit->trigger();
    });
    const int code = runProgramLoop();
    strayWidget.hide();
    strayWindow.hide();

    QCOMPARE(code, 0);
    QCOMPARE(asked, QStringList{QStringLiteral("Do you want to save your changes?")});
    QVERIFY(!window->isVisible());
    verifyProgramEnded();
}

void TestQuitRoads::terminationWhileTheProjectChooserRunsEndsTheLoop()
{
    SL_ONE_QUIT_A_PROCESS();

    auto window = showMainWindow();
    QVERIFY(window);
    auto *desktop = qobject_cast<WidgetProjectDesktop *>(GuiObjectHandler::instance()->projectDesktop());
    QVERIFY(desktop);

    // The dashboard's chooser runs its own loop, with no answer given: the request comes once
    // it shows, and it hands the main window back as it closes.
    SignalCloseHandler closer;
    bool chooserShown = false;
    QTimer::singleShot(0, desktop, [desktop, &chooserShown] {
        QTimer::singleShot(0, [&chooserShown] {
            EndsTheLoopUnlessReached guard;
            const auto chooserVisible = [] {
                const QWidgetList windows = QApplication::topLevelWidgets();
                return std::any_of(windows.cbegin(), windows.cend(), [](const QWidget *window) {
                    return qobject_cast<const ProjectManagerDialog *>(window) && window->isVisible();
                });
            };
            QTRY_VERIFY_WITH_TIMEOUT(chooserVisible(), 30000);
            chooserShown = guard.reached = true;
            ::kill(::getpid(), SIGTERM);
        });
        desktop->launchProjectManager();
    });
    const int code = runProgramLoop();

    QVERIFY(chooserShown);
    QCOMPARE(code, 0);
    verifyProgramEnded();
}

void TestQuitRoads::leavingWithUnsavedWordsAsAnswered_data()
{
    QTest::addColumn<int>("road");
    QTest::addColumn<int>("leaving");
    QTest::addColumn<int>("answer");
    const int click = int(TestSupport::BoxLeaving::Click);
    QTest::newRow("quit command, Cancel") << int(QuitCommand) << click << int(QMessageBox::Cancel);
    QTest::newRow("quit command, Escape") << int(QuitCommand) << int(TestSupport::BoxLeaving::Escape) << 0;
    QTest::newRow("termination signal, Cancel") << int(TerminationSignal) << click << int(QMessageBox::Cancel);
    QTest::newRow("quit command, No") << int(QuitCommand) << click << int(QMessageBox::No);
}

// Unsaved words and the question whether to save them: Cancel, Escape or the close button keep
// the program, the editor and the words as they were, modified; No ends the program without them.
void TestQuitRoads::leavingWithUnsavedWordsAsAnswered()
{
    QFETCH(int, road);
    QFETCH(int, leaving);
    QFETCH(int, answer);
    SL_ONE_QUIT_A_PROCESS();
    const bool stays = answer != QMessageBox::No;

    auto window = openMainWindow();
    QVERIFY(Project::instance()->isOpened());
    prepareTextPage();
    const QString pageFile
        = Project::instance()->keyPath(Project::ElementsFolder, Project::instance()->homePage());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));

    SignalCloseHandler closer;
    QStringList asked;
    bool kept = false;
    editTextThen(*window, false, [&] {
        answerQuestions(asked, TestSupport::BoxLeaving(leaving), answer);
        if (road == TerminationSignal) {
            ::kill(::getpid(), SIGTERM);
            QTRY_VERIFY_WITH_TIMEOUT(!asked.isEmpty(), 30000);
        } else {
            quitAction(*window)->trigger();
        }
        if (!stays)
            return;
        // Nothing of the program went: the editor shows the words, still to be saved.
        auto *editor = qobject_cast<FramePageEditor *>(FrameDialogMgr::instance()->currentFrame());
        QVERIFY(editor);
        WebViewEditorSL *view = editor->editorWindow()->layoutEditor()->textEditor();
        QVERIFY(window->isVisible());
        QVERIFY(Project::instance()->isOpened());
        // Words set by a script mark the page when their edit ends: the frame holds them.
        QVERIFY(editor->holdsChange());
        QVERIFY(view->isActive());
        QVERIFY(view->save().contains(QLatin1String("Some words")));
        QVERIFY(!TestSupport::readFile(pageFile).contains("Some words"));
        kept = true;
        // Then the user leaves without the words.
        answerQuestions(asked, TestSupport::BoxLeaving::Click, QMessageBox::No);
        quitAction(*window)->trigger();
    });
    const int code = runProgramLoop();

    QCOMPARE(code, 0);
    QCOMPARE(kept, stays);
    const QString question = QStringLiteral("Do you want to save your changes?");
    QCOMPARE(asked, stays ? (QStringList{question, question}) : (QStringList{question}));
    QVERIFY(!TestSupport::readFile(pageFile).contains("Some words"));
    verifyProgramEnded();
}

// A termination request while a publication into a folder runs: the run is stopped as its Stop
// button stops it, without the box that Quit shows, and the program ends; the next publication
// writes what the stopped one left out, the same site as a run never stopped.
void TestQuitRoads::terminationDuringAPublicationEndsTheProgram()
{
    SL_ONE_QUIT_A_PROCESS();
    const int pages = 60;
    const QString name = QStringLiteral("published site");
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const QString published = scratch.filePath(QStringLiteral("published"));
    const QString reference = scratch.filePath(QStringLiteral("reference"));
    QVERIFY(QDir().mkpath(published) && QDir().mkpath(reference));
    const QString folder = AppSettings::instance()->projectsFolder() + name;
    QVERIFY(GridSiteProject::buildProject(folder, pages, published, 40));
    // The same site published by a run that nobody stops.
    const QString referenceProject = scratch.filePath(QStringLiteral("projects/") + name);
    QVERIFY(GridSiteProject::buildProject(referenceProject, pages, reference, 40));
    {
        Project project;
        QVERIFY(project.openProject(referenceProject + QLatin1Char('/'), false));
        Synchronizer run;
        QSignalSpy finished(&run, &Synchronizer::successfullyFinished);
        run.publish(&project);
        QVERIFY(finished.wait(120000));
        QVERIFY(run.wait(120000));
    }
    const QStringList whole = TestSupport::filesUnder(reference);
    QVERIFY(whole.size() > pages);

    auto window = openMainWindow(name);
    QVERIFY(Project::instance()->isOpened());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    Synchronizer *run = window->projectDesktopFrame()->publicationSynchronizer();
    QStringList asked;
    answerQuestions(asked, TestSupport::BoxLeaving::Click, QMessageBox::Yes);

    // On the run's thread, once a few pages are written: the request is sent, and the run goes on
    // only once the request has reached it.
    std::atomic<bool> sent{false};
    std::atomic<bool> reached{false};
    QObject::connect(
        run, &Synchronizer::progress, run,
        [run, &sent, &reached](qint64 done, qint64) {
            if (done < 5 || sent.exchange(true))
                return;
            ::kill(::getpid(), SIGTERM);
            QDeadlineTimer deadline(60000);
            while (!run->isInterruptionRequested() && !deadline.hasExpired())
                QThread::msleep(5);
            reached = run->isInterruptionRequested();
        },
        Qt::DirectConnection);
    SignalCloseHandler closer;
    auto *desktop = window->projectDesktopFrame()->desktopWidget();
    QTimer::singleShot(0, desktop, [desktop] { desktop->publishSite(); });
    const int code = runProgramLoop();

    QCOMPARE(code, 0);
    QVERIFY(sent);
    QVERIFY(reached);
    QVERIFY(!run->isRunning());
    // No box held the program: that of a run in progress is Quit's alone.
    QVERIFY2(!asked.contains(QStringLiteral("A preview or a publication is in progress. Try again when it has finished.")),
             qPrintable(asked.join(QLatin1Char('\n'))));
    verifyProgramEnded();
    const QStringList left = TestSupport::filesUnder(published);
    QVERIFY2(left.size() < whole.size(), "the run was not stopped before its end");

    QVERIFY(Project::instance()->openProject(folder + QLatin1Char('/'), false));
    Synchronizer next;
    QSignalSpy finished(&next, &Synchronizer::successfullyFinished);
    next.publish(Project::instance());
    QVERIFY(finished.wait(120000));
    QVERIFY(next.wait(120000));
    QCOMPARE(TestSupport::filesUnder(published), whole);
    for (const QString &file : whole) {
        if (!file.endsWith(QLatin1String(".html")))
            continue;
        QVERIFY2(TestSupport::readFile(published + QLatin1Char('/') + file)
                     == TestSupport::readFile(reference + QLatin1Char('/') + file),
                 qPrintable(file));
    }
}

std::unique_ptr<MainWindow> TestQuitRoads::openGridSite(const QTemporaryDir &scratch, int pages)
{
    const QString name = QStringLiteral("grid site");
    const QString published = scratch.filePath(QStringLiteral("published"));
    if (!QDir().mkpath(published)
        || !GridSiteProject::buildProject(AppSettings::instance()->projectsFolder() + name, pages, published, 40))
        return nullptr;
    auto window = openMainWindow(name);
    if (!Project::instance()->isOpened())
        return nullptr;
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        return nullptr;
    return window;
}

void TestQuitRoads::answerInTurn(QStringList &asked, QList<int> answers)
{
    DialogBase::setTestAnswerer([&asked, answers](QDialog &dialog) mutable {
        auto *box = qobject_cast<QMessageBox *>(&dialog);
        if (!box)
            return int(QDialog::Rejected);
        asked << box->text();
        const int answer = answers.size() > 1 ? answers.takeFirst() : answers.value(0, int(QMessageBox::Ok));
        return TestSupport::leaveBox(*box, TestSupport::BoxLeaving::Click, answer);
    });
}

void TestQuitRoads::pagePropertiesLeftWithTheProgram_data()
{
    QTest::addColumn<int>("road");
    QTest::addColumn<int>("answer");
    QTest::newRow("quit command, Yes") << int(QuitCommand) << int(QMessageBox::Yes);
    QTest::newRow("termination signal, Yes") << int(TerminationSignal) << int(QMessageBox::Yes);
    QTest::newRow("quit command, No, then Yes for the page") << int(QuitCommand) << int(QMessageBox::No);
}

// The open page's properties changed, then the program left with them: Yes writes them as Save
// and close does. Where the page itself has changes too, each of the two questions says what it
// is about.
void TestQuitRoads::pagePropertiesLeftWithTheProgram()
{
    QFETCH(int, road);
    QFETCH(int, answer);
    SL_ONE_QUIT_A_PROCESS();
    const bool pageChanged = answer == QMessageBox::No;
    const QString description = QStringLiteral("A walk along the cliffs");

    auto window = openMainWindow();
    QVERIFY(Project::instance()->isOpened());
    const QString pageFile
        = Project::instance()->keyPath(Project::ElementsFolder, Project::instance()->homePage());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    SignalCloseHandler closer;
    QStringList asked;
    QStringList expected;
    openEditorThen(*window, [&](FramePageEditor &editor) {
        if (pageChanged)
            editor.editorWindow()->modifierManager().setModified(true);
        QTimer::singleShot(0, [&] {
            EndsTheLoopUnlessReached guard;
            auto *frame = qobject_cast<FramePageProperties *>(FrameDialogMgr::instance()->currentFrame());
            QVERIFY(frame);
            auto *edit = frame->propertiesWidget()->findChild<LineEditSLRC *>(QStringLiteral("edit_description"));
            QVERIFY(edit);
            edit->selectAll();
            QTest::keyClicks(edit, description);
            expected << InputValidatorUtils::savingQuestion(frame->name());
            if (pageChanged)
                expected << InputValidatorUtils::savingQuestion(editor.savingSubject());
            answerInTurn(asked, {answer, int(QMessageBox::Yes)});
            guard.reached = true;
            if (road == TerminationSignal)
                ::kill(::getpid(), SIGTERM);
            else
                quitAction(*window)->trigger();
        });
        editor.toolbarPrincipal()->actionPanel()->pagePropertiesButton()->click();
    });
    const int code = runProgramLoop();

    QCOMPARE(code, 0);
    QCOMPARE(TestSupport::readFile(pageFile).contains(description.toUtf8()), answer == QMessageBox::Yes);
    QCOMPARE(asked, expected);
    verifyProgramEnded();
}

void TestQuitRoads::terminationWithTheAlbumDialogOpen_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("Yes keeps the album") << int(QMessageBox::Yes);
    QTest::newRow("Cancel keeps the dialog") << int(QMessageBox::Cancel);
}

// A new album with a photo brought in, in its dialog, when the termination comes: the question
// is asked over the dialog. Yes saves the album, as OK does, and the program ends; Cancel keeps
// the dialog, the photo and the program, until the user saves and quits.
void TestQuitRoads::terminationWithTheAlbumDialogOpen()
{
    QFETCH(int, answer);
    SL_ONE_QUIT_A_PROCESS();
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const QString source = writePhoto(scratch);
    QVERIFY(!source.isEmpty());

    auto window = showMainWindow();
    QVERIFY(window);
    SignalCloseHandler closer;
    QStringList asked;
    QString question;
    QString albumFolder;
    bool stayed = false;
    EntityRefGallery reference;
    QTimer::singleShot(0, window.get(), [&] {
        GalleryEditionDialog dialog(window.get(), &reference, GalleryEditionWidget::ManagerContext);
        QTimer::singleShot(0, &dialog, [&] {
            EndsTheLoopUnlessReached guard;
            QCOMPARE(QApplication::activeModalWidget(), &dialog);
            dialog.editionWidget()->addNewImageFromDisk({source}, -1);
            albumFolder = GalleryTools::galleryFolder(Project::instance(), reference.key());
            QVERIFY(QFile::exists(albumFolder + QStringLiteral("harbour.jpg")));
            question = InputValidatorUtils::savingQuestion(dialog.windowTitle());
            answerInTurn(asked, {answer});
            guard.reached = true;
            ::kill(::getpid(), SIGTERM);
            if (answer != QMessageBox::Cancel)
                return;
            QTRY_VERIFY_WITH_TIMEOUT(!asked.isEmpty(), 30000);
            stayed = dialog.isVisible() && window->isVisible() && Project::instance()->isOpened();
            // The user then keeps the album with OK and quits.
            answerInTurn(asked, {int(QMessageBox::Yes)});
            dialog.accept();
            QTimer::singleShot(0, window.get(), [&window] { quitAction(*window)->trigger(); });
        });
        dialog.exec();
    });
    const int code = runProgramLoop();

    QCOMPARE(code, 0);
    QCOMPARE(asked, QStringList{question});
    QCOMPARE(stayed, answer == QMessageBox::Cancel);
    QVERIFY(!albumFolder.isEmpty());
    if (answer == QMessageBox::No) {
        QVERIFY(!QFile::exists(albumFolder + QStringLiteral("harbour.jpg")));
    } else {
        QVERIFY(QFile::exists(albumFolder + QStringLiteral("harbour.jpg")));
        QVERIFY(QFile::exists(albumFolder + QStringLiteral("gallery.xml")));
        QVERIFY(TestSupport::readFile(albumFolder + QStringLiteral("gallery.xml")).contains("harbour.jpg"));
    }
    verifyProgramEnded();
}

void TestQuitRoads::sessionRequestsAsAnswered_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("sessionEnds");
    const QByteArray logout = "save both 1 any";
    QTest::newRow("logout without a question, then the end") << QByteArray("save both 1 none") << 0 << true;
    QTest::newRow("logout, Yes, then the end") << logout << int(QMessageBox::Yes) << true;
    QTest::newRow("logout, No, then the end") << logout << int(QMessageBox::No) << true;
    QTest::newRow("logout, Cancel") << logout << int(QMessageBox::Cancel) << false;
    QTest::newRow("checkpoint, Yes") << QByteArray("save both 0 any") << int(QMessageBox::Yes) << false;
    QTest::newRow("the manager goes away") << QByteArray("cut") << 0 << false;
}

// A new album with a photo brought in, in its dialog, meets the desktop session through the
// program's own session client and a session manager of the test's. A save request ends nothing
// and closes nothing: with a question, Yes writes the album as OK does and No leaves it
// unwritten, the dialog staying open either way; Cancel cancels the logout. The session's end
// then asks nothing: what was answered No is dropped as Cancel drops it, everything else is kept.
// Where the session goes on, the user then keeps the album with OK and quits.
void TestQuitRoads::sessionRequestsAsAnswered()
{
    QFETCH(QByteArray, request);
    QFETCH(int, answer);
    QFETCH(bool, sessionEnds);
    SL_ONE_SESSION_A_PROCESS();
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const QString source = writePhoto(scratch);
    QVERIFY(!source.isEmpty());

    auto window = showMainWindow();
    QVERIFY(window);
    LogCapture log;
    QStringList asked;
    QString question;
    QString albumFolder;
    QString done;
    QString interactionDone;
    bool writtenAtTheRequest = false;
    bool stayed = false;
    EntityRefGallery reference;
    const auto albumHoldsThePhoto = [&albumFolder] {
        return TestSupport::readFile(albumFolder + QStringLiteral("gallery.xml")).contains("harbour.jpg");
    };
    QTimer::singleShot(0, window.get(), [&] {
        GalleryEditionDialog dialog(window.get(), &reference, GalleryEditionWidget::ManagerContext);
        QTimer::singleShot(0, &dialog, [&] {
            EndsTheLoopUnlessReached guard;
            dialog.editionWidget()->addNewImageFromDisk({source}, -1);
            albumFolder = GalleryTools::galleryFolder(Project::instance(), reference.key());
            QVERIFY(QFile::exists(albumFolder + QStringLiteral("harbour.jpg")));
            question = InputValidatorUtils::savingQuestion(dialog.windowTitle());
            // Set once the dialog runs: its own run would be answered too.
            answerInTurn(asked, {answer});
            sSession->send(request);
            if (request == "cut") {
                QTRY_VERIFY_WITH_TIMEOUT(log.contains(QStringLiteral("desktop session manager is lost")), 60000);
            } else {
                if (answer != 0)
                    interactionDone = sSession->waitFor(QStringLiteral("interact-done"));
                done = sSession->waitFor(QStringLiteral("save-done"));
            }
            writtenAtTheRequest = albumHoldsThePhoto();
            stayed = dialog.isVisible() && window->isVisible() && Project::instance()->isOpened();
            guard.reached = true;
            if (sessionEnds) {
                sSession->send("die");
                return;
            }
            if (answer == QMessageBox::Cancel)
                sSession->send("cancelled");
            answerInTurn(asked, {int(QMessageBox::Yes)});
            dialog.accept();
            QTimer::singleShot(0, window.get(), [&window] { quitAction(*window)->trigger(); });
        });
        dialog.exec();
    });
    const int code = runProgramLoop();

    QCOMPARE(code, 0);
    QVERIFY(stayed);
    QCOMPARE(asked, answer == 0 ? QStringList() : QStringList{question});
    if (request != "cut")
        QCOMPARE(done, answer == QMessageBox::Cancel ? QStringLiteral("save-done success=0")
                                                     : QStringLiteral("save-done success=1"));
    if (answer != 0)
        QCOMPARE(interactionDone, QStringLiteral("interact-done cancel=%1").arg(answer == QMessageBox::Cancel));
    QCOMPARE(writtenAtTheRequest, answer == QMessageBox::Yes);
    QVERIFY(!albumFolder.isEmpty());
    QCOMPARE(QFile::exists(albumFolder + QStringLiteral("harbour.jpg")), answer != QMessageBox::No);
    if (answer != QMessageBox::No)
        QVERIFY(albumHoldsThePhoto());
    verifyProgramEnded();
}

void TestQuitRoads::sessionYesReachesThePageFile_data()
{
    QTest::addColumn<QString>("owner");
    QTest::newRow("a button's new album") << QStringLiteral("album");
    QTest::newRow("the form's fields") << QStringLiteral("form");
}

// A component added to the page and the page saved, then the component's dialog opened from
// the inspector and changed, when a logout asks to save: Yes over the dialog, then Yes over the
// page. What the dialog keeps has reached the component and marked the page before the page is
// asked, so the page file written holds it: the button's link names the new album, the form
// holds the new field. The session's end then asks nothing more.
void TestQuitRoads::sessionYesReachesThePageFile()
{
    QFETCH(QString, owner);
    SL_ONE_SESSION_A_PROCESS();
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const QString photo = writePhoto(scratch);
    QVERIFY(!photo.isEmpty());

    auto window = showMainWindow();
    QVERIFY(window);
    const QString pageFile = Project::instance()->keyPath(Project::ElementsFolder, Project::instance()->homePage());
    QStringList asked;
    QString done;
    QString kept;
    int checkBoxesKept = -1;
    openEditorThen(*window, [&](FramePageEditor &editor) {
        EndsTheLoopUnlessReached guard;
        ItemComponent *added = addComponentAtTheEnd(editor, owner == QLatin1String("album") ? 5 : 7);
        QVERIFY(added);
        DockInspector *dock = editor.editorWindow()->dockInspector();
        QAbstractButton *opener = nullptr;
        GalleryWidget *album = nullptr;
        auto *form = qobject_cast<DataCompContactForm *>(added->dataComponent());
        if (form) {
            InspectorCompContactForm *inspector = nullptr;
            QTRY_VERIFY((inspector = dock->findChild<InspectorCompContactForm *>()) && inspector->isVisible());
            opener = inspector->editFormButton();
        } else {
            LinkWidget *link = nullptr;
            QTRY_VERIFY((link = dock->findChild<LinkWidget *>()) && link->isVisible());
            QComboBox *kinds = link->kindCombo();
            const int kind = kinds->findData(int(EntityLink::GalleryLink));
            QVERIFY(kind >= 0);
            kinds->setCurrentIndex(kind);
            emit kinds->activated(kind);
            QTRY_VERIFY((album = dock->findChild<GalleryWidget *>()) && album->isVisible());
            opener = album->editButton();
        }
        // The page saved as it stands: only what the dialog keeps can mark it again.
        QVERIFY(editor.keepWork());
        QVERIFY(!editor.holdsChange());
        // Inside the dialog's run: the change, then the logout.
        QTimer::singleShot(0, [&, form, album] {
            EndsTheLoopUnlessReached inner;
            QDialog *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            if (auto *gallery = qobject_cast<GalleryEditionDialog *>(dialog)) {
                gallery->editionWidget()->addNewImageFromDisk({photo}, -1);
            } else {
                auto *fields = qobject_cast<FormularyEditionDialog *>(dialog);
                QVERIFY(fields);
                const QString kind = QCoreApplication::translate("FormularyEditionWidget", "CheckBox type");
                for (QWidget *widget : fields->formWidget()->addButtons()) {
                    auto *button = qobject_cast<ButtonDragItem *>(widget);
                    if (button && button->text() == kind)
                        button->click();
                }
            }
            answerInTurn(asked, {int(QMessageBox::Yes), int(QMessageBox::Yes)});
            sSession->send("save both 1 any");
            done = sSession->waitFor(QStringLiteral("save-done"));
            if (album)
                kept = album->galleryKey();
            if (form)
                checkBoxesKept = checkBoxes(*form->form());
            inner.reached = true;
            sSession->send("die");
        });
        guard.reached = true;
        opener->click();
    });
    const int code = runProgramLoop();

    QCOMPARE(code, 0);
    QCOMPARE(done, QStringLiteral("save-done success=1"));
    QCOMPARE(asked.size(), 2);
    const QByteArray page = TestSupport::readFile(pageFile);
    if (owner == QLatin1String("album")) {
        QVERIFY(!kept.isEmpty());
        QVERIFY2(page.contains(kept.toUtf8()), page.constData());
    } else {
        QCOMPARE(checkBoxesKept, 1);
        QCOMPARE(page.count("class=\"FormCheckBoxObjectItem\""), checkBoxesKept);
    }
    verifyProgramEnded();
}

void TestQuitRoads::terminationOverTheMenusPagePicker_data()
{
    QTest::addColumn<bool>("otherPage");
    QTest::newRow("picker left on its page") << false;
    QTest::newRow("picker on another page") << true;
}

// The menu dialog holds a new entry, and its page picker is open over it when the termination
// comes: a picker left on the page it opened on keeps nothing and is not asked about; one on
// another page is asked about by its name. Then the menu dialog, then the page are asked about.
void TestQuitRoads::terminationOverTheMenusPagePicker()
{
    QFETCH(bool, otherPage);
    SL_ONE_QUIT_A_PROCESS();
    auto window = showMainWindow();
    QVERIFY(window);
    Project *project = Project::instance();
    const QString home = project->homePage();
    const QString other = QStringLiteral("pages/other.xml");
    QVERIFY(createPage(project, other));
    SignalCloseHandler closer;
    DataCompMenu menu;
    menu.initDefaultContent();
    const int entries = menu.menuData()->items().size();
    QStringList asked;
    QStringList expected;
    QString chosen;
    openEditorThen(*window, [&](FramePageEditor &editor) {
        editor.editorWindow()->modifierManager().setModified(true);
        MenuEditionDialog menuDialog(&editor, menu.menuData());
        QTimer::singleShot(0, &menuDialog, [&] {
            menuDialog.menuWidget()->addButton()->click();
            PageDialog picker(&menuDialog, 1, QString());
            picker.setCurrentKey(home);
            QTimer::singleShot(0, &picker, [&] {
                EndsTheLoopUnlessReached guard;
                QCOMPARE(QApplication::activeModalWidget(), &picker);
                QCOMPARE(picker.selectedKey(), home);
                if (otherPage) {
                    picker.pagePanel()->treeView()->setCurrentItem(other);
                    QCOMPARE(picker.selectedKey(), other);
                    expected << InputValidatorUtils::savingQuestion(picker.windowTitle());
                }
                expected << InputValidatorUtils::savingQuestion(menuDialog.windowTitle())
                         << InputValidatorUtils::savingQuestion(editor.savingSubject());
                answerInTurn(asked, {int(QMessageBox::Yes)});
                guard.reached = true;
                ::kill(::getpid(), SIGTERM);
            });
            if (picker.exec() == QDialog::Accepted)
                chosen = picker.selectedKey();
        });
        menuDialog.exec();
    });
    const int code = runProgramLoop();

    QCOMPARE(code, 0);
    QCOMPARE(asked, expected);
    QCOMPARE(chosen, otherPage ? other : QString());
    QCOMPARE(menu.menuData()->items().size(), entries + 1);
    verifyProgramEnded();
}

// An import of images into the picker that a server holds when the termination comes: the
// import is stopped as its Stop does, nobody is asked, and the program ends.
void TestQuitRoads::terminationDuringAnImageImportEndsTheProgram()
{
    SL_ONE_QUIT_A_PROCESS();
    HangingPicture picture;
    QVERIFY(picture.isServed());
    auto window = showMainWindow();
    QVERIFY(window);
    SignalCloseHandler closer;
    QStringList asked;
    bool importing = false;
    QTimer::singleShot(0, window.get(), [&] {
        ResourcesDialogExplorer picker(window.get(), ResourcesTreeView::Images);
        QTimer::singleShot(0, &picker, [&] {
            PanelTreeView *panel = picker.explorer()->panel();
            panel->importFiles({picture.url()});
            importing = panel->isImporting();
            // Nobody is there to answer: a question would be left as No leaves it.
            answerInTurn(asked, {int(QMessageBox::No)});
            ::kill(::getpid(), SIGTERM);
        });
        picker.exec();
    });
    const int code = runProgramLoop();

    QCOMPARE(code, 0);
    QVERIFY(importing);
    QCOMPARE(asked, QStringList());
    verifyProgramEnded();
}

// A publication whose worker does not return when the termination stops it: the program ends
// at the bound, the worker still inside its run.
void TestQuitRoads::terminationWithAWorkerThatDoesNotReturnEndsAtTheBound()
{
    SL_ONE_QUIT_A_PROCESS();
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    auto window = openGridSite(scratch, 20);
    QVERIFY(window);
    Synchronizer *run = window->projectDesktopFrame()->publicationSynchronizer();
    HeldRun held(run, [] { ::kill(::getpid(), SIGTERM); });
    QStringList asked;
    answerInTurn(asked, {int(QMessageBox::Yes)});
    SignalCloseHandler closer;
    auto *desktop = window->projectDesktopFrame()->desktopWidget();
    QTimer::singleShot(0, desktop, [desktop] { desktop->publishSite(); });
    const int code = runProgramLoop();
    const bool heldAtTheEnd = run->isRunning() && window->leftAWorkerRunning();

    QCOMPARE(code, 0);
    QVERIFY(held.isHeld());
    QVERIFY(heldAtTheEnd);
    QVERIFY(run->isInterruptionRequested());
    QCOMPARE(asked, QStringList());
    verifyProgramEnded();
}

// A second termination request while the first one's question shows leaves the question as it
// is: the answer given then still counts.
void TestQuitRoads::secondTerminationLeavesTheQuestion()
{
    SL_ONE_QUIT_A_PROCESS();
    auto window = openMainWindow();
    QVERIFY(Project::instance()->isOpened());
    prepareTextPage();
    const QString pageFile
        = Project::instance()->keyPath(Project::ElementsFolder, Project::instance()->homePage());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    SignalCloseHandler closer;
    LogCapture log;
    QStringList asked;
    bool stayedOpen = false;
    editTextThen(*window, false, [&] {
        DialogBase::setTestAnswerer([&](QDialog &dialog) {
            auto *box = qobject_cast<QMessageBox *>(&dialog);
            if (!box)
                return int(QDialog::Rejected);
            asked << box->text();
            QTimer::singleShot(0, box, [&, box] {
                ::kill(::getpid(), SIGTERM);
                QTRY_VERIFY_WITH_TIMEOUT(log.contains(QStringLiteral("termination requested again")), 30000);
                stayedOpen = box->isVisible();
                box->button(QMessageBox::Yes)->click();
            });
            return box->exec();
        });
        ::kill(::getpid(), SIGTERM);
    });
    const int code = runProgramLoop();

    QCOMPARE(code, 0);
    QCOMPARE(asked, QStringList{QStringLiteral("Do you want to save your changes?")});
    QVERIFY(stayedOpen);
    QVERIFY(TestSupport::readFile(pageFile).contains("Some words"));
    verifyProgramEnded();
}

// The close box while a run goes on: its box shows before any frame closes, so the editor stays
// open with its changes, and nothing is asked about them.
void TestQuitRoads::closeBoxDuringARunKeepsTheEditor()
{
    SL_ONE_QUIT_A_PROCESS();
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    auto window = openGridSite(scratch, 8);
    QVERIFY(window);
    Synchronizer *run = window->projectDesktopFrame()->publicationSynchronizer();
    HeldRun held(run);
    QStringList asked;
    answerInTurn(asked, {int(QMessageBox::Ok)});
    bool editorStayed = false;
    bool stillModified = false;
    openEditorThen(*window, [&](FramePageEditor &editor) {
        editor.editorWindow()->modifierManager().setModified(true);
        auto *desktop = window->projectDesktopFrame()->desktopWidget();
        desktop->publishSite();
        QTRY_VERIFY_WITH_TIMEOUT(held.isHeld(), 60000);
        window->close();
        editorStayed = FrameDialogMgr::instance()->currentFrame() == &editor && editor.isVisible()
                       && window->isVisible();
        stillModified = editor.editorWindow()->modifierManager().isModified();
        held.release();
        QVERIFY(run->wait(120000));
        // Then the user leaves without the changes.
        answerInTurn(asked, {int(QMessageBox::No)});
        QTimer::singleShot(0, window.get(), [&window] { quitAction(*window)->trigger(); });
    });
    const int code = runProgramLoop();

    QCOMPARE(code, 0);
    QVERIFY(editorStayed);
    QVERIFY(stillModified);
    QCOMPARE(asked, (QStringList{QStringLiteral("A preview or a publication is in progress. Try again when it has finished."),
                                 QStringLiteral("Do you want to save your changes?")}));
    verifyProgramEnded();
}

// The album dialog's own import of photos, held by a server, when the termination comes: the
// import stops before the dialog is asked about, so that nothing comes in under the question.
void TestQuitRoads::terminationDuringTheAlbumImportStopsIt()
{
    SL_ONE_QUIT_A_PROCESS();
    HangingPicture picture;
    QVERIFY(picture.isServed());
    auto window = showMainWindow();
    QVERIFY(window);
    SignalCloseHandler closer;
    QStringList questions;
    bool importing = false;
    bool importingAtTheQuestion = false;
    EntityRefGallery reference;
    QTimer::singleShot(0, window.get(), [&] {
        GalleryEditionDialog dialog(window.get(), &reference, GalleryEditionWidget::ManagerContext);
        QTimer::singleShot(0, &dialog, [&] {
            const QPointer<ResourcesImporter> importer = dialog.editionWidget()->importer();
            dialog.editionWidget()->addNewImageFromDisk({picture.url()}, -1);
            importing = importer && importer->isRunning();
            const QString question = InputValidatorUtils::savingQuestion(dialog.windowTitle());
            DialogBase::setTestAnswerer([&questions, &importingAtTheQuestion, importer, question](QDialog &shown) {
                auto *box = qobject_cast<QMessageBox *>(&shown);
                if (!box)
                    return int(QDialog::Rejected);
                if (box->text() == question) {
                    questions << box->text();
                    importingAtTheQuestion = importer && importer->isRunning();
                }
                return TestSupport::leaveBox(*box, TestSupport::BoxLeaving::Click, QMessageBox::Yes);
            });
            ::kill(::getpid(), SIGTERM);
        });
        dialog.exec();
    });
    const int code = runProgramLoop();

    QCOMPARE(code, 0);
    QVERIFY(importing);
    QCOMPARE(questions.size(), 1);
    QVERIFY2(!importingAtTheQuestion, "photos were still coming in under the question");
    verifyProgramEnded();
}

// An export whose job a slow disk holds when the termination comes: the job has no Cancel, so it
// is waited for until the termination's bound; then the program ends without it, and the
// export says nothing of an archive.
void TestQuitRoads::terminationDuringAnExportEndsAtTheBound()
{
    SL_ONE_QUIT_A_PROCESS();
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const QString archive = scratch.filePath(QStringLiteral("site.slprj"));
    std::atomic<bool> held{false};
    std::atomic<bool> released{false};
    ProjectImportExport::setFileAsker([archive](QWidget *, bool, const QString &, const QString &, const QString &) {
        return archive;
    });
    ProjectImportExport::setFileOpenerForTests([&held, &released](QFile &file) {
        if (!held.exchange(true))
            ::kill(::getpid(), SIGTERM);
        while (!released)
            QThread::msleep(5);
        return file.open(QIODevice::ReadOnly);
    });
    const auto restore = qScopeGuard([&released] {
        released = true;
        QTest::qWaitFor([] { return ThreadWorkerDialog::jobsLeftRunning() == 0; }, 60000);
        ProjectImportExport::setFileOpenerForTests({});
        ProjectImportExport::setFileAsker({});
    });

    auto window = showMainWindow();
    QVERIFY(window);
    SignalCloseHandler closer;
    QStringList asked;
    DialogBase::setTestAnswerer([&asked](QDialog &dialog) {
        if (auto *box = qobject_cast<QMessageBox *>(&dialog)) {
            asked << box->text();
            return TestSupport::leaveBox(*box, TestSupport::BoxLeaving::Click, QMessageBox::Ok);
        }
        // The export's own confirmation.
        return int(QDialog::Accepted);
    });
    QAction *exportAction = menuAction(*window, MainWindow::tr("Export project"));
    QVERIFY(exportAction);
    QTimer::singleShot(0, exportAction, &QAction::trigger);
    const int code = runProgramLoop();
    const bool leftRunning = window->leftAWorkerRunning();

    QCOMPARE(code, 0);
    QVERIFY(held);
    QVERIFY(leftRunning);
    QCOMPARE(asked, QStringList());
    verifyProgramEnded();
}

// A termination over the question whether to trust a server's key: the key is not trusted,
// and nobody is asked.
void TestQuitRoads::terminationOverAServerKeyTrustsNothing()
{
    SL_ONE_QUIT_A_PROCESS();
    auto window = showMainWindow();
    QVERIFY(window);
    SignalCloseHandler closer;
    QStringList asked;
    bool shown = false;
    DialogBase::setTestAnswerer([&asked, &shown](QDialog &dialog) {
        if (auto *box = qobject_cast<QMessageBox *>(&dialog)) {
            asked << box->text();
            return TestSupport::leaveBox(*box, TestSupport::BoxLeaving::Click, QMessageBox::Yes);
        }
        if (!qobject_cast<ServerTrustDialog *>(&dialog))
            return int(QDialog::Rejected);
        // Shown for real: the termination comes while it runs.
        shown = true;
        QTimer::singleShot(0, &dialog, [] { ::kill(::getpid(), SIGTERM); });
        return dialog.QDialog::exec();
    });
    std::optional<bool> trusted;
    QTimer::singleShot(0, window.get(), [&trusted] {
        trusted = ServerTrustDialog::askHostKey(QStringLiteral("127.0.0.1"), QStringLiteral("ssh-ed25519"),
                                                QStringLiteral("b3BlbnNzaC1rZXktdjE"));
    });
    const int code = runProgramLoop();

    QCOMPARE(code, 0);
    QVERIFY(shown);
    QCOMPARE(trusted, std::optional<bool>(false));
    QCOMPARE(asked, QStringList());
    verifyProgramEnded();
}

// The close box during a run shows the box of a run in progress; a termination while that box
// shows stops the run as the Stop button does, without waiting for the run to end.
void TestQuitRoads::terminationOverTheRunInProgressBoxStopsTheRun()
{
    SL_ONE_QUIT_A_PROCESS();
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    auto window = openGridSite(scratch, 8);
    QVERIFY(window);
    Synchronizer *run = window->projectDesktopFrame()->publicationSynchronizer();
    HeldRun held(run);
    SignalCloseHandler closer;
    QStringList asked;
    DialogBase::setTestAnswerer([&asked](QDialog &dialog) {
        auto *box = qobject_cast<QMessageBox *>(&dialog);
        if (!box)
            return int(QDialog::Rejected);
        asked << box->text();
        if (asked.size() > 1)
            return TestSupport::leaveBox(*box, TestSupport::BoxLeaving::Click, QMessageBox::Ok);
        // The box of the run in progress, shown for real: the termination comes while it shows.
        QTimer::singleShot(0, box, [] { ::kill(::getpid(), SIGTERM); });
        return box->exec();
    });
    // The run is released once it has been asked to stop, or when nothing stops it.
    bool stoppedWhileHeld = false;
    bool closed = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!held.isHeld())
            return;
        if (!closed) {
            closed = true;
            QTimer::singleShot(0, window.get(), [&window] { window->close(); });
            return;
        }
        if (run->isInterruptionRequested()) {
            stoppedWhileHeld = true;
            held.release();
            watch.stop();
        }
    });
    watch.start(20);
    QTimer::singleShot(60000, [&held] { held.release(); });
    auto *desktop = window->projectDesktopFrame()->desktopWidget();
    QTimer::singleShot(0, desktop, [desktop] { desktop->publishSite(); });
    const int code = runProgramLoop();

    QCOMPARE(code, 0);
    QVERIFY(closed);
    QVERIFY2(stoppedWhileHeld, "the run went on under the box");
    QCOMPARE(asked, QStringList{QStringLiteral("A preview or a publication is in progress. Try again when it has finished.")});
    verifyProgramEnded();
}

int main(int argc, char *argv[])
{
    // The rows of the desktop session: the application joins the test's session manager as it
    // is built, as the program does.
    std::optional<SessionManagerPeer> session;
    if (qEnvironmentVariableIsSet("SL_TEST_SESSION")) {
        session.emplace();
        QString error;
        if (!session->start(&error)) {
            std::fprintf(stderr, "the tests' session manager: %s\n", qPrintable(error));
            return 1;
        }
        sSession = &*session;
    }
    SessionConnection::keepRunningWhenLost();
    return runInScratchHome<TestQuitRoads>(argc, argv, true);
}

#include "tst_quitroads.moc"
