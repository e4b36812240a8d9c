/*
 * Runs a dialog in place of a top-level window. Both exec entry points share execCommon(), which
 * records the window's state, sends the window away and blocks in a local event loop. Meanwhile an
 * event filter on the window keeps it hidden and turns its Close or Quit into the end of the run.
 * done() and closeEvent() both go through closeProcess(), which brings the window back, and then
 * exit the loop. mRunning starts true and is only ever cleared, so one object serves one run.
 */
#include "WindowSwitcherDialog.h"

#include "platform/log/Log.h"
#include "widgetry/Widgets/Frames/FrameDialogBaseCommon.h"
#include "widgetry/Widgets/Frames/FrameDialogMgr.h"
#include "zarncommon/Drawing/WidgetUtils.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QPropertyAnimation>
#include <QScreen>
#include <QTimer>

bool WindowSwitcherDialog::mForceQuitApp = false;

static const QPoint kAwayPosition(-10000, 0);
static const int kTimeLimitMs = 5000;
static const int kPollMs = 50;

WindowSwitcherDialog::WindowSwitcherDialog(QWidget *pseudoParent)
    : DialogBase(nullptr, Qt::WindowFlags())
    , mPseudoParent(pseudoParent)
    , mTimeLimitTimer(new QTimer(this))
    , mPollTimer(new QTimer(this))
{
    setModal(false);
    WidgetUtils::setDeleteOnClose(this);
    // mRunning is already true, so the filter acts on the window's moves, shows and closes from
    // here on, even before an exec call.
    if (mPseudoParent)
        mPseudoParent->installEventFilter(this);
    mTimeLimitTimer->setObjectName(QStringLiteral("timeLimitTimer"));
    mPollTimer->setObjectName(QStringLiteral("pollTimer"));
}

WindowSwitcherDialog::~WindowSwitcherDialog()
{
    if (mRunning)
        SLLOG(LogProgrammingError) << "WindowSwitcherDialog destroyed without proper closing!";
    // Lets execCommon() return: it finds its guard pointer null and gives 0 without reading a
    // member of the deleted dialog.
    if (mLoop)
        mLoop->exit();
}

bool WindowSwitcherDialog::forceQuitApp()
{
    return mForceQuitApp;
}

int WindowSwitcherDialog::exec()
{
    return execCommon(false);
}

int WindowSwitcherDialog::execFromContructor()
{
    return execCommon(true);
}

void WindowSwitcherDialog::accept()
{
    done(1);
}

void WindowSwitcherDialog::reject()
{
    done(0);
}

int WindowSwitcherDialog::execCommon(bool fromConstructor)
{
    mFromConstructor = fromConstructor;
    // The frame is told only when it is alone on the stack; raiseBottomFrame() applies the same
    // test when the window returns.
    if (!fromConstructor && FrameDialogMgr::currentFrameIsInMainWindowCentralWidget())
        FrameDialogMgr::instance()->currentFrame()->onFrameHiddenByAnotherFrame();

    if (mPseudoParent) {
        const Qt::WindowStates state = mPseudoParent->windowState();
        mWasMaximized = state.testFlag(Qt::WindowMaximized);
        mWasFullScreen = state.testFlag(Qt::WindowFullScreen);
        if (mWasFullScreen)
            mPseudoParent->setWindowState(Qt::WindowMinimized);
        if (!fromConstructor) {
            if (mWasFullScreen)
                startTimersForhideFullyMaximizedWindow();
            else
                savePosAndHide();
        }
    }
    // In a run from the open window, a full-screen window delays the dialog until a poll sees the
    // window in its plain state or the time limit runs out.
    if (!mWasFullScreen)
        animatedOpening();

    if (DialogBase::hasTestAnswerer()) {
        done(DialogBase::testAnswer(*this));
        return mResult;
    }
    const QPointer<WindowSwitcherDialog> self(this);
    QEventLoop loop;
    mLoop = &loop;
    loop.exec(QEventLoop::AllEvents);
    return self ? mResult : 0;
}

void WindowSwitcherDialog::animatedOpening()
{
    // Set before show(), so the dialog does not flash up opaque. OutBack overshoots 1.0, which the
    // window opacity caps.
    setWindowOpacity(0.0);
    auto *animation = new QPropertyAnimation(this, "windowOpacity", this);
    animation->setDuration(500);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setEasingCurve(QEasingCurve::OutBack);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
    show();
}

void WindowSwitcherDialog::savePosAndHide()
{
    // The move() below makes the window receive a Move event, and the filter then calls this
    // method again; the position test ends that recursion.
    if (!mPseudoParent || mPseudoParent->pos() == kAwayPosition)
        return;
    // Only a shown window stands where it must come back to. A hidden one that moves was moved
    // by the platform (an off-screen move refused or clamped), not by the user.
    if (mPseudoParent->isVisible()) {
        mSavedPos = mPseudoParent->pos();
        mSavedSize = mPseudoParent->size();
        if (mWasMaximized && !mFromConstructor)
            mSavedScreenOrigin = WidgetUtils::widgetScreen(mPseudoParent)->geometry().topLeft();
    }
    mPseudoParent->move(kAwayPosition);
    mPseudoParent->hide();
}

void WindowSwitcherDialog::rollbackPseudoParentPos()
{
    if (!mFromConstructor) {
        mPseudoParent->move(mSavedPos);
        return;
    }
    // A constructor run centres the window on the dialog's screen: an 800 by 600 frame on a 1920
    // by 1080 screen at (0, 0) goes to (560, 240).
    QRect frame = mPseudoParent->frameGeometry();
    frame.moveCenter(WidgetUtils::widgetScreen(this)->geometry().center());
    mPseudoParent->move(frame.topLeft());
}

void WindowSwitcherDialog::startTimersForhideFullyMaximizedWindow()
{
    mTimeLimitTimer->setInterval(kTimeLimitMs);
    mTimeLimitTimer->setSingleShot(true);
    // Polling lasts at most 5000 ms at 50 ms steps, about 100 tries. The unique connections keep a
    // repeated call from firing each slot twice.
    connect(mTimeLimitTimer, &QTimer::timeout, mPollTimer, &QTimer::stop, Qt::UniqueConnection);
    connect(mTimeLimitTimer, &QTimer::timeout, this, &WindowSwitcherDialog::showWhenPollingEnds,
            Qt::UniqueConnection);
    mPollTimer->setInterval(kPollMs);
    mPollTimer->setSingleShot(false);
    connect(mPollTimer, &QTimer::timeout, this, &WindowSwitcherDialog::hideFullyMaximizedWindow,
            Qt::UniqueConnection);
    mTimeLimitTimer->start();
    mPollTimer->start();
}

void WindowSwitcherDialog::stopTimersForhideFullyMaximizedWindow()
{
    mTimeLimitTimer->setInterval(kTimeLimitMs);
    mTimeLimitTimer->setSingleShot(true);
}

void WindowSwitcherDialog::hideFullyMaximizedWindow()
{
    if (!mPseudoParent || mPseudoParent->windowState() != Qt::WindowNoState)
        return;
    mTimeLimitTimer->start(kTimeLimitMs);
    mPseudoParent->setWindowState(Qt::WindowMinimized);
    animatedOpening();
}

void WindowSwitcherDialog::showWhenPollingEnds()
{
    // No poll saw the window in its plain state: the dialog must show all the same, since
    // its loop runs until the user ends it.
    if (mRunning && !isVisible())
        animatedOpening();
}

bool WindowSwitcherDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (!mRunning || !mPseudoParent || watched != mPseudoParent)
        return DialogBase::eventFilter(watched, event);

    switch (event->type()) {
    case QEvent::WindowStateChange:
        if (!mWindowStateGuard)
            break;
        // X11 drops the state of a withdrawn window: what the platform reports for the hidden
        // window is not the state it must come back in.
        if (event->spontaneous() && !mPseudoParent->isVisible())
            return true;
        mWasMaximized = mPseudoParent->windowState().testFlag(Qt::WindowMaximized);
        // setWindowState() sends another WindowStateChange into this filter at once. The lowered
        // guard lets it pass; otherwise it would overwrite with false the mWasMaximized that a
        // maximised window has just set to true.
        mWindowStateGuard = false;
        mPseudoParent->setWindowState(mPseudoParent->windowState() & ~Qt::WindowMaximized);
        mWindowStateGuard = true;
        return true;
    case QEvent::Move:
        savePosAndHide();
        return true;
    case QEvent::Show:
        // Hiding waits for the next turn of the event loop, when the show in progress is over; it
        // is dropped if the window is destroyed first.
        QTimer::singleShot(0, mPseudoParent.data(), &QWidget::hide);
        return true;
    case QEvent::Close:
        SLLOG(LogInfo) << "QMainWindow event->type()== QEvent::Close)";
        done(0);
        QCoreApplication::quit();
        break;
    case QEvent::Quit:
        SLLOG(LogInfo) << "QMainWindow event->type()== QEvent::Quit)";
        done(0);
        QCoreApplication::quit();
        break;
    default:
        break;
    }
    return DialogBase::eventFilter(watched, event);
}

void WindowSwitcherDialog::done(int result)
{
    // Stored first, since closeProcess() reads it to tell whether a constructor run ended with 0.
    mResult = result;
    closeProcess();
    // Hidden at once, as a dialog that is done: a close of every window (a termination
    // request) then goes on to the window that this one gave back.
    hide();
    if (mFromConstructor && result == 0)
        mForceQuitApp = true;
    if (mLoop)
        mLoop->exit();
}

void WindowSwitcherDialog::closeEvent(QCloseEvent *event)
{
    mExpliciteCloseEvent = true;
    closeProcess();
    DialogBase::closeEvent(event);
    if (mLoop)
        mLoop->exit();
}

void WindowSwitcherDialog::closeProcess()
{
    mPollTimer->stop();
    mTimeLimitTimer->stop();
    // Cleared before the window is touched: with it still set, the filter would answer the moves
    // and shows below by hiding the window again.
    mRunning = false;
    if (!mPseudoParent)
        return;
    // The program is going to end: the window stays where it is.
    if (mFromConstructor && mResult == 0)
        return;

    rollbackPseudoParentPos();
    if (mWasMaximized) {
        if (!mFromConstructor) {
            // Placed on its former screen so that it is maximised there: if that screen starts at
            // (1920, 0), the window moves to (1920, 0) before showMaximized().
            mPseudoParent->move(mSavedScreenOrigin);
            mPseudoParent->show();
        }
        // Not moved once maximised: on X11 a move takes the maximised state away again.
        mPseudoParent->showMaximized();
        mPseudoParent->setWindowState(mPseudoParent->windowState() | Qt::WindowMaximized);
    } else if (mWasFullScreen) {
        mPseudoParent->showNormal();
        mPseudoParent->setWindowState(Qt::WindowFullScreen);
    } else {
        // mSavedSize stays invalid if the window was not visible when it was sent away; its size
        // is then left alone.
        if (!mFromConstructor && mSavedSize.isValid())
            mPseudoParent->resize(mSavedSize);
        mPseudoParent->showNormal();
    }
    mPseudoParent->activateWindow();
    raiseBottomFrame();
}

void WindowSwitcherDialog::raiseBottomFrame()
{
    if (FrameDialogMgr::currentFrameIsInMainWindowCentralWidget())
        FrameDialogMgr::instance()->currentFrame()->onFrameRaise();
}
