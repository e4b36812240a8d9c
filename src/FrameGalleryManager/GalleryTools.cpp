#include "GalleryTools.h"

#include "EntityRefGallery.h"
#include "GalleryObject.h"
#include "platform/log/Log.h"
#include "src/Core/Project/Project.h"
#include "src/FrameCentralizedComponentExplorer/CentralizedComponentTools.h"
#include "zarncommon/Files/FileUtils.h"
#include "zarncommon/Images/ImageUtils.h"
#include "zarncommon/Text/StringUtils.h"

#include <QDir>
#include <QFile>

bool GalleryTools::isPlainName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

QStringList GalleryTools::galleryKeys(const Project *project)
{
    return CentralizedComponentTools::entityFolders(project);
}

bool GalleryTools::initGalleryTitle(const Project *project, const QString &key)
{
    const QString root = CentralizedComponentTools::entitiesRootPath(project);
    if (root.isEmpty() || !isPlainName(key))
        return false;
    QStringList titles;
    const QStringList keys = CentralizedComponentTools::entityFolders(project);
    for (const QString &other : keys) {
        VFileData data;
        if (other != key && data.readFile(root + other))
            titles << data.title;
    }
    const QString title = StringUtils::findNoExistantName(titles, text(3), QStringLiteral(" (%1)"), QString());
    return VFileData(key, QString(), title, QString()).writeFile(root + key);
}

QString GalleryTools::galleryFolder(const Project *project, const QString &key)
{
    if (!project || !isPlainName(key))
        return QString();
    const QString folder = project->keyPath(Project::AlbumsFolder, key);
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/');
}

QString GalleryTools::galleryFolderOfRef(const Project *project, const EntityRefGallery *reference)
{
    return reference ? galleryFolder(project, reference->key()) : QString();
}

QString GalleryTools::photoFilePath(const Project *project, const QString &key, const QString &fileName)
{
    const QString folder = galleryFolder(project, key);
    return folder.isEmpty() || !isPlainName(fileName) ? QString() : folder + fileName;
}

QString GalleryTools::versionFilePath(const Project *project, const QString &key)
{
    const QString folder = galleryFolder(project, key);
    return folder.isEmpty() ? QString() : folder + QStringLiteral("version.txt");
}

int GalleryTools::galleryVersion(const Project *project, const QString &key)
{
    const QString path = versionFilePath(project, key);
    if (path.isEmpty())
        return 0;
    return QString::fromLatin1(FileUtils::readFileContent(path, false)).toInt();
}

bool GalleryTools::incrementVersion(const Project *project, const QString &key)
{
    const QString path = versionFilePath(project, key);
    if (path.isEmpty())
        return false;
    const int version = galleryVersion(project, key) + 1;
    return FileUtils::writeFileContent(path, QByteArray::number(version));
}

VFileData GalleryTools::galleryVData(const QString &key)
{
    VFileData data;
    const QString root = CentralizedComponentTools::entitiesRootPath(Project::instance());
    if (root.isEmpty() || !isPlainName(key) || !data.readFile(root + key))
        data = VFileData(key, QString(), QString(), QString());
    // An album without title shows its key.
    data.fileName = key;
    return data;
}

QStringList GalleryTools::galleryImageFiles(const Project *project, const QString &key)
{
    const QString folder = galleryFolder(project, key);
    if (folder.isEmpty())
        return QStringList();
    QStringList filters;
    const QStringList suffixes = ImageUtils::imageExtensionsAccordingImageFormat(
        {QStringLiteral("jpeg"), QStringLiteral("svg")});
    for (const QString &suffix : suffixes)
        filters << QStringLiteral("*.%1").arg(suffix);
    QDir dir(folder);
    dir.setNameFilters(filters);
    // Without QDir::CaseSensitive the filters match "photo.JPG" too.
    dir.setFilter(QDir::Files | QDir::NoDotAndDotDot);
    dir.setSorting(QDir::Unsorted);
    return dir.entryList();
}

bool GalleryTools::duplicateGallery(Project *project, EntityRefGallery *reference)
{
    if (!reference)
        return false;
    const QString newKey = CentralizedComponentTools::createEntityFolder(project);
    if (newKey.isEmpty())
        return false;
    EntityRefGallery copy;
    copy.setKey(newKey);
    const QString source = galleryFolderOfRef(project, reference);
    const QString target = galleryFolderOfRef(project, &copy);
    initGalleryTitle(project, newKey);
    // The reference moves to the new album whatever is copied: two components never share one,
    // and one without album gets a new, empty album.
    const bool hasAlbum = !reference->key().isEmpty();
    if (hasAlbum && (source.isEmpty() || !QFileInfo(source).isDir())) {
        SLLOG(LogFailure) << QStringLiteral("GalleryTools::duplicateGallery") << QStringLiteral("no album to copy")
                          << reference->key();
    } else if (hasAlbum && (target.isEmpty() || !FileUtils::copyDir(source, target, true))) {
        SLLOG(LogFailure) << QStringLiteral("GalleryTools::duplicateGallery") << QStringLiteral("can't copy")
                          << source << target;
    }
    // Only the album changes: the sizes and scaling the user chose for it stay.
    reference->setKey(newKey);
    return true;
}

bool GalleryTools::touchGalleryPhotos(const Project *project, const QString &key, QString *error)
{
    GalleryObject album;
    if (!album.load(key, project))
        return false;
    album.incrementModificationPhotos();
    return album.save(key, project, error);
}

QString GalleryTools::galleryPublishedFolder(const Project *project, const QString &key, const QString &name)
{
    const QString albums = Project::buildPath(project, Project::AlbumsFolderName);
    const QString folderName = name.isEmpty() ? QStringLiteral("link") : name;
    return (albums.isEmpty() ? QStringLiteral("sl_p_albums/") : albums) + key + QLatin1Char('/') + folderName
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

QString GalleryTools::cssFileName()
{
    return QStringLiteral("gallery.css");
}

QString GalleryTools::text(int index)
{
    switch (index) {
    case 0:
        return tr("No gallery in project, You can create a new gallery");
    case 1:
        return tr("You can add photo to gallery");
    case 2:
        return tr("Create a new gallery");
    case 3:
        return tr("New gallery");
    default:
        return QStringLiteral("***");
    }
}
