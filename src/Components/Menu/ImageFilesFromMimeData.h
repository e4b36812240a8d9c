#pragma once

#include "src/sitelune_global.h"

#include <QStringList>

class QMimeData;

// Which dropped (or chosen) files a widget accepts, by kind: 0 every local file, 1 images
// (gif, jpeg, png, svg), 2 images for photo albums (jpeg, svg). Images are told by the format
// detected in the file's content, never by the file name.

// The image formats of the kind; empty for kind 0 and unknown kinds.
SITELUNE_EXPORT QStringList imageSuffixesForKind(int kind);
// The accepted local paths among the data's URLs, in their order; remote URLs, folders and
// unreadable files are left out.
SITELUNE_EXPORT QStringList imageFilesFromMimeData(const QMimeData *data, int kind);
