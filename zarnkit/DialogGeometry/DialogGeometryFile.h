#pragma once

#include "zarnkit/zarnkit_global.h"

#include "DialogGeometryFileEntry.h"
#include "Serializable/Serializable.h"

#include <QList>
#include <QString>

// The in-memory copy of "dialog_geometry.xml": one entry per kind of window.
class ZARNKIT_EXPORT DialogGeometryFile : public Serializable
{
public:
    DialogGeometryFile();
    DialogGeometryFile(const DialogGeometryFile &other);
    DialogGeometryFile &operator=(const DialogGeometryFile &other);
    ~DialogGeometryFile() override;

    // The first entry whose key equals the key exactly; entry is left alone when none does.
    bool get(const QString &key, DialogGeometryFileEntry &entry) const;
    // Replaces the first entry with the key, or appends one; the copy takes the given key.
    bool set(const QString &key, const DialogGeometryFileEntry &entry);

    void sync() override;

private:
    QList<DialogGeometryFileEntry> mEntries;
};
