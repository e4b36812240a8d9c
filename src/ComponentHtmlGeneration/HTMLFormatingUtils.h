#pragma once

#include "src/sitelune_global.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

class ComponentBackground;
class ComponentBorder;
class ComponentMargin;
class DataComponent;
class IndentedTextWriter;
class Project;
struct LinkGenerationContext;
class SynchronizationContext;

// Helpers that build the recurring pieces of the generated HTML and CSS.
class SITELUNE_EXPORT HTMLFormatingUtils
{
public:
    enum DivMode { OpenDiv = 0, CloseDiv = 1 };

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
    // writeMediaQueriesCSSRules() of four lines, each appended by declaration(text, screen)
    // where it goes, without the list: it must append a declaration, not nothing.
    static void writePerScreenCSSRules(SynchronizationContext *context, const QString &selector,
                                       const std::function<void(QString *, int)> &declaration);
    // A background image too large for small screens gets the reduced copy, and the full
    // image from the sm width up.
    static void writeScreenCSSRules(SynchronizationContext *context, const QString &selector,
                                    const ComponentBackground *background);

    // The attribute text of a link: href, onclick, class, target and rel. Project text is
    // escaped for an attribute value.
    static QString formatLink(const QString &url, const LinkGenerationContext &context, const QString &target,
                              const QString &anchor);
    static QString formatLink(const QString &url, const LinkGenerationContext &context, bool newWindow,
                              const QString &anchor);
    // A literal would otherwise pick the bool form.
    static QString formatLink(const QString &, const LinkGenerationContext &, const char *, const QString &) = delete;
    // The URL with "{{lang}}" replaced (not without a context), encoded, then "#" and the
    // anchor's id when there is an anchor.
    static QString linkUrl(const QString &url, const LinkGenerationContext *context, const QString &anchor);
    static QString hrefWithAnchor(const QString &url, const LinkGenerationContext *context, const QString &anchor);
    static void replaceLangPlaceholder(QString &url, const LinkGenerationContext *context);
    static QString targetAttribute(bool newWindow);

    // Versions from 0 up reach the site as version + 14; no query for an absolute path.
    static QString stylesheetTag(const QString &file, int version);
    static QString scriptTag(const QString &file, int version, const QString &md5, bool async, bool defer);
    // A digest of the bytes a run writes into a file, in hexadecimal, for the file's address:
    // two contents never share an address, and the same content keeps its address from run to
    // run, whatever a project folder put back from a copy numbers.
    static QString contentStamp(const QByteArray &content);
    // The path, "?v=" and the content's stamp.
    static QString contentStampedPath(const QString &path, const QByteArray &content);

    // The path of an image's small-screen copy: "XS/" before its file name. Creates nothing.
    static QString xsImagePath(const QString &path);
    static QString reducedImageUrl(const QString &url);

    // The component has a padding that is not zero on every screen the project publishes.
    static bool hasPadding(Project *project, const DataComponent *component);
    static bool needsPaddingWrapper(Project *project, const DataComponent *component);

    static void writeBorderCSS(SynchronizationContext *context, const QString &selector, const ComponentBorder *border);
    static void writePaddingCSS(SynchronizationContext *context, const QString &selector, const ComponentMargin *padding);
    // Opens or closes the padding wrapper of a component; nothing without padding.
    static void writeDiv(int mode, const DataComponent *component, SynchronizationContext *context,
                         IndentedTextWriter *writer, const QString &extraClasses);

    // An element id from a page file inside a component's selectors: every character but
    // letters, digits, "-" and "_" becomes a hexadecimal escape, so that none can end the
    // selector, the rule or the style element (generated ids come out unchanged).
    static QString cssIdentifier(const QString &text);
};
