#include "GalleryTools.h"

#include "src/Core/Project/Project.h"
#include "src/FrameCentralizedComponentExplorer/CentralizedComponentTools.h"

QStringList GalleryTools::galleryKeys(const Project *project)
{
    return CentralizedComponentTools::entityFolders(project);
}

QString GalleryTools::galleryFolder(const Project *project, const QString &key)
{
    if (!project || key.isEmpty())
        return QString();
    const QString folder = project->keyPath(Project::AlbumsFolder, key);
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/');
}

QString GalleryTools::galleryPublishedFolder(const QString &key, const QString &name)
{
    const QString folderName = name.isEmpty() ? QStringLiteral("link") : name;
    return QStringLiteral("sl_p_albums/") + key + QLatin1Char('/') + folderName
        + QLatin1Char('/');
}

QString GalleryTools::htmlFileName(const QString &lang)
{
    return QStringLiteral("gal_%1.html").arg(lang);
}

QString GalleryTools::jsonFileName(const QString &lang)
{
    return QStringLiteral("gal_%1.json").arg(lang);
}
