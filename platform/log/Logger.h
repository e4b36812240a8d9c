#pragma once

#include "LogRecord.h"

#include <QMutex>
#include <QString>

#include <functional>
#include <map>

class QFile;

// Process-wide destination of log lines: a log file, standard error for programming errors,
// and any number of sinks (tests capture lines through one). Thread-safe.
class SLPLATFORM_EXPORT Logger
{
public:
    using Sink = std::function<void(const LogRecord &)>;

    static Logger &instance();

    // Appends every line from now on to this file (folders created); an empty path stops it.
    // False, with the system's reason in reason, when the file cannot be opened.
    [[nodiscard]] bool setLogFile(const QString &path, QString *reason = nullptr);
    QString logFile() const;

    // Only types whose bit is in the mask reach the log file (all by default).
    void setTypeMask(int mask);

    int addSink(Sink sink);
    void removeSink(int id);

    void write(const LogRecord &record);

private:
    Logger();
    ~Logger();
    Q_DISABLE_COPY(Logger)

    mutable QMutex mMutex;
    QFile *mFile = nullptr;
    int mTypeMask = 0xFF;
    int mNextSinkId = 1;
    std::map<int, Sink> mSinks;
};
