#include "OutputFile.h"

#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace {

// Units write on the threads of a pool: each keeps its own.
thread_local QString targetWithoutSpace;

} // namespace

OutputFile::OutputFile(const QString &targetPath)
{
    setTargetPath(targetPath);
}

OutputFile::~OutputFile()
{
    if (isOpen()) {
        flush();
        noteMissingSpace();
        close();
        QFile::remove(fileName());
    }
}

void OutputFile::setTargetPath(const QString &targetPath)
{
    mTarget = targetPath;
    setFileName(partPath(targetPath));
}

QString OutputFile::partPath(const QString &targetPath)
{
    if (targetPath.isEmpty())
        return QString();
    const QFileInfo target(targetPath);
    return target.path() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".sl-part");
}

bool OutputFile::open(OpenMode mode)
{
    mCancelled = false;
    targetWithoutSpace.clear();
    if (mTarget.isEmpty())
        return false;
    return QFile::open(mode | QIODevice::WriteOnly | QIODevice::Truncate);
}

bool OutputFile::commit()
{
    if (!isOpen())
        return false;
    // A write that failed past the buffer leaves nothing to flush, and close() clears its error:
    // it is read before.
    const bool flushed = !mCancelled && flush() && error() == QFileDevice::NoError;
    if (!flushed)
        noteMissingSpace();
    // Starts writing the file to disk now, without waiting: the run's one sync at its end
    // then finds little left to do.
    if (flushed)
        ::sync_file_range(handle(), 0, 0, SYNC_FILE_RANGE_WRITE);
    close();
    const bool written = flushed && error() == QFileDevice::NoError;
    if (written && ::rename(QFile::encodeName(fileName()).constData(), QFile::encodeName(mTarget).constData()) == 0)
        return true;
    QFile::remove(fileName());
    return false;
}

void OutputFile::noteMissingSpace() const
{
    if (error() != QFileDevice::NoError && errorString() == qt_error_string(ENOSPC))
        targetWithoutSpace = mTarget;
}

QString OutputFile::takeTargetWithoutSpace()
{
    QString target;
    target.swap(targetWithoutSpace);
    return target;
}

void OutputFile::cancelWriting()
{
    mCancelled = true;
}

bool OutputFile::syncFileSystem(const QString &folder)
{
    const int descriptor = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    const bool synced = ::syncfs(descriptor) == 0;
    ::close(descriptor);
    return synced;
}
