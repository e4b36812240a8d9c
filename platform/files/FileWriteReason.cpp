#include "FileWriteReason.h"

#include <QFile>

#include <cerrno>

namespace {

// Qt's text when no reason was set, in the language of the moment.
bool isKnown(const QString &reason)
{
    return !reason.isEmpty() && reason != QFile().errorString();
}

} // namespace

bool FileWriteReason::flush(QFileDevice &file, QString *reason)
{
    errno = 0;
    if (file.flush())
        return true;
    // Read before anything else can change it: the refusal of the flush's own write.
    const int system = errno;
    if (!reason)
        return false;
    if (isKnown(file.errorString()))
        *reason = file.errorString();
    else if (system != 0)
        *reason = qt_error_string(system);
    else
        *reason = of(file);
    return false;
}

QString FileWriteReason::of(QFileDevice &file)
{
    if (file.error() != QFileDevice::NoError && isKnown(file.errorString()))
        return file.errorString();
    errno = 0;
    if (file.isOpen() && !file.flush()) {
        const int system = errno;
        if (isKnown(file.errorString()))
            return file.errorString();
        if (system != 0)
            return qt_error_string(system);
    }
    return tr("the disk took only part of the file");
}
