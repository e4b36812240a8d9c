#pragma once

#include "src/sitelune_global.h"

#include <QString>
#include <QStringList>

class Project;

// The folders of the project's albums.
class SITELUNE_EXPORT CentralizedComponentTools
{
public:
    // The albums folder; empty without an open project.
    static QString entitiesRootPath(const Project *project);
    // The album folder names, sorted by name, without those starting with "$".
    static QStringList entityFolders(const Project *project);
};
