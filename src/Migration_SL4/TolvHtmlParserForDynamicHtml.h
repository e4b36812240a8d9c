#pragma once

#include "src/sitelune_global.h"

#include "TolvHtmlGenericParser.h"

// Converts a text of the older markup into the HTML of one language of a text component: a div
// per line, a span per run, a div of line breaks per group of empty lines.
class SITELUNE_EXPORT TolvHtmlParserForDynamicHtml : public TolvHtmlGenericParser
{
public:
    explicit TolvHtmlParserForDynamicHtml(const QString &input);

protected:
    QString convertRun(const QString &run) override;
    QString convertLine(const QString &lineHtml) override;
    QString convertEmptyLines(int count) override;

private:
    // The alignment and colour land in attributes of the published page: values other than an
    // alignment or a colour give the start values.
    QString alignment() const;
    QString color() const;
    QString fontStyle(const QString &size, bool weightAlways) const;
};
