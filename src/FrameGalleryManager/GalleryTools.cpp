#include "GalleryTools.h"

#include "src/Core/Project/Project.h"
#include "src/common/VirtualTreeView/VFileData.h"
#include "src/FrameCentralizedComponentExplorer/CentralizedComponentTools.h"
#include "zarncommon/Text/StringUtils.h"

QStringList GalleryTools::galleryKeys(const Project *project)
{
    return CentralizedComponentTools::entityFolders(project);
}

bool GalleryTools::initGalleryTitle(const Project *project, const QString &key)
{
    const QString root = CentralizedComponentTools::entitiesRootPath(project);
    QStringList titles;
    const QStringList keys = CentralizedComponentTools::entityFolders(project);
    for (const QString &other : keys) {
        VFileData data;
        if (other != key && data.readFile(root + other))
            titles << data.title;
    }
    const QString title = StringUtils::findNoExistantName(titles, tr("New gallery"), QStringLiteral(" (%1)"), QString());
    VFileData(key, QString(), title, QString()).writeFile(root + key);
    return true;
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
