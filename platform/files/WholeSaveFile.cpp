#include "WholeSaveFile.h"

#include <QFile>

WholeSaveFile::WholeSaveFile(const QString &name, QObject *parent)
    : QSaveFile(name, parent)
{
}

qint64 WholeSaveFile::writeData(const char *data, qint64 len)
{
    qint64 done = 0;
    while (done < len) {
        const qint64 written = QSaveFile::writeData(data + done, len - done);
        if (written <= 0)
            break;
        done += written;
    }
    if (done < len)
        mCut = true;
    if (done == 0 && len > 0)
        return -1;
    return done;
}

QString WholeSaveFile::cutReason()
{
    // Qt's text when no reason was set.
    const QString unknown = QFile().errorString();
    if (error() != NoError || mCut)
        return errorString() != unknown ? errorString() : tr("the disk took only part of the file");
    if (!flush()) {
        // A flush that the disk cut short sets no reason; flushing what is left gives it.
        if (errorString() == unknown)
            flush();
        return errorString() != unknown ? errorString() : tr("the disk took only part of the file");
    }
    if (size() < pos())
        return tr("the disk took %1 bytes of %2").arg(size()).arg(pos());
    return QString();
}

bool WholeSaveFile::commitWhole(QString *error)
{
    const QString reason = cutReason();
    if (reason.isEmpty()) {
        if (commit())
            return true;
        if (error)
            *error = errorString();
        return false;
    }
    if (error)
        *error = reason;
    // Cancelling replaces the reason, read above.
    cancelWriting();
    commit();
    return false;
}
