#pragma once

#include "src/sitelune_global.h"

#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>

class Project;
class QFile;
class QWidget;

// Project archives: a zip file with the suffix "slprj" holding every file of a project folder,
// its entries named by their paths relative to that folder, its comment the project's name
// followed by "#codec#UTF-8". Static entry points only; exports and imports run in a worker
// behind a progress dialog and touch only files. An import never fills or overwrites an
// existing folder, and an archive any of whose entries would land outside the new project
// folder is refused whole, nothing written. An import is unpacked apart and takes its place
// whole: a failed or cut import leaves nothing that lists as a project. A failed export or
// import leaves nothing behind, and a failed export leaves an earlier archive of the same name
// as it was.
class SITELUNE_EXPORT ProjectImportExport : public QObject
{
    Q_OBJECT
public:
    static QString archiveSuffix();
    // The file dialogs' filter of archives.
    static QString archiveFilter();

    // With exactly one argument, imports the archive it names into the projects folder.
    // Returns whether it imported; a failure is only logged.
    static bool checkImportProjectFromCommandLine(int argc, char **argv);

    // Asks whether the publication settings go into the archive and where to save it, then
    // writes it. False with an empty error when the user cancelled. On success
    // *archiveFileName is the file name without its folder.
    [[nodiscard]] static bool exportProject(QWidget *parent, Project *project, QString *archiveFileName, QString *error);

    // Asks for an archive and imports it. False with an empty error when the user cancelled.
    [[nodiscard]] static bool importProjectFromArchive(QWidget *parent, QString *newProjectName, QString *error);
    // Imports the archive into a new folder of the projects folder, named after the proposition,
    // else after the archive's comment, made unique among the folders there. The server
    // settings it carries join the connection wallet. False, leaving *error as it was, for an
    // empty path.
    [[nodiscard]] static bool importProject(QWidget *parent, const QString &archive, QString *newProjectName, QString *error,
                              const QString &nameProposition);

    // The workers' own steps, run in the worker thread.
    static bool zipProject(const QString &projectFolder, const QString &projectName, const QString &archive,
                           QString *error, bool withPublicationSettings);
    // With utf8Names, the archive must be one of ours: names and comment in UTF-8, the comment
    // marked so. Without, the library's default codec reads them and the whole comment names
    // the project.
    [[nodiscard]] static bool unzipProject(const QString &archive, QString *newProjectName, QString *error,
                             const QString &nameProposition, bool utf8Names);
    static void exportWorker(QVariantMap &params);
    static void importWorker(QVariantMap &params);

    // Asks for an archive (parent, save or open, title, start, filter); empty when cancelled.
    using FileAsker = std::function<QString(QWidget *parent, bool save, const QString &title, const QString &start,
                                            const QString &filter)>;
    // Tests answer the file dialogs through this; an empty function restores the dialogs.
    static void setFileAsker(FileAsker asker);

    // Tests make a project file unreadable through this where permissions do not stop the
    // process (root): the export opens every file through it. An empty function restores
    // plain opening.
    using FileOpener = std::function<bool(QFile &file)>;
    static void setFileOpenerForTests(FileOpener opener);
    // Tests hold an import between its entries through this: it is called on the worker's
    // thread with each file entry's name before the entry is read. An empty function removes it.
    using EntryHook = std::function<void(const QString &entryName)>;
    static void setEntryHookForTests(EntryHook hook);

private:
    ProjectImportExport() = default;

    static void addServerSettingsToWallet(const QString &projectName);
};
