#pragma once

#include "platform/slplatform_global.h"

#include <QCoreApplication>
#include <QString>

class QFileDevice;

// The system's reason of a failed write to a file. Qt 5 records none when the disk takes only
// part of a write, which is how a buffered file's last flush fails on a nearly full disk, and
// says "Unknown error". What the disk did not take is still in the file's buffer: written
// again, it is refused with the system's reason. Every writer that names a failure asks here.
class SLPLATFORM_EXPORT FileWriteReason
{
    Q_DECLARE_TR_FUNCTIONS(FileWriteReason)
public:
    // Flushes the file; false, with the system's reason in reason, when the disk refuses.
    [[nodiscard]] static bool flush(QFileDevice &file, QString *reason = nullptr);
    // Why the last write or flush of the file failed, in the system's words where it has any.
    static QString of(QFileDevice &file);
};
