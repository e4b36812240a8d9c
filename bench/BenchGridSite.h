#pragma once

// The grid site of the generation benches, in French and English: each page holds three
// containers of three rows of two text blocs (about 30 KB of HTML per document). The same site
// is written for Hugo, its texts in the front matter and a template that lays out the same
// grid, so that both generators are given the same pages and write about the same bytes.

#include "BenchSite.h"

#include "src/tests/GridSiteProject.h"

namespace BenchGridSite {

using GridSiteProject::BlocCount;
using GridSiteProject::ContainerCount;
using GridSiteProject::RowCount;
using GridSiteProject::pageKey;

// About 1300 characters of text in each bloc and language.
const int TextLength = 1300;

inline QString blocText(int page, int bloc, const QString &lang)
{
    return GridSiteProject::blocText(page, bloc, lang, TextLength);
}

inline bool writePage(Project *project, int index)
{
    return GridSiteProject::writePage(project, index, TextLength);
}

// A project of pageCount grid pages, published into the local folder given.
inline bool buildProject(const QString &folder, int pageCount, const QString &publishedFolder)
{
    return GridSiteProject::buildProject(folder, pageCount, publishedFolder, TextLength);
}

// A JSON string: the front matter of the Hugo pages is JSON.
inline QString jsonString(const QString &text)
{
    QString out = QStringLiteral("\"");
    for (const QChar c : text) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out + QLatin1Char('"');
}

inline QByteArray hugoPage(int index, const QString &lang)
{
    QString text = QStringLiteral("{\n\"title\": \"Page %1\",\n\"containers\": [").arg(index);
    int bloc = 0;
    for (int c = 0; c < ContainerCount; ++c) {
        text += c ? QStringLiteral(",\n") : QStringLiteral("\n");
        text += QStringLiteral("{\"id\": \"c%1\", \"rows\": [").arg(c);
        for (int r = 0; r < RowCount; ++r) {
            text += r ? QStringLiteral(", [") : QStringLiteral("[");
            for (int b = 0; b < BlocCount; ++b)
                text += (b ? QStringLiteral(", ") : QString()) + jsonString(blocText(index, bloc++, lang));
            text += QLatin1Char(']');
        }
        text += QStringLiteral("]}");
    }
    text += QStringLiteral("\n]\n}\n");
    return text.toUtf8();
}

// The page template lays out the grid as the page writer does: a container, its rows, a
// column per bloc with the bloc's weights, the paragraph of its text.
inline QByteArray hugoTemplate()
{
    return "<!DOCTYPE html>\n<html lang=\"{{ .Site.Language.Lang }}\">\n<head>\n"
           "  <meta charset=\"utf-8\">\n  <meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
           "  <title>{{ .Title }}</title>\n"
           "  <link rel=\"stylesheet\" href=\"sl_bootstrap/css/bootstrap.min.css?v=111\">\n"
           "  <link rel=\"stylesheet\" href=\"sl_css/{{ .File.BaseFileName }}_{{ .Site.Language.Lang }}.css\">\n"
           "  <script src=\"sl_js/jquery.min.js?v=111\"></script>\n"
           "</head>\n<body>\n"
           "{{ range $c := .Params.containers }}"
           "  <div id=\"sl-container-{{ $c.id }}\" class=\"sl-container\">\n"
           "    <div class=\"container-fluid\">\n"
           "{{ range $r, $row := $c.rows }}"
           "      <div class=\"row sl-row\" id=\"sl-row-{{ $c.id }}-{{ $r }}\">\n"
           "{{ range $b, $text := $row }}"
           "        <div class=\"col-xs-12 col-sm-6 col-md-6 col-lg-6 sl-bloc\" id=\"sl-bloc-{{ $c.id }}-{{ $r }}-{{ $b }}\">\n"
           "          <div class=\"sl-compbenchtext\" id=\"sl-comp-{{ $c.id }}-{{ $r }}-{{ $b }}\">\n"
           "            <p>{{ $text }}</p>\n"
           "          </div>\n"
           "        </div>\n"
           "{{ end }}"
           "      </div>\n"
           "{{ end }}"
           "    </div>\n"
           "  </div>\n"
           "{{ end }}"
           "</body>\n</html>\n";
}

// The page's sheet, as the page writer makes one per page and language: rules of each
// container, row and bloc.
inline QByteArray hugoSheetTemplate()
{
    return "html body{width:100%; height:100%;}\n"
           "{{ range $c := .Params.containers }}"
           "#sl-container-{{ $c.id }} {border-radius:0px 0px 0px 0px;border-width:0px 0px 0px 0px;border-style: solid;"
           "border-color:#000000;padding:0px 0px 0px 0px;}\n"
           "#sl-container-{{ $c.id }}>.row>.clearfix {margin-bottom:0px;}\n"
           "{{ range $r, $row := $c.rows }}"
           "#sl-row-{{ $c.id }}-{{ $r }} {margin-left:-15px;margin-right:-15px;}\n"
           "{{ range $b, $text := $row }}"
           "#sl-bloc-{{ $c.id }}-{{ $r }}-{{ $b }} {padding-left:15px;padding-right:15px;}\n"
           "{{ end }}"
           "{{ end }}"
           "{{ end }}";
}

// The Hugo site of the same pages: French by default at the root, English under "en/".
inline bool buildHugoSite(const QString &folder, int pageCount)
{
    const QByteArray config = "baseURL = \"http://localhost/\"\n"
                              "defaultContentLanguage = \"fr\"\n"
                              "defaultContentLanguageInSubdir = false\n"
                              "disableKinds = [\"taxonomy\", \"term\", \"RSS\", \"sitemap\", \"robotsTXT\", \"404\"]\n"
                              "uglyURLs = true\n"
                              "[outputFormats.PageCSS]\nmediaType = \"text/css\"\nisPlainText = true\n"
                              "[outputs]\npage = [\"HTML\", \"PageCSS\"]\n"
                              "[languages.fr]\ncontentDir = \"content/fr\"\nweight = 1\n"
                              "[languages.en]\ncontentDir = \"content/en\"\nweight = 2\n";
    if (!BenchSite::write(folder + QStringLiteral("/config.toml"), config)
        || !BenchSite::write(folder + QStringLiteral("/layouts/_default/single.html"), hugoTemplate())
        || !BenchSite::write(folder + QStringLiteral("/layouts/_default/single.pagecss.css"), hugoSheetTemplate())
        || !BenchSite::write(folder + QStringLiteral("/layouts/_default/list.html"), "{{ .Title }}\n")
        || !BenchSite::write(folder + QStringLiteral("/layouts/index.html"), "{{ .Title }}\n"))
        return false;
    for (const QString &lang : {QStringLiteral("fr"), QStringLiteral("en")}) {
        for (int i = 0; i < pageCount; ++i) {
            const QString path = folder + QStringLiteral("/content/%1/p%2.md").arg(lang).arg(i);
            if (!BenchSite::write(path, hugoPage(i, lang)))
                return false;
        }
    }
    return true;
}

} // namespace BenchGridSite
