#pragma once

#include "src/sitelune_global.h"

#include "EntitySynchronisable.h"

#include <QList>
#include <QSet>

// One file of the program's web resources, copied as it is into the output root.
class SITELUNE_EXPORT EntityFileStatic : public EntitySynchronisable
{
    Q_OBJECT
public:
    explicit EntityFileStatic(QObject *parent = nullptr);

    int version() const override;
    QStringList targetFiles(SynchronizationContext *context) const override;
    bool synchronize(SynchronizationContext *context) override;

    QString sourcePath() const { return mSourcePath; }
    void setSourcePath(const QString &path) { mSourcePath = path; }
    int resourcesVersion() const { return mResourcesVersion; }
    void setResourcesVersion(int version) { mResourcesVersion = version; }

    // Units of a resource folder: with a sub-folder name, that folder unless already taken;
    // without, the top-level files and every folder not yet taken. Names starting with "$"
    // are left out.
    static QList<EntityFileStatic *> retrieveEntityFileStatics(const QString &folder, QSet<QString> &takenFolders,
                                                               const QString &subFolder, int resourcesVersion);
    static QList<EntityFileStatic *> retrieveFolder(const QString &folder, int resourcesVersion);
    static void listFilesRecursively(const QString &folder, QStringList &files, const QString &prefix);
    static QString publishedFileName(const QString &relativePath);

private:
    QString mSourcePath;
    int mResourcesVersion = 0;
};
