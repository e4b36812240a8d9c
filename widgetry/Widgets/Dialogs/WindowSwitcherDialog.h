#pragma once

#include "widgetry/widgetry_global.h"

#include "DialogBase.h"

#include <QPoint>
#include <QPointer>
#include <QSize>

class QEventLoop;
class QTimer;

// A dialog that takes the place of a top-level window (its pseudo-parent) while it runs: the
// window is hidden (minimised when full-screen), the dialog fades in and runs its own loop,
// and afterwards the window comes back where it was, in the state it had.
// The dialog deletes itself when closed; build it on the heap.
class WIDGETRY_EXPORT WindowSwitcherDialog : public DialogBase
{
    Q_OBJECT
public:
    explicit WindowSwitcherDialog(QWidget *pseudoParent);
    ~WindowSwitcherDialog() override;

    // A run from the open main window.
    int exec() override;
    // A run while the pseudo-parent has never been shown yet.
    int execFromContructor();

    bool flagExpliciteCloseEvent() const { return mExpliciteCloseEvent; }
    static bool forceQuitApp();

    bool eventFilter(QObject *watched, QEvent *event) override;

public slots:
    void accept() override;
    void reject() override;
    void done(int result) override;

protected:
    void closeEvent(QCloseEvent *event) override;

private slots:
    void hideFullyMaximizedWindow();
    void startTimersForhideFullyMaximizedWindow();
    void stopTimersForhideFullyMaximizedWindow();
    void animatedOpening();
    void showWhenPollingEnds();

private:
    int execCommon(bool fromConstructor);
    void savePosAndHide();
    void rollbackPseudoParentPos();
    void closeProcess();
    void raiseBottomFrame();

    QPointer<QWidget> mPseudoParent;
    bool mWasMaximized = false;
    bool mWasFullScreen = false;
    bool mRunning = true;
    bool mWindowStateGuard = true;
    QPoint mSavedPos;
    QTimer *mTimeLimitTimer;
    QTimer *mPollTimer;
    // The loop lives on the stack of the run, so that a dialog deleted meanwhile cannot pull
    // it from under that run.
    QPointer<QEventLoop> mLoop;
    int mResult = 0;
    bool mExpliciteCloseEvent = false;
    bool mFromConstructor = true;
    QPoint mSavedScreenOrigin;
    // Size of the pseudo-parent before it went away; platforms that ignore the off-screen move
    // (Wayland) or clamp it (some X11 window managers) must get it back as it was.
    QSize mSavedSize;

    static bool mForceQuitApp;
};
