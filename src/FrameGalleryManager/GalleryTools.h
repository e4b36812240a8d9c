#pragma once

#include "src/sitelune_global.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

class Project;

// Folders, keys and file names of the project's photo albums.
class SITELUNE_EXPORT GalleryTools
{
    Q_DECLARE_TR_FUNCTIONS(GalleryTools)
public:
    // The keys of all albums of the project, sorted by name.
    static QStringList galleryKeys(const Project *project);
    // Titles the album "New gallery", numbered when another album has that title already.
    static bool initGalleryTitle(const Project *project, const QString &key);
    // The albums folder + key + "/"; empty for an empty or unsafe key.
    static QString galleryFolder(const Project *project, const QString &key);
    // Relative to the root of the generated site: "sl_p_albums/" + key + "/" + name + "/",
    // "link" standing for an empty name.
    static QString galleryPublishedFolder(const QString &key, const QString &name);
    static QString htmlFileName(const QString &lang);
    static QString jsonFileName(const QString &lang);
};
