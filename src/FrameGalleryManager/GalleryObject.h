#pragma once

#include "src/sitelune_global.h"

#include "GalleryGraphicProperties.h"
#include "ImageGallery.h"
#include "MObject/MObject.h"
#include "MObject/MObjectContainer.h"

#include <QList>
#include <QString>

class Project;

// One photo album, stored in "gallery.xml" of its folder under the project's albums folder:
// its photos in display order, two modification counters and the banner settings.
class SITELUNE_EXPORT GalleryObject : public MObject
{
    Q_OBJECT
public:
    explicit GalleryObject(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;

    // The albums folder, the key and "/gallery.xml"; empty without project or with an unsafe key.
    static QString galleryFilePath(const QString &key, const Project *project);
    // False, the album unchanged, when the file is missing or unreadable.
    bool load(const QString &key, const Project *project);
    bool save(const QString &key, const Project *project) const;

    QList<ImageGallery *> images() const { return mImages.list(); }
    QStringList imageFileNames() const;
    // The list takes ownership.
    bool appendImage(ImageGallery *image) { return mImages.append(image); }

    int modificationThumbnail() const { return mModificationThumbnail; }
    int modificationPhotos() const { return mModificationPhotos; }
    GalleryGraphicProperties &graphicProperties() { return mGraphicProperties; }

private:
    MObjectContainer<ImageGallery> mImages;
    int mModificationThumbnail = 0;
    int mModificationPhotos = 0;
    GalleryGraphicProperties mGraphicProperties;
};
