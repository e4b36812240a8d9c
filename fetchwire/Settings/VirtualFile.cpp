/*
 * Builds, copies and compares entries of a remote listing. The two long constructors differ in
 * where the name comes from and both end in init(), which resets the properties before storing the
 * name and the directory flag. Copying goes through copyFrom(), which uses the virtual setters for
 * the lock and content-type values.
 */
#include "VirtualFile.h"

#include <QUrl>

VirtualFile::VirtualFile() = default;

VirtualFile::VirtualFile(const QString &name, int, const QString &, const QString &, qint64,
                         const QDateTime &, const QDateTime &, bool directory, bool, bool, bool, bool,
                         bool)
{
    init(name, 0, QString(), QString(), 0, QDateTime(), QDateTime(), directory, false, false, false,
         false, false);
}

VirtualFile::VirtualFile(const QUrl &url, int, const QString &, const QString &, qint64,
                         const QDateTime &, const QDateTime &, bool directory, bool, bool, bool, bool,
                         bool)
{
    // A path ending in "/dir/a%20b.txt" gives "a b.txt"; one ending in "/" has no file name, so
    // the name is empty.
    init(url.fileName(QUrl::FullyDecoded), 0, QString(), QString(), 0, QDateTime(), QDateTime(),
         directory, false, false, false, false, false);
}

VirtualFile::VirtualFile(const VirtualFile &other)
{
    copyFrom(other);
}

VirtualFile &VirtualFile::operator=(const VirtualFile &other)
{
    if (this != &other)
        copyFrom(other);
    return *this;
}

void VirtualFile::copyFrom(const VirtualFile &other)
{
    mName = other.mName;
    mDirectory = other.mDirectory;
    // The setters are virtual: when assigning to a derived object its overrides run, while in the
    // copy constructor the versions of this class do. A new member must be added here, as the copy
    // operations are written by hand.
    setLocked(other.mLocked);
    setLockTimeOut(other.mLockTimeOut);
    setLockToken(other.mLockToken);
    setLockOwner(other.mLockOwner);
    setContentType(other.mContentType);
}

void VirtualFile::setLocked(bool locked)
{
    mLocked = locked;
}

void VirtualFile::setLockTimeOut(qint64 timeOut)
{
    mLockTimeOut = timeOut;
}

void VirtualFile::setLockToken(const QString &token)
{
    mLockToken = token;
}

void VirtualFile::setLockOwner(const QString &owner)
{
    mLockOwner = owner;
}

void VirtualFile::setContentType(const QString &contentType)
{
    mContentType = contentType;
}

bool VirtualFile::operator==(const VirtualFile &other) const
{
    return mName == other.mName && mLocked == other.mLocked && mLockTimeOut == other.mLockTimeOut
           && mLockToken == other.mLockToken && mLockOwner == other.mLockOwner
           && mContentType == other.mContentType;
}

void VirtualFile::init(const QString &name, int, const QString &, const QString &, qint64,
                       const QDateTime &, const QDateTime &, bool directory, bool, bool, bool, bool,
                       bool)
{
    // The reset must come first: it sets mDirectory to false and would wipe the flag stored below.
    initProperties();
    mName = name;
    mDirectory = directory;
}

void VirtualFile::initProperties()
{
    mLocked = false;
    mLockTimeOut = 0;
    mLockOwner.clear();
    mDirectory = false;
}
