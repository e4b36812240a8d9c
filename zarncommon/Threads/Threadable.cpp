/*
 * Ties a work object to the thread that runs it and passes that tie down a tree of children.
 * mThread is a QPointer, so without a thread, or after its deletion, interruption reads as false
 * and requests and progress messages do nothing.
 */
#include "Threadable.h"

#include "Thread.h"

Threadable::Threadable(QObject *parent)
    : QObject(parent)
{
}

void Threadable::setThreadForInterrupt(Thread *thread)
{
    mThread = thread;
    if (!thread->mThreadables.contains(this))
        thread->mThreadables.append(this);

    for (auto it = mThreadableChildren.begin(); it != mThreadableChildren.end();) {
        // A deleted child leaves a null pointer behind, which is dropped here.
        if (it->isNull()) {
            it = mThreadableChildren.erase(it);
            continue;
        }
        (*it)->setThreadForInterrupt(thread);
        ++it;
    }
}

void Threadable::addThreadableChild(Threadable *child)
{
    if (!mThreadableChildren.contains(child))
        mThreadableChildren.append(child);
    // A child added before the thread is known gets it later, from setThreadForInterrupt().
    if (mThread)
        child->setThreadForInterrupt(mThread);
}

bool Threadable::isInterruptionRequested() const
{
    return mThread && mThread->isInterruptionRequested();
}

void Threadable::requestInterruption()
{
    if (mThread)
        mThread->requestInterruption();
}

void Threadable::emitThreadProgressMessages(const QString &text, const QString &detail)
{
    if (mThread)
        mThread->emitThreadProgress(text, detail);
}

void Threadable::sleep(unsigned long seconds)
{
    QThread::sleep(seconds);
}

void Threadable::msleep(unsigned long milliseconds)
{
    QThread::msleep(milliseconds);
}
