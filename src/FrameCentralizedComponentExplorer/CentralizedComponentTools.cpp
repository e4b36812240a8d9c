#include "CentralizedComponentTools.h"

#include "src/Core/Project/Project.h"

#include <QDir>

QString CentralizedComponentTools::entitiesRootPath(const Project *project)
{
    return project ? project->path(Project::AlbumsFolder) : QString();
}

QStringList CentralizedComponentTools::entityFolders(const Project *project)
{
    const QString root = entitiesRootPath(project);
    if (root.isEmpty())
        return QStringList();
    QStringList folders;
    const QStringList names = QDir(root).entryList(QStringList{QStringLiteral("*")},
                                                   QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &name : names) {
        if (!name.startsWith(QLatin1Char('$')))
            folders << name;
    }
    return folders;
}
