#pragma once

#include "platform/slplatform_global.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

// Log types: what a line is about.
enum LogType {
    LogInfo = 1,            // information and traces
    LogFailure = 2,         // run-time failures: files, images, parsing, transfers
    LogProgrammingError = 4,// programming errors and broken invariants
    LogProjectFailure = 8,  // project and page open or save failures
    LogTiming = 16          // timings and milestones
};

// One written log line: where it was made and the items it was fed with.
struct SLPLATFORM_EXPORT LogRecord
{
    int type = LogInfo;
    QString file;
    QString function;
    int line = 0;
    QDateTime when;
    QStringList items;

    // The items joined by one space.
    QString text() const;
    // The whole line as written to the log file.
    QString formatted() const;
};
