/*
 * Exercises how worker threads are stopped, how work objects are registered with a thread, and how
 * progress, results and questions travel between threads. Small Thread subclasses signal through
 * semaphores that run() has been entered, so a test acts on a worker that is really running, and
 * atomics carry back what the worker saw. Where destruction leaves no other trace, captured log
 * lines show which path was taken. Results and questions arrive on the test's own thread, so those
 * tests must let its event loop turn.
 */
#include "platform/log/Logger.h"
#include "testsupport/LogCapture.h"
#include "zarncommon/Threads/GenericThread.h"
#include "zarncommon/Threads/Thread.h"
#include "zarncommon/Threads/Threadable.h"
#include "zarncommon/Threads/WorkerQuestion.h"

#include <QPointer>
#include <QSemaphore>
#include <QSet>
#include <QSignalSpy>
#include <QtTest>

#include <atomic>
#include <functional>

namespace {

// Upper bound for waits that normally end much sooner, not a delay. It has to stay well above the
// 3000 ms stop wait, which one case runs past on purpose.
const int GenerousMs = 30000;

// Polls for interruption the way every worker is expected to.
class PollingThread : public Thread
{
    Q_OBJECT
public:
    // Both pointers belong to the test and must outlive run().
    PollingThread(QObject *parent, QSemaphore *started, std::atomic<bool> *sawInterruption)
        : Thread(parent)
        , mStarted(started)
        , mSawInterruption(sawInterruption)
    {
    }

    using Thread::mThreadables;

    // receivers() is protected in QObject; this lets a test count the connections to finished().
    int finishedReceivers() const { return receivers(SIGNAL(finished())); }

protected:
    void run() override
    {
        mStarted->release();
        while (!isInterruptionRequested())
            msleep(1);
        // Reached only when the loop ends through an interruption request, so true proves that the
        // worker left by itself.
        mSawInterruption->store(true);
    }

private:
    QSemaphore *mStarted;
    std::atomic<bool> *mSawInterruption;
};

// Blocks in mainWaitForCondition() until woken or interrupted.
class WaitingThread : public Thread
{
    Q_OBJECT
public:
    using Thread::Thread;
    using Thread::mThreadables;

    QSemaphore ready;
    std::atomic<bool> returned{false};

protected:
    void run() override
    {
        // Released before the wait begins, so the test may send its wake while this thread is
        // still on the way into it.
        ready.release();
        mainWaitForCondition();
        returned.store(true);
    }
};

// Runs until released, whatever is requested: its interruption flag stays readable.
class HeldThread : public Thread
{
    Q_OBJECT
public:
    using Thread::Thread;
    using Thread::mThreadables;

    QSemaphore ready;
    // The test has to release this before it waits for the thread, as run() has no other way out.
    QSemaphore release;

protected:
    void run() override
    {
        ready.release();
        release.acquire();
    }
};

// Asks a question on its owner's thread from run(), as a worker asks the user: -1 until
// answered, then 1 for yes and 0 for no.
class AskingThread : public Thread
{
    Q_OBJECT
public:
    AskingThread(QObject *parent, std::function<bool()> question, std::atomic<int> *answer)
        : Thread(parent)
        , mQuestion(std::move(question))
        , mAnswer(answer)
    {
    }

    QSemaphore asking;

protected:
    void run() override
    {
        // Released before the question is put, so the test knows that the worker is running but
        // not that the question has been posted.
        asking.release();
        // A refusal and an owner that has gone both come back as false and are stored as 0.
        mAnswer->store(WorkerQuestion::ask(this, mQuestion) ? 1 : 0);
    }

private:
    std::function<bool()> mQuestion;
    std::atomic<int> *mAnswer;
};

// The using-declarations make these members public here, so that tests can build a tree of work
// objects and look into it.
class Work : public Threadable
{
    Q_OBJECT
public:
    using Threadable::Threadable;
    using Threadable::addThreadableChild;
    using Threadable::emitThreadProgressMessages;
    using Threadable::isInterruptionRequested;
    using Threadable::mThread;
    using Threadable::mThreadableChildren;
};

// Records each result together with the thread it arrived on, so a test can check both the number
// of deliveries and where they ran.
class Receiver : public QObject
{
    Q_OBJECT
public:
    QVariantList values;
    QList<QThread *> threads;

public slots:
    // Connected by name as onResult(QVariant): Qt normalises the const reference away, but
    // renaming the slot would break the connection only at run time.
    void onResult(const QVariant &value)
    {
        values << value;
        threads << QThread::currentThread();
    }
};

} // namespace

class TestThreads : public QObject
{
    Q_OBJECT

private slots:
    void pollingWorkerStopsWhenOwnerGoes_data();
    void pollingWorkerStopsWhenOwnerGoes();
    void lastChanceOnIdleThreadIsSilent();
    void destructorWaitsForRunningThread_data();
    void destructorWaitsForRunningThread();
    void deleteOnFinished_data();
    void deleteOnFinished();
    void enablingDeleteOnFinishedTwiceKeepsOneConnection();
    void mainWaitForCondition_data();
    void mainWaitForCondition();
    void threadableTreeFollowsThread();
    void threadableChildren();
    void progressGoesThroughLiveThreadOnly();
    void runInGenericThreadDeliversOnceAndDeletes();
    void questionOfWorker_data();
    void questionOfWorker();
};

void TestThreads::pollingWorkerStopsWhenOwnerGoes_data()
{
    QTest::addColumn<bool>("withParent");
    QTest::newRow("parent destroyed") << true;
    QTest::newRow("application about to quit") << false;
}

void TestThreads::pollingWorkerStopsWhenOwnerGoes()
{
    QFETCH(bool, withParent);
    QSemaphore started;
    std::atomic<bool> sawInterruption{false};
    auto *owner = withParent ? new QObject : nullptr;
    // The QPointer turns null when the owner deletes the thread, which is how the test sees that
    // deletion.
    QPointer<PollingThread> thread = new PollingThread(owner, &started, &sawInterruption);
    // Without a parent the thread attaches itself to the application object, whose aboutToQuit
    // signal then takes the place of the owner's destruction.
    QCOMPARE(thread->parent(), withParent ? owner : QCoreApplication::instance());
    thread->start();
    QVERIFY(started.tryAcquire(1, GenerousMs));

    LogCapture log;
    if (withParent) {
        delete owner;
        QVERIFY(thread.isNull());
    } else {
        // aboutToQuit is a private signal and cannot be emitted from here, so it is invoked by
        // name. The direct connection runs it before the call returns, and the application does
        // not quit.
        QVERIFY(QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit",
                                          Qt::DirectConnection));
        QVERIFY(thread->wait(GenerousMs));
        // Nobody else deletes it in this row before the application object itself goes.
        delete thread;
    }

    QVERIFY(sawInterruption.load());
    QVERIFY(log.contains(QStringLiteral("PollingThread Thread is still running on "
                                        "lastChanceBeforeDestroyed call!"),
                         LogInfo));
    // The worker ended inside the owner's 3000 ms: the destructor found nothing to stop.
    QVERIFY(!log.contains(QStringLiteral("Destructor call!")));
}

void TestThreads::lastChanceOnIdleThreadIsSilent()
{
    QSemaphore started;
    std::atomic<bool> sawInterruption{false};
    QObject owner;
    auto *thread = new PollingThread(&owner, &started, &sawInterruption);
    LogCapture log;
    // The thread was never started, so there is nothing to interrupt or wait for and nothing to
    // log.
    thread->lastChanceBeforeDestroyed();
    QVERIFY(log.records().isEmpty());
}

void TestThreads::destructorWaitsForRunningThread_data()
{
    // The log line that lets the function complete, and whether the late line is expected.
    QTest::addColumn<QString>("gateLine");
    // In the first row the gate opens on the destructor's first line, so the function ends inside
    // the 3000 ms and the late line never comes. In the second row the late line itself opens the
    // gate, so the wait has to run out first.
    QTest::addColumn<bool>("runsPastStopWait");
    QTest::newRow("ends within the stop wait") << QStringLiteral("Destructor call!") << false;
    QTest::newRow("runs past the stop wait")
        << QStringLiteral("3000 ms after the interruption request!") << true;
}

void TestThreads::destructorWaitsForRunningThread()
{
    // The function ignores interruption; a log line of the destructor opens its gate, so the
    // function can only complete if the destructor waits instead of killing the thread.
    QFETCH(QString, gateLine);
    QFETCH(bool, runsPastStopWait);
    QSemaphore gate;
    QSemaphore started;
    std::atomic<bool> completed{false};
    LogCapture log;
    // The sink holds the local gate by reference, so it must be removed before this test returns.
    // The destructor's messages reach it while that destructor is still waiting.
    const int sink = Logger::instance().addSink([&gate, gateLine](const LogRecord &record) {
        if (record.text().contains(gateLine))
            gate.release();
    });

    auto *thread = new GenericThread;
    // Set before start(), as run() needs it. The locals captured by reference stay valid because
    // deleting the thread waits for the function to end.
    thread->mFunction = [&](QVariant &) {
        started.release();
        // The time limit turns a gate that never opens into a failed check instead of a hang.
        if (gate.tryAcquire(1, GenerousMs))
            completed.store(true);
    };
    thread->start();
    QVERIFY(started.tryAcquire(1, GenerousMs));
    // Blocks until the function has ended, which is why completed can be read right afterwards.
    delete thread;
    Logger::instance().removeSink(sink);

    QVERIFY(completed.load());
    QVERIFY(log.contains(QStringLiteral("GenericThread Thread is still running on Destructor call!"),
                         LogProgrammingError));
    // Compared with the expected flag, so the late line must be there in one row and absent in the
    // other.
    QCOMPARE(log.contains(QStringLiteral("GenericThread Thread is still running 3000 ms after the "
                                         "interruption request!"),
                          LogProgrammingError),
             runsPastStopWait);
}

void TestThreads::deleteOnFinished_data()
{
    QTest::addColumn<bool>("terminated");
    // A thread ended through terminate() is expected to stay alive as an object, even with
    // deletion on finish enabled.
    QTest::addColumn<bool>("deleted");
    QTest::newRow("ends after interruption") << false << true;
    QTest::newRow("terminated") << true << false;
}

void TestThreads::deleteOnFinished()
{
    QFETCH(bool, terminated);
    QFETCH(bool, deleted);
    QSemaphore started;
    std::atomic<bool> sawInterruption{false};
    QPointer<PollingThread> thread = new PollingThread(nullptr, &started, &sawInterruption);
    thread->enableThreadDeleteOnFinished(true);
    thread->start();
    QVERIFY(started.tryAcquire(1, GenerousMs));

    if (terminated)
        thread->terminate();
    else
        thread->requestInterruption();
    QVERIFY(thread->wait(GenerousMs));
    // Holds for both rows: terminate() also lets run() see the interruption and leave its loop.
    QVERIFY(sawInterruption.load());

    QCoreApplication::processEvents();
    // deleteLater() posts a DeferredDelete event that processEvents() may leave pending; asking
    // for that event type carries the deletion out now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(thread.isNull(), deleted);
    // Does nothing when the thread has already deleted itself, as a null QPointer yields a null
    // pointer.
    delete thread;
}

void TestThreads::enablingDeleteOnFinishedTwiceKeepsOneConnection()
{
    QSemaphore started;
    std::atomic<bool> sawInterruption{false};
    QObject owner;
    auto *thread = new PollingThread(&owner, &started, &sawInterruption);
    // The class may have connections of its own to finished(), so the checks count from this
    // number and not from zero.
    const int own = thread->finishedReceivers();
    thread->enableThreadDeleteOnFinished(true);
    thread->enableThreadDeleteOnFinished(true);
    // One more than before, not two: a second connection would stay behind when the feature is
    // switched off.
    QCOMPARE(thread->finishedReceivers(), own + 1);
    thread->enableThreadDeleteOnFinished(false);
    QCOMPARE(thread->finishedReceivers(), own);
}

void TestThreads::mainWaitForCondition_data()
{
    QTest::addColumn<QString>("how");
    // The wake comes before the thread is even started, so it has to be remembered; a bare
    // condition variable would lose it and the wait would never end.
    QTest::newRow("wake sent before the wait") << "wake-first";
    QTest::newRow("wake while waiting") << "wake";
    QTest::newRow("interruption while waiting") << "interrupt";
}

void TestThreads::mainWaitForCondition()
{
    QFETCH(QString, how);
    QObject owner;
    auto *thread = new WaitingThread(&owner);
    if (how == QLatin1String("wake-first"))
        thread->mainWake();
    thread->start();
    QVERIFY(thread->ready.tryAcquire(1, GenerousMs));
    // The thread has announced itself but may not be waiting yet, so here too an early wake must
    // not be lost.
    if (how == QLatin1String("wake"))
        thread->mainWake();
    else if (how == QLatin1String("interrupt"))
        thread->requestInterruption();

    QVERIFY(thread->wait(GenerousMs));
    QVERIFY(thread->returned.load());
}

void TestThreads::threadableTreeFollowsThread()
{
    // The tree is a with children b, c and gone, and d below b. Deleting gone before the thread is
    // involved must leave a with two children.
    Work a, b, c, d;
    auto *gone = new Work;
    a.addThreadableChild(&b);
    a.addThreadableChild(&c);
    a.addThreadableChild(gone);
    b.addThreadableChild(&d);
    delete gone;

    // Declared after the work objects, so the owner and its thread are destroyed before them.
    QObject owner;
    auto *thread = new HeldThread(&owner);
    thread->start();
    QVERIFY(thread->ready.tryAcquire(1, GenerousMs));
    thread->addThreadableChild(a);
    // Adding the same root again must not register anything twice.
    thread->addThreadableChild(a);

    const QList<Work *> tree{&a, &b, &c, &d};
    QList<Threadable *> registered;
    for (const QPointer<Threadable> &p : thread->mThreadables)
        registered << p.data();
    // The size finds duplicates, the set below finds wrong or missing members; neither check is
    // enough alone.
    QCOMPARE(registered.size(), 4);
    QCOMPARE(QSet<Threadable *>(registered.begin(), registered.end()),
             (QSet<Threadable *>{&a, &b, &c, &d}));
    QCOMPARE(a.mThreadableChildren.size(), 2);

    for (Work *w : tree)
        QVERIFY(!w->isInterruptionRequested());
    // The thread keeps running after this request, which matters because QThread reports no
    // interruption once a thread has finished.
    thread->requestInterruption();
    for (Work *w : tree)
        QVERIFY(w->isInterruptionRequested());
    thread->release.release();
    QVERIFY(thread->wait(GenerousMs));
}

void TestThreads::threadableChildren()
{
    QObject owner;
    auto *thread = new WaitingThread(&owner);
    Work parent, child, late;
    parent.addThreadableChild(&child);
    // A repeated add is ignored, so the child is listed once.
    parent.addThreadableChild(&child);
    QCOMPARE(parent.mThreadableChildren.size(), 1);
    QVERIFY(child.mThread.isNull());

    // Adding the parent hands the thread on to children it already has; a child added later gets
    // it from the parent at once.
    thread->addThreadableChild(parent);
    QCOMPARE(child.mThread.data(), thread);
    parent.addThreadableChild(&late);
    QCOMPARE(late.mThread.data(), thread);
    QCOMPARE(parent.mThreadableChildren.size(), 2);
}

void TestThreads::progressGoesThroughLiveThreadOnly()
{
    Work work;
    auto *thread = new WaitingThread;
    QSignalSpy spy(thread, &Thread::progressThread);

    // Without a thread the message goes nowhere and the call simply returns.
    work.emitThreadProgressMessages(QStringLiteral("detached"), QString());
    QCOMPARE(spy.count(), 0);

    thread->addThreadableChild(work);
    work.emitThreadProgressMessages(QStringLiteral("Uploading"), QStringLiteral("page.html"));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0), (QVariantList{QStringLiteral("Uploading"), QStringLiteral("page.html")}));

    delete thread;
    QVERIFY(work.mThread.isNull());
    QVERIFY(!work.isInterruptionRequested());
    // There is no check after this call: it has to return without using the deleted thread.
    work.emitThreadProgressMessages(QStringLiteral("after"), QString());
}

void TestThreads::runInGenericThreadDeliversOnceAndDeletes()
{
    Receiver receiver;
    QPointer<GenericThread> thread = GenericThread::runInGenericThread(
        [](QVariant &result) { result = 42; }, &receiver, SLOT(onResult(QVariant)));
    QVERIFY(thread);
    QCOMPARE(thread->parent(), QCoreApplication::instance());

    // Keeps the event loop turning while it waits, which the queued result and the deletion of the
    // thread both need.
    QTRY_VERIFY_WITH_TIMEOUT(thread.isNull(), GenerousMs);
    // One more turn would bring in a second delivery, which the comparison with a single value
    // would then catch.
    QCoreApplication::processEvents();
    QCOMPARE(receiver.values, QVariantList{42});
    QCOMPARE(receiver.threads.value(0), QThread::currentThread());
}

enum OwnerGoes { OwnerStays, OwnerGoesBeforeQuestionShown, OwnerGoesWhileQuestionShown };
// Needed to use the enum as a test data column.
Q_DECLARE_METATYPE(OwnerGoes)

void TestThreads::questionOfWorker_data()
{
    QTest::addColumn<OwnerGoes>("ownerGoes");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("asked");
    QTest::newRow("answered on the owner's thread") << OwnerStays << 1 << 1;
    QTest::newRow("owner destroyed before it is shown") << OwnerGoesBeforeQuestionShown << 0 << 0;
    // The question itself returns true, yet the worker gets 0: once the owner is gone, the answer
    // counts as a refusal.
    QTest::newRow("owner destroyed while it is shown") << OwnerGoesWhileQuestionShown << 0 << 1;
}

// The owner's thread waits for the worker when the owner goes: a worker waiting for an answer
// from that thread must give up, as a refusal, instead of both waiting for ever.
void TestThreads::questionOfWorker()
{
    QFETCH(OwnerGoes, ownerGoes);
    QFETCH(int, answer);
    QFETCH(int, asked);
    std::atomic<int> given{-1};
    // A plain int is enough because the question runs on this thread, as the check on shownOn
    // confirms.
    int shown = 0;
    QList<QThread *> shownOn;
    QPointer<QObject> owner = new QObject;
    const auto question = [&] {
        ++shown;
        shownOn << QThread::currentThread();
        // The owner goes while the worker is still inside ask() waiting for this very call to
        // return.
        if (ownerGoes == OwnerGoesWhileQuestionShown)
            delete owner;
        return true;
    };
    QPointer<AskingThread> thread = new AskingThread(owner, question, &given);
    LogCapture log;
    thread->start();
    QVERIFY(thread->asking.tryAcquire(1, GenerousMs));

    // No events have been processed since start(), so the question cannot have been shown yet.
    if (ownerGoes == OwnerGoesBeforeQuestionShown)
        delete owner;
    // Turns the event loop, which is what lets the question run on this thread.
    QTRY_VERIFY_WITH_TIMEOUT(given.load() != -1, GenerousMs);
    // The thread is deleted along with its owner, so the null test has to come before
    // isFinished().
    QTRY_VERIFY_WITH_TIMEOUT(thread.isNull() || thread->isFinished(), GenerousMs);
    QCoreApplication::processEvents();

    QCOMPARE(given.load(), answer);
    QCOMPARE(shown, asked);
    for (QThread *on : qAsConst(shownOn))
        QCOMPARE(on, QCoreApplication::instance()->thread());
    QCOMPARE(thread.isNull(), ownerGoes != OwnerStays);
    // It ended within the owner's 3000 ms: nothing was left for the destructor to stop.
    QVERIFY(!log.contains(QStringLiteral("Destructor call!")));
    // Matters only when the owner stayed, where it takes the finished thread with it; otherwise
    // the pointer is already null.
    delete owner;
}

// Creates the QCoreApplication that serves as default parent for threads and as source of
// aboutToQuit.
QTEST_GUILESS_MAIN(TestThreads)
#include "tst_threads.moc"
