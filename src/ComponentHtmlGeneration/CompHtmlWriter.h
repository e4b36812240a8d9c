#pragma once

#include "src/sitelune_global.h"

#include "IndentedTextWriter.h"

#include <QString>

class CompHtmlWriterContext;

// Holds the HTML buffer so that it exists before the writer over it.
class SITELUNE_EXPORT CompHtmlBuffer
{
public:
    // The component's HTML as written so far.
    QString html;
};

// The writer of a component's HTML, into its own buffer.
class SITELUNE_EXPORT CompHtmlWriter : public CompHtmlBuffer, public IndentedTextWriter
{
public:
    explicit CompHtmlWriter(CompHtmlWriterContext *context);

    CompHtmlWriterContext *writerContext() const { return mWriterContext; }

private:
    CompHtmlWriterContext *mWriterContext;
};
