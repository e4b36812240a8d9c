#pragma once

class IndentedTextWriter;

// The container in which the photo album viewer opens, written once into a page body.
void writeAlbumViewerContainer(IndentedTextWriter *writer);
