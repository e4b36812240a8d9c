#pragma once

// A stand-in for a generation worker, shared by the tests of what a running worker refuses.

#include "src/WebSynchronization/Synchronizer/Synchronizer.h"

#include <QThread>
#include <QtTest>

#include <atomic>

// A worker whose thread runs until released, generating or only uploading.
class FakeWorker : public Synchronizer
{
public:
    ~FakeWorker() override { release(); }

    void startRun(bool generating)
    {
        mGenerating = generating;
        mReleased = false;
        start();
        QVERIFY(QTest::qWaitFor([this] { return isRunning() && mStarted; }, 5000));
    }
    void release()
    {
        mReleased = true;
        wait();
    }

protected:
    void run() override
    {
        setRunning(mGenerating);
        mStarted = true;
        while (!mReleased)
            QThread::msleep(5);
        setRunning(false);
        mStarted = false;
    }

private:
    bool mGenerating = false;
    std::atomic<bool> mStarted{false};
    std::atomic<bool> mReleased{false};
};
