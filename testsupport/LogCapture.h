#pragma once

#include "platform/log/LogRecord.h"

#include <QList>
#include <QMutex>

// Records every log line written while it lives.
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    Q_DISABLE_COPY(LogCapture)

    QList<LogRecord> records() const;
    // Texts of the lines of one type (any type when 0).
    QStringList texts(int type = 0) const;
    // True when a line of that type (any when 0) holds the text.
    bool contains(const QString &text, int type = 0) const;
    void clear();

private:
    mutable QMutex mMutex;
    QList<LogRecord> mRecords;
    int mSinkId = 0;
};
