#pragma once

#include "zarncommon/zarncommon_global.h"

#include <QCoreApplication>
#include <QString>

#include <memory>

class QLockFile;

// Holds the lock file of the open project's folder, so that a second process opening the same
// folder is refused. One lock at most; opening another folder moves it.
class ZARNCOMMON_EXPORT ProjectFileLocker
{
    Q_DECLARE_TR_FUNCTIONS(ProjectFileLocker)
public:
    ProjectFileLocker();
    ~ProjectFileLocker();
    Q_DISABLE_COPY(ProjectFileLocker)

    // The lock held so far is released only once the new folder is locked.
    [[nodiscard]] bool openNewProjectFolder(const QString &folder, const QString &projectName, QString *err = nullptr);
    [[nodiscard]] bool unlock();

private:
    std::unique_ptr<QLockFile> mLockFile;
};
