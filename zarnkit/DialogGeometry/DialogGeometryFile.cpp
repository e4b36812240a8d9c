/*
 * Keeps window geometry entries in a list searched by key from the front. Writing through set()
 * replaces a matching entry whole, so it never adds a second entry for a key.
 */
#include "DialogGeometryFile.h"

#include "Serializable/SContext.h"

DialogGeometryFile::DialogGeometryFile()
    : Serializable(false)
{
}

DialogGeometryFile::DialogGeometryFile(const DialogGeometryFile &other) = default;

DialogGeometryFile &DialogGeometryFile::operator=(const DialogGeometryFile &other) = default;

DialogGeometryFile::~DialogGeometryFile() = default;

bool DialogGeometryFile::get(const QString &key, DialogGeometryFileEntry &entry) const
{
    for (const DialogGeometryFileEntry &candidate : mEntries) {
        if (candidate.key() == key) {
            entry = candidate;
            return true;
        }
    }
    return false;
}

bool DialogGeometryFile::set(const QString &key, const DialogGeometryFileEntry &entry)
{
    // Works on a copy because the given entry is const and may carry another key.
    DialogGeometryFileEntry copy(entry);
    copy.setKey(key);
    for (DialogGeometryFileEntry &existing : mEntries) {
        if (existing.key() == key) {
            existing = copy;
            return true;
        }
    }
    mEntries.append(copy);
    return true;
}

void DialogGeometryFile::sync()
{
    // The name identifies the list in the stored data and must stay the same for saved files to be
    // read.
    context()->sync(QStringLiteral("entries"), mEntries);
}
