#pragma once

#include "fetchwire/fetchwire_global.h"

#include <QDateTime>
#include <QString>

class QUrl;

// One entry of a remote listing: its name (for listing entries the full canonical path,
// ending with "/" for a folder) and whether it is a folder. The lock and content-type
// properties are carried and compared, never filled by the listing.
class FETCHWIRE_EXPORT VirtualFile
{
public:
    VirtualFile();
    // Keeps the name and the directory flag (the first flag); the other arguments are those a
    // listing gives and are not kept.
    VirtualFile(const QString &name, int, const QString &, const QString &, qint64, const QDateTime &,
                const QDateTime &, bool directory, bool, bool, bool, bool, bool);
    // The name is the URL's file name, fully decoded.
    VirtualFile(const QUrl &url, int, const QString &, const QString &, qint64, const QDateTime &,
                const QDateTime &, bool directory, bool, bool, bool, bool, bool);
    VirtualFile(const VirtualFile &other);
    VirtualFile &operator=(const VirtualFile &other);
    ~VirtualFile() = default;

    virtual void setLocked(bool locked);
    virtual void setLockTimeOut(qint64 timeOut);
    virtual void setLockToken(const QString &token);
    virtual void setLockOwner(const QString &owner);
    virtual void setContentType(const QString &contentType);

    // The directory flag takes no part.
    bool operator==(const VirtualFile &other) const;
    bool operator!=(const VirtualFile &other) const { return !(*this == other); }

    const QString &name() const { return mName; }
    bool isDir() const { return mDirectory; }
    bool isLocked() const { return mLocked; }
    qint64 lockTimeOut() const { return mLockTimeOut; }
    QString lockToken() const { return mLockToken; }
    QString lockOwner() const { return mLockOwner; }
    QString contentType() const { return mContentType; }

protected:
    void init(const QString &name, int, const QString &, const QString &, qint64, const QDateTime &,
              const QDateTime &, bool directory, bool, bool, bool, bool, bool);
    void initProperties();

private:
    void copyFrom(const VirtualFile &other);

    bool mLocked = false;
    qint64 mLockTimeOut = 0;
    QString mLockToken;
    QString mLockOwner;
    QString mContentType;
    QString mName;
    bool mDirectory = false;
};
