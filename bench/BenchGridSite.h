#pragma once

// The grid site of the generation benches, in French and English: each page holds three
// containers of three rows of two text components (about 30 KB of HTML per document). The same
// site is written for Hugo, its texts in the front matter and a template that lays out the same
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

// The page template lays out the grid as our page writer does for text components: a wrapper
// and a container, its rows with a spacer between them, a column per bloc with the bloc's
// weights and a clearfix between blocs, the component's box holding the text's paragraph.
inline QByteArray hugoTemplate()
{
    return "<!DOCTYPE html>\n<html lang=\"{{ .Site.Language.Lang }}\">\n<head>\n"
           "\t<meta charset=\"utf-8\">\n\t<title>{{ .Title }}</title>\n\n"
           "\t<meta name=\"description\" content=\"\"/>\n\t<meta name=\"keywords\" content=\"\"/>\n\n"
           "\t<meta http-equiv=\"X-UA-Compatible\" content=\"IE=edge\"/>\n"
           "\t<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"/>\n"
           "\t<script src=\"sl_js/sl_vanilla.js?v=125\" ></script>\n"
           "</head>\n<body>\n"
           "\t<a id=\"sl-anchor-top\" title=\"Top anchor\"></a>\n"
           "{{ $n := 0 }}"
           "{{ range $c := .Params.containers }}"
           "\t<div id=\"sl-container-wrapper-{{ $c.id }}\" >\n"
           "\t\t<div id=\"sl-container-{{ $c.id }}\" class=\"container  \" >\n"
           "{{ range $r, $row := $c.rows }}"
           "{{ if $r }}\t\t\t<div class=\"sl-container-vspacer col-xl-12\"></div>\n{{ end }}"
           "\t\t\t<div id=\"sl-row-{{ $c.id }}-r{{ $r }}\" class=\"row row-align  \">\n"
           "{{ range $b, $text := $row }}"
           "{{ $n = add $n 1 }}"
           "{{ if $b }}\t\t\t\t<div class=\"clearfix visible-xs \"></div>\n{{ end }}"
           "\t\t\t\t<div class=\" col-xs-12 col-sm-6 col-md-6 col-lg-6  \" >\n"
           "\t\t\t\t\t<div id=\"sl-comptext-t{{ $n }}\" class=\"sl-comptext clearfix\">\n"
           "\t\t\t\t\t\t<p>{{ $text }}</p>\n"
           "\t\t\t\t\t</div>\n"
           "\t\t\t\t</div>\n"
           "{{ end }}"
           "\t\t\t</div>\n"
           "{{ end }}"
           "\t\t</div>\n"
           "\t</div>\n"
           "{{ end }}"
           "\t<a id=\"sl-anchor-bottom\" title=\"Bottom anchor\"></a>\n"
           "\t<link rel=\"stylesheet\" href=\"sl_bootstrap/css/bootstrap.min.css?v=125\"/>\n"
           "\t<link rel=\"stylesheet\" href=\"sl_general.css?v=125\"/>\n"
           "\t<link rel=\"stylesheet\" href=\"sl_css/{{ .File.BaseFileName }}_{{ .Site.Language.Lang }}.css\"/>\n"
           "\t<script src=\"sl_bootstrap/js/jquery.min.js?v=125\" ></script>\n"
           "\t<script src=\"sl_bootstrap/js/bootstrap.min.js?v=125\" ></script>\n"
           "</body>\n</html>\n";
}

// The page's sheet, as our page writer makes one per page and language: the box of each text
// component, the rules of each container, and the rules of each row on every screen.
inline QByteArray hugoSheetTemplate()
{
    const QByteArray rowRules = "{{ range $c := .Params.containers }}{{ range $r, $row := $c.rows }}"
                                "#sl-row-{{ $c.id }}-r{{ $r }} {margin:0px 0px;}\n"
                                "#sl-row-{{ $c.id }}-r{{ $r }}>div {padding: 0px 0px;}\n"
                                "{{ end }}{{ end }}";
    QByteArray sheet = "{{ $n := 0 }}"
                       "{{ range $c := .Params.containers }}{{ range $row := $c.rows }}{{ range $text := $row }}"
                       "{{ $n = add $n 1 }}"
                       "#sl-comptext-t{{ $n }} {border-radius:0px 0px 0px 0px;border-width:0px 0px 0px 0px;"
                       "border-style:solid; border-color:#000000;padding:10px 10px 10px 10px;}\n"
                       "{{ end }}{{ end }}{{ end }}"
                       "{{ range $c := .Params.containers }}"
                       "#sl-container-{{ $c.id }} {border-radius:0px 0px 0px 0px;border-width:0px 0px 0px 0px;"
                       "border-style: solid;border-color:#000000;padding:0px 0px 0px 0px;}\n"
                       "#sl-container-{{ $c.id }}>.row>.clearfix {margin-bottom:0px;}\n"
                       "#sl-container-{{ $c.id }}>.sl-container-vspacer {height:0px;}\n"
                       "{{ end }}";
    sheet += rowRules + "html body {width:100%; height:100%;}\n";
    for (const char *width : {"768", "992", "1200"})
        sheet += QByteArray("@media (min-width: ") + width + "px){\n" + rowRules + "}\n";
    return sheet;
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
