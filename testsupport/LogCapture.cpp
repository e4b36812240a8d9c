/*
 * Adds a sink to the shared logger for as long as the object lives and keeps each record it is
 * handed in a list under a mutex. Searches go through records(), which hands out a copy.
 */
#include "LogCapture.h"

#include "platform/log/Logger.h"

#include <QMutexLocker>

LogCapture::LogCapture()
{
    mSinkId = Logger::instance().addSink([this](const LogRecord &record) {
        QMutexLocker locker(&mMutex);
        mRecords.append(record);
    });
}

LogCapture::~LogCapture()
{
    Logger::instance().removeSink(mSinkId);
}

QList<LogRecord> LogCapture::records() const
{
    QMutexLocker locker(&mMutex);
    return mRecords;
}

QStringList LogCapture::texts(int type) const
{
    QStringList out;
    // The lock is released before this loop starts, so new lines can arrive meanwhile.
    for (const LogRecord &r : records()) {
        if (type == 0 || r.type == type)
            out << r.text();
    }
    return out;
}

bool LogCapture::contains(const QString &text, int type) const
{
    for (const QString &t : texts(type)) {
        if (t.contains(text))
            return true;
    }
    return false;
}

void LogCapture::clear()
{
    QMutexLocker locker(&mMutex);
    mRecords.clear();
}
