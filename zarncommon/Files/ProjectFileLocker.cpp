/*
 * Makes sure a project folder exists, then takes a lock file in it without waiting. The lock lives
 * as long as the QLockFile object held here, so the next successful opening, unlock() or
 * destruction releases it.
 */
#include "ProjectFileLocker.h"

#include "FileUtils.h"

#include <QDir>
#include <QHostInfo>
#include <QLockFile>

ProjectFileLocker::ProjectFileLocker() = default;

// Defined here, where QLockFile is a complete type: unique_ptr needs that to delete the lock.
ProjectFileLocker::~ProjectFileLocker() = default;

bool ProjectFileLocker::openNewProjectFolder(const QString &folder, const QString &projectName, QString *err)
{
    if (folder.isEmpty())
        return false;
    QString path = folder;
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    if (!FileUtils::fileMkPath(path, err))
        return false;
    if (!QDir(path).exists())
        return true;

    auto lockFile = std::make_unique<QLockFile>(path + QStringLiteral("lockfile"));
    if (lockFile->tryLock(0)) {
        // The assignment destroys the former QLockFile, which frees the folder opened before. When
        // tryLock fails this line is not reached, so the former lock stays held.
        mLockFile = std::move(lockFile);
        return true;
    }

    const QLockFile::LockError error = lockFile->error();
    QString reason;
    if (error == QLockFile::LockFailedError)
        reason = QStringLiteral("The lock could not be acquired because another process holds it");
    else if (error == QLockFile::PermissionError)
        reason = tr("The lock file could not be created, for lack of permissions in the parent directory.");
    else
        reason = tr("Another error happened, for instance a full partition prevented writing out the lock file");
    if (!err)
        return false;
    if (error == QLockFile::LockFailedError) {
        *err = tr("Project %1 already opened !").arg(projectName) + QLatin1Char('\n')
               + QStringLiteral("Folder : %1").arg(path);
    } else {
        *err = tr("Lock failed on '%1' : error=%2  folder=%3 machinehost=%4")
                   .arg(projectName, reason, path, QHostInfo::localHostName());
    }
    return false;
}

bool ProjectFileLocker::unlock()
{
    mLockFile.reset();
    return true;
}
