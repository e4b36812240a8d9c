#pragma once

#include "sitelune_global.h"

#include "src/Core/WebFonts/GoogleFontRetriever/GoogleFontRetriever.h"
#include "widgetry/InputValidatorUtils.h"
#include "widgetry/Widgets/Dialogs/MessageBoxZarn.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>

#include <memory>

class DialogBase;
class FrameProjectDesktop;
class QSessionManager;

// The program's only main window. Its client area is the frame stack, with the project
// desktop at the bottom for the whole run; its menus carry the commands that act on the whole
// project and the help links. The constructor runs the project chooser before the window is
// first shown: when it returns, a project is open, or WindowSwitcherDialog::forceQuitApp
// tells that the user closed the chooser.
class SITELUNE_EXPORT MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // The parent of dialogs opened from the menus: the project chooser while it is open,
    // otherwise the main window; null when neither exists.
    static QWidget *dialogParent();

    // The web-font catalogue is fetched again unless it was read and the last successful
    // download is at most one day old (or dated in the future).
    static bool googleFontCatalogNeedsDownload(bool catalogLoaded, const QDateTime &lastCheck,
                                               const QDateTime &now);
    // The download started by the constructor while it runs; null when none was needed.
    GoogleFontRetriever *googleFontRetriever() const { return mGoogleFontRetriever; }
    FrameProjectDesktop *projectDesktopFrame() const;

    // A termination request of the session (SIGTERM, SIGINT, the desktop session ending). Each
    // modal dialog, top first, then each frame asks about its unsaved work; a dialog's job and
    // a run are stopped as their Cancel and Stop stop them; the window closes once they have
    // returned, or at the bound when one does not. Cancel, or a dialog that cannot end, refuses
    // it and keeps everything as it was. A request while one is under way leaves its question
    // as it is.
    void closeOnTermination();
    // The desktop session's save request (a checkpoint, or the start of a logout) with a
    // question allowed: each dialog, then each frame, that holds a change is asked by name.
    // Yes writes it as its OK or its save would, No leaves it unwritten; either way it stays
    // open, and the program runs on. False on Cancel, or when a wanted write failed, which
    // cancels the request.
    bool answerSaveRequest();
    // The desktop session ends: the termination's rule, asking nothing. What the last save
    // request was answered No about is dropped as its Cancel drops it; everything else is kept
    // as its OK or its save keeps it, or, when that is refused, left unclosed as it is. A
    // decision ends as its Cancel.
    void endSession();
    // A worker or a dialog's job that did not return by the termination's bound still runs:
    // the program ends without waiting for it, as a kill would end it.
    bool leftAWorkerRunning() const;

    static constexpr int TerminationBoundMs = 10000;

signals:
    void whatsIsThisClicked();
    // A termination has had its answers: refused, or the program ends.
    void terminationAnswered();
    // The window accepted its close: the program ends with it.
    void closed();

private slots:
    void exportProject();
    void refreshWebsite();
    void migrateSL4_project_from_zip();
    void migrateSL4_project_from_folder();
    void preferences();
    void openConnectionWallet();
    void openDocumentation();
    void openDocumentationFromGoogleTranslate();
    void openContactForm();
    void onGoogleFontCheckFinished(GoogleFontRetriever::ResultCheck result);
    void commitSessionData(QSessionManager &manager);

protected:
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    enum class Termination { None, Asking, StoppingRuns, Ending };

    // One step of a termination: the top modal dialog, or once none is left, every window.
    void continueTermination();
    void refuseTermination(const char *why);
    void leaveAsking(Termination next);
    // One bound for the whole termination, counted from its first wait.
    void armTerminationBound();
    void endTermination();
    // Whether the window may close now, on the user's road (Quit, the close box) or on the
    // termination's; false refuses this close.
    bool mayClose();
    bool mayCloseOnTermination();
    // The session's end goes on past what would refuse a termination.
    void leaveAsItIs(const char *why);
    // The runs are asked to stop; true while they stop: the window closes once they have, or
    // at the bound.
    bool stopRuns();
    void buildMenus();
    void launchGoogleFontCheck();
    void runProjectChooser();
    void restoreWindow();
    void migrateSL4Project(bool fromZip);

    QPointer<FrameProjectDesktop> mDesktop;
    QPointer<GoogleFontRetriever> mGoogleFontRetriever;
    Termination mTermination = Termination::None;
    // A dialog that the termination closed leaves its loop above this level before the next step.
    int mTerminationLoopLevel = 0;
    int mTerminationSteps = 0;
    int mTerminationWaits = 0;
    QTimer mTerminationBound;
    QDeadlineTimer mTerminationDeadline{QDeadlineTimer::Forever};
    // A dialog that ends by itself once its job has returned.
    QPointer<DialogBase> mAwaitedDialog;
    QMetaObject::Connection mAwaitedEnd;
    // What the last save request of the desktop session was answered No about.
    QList<QPointer<DialogBase>> mAnsweredNo;
    bool mSessionEnding = false;
    bool mClosed = false;
    std::unique_ptr<InputValidatorUtils::PresetSavingAnswers> mSessionAnswers;
    std::unique_ptr<MessageBoxZarn::Unattended> mSessionUnattended;
};
