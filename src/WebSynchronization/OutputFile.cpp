#include "OutputFile.h"

#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

OutputFile::OutputFile(const QString &targetPath)
{
    setTargetPath(targetPath);
}

OutputFile::~OutputFile()
{
    if (isOpen()) {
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
