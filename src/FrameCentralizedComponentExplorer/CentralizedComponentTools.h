#pragma once

#include "src/sitelune_global.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

class EntityRefGallery;
class Project;

// The folders of the project's albums: one sub-folder of the albums folder per album, named
// by the album's key, with a side file holding its title. Keys come from page data, imported
// projects included, so a key that would reach outside the albums folder is refused.
class SITELUNE_EXPORT CentralizedComponentTools
{
    Q_DECLARE_TR_FUNCTIONS(CentralizedComponentTools)

public:
    // The albums folder; empty without an open project.
    static QString entitiesRootPath(const Project *project);
    // The key of a new, titled album folder; empty (logged, with a sentence saying why in
    // error) when the albums folder or the new folder cannot be made or the name is taken.
    // Callers treat an empty key as a failure.
    [[nodiscard]] static QString createEntityFolder(Project *project, QString *error = nullptr);
    // The album folder names, sorted by name, without those starting with "$".
    static QStringList entityFolders(const Project *project);
    // The albums folder + key + "/"; empty for a null reference or without albums folder.
    static QString entityFolderPath(const Project *project, const EntityRefGallery *reference);
    // Deletes the album folder and its side file; false (logged) when the key is unsafe or
    // the folder cannot be removed completely.
    [[nodiscard]] static bool removeEntityFolder(Project *project, const EntityRefGallery *reference,
                                                 QString *error = nullptr);
};
