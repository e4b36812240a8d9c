#pragma once

#include "src/sitelune_global.h"

#include <QString>

// A new project folder built apart, then put among the projects whole. It is filled in a folder
// of its own inside a hidden area of the projects folder, which no listing of projects reads and
// no project name can take, and it takes its place there by one rename on the same file system:
// a process cut short (a kill, a power cut, the termination's bound, a full disk) leaves nothing
// that lists as a project, only a staged folder that the next staging or start removes.
// Each staging is used by one thread at a time; stagings of several threads may run together.
class SITELUNE_EXPORT ProjectFolderStaging
{
public:
    explicit ProjectFolderStaging(const QString &projectsFolder);
    // The staged folder goes unless it was placed.
    ~ProjectFolderStaging();
    ProjectFolderStaging(const ProjectFolderStaging &) = delete;
    ProjectFolderStaging &operator=(const ProjectFolderStaging &) = delete;

    // Removes what earlier stagings cut short left, then makes an empty staged folder; false,
    // with the folder and the reason in error, when it cannot be made.
    [[nodiscard]] bool begin(QString *error);
    // The staged folder, ending with "/"; empty before begin().
    QString path() const { return mPath; }
    // The text with the staged folder's path read as the project folder of that name: what the
    // user is told names the project, not the hidden folder.
    QString shown(const QString &text, const QString &folderName) const;
    // Moves the staged folder into the projects folder under name, or the first free one of
    // "name (1)", "name (2)"...; the name it took in placedName. An existing entry is never
    // replaced. False with the reason in error; the staged folder then goes with this object.
    [[nodiscard]] bool place(const QString &name, QString *placedName, QString *error);

    // Removes the staged folders that stagings cut short left in the projects folder: those of
    // processes that no longer run, and those of this process that no staging uses. Nothing
    // else is touched, and no link is followed.
    static void removeLeftovers(const QString &projectsFolder);
    // The hidden area's name in the projects folder.
    static QString areaName();

private:
    void discard();

    QString mProjectsFolder;
    QString mPath;
    bool mPlaced = false;
};
