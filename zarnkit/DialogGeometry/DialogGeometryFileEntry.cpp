/*
 * Holds the saved state of one window and passes its four fields to the serialization context by
 * name.
 */
#include "DialogGeometryFileEntry.h"

#include "Serializable/SContext.h"

DialogGeometryFileEntry::DialogGeometryFileEntry()
    : Serializable(false)
{
}

DialogGeometryFileEntry::DialogGeometryFileEntry(const DialogGeometryFileEntry &other) = default;

DialogGeometryFileEntry &DialogGeometryFileEntry::operator=(const DialogGeometryFileEntry &other) = default;

DialogGeometryFileEntry::~DialogGeometryFileEntry() = default;

void DialogGeometryFileEntry::sync()
{
    SContext *const c = context();
    // These names identify the fields in the saved data; changing one would cut it off from files
    // already written.
    c->sync(QStringLiteral("key"), mKey);
    c->sync(QStringLiteral("geometry"), mGeometry);
    c->sync(QStringLiteral("splitter"), mSplitter);
    c->sync(QStringLiteral("data"), mData);
}
