/*
 * Writes files through a hidden part beside the target and a rename, then flushes finished files
 * to disk in bulk. A write goes through makeFolders(), open(), write() or copyFrom(), and
 * commit(), in that order; the static helpers chain these steps and stop at the first that fails.
 * The bytes pass through writeData(), which gathers small pieces, to drain(), which calls the
 * system's write. A failed write is kept both in the object and in a thread-local slot, which
 * holds the first failure until it is taken. Writeback syncs the file system on a second thread
 * while files are still being committed.
 */
#include "OutputFile.h"

#include "OutputPath.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>
#include <utility>

namespace {

// Small writes gather up to this size before they reach the file.
constexpr qint64 ChunkSize = 64 * 1024;
// From this size on, a write that finds the buffer empty skips it: 5000 bytes go straight to the
// file, 300 bytes wait in mPending.
constexpr qint64 DirectWriteSize = 4 * 1024;
// From this many files on, one sync of the file system measured faster than a sync a file;
// below, a sync a file does not wait for what other programs wrote.
constexpr int FileSyncLimit = 16;
// Files committed between two syncs that a run starts while it writes: a few megabytes.
constexpr int WritebackBatch = 512;

// One per thread, so parallel writers need no lock and do not mix their failures; it must be taken
// on the thread that did the writing.
thread_local OutputFile::Failure threadFailure;
thread_local QStringList threadWarnings;

// Keeps, as the calling thread's failure, that the source of a copy is missing or cannot be
// read; returns false.
bool failUnreadableSource(const QFile &source)
{
    if (threadFailure.isEmpty()) {
        const QString path = QDir::toNativeSeparators(source.fileName());
        threadFailure.path = source.fileName();
        threadFailure.message =
            QFileInfo::exists(source.fileName())
                ? QCoreApplication::translate("Synchronizer", "The file %1 cannot be read: %2").arg(path, source.errorString())
                : QCoreApplication::translate("Synchronizer", "The file %1, which the site uses, is missing.").arg(path);
    }
    return false;
}

// Flushes one file or folder through a descriptor of its own. With dataOnly, fdatasync() leaves
// out metadata that reading the data back does not need, such as the modification time.
bool syncPath(const QString &path, int flags, bool dataOnly)
{
    const int descriptor = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    // A path that does not exist counts as synced, as there is nothing to flush; any other error
    // on opening is a failure.
    if (descriptor < 0)
        return errno == ENOENT;
    const bool synced = (dataOnly ? ::fdatasync(descriptor) : ::fsync(descriptor)) == 0;
    ::close(descriptor);
    return synced;
}

} // namespace

OutputFile::OutputFile(const QString &targetPath)
{
    setTargetPath(targetPath);
}

OutputFile::~OutputFile()
{
    // commit() closes the file whether it succeeds or not, so a file still open here was never
    // committed.
    if (isOpen()) {
        close();
        QFile::remove(fileName());
    }
}

void OutputFile::setTargetPath(const QString &targetPath)
{
    mTarget = targetPath;
    // From here on fileName() names the part, and only mTarget names the destination.
    setFileName(partPath(targetPath));
}

QString OutputFile::partPath(const QString &targetPath)
{
    if (targetPath.isEmpty())
        return QString();
    // The part sits in the target's own folder because rename() cannot cross file systems:
    // "site/a.html" gives "site/.a.html.sl-part".
    const QFileInfo target(targetPath);
    return target.path() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".sl-part");
}

bool OutputFile::makeFolders()
{
    // The missing levels, deepest last; another writer may make one at the same time.
    QList<QByteArray> missing;
    QByteArray level = QFile::encodeName(QFileInfo(mTarget).path());
    struct stat status;
    // Climbs until a level exists. With only /out present and the target /out/a/b/x.html, the list
    // becomes /out/a, /out/a/b, so each parent is made before its child.
    while (::stat(level.constData(), &status) != 0 && errno == ENOENT) {
        missing.prepend(level);
        const int slash = level.lastIndexOf('/');
        // Nothing is left to climb to: the next level would be "/" or, for a relative path, the
        // current folder.
        if (slash <= 0)
            break;
        level.truncate(slash);
    }
    for (const QByteArray &folder : qAsConst(missing)) {
        if (::mkdir(folder.constData(), 0777) != 0 && errno != EEXIST)
            return fail(errno);
    }
    return true;
}

bool OutputFile::open(OpenMode mode)
{
    // A reused object must not carry a cancel, a failure code or buffered bytes into its next
    // file.
    mCancelled = false;
    mFailureCode = 0;
    mPending.resize(0);
    if (mTarget.isEmpty())
        return false;
    if (QFile::open(mode | QIODevice::WriteOnly | QIODevice::Truncate))
        return true;
    fail(errno);
    return false;
}

bool OutputFile::copyFrom(const QString &sourcePath)
{
    QFile source(sourcePath);
    if (!isOpen())
        return false;
    if (!source.open(QIODevice::ReadOnly))
        return failUnreadableSource(source);
    // 64 KiB times 16 is 1 MiB a read. A full chunk is above DirectWriteSize, so with an empty
    // buffer writeData() passes it on without copying it.
    QByteArray chunk(int(ChunkSize) * 16, Qt::Uninitialized);
    for (;;) {
        const qint64 read = source.read(chunk.data(), chunk.size());
        if (read < 0)
            return failUnreadableSource(source);
        if (read == 0)
            break;
        if (write(chunk.constData(), read) != read)
            return false;
    }
    // Set on the part before commit(), so that the rename brings the content and its permissions
    // into place together.
    return setPermissions(source.permissions());
}

bool OutputFile::writeText(const QString &targetPath, const QString &text)
{
    OutputFile file(targetPath);
    // write() returns -1 on failure but 0 for an empty text, which is still committed, as an empty
    // file.
    return file.makeFolders() && file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0 && file.commit();
}

bool OutputFile::writeImageCopy(const ImageUtils::ImageCopy &copy, const QString &sourcePath,
                                const QString &targetPath)
{
    if (copy.kind == ImageUtils::ImageCopy::Failed)
        return copy.unreadable ? failUnreadableImage(sourcePath) : false;
    // An image cut short is still written, and the user is warned. The test for a known warning
    // keeps one source, copied several times on this thread, from being listed more than once.
    if (copy.cut) {
        const QString warning =
            QCoreApplication::translate("Synchronizer", "The image %1 is damaged: only part of it could be read.")
                .arg(QDir::toNativeSeparators(sourcePath));
        if (!threadWarnings.contains(warning))
            threadWarnings << warning;
    }
    OutputFile file(targetPath);
    if (!file.makeFolders() || !file.open(QIODevice::WriteOnly))
        return false;
    const bool written = copy.kind == ImageUtils::ImageCopy::PlainCopy
                             ? file.copyFrom(sourcePath)
                             : ImageUtils::writeImage(copy.image, &file, copy.format, copy.quality, copy.progressive);
    // After a failed write commit() is not called; the destructor then finds the file open and
    // removes the part.
    return written && file.commit();
}

bool OutputFile::failUnreadableImage(const QString &sourcePath)
{
    if (threadFailure.isEmpty()) {
        threadFailure.path = sourcePath;
        threadFailure.message =
            QCoreApplication::translate("Synchronizer", "The image %1 is damaged: it cannot be read.")
                .arg(QDir::toNativeSeparators(sourcePath));
    }
    return false;
}

bool OutputFile::copyImageFile(const QString &sourcePath, const QString &targetPath, bool keepRatio,
                               QSize maxSize, ImageUtils::OptionImageCopy options, int quality)
{
    return writeImageCopy(ImageUtils::prepareImageCopy(sourcePath, keepRatio, maxSize, options, quality), sourcePath,
                          targetPath);
}

// Bypasses the buffer of QFile, whose writes that stop part way lose the system's reason.
qint64 OutputFile::writeData(const char *data, qint64 length)
{
    // After one failure all further writes are refused until the next open(), so no later bytes
    // can follow a gap.
    if (mFailureCode != 0)
        return -1;
    // A whole document written at once goes out as it is, without a copy.
    if (mPending.isEmpty() && length >= DirectWriteSize)
        return drain(data, length) ? length : -1;
    // With 60,000 bytes pending, 3,000 more stay in memory (63,000 is below 65,536), while 8,000
    // more would send both to the file.
    if (mPending.size() + length < ChunkSize) {
        mPending.append(data, int(length));
        return length;
    }
    // The pending bytes go first, which keeps the file in the order of the calls.
    if (!drain(mPending.constData(), mPending.size()) || !drain(data, length))
        return -1;
    mPending.resize(0);
    return length;
}

bool OutputFile::drain(const char *data, qint64 length)
{
    // The system may take fewer bytes than offered: if it accepts 40,000 of 100,000, the next turn
    // offers the remaining 60,000.
    while (length > 0) {
        const ssize_t written = ::write(handle(), data, size_t(length));
        // A signal came before any byte was written, so the same bytes are offered again.
        if (written < 0 && errno == EINTR)
            continue;
        // A result of 0 sets no errno; reporting it as EIO also keeps the loop from turning
        // forever.
        if (written <= 0)
            return fail(written < 0 ? errno : EIO);
        data += written;
        length -= written;
    }
    return true;
}

bool OutputFile::fail(int code)
{
    // The first code stands, since later errors may only follow from it. The result is false in
    // every case, so callers can return fail(errno) directly.
    if (mFailureCode != 0)
        return false;
    mFailureCode = code;
    setErrorString(qt_error_string(code));
    if (threadFailure.isEmpty())
        threadFailure = {mTarget, code, QString()};
    return false;
}

bool OutputFile::commit()
{
    if (!isOpen())
        return false;
    // The tests run from left to right, so a cancelled or failed file skips the last drain.
    bool written = !mCancelled && mFailureCode == 0 && drain(mPending.constData(), mPending.size())
                   && error() == QFileDevice::NoError;
    mPending.resize(0);
    // Closed before the rename, so that an error found on closing still keeps the part from
    // replacing the target.
    close();
    written = written && error() == QFileDevice::NoError;
    // rename() replaces an existing target in one step, so a reader opens either the old file or
    // the new one.
    if (written && ::rename(QFile::encodeName(fileName()).constData(), QFile::encodeName(mTarget).constData()) == 0)
        return true;
    if (written)
        fail(errno);
    else if (mFailureCode != 0)
        setErrorString(qt_error_string(mFailureCode)); // close() cleared it
    QFile::remove(fileName());
    return false;
}

void OutputFile::cancelWriting()
{
    // Writes go on as before; the flag takes effect in commit(), which then drops the part, and
    // the next open() clears it.
    mCancelled = true;
}

QString OutputFile::failureMessage(const Failure &failure)
{
    if (!failure.message.isEmpty())
        return failure.message;
    const QString path = QDir::toNativeSeparators(failure.path);
    if (isLackOfSpace(failure.code))
        return tr("No space is left on this computer: %1 cannot be written.").arg(path);
    return tr("Cannot write %1: %2").arg(path, qt_error_string(failure.code));
}

bool OutputFile::isLackOfSpace(int code)
{
    // EDQUOT means that the user's disk quota is used up, which calls for the same advice as a
    // full disk.
    return code == ENOSPC || code == EDQUOT;
}

OutputFile::Failure OutputFile::takeThreadFailure()
{
    Failure failure;
    // The swap leaves an empty failure behind, which lets the next one on this thread be recorded.
    std::swap(failure, threadFailure);
    return failure;
}

QStringList OutputFile::takeThreadWarnings()
{
    QStringList warnings;
    std::swap(warnings, threadWarnings);
    return warnings;
}

bool OutputFile::syncWritten(const QString &root, const QStringList &files)
{
    if (files.isEmpty())
        return true;
    // 15 files are synced one by one; 16 lead to a single sync of the file system.
    if (files.size() >= FileSyncLimit)
        return syncFileSystem(root);
    bool synced = true;
    QSet<QString> folders;
    const QString top = QDir::cleanPath(root);
    for (const QString &file : files) {
        if (!OutputPath::isSafe(file))
            continue;
        const QString path = top + QLatin1Char('/') + file;
        // The call stands before the && so that it runs even after an earlier failure: the
        // remaining files are still flushed.
        synced = syncPath(path, O_RDONLY, true) && synced;
        // A folder made for the file is named in its own parent: each is synced up to the root.
        QString folder = QFileInfo(path).absolutePath();
        // For the root /out and the file a/b/x.html this notes /out/a/b, /out/a and /out. A second
        // file in a/b stops at once, because a noted folder already has its parents noted.
        while (!folders.contains(folder)) {
            folders.insert(folder);
            if (folder.size() <= top.size() || !folder.startsWith(top))
                break;
            folder = QFileInfo(folder).absolutePath();
        }
    }
    for (const QString &folder : qAsConst(folders))
        synced = syncPath(folder, O_RDONLY | O_DIRECTORY, false) && synced;
    return synced;
}

bool OutputFile::syncFileSystem(const QString &folder)
{
    const int descriptor = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Unlike in syncPath(), a missing folder is a failure here, as syncfs() needs a descriptor on
    // the file system.
    if (descriptor < 0)
        return false;
    const bool synced = ::syncfs(descriptor) == 0;
    ::close(descriptor);
    return synced;
}

// The mutex guards pending and stop. root is set before the thread starts, and descriptor belongs
// to the thread until the destructor has joined it.
struct OutputFile::Writeback::Private
{
    QByteArray root;
    int descriptor = -1;
    std::thread thread;
    std::mutex mutex;
    std::condition_variable wake;
    int pending = 0;
    bool stop = false;

    void run()
    {
        std::unique_lock<std::mutex> locker(mutex);
        for (;;) {
            // The condition is tested before sleeping, so a notification sent before the thread
            // got here is not lost.
            wake.wait(locker, [this] { return stop || pending >= WritebackBatch; });
            if (stop)
                return;
            // Reset before the sync, so that files counted while it runs go towards the next one.
            // The lock is then released, or written() would wait for the disk.
            pending = 0;
            locker.unlock();
            // The root is made by the run's first file.
            if (descriptor < 0)
                descriptor = ::open(root.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            // When the root could not be opened this sync is skipped, and the next batch tries to
            // open it again.
            if (descriptor >= 0)
                ::syncfs(descriptor);
            locker.lock();
        }
    }
};

OutputFile::Writeback::Writeback(const QString &root)
    : d(std::make_unique<Private>())
{
    d->root = QFile::encodeName(root);
}

OutputFile::Writeback::~Writeback()
{
    if (d->thread.joinable()) {
        {
            const std::lock_guard<std::mutex> locker(d->mutex);
            // Set under the mutex: otherwise the thread could test the old value, miss the
            // notification and sleep on while join() waits.
            d->stop = true;
        }
        d->wake.notify_one();
        d->thread.join();
    }
    if (d->descriptor >= 0)
        ::close(d->descriptor);
}

void OutputFile::Writeback::written(int files)
{
    bool start = false;
    {
        const std::lock_guard<std::mutex> locker(d->mutex);
        d->pending += files;
        // 300 files, then 250, make 550 and start a sync. Until the thread resets the count,
        // further calls merely notify it again.
        start = d->pending >= WritebackBatch;
    }
    if (!start)
        return;
    // A run that writes a few files never needs the thread.
    if (!d->thread.joinable())
        d->thread = std::thread([this] { d->run(); });
    d->wake.notify_one();
}
