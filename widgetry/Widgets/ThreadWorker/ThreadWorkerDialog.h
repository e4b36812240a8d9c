#pragma once

#include "widgetry/widgetry_global.h"

#include "ThreadWorker.h"

#include <QDialog>
#include <QTimer>

class Label;
class LoaderWidget;
class QProgressBar;
class QPushButton;

// Runs a function on a ThreadWorker behind a small waiting window. The window appears only
// when the job lasts longer than the begin-show delay and then stays at least the minimum
// visible time, so short jobs cause no flicker.
class WIDGETRY_EXPORT ThreadWorkerDialog : public QDialog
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

public slots:
    void onProgressThread(const QString &text, const QString &detail);
    void onProgressThread(int value, int maximum);
    void onProgressThreadTitle(const QString &title);
    void onThreadFinished();
    void onTimeoutBeginShowDialog();
    void onTimeoutVisibleDialog();
    void cancelProcess();

protected:
    void paintEvent(QPaintEvent *event) override;
    void finishProcess();
    void setMainTitle(const QString &title);

private:
    int runWorker(QVariantMap &params);
    void showText(const QString &text);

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
