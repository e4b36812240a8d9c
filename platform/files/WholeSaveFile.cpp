/*
 * Pushes each write on until it is taken whole or refused, and lets commitWhole replace the file
 * only when cutReason finds nothing missing. The first refusal sets mCut, and its reason then
 * stands for the rest of the object's life.
 */
#include "WholeSaveFile.h"

#include "FileWriteReason.h"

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
    if (done < len && !mCut) {
        mCut = true;
        mCutReason = FileWriteReason::of(*this);
    }
    // The caller gets -1 only when nothing was taken; after 60 of 100 bytes it gets 60.
    if (done == 0 && len > 0)
        return -1;
    return done;
}

QString WholeSaveFile::cutReason()
{
    if (mCut)
        return mCutReason;
    if (error() != NoError)
        return FileWriteReason::of(*this);
    QString reason;
    if (!FileWriteReason::flush(*this, &reason))
        return reason;
    // Catches a loss that left no error: fewer bytes on disk than the write position.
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
    // After the cancel, commit only discards the temporary file.
    commit();
    return false;
}
