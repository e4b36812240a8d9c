/*
 * Keeps one album in memory and matches its photo list with the files of the album folder, the
 * file name being the only link between the two. Loading and saving go through galleryFilePath()
 * and the base class, while sync() names the stored fields. addFolderImages() changes only the
 * list and cleanFileSystem() only the disk; neither writes gallery.xml, so a caller that wants the
 * list kept must call save() itself.
 */
#include "GalleryObject.h"

#include "GalleryTools.h"
#include "MObject/MObjectContext.h"
#include "platform/log/Log.h"
#include "src/Core/Project/Project.h"
#include "zarncommon/Files/FileUtils.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>

GalleryObject::GalleryObject(QObject *parent)
    : MObject(parent)
{
}

void GalleryObject::sync(MObjectContext *context)
{
    MObject::sync(context);
    // Each name ties a field to its stored value, so renaming one cuts off what existing albums
    // hold under it.
    context->sync(QStringLiteral("images"), mImages);
    context->sync(QStringLiteral("modification_thumbnail"), mModificationThumbnail);
    context->sync(QStringLiteral("modification_photos"), mModificationPhotos);
    context->sync(QStringLiteral("graphic_properties"), mGraphicProperties);
}

QString GalleryObject::galleryFilePath(const QString &key, const Project *project)
{
    const QString folder = GalleryTools::galleryFolder(project, key);
    return folder.isEmpty() ? QString() : folder + QStringLiteral("gallery.xml");
}

bool GalleryObject::load(const QString &key, const Project *project)
{
    const QString file = galleryFilePath(key, project);
    return !file.isEmpty() && MObject::load(file);
}

bool GalleryObject::save(const QString &key, const Project *project, QString *error) const
{
    const QString file = galleryFilePath(key, project);
    if (file.isEmpty()) {
        if (error)
            *error = tr("The gallery %1 has no folder in the project.").arg(key);
        return false;
    }
    QString reason;
    if (MObject::save(file, QString(), &reason))
        return true;
    if (error)
        *error = FileUtils::unwrittenFileText(file, reason);
    return false;
}

void GalleryObject::reset()
{
    mImages.clear();
    mModificationThumbnail = 0;
    mModificationPhotos = 0;
    mGraphicProperties.copy(GalleryGraphicProperties());
}

QStringList GalleryObject::imageFileNames() const
{
    QStringList names;
    const QList<ImageGallery *> photos = images();
    for (const ImageGallery *photo : photos)
        names << photo->fileName();
    return names;
}

ImageGallery *GalleryObject::imageByFileName(const QString &fileName) const
{
    const QList<ImageGallery *> photos = images();
    for (ImageGallery *photo : photos) {
        if (photo->fileName() == fileName)
            return photo;
    }
    return nullptr;
}

// Only a bool comes back, so a caller that has to own the photo must fetch its pointer with
// imageByFileName() beforehand.
bool GalleryObject::removeImage(const QString &fileName)
{
    ImageGallery *photo = imageByFileName(fileName);
    return photo && mImages.remove(photo);
}

void GalleryObject::reorderImages(const QStringList &fileNames)
{
    const QSet<QString> wanted(fileNames.cbegin(), fileNames.cend());
    QHash<QString, ImageGallery *> kept;
    const QList<ImageGallery *> photos = images();
    for (ImageGallery *photo : photos) {
        if (!wanted.contains(photo->fileName()))
            continue;
        // Wanted photos leave the list first, so that the clear() below destroys only the unwanted
        // ones: with a, b, c and the order c, a, only b is still listed then.
        mImages.remove(photo);
        // Of two photos of one name the later one stays.
        delete kept.value(photo->fileName());
        kept.insert(photo->fileName(), photo);
    }
    mImages.clear();
    for (const QString &name : fileNames) {
        // take() empties the entry, so a name given twice adds its photo once, and a name without
        // photo is skipped.
        if (ImageGallery *photo = kept.take(name))
            mImages.append(photo);
    }
    qDeleteAll(kept);
}

void GalleryObject::addFolderImages(const QString &key, const Project *project)
{
    const QStringList named = imageFileNames();
    const QStringList files = GalleryTools::galleryImageFiles(project, key);
    for (const QString &file : files) {
        if (!named.contains(file))
            mImages.append(new ImageGallery(file));
    }
}

// Goes by the list in memory: with no photos loaded, each photo file of the folder counts as
// unnamed and is deleted, so load the album first.
bool GalleryObject::cleanFileSystem(const QString &key, const Project *project)
{
    const QString folder = GalleryTools::galleryFolder(project, key);
    if (folder.isEmpty())
        return true;
    const QStringList named = imageFileNames();
    const QStringList files = GalleryTools::galleryImageFiles(project, key);
    bool removed = true;
    for (const QString &file : files) {
        if (named.contains(file))
            continue;
        QFile photo(folder + file);
        if (!photo.remove()) {
            SLLOG(LogFailure) << FileUtils::unremovedFileText(photo.fileName(), photo.errorString());
            // The loop goes on, so one file that cannot be deleted does not keep the others.
            removed = false;
        }
    }
    return removed;
}
