#pragma once

#include <QString>
#include <QStringList>

class ComponentBorder;
class ComponentMargin;
class Project;
struct LinkGenerationContext;
class SynchronizationContext;

// Helpers that build the recurring pieces of the generated CSS.
class HTMLFormatingUtils
{
public:
    // "selector{declarations}" handed to the page being written, when the declarations are
    // not empty.
    static void addCSSRule(SynchronizationContext *context, const QString &selector, const QString &declarations);

    // One declaration: one rule for all screens. Four (xs, sm, md, lg): a base rule with the
    // xs line, then one rule per larger screen inside the media query of its minimum width,
    // each screen taking the line of the screen whose layout the project publishes for it.
    static QString writeMediaQueriesCSSRules(Project *project, const QString &selector, const QStringList &lines);
    // The same text handed to the page being written as one CSS block.
    static void writeMediaQueriesCSSRules(SynchronizationContext *context, const QString &selector,
                                          const QStringList &lines);

    // The attribute text of a link: href, onclick, class, target and rel.
    static QString formatLink(const QString &url, const LinkGenerationContext &context, bool newWindow,
                              const QString &anchor);
    // The URL with "{{lang}}" replaced (not without a context), encoded, then "#" and the
    // anchor's id when there is an anchor.
    static QString hrefWithAnchor(const QString &url, const LinkGenerationContext *context, const QString &anchor);
    static void replaceLangPlaceholder(QString &url, const LinkGenerationContext *context);
    static QString targetAttribute(bool newWindow);
    // The URL of the reduced copy of a large image: "XS/" before its file name. The folder is
    // created when the URL is a local path.
    static QString reducedImageUrl(const QString &url);

    static void writeBorderCSS(SynchronizationContext *context, const QString &selector, const ComponentBorder *border);
    static void writePaddingCSS(SynchronizationContext *context, const QString &selector, const ComponentMargin *padding);
};
