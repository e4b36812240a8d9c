#include "testsupport/LogCapture.h"
#include "widgetry/Widgets/Dialogs/DialogBase.h"
#include "widgetry/Widgets/Dialogs/WindowSwitcherDialog.h"
#include "widgetry/Widgets/Frames/FrameDialogBaseCommon.h"
#include "widgetry/Widgets/Frames/FrameDialogMgr.h"

#include <QMainWindow>
#include <QMoveEvent>
#include <QScreen>
#include <QTimer>
#include <QtTest>
#include <QtTest/qtestspontaneevent.h>

#include <functional>

namespace {

class CountingFrame : public FrameDialogBaseCommon
{
public:
    CountingFrame()
        : FrameDialogBaseCommon(nullptr, QStringLiteral("desktop"))
    {
    }
    int raised = 0;
    int hiddenByOther = 0;

protected:
    void onFrameRaise() override { ++raised; }
    void onFrameHiddenByAnotherFrame() override { ++hiddenByOther; }
};

// Runs the dialog's own loop and calls the step from inside it, as a user would act.
int runWithStep(WindowSwitcherDialog *dialog, bool fromConstructor, std::function<void()> step)
{
    QTimer::singleShot(0, dialog, std::move(step));
    return fromConstructor ? dialog->execFromContructor() : dialog->exec();
}

QTimer *dialogTimer(WindowSwitcherDialog *dialog, const char *name)
{
    return dialog->findChild<QTimer *>(QLatin1String(name));
}

class SwallowStateChange : public QObject
{
public:
    bool eventFilter(QObject *, QEvent *event) override
    {
        return event->type() == QEvent::WindowStateChange;
    }
};

class ScopedAnswerer
{
public:
    explicit ScopedAnswerer(DialogBase::TestAnswerer answerer)
    {
        DialogBase::setTestAnswerer(std::move(answerer));
    }
    ~ScopedAnswerer() { DialogBase::setTestAnswerer(nullptr); }
};

const QPoint kAway(-10000, 0);

} // namespace

class TestWindowSwitcher : public QObject
{
    Q_OBJECT

private slots:
    void destroyedWithoutRunLogs();
    void runFromOpenWindow_data();
    void runFromOpenWindow();
    void hiddenWindowMovedOrShownIsHiddenAgain();
    void fullScreenWindowShownByPoll();
    void fullScreenWindowShownAtTimeLimit();
    // Runs from the constructor: once one ends with 0 the process-wide quit flag stays set.
    void constructorRunAccepted();
    void constructorRunRejectedForcesQuit();
    void constructorRunClosedByTitleBar();
    // Quits the application: runs last.
    void closingMainWindowEndsRun();
};

void TestWindowSwitcher::destroyedWithoutRunLogs()
{
    LogCapture log;
    QMainWindow window;
    delete new WindowSwitcherDialog(&window);
    QVERIFY(log.contains(QStringLiteral("WindowSwitcherDialog destroyed without proper closing!"),
                         LogProgrammingError));
}

void TestWindowSwitcher::runFromOpenWindow_data()
{
    QTest::addColumn<bool>("maximized");
    QTest::newRow("normal") << false;
    QTest::newRow("maximized") << true;
}

void TestWindowSwitcher::runFromOpenWindow()
{
    QFETCH(bool, maximized);
    QMainWindow window;
    FrameDialogMgr::installMainWindowCentralWidget(&window);
    CountingFrame desktop;
    window.setGeometry(120, 90, 400, 300);
    if (maximized)
        window.showMaximized();
    else
        window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QPoint position = window.pos();
    const QSize size = window.size();
    QScreen *screen = window.screen();

    LogCapture log;
    auto *dialog = new WindowSwitcherDialog(&window);
    bool hiddenDuringRun = false;
    QPoint positionDuringRun;
    bool dialogShown = false;
    int hiddenCalls = -1;
    ScopedAnswerer hook([&](QDialog &shown) {
        hiddenDuringRun = !window.isVisible();
        positionDuringRun = window.pos();
        dialogShown = shown.isVisible();
        hiddenCalls = desktop.hiddenByOther;
        // X11 takes the state of a withdrawn window away and reports the plain state: that is
        // not the state to come back in.
        {
            // The platform changes the widget's state silently before reporting it.
            SwallowStateChange silently;
            window.installEventFilter(&silently);
            window.overrideWindowState(Qt::WindowNoState);
        }
        QWindowStateChangeEvent reported(maximized ? Qt::WindowMaximized : Qt::WindowNoState);
        QSpontaneKeyEvent::setSpontaneous(&reported);
        qApp->notify(&window, &reported);
        return 1;
    });
    QCOMPARE(dialog->exec(), 1);
    delete dialog;

    QVERIFY(hiddenDuringRun);
    QCOMPARE(positionDuringRun, kAway);
    QVERIFY(dialogShown);
    QCOMPARE(hiddenCalls, 1);
    QCOMPARE(desktop.raised, 1);
    QVERIFY(window.isVisible());
    QCOMPARE(window.isMaximized(), maximized);
    QCOMPARE(window.screen(), screen);
    if (!maximized) {
        QCOMPARE(window.pos(), position);
        QCOMPARE(window.size(), size);
    }
    QVERIFY(!WindowSwitcherDialog::forceQuitApp());
    QVERIFY(!log.contains(QStringLiteral("without proper closing")));
}

// The platform may refuse or clamp the off-screen move (Wayland, some X11 window managers) and
// report the window somewhere else; nor may a shown window stay shown. Either way the window
// is hidden again and comes back where the user had it.
void TestWindowSwitcher::hiddenWindowMovedOrShownIsHiddenAgain()
{
    QMainWindow window;
    window.setGeometry(150, 100, 320, 240);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QPoint position = window.pos();

    auto *dialog = new WindowSwitcherDialog(&window);
    bool hiddenAfterMove = false;
    QPoint positionAfterMove;
    bool hiddenAfterShow = false;
    const int result = runWithStep(dialog, false, [&] {
        window.move(0, 0);
        QMoveEvent moved(QPoint(0, 0), kAway);
        QCoreApplication::sendEvent(&window, &moved);
        hiddenAfterMove = !window.isVisible();
        positionAfterMove = window.pos();

        window.show();
        QCoreApplication::processEvents();
        hiddenAfterShow = !window.isVisible();
        dialog->accept();
    });
    QCOMPARE(result, 1);
    delete dialog;

    QVERIFY(hiddenAfterMove);
    QCOMPARE(positionAfterMove, kAway);
    QVERIFY(hiddenAfterShow);
    QVERIFY(window.isVisible());
    QCOMPARE(window.pos(), position);
}

void TestWindowSwitcher::fullScreenWindowShownByPoll()
{
    QMainWindow window;
    window.showFullScreen();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    auto *dialog = new WindowSwitcherDialog(&window);
    bool minimizedAtStart = false;
    bool dialogHiddenAtStart = false;
    bool shownByPoll = false;
    bool minimizedByPoll = false;
    bool limitRestarted = false;
    bool pollingAtStart = false;
    bool idlePollDoesNothing = false;
    const int result = runWithStep(dialog, false, [&] {
        minimizedAtStart = window.windowState() == Qt::WindowMinimized;
        dialogHiddenAtStart = !dialog->isVisible();
        pollingAtStart = dialogTimer(dialog, "pollTimer")->isActive()
            && dialogTimer(dialog, "pollTimer")->interval() == 50;

        // A poll that finds the window minimised does nothing.
        QMetaObject::invokeMethod(dialog, "hideFullyMaximizedWindow");
        idlePollDoesNothing = !dialog->isVisible();

        // The window manager restored it to the plain state: the next poll minimises it again.
        window.setWindowState(Qt::WindowNoState);
        dialogTimer(dialog, "timeLimitTimer")->stop();
        QMetaObject::invokeMethod(dialog, "hideFullyMaximizedWindow");
        shownByPoll = dialog->isVisible();
        minimizedByPoll = window.windowState() == Qt::WindowMinimized;
        limitRestarted = dialogTimer(dialog, "timeLimitTimer")->isActive();
        dialog->accept();
    });
    QCOMPARE(result, 1);
    QVERIFY(minimizedAtStart);
    QVERIFY(dialogHiddenAtStart);
    QVERIFY(pollingAtStart);
    QVERIFY(idlePollDoesNothing);
    QVERIFY(shownByPoll);
    QVERIFY(minimizedByPoll);
    QVERIFY(limitRestarted);
    QVERIFY(!dialogTimer(dialog, "pollTimer")->isActive());
    QVERIFY(window.isFullScreen());
    QVERIFY(window.isVisible());
    delete dialog;
}

// No poll sees the plain state (the window stays minimised): the dialog still shows when the
// polling stops, or its loop would run with nothing on screen.
void TestWindowSwitcher::fullScreenWindowShownAtTimeLimit()
{
    QMainWindow window;
    window.showFullScreen();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    auto *dialog = new WindowSwitcherDialog(&window);
    bool hiddenBefore = false;
    bool shownAtLimit = false;
    bool pollingStopped = false;
    const int result = runWithStep(dialog, false, [&] {
        QTimer *limit = dialogTimer(dialog, "timeLimitTimer");
        hiddenBefore = !dialog->isVisible() && limit->isActive() && limit->isSingleShot()
            && limit->interval() == 5000;
        limit->stop();
        QMetaObject::invokeMethod(limit, "timeout");
        shownAtLimit = dialog->isVisible();
        pollingStopped = !dialogTimer(dialog, "pollTimer")->isActive();
        dialog->reject();
    });
    QCOMPARE(result, 0);
    QVERIFY(hiddenBefore);
    QVERIFY(shownAtLimit);
    QVERIFY(pollingStopped);
    QVERIFY(window.isFullScreen());
    QVERIFY(!WindowSwitcherDialog::forceQuitApp());
    delete dialog;
}

void TestWindowSwitcher::constructorRunAccepted()
{
    QMainWindow window;
    window.resize(300, 200);
    auto *dialog = new WindowSwitcherDialog(&window);
    bool windowHiddenDuringRun = false;
    const int result = runWithStep(dialog, true, [&] {
        windowHiddenDuringRun = !window.isVisible();
        dialog->accept();
    });
    QCOMPARE(result, 1);
    QVERIFY(windowHiddenDuringRun);
    QVERIFY(window.isVisible());
    QCOMPARE(window.windowState(), Qt::WindowNoState);
    // Centred with the frame known before the first show; the platform may add its margins.
    const QPoint offCentre = window.frameGeometry().center() - dialog->screen()->geometry().center();
    QVERIFY2(offCentre.manhattanLength() <= 8, qPrintable(QStringLiteral("off by %1,%2")
                                                              .arg(offCentre.x())
                                                              .arg(offCentre.y())));
    QVERIFY(!WindowSwitcherDialog::forceQuitApp());
    QVERIFY(!dialog->flagExpliciteCloseEvent());
    delete dialog;
}

void TestWindowSwitcher::constructorRunRejectedForcesQuit()
{
    QVERIFY(!WindowSwitcherDialog::forceQuitApp());
    QMainWindow window;
    auto *dialog = new WindowSwitcherDialog(&window);
    const int result = runWithStep(dialog, true, [dialog] { dialog->reject(); });
    QCOMPARE(result, 0);
    QVERIFY(WindowSwitcherDialog::forceQuitApp());
    // The program is about to end: the main window is left alone.
    QVERIFY(!window.isVisible());
    QVERIFY(!dialog->flagExpliciteCloseEvent());
    delete dialog;

    // A later accepted run does not clear the flag.
    auto *again = new WindowSwitcherDialog(&window);
    QCOMPARE(runWithStep(again, true, [again] { again->accept(); }), 1);
    QVERIFY(WindowSwitcherDialog::forceQuitApp());
    delete again;
}

void TestWindowSwitcher::constructorRunClosedByTitleBar()
{
    QMainWindow window;
    LogCapture log;
    auto *dialog = new WindowSwitcherDialog(&window);
    const int result = runWithStep(dialog, true, [dialog] { dialog->close(); });
    QCOMPARE(result, 0);
    QVERIFY(dialog->flagExpliciteCloseEvent());
    QVERIFY(WindowSwitcherDialog::forceQuitApp());
    QVERIFY(!window.isVisible());
    delete dialog;
    QVERIFY(!log.contains(QStringLiteral("without proper closing")));
}

void TestWindowSwitcher::closingMainWindowEndsRun()
{
    QMainWindow window;
    window.setGeometry(100, 100, 300, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    LogCapture log;
    auto *dialog = new WindowSwitcherDialog(&window);
    const int result = runWithStep(dialog, false, [&] { window.close(); });
    QCOMPARE(result, 0);
    QVERIFY(log.contains(QStringLiteral("QMainWindow event->type()== QEvent::Close)"), LogInfo));
    QVERIFY(!window.isVisible());
    delete dialog;

    // The application was asked to quit: a new loop returns at once.
    QEventLoop probe;
    QTimer::singleShot(0, &probe, [&probe] { probe.exit(1); });
    QCOMPARE(probe.exec(), -1);
    // A loop of the application's own takes the request back, so that this process goes on.
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

QTEST_MAIN(TestWindowSwitcher)
#include "tst_windowswitcher.moc"
