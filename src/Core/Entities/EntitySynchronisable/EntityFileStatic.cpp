/*
 * Publishes the program's resource files under their relative paths and builds the list of units
 * from a folder. retrieveEntityFileStatics() first gathers relative paths, using
 * listFilesRecursively() for folders, and then makes one unit per path. The set of taken folders
 * is shared between calls, so a folder collected by one call is passed over by the next.
 */
#include "EntityFileStatic.h"

#include "platform/log/Log.h"

#include <QDir>

EntityFileStatic::EntityFileStatic(QObject *parent)
    : EntitySynchronisable(parent)
{
}

int EntityFileStatic::version() const
{
    // With resources version 3 this gives 17, so a new resource set changes the version of its
    // units.
    return 14 + mResourcesVersion;
}

QStringList EntityFileStatic::targetFiles(SynchronizationContext *) const
{
    return {publishedFileName(key())};
}

bool EntityFileStatic::synchronize(SynchronizationContext *context)
{
    return copyFile(context, mSourcePath, firstTargetFile(context));
}

QList<EntityFileStatic *> EntityFileStatic::retrieveEntityFileStatics(const QString &folder,
                                                                      QSet<QString> &takenFolders,
                                                                      const QString &subFolder,
                                                                      int resourcesVersion)
{
    // cleanPath() drops a trailing slash, so "web" and "web/" both become "web/".
    const QString base = QDir::cleanPath(folder) + QLatin1Char('/');
    // Hidden entries are listed too, so dot files are published. The order is unspecified, and so
    // is that of the units.
    const QFileInfoList entries =
        QDir(base).entryInfoList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Unsorted);
    QStringList collected;
    for (const QFileInfo &entry : entries) {
        const QString name = entry.fileName();
        if (name.startsWith(QLatin1Char('$')))
            continue;
        if (entry.isDir()) {
            if ((subFolder.isEmpty() || subFolder == name) && !takenFolders.contains(name)) {
                listFilesRecursively(entry.absoluteFilePath(), collected, name + QLatin1Char('/'));
                // The name is marked even when the folder held no files.
                takenFolders.insert(name);
            }
        } else if (subFolder.isEmpty()) {
            // Top-level files are not tracked, so a second call without a sub-folder lists them
            // again.
            collected << name;
        }
    }
    if (subFolder.isEmpty() && collected.isEmpty())
        SLLOG(LogProgrammingError) << QStringLiteral("retrieveEntityFileStatics")
                                   << QStringLiteral("nothing in folder ") + subFolder;

    QList<EntityFileStatic *> units;
    for (const QString &relativePath : qAsConst(collected)) {
        // The units have no parent, so the caller owns them.
        auto *unit = new EntityFileStatic;
        unit->setKey(relativePath);
        unit->setSourcePath(base + relativePath);
        unit->setResourcesVersion(resourcesVersion);
        units << unit;
    }
    return units;
}

QList<EntityFileStatic *> EntityFileStatic::retrieveFolder(const QString &folder, int resourcesVersion)
{
    // A fresh set means that no folder counts as taken.
    QSet<QString> taken;
    return retrieveEntityFileStatics(folder, taken, QString(), resourcesVersion);
}

void EntityFileStatic::listFilesRecursively(const QString &folder, QStringList &files, const QString &prefix)
{
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo &entry : entries) {
        const QString name = entry.fileName();
        // The test applies at each level, and a folder left out here takes its whole content with
        // it.
        if (name.startsWith(QLatin1Char('$')))
            continue;
        if (entry.isDir())
            listFilesRecursively(entry.absoluteFilePath(), files, prefix + name + QLatin1Char('/'));
        else
            files << prefix + name;
    }
}

QString EntityFileStatic::publishedFileName(const QString &relativePath)
{
    return relativePath;
}
