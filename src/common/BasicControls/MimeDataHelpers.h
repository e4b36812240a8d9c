#pragma once

#include "src/sitelune_global.h"

#include <QStringList>

class QMimeData;
class QUrl;

// What a drag or a paste carries: files of a wanted kind (0 any file, 1 images, 2 album
// images, as imageFilesFromMimeData() tells them), web addresses (http and https only) or
// text, and the sources to import from it.

SITELUNE_EXPORT bool isWebUrl(const QUrl &url);
SITELUNE_EXPORT bool mimeHasWebUrls(const QMimeData *data);
SITELUNE_EXPORT bool mimeHasFiles(const QMimeData *data);
// Also a text that is a web address.
SITELUNE_EXPORT bool mimeHasImages(const QMimeData *data);
SITELUNE_EXPORT bool mimeHasGalleryImages(const QMimeData *data);
SITELUNE_EXPORT bool mimeHasText(const QMimeData *data);
SITELUNE_EXPORT QString mimeText(const QMimeData *data);
// The accepted local files when the data holds only local files; otherwise at most one web
// address, the first entry, so that a drop mixing local files and web addresses imports
// nothing it cannot name.
SITELUNE_EXPORT QStringList mimeUrlStrings(const QMimeData *data, int kind);
SITELUNE_EXPORT bool listHasWebUrl(const QStringList &entries);
