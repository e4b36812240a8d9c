/*
 * Exercises the frame stack of FrameDialogMgr through a frame subclass that records what happens
 * to it. A frame constructed while a manager exists is pushed at once, and the tests then pop,
 * accept, reject, destroy or close the window and compare the stack count, the visibility and the
 * recorded calls. The manager is reached through a static instance() that lives as long as the
 * main window, so the window is declared before the frames, and two tests need that no manager is
 * left over. Blocking exec() calls are driven by zero-delay timers queued beforehand, which fire
 * inside the event loop that exec() starts. The last test renders the stack and samples pixels of
 * it.
 */
#include "testsupport/LogCapture.h"
#include "testsupport/ModalAnswerer.h"
#include "widgetry/Widgets/Frames/FrameDialogBaseCommon.h"
#include "widgetry/Widgets/Frames/FrameDialogMgr.h"

#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// A frame that records what the stack does to it and can refuse to close, as a page editor
// whose save fails or whose confirmation is cancelled.
class TestFrame : public FrameDialogBaseCommon
{
public:
    // The base gets a null parent; an installed manager becomes the parent, as
    // pushedFrameHidesTheOneBelow() checks. The journal is optional, may be shared by several
    // frames to record their relative order, and stays owned by the caller, so it must outlive the
    // frames.
    explicit TestFrame(const QString &name, QStringList *journal = nullptr)
        : FrameDialogBaseCommon(nullptr, name)
        , mName(name)
        , mJournal(journal)
    {
    }

    // The call is counted and written to the journal before the refusal is looked at, so a refused
    // rejection is recorded too. Returning without calling the base is what keeps the frame open.
    void reject() override
    {
        ++rejects;
        if (mJournal)
            *mJournal << mName + QStringLiteral(" reject");
        if (refuse)
            return;
        FrameDialogBaseCommon::reject();
    }

    const QString &frameTitle() const { return title(); }
    using FrameDialogBaseCommon::initLayoutFrame;
    using FrameDialogBaseCommon::setContentWidget;

    // May be switched while the frame is running: refusalWhileFramesAreRunning() sets it just
    // before the window closes and clears it later to let the frame go.
    bool refuse = false;
    int rejects = 0;
    // Counts calls of the hook, not closings: a single closing can call it two or three times,
    // depending on the path taken.
    int aboutToClose = 0;
    int raised = 0;
    int hiddenByOther = 0;

protected:
    // The three hooks only count and do not call the base versions.
    void aboutToCloseFrame() override { ++aboutToClose; }
    void onFrameRaise() override { ++raised; }
    void onFrameHiddenByAnotherFrame() override { ++hiddenByOther; }

private:
    // The name as it was given. The journal uses it because title() returns a transformed text,
    // upper-cased and with its entities replaced.
    QString mName;
    QStringList *mJournal;
};

// The main window of the program: the frame manager is its central widget.
struct MainWindowWithFrames
{
    // Installing the manager has to come before any frame is constructed, since a frame built
    // without one becomes a separate window instead of a stack entry.
    MainWindowWithFrames()
    {
        window.resize(640, 480);
        FrameDialogMgr::installMainWindowCentralWidget(&window);
        window.show();
    }
    // Asks for the instance on each call instead of keeping a pointer, because the manager
    // disappears together with the window.
    FrameDialogMgr *manager() const { return FrameDialogMgr::instance(); }

    // Owns the manager as its central widget, and the manager is the parent of the frames. Frames
    // that are local variables must therefore be declared after this object: they are then
    // destroyed first, and the window does not try to delete them as children.
    QMainWindow window;
};

} // namespace

// QtTest runs the private slots in the order of declaration, and a slot ending in _data fills the
// table for the slot of the same name. Every test builds its own window, so no stack carries over
// to the next one.
class TestFrames : public QObject
{
    Q_OBJECT

private slots:
    void managerLookupsWithoutManager();
    void pushedFrameHidesTheOneBelow();
    void bottomFrameIsNeverPopped();
    void acceptOnLowerFrameClosesTopFrame();
    void doneOnBottomFrameKeepsItOnStack();
    void escapeRejectsReturnPressesNothing();
    void closingMainWindow_data();
    void closingMainWindow();
    void refusalWhileFramesAreRunning();
    void frameDestroyedWithoutExec();
    void frameWithoutManagerRunsAsModalDialog();
    void titleIsUpperCasedWithSpaces_data();
    void titleIsUpperCasedWithSpaces();
    void screenshotFrameStack();
};

// Separates the silent lookups from the one that complains: hasFrameManager(), instance() and
// currentFrameIsInMainWindowCentralWidget() may be asked without a manager, while frameManager()
// reports a programming error.
void TestFrames::managerLookupsWithoutManager()
{
    LogCapture log;
    QVERIFY(!FrameDialogMgr::hasFrameManager());
    QVERIFY(!FrameDialogMgr::instance());
    QVERIFY(!FrameDialogMgr::currentFrameIsInMainWindowCentralWidget());
    QVERIFY(!log.contains(QStringLiteral("FrameDialogMgr"), LogProgrammingError));

    // Called twice because the error is expected on each call, not just the first: the count below
    // must be 2.
    QVERIFY(!FrameDialogMgr::frameManager());
    QVERIFY(!FrameDialogMgr::frameManager());
    QCOMPARE(log.texts(LogProgrammingError).count(QStringLiteral(
                 "FrameDialogMgr::installMainWindowCentralWidget must be called first, with a parent")),
             2);

    // A null window is refused with a message of its own, and no manager is left behind.
    QVERIFY(!FrameDialogMgr::installMainWindowCentralWidget(nullptr));
    QVERIFY(log.contains(QStringLiteral("FrameDialogMgr::installMainWindowCentralWidget mainWindow ==0"),
                         LogProgrammingError));
    QVERIFY(!FrameDialogMgr::hasFrameManager());

    {
        // The inner block ends the life of the window, so that the check after it can see the
        // manager gone.
        QMainWindow window;
        QVERIFY(FrameDialogMgr::installMainWindowCentralWidget(&window));
        QVERIFY(FrameDialogMgr::hasFrameManager());
        QCOMPARE(window.centralWidget(), FrameDialogMgr::instance());
        QCOMPARE(FrameDialogMgr::instance()->count(), 0);
        QVERIFY(!FrameDialogMgr::instance()->currentFrame());
        // False for an empty stack as well: the next test shows it true with one frame and false
        // again with two.
        QVERIFY(!FrameDialogMgr::currentFrameIsInMainWindowCentralWidget());
    }
    // The main window took its manager with it.
    QVERIFY(!FrameDialogMgr::hasFrameManager());
}

void TestFrames::pushedFrameHidesTheOneBelow()
{
    MainWindowWithFrames main;
    TestFrame desktop(QStringLiteral("desktop"));
    // The constructor alone has put the frame on the stack; neither exec() nor show() was called.
    QCOMPARE(main.manager()->count(), 1);
    QVERIFY(FrameDialogMgr::currentFrameIsInMainWindowCentralWidget());
    QCOMPARE(desktop.parentWidget(), main.manager());
    QVERIFY(!desktop.isWindow());
    QVERIFY(desktop.isVisible());

    TestFrame editor(QStringLiteral("editor"));
    QCOMPARE(main.manager()->count(), 2);
    QCOMPARE(main.manager()->currentFrame(), &editor);
    QVERIFY(!FrameDialogMgr::currentFrameIsInMainWindowCentralWidget());
    QVERIFY(editor.isVisible());
    QVERIFY(editor.isEnabled());
    QVERIFY(!desktop.isVisible());
    // The covered frame is disabled as well as hidden, and both must be undone when it comes back.
    QVERIFY(!desktop.isEnabled());
    QCOMPARE(desktop.hiddenByOther, 1);
    QCOMPARE(editor.geometry(), main.manager()->rect());

    // Pops the editor directly through the manager, with no exec() running. The editor object
    // itself lives on until the end of the function.
    QVERIFY(main.manager()->closeInternalCurrentFrame());
    QCOMPARE(main.manager()->count(), 1);
    QCOMPARE(main.manager()->currentFrame(), &desktop);
    QVERIFY(desktop.isVisible());
    QVERIFY(desktop.isEnabled());
    // One call, for coming back after the pop. The first display does not count, as
    // bottomFrameIsNeverPopped() shows with 0.
    QCOMPARE(desktop.raised, 1);
    QVERIFY(!editor.isVisible());
}

void TestFrames::bottomFrameIsNeverPopped()
{
    MainWindowWithFrames main;
    TestFrame desktop(QStringLiteral("desktop"));
    // With a single frame the pop reports false and changes nothing, so the manager keeps
    // something to display.
    QVERIFY(!main.manager()->closeInternalCurrentFrame());
    QCOMPARE(main.manager()->count(), 1);
    QVERIFY(desktop.isVisible());
    QCOMPARE(desktop.raised, 0);
}

void TestFrames::acceptOnLowerFrameClosesTopFrame()
{
    MainWindowWithFrames main;
    TestFrame desktop(QStringLiteral("desktop"));
    TestFrame editor(QStringLiteral("editor"));
    QSignalSpy editorClosing(&editor, &FrameDialogBaseCommon::isAboutToClose);

    // Runs once editor.exec() has started its event loop. The call is made on the covered desktop,
    // yet it is the editor's exec() that returns 1.
    QTimer::singleShot(0, &desktop, [&desktop] { desktop.accept(); });
    QCOMPARE(editor.exec(), 1);

    QCOMPARE(main.manager()->count(), 1);
    QCOMPARE(main.manager()->currentFrame(), &desktop);
    QVERIFY(desktop.isVisible());
    QVERIFY(!editor.isVisible());
    // Once inside done(), once more from the manager.
    QCOMPARE(editor.aboutToClose, 2);
    // The signal goes out as often as the hook is called, so a receiver must cope with getting it
    // twice for one closing.
    QCOMPARE(editorClosing.count(), 2);
    // The frame on which accept() was called is not itself closing, so its hook stays untouched.
    QCOMPARE(desktop.aboutToClose, 0);
}

void TestFrames::doneOnBottomFrameKeepsItOnStack()
{
    MainWindowWithFrames main;
    TestFrame desktop(QStringLiteral("desktop"));

    // On the last frame done() still ends exec() with the given code, 5 here, but the frame stays
    // shown and its closing hook is not called.
    QTimer::singleShot(0, &desktop, [&desktop] { desktop.done(5); });
    QCOMPARE(desktop.exec(), 5);
    QCOMPARE(desktop.aboutToClose, 0);
    QCOMPARE(main.manager()->count(), 1);
    QVERIFY(desktop.isVisible());

    // Through the manager the hook is called even for the bottom frame, which nevertheless stays
    // on the stack. This is the difference from calling done() directly.
    main.manager()->acceptCurrentFrame();
    QCOMPARE(desktop.aboutToClose, 1);
    QCOMPARE(main.manager()->count(), 1);
}

void TestFrames::escapeRejectsReturnPressesNothing()
{
    MainWindowWithFrames main;
    TestFrame desktop(QStringLiteral("desktop"));
    TestFrame editor(QStringLiteral("editor"));
    // Refusing keeps the editor on the stack after Escape, so the count of 2 at the end shows that
    // reject() was reached and respected.
    editor.refuse = true;
    auto *button = new QPushButton(QStringLiteral("Ok"), &editor);
    // A plain QDialog would click its default button on Return or Enter. Without this line the
    // zero clicks checked below would prove nothing.
    button->setDefault(true);
    QSignalSpy clicked(button, &QPushButton::clicked);

    QTest::keyClick(&editor, Qt::Key_Return);
    QTest::keyClick(&editor, Qt::Key_Enter);
    QCOMPARE(clicked.count(), 0);
    QCOMPARE(editor.rejects, 0);

    QTest::keyClick(&editor, Qt::Key_Escape);
    QCOMPARE(editor.rejects, 1);
    QCOMPARE(main.manager()->count(), 2);
}

// The expected journal also gives the order: the top frame is asked first, and a refusal there
// stops the pass, so the desktop is not asked. When both accept, one frame is still left because
// the bottom one is not popped.
void TestFrames::closingMainWindow_data()
{
    QTest::addColumn<bool>("editorRefuses");
    QTest::addColumn<bool>("desktopRefuses");
    QTest::addColumn<bool>("windowCloses");
    QTest::addColumn<int>("framesLeft");
    QTest::addColumn<QStringList>("rejects");

    const QString editor = QStringLiteral("editor reject");
    const QString desktop = QStringLiteral("desktop reject");
    QTest::newRow("both accept") << false << false << true << 1 << QStringList{editor, desktop};
    QTest::newRow("editor refuses") << true << false << false << 2 << QStringList{editor};
    QTest::newRow("desktop refuses") << false << true << false << 1
                                     << QStringList{editor, desktop};
}

void TestFrames::closingMainWindow()
{
    QFETCH(bool, editorRefuses);
    QFETCH(bool, desktopRefuses);
    QFETCH(bool, windowCloses);
    QFETCH(int, framesLeft);
    QFETCH(QStringList, rejects);

    // The window comes first and the journal before the frames, so both outlive the frames that
    // refer to them.
    MainWindowWithFrames main;
    QStringList journal;
    TestFrame desktop(QStringLiteral("desktop"), &journal);
    TestFrame editor(QStringLiteral("editor"), &journal);
    desktop.refuse = desktopRefuses;
    editor.refuse = editorRefuses;

    // close() returns false when the close event is ignored, which is how a refusing frame keeps
    // the window open.
    QCOMPARE(main.window.close(), windowCloses);
    QCOMPARE(journal, rejects);
    QCOMPARE(main.window.isVisible(), !windowCloses);
    QCOMPARE(main.manager()->count(), framesLeft);
    if (windowCloses)
        return;

    // The refusing frame is the one displayed, alone in the manager.
    TestFrame *refusing = editorRefuses ? &editor : &desktop;
    QCOMPARE(main.manager()->currentFrame(), refusing);
    QVERIFY(refusing->isVisible());
    QVERIFY(refusing->isEnabled());
    // The count of the stack is not enough: a closed frame still sitting in the layout would share
    // the space with the refusing one.
    QCOMPARE(main.manager()->layout()->count(), 1);
    QCOMPARE(main.manager()->layout()->itemAt(0)->widget(), refusing);
    if (desktopRefuses) {
        QVERIFY(!editor.isVisible());
        // No frame was pushed over the editor, so this single call comes from the close pass
        // bringing the desktop back in its place.
        QCOMPARE(editor.hiddenByOther, 1);
    }
}

// Three running frames; closing the window closes the top one and meets a refusal in the
// middle one. The top frame's exec() returns afterwards and must not pop the refusing frame.
void TestFrames::refusalWhileFramesAreRunning()
{
    MainWindowWithFrames main;
    FrameDialogMgr *manager = main.manager();
    TestFrame desktop(QStringLiteral("desktop"));

    // The starting values are ones the run must not produce, so a step that never happens fails
    // its check. The values are collected in variables because a failing QCOMPARE inside a lambda
    // would only leave that lambda.
    int propertiesResult = -100;
    int editorResult = -100;
    bool windowClosed = true;
    int countAfterProperties = -1;
    bool editorOnTopAfterProperties = false;
    bool editorShownAfterProperties = false;
    int countAfterEditor = -1;

    // Each level queues the next one and then blocks in its own exec(), so the three loops are
    // nested: desktop, editor, properties. They unwind in the opposite order.
    QTimer::singleShot(0, [&] {
        TestFrame editor(QStringLiteral("editor"));
        QTimer::singleShot(0, [&] {
            TestFrame properties(QStringLiteral("properties"));
            QTimer::singleShot(0, [&] {
                // Set only now, with all three loops running. The close pass rejects properties,
                // whose exec() will give 0, and then stops at the editor.
                editor.refuse = true;
                windowClosed = main.window.close();
            });
            propertiesResult = properties.exec();
            // Read right after exec() returned, while properties still exists, so the numbers show
            // what the return did to the stack and not what the destructor did.
            countAfterProperties = manager->count();
            editorOnTopAfterProperties = manager->currentFrame() == &editor;
            editorShownAfterProperties = editor.isVisible() && editor.isEnabled();
            // Queued rather than done at once, so that properties is destroyed before the editor
            // is closed. The reference to editor is still valid when the timer fires, because
            // editor.exec() has not returned.
            QTimer::singleShot(0, [&] {
                editor.refuse = false;
                // Acts on the top frame; with a wrong stack it would leave the editor running.
                if (editorOnTopAfterProperties)
                    editor.accept();
                else
                    editor.done(-2);
            });
        });
        editorResult = editor.exec();
        countAfterEditor = manager->count();
        // Fires in the loop of desktop.exec(), after this lambda has ended and the editor has been
        // destroyed.
        QTimer::singleShot(0, [&] { desktop.done(7); });
    });
    QCOMPARE(desktop.exec(), 7);

    QVERIFY(!windowClosed);
    QCOMPARE(propertiesResult, 0);
    QCOMPARE(countAfterProperties, 2);
    QVERIFY(editorOnTopAfterProperties);
    QVERIFY(editorShownAfterProperties);
    QCOMPARE(editorResult, 1);
    QCOMPARE(countAfterEditor, 1);
    QCOMPARE(manager->currentFrame(), &desktop);
    QVERIFY(desktop.isVisible());
}

void TestFrames::frameDestroyedWithoutExec()
{
    MainWindowWithFrames main;
    FrameDialogMgr *manager = main.manager();
    // Allocated on the heap so that the test chooses the moment of destruction. The frames are
    // never run with exec(), so only their destructors can take them off the stack.
    auto *desktop = new TestFrame(QStringLiteral("desktop"));

    // The top frame goes away: the one below comes back.
    delete new TestFrame(QStringLiteral("abandoned"));
    QCOMPARE(manager->count(), 1);
    QCOMPARE(manager->currentFrame(), desktop);
    QVERIFY(desktop->isVisible());
    QVERIFY(desktop->isEnabled());
    // Destroying the top frame tells the one below that it is raised, just as a normal pop does.
    QCOMPARE(desktop->raised, 1);

    // A frame in the middle goes away: the top stays displayed.
    auto *middle = new TestFrame(QStringLiteral("middle"));
    // Covers the middle frame, so the deletion that follows takes an entry out from under the top
    // without disturbing what is displayed.
    TestFrame top(QStringLiteral("top"));
    delete middle;
    QCOMPARE(manager->count(), 2);
    QCOMPARE(manager->currentFrame(), &top);
    QVERIFY(top.isVisible());

    // The stack holds no dangling entry for the close pass to reach.
    QVERIFY(main.window.close());
    // One closing through the window calls the hook three times, one more than the accept() in
    // acceptOnLowerFrameClosesTopFrame().
    QCOMPARE(top.aboutToClose, 3);
    QCOMPARE(manager->count(), 1);

    // Destruction does empty the stack, although closeInternalCurrentFrame() refuses to remove the
    // last frame.
    delete desktop;
    QCOMPARE(manager->count(), 0);
    QVERIFY(!manager->currentFrame());
}

void TestFrames::frameWithoutManagerRunsAsModalDialog()
{
    // Starts before the frame is constructed, so the message is caught whether construction or
    // exec() reports it.
    LogCapture log;
    QVERIFY(!FrameDialogMgr::hasFrameManager());
    TestFrame frame(QStringLiteral("alone"));
    QVERIFY(frame.isWindow());
    QVERIFY(!frame.isVisible());

    ModalAnswerer answerer;
    // Has to be read while the dialog runs: after exec() the frame is non-modal again, as checked
    // below. Starting from NonModal makes the test fail if the answer is never called.
    Qt::WindowModality modalityDuringRun = Qt::NonModal;
    answerer.enqueue([&](QDialog *dialog) {
        modalityDuringRun = dialog->windowModality();
        dialog->accept();
    });
    QCOMPARE(frame.exec(), 1);
    QCOMPARE(answerer.answered(), 1);
    QCOMPARE(modalityDuringRun, Qt::WindowModal);
    QCOMPARE(frame.windowModality(), Qt::NonModal);
    // Once here, against twice for a frame on the stack, where the manager adds a call.
    QCOMPARE(frame.aboutToClose, 1);
    QVERIFY(!frame.isVisible());
    QVERIFY(log.contains(QStringLiteral("FrameDialogMgr is not initialised !"), LogProgrammingError));
}

// The entity is recognised in any mix of cases but only with its semicolon: "a&nbsp;b&NBSP;c"
// gives "A B C", while "x&nbsp" is merely upper-cased to "X&NBSP".
void TestFrames::titleIsUpperCasedWithSpaces_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("expected");
    QTest::newRow("entity lower case") << "Page&nbsp;editor" << "PAGE EDITOR";
    QTest::newRow("entity mixed case") << "site&NbSp;styles" << "SITE STYLES";
    QTest::newRow("two entities") << "a&nbsp;b&NBSP;c" << "A B C";
    QTest::newRow("no semicolon") << "x&nbsp" << "X&NBSP";
    QTest::newRow("empty") << "" << "";
}

void TestFrames::titleIsUpperCasedWithSpaces()
{
    QFETCH(QString, title);
    QFETCH(QString, expected);
    TestFrame frame(title);
    QCOMPARE(frame.frameTitle(), expected);
    // The title is kept for the frame itself and is not passed on as the window title.
    QVERIFY(frame.windowTitle().isEmpty());
}

// Returns a widget without a parent; the caller hands it to setContentWidget(), which places it in
// the scroll area that then owns it.
static QWidget *makeFrameContent(const QString &heading, const QString &text, const QColor &color)
{
    auto *content = new QWidget;
    // A child widget does not paint its own Window colour unless this is set, and the pixel checks
    // depend on that colour.
    content->setAutoFillBackground(true);
    QPalette palette = content->palette();
    palette.setColor(QPalette::Window, color);
    content->setPalette(palette);
    auto *layout = new QVBoxLayout(content);
    auto *title = new QLabel(heading);
    QFont font = title->font();
    font.setPixelSize(28);
    font.setBold(true);
    title->setFont(font);
    layout->addWidget(title);
    layout->addWidget(new QLabel(text));
    layout->addWidget(new QPushButton(QStringLiteral("Close")));
    // Pushes the labels and the button to the top, leaving plain background near the bottom edge
    // where the screenshots are sampled.
    layout->addStretch();
    return content;
}

// Saves what a person sees of a stack of two frames (the editor on top of the desktop, then
// the desktop again once the editor is popped) as PNG files beside the test, to look at.
void TestFrames::screenshotFrameStack()
{
    MainWindowWithFrames main;
    TestFrame desktop(QStringLiteral("Project&nbsp;desktop"));
    // Called before setContentWidget() for both frames, so that the layout exists when the content
    // arrives.
    desktop.initLayoutFrame();
    QWidget *desktopContent = makeFrameContent(desktop.frameTitle(),
                                               QStringLiteral("Bottom frame: stays on the stack."),
                                               QColor(QStringLiteral("#dbe9f6")));
    desktop.setContentWidget(desktopContent);
    // makeFrameContent() sets no spacing, so this value is expected from setContentWidget().
    QCOMPARE(desktopContent->layout()->spacing(), 15);
    auto *scroll = desktop.findChild<QScrollArea *>();
    QVERIFY(scroll);
    QCOMPARE(scroll->widget(), desktopContent);
    // A resizable content fills the viewport, which is why its colour reaches the bottom of the
    // window.
    QVERIFY(scroll->widgetResizable());
    QCOMPARE(scroll->alignment(), Qt::AlignHCenter | Qt::AlignTop);

    TestFrame editor(QStringLiteral("Page&nbsp;editor"));
    editor.initLayoutFrame();
    editor.setContentWidget(makeFrameContent(editor.frameTitle(),
                                             QStringLiteral("Top frame: the only one shown."),
                                             QColor(QStringLiteral("#f6e7d2"))));
    // The window must be on screen and its pending layout events handled before it is grabbed,
    // otherwise the image could show an unfinished state.
    QVERIFY(QTest::qWaitForWindowExposed(&main.window));
    QCoreApplication::processEvents();

    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots/");
    QVERIFY(QDir().mkpath(folder));
    // Becomes part of the file names, so runs on different platforms do not overwrite each other's
    // images.
    const QString platform = QGuiApplication::platformName();

    const QImage top = main.window.grab().toImage();
    // The image is measured in device pixels: a window of 640 by 480 at a ratio of 2 gives 1280 by
    // 960.
    QCOMPARE(top.size(), main.window.size() * main.window.devicePixelRatioF());
    // The editor's colour fills the window; the desktop's is nowhere.
    QCOMPARE(top.pixelColor(top.width() / 2, top.height() - 20), QColor(QStringLiteral("#f6e7d2")));
    const QString topPath = folder + QStringLiteral("frames_stack_top_%1.png").arg(platform);
    QVERIFY(top.save(topPath));

    QVERIFY(main.manager()->closeInternalCurrentFrame());
    QCoreApplication::processEvents();
    const QImage popped = main.window.grab().toImage();
    // Same point as before the pop, half way across and 20 pixels above the bottom edge, now
    // expected in the desktop's colour.
    QCOMPARE(popped.pixelColor(popped.width() / 2, popped.height() - 20),
             QColor(QStringLiteral("#dbe9f6")));
    const QString poppedPath = folder + QStringLiteral("frames_stack_popped_%1.png").arg(platform);
    QVERIFY(popped.save(poppedPath));
    qInfo("Screenshots: %s, %s", qPrintable(topPath), qPrintable(poppedPath));
}

// Supplies main() with a QApplication. The moc file has to be included after the class because the
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestFrames)
#include "tst_frames.moc"
