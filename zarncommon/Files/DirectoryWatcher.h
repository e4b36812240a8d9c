#pragma once

#include "zarncommon/zarncommon_global.h"

#include <QObject>
#include <QPointer>
#include <QString>

class QFileSystemWatcher;

// Watches a folder tree and reports, one path at a time, the files that appear, change or
// disappear anywhere below it.
class ZARNCOMMON_EXPORT DirectoryWatcher : public QObject
{
    Q_OBJECT
public:
    explicit DirectoryWatcher(QObject *parent = nullptr);

    // Starts over on that folder; the files already there are not announced.
    bool setPath(const QString &folder);
    QString path() const { return mPath; }

signals:
    void deletedFile(const QString &path);
    void addedFiles(const QString &path);
    void modifiedFile(const QString &path);

private slots:
    void onDirMod(const QString &folder);
    void onFilemod(const QString &path);

private:
    bool addDir(const QString &folder);

    QPointer<QFileSystemWatcher> mWatcher;
    QString mPath;
};
