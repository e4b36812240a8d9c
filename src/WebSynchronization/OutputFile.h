#pragma once

#include "src/sitelune_global.h"

#include <QFile>
#include <QString>

// A generated file of an output root, written whole or not at all without a disk sync of its
// own: the bytes go to a part beside the target (".<name>.sl-part"), which commit() renames
// over the target. Generated files are rebuilt from the project, so a run syncs all of its
// files at once (syncFileSystem()) before its log says they are written. A kill leaves the old
// file or the new one; the part it may leave is written over when the unit is written again.
class SITELUNE_EXPORT OutputFile : public QFile
{
    Q_OBJECT
public:
    explicit OutputFile(const QString &targetPath = QString());
    // Removes a part never committed.
    ~OutputFile() override;

    void setTargetPath(const QString &targetPath);
    QString targetPath() const { return mTarget; }
    static QString partPath(const QString &targetPath);

    // Opens the part, empty, for writing.
    bool open(OpenMode mode) override;
    // Renames the part over the target; false, the target left as it was, when a write failed,
    // cancelWriting() was called or the rename fails.
    bool commit();
    void cancelWriting();

    // Flushes to disk what was written on the file system holding the folder; false when the
    // folder cannot be opened or the sync fails.
    static bool syncFileSystem(const QString &folder);

private:
    QString mTarget;
    bool mCancelled = false;
};
