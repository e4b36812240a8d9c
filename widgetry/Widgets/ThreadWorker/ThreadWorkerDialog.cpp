/*
 * Runs a job on a ThreadWorker while exec() blocks the caller in a nested event loop, and builds
 * the visible window only when the job outlasts the begin delay. The worker's finished signal sets
 * mWorkerDone and closes the window, but a window already built stays for its minimum time.
 * Cancelling asks the worker to stop and still waits for it; the termination path can instead
 * detach the worker and return at once, leaving mWorker null.
 */
#include "ThreadWorkerDialog.h"

#include "platform/log/Log.h"
#include "widgetry/Widgets/Controls/Label.h"
#include "widgetry/Widgets/Loaders/LoaderWidget.h"
#include "zarncommon/Drawing/WidgetUtils.h"
#include "zarncommon/Localisation/LocalisationTools.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Jobs that a termination left running, until they return.
QList<QPointer<ThreadWorker>> &jobsLeft()
{
    // An entry turns null when its worker is deleted. The list has no lock, so use it from one
    // thread.
    static QList<QPointer<ThreadWorker>> jobs;
    return jobs;
}

} // namespace

ThreadWorkerDialog::ThreadWorkerDialog(QWidget *parent, const QString &message)
    : DialogBase(parent, Qt::SplashScreen)
    , mMessage(message.isEmpty() ? tr("Process in progress") : message)
    , mWorker(new ThreadWorker(this))
{
    // QDialog::exec() shows the window straight away, so it stays a single pixel in the corner
    // until onTimeoutBeginShowDialog() fills it.
    resize(1, 1);
    move(0, 0);

    // ThreadWorker connected its own slot to this signal first, so the caller's map is filled
    // before the window closes.
    connect(mWorker, &QThread::finished, this, &ThreadWorkerDialog::onThreadFinished);
    connect(mWorker, &Thread::progressThread, this,
            QOverload<const QString &, const QString &>::of(&ThreadWorkerDialog::onProgressThread));
    connect(mWorker, &ThreadWorker::progress, this,
            QOverload<int, int>::of(&ThreadWorkerDialog::onProgressThread));
    connect(mWorker, &ThreadWorker::progressTitle, this,
            &ThreadWorkerDialog::onProgressThreadTitle);

    // Precise timers: the delays are promises to the user, a coarse timer may fire early.
    mBeginShowTimer.setTimerType(Qt::PreciseTimer);
    mBeginShowTimer.setInterval(mBeginShowDelay);
    mBeginShowTimer.setSingleShot(true);
    connect(&mBeginShowTimer, &QTimer::timeout, this,
            &ThreadWorkerDialog::onTimeoutBeginShowDialog);

    mVisibleTimer.setTimerType(Qt::PreciseTimer);
    mVisibleTimer.setInterval(mMinimumVisibleTime);
    mVisibleTimer.setSingleShot(true);
    connect(&mVisibleTimer, &QTimer::timeout, this, &ThreadWorkerDialog::onTimeoutVisibleDialog);
}

void ThreadWorkerDialog::setWorkerOptions(WorkerOptions options)
{
    // The bar and the button are created when the window is built, so set the options before
    // exec().
    mWorkerOptions = options;
}

int ThreadWorkerDialog::exec(QVariantMap &params, ThreadWorker::Function function)
{
    mBeginShowTimer.start();
    mWorker->setFunction(function);
    return runWorker(params);
}

int ThreadWorkerDialog::exec(QVariantMap &params, ThreadWorker::FunctionWithWorker function)
{
    mBeginShowTimer.start();
    mWorker->setFunction(function);
    return runWorker(params);
}

int ThreadWorkerDialog::runWorker(QVariantMap &params)
{
    mWorkerDone = false;
    mWorker->initParam(params);
    QTimer::singleShot(10, mWorker, [this] { mWorker->start(); });
    const int result = QDialog::exec();
    // Only the end of every loop (the program quitting) leaves the window before its job.
    if (!mWorkerDone) {
        // Does nothing if leaveForTermination() has already detached the job.
        leaveJobRunning();
        return QDialog::Rejected;
    }
    return result;
}

QString ThreadWorkerDialog::failureReason() const
{
    // mWorkerDone also vouches for mWorker: a finished job is never detached.
    return mWorkerDone ? mWorker->failureReason() : QString();
}

int ThreadWorkerDialog::jobsLeftRunning()
{
    int running = 0;
    for (const QPointer<ThreadWorker> &job : qAsConst(jobsLeft()))
        running += job && job->isRunning() ? 1 : 0;
    return running;
}

void ThreadWorkerDialog::reject()
{
    // Escape ends up here. Closing while the job runs would return to the caller too early, so it
    // becomes a cancel request or, without the cancel option, nothing.
    if (mWorkerDone) {
        QDialog::reject();
        return;
    }
    if (mWorkerOptions.testFlag(ShowCancelButton))
        cancelProcess();
}

bool ThreadWorkerDialog::closeForTermination()
{
    if (mWorkerDone) {
        finishProcess();
        return true;
    }
    if (mWorkerOptions.testFlag(ShowCancelButton))
        cancelProcess();
    // True does not mean closed: a running job has at most been asked to stop, and the window goes
    // when it returns.
    return true;
}

void ThreadWorkerDialog::leaveForTermination()
{
    if (mWorkerDone)
        return;
    leaveJobRunning();
    // done() rather than reject(), which refuses to close while the job runs.
    done(QDialog::Rejected);
}

void ThreadWorkerDialog::leaveJobRunning()
{
    if (mWorkerDone || !mWorker)
        return;
    SLLOG(LogFailure) << "a job did not return: left running" << mMessage;
    // The job keeps its own copy of the map and its thread object; nothing of it reaches the
    // caller, and nobody waits for it when this window goes.
    disconnect(mWorker, nullptr, this, nullptr);
    disconnect(this, nullptr, mWorker, nullptr);
    // The worker's own finished slot survives the disconnects, and the caller's map may be gone
    // once exec() returns.
    mWorker->forgetCaller();
    // As a child of this window the worker would be destroyed with it, and its destructor stops
    // the thread first.
    mWorker->setParent(QCoreApplication::instance());
    mWorker->enableThreadDeleteOnFinished(true);
    jobsLeft().removeAll(nullptr);
    jobsLeft() << mWorker;
    mWorker = nullptr;
    mBeginShowTimer.stop();
    mVisibleTimer.stop();
}

void ThreadWorkerDialog::finishProcess()
{
    // A cancelled or failed job must not look like a completed one.
    done(mWorker && mWorker->succeeded() ? QDialog::Accepted : QDialog::Rejected);
}

void ThreadWorkerDialog::setMainTitle(const QString &title)
{
    onProgressThreadTitle(title);
}

void ThreadWorkerDialog::showText(const QString &text)
{
    if (!mLabel)
        return;
    mLabel->setText(text);
    repaint();
}

void ThreadWorkerDialog::onProgressThread(const QString &text, const QString &)
{
    // Kept for a window not built yet, where it takes precedence over mMessage.
    mProgressText = text;
    if (mLabel)
        mLabel->setText(text);
}

void ThreadWorkerDialog::onProgressThread(int value, int maximum)
{
    if (!mProgressBar)
        return;
    // Range first: QProgressBar ignores a value outside it, such as 150 while the default 0 to 100
    // still holds. A maximum of 0 shows a busy bar.
    mProgressBar->setRange(0, maximum);
    mProgressBar->setValue(value);
}

void ThreadWorkerDialog::onProgressThreadTitle(const QString &title)
{
    mMessage = title;
    showText(mMessage);
}

void ThreadWorkerDialog::onThreadFinished()
{
    mWorkerDone = true;
    // Otherwise the window would be built for a job that is already over.
    if (mBeginShowTimer.isActive())
        mBeginShowTimer.stop();
    if (mVisibleTimer.isActive())
        return;
    finishProcess();
}

void ThreadWorkerDialog::onTimeoutVisibleDialog()
{
    if (mWorkerDone)
        finishProcess();
}

void ThreadWorkerDialog::onTimeoutBeginShowDialog()
{
    setVisible(true);
    setFixedWidth(350);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);

    mLabel = new Label(this);
    mLabel->setFixedWidth(width() - 90);
    mLabel->setWordWrap(true);
    mLabel->setText(mProgressText.isEmpty() ? mMessage : mProgressText);
    layout->addWidget(mLabel);

    auto *loaderRow = new QHBoxLayout;
    loaderRow->setContentsMargins(0, 0, 0, 0);
    loaderRow->addStretch();
    mLoader = new LoaderWidget(this, LoaderWidget::TypeChasingArrows, 32);
    loaderRow->addWidget(mLoader);
    loaderRow->addStretch();
    layout->addLayout(loaderRow);

    if (mWorkerOptions.testFlag(ShowProgressBar)) {
        mProgressBar = new QProgressBar(this);
        layout->addWidget(mProgressBar);
    }
    if (mWorkerOptions.testFlag(ShowCancelButton)) {
        auto *cancelRow = new QHBoxLayout;
        cancelRow->addStretch();
        mCancelButton =
                new QPushButton(LocalisationTools::trQtMessages(LocalisationTools::MsgCancel), this);
        connect(mCancelButton, &QAbstractButton::clicked, this,
                &ThreadWorkerDialog::cancelProcess);
        cancelRow->addWidget(mCancelButton);
        cancelRow->addStretch();
        layout->addLayout(cancelRow);
    }

    // From here onThreadFinished() holds the window open until this timer fires.
    mVisibleTimer.start();

    resize(sizeHint().width(), mLabel->sizeHint().height() + mLoader->height() + 40);
    if (!WidgetUtils::moveDialogToCenterOfParent(this))
        WidgetUtils::moveDialogToCenterOfScreen(this);
}

void ThreadWorkerDialog::cancelProcess()
{
    if (!mWorker)
        return;
    mMessage = tr("Interruption in progress");
    showText(mMessage);
    // The window closes only when the job returns; its result is then Rejected, because
    // wasInterrupted() is true.
    mWorker->requestInterruption();
}

void ThreadWorkerDialog::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    QPen pen(QColor(0, 0, 0, 77));
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // drawRect() with a pen one pixel wide reaches one pixel further right and down: at width 350
    // the edge would fall on x 350, outside the last column 349.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
