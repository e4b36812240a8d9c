/*
 * Binds the writer to the html buffer its first base holds.
 */
#include "CompHtmlWriter.h"

CompHtmlWriter::CompHtmlWriter(CompHtmlWriterContext *context)
    : IndentedTextWriter(&html)
    , mWriterContext(context)
{
}
