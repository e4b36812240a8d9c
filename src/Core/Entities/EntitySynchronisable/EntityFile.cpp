/*
 * Copies one attached file to the output and derives a modification id from the state of its
 * source. setSourcePath() has to come before synchronize(), because an empty path makes isNull()
 * true and nothing is copied.
 */
#include "EntityFile.h"

#include "platform/log/Log.h"
#include "src/WebSynchronization/SynchronizationContext.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFileInfo>
#include <QtEndian>

EntityFile::EntityFile(QObject *parent)
    : EntitySynchronisable(parent)
{
}

// Without its source the file is left out of the run: recording it as written would keep it
// from being copied once it exists, since its modification id never changes.
bool EntityFile::isNull() const
{
    if (EntitySynchronisable::isNull())
        return true;
    if (!mSourcePath.isEmpty())
        return false;
    // The mutable flag limits the log to one line per object, however often isNull() is asked.
    if (!mMissingLogged) {
        SLLOG(LogFailure) << QStringLiteral("attached file missing, not published:") << key();
        mMissingLogged = true;
    }
    return true;
}

void EntityFile::setSourcePath(const QString &path)
{
    mSourcePath = path;
    // The id is taken at this moment, so a later change to the source shows only after the path is
    // set again.
    mModificationId = sourceStamp(path);
}

int EntityFile::sourceStamp(const QString &path, qint64 seed)
{
    const QFileInfo source(path);
    if (path.isEmpty() || !source.isFile())
        return 0;
    // A 1200-byte file modified at 5000 ms hashes "1200:5000", and with seed 7 "7:1200:5000".
    QByteArray state = QByteArray::number(source.size()) + ':'
                       + QByteArray::number(source.lastModified().toMSecsSinceEpoch());
    if (seed != 0)
        state.prepend(QByteArray::number(seed) + ':');
    const QByteArray digest = QCryptographicHash::hash(state, QCryptographicHash::Md5);
    // Clearing the top bit keeps the value in the positive range of an int.
    const quint32 stamp = qFromBigEndian<quint32>(digest.constData()) & 0x7fffffffU;
    return stamp == 0 ? 1 : int(stamp);
}

int EntityFile::version() const
{
    return 16;
}

QStringList EntityFile::targetFiles(SynchronizationContext *context) const
{
    return {shortenFileName(key(), context && context->isPreview())};
}

bool EntityFile::synchronize(SynchronizationContext *context)
{
    if (isNull())
        return false;
    return copyFile(context, mSourcePath, firstTargetFile(context));
}
