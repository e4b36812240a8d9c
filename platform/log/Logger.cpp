/*
 * Writes each record to up to three places under one mutex: the log file, standard error and the
 * sinks. The same mutex guards the file, the mask and the sink map, so lines of several threads do
 * not mix and a sink is not removed while it runs.
 */
#include "Logger.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>

#include <cstdio>

Logger &Logger::instance()
{
    static Logger logger;
    return logger;
}

Logger::Logger() = default;

Logger::~Logger()
{
    delete mFile;
}

bool Logger::setLogFile(const QString &path, QString *reason)
{
    QMutexLocker locker(&mMutex);
    // The old file is closed first, so after a failed open there is no log file.
    delete mFile;
    mFile = nullptr;
    if (path.isEmpty())
        return true;
    // A folder that cannot be made shows as a failed open below.
    QDir().mkpath(QFileInfo(path).absolutePath());
    auto *file = new QFile(path);
    if (!file->open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
        if (reason)
            *reason = file->errorString();
        delete file;
        return false;
    }
    mFile = file;
    return true;
}

QString Logger::logFile() const
{
    QMutexLocker locker(&mMutex);
    return mFile ? mFile->fileName() : QString();
}

void Logger::setTypeMask(int mask)
{
    QMutexLocker locker(&mMutex);
    mTypeMask = mask;
}

int Logger::addSink(Sink sink)
{
    QMutexLocker locker(&mMutex);
    // Ids only count up, so an old id does not remove a newer sink.
    const int id = mNextSinkId++;
    mSinks.emplace(id, std::move(sink));
    return id;
}

void Logger::removeSink(int id)
{
    QMutexLocker locker(&mMutex);
    mSinks.erase(id);
}

void Logger::write(const LogRecord &record)
{
    QMutexLocker locker(&mMutex);
    const QByteArray line = record.formatted().toUtf8() + '\n';
    if (mFile && (record.type & mTypeMask)) {
        mFile->write(line);
        mFile->flush();
    }
    // The type mask does not apply here.
    if (record.type & LogProgrammingError) {
        std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
        std::fflush(stderr);
    }
    // Sinks run with the mutex held, which is not recursive: a sink must not log or call the
    // Logger.
    for (const auto &entry : mSinks)
        entry.second(record);
}
