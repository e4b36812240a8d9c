#pragma once

#include "zarncommon/zarncommon_global.h"

#include <QObject>
#include <QString>

class DirectoryWatcher;

// Keeps a target folder a mirror of a source folder: added and changed files are copied over,
// deleted ones removed, and every action is told as a line of text.
class ZARNCOMMON_EXPORT DirectorySynchronizer : public QObject
{
    Q_OBJECT
public:
    explicit DirectorySynchronizer(QObject *parent = nullptr);

    // Mirrors changes from now on; no copy is made at start (see fullSync).
    bool startWatcher(const QString &source, const QString &target);
    // The target becomes an exact copy of the source.
    [[nodiscard]] static bool fullSync(const QString &source, const QString &target);

    QString source() const { return mSource; }
    QString target() const { return mTarget; }

signals:
    void error(const QString &text);
    void log(const QString &text);

private slots:
    void onFileDeleted(const QString &path);
    void onFileAddedOrModified(const QString &path);

private:
    bool checkDirs();
    // Empty for a path outside the source.
    QString targetPath(const QString &path) const;

    QString mSource;
    QString mTarget;
    DirectoryWatcher *mWatcher = nullptr;
};
