/*
 * Writes the empty shell that the blueimp Gallery script fills when a photo is opened. The script
 * finds the parts by their class names, so these cannot be renamed here alone. A null writer is
 * ignored.
 */
#include "AlbumViewerContainer.h"

#include "src/ComponentHtmlGeneration/IndentedTextWriter.h"

void writeAlbumViewerContainer(IndentedTextWriter *writer)
{
    if (!writer)
        return;
    writer->write(QStringLiteral("<div id=\"blueimp-gallery\" class=\"blueimp-gallery blueimp-gallery-controls\">\n"));
    writer->indent();
    writer->write(QStringLiteral("<div class=\"slides\"></div>\n"));
    writer->write(QStringLiteral("<h3 class=\"title\"></h3>\n"));
    writer->write(QStringLiteral("<a class=\"prev\">&lsaquo;</a>\n"));
    writer->write(QStringLiteral("<a class=\"next\">&rsaquo;</a>\n"));
    writer->write(QStringLiteral("<a class=\"close\">&times;</a>\n"));
    writer->write(QStringLiteral("<a class=\"play-pause\"></a>\n"));
    writer->write(QStringLiteral("<ol class=\"indicator\"></ol>\n"));
    writer->unindent();
    // No line feed follows, so the next text written continues on this line.
    writer->write(QStringLiteral("</div>"));
}
