#pragma once

#include "src/sitelune_global.h"

#include <QObject>
#include <QString>

class Project;
class QWidget;

// Project archives: a zip file with the suffix "slprj" holding every file of a project folder.
// Static entry points only. An archive any of whose entries would land outside the new
// project folder is refused whole, and nothing of it is written.
class SITELUNE_EXPORT ProjectImportExport : public QObject
{
    Q_OBJECT
public:
    static QString archiveSuffix();

    // With exactly one argument, imports the archive it names into the projects folder.
    // Returns whether it imported; a failure is only logged.
    static bool checkImportProjectFromCommandLine(int argc, char **argv);

    // Asks where to save an archive of the project and writes it. False with an empty error
    // when the user cancelled. On success *archiveFileName is the file name without its folder.
    static bool exportProject(QWidget *parent, Project *project, QString *archiveFileName, QString *error);

    // Unpacks the archive into a new folder of the projects folder, named after the archive
    // (or the proposition) and made unique among the folders there. On failure the new
    // folder is removed.
    static bool importProject(QWidget *parent, const QString &archive, QString *newProjectName,
                              QString *error, const QString &nameProposition);

private:
    ProjectImportExport() = default;
};
