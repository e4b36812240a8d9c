#pragma once

#include "src/sitelune_global.h"

class IndentedTextWriter;

// The container in which the photo album viewer opens, written once into a page body.
SITELUNE_EXPORT void writeAlbumViewerContainer(IndentedTextWriter *writer);
