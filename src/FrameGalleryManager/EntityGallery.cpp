#include "EntityGallery.h"

#include "EntityGalleryPhoto.h"
#include "EntityGalleryThumbnail.h"
#include "EntityRefGallery.h"
#include "GalleryObject.h"
#include "GalleryTools.h"
#include "LocalizedGalleryImageData.h"
#include "src/Core/Project/Project.h"
#include "src/WebSynchronization/OutputFile.h"
#include "src/WebSynchronization/SynchronizationContext.h"
#include "zarncommon/Text/TextStreamUTF8.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

EntityGallery::EntityGallery(Project *project, const QStringList &langs, int scalingMode,
                             const QString &outputSubFolder, QObject *parent)
    : EntitySynchronisable(parent)
    , mProject(project)
    , mLangs(langs)
    , mScalingMode(scalingMode)
    , mOutputSubFolder(outputSubFolder)
{
}

void EntityGallery::setGalleryRef(const EntityRefGallery *reference)
{
    if (!reference)
        return;
    mAlbumKey = reference->key();
    mLinkToGallery = reference->isLinkToGallery();
    GalleryObject album;
    const int albumMods = loadAlbum(&album) ? album.modificationThumbnail() + album.modificationPhotos() : 0;
    mModificationId = albumMods + reference->modThumbs() + reference->modPhotos();
}

int EntityGallery::version() const
{
    return 25;
}

QString EntityGallery::publishedFolder() const
{
    return GalleryTools::galleryPublishedFolder(mAlbumKey, mOutputSubFolder);
}

QString EntityGallery::thumbnailFile(const QString &imageName) const
{
    return publishedFolder() + QStringLiteral("thumbs/") + imageName;
}

QString EntityGallery::photoFile(const QString &imageName) const
{
    return publishedFolder() + QStringLiteral("photos/") + imageName;
}

QStringList EntityGallery::targetFiles(SynchronizationContext *) const
{
    QStringList files;
    for (const QString &lang : mLangs)
        files << publishedFolder() + GalleryTools::htmlFileName(lang) << publishedFolder() + GalleryTools::jsonFileName(lang);
    return files;
}

bool EntityGallery::loadAlbum(GalleryObject *album) const
{
    return mProject && album->load(mAlbumKey, mProject);
}

// The album's own folder first, then the project's images.
QString EntityGallery::imageSource(const QString &imageName) const
{
    if (!mProject || imageName.isEmpty())
        return QString();
    const QString inAlbum = GalleryTools::galleryFolder(mProject, mAlbumKey);
    if (!inAlbum.isEmpty() && QFileInfo(inAlbum + imageName).isFile())
        return inAlbum + imageName;
    const QString inImages = mProject->keyPath(Project::ImagesFolder, imageName);
    return !inImages.isEmpty() && QFileInfo(inImages).isFile() ? inImages : QString();
}

QList<EntitySynchronisable *> EntityGallery::imageEntities(SynchronizationContext *) const
{
    QList<EntitySynchronisable *> units;
    GalleryObject album;
    if (!loadAlbum(&album))
        return units;
    for (const ImageGallery *image : album.images()) {
        const QString name = QFileInfo(image->fileName()).fileName();
        if (name.isEmpty())
            continue;
        const QString source = imageSource(image->fileName());
        auto *thumbnail = new EntityGalleryThumbnail(source, thumbnailFile(name));
        thumbnail->setModificationId(album.modificationThumbnail());
        auto *photo = new EntityGalleryPhoto(source, photoFile(name));
        photo->setModificationId(album.modificationPhotos());
        units << thumbnail << photo;
    }
    return units;
}

namespace {

LocalizedGalleryImageData *caption(const ImageGallery *image, const QString &lang)
{
    return qobject_cast<LocalizedGalleryImageData *>(const_cast<ImageGallery *>(image)->getLangData(lang, false));
}

bool writeText(const EntitySynchronisable *unit, SynchronizationContext *context, const QString &path,
               const QString &text)
{
    OutputFile file;
    if (!unit->openTargetFile(context, file, path))
        return false;
    {
        TextStreamUTF8 stream(&file);
        stream.writeRaw(text);
    }
    return file.commit();
}

} // namespace

QByteArray EntityGallery::json(const GalleryObject &album, const QString &lang, bool preview) const
{
    QJsonArray photos;
    for (const ImageGallery *image : album.images()) {
        const QString name = QFileInfo(image->fileName()).fileName();
        if (name.isEmpty())
            continue;
        const LocalizedGalleryImageData *data = caption(image, lang);
        // Paths relative to the album's folder, where the page and the list are.
        const QString folder = publishedFolder();
        photos.append(QJsonObject{
            {QStringLiteral("href"), shortenFileName(photoFile(name), preview).mid(folder.size())},
            {QStringLiteral("thumbnail"), shortenFileName(thumbnailFile(name), preview).mid(folder.size())},
            {QStringLiteral("title"), data ? data->title() : QString()},
            {QStringLiteral("description"), data ? data->description() : QString()}});
    }
    return QJsonDocument(photos).toJson(QJsonDocument::Compact);
}

QString EntityGallery::html(const GalleryObject &album, const QString &lang, bool preview) const
{
    QString body;
    const QString folder = publishedFolder();
    for (const ImageGallery *image : album.images()) {
        const QString name = QFileInfo(image->fileName()).fileName();
        if (name.isEmpty())
            continue;
        const LocalizedGalleryImageData *data = caption(image, lang);
        const QString title = data ? data->title().toHtmlEscaped() : QString();
        body += QStringLiteral("<a href=\"%1\" title=\"%3\"><img src=\"%2\" alt=\"%3\"></a>\n")
                    .arg(shortenFileName(photoFile(name), preview).mid(folder.size()).toHtmlEscaped(),
                         shortenFileName(thumbnailFile(name), preview).mid(folder.size()).toHtmlEscaped(), title);
    }
    return QStringLiteral("<!DOCTYPE html>\n<html lang=\"%1\">\n<head>\n<meta charset=\"utf-8\">\n</head>\n<body>\n")
               .arg(lang.toHtmlEscaped())
           + body + QStringLiteral("</body>\n</html>\n");
}

bool EntityGallery::synchronize(SynchronizationContext *context)
{
    GalleryObject album;
    if (!loadAlbum(&album))
        return false;
    const bool preview = context && context->isPreview();
    for (const QString &lang : qAsConst(mLangs)) {
        if (!writeText(this, context, publishedFolder() + GalleryTools::htmlFileName(lang), html(album, lang, preview)))
            return false;
        if (!writeText(this, context, publishedFolder() + GalleryTools::jsonFileName(lang),
                       QString::fromUtf8(json(album, lang, preview))))
            return false;
    }
    return true;
}
