/*
 * Turns the raw notices of a QFileSystemWatcher into added, modified and deleted signals for the
 * files of a folder tree. setPath makes a new watcher and runs addDir once with signals blocked;
 * later directory notices run addDir again, which compares the watched files before and after to
 * find the new ones. File notices go to onFilemod. The watcher's own path lists are the record of
 * what is known, so there is no second list to keep in step.
 */
#include "DirectoryWatcher.h"

#include "FileUtils.h"
#include "platform/log/Log.h"

#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QSet>
#include <QSignalBlocker>
#include <QTimer>

namespace {

// The refused paths that are not watched anyway.
QStringList reallyRefused(const QStringList &refused, const QStringList &watched)
{
    const QSet<QString> known(watched.cbegin(), watched.cend());
    QStringList missing;
    for (const QString &path : refused) {
        if (!known.contains(path))
            missing << path;
    }
    return missing;
}

} // namespace

DirectoryWatcher::DirectoryWatcher(QObject *parent)
    : QObject(parent)
{
}

bool DirectoryWatcher::setPath(const QString &folder)
{
    // Deleting the old watcher drops its paths and connections, so the former folder is no longer
    // reported.
    delete mWatcher;
    mWatcher = new QFileSystemWatcher(this);
    connect(mWatcher, &QFileSystemWatcher::fileChanged, this, &DirectoryWatcher::onFilemod);
    connect(mWatcher, &QFileSystemWatcher::directoryChanged, this, &DirectoryWatcher::onDirMod);

    // The files found now are there already, not added.
    const QSignalBlocker blocker(this);
    mPath = folder;
    if (!QFileInfo(folder).isDir()) {
        SLLOG(LogProgrammingError) << "Wrong path";
        return false;
    }
    return addDir(folder);
}

bool DirectoryWatcher::addDir(const QString &folder)
{
    if (!mWatcher)
        return false;
    mWatcher->addPath(folder);
    const QStringList before = mWatcher->files();
    const QSet<QString> watchedBefore(before.cbegin(), before.cend());

    QStringList files;
    FileUtils::old::listFilesInFileSystem(folder, files, true, nullptr, folder);
    if (!files.isEmpty()) {
        // addPaths also returns paths that are already watched, which is normal on a rescan, so
        // those do not count as refused.
        const QStringList refused = reallyRefused(mWatcher->addPaths(files), mWatcher->files());
        if (!refused.isEmpty()) {
            SLLOG(LogProgrammingError) << "Impossible to add to Watcher :" << refused;
            return false;
        }
    }
    // The watcher drops a file that was removed or renamed away, so the same name coming back is
    // announced as added.
    for (const QString &file : mWatcher->files()) {
        if (!watchedBefore.contains(file))
            emit addedFiles(file);
    }

    QStringList folders;
    FileUtils::listDirectoriesInFileSystem(folder, folders, true);
    if (!folders.isEmpty()) {
        const QStringList refused = reallyRefused(mWatcher->addPaths(folders), mWatcher->directories());
        if (!refused.isEmpty()) {
            SLLOG(LogProgrammingError) << "Impossible to add to Watcher :" << refused;
            return false;
        }
    }
    return true;
}

void DirectoryWatcher::onFilemod(const QString &path)
{
    // fileChanged is sent for a removal too; a look at the disk tells the two apart.
    if (QFileInfo::exists(path))
        emit modifiedFile(path);
    else
        emit deletedFile(path);
}

void DirectoryWatcher::onDirMod(const QString &folder)
{
    addDir(folder);
    // Files that land just after the first notification are caught on the next turn.
    QTimer::singleShot(0, this, [this, folder] { addDir(folder); });
}
