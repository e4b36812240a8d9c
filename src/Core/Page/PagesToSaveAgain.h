#pragma once

#include "src/sitelune_global.h"

#include <QList>
#include <QString>
#include <QStringList>

class DataComponent;
class Project;

// The pages whose file does not hold the picture sizes that the project's layout gives them: a
// page that the screen settings could not write again, and a page written while the file of a
// picture sized by its column could not be read. Listed in the project's settings folder, and
// saved again before a run once they can be, so that the site shows what a page saved now would.
class SITELUNE_EXPORT PagesToSaveAgain
{
public:
    static QString filePath(const Project *project);
    static QStringList keys(const Project *project);
    // Lists the page, or takes it off; false, logged, when the list cannot be written.
    [[nodiscard]] static bool note(const Project *project, const QString &pageKey, bool due);
    // A component whose picture's size waits for its file.
    static bool awaitPictureFiles(const QList<DataComponent *> &components);
    // Saves each listed page whose pictures sized by its columns all read now: one saved comes
    // off the list, one that does not take the save stays (logged), and one gone comes off.
    static void saveDuePages(Project *project);
};
