/*
 * Runs small jobs through ThreadWorkerDialog::exec and checks when its window appears, what its
 * label, bar and button show, and which result, failure reason and parameter map come back to the
 * caller. The jobs run on a worker thread while a DialogProbe polls on the test's own thread,
 * inside the dialog's loop. The two sides take turns through the atomic gPhase: the probe raises
 * it once it has seen what it waits for, and the job then goes on. Waits inside the jobs have
 * deadlines, so a step that never comes ends in a failed comparison.
 */
#include "testsupport/LogCapture.h"
#include "widgetry/Widgets/Controls/Label.h"
#include "widgetry/Widgets/ThreadWorker/ThreadWorker.h"
#include "widgetry/Widgets/ThreadWorker/ThreadWorkerDialog.h"
#include "zarncommon/Localisation/LocalisationTools.h"

#include <QChildEvent>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <functional>
#include <stdexcept>

namespace {

// Limits are scaled up to the clock's nanoseconds, since cutting a reading down to whole
// milliseconds would lose up to one millisecond at the borders.
constexpr qint64 kNsPerMs = 1000000;

// Steps of a test that the job on the worker thread follows.
std::atomic<int> gPhase{0};

// Bounded, so that a failing test ends instead of hanging.
bool waitForPhase(int phase)
{
    QDeadlineTimer deadline(10000);
    // A phase already passed counts as reached, so a job that looks late doesn't miss its step.
    while (gPhase.load() < phase) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(2);
    }
    return true;
}

// Adds one key and removes another, so the test can see both kinds of change reach the caller's
// map: input 21 gives doubled 42, and scratch is gone.
void sleepingJob(QVariantMap &params)
{
    QThread::msleep(params.value(QStringLiteral("sleepMs")).toUInt());
    params[QStringLiteral("doubled")] = params.value(QStringLiteral("input")).toInt() * 2;
    params.remove(QStringLiteral("scratch"));
}

// Ends early only on an interruption request. At the deadline it returns without the interrupted
// key, which the test then finds missing.
void cancellableJob(QVariantMap &params)
{
    QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired()) {
        if (QThread::currentThread()->isInterruptionRequested()) {
            params[QStringLiteral("interrupted")] = true;
            return;
        }
        QThread::msleep(5);
    }
}

// Sends nothing before phase 1, which the probe sets once the bar and the label exist, and holds
// each later update back until the one before has been seen on screen.
void progressJob(QVariantMap &, ThreadWorker *worker)
{
    if (!waitForPhase(1))
        return;
    worker->emitWorkingProgress(3, 10);
    worker->emitWorkingTitle(QStringLiteral("Step two"));
    if (!waitForPhase(2))
        return;
    worker->emitThreadProgress(QStringLiteral("Copying a.txt"), QStringLiteral("detail"));
    // Keeps the window open until the probe has read the last text. The result is ignored because
    // the test itself checks for phase 3.
    waitForPhase(3);
}

// Sends its text at once, without waiting for a label to exist, then stays until the probe has
// read one. An empty progressText sends nothing, so the dialog's own message is what gets read.
void waitingJob(QVariantMap &params, ThreadWorker *worker)
{
    const QString text = params.value(QStringLiteral("progressText")).toString();
    if (!text.isEmpty())
        worker->emitThreadProgress(text, QString());
    waitForPhase(1);
}

// Set from the worker thread; the probe leaves the window only after it, so the leaving meets a
// job that is truly running.
std::atomic<bool> gHeldJobStarted{false};

// Runs until phase 1, or until asked to stop; says which ended it.
void heldJob(QVariantMap &params, ThreadWorker *worker)
{
    gHeldJobStarted = true;
    QDeadlineTimer deadline(20000);
    while (gPhase.load() < 1 && !deadline.hasExpired()) {
        if (worker->isInterruptionRequested()) {
            params[QStringLiteral("interrupted")] = true;
            return;
        }
        QThread::msleep(2);
    }
    // Also reached when the deadline runs out, so this key tells only that no request to stop was
    // seen.
    params[QStringLiteral("done")] = true;
}

void throwingJob(QVariantMap &)
{
    throw std::runtime_error("disk full");
}

void refusingJob(QVariantMap &params, ThreadWorker *worker)
{
    params[QStringLiteral("partial")] = 1;
    // The job returns normally after this, so the Rejected result the test expects has to come
    // from the report and not from how the job ended.
    worker->reportFailure(QStringLiteral("no space left"));
}

// Watches a dialog while its modal loop runs: notes when its window gets built (its first
// widget child) and calls a function every few milliseconds.
class DialogProbe : public QObject
{
public:
    // Create the probe after the dialog and after the locals its function captures: it is then
    // destroyed first, and its timer can't call into something already gone. The clock starts
    // here, so times include the short stretch before exec().
    explicit DialogProbe(QDialog *dialog, std::function<void()> onPoll = {})
        : mOnPoll(std::move(onPoll))
    {
        mClock.start();
        dialog->installEventFilter(this);
        mPoll.setInterval(5);
        connect(&mPoll, &QTimer::timeout, this, [this] {
            if (mOnPoll)
                mOnPoll();
        });
        mPoll.start();
    }

    qint64 elapsedNs() const { return mClock.nsecsElapsed(); }
    qint64 builtAtNs() const { return mBuiltAtNs; }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Only the first widget child counts, as later ones find mBuiltAtNs set. Children such as
        // timers or layouts are no widgets and are passed over. The child may still be under
        // construction when this event comes, so nothing but its kind is asked.
        if (event->type() == QEvent::ChildAdded && mBuiltAtNs < 0
            && static_cast<QChildEvent *>(event)->child()->isWidgetType()) {
            mBuiltAtNs = mClock.nsecsElapsed();
        }
        // The probe only watches; true would keep the event from the dialog.
        return false;
    }

private:
    std::function<void()> mOnPoll;
    QElapsedTimer mClock;
    QTimer mPoll;
    // Negative until a widget child appears, so a job that ends without a window leaves it at -1.
    qint64 mBuiltAtNs = -1;
};

} // namespace

class TestThreadWorker : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void windowTiming_data();
    void windowTiming();
    void initialLabelText_data();
    void initialLabelText();
    void cancelInterruptsJob();
    void progressAndTitles();
    void failureIsReported_data();
    void failureIsReported();
    void windowEndsWithItsJob_data();
    void windowEndsWithItsJob();
};

// Runs before each data row, so the phase left by one row can't release the next row's job at
// once.
void TestThreadWorker::init()
{
    gPhase = 0;
}

void TestThreadWorker::windowTiming_data()
{
    QTest::addColumn<int>("jobMs");
    QTest::addColumn<bool>("shown");

    // The window is due after 250 ms and then stays for at least 1000 ms. A 100 ms job ends before
    // that; a 300 ms job ends just after the window is built, so exec() has to hold it until about
    // 1250 ms; a 1500 ms job outlasts both limits by itself.
    QTest::newRow("100 ms job") << 100 << false;
    QTest::newRow("300 ms job") << 300 << true;
    QTest::newRow("1500 ms job") << 1500 << true;
}

void TestThreadWorker::windowTiming()
{
    QFETCH(int, jobMs);
    QFETCH(bool, shown);

    ThreadWorkerDialog dialog;
    DialogProbe probe(&dialog);
    QVariantMap params{{QStringLiteral("sleepMs"), jobMs},
                       {QStringLiteral("input"), 21},
                       {QStringLiteral("scratch"), QStringLiteral("gone after the job")}};

    const int result = dialog.exec(params, &sleepingJob);
    const qint64 returnedAt = probe.elapsedNs();

    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(params.value(QStringLiteral("doubled")).toInt(), 42);
    QVERIFY(!params.contains(QStringLiteral("scratch")));
    QVERIFY(returnedAt >= jobMs * kNsPerMs);

    QCOMPARE(probe.builtAtNs() >= 0, shown);
    // The width of 350 has to come with the built window and be absent without it.
    QCOMPARE(dialog.width() == 350, shown);
    if (shown) {
        QVERIFY(probe.builtAtNs() >= 250 * kNsPerMs);
        QVERIFY2(returnedAt - probe.builtAtNs() >= 1000 * kNsPerMs,
                 qPrintable(QString::number((returnedAt - probe.builtAtNs()) / kNsPerMs)));
    }
}

void TestThreadWorker::initialLabelText_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("progressText");
    QTest::addColumn<QString>("expected");

    QTest::newRow("default message") << QString() << QString()
                                     << QStringLiteral("Process in progress");
    QTest::newRow("given message") << QStringLiteral("Opening project") << QString()
                                   << QStringLiteral("Opening project");
    // The text is sent while there may be no label yet, so it has to be kept and win over the
    // message once the label is built.
    QTest::newRow("progress text before the window")
            << QStringLiteral("Opening project") << QStringLiteral("Reading pages")
            << QStringLiteral("Reading pages");
}

void TestThreadWorker::initialLabelText()
{
    QFETCH(QString, message);
    QFETCH(QString, progressText);
    QFETCH(QString, expected);

    ThreadWorkerDialog dialog(nullptr, message);
    QString seen;
    DialogProbe probe(&dialog, [&] {
        // The phase test makes this a single reading, the first text shown. If no label appears,
        // seen stays empty and the comparison fails after the job's wait runs out.
        if (Label *label = dialog.findChild<Label *>(); label && gPhase == 0) {
            seen = label->text();
            gPhase = 1;
        }
    });
    QVariantMap params{{QStringLiteral("progressText"), progressText}};

    QCOMPARE(dialog.exec(params, &waitingJob), int(QDialog::Accepted));
    QCOMPARE(seen, expected);
}

void TestThreadWorker::cancelInterruptsJob()
{
    ThreadWorkerDialog dialog(nullptr, QStringLiteral("Exporting"));
    dialog.setWorkerOptions(ThreadWorkerDialog::ShowCancelButton);

    bool clicked = false;
    bool visibleAfterClick = false;
    QString buttonText;
    QString labelBefore;
    QString labelAfter;
    DialogProbe probe(&dialog, [&] {
        QPushButton *button = dialog.findChild<QPushButton *>();
        Label *label = dialog.findChild<Label *>();
        if (clicked || !button || !label || !button->isVisible())
            return;
        // Set before the click, so no later tick clicks again.
        clicked = true;
        buttonText = button->text();
        labelBefore = label->text();
        button->click();
        // Read straight after click() returns: the new text has to be there by then, with the
        // window still open, since the job needs a moment to notice the request.
        labelAfter = label->text();
        visibleAfterClick = dialog.isVisible();
    });
    QVariantMap params;

    const int result = dialog.exec(params, &cancellableJob);

    QVERIFY(clicked);
    QCOMPARE(buttonText, LocalisationTools::trQtMessages(LocalisationTools::MsgCancel));
    QCOMPARE(labelBefore, QStringLiteral("Exporting"));
    QCOMPARE(labelAfter, QStringLiteral("Interruption in progress"));
    QVERIFY(visibleAfterClick);
    // The job saw the request and returned before exec did.
    QCOMPARE(params.value(QStringLiteral("interrupted")).toBool(), true);
    QCOMPARE(result, int(QDialog::Rejected));
    // Cancelling is no failure, so there is a Rejected result without a reason.
    QVERIFY(dialog.failureReason().isEmpty());
    QVERIFY(!dialog.findChild<QProgressBar *>());
}

void TestThreadWorker::progressAndTitles()
{
    ThreadWorkerDialog dialog;
    dialog.setWorkerOptions(ThreadWorkerDialog::ShowProgressBar);

    DialogProbe probe(&dialog, [&] {
        QProgressBar *bar = dialog.findChild<QProgressBar *>();
        Label *label = dialog.findChild<Label *>();
        if (!bar || !label)
            return;
        // Each case lets the job take one more step: 0 to 1 once the widgets exist, 1 to 2 once
        // the bar shows 3 of 10 with the new title, 2 to 3 once the last text is shown. Updates
        // that arrive on different ticks just leave the phase as it is until all of them are
        // there.
        switch (gPhase.load()) {
        case 0:
            gPhase = 1;
            break;
        case 1:
            if (bar->value() == 3 && bar->maximum() == 10
                && label->text() == QLatin1String("Step two")) {
                gPhase = 2;
            }
            break;
        case 2:
            if (label->text() == QLatin1String("Copying a.txt"))
                gPhase = 3;
            break;
        }
    });
    QVariantMap params;

    QCOMPARE(dialog.exec(params, &progressJob), int(QDialog::Accepted));
    // A lower number tells which update never reached the window.
    QCOMPARE(gPhase.load(), 3);
}

void TestThreadWorker::failureIsReported_data()
{
    QTest::addColumn<bool>("throws");
    QTest::addColumn<QString>("reason");

    QTest::newRow("exception") << true << QStringLiteral("disk full");
    QTest::newRow("reported by the job") << false << QStringLiteral("no space left");
}

void TestThreadWorker::failureIsReported()
{
    QFETCH(bool, throws);
    QFETCH(QString, reason);

    LogCapture log;
    ThreadWorkerDialog dialog;
    QVariantMap params;
    const int result = throws ? dialog.exec(params, &throwingJob)
                              : dialog.exec(params, &refusingJob);

    QCOMPARE(result, int(QDialog::Rejected));
    QCOMPARE(dialog.failureReason(), reason);
    QVERIFY(log.contains(reason, 2));
}

void TestThreadWorker::windowEndsWithItsJob_data()
{
    // The ended column names the key heldJob sets on its way out; it is empty for the row in which
    // exec() returns before the job does.
    QTest::addColumn<QString>("leaving");
    QTest::addColumn<bool>("cancelOffered");
    QTest::addColumn<QString>("ended");
    QTest::newRow("Escape, no Cancel offered: the job is waited for") << "escape" << false << "done";
    QTest::newRow("Escape, Cancel offered: the job is asked to stop") << "escape" << true << "interrupted";
    QTest::newRow("termination, no Cancel offered: the job is waited for") << "termination" << false << "done";
    QTest::newRow("termination, Cancel offered: the job is asked to stop") << "termination" << true << "interrupted";
    QTest::newRow("termination's bound: the job is left running") << "bound" << false << "";
}

// Leaving the window while its job runs: the window, and so its exec(), ends only with the job,
// whose outputs then reach the caller's map; a job left at a termination's bound reaches
// nothing of the caller's, and is counted until it returns.
void TestThreadWorker::windowEndsWithItsJob()
{
    QFETCH(QString, leaving);
    QFETCH(bool, cancelOffered);
    QFETCH(QString, ended);
    gPhase = 0;
    // init() doesn't clear this flag; left over from the row before, it would let the probe act
    // before this row's job runs.
    gHeldJobStarted = false;
    ThreadWorkerDialog dialog(nullptr, QStringLiteral("Opening"));
    if (cancelOffered)
        dialog.setWorkerOptions(ThreadWorkerDialog::ShowCancelButton);
    bool acted = false;
    bool endedAtOnce = false;
    bool released = false;
    DialogProbe probe(&dialog, [&] {
        if (!gHeldJobStarted || released)
            return;
        if (acted) {
            // Still running its loop after the leaving: the job may return now.
            released = true;
            gPhase = 1;
            return;
        }
        acted = true;
        if (leaving == QLatin1String("escape")) {
            QTest::keyClick(&dialog, Qt::Key_Escape);
        } else {
            // closeForTermination() has to return true while the job still runs; false fails the
            // test.
            endedAtOnce = !dialog.closeForTermination();
            if (leaving == QLatin1String("bound"))
                dialog.leaveForTermination();
        }
    });
    QVariantMap params{{QStringLiteral("input"), 1}};

    const int result = dialog.exec(params, &heldJob);
    // Both are read before the phase is raised, because that lets a job left behind finish and the
    // count fall.
    const bool returned = dialog.jobReturned();
    const int left = ThreadWorkerDialog::jobsLeftRunning();
    // Comes before the checks: a failing one returns from the test, and a job left behind would
    // then run on to its deadline.
    gPhase = 1;

    QVERIFY(acted);
    QVERIFY(!endedAtOnce);
    if (ended.isEmpty()) {
        QCOMPARE(result, int(QDialog::Rejected));
        QVERIFY(!returned);
        QCOMPARE(left, 1);
        QTRY_COMPARE_WITH_TIMEOUT(ThreadWorkerDialog::jobsLeftRunning(), 0, 20000);
        // Delivers whatever the job may have queued for this thread, so a late write to the map
        // would show in the next comparison.
        QCoreApplication::processEvents();
        QCOMPARE(params, (QVariantMap{{QStringLiteral("input"), 1}}));
        return;
    }
    QVERIFY(returned);
    QCOMPARE(left, 0);
    QVERIFY2(params.value(ended).toBool(), qPrintable(QStringList(params.keys()).join(QLatin1Char(','))));
    QCOMPARE(result, int(ended == QLatin1String("done") ? QDialog::Accepted : QDialog::Rejected));
}

QTEST_MAIN(TestThreadWorker)
#include "tst_threadworker.moc"
