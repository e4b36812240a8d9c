#pragma once

#include "src/sitelune_global.h"

#include "src/common/VirtualTreeView/VFileData.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

class EntityRefGallery;
class GalleryObject;
class ImageGallery;
class Project;
class SynchronizationContext;

// Folders, keys, versions and file names of the project's photo albums. Album keys come from
// page data and photo names from gallery.xml, either of which an imported archive may have
// written: both are joined to folders only when they are plain names.
class SITELUNE_EXPORT GalleryTools
{
    Q_DECLARE_TR_FUNCTIONS(GalleryTools)
public:
    // A name that stays inside the folder it is joined to: not empty, no "/" or "\", not "."
    // or "..".
    static bool isPlainName(const QString &name);

    // The keys of all albums of the project, sorted by name.
    static QStringList galleryKeys(const Project *project);
    // Titles the album "New gallery", numbered when another album has that title already;
    // false, error naming the side file and why, when it cannot be written.
    [[nodiscard]] static bool initGalleryTitle(const Project *project, const QString &key, QString *error = nullptr);
    // The albums folder + key + "/"; empty for an empty or unsafe key.
    static QString galleryFolder(const Project *project, const QString &key);
    // galleryFolder() of the reference's key; empty for a null reference.
    static QString galleryFolderOfRef(const Project *project, const EntityRefGallery *reference);
    // The album folder + the photo's file name; empty when either is no plain name.
    static QString photoFilePath(const Project *project, const QString &key, const QString &fileName);
    // The album folder + "version.txt"; empty for an unsafe key.
    static QString versionFilePath(const Project *project, const QString &key);
    // 0 when the file is missing, empty or no number.
    static int galleryVersion(const Project *project, const QString &key);
    // Writes the version one higher; false when it cannot be written, error naming the file
    // and why when it has one.
    [[nodiscard]] static bool incrementVersion(const Project *project, const QString &key, QString *error = nullptr);
    // Writes the version whole; the same failures.
    [[nodiscard]] static bool writeVersion(const Project *project, const QString &key, int version,
                                           QString *error = nullptr);
    // Writes the album one version further, once the change is noted for the published site
    // (GenerationHooks::noteVersionedChange()): the site makes an album again only when its
    // version rises, and an album written under the old version would stay as it was there.
    // False, error naming the file and why, when the note, the version or the album is not
    // written: the album file stays as it was, and so does the version where it can be written
    // back.
    [[nodiscard]] static bool saveNewVersion(Project *project, const QString &key, const GalleryObject &album,
                                             QString *error = nullptr);
    // The album's title as its side file in the project holds it; its key when it has none.
    static QString galleryTitle(const Project *project, const QString &key);
    // The side file of the album in the open project; its display name falls back to the key.
    static VFileData galleryVData(const QString &key);
    // The photo files (.jpeg, .jpg, .svg in any case) of the album folder, in listing order.
    static QStringList galleryImageFiles(const Project *project, const QString &key);
    // Copies the reference's album into a new one and points the reference at it, its other
    // settings kept; without album, or when its folder is missing, the new album is empty.
    // When no new album can be made whole, none is kept and the reference is left without
    // album, so that it neither shares the original's album nor shows part of a copy: false,
    // error saying why. The copy is noted for the published site first: a note refused makes no
    // album. False, nothing changed, for a null reference.
    [[nodiscard]] static bool duplicateGallery(Project *project, EntityRefGallery *reference, QString *error = nullptr);
    // The sentence that tells the user why the copy of a component shows no album.
    static QString duplicateFailureText(const QString &why);

    // Relative to the root of the generated site: "sl_p_albums/" + key + "/" + name + "/",
    // "link" standing for an empty name.
    static QString galleryPublishedFolder(const Project *project, const QString &key, const QString &name);
    // The photos of the album that the use published in outputName shows in the run, in album
    // order: those of a plain name that the run did not leave out as it gathered the use
    // (SynchronizationContext::albumUse()), or whose file is there when it has not. A photo left
    // out is noted on the page being written.
    static QList<const ImageGallery *> shownPhotos(SynchronizationContext *context, const GalleryObject &album,
                                                   const QString &albumKey, const QString &outputName);
    static QString htmlFileName(const QString &lang);
    static QString jsonFileName(const QString &lang);
    static QString cssFileName();

    // Interface texts: 0 no album yet, 1 add photos, 2 create an album, 3 the new album's title.
    static QString text(int index);
};
