#include "GalleryObject.h"

#include "MObject/MObjectContext.h"
#include "src/Core/Project/Project.h"

GalleryObject::GalleryObject(QObject *parent)
    : MObject(parent)
{
}

void GalleryObject::sync(MObjectContext *context)
{
    MObject::sync(context);
    context->sync(QStringLiteral("images"), mImages);
    context->sync(QStringLiteral("modification_thumbnail"), mModificationThumbnail);
    context->sync(QStringLiteral("modification_photos"), mModificationPhotos);
    context->sync(QStringLiteral("graphic_properties"), mGraphicProperties);
}

QString GalleryObject::galleryFilePath(const QString &key, const Project *project)
{
    const QString folder = project ? project->keyPath(Project::AlbumsFolder, key) : QString();
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/gallery.xml");
}

bool GalleryObject::load(const QString &key, const Project *project)
{
    const QString file = galleryFilePath(key, project);
    return !file.isEmpty() && MObject::load(file);
}

bool GalleryObject::save(const QString &key, const Project *project) const
{
    const QString file = galleryFilePath(key, project);
    return !file.isEmpty() && MObject::save(file);
}

QStringList GalleryObject::imageFileNames() const
{
    QStringList names;
    const QList<ImageGallery *> photos = images();
    for (const ImageGallery *photo : photos)
        names << photo->fileName();
    return names;
}
