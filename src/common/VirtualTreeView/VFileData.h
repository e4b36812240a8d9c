#pragma once

#include "src/sitelune_global.h"

#include <QList>
#include <QString>

// The display record of a file or folder, kept in a side file beside it:
// "$vdatas/" + name + ".vdata", three UTF-8 lines (virtual folder, title, content SHA-1).
class SITELUNE_EXPORT VFileData
{
public:
    VFileData() = default;
    VFileData(const QString &fileName, const QString &folder, const QString &title, const QString &sha1);

    // The side-file path of a file or folder (one trailing "/" ignored).
    static QString vdataFilePath(const QString &path);
    // Reads the side file of the path; on failure the title becomes the path's base name.
    bool readFile(const QString &path);
    // Writes the side file of the path, creating its folder; false, with the system's reason
    // in error, when it cannot be written.
    [[nodiscard]] bool writeFile(const QString &path, QString *error = nullptr) const;
    // Appends one value per file of the folder ("$" and "~" names skipped), also for files
    // whose side file cannot be read. Always true.
    static bool readFolder(const QString &folder, QList<VFileData> &out);

    // The title, or the file name when the title is empty.
    QString displayName() const;

    QString fileName;
    QString folder;
    QString title;
    QString sha1;
};
