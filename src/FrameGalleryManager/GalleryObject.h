#pragma once

#include "src/sitelune_global.h"

#include "GalleryGraphicProperties.h"
#include "ImageGallery.h"
#include "MObject/MObject.h"
#include "MObject/MObjectContainer.h"

#include <QList>
#include <QString>
#include <QStringList>

class Project;

// One photo album, stored in "gallery.xml" of its folder under the project's albums folder:
// its photos in display order, two modification counters and the banner settings. The
// project is passed in because generation runs use private projects.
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
    // Creates the album folder when missing; false, with a sentence naming the file and the
    // cause in error, when the file cannot be written.
    [[nodiscard]] bool save(const QString &key, const Project *project, QString *error = nullptr) const;

    QList<ImageGallery *> images() const { return mImages.list(); }
    QStringList imageFileNames() const;
    // The list takes ownership; an image of another list is refused.
    bool appendImage(ImageGallery *image) { return mImages.append(image); }
    void clearImages() { mImages.clear(); }
    // Back to a new album: no photos, counters 0, default banner settings.
    void reset();
    // The first photo of exactly that file name, or null.
    ImageGallery *imageByFileName(const QString &fileName) const;
    // Takes the first photo of that name out of the list; the caller then owns it.
    bool removeImage(const QString &fileName);
    // Keeps the named photos in the given order and destroys the others.
    void reorderImages(const QStringList &fileNames);
    // Appends a photo for every photo file of the album folder that no photo names yet.
    void addFolderImages(const QString &key, const Project *project);
    // Deletes the folder's photo files that no photo names; files that are no photos are never
    // touched. A photo whose file is gone stays, caption and link with it, for the file may come
    // back. Nothing is saved. False when a file stays (logged with the system's reason).
    [[nodiscard]] bool cleanFileSystem(const QString &key, const Project *project);

    int modificationThumbnail() const { return mModificationThumbnail; }
    int modificationPhotos() const { return mModificationPhotos; }
    void incrementModificationPhotos() { ++mModificationPhotos; }
    GalleryGraphicProperties &graphicProperties() { return mGraphicProperties; }
    const GalleryGraphicProperties &graphicProperties() const { return mGraphicProperties; }

private:
    MObjectContainer<ImageGallery> mImages;
    int mModificationThumbnail = 0;
    int mModificationPhotos = 0;
    GalleryGraphicProperties mGraphicProperties;
};
