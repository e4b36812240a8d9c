#pragma once

#include "zarncommon/zarncommon_global.h"

#include <QList>
#include <QObject>
#include <QPointer>

class Thread;

// Work object that runs inside a Thread it does not own: it asks that thread whether to stop,
// sends progress through it and hands it to the work objects below it.
class ZARNCOMMON_EXPORT Threadable : public QObject
{
    Q_OBJECT

public:
    // Attaches this object and, recursively, its live children to the thread.
    virtual void setThreadForInterrupt(Thread *thread);

protected:
    explicit Threadable(QObject *parent = nullptr);

    void addThreadableChild(Threadable *child);
    bool isInterruptionRequested() const;
    void requestInterruption();
    void emitThreadProgressMessages(const QString &text, const QString &detail);
    static void sleep(unsigned long seconds);
    static void msleep(unsigned long milliseconds);

    QPointer<Thread> mThread;
    QList<QPointer<Threadable>> mThreadableChildren;
};
