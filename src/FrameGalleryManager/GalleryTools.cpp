/*
 * Turns album keys into folders, file paths and published paths, and writes titles, versions and
 * copies of albums. Paths inside the album folder start from galleryFolder(), which answers with
 * an empty string when the project or key gives no place, and the functions built on it test for
 * that before touching a file. Title functions start from entitiesRootPath() and check the key
 * themselves. saveNewVersion() and duplicateGallery() have the change noted by GenerationHooks
 * before they write anything. No state is held here: each call reads the disk again.
 */
#include "GalleryTools.h"

#include "EntityRefGallery.h"
#include "GalleryObject.h"
#include "platform/files/WholeSaveFile.h"
#include "platform/log/Log.h"
#include "src/Core/Project/Project.h"
#include "src/Elements/GenerationHooks.h"
#include "src/FrameCentralizedComponentExplorer/CentralizedComponentTools.h"
#include "src/WebSynchronization/PageSynchroContext.h"
#include "src/WebSynchronization/SynchronizationContext.h"
#include "zarncommon/Files/FileUtils.h"
#include "zarncommon/Images/ImageUtils.h"
#include "zarncommon/Text/StringUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Copies the files of an album folder (its photos, gallery.xml and version.txt) into another;
// false at the first file not copied, error naming it and why.
bool copyAlbumFiles(const QString &source, const QString &target, QString *error)
{
    // Both folders must end in a slash, since names are joined straight onto them. Hidden files
    // are copied too, but subfolders are not entered.
    const QStringList names = QDir(source).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &name : names) {
        QString reason;
        if (FileUtils::forceCopy(source + name, target + name, &reason))
            continue;
        if (error)
            *error = FileUtils::unwrittenFileText(target + name, reason);
        return false;
    }
    return true;
}

} // namespace

bool GalleryTools::isPlainName(const QString &name)
{
    // Only the whole names "." and ".." are refused, so "..a.jpg" passes while "../a.jpg" fails on
    // its slash. A null character is refused because system calls that take C strings would end
    // the path there.
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

QStringList GalleryTools::galleryKeys(const Project *project)
{
    return CentralizedComponentTools::entityFolders(project);
}

bool GalleryTools::initGalleryTitle(const Project *project, const QString &key, QString *error)
{
    const QString root = CentralizedComponentTools::entitiesRootPath(project);
    if (root.isEmpty() || !isPlainName(key))
        return false;
    QStringList titles;
    const QStringList keys = CentralizedComponentTools::entityFolders(project);
    for (const QString &other : keys) {
        VFileData data;
        // The album's own title is left out, or titling it again would collide with itself. An
        // album whose side file cannot be read blocks no title.
        if (other != key && data.readFile(root + other))
            titles << data.title;
    }
    // text(3) is translated, so the title is stored in the interface language of the moment and
    // does not follow a later change of language.
    const QString title = StringUtils::findNoExistantName(titles, text(3), QStringLiteral(" (%1)"), QString());
    QString reason;
    if (VFileData(key, QString(), title, QString()).writeFile(root + key, &reason))
        return true;
    if (error)
        *error = FileUtils::unwrittenFileText(VFileData::vdataFilePath(root + key), reason);
    return false;
}

QString GalleryTools::galleryFolder(const Project *project, const QString &key)
{
    if (!project || !isPlainName(key))
        return QString();
    const QString folder = project->keyPath(Project::AlbumsFolder, key);
    // An empty path has to stay empty: with the slash added it would become "/", the root of the
    // file system.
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
    // toInt() gives 0 for text that is no number, so an album without a usable version file gets
    // version 1 from its first increment.
    return QString::fromLatin1(FileUtils::readFileContent(path, false)).toInt();
}

bool GalleryTools::incrementVersion(const Project *project, const QString &key, QString *error)
{
    return writeVersion(project, key, galleryVersion(project, key) + 1, error);
}

bool GalleryTools::writeVersion(const Project *project, const QString &key, int version, QString *error)
{
    const QString path = versionFilePath(project, key);
    if (path.isEmpty())
        return false;
    WholeSaveFile file(path);
    QString reason;
    if (!file.open(QIODevice::WriteOnly)) {
        reason = FileUtils::saveFileOpenError(file);
    } else {
        file.write(QByteArray::number(version));
        if (FileUtils::commitSaveFile(file, &reason))
            return true;
    }
    SLLOG(LogFailure) << QStringLiteral("GalleryTools::writeVersion") << path << reason;
    if (error)
        *error = FileUtils::unwrittenFileText(path, reason);
    return false;
}

bool GalleryTools::saveNewVersion(Project *project, const QString &key, const GalleryObject &album, QString *error)
{
    // Comes before both writes, so that a refused note leaves version and album untouched.
    if (!GenerationHooks::noteVersionedChange(project, error))
        return false;
    // The old number is kept for the way back. With version 4, 5 is written first and then the
    // album; if the album fails, 4 is written again. In the other order, a failed version write
    // would leave a changed album under its old number.
    const int version = galleryVersion(project, key);
    if (!writeVersion(project, key, version + 1, error))
        return false;
    if (album.save(key, project, error))
        return true;
    // One left higher only makes the site write the album again as it is.
    if (!writeVersion(project, key, version))
        SLLOG(LogFailure) << QStringLiteral("GalleryTools::saveNewVersion") << QStringLiteral("version left raised") << key;
    return false;
}

QString GalleryTools::galleryTitle(const Project *project, const QString &key)
{
    VFileData data;
    const QString root = CentralizedComponentTools::entitiesRootPath(project);
    if (root.isEmpty() || !isPlainName(key) || !data.readFile(root + key) || data.title.isEmpty())
        return key;
    return data.title;
}

VFileData GalleryTools::galleryVData(const QString &key)
{
    VFileData data;
    // Reads the open project, whereas galleryTitle() reads the project it is given; a run on a
    // private project needs the latter.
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
    // The order is whatever the file system returns, and addFolderImages() appends new photos in
    // it; a caller that needs a fixed order must sort.
    dir.setSorting(QDir::Unsorted);
    return dir.entryList();
}

bool GalleryTools::duplicateGallery(Project *project, EntityRefGallery *reference, QString *error)
{
    if (!reference)
        return false;
    // Every failure after the null check ends here: the key is cleared, so the copied component
    // cannot go on pointing at the original's album.
    const auto fail = [reference, error](const QString &text) {
        reference->setKey(QString());
        if (error)
            *error = text;
        return false;
    };
    QString why;
    // Noted as any album written: the page that shows the copy, once saved, publishes it.
    if (!GenerationHooks::noteVersionedChange(project, &why))
        return fail(why);
    // The new album gets its title here: an album without one is no album made whole.
    const QString newKey = CentralizedComponentTools::createEntityFolder(project, &why);
    if (newKey.isEmpty())
        return fail(why);
    // Carries the new key for the folder calls, while the reference keeps the old key that the
    // source folder is worked out from.
    EntityRefGallery copy;
    copy.setKey(newKey);
    const QString source = galleryFolderOfRef(project, reference);
    const QString target = galleryFolderOfRef(project, &copy);
    // The reference moves to the new album: two components never share one, and one without
    // album gets a new, empty album.
    const bool hasAlbum = !reference->key().isEmpty();
    // A key whose folder is gone is only logged, and the reference still moves to the new, empty
    // album. Only a copy that breaks off counts as failure, and then the new folder is removed
    // before the key is cleared.
    if (hasAlbum && (source.isEmpty() || !QFileInfo(source).isDir())) {
        SLLOG(LogFailure) << QStringLiteral("GalleryTools::duplicateGallery") << QStringLiteral("no album to copy")
                          << reference->key();
    } else if (hasAlbum && !copyAlbumFiles(source, target, &why)) {
        if (!CentralizedComponentTools::removeEntityFolder(project, &copy))
            SLLOG(LogFailure) << QStringLiteral("GalleryTools::duplicateGallery") << QStringLiteral("partial copy left")
                              << target;
        return fail(why);
    }
    // Only the album changes: the sizes and scaling the user chose for it stay.
    reference->setKey(newKey);
    return true;
}

QString GalleryTools::duplicateFailureText(const QString &why)
{
    return tr("The album could not be copied: the copied component shows no album.") + QLatin1Char('\n') + why;
}

QString GalleryTools::galleryPublishedFolder(const Project *project, const QString &key, const QString &name)
{
    const QString albums = Project::buildPath(project, Project::AlbumsFolderName);
    const QString folderName = name.isEmpty() ? QStringLiteral("link") : name;
    // With no project path to build on, the fixed folder name steps in: key "k1" and an empty name
    // then give "sl_p_albums/k1/link/".
    return (albums.isEmpty() ? QStringLiteral("sl_p_albums/") : albums) + key + QLatin1Char('/') + folderName
        + QLatin1Char('/');
}

QList<const ImageGallery *> GalleryTools::shownPhotos(SynchronizationContext *context, const GalleryObject &album,
                                                       const QString &albumKey, const QString &outputName)
{
    // Without a context there is no project either, so photoFilePath() stays empty, no file is
    // found and the result is an empty list.
    Project *owner = context ? context->project() : nullptr;
    // Uses are looked up by published folder, so one album published under two names has two uses,
    // each with its own left out photos.
    const SynchronizationContext::AlbumUse *use
        = context ? context->albumUse(GalleryTools::galleryPublishedFolder(owner, albumKey, outputName)) : nullptr;
    QList<const ImageGallery *> shown;
    bool leftOut = false;
    for (const ImageGallery *photo : album.images()) {
        // A name that climbs out of the album folder is no photo of it.
        const QString name = photo->fileName();
        if (!GalleryTools::isPlainName(name))
            continue;
        // A gathered use decides alone, without a look at the disk, so a file that comes or goes
        // after the gathering does not change the list.
        const bool there = use ? !use->leftOutPhotos.contains(name)
                               : QFileInfo(GalleryTools::photoFilePath(owner, albumKey, name)).isFile();
        if (there)
            shown << photo;
        else
            leftOut = true;
    }
    // Set once for the whole album, however many photos are missing. Names skipped as not plain do
    // not count as left out.
    if (leftOut && context && context->pageSynchroContext())
        context->pageSynchroContext()->leftOutAlbumPhotos = true;
    return shown;
}

QString GalleryTools::htmlFileName(const QString &lang)
{
    // The language code goes in as given: "en" makes "gal_en.html", and the JSON file follows the
    // same pattern.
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
    // The numbers are fixed by the callers: initGalleryTitle() takes 3 as the title of a new
    // album, so renumbering would change stored titles. An unknown index yields visible asterisks
    // rather than an empty text.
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
