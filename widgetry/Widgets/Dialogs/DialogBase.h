#pragma once

#include "widgetry/widgetry_global.h"

#include <QDialog>

#include <functional>

class QBoxLayout;
class QDialogButtonBox;

// Base of the program's dialogs: no title-bar help button, and exec() runs window-modal.
class WIDGETRY_EXPORT DialogBase : public QDialog
{
    Q_OBJECT
public:
    // The one hook through which tests and scripted runs answer dialogs instead of a person.
    // While an answerer is set, DialogBase::exec(), the boxes of MessageBoxZarn and the runs of
    // WindowSwitcherDialog hand their dialog to it rather than waiting for input. The answerer
    // may act on the dialog (fill fields, call accept()) and returns the result of the run: a
    // QMessageBox::StandardButton for a message box, a dialog result code otherwise. The dialog
    // then finishes through its own done() with that result, as if the user had closed it.
    // Frames running inside the frame manager are not modal and never reach the answerer.
    // An empty function switches the hook off.
    using TestAnswerer = std::function<int(QDialog &dialog)>;
    static void setTestAnswerer(TestAnswerer answerer);
    static bool hasTestAnswerer();
    // Asks the answerer; only valid while one is set.
    static int testAnswer(QDialog &dialog);

    explicit DialogBase(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    int exec() override;
    // Runs the dialog; onKept takes what its OK keeps each time kept() says so, while the
    // dialog's loop still runs: the owner has it before any next question is asked.
    int execThen(const std::function<void()> &onKept);
    // The dialogs whose exec() runs, the top one first.
    static QList<DialogBase *> runningDialogs();

    // Writes what its OK would keep, through its own OK (its checks, its warnings), and stays
    // open with what it shows. False when the OK's checks refused.
    virtual bool keepWork();
    // A save question is due: its OK would keep something, and it keeps rather than decides.
    bool holdsChange() const { return !mDecision && holdsWork(); }

    // A termination request of the session meets the dialog while it runs. Its work counts as
    // unsaved: when its OK would keep something, the save question, naming the dialog, is asked
    // over it; Yes ends it as its OK does, No as its Cancel does. A dialog that keeps nothing, or
    // whose OK decides rather than keeps (see setDecision), ends as its Cancel does, unasked.
    // True once the dialog has ended, or, still shown, once it ends by itself when the job it
    // waits for has returned; false when it stays open (Cancel, or an OK that its own checks
    // refused), which refuses the termination.
    virtual bool closeForTermination();
    // The termination's bound has passed while the dialog still waits for its job: it ends at
    // once, the job left running. By default it ends as its Cancel does.
    virtual void leaveForTermination();
    // While closeForTermination() ends the dialog: its own accept() and reject() ask nothing more.
    bool isEndingForTermination() const { return mEndingForTermination; }

signals:
    // What its OK keeps has been kept: the dialog was accepted, or keepWork() wrote it while
    // the dialog stays open. Emitted before exec() returns.
    void kept();

public slots:
    void done(int result) override;

protected:
    // True while its OK would keep something: its button box has an enabled accept button.
    virtual bool holdsWork() const;
    // The dialog's OK acts (trusts a server, creates a project, starts an archive) rather than
    // keeping what the user typed: nobody may take that decision for the user.
    void setDecision(bool decision) { mDecision = decision; }
    // Runs a termination's ending (accept, reject or a dialog's own); true once the dialog has
    // finished.
    bool endsBy(const std::function<void()> &ending);
    QDialogButtonBox *addDialogBox_Close(QBoxLayout *layout);
    QDialogButtonBox *addDialogBox_OkCancel(QBoxLayout *layout);
    void connectDialogBox_OkCancel(QDialogButtonBox *box);
    void fixCenterPositionIfParentIsNotVisible();

private:
    bool mDecision = false;
    bool mEndingForTermination = false;
    // While keepWork() runs the OK: done() only says what was kept.
    bool mKeepingOpen = false;
};
