#pragma once

#include "src/sitelune_global.h"

#include "src/common/VirtualTreeView/VFileData.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

class EntityRefGallery;
class Project;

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
    // Titles the album "New gallery", numbered when another album has that title already.
    static bool initGalleryTitle(const Project *project, const QString &key);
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
    // Writes the version one higher; false when it cannot be written.
    [[nodiscard]] static bool incrementVersion(const Project *project, const QString &key);
    // The side file of the album in the open project; its display name falls back to the key.
    static VFileData galleryVData(const QString &key);
    // The photo files (.jpeg, .jpg, .svg in any case) of the album folder, in listing order.
    static QStringList galleryImageFiles(const Project *project, const QString &key);
    // Copies the reference's album into a new one and points the reference at it, its other
    // settings kept; without album, or when it is missing or cannot be copied whole, the new
    // album holds what could be copied. False, nothing changed, for a null reference or when
    // no new album folder can be made.
    [[nodiscard]] static bool duplicateGallery(Project *project, EntityRefGallery *reference);
    // Raises the album's photo counter and saves it; false, nothing written and error left
    // empty, when the album cannot be loaded; false, error naming the file and why, when it
    // cannot be written.
    [[nodiscard]] static bool touchGalleryPhotos(const Project *project, const QString &key, QString *error = nullptr);

    // Relative to the root of the generated site: "sl_p_albums/" + key + "/" + name + "/",
    // "link" standing for an empty name.
    static QString galleryPublishedFolder(const Project *project, const QString &key, const QString &name);
    static QString htmlFileName(const QString &lang);
    static QString jsonFileName(const QString &lang);
    static QString cssFileName();

    // Interface texts: 0 no album yet, 1 add photos, 2 create an album, 3 the new album's title.
    static QString text(int index);
};
