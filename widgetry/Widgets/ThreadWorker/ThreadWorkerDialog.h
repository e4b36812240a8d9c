#pragma once

#include "widgetry/widgetry_global.h"

#include "ThreadWorker.h"

#include "widgetry/Widgets/Dialogs/DialogBase.h"

#include <QTimer>

class Label;
class LoaderWidget;
class QProgressBar;
class QPushButton;

// Runs a function on a ThreadWorker behind a small waiting window. The window appears only
// when the job lasts longer than the begin-show delay and then stays at least the minimum
// visible time, so short jobs cause no flicker. The window never ends before its job has
// returned: its caller never goes on while the job still works on what it hands back.
class WIDGETRY_EXPORT ThreadWorkerDialog : public DialogBase
{
    Q_OBJECT

public:
    enum WorkerOption {
        ShowCancelButton = 1,
        ShowProgressBar = 2
    };
    Q_DECLARE_FLAGS(WorkerOptions, WorkerOption)
    Q_FLAG(WorkerOptions)

    explicit ThreadWorkerDialog(QWidget *parent = nullptr, const QString &message = QString());

    // Before exec.
    void setWorkerOptions(WorkerOptions options);

    // Runs the function over the map and returns once it has returned, with its outputs in
    // the map. QDialog::Accepted when the job completed; QDialog::Rejected when it was
    // cancelled or failed (see failureReason()).
    int exec(QVariantMap &params, ThreadWorker::Function function);
    int exec(QVariantMap &params, ThreadWorker::FunctionWithWorker function);

    QString failureReason() const;
    // False when the job was left running (see leaveForTermination): its outputs never reach
    // the map, and what it works on may still change.
    bool jobReturned() const { return mWorkerDone; }
    // Jobs left running by a termination that have not returned yet: the program ends without them.
    static int jobsLeftRunning();

    // The job is asked to stop as Cancel asks it, when the window offers Cancel; the window ends
    // by itself once the job has returned.
    bool closeForTermination() override;
    void leaveForTermination() override;

public slots:
    void onProgressThread(const QString &text, const QString &detail);
    void onProgressThread(int value, int maximum);
    void onProgressThreadTitle(const QString &title);
    void onThreadFinished();
    void onTimeoutBeginShowDialog();
    void onTimeoutVisibleDialog();
    void cancelProcess();

    // Escape or the close box: the window stays until the job has returned, which Cancel,
    // where offered, hastens.
    void reject() override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void finishProcess();
    void setMainTitle(const QString &title);

private:
    int runWorker(QVariantMap &params);
    void showText(const QString &text);
    void leaveJobRunning();

    QTimer mBeginShowTimer;
    QTimer mVisibleTimer;
    LoaderWidget *mLoader = nullptr;
    QProgressBar *mProgressBar = nullptr;
    QPushButton *mCancelButton = nullptr;
    QString mMessage;
    ThreadWorker *mWorker = nullptr;
    Label *mLabel = nullptr;
    int mBeginShowDelay = 250;
    int mMinimumVisibleTime = 1000;
    WorkerOptions mWorkerOptions;
    QString mProgressText;
    // Set once the worker's finished() has been handled, results copied back.
    bool mWorkerDone = false;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(ThreadWorkerDialog::WorkerOptions)
