#pragma once

#include <QString>

class SynchronizationContext;

// Deletes from a run's output root what its generation log holds and no unit registered in the
// run writes, takes it out of the log and saves the log when something went.
class ObsoleteOutputCleaner
{
public:
    static void clean(SynchronizationContext *context);

private:
    enum Ownership { Program, User, Unchecked };
    static Ownership ownerOf(const QString &root, const QString &relativePath);
    // The file, then the folders that this removal left empty, upward to the root: the root may
    // be the user's own folder, whose other empty folders are not ours.
    [[nodiscard]] static bool removeFile(const QString &root, const QString &relativePath);
};
