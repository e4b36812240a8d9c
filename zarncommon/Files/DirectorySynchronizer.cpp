/*
 * Mirrors file changes from a source folder into a target folder. startWatcher() fixes both
 * folders and starts the watcher, whose signals lead to the two handlers; each maps the changed
 * path with targetPath(), copies or removes the matching target file and reports through log() or
 * error(). fullSync() works on the folders it is given and neither reads nor changes the watched
 * pair.
 */
#include "DirectorySynchronizer.h"

#include "DirectoryWatcher.h"
#include "FileUtils.h"
#include "platform/log/Log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Absolute, so that it matches the absolute paths the watcher reports for sub-folders.
QString cleanedAbsolute(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

} // namespace

DirectorySynchronizer::DirectorySynchronizer(QObject *parent)
    : QObject(parent)
    , mWatcher(new DirectoryWatcher(this))
{
    connect(mWatcher, &DirectoryWatcher::deletedFile, this, &DirectorySynchronizer::onFileDeleted);
    connect(mWatcher, &DirectoryWatcher::addedFiles, this, &DirectorySynchronizer::onFileAddedOrModified);
    connect(mWatcher, &DirectoryWatcher::modifiedFile, this, &DirectorySynchronizer::onFileAddedOrModified);
}

bool DirectorySynchronizer::startWatcher(const QString &source, const QString &target)
{
    // Set before setPath(), because the handlers need both folders as soon as the watcher reports
    // a change.
    mSource = cleanedAbsolute(source);
    mTarget = cleanedAbsolute(target);
    checkDirs();
    if (!mWatcher->setPath(mSource)) {
        const QString text = QStringLiteral("Watcher fail");
        emit error(text);
        SLLOG(LogProgrammingError) << text;
        return false;
    }
    return true;
}

bool DirectorySynchronizer::fullSync(const QString &source, const QString &target)
{
    if (FileUtils::copyDir(source, target, false))
        return true;
    SLLOG(LogProgrammingError) << "FullSync fail";
    return false;
}

bool DirectorySynchronizer::checkDirs()
{
    if (!QFileInfo(mSource).isDir()) {
        const QString text = mSource + QStringLiteral(" doesn't exist");
        emit error(text);
        SLLOG(LogProgrammingError) << text;
    }
    return true;
}

QString DirectorySynchronizer::targetPath(const QString &path) const
{
    // Only the leading source folder is replaced: the same text deeper in the path stays.
    const QString prefix = mSource.endsWith(QLatin1Char('/')) ? mSource : mSource + QLatin1Char('/');
    // Cleaning first resolves "..", so a path leading out of the source fails the prefix test.
    const QString cleaned = QDir::cleanPath(path);
    if (mSource.isEmpty() || !cleaned.startsWith(prefix)) {
        SLLOG(LogProgrammingError) << "path outside the source folder" << path << mSource;
        return QString();
    }
    // With source /data/src and target /backup, /data/src/a/b.txt loses the 10 characters of
    // /data/src/ and becomes /backup/a/b.txt. The slash in the prefix keeps /data/src2 out.
    return QDir::cleanPath(mTarget + QLatin1Char('/') + cleaned.mid(prefix.size()));
}

void DirectorySynchronizer::onFileAddedOrModified(const QString &path)
{
    const QString target = targetPath(path);
    // Empty means the path lies outside the source or is the source folder itself, so nothing may
    // be touched.
    if (target.isEmpty())
        return;
    // The copy makes the target's folders.
    if (FileUtils::forceCopy(path, target))
        emit log(QStringLiteral("[MOD] %1").arg(target));
    else
        emit error(QStringLiteral("unable to copy ") + path);
}

void DirectorySynchronizer::onFileDeleted(const QString &path)
{
    const QString target = targetPath(path);
    if (target.isEmpty())
        return;
    // Removes files only; a target that is already gone also ends in error().
    if (QFile::remove(target))
        emit log(QStringLiteral("[DEL] %1").arg(target));
    else
        emit error(QStringLiteral("unable to remove ") + target);
}
