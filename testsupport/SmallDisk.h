#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <sys/mount.h>

// A small tmpfs mounted over a folder while alive, which fill() leaves with little room, or
// setReadOnly() makes read-only: a full or read-only disk for one folder, without touching the
// machine's own disks. Needs CAP_SYS_ADMIN.
class SmallDisk
{
public:
    SmallDisk(const QString &folder, const QByteArray &size)
        : mFolder(folder)
    {
        QDir().mkpath(folder);
        const QByteArray options = "size=" + size;
        mMounted = ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, options.constData()) == 0;
    }
    ~SmallDisk()
    {
        unbind();
        if (mMounted)
            ::umount2(QFile::encodeName(mFolder).constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    bool isMounted() const { return mMounted; }
    QString fillerPath() const { return mFolder + QStringLiteral("/.filler.bin"); }

    // Fills the disk with one file, then gives back room bytes (rounded down to whole pages).
    bool fill(qint64 room)
    {
        QFile filler(fillerPath());
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return false;
        const QByteArray block(1024 * 1024, 'x');
        while (filler.write(block) == block.size()) {
        }
        const qint64 shrunk = filler.size() / 4096 * 4096 - room / 4096 * 4096;
        return filler.resize(qMax<qint64>(0, shrunk));
    }
    bool release() { return QFile::remove(fillerPath()); }
    // A read-only file system while set: every write is refused, for root too.
    bool setReadOnly(bool readOnly)
    {
        const unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
        return mMounted && ::mount("tmpfs", QFile::encodeName(mFolder).constData(), "tmpfs", flags, nullptr) == 0;
    }

    // The disk shown at mountPoint too, as a removable disk or a share is mounted on a folder;
    // unbind() leaves that folder empty on the disk below it, while this disk keeps its files
    // for the next bindAt().
    bool bindAt(const QString &mountPoint)
    {
        if (!mMounted || !mBound.isEmpty() || !QDir().mkpath(mountPoint)
            || ::mount(QFile::encodeName(mFolder).constData(), QFile::encodeName(mountPoint).constData(), nullptr,
                       MS_BIND, nullptr) != 0)
            return false;
        mBound = mountPoint;
        return true;
    }
    bool unbind()
    {
        if (mBound.isEmpty())
            return false;
        const bool unmounted = ::umount2(QFile::encodeName(mBound).constData(), MNT_DETACH) == 0;
        mBound.clear();
        return unmounted;
    }

private:
    QString mFolder;
    QString mBound;
    bool mMounted = false;
};
