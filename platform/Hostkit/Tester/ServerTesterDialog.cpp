/*
 * Runs a server test on a worker thread and shows its progress and verdict. exec() starts a run
 * before it opens the dialog; the worker's lines reach the log through onInfos(), and its outcome
 * comes back as one map to onFinished(), which shows the verdict and emits testFinished(). mThread
 * marks a run in progress: startTest() does nothing while it is set, and onFinished() clears it so
 * that the retry button can start another.
 */
#include "ServerTesterDialog.h"

#include "ServerTester.h"
#include "ServerTrustDialog.h"
#include "zarncommon/Drawing/ColorUtils.h"
#include "zarncommon/Threads/GenericThread.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

ServerTesterDialog::ServerTesterDialog(QWidget *parent, const ServerSettings &settings,
                                       const ServerTesterConfig &config)
    : DialogBase(parent)
    , mSettings(settings)
    , mConfig(config)
    , mResult(new QLabel(this))
    , mLog(new QPlainTextEdit(this))
    , mRetry(new QPushButton(tr("Test again"), this))
{
    setWindowTitle(tr("Server test"));
    mResult->setObjectName(QStringLiteral("label_result"));
    mResult->setWordWrap(true);
    mLog->setObjectName(QStringLiteral("text_infos"));
    mLog->setReadOnly(true);
    mRetry->setObjectName(QStringLiteral("bt_retry"));
    connect(mRetry, &QPushButton::clicked, this, &ServerTesterDialog::startTest);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(settings.friendlyLabel(), this));
    layout->addWidget(mLog);
    layout->addWidget(mResult);
    QDialogButtonBox *box = addDialogBox_Close(layout);
    box->addButton(mRetry, QDialogButtonBox::ActionRole);
    resize(520, 320);
}

ServerTesterDialog::~ServerTesterDialog()
{
    // The worker's function holds a pointer to this dialog, so the thread is stopped and waited
    // for before the members go. mThread is null when no run is in progress.
    if (mThread)
        mThread->stopAndWait(10000);
}

int ServerTesterDialog::exec()
{
    startTest();
    return DialogBase::exec();
}

void ServerTesterDialog::startTest()
{
    if (mThread)
        return;
    mGlobalSuccess = false;
    mErrorMessage.clear();
    mLog->clear();
    mResult->setText(tr("Test running..."));
    mRetry->setEnabled(false);
    // A server seen for the first time is shown to the user from the worker thread.
    ServerTrustDialog::installQuestions();

    auto *thread = new GenericThread(this);
    // Copies go into the lambda, so the worker reads no member of the dialog while the test runs.
    const ServerSettings settings = mSettings;
    const ServerTesterConfig config = mConfig;
    // The dialog stops and waits for the thread before it goes.
    thread->mFunction = [thread, settings, config, this](QVariant &result) {
        ServerTester tester(settings, config);
        thread->addThreadableChild(tester);
        // The tester emits from the worker thread while the dialog lives on the GUI thread, so Qt
        // queues the signal and onInfos() touches the log on the GUI thread.
        connect(&tester, &ServerTester::infos, this, &ServerTesterDialog::onInfos);
        const int passed = tester.runTest();
        QVariantMap map;
        map.insert(QStringLiteral("passed"), passed);
        // runTest() gives 0 after a failed mandatory test or an interruption, so success needs a
        // non-zero result as well.
        map.insert(QStringLiteral("success"), passed != 0 && tester.isGlobalSuccess());
        map.insert(QStringLiteral("message"), tester.errorMessage());
        map.insert(QStringLiteral("detail"), tester.errorDetail());
        result = map;
    };
    connect(thread, &GenericThread::genericFinished, this, &ServerTesterDialog::onFinished);
    mThread = thread;
    thread->start();
}

void ServerTesterDialog::onInfos(const QString &text)
{
    mLog->appendPlainText(text);
}

void ServerTesterDialog::onFinished(const QVariant &result)
{
    const QVariantMap map = result.toMap();
    mGlobalSuccess = map.value(QStringLiteral("success")).toBool();
    mErrorMessage = mGlobalSuccess ? QString() : map.value(QStringLiteral("message")).toString();
    const ColorUtils::NotificationType type = mGlobalSuccess ? ColorUtils::Success : ColorUtils::Error;
    QPalette palette = mResult->palette();
    palette.setColor(QPalette::WindowText, ColorUtils::bootstrapColorText(type));
    mResult->setPalette(palette);
    mResult->setText(mGlobalSuccess ? tr("The server is ready for publication.") : mErrorMessage);
    mRetry->setEnabled(true);
    // The thread deletes itself once finished.
    mThread.clear();
    // Emitted last, with mThread already empty, so a receiver may call startTest() at once.
    emit testFinished(mGlobalSuccess);
}
