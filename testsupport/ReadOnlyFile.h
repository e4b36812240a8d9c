#pragma once

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>

#include <unistd.h>

// A file that neither a save nor a removal can touch while the object lives. Permissions do not
// stop root, the immutable attribute does (chattr, on ext4); another user loses the write
// permission of the file and of its folder. Everything is put back when the object goes.
class ReadOnlyFile
{
public:
    explicit ReadOnlyFile(const QString &path)
        : mPath(path)
        , mFolder(QFileInfo(path).path())
        , mFilePermissions(QFile::permissions(path))
        , mFolderPermissions(QFile::permissions(mFolder))
    {
        if (::geteuid() == 0) {
            mImmutable = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), mPath}) == 0;
            return;
        }
        QFile::setPermissions(mPath, mFilePermissions & ~kWrite);
        QFile::setPermissions(mFolder, mFolderPermissions & ~kWrite);
    }
    ~ReadOnlyFile() { release(); }
    ReadOnlyFile(const ReadOnlyFile &) = delete;
    ReadOnlyFile &operator=(const ReadOnlyFile &) = delete;

    // True when the file can be neither written nor removed.
    bool holds() const
    {
        QFile file(mPath);
        return file.exists() && !file.open(QIODevice::Append);
    }

    void release()
    {
        if (mImmutable)
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), mPath});
        mImmutable = false;
        QFile::setPermissions(mFolder, mFolderPermissions);
        QFile::setPermissions(mPath, mFilePermissions);
    }

private:
    static constexpr QFile::Permissions kWrite
        = QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup | QFile::WriteOther;

    QString mPath;
    QString mFolder;
    QFile::Permissions mFilePermissions;
    QFile::Permissions mFolderPermissions;
    bool mImmutable = false;
};
