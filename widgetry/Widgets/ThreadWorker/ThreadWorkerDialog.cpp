#include "ThreadWorkerDialog.h"

#include "widgetry/Widgets/Controls/Label.h"
#include "widgetry/Widgets/Loaders/LoaderWidget.h"
#include "zarncommon/Drawing/WidgetUtils.h"
#include "zarncommon/Localisation/LocalisationTools.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

ThreadWorkerDialog::ThreadWorkerDialog(QWidget *parent, const QString &message)
    : QDialog(parent, Qt::SplashScreen)
    , mMessage(message.isEmpty() ? tr("Process in progress") : message)
    , mWorker(new ThreadWorker(this))
{
    resize(1, 1);
    move(0, 0);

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
    return QDialog::exec();
}

QString ThreadWorkerDialog::failureReason() const
{
    return mWorker->failureReason();
}

void ThreadWorkerDialog::finishProcess()
{
    // A cancelled or failed job must not look like a completed one.
    done(mWorker->succeeded() ? QDialog::Accepted : QDialog::Rejected);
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
    mProgressText = text;
    if (mLabel)
        mLabel->setText(text);
}

void ThreadWorkerDialog::onProgressThread(int value, int maximum)
{
    if (!mProgressBar)
        return;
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

    mVisibleTimer.start();

    resize(sizeHint().width(), mLabel->sizeHint().height() + mLoader->height() + 40);
    if (!WidgetUtils::moveDialogToCenterOfParent(this))
        WidgetUtils::moveDialogToCenterOfScreen(this);
}

void ThreadWorkerDialog::cancelProcess()
{
    mMessage = tr("Interruption in progress");
    showText(mMessage);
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
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
