#include "GridSiteProject.h"
#include "QuietStart.h"
#include "ScratchHomeMain.h"
#include "src/Components/Text/EditorToolBar.h"
#include "src/Components/Text/ItemCompText.h"
#include "src/Components/Text/WebViewEditorSL.h"
#include "src/Core/Entities/EntityRefImageTexted.h"
#include "src/Core/Page/CurrentPageManager.h"
#include "src/Core/Project/Project.h"
#include "src/Core/Settings/AppSettings.h"
#include "src/FrameProjectDesktop/FrameProjectDesktop.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutEditor.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutScene.h"
#include "src/FramePageEditor/FramePageEditor.h"
#include "src/FramePageEditor/PageEditorMainWindow.h"
#include "src/FrameProjectManager/ProjectManagerDialog.h"
#include "src/FrameProjectManager/WidgetProjectDesktop.h"
#include "src/MainWindow.h"
#include "src/Shell/GuiObjectHandler.h"
#include "src/Shell/ApplicationStart.h"
#include "src/SignalCloseHandler.h"
#include "src/WebSynchronization/Synchronizer/Synchronizer.h"
#include "testsupport/TestSupport.h"
#include "widgetry/Widgets/Dashboard/TuileBoardWidget.h"
#include "widgetry/Widgets/Dashboard/TuileItemWidget.h"
#include "widgetry/Widgets/Dialogs/DialogBase.h"
#include "widgetry/Widgets/Frames/FrameDialogMgr.h"
#include "zarncommon/Localisation/LocalisationTools.h"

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
#include <memory>
#include <signal.h>
#include <unistd.h>

// The program's own event loop, run by the test, ends on each road of quitting while the page
// editor edits a text whose picture is selected: the picture's tools of the text's tool bar
// are shown when the quit comes. It ends too while another window stays shown: a widget window
// that no close reaches, or a window that is not a widget, which closing all windows skips.
namespace {

const char *const ProjectName = "quit site";

enum Road { QuitCommand, TerminationSignal };
enum Stray { NoStray, StrayWidget, StrayWindow };

QAction *quitAction(MainWindow &window)
{
    const QString text = LocalisationTools::trQtMessages(LocalisationTools::MsgQuit);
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

} // namespace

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

private:
    // Opens the editor from the dashboard and, inside the editor's own loop, puts the text in
    // edit mode with its picture selected; the picture is added when withPicture holds.
    void editTextThen(MainWindow &window, bool withPicture, const std::function<void()> &then);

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

void TestQuitRoads::editTextThen(MainWindow &window, bool withPicture, const std::function<void()> &then)
{
    auto *desktop = qobject_cast<WidgetProjectDesktop *>(GuiObjectHandler::instance()->projectDesktop());
    QVERIFY(desktop);
    TuileItemWidget *tile = desktop->tileBoard()->getTuile(QStringLiteral("edit_pages"));
    QVERIFY(tile);
    const auto road = [&window, withPicture, then] {
        // Whatever fails on the way, the program's loop is ended: a failure never waits.
        bool reached = false;
        const auto ended = qScopeGuard([&reached] {
            if (!reached)
                QCoreApplication::exit(2);
        });
        auto *editor = qobject_cast<FramePageEditor *>(FrameDialogMgr::instance()->currentFrame());
        QVERIFY(editor);
        QTRY_VERIFY_WITH_TIMEOUT(CurrentPageManager::instance()->currentPage(), 30000);
        ItemCompText *item = firstText(editor->editorWindow()->layoutScene());
        QVERIFY(item);
        WebViewEditorSL *view = editor->editorWindow()->layoutEditor()->textEditor();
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
        QCOMPARE(window.isVisible(), true);
        reached = true;
        then();
    };
    // The editor's loop starts once the program's loop runs; the road runs inside it.
    QTimer::singleShot(0, tile, [tile, road] {
        QTimer::singleShot(0, road);
        emit tile->clicked();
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
    if (mQuitOnce)
        QSKIP("one quit a process: this row runs on its own as a test of its own");
    mQuitOnce = true;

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
    if (mQuitOnce)
        QSKIP("one quit a process: this test runs on its own as a test of its own");
    mQuitOnce = true;

    auto window = openMainWindow();
    QVERIFY(Project::instance()->isOpened());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto *desktop = qobject_cast<WidgetProjectDesktop *>(GuiObjectHandler::instance()->projectDesktop());
    QVERIFY(desktop);

    // The dashboard's chooser runs its own loop, with no answer given: the request comes once
    // it shows, and it hands the main window back as it closes.
    SignalCloseHandler closer;
    bool chooserShown = false;
    QTimer::singleShot(0, desktop, [desktop, &chooserShown] {
        QTimer::singleShot(0, [&chooserShown] {
            const auto ended = qScopeGuard([&chooserShown] {
                if (!chooserShown)
                    QCoreApplication::exit(2);
            });
            const auto chooserVisible = [] {
                const QWidgetList windows = QApplication::topLevelWidgets();
                return std::any_of(windows.cbegin(), windows.cend(), [](const QWidget *window) {
                    return qobject_cast<const ProjectManagerDialog *>(window) && window->isVisible();
                });
            };
            QTRY_VERIFY_WITH_TIMEOUT(chooserVisible(), 30000);
            chooserShown = true;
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
    if (mQuitOnce)
        QSKIP("one quit a process: this row runs on its own as a test of its own");
    mQuitOnce = true;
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
        QVERIFY(editor->editorWindow()->modifierManager().isModified());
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
    if (mQuitOnce)
        QSKIP("one quit a process: this test runs on its own as a test of its own");
    mQuitOnce = true;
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

int main(int argc, char *argv[])
{
    return runInScratchHome<TestQuitRoads>(argc, argv, true);
}

#include "tst_quitroads.moc"
