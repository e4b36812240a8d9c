/*
 * Builds CSS and HTML text shared by the generators: rules with their media queries, link
 * attributes, stylesheet and script tags, content stamps, image paths and padding wrappers. CSS
 * functions given a SynchronizationContext pass their text to the current page through
 * handToPage(), while the variant given a project returns it. Per-screen rules go out from Xs up
 * to Lg, because min-width queries overlap and, for the same selector, the later rule wins. Where
 * a project has no ScreenProperties, a default set takes their place.
 */
#include "HTMLFormatingUtils.h"

#include "CssText.h"
#include "IndentedTextWriter.h"
#include "platform/log/Log.h"
#include "src/Components/Anchor/DataCompAnchor.h"
#include "src/Core/Entities/EntityRefImage.h"
#include "src/Core/Entities/LinkGenerationContext.h"
#include "src/Elements/BasicProperties/ComponentBackground.h"
#include "src/Elements/BasicProperties/ComponentBorder.h"
#include "src/Elements/BasicProperties/ComponentMargin.h"
#include "src/Elements/BasicProperties/ScreenProperties.h"
#include "src/Elements/CssBlock.h"
#include "src/Elements/DataComponent.h"
#include "src/FramePageEditor/BSLayoutDesigner/BScreenDefinition.h"
#include "src/FramePageEditor/Inspector/LinkActionJs.h"
#include "src/WebSynchronization/ImageSynchroCentralizer/ImageTransformation.h"
#include "src/WebSynchronization/PageSynchroContext.h"
#include "src/WebSynchronization/SynchronizationContext.h"
#include "zarncommon/Text/HTMLUtils.h"
#include "zarncommon/Text/StringUtils.h"

#include <QRegularExpression>

#define XXH_INLINE_ALL
#include <xxhash.h>

#include <memory>

namespace {

const int CssTextBlock = 1;

// The current page collects the rules of a run. Without a context or a page the text is dropped
// and an error logged, so the CSS functions belong to the time when a page is being written.
void handToPage(SynchronizationContext *context, const QString &text)
{
    PageSynchroContext *page = context ? context->pageSynchroContext() : nullptr;
    if (!page) {
        SLLOG(LogProgrammingError) << QStringLiteral("CSS rule without a page being written");
        return;
    }
    CssBlock block;
    block.kind = CssTextBlock;
    block.text = text;
    page->addCssBlock(block);
}

QString rule(const QString &selector, const QString &declarations)
{
    return selector + QLatin1Char('{') + declarations + QLatin1Char('}');
}

void appendRule(QString *text, const QString &selector, const QString &declarations)
{
    text->append(selector);
    text->append(QLatin1Char('{'));
    text->append(declarations);
    text->append(QLatin1Char('}'));
}

// With a minimum width of 768, selector "#a" and "top:0;" the text is "@media (min-width: 768px)
// {#a{top:0;}}" and a line feed. Empty declarations add nothing, which leaves the rule of the
// narrower screens in force.
void appendMediaQueryRule(QString *text, int screen, const QString &selector, const QString &declarations)
{
    if (declarations.isEmpty())
        return;
    text->append(QLatin1String("@media (min-width: "));
    CssText::appendNumber(text, BScreenDefinition::minWidth(screen));
    text->append(QLatin1String("px) {"));
    appendRule(text, selector, declarations);
    text->append(QLatin1String("}\n"));
}

// One line stands for all screens, four for one each. The list is indexed by screen after this
// check, so no other count may pass.
bool hasValidLineCount(const QStringList &lines)
{
    if (lines.size() == 1 || lines.size() == 4)
        return true;
    SLLOG(LogProgrammingError) << QStringLiteral("writeCSSRules: not enough CSS property arguments");
    return false;
}

// The two reserved names are compared with case: "Top" is an ordinary anchor and gets the prefix.
QString anchorId(const QString &anchor)
{
    if (anchor == QLatin1String("top"))
        return DataCompAnchor::topAnchorId();
    if (anchor == QLatin1String("bottom"))
        return DataCompAnchor::bottomAnchorId();
    return DataCompAnchor::anchorIdPrefix() + anchor;
}

// Project text inside an attribute value can close neither the value nor the tag.
QString attributeValue(const QString &text)
{
    return HTMLUtils::textWithoutHtmlTags(text);
}

// The value goes in as it is, so the caller must have made it fit for a quoted attribute. The
// piece ends with a space.
QString attributePiece(const char *name, const QString &value)
{
    return QLatin1String(name) + QStringLiteral("=\"") + value + QStringLiteral("\" ");
}

// Wider than its name: a path starting with "/" counts as well, so "/js/a.js" is treated like an
// "https:" address and only other paths can take a version. Case matters in the comparison.
bool isHttpUrl(const QString &text)
{
    return text.startsWith(QLatin1String("http:")) || text.startsWith(QLatin1String("https:"))
           || text.startsWith(QLatin1Char('/'));
}

// Version numbers of the writers start at 0; the site has always seen them 14 higher.
bool takesVersionQuery(const QString &file, int version)
{
    // A negative version asks for no query; 0 is a real version and gets one.
    return version >= 0 && !isHttpUrl(file);
}

void appendVersion(QString *text, int version)
{
    // Version 0 is published as 14, version 3 as 17.
    CssText::appendNumber(text, version + 14);
}

} // namespace

void HTMLFormatingUtils::addCSSRule(SynchronizationContext *context, const QString &selector,
                                    const QString &declarations)
{
    if (!declarations.isEmpty())
        handToPage(context, rule(selector, declarations));
}

// A single line becomes one rule without a media query, trimmed and closed with a semicolon if it
// has none: " top:0 " for "#a" gives "#a{top:0;}". Four lines become a plain rule for Xs and media
// queries for the wider screens, with their text taken as it stands. A blank single line or a
// wrong count gives empty text.
QString HTMLFormatingUtils::writeMediaQueriesCSSRules(Project *project, const QString &selector,
                                                      const QStringList &lines)
{
    if (!hasValidLineCount(lines))
        return QString();
    if (lines.size() == 1) {
        const QStringView line = QStringView(lines.first()).trimmed();
        if (line.isEmpty())
            return QString();
        const bool closed = line.endsWith(QLatin1Char(';'));
        QString text;
        // The 4 extra characters are the two braces, a possible semicolon and the line feed.
        text.reserve(selector.size() + int(line.size()) + 4);
        text.append(selector);
        text.append(QLatin1Char('{'));
        text.append(line.data(), int(line.size()));
        if (!closed)
            text.append(QLatin1Char(';'));
        text.append(QLatin1String("}\n"));
        return text;
    }
    const ScreenProperties *screens = ScreenProperties::ofProject(project);
    // Owns the default set until the function returns; declared inside the if, it would be gone
    // while screens still points to it.
    std::unique_ptr<ScreenProperties> defaults;
    if (!screens) {
        defaults = std::make_unique<ScreenProperties>();
        screens = defaults.get();
    }
    // One allocation: the four rules and three media queries around them.
    int length = 4 * (selector.size() + 32);
    for (const QString &line : lines)
        length += line.size();
    QString text;
    text.reserve(length);
    // publishedScreen() gives the index of the line to use, which need not be the number of the
    // screen being written, and must lie within 0 to 3. The Xs rule is written even with an empty
    // line, unlike the media queries.
    appendRule(&text, selector, lines.at(screens->publishedScreen(BScreenDefinition::Xs)));
    text.append(QLatin1Char('\n'));
    for (int screen = BScreenDefinition::Sm; screen <= BScreenDefinition::Lg; ++screen)
        appendMediaQueryRule(&text, screen, selector, lines.at(screens->publishedScreen(screen)));
    return text;
}

void HTMLFormatingUtils::writeMediaQueriesCSSRules(SynchronizationContext *context, const QString &selector,
                                                   const QStringList &lines)
{
    // Returning here keeps a wrong count from reaching the page as an empty block.
    if (!hasValidLineCount(lines))
        return;
    handToPage(context, writeMediaQueriesCSSRules(context ? context->project() : nullptr, selector, lines));
}

// The callback appends its declarations straight into the rule being built, which saves a list of
// strings. It is called once per screen with the published screen's index, while the query keeps
// the width of the screen being written. The braces are written around it even when it appends
// nothing.
void HTMLFormatingUtils::writePerScreenCSSRules(SynchronizationContext *context, const QString &selector,
                                                const std::function<void(QString *, int)> &declaration)
{
    const ScreenProperties *screens = ScreenProperties::ofProject(context ? context->project() : nullptr);
    std::unique_ptr<ScreenProperties> defaults;
    if (!screens) {
        defaults = std::make_unique<ScreenProperties>();
        screens = defaults.get();
    }
    QString text;
    text.reserve(4 * (selector.size() + 64));
    text.append(selector);
    text.append(QLatin1Char('{'));
    declaration(&text, screens->publishedScreen(BScreenDefinition::Xs));
    text.append(QLatin1String("}\n"));
    for (int screen = BScreenDefinition::Sm; screen <= BScreenDefinition::Lg; ++screen) {
        text.append(QLatin1String("@media (min-width: "));
        CssText::appendNumber(&text, BScreenDefinition::minWidth(screen));
        text.append(QLatin1String("px) {"));
        text.append(selector);
        text.append(QLatin1Char('{'));
        declaration(&text, screens->publishedScreen(screen));
        text.append(QLatin1String("}}\n"));
    }
    handToPage(context, text);
}

void HTMLFormatingUtils::writeBorderCSS(SynchronizationContext *context, const QString &selector,
                                        const ComponentBorder *border)
{
    if (!border)
        return;
    // The style is one plain rule; width and radius each take the per-screen path, so a border can
    // hand three blocks to the page.
    addCSSRule(context, selector, border->styleCss());
    writeMediaQueriesCSSRules(context, selector, border->widthCssList());
    writeMediaQueriesCSSRules(context, selector, border->radiusCssList());
}

void HTMLFormatingUtils::writePaddingCSS(SynchronizationContext *context, const QString &selector,
                                         const ComponentMargin *padding)
{
    if (padding)
        writeMediaQueriesCSSRules(context, selector, padding->cssDeclarations(QStringLiteral("padding")));
}

// Returns the attributes of a link, not the whole tag. The href and onclick attributes are present
// in each case, the others only when they have something to say.
QString HTMLFormatingUtils::formatLink(const QString &url, const LinkGenerationContext &context,
                                      const QString &target, const QString &anchor)
{
    QString href = linkUrl(url, &context, anchor);
    // An empty href would load the current page again, whereas "#" stays on it.
    if (href.isEmpty())
        href = QStringLiteral("#");

    QStringList pieces;
    pieces << attributePiece("href", href);
    // The action's script runs first; the "return true" after it lets the browser go on to follow
    // the link, unless the script itself returns earlier.
    if (!context.jsAction || context.jsAction->isEmpty())
        pieces << QStringLiteral("onclick=\"return true;\" ");
    else
        pieces << attributePiece("onclick", attributeValue(context.jsAction->script() + QStringLiteral(";return true;")));
    // The list is copied because the context is const and "scrollTo" belongs to this link only.
    QStringList classes = context.cssClasses;
    if (!anchor.isEmpty())
        classes << QStringLiteral("scrollTo");
    if (!classes.isEmpty())
        pieces << attributePiece("class", attributeValue(classes.join(QLatin1Char(' '))));
    if (!target.isEmpty())
        pieces << QStringLiteral("target=\"") + attributeValue(target) + QLatin1Char('"');
    if (context.noFollow)
        pieces << QStringLiteral("rel=\"nofollow\"");
    return pieces.join(QLatin1Char(' '));
}

QString HTMLFormatingUtils::formatLink(const QString &url, const LinkGenerationContext &context, bool newWindow,
                                      const QString &anchor)
{
    return formatLink(url, context, targetAttribute(newWindow), anchor);
}

// The order matters: the placeholder is filled in before encoding, which could change its braces
// and hide it, and the anchor is added afterwards so that its "#" keeps its meaning as the start
// of a fragment.
QString HTMLFormatingUtils::linkUrl(const QString &url, const LinkGenerationContext *context, const QString &anchor)
{
    QString href = url;
    replaceLangPlaceholder(href, context);
    href = HTMLUtils::encodeSrcUrl(href);
    if (!anchor.isEmpty())
        href += QLatin1Char('#') + anchorId(anchor);
    return href;
}

QString HTMLFormatingUtils::hrefWithAnchor(const QString &url, const LinkGenerationContext *context,
                                           const QString &anchor)
{
    return linkUrl(url, context, anchor);
}

// Without a context the placeholder stays in the address.
void HTMLFormatingUtils::replaceLangPlaceholder(QString &url, const LinkGenerationContext *context)
{
    if (context)
        url = StringUtils::fillTemplate(url, {{QStringLiteral("{{lang}}"), context->lang}});
}

// The empty result for the same window makes formatLink() leave the target attribute out.
QString HTMLFormatingUtils::targetAttribute(bool newWindow)
{
    return newWindow ? QStringLiteral("_blank") : QString();
}

// "css/a.css" with version 2 is linked as "css/a.css?v=16"; with version -1, or as "/css/a.css",
// the name stays bare.
QString HTMLFormatingUtils::stylesheetTag(const QString &file, int version)
{
    // Static files are published under their own relative path.
    QString tag;
    tag.reserve(file.size() + 48);
    tag += QLatin1String("<link rel=\"stylesheet\" href=\"");
    tag += file;
    if (takesVersionQuery(file, version)) {
        tag += QLatin1String("?v=");
        appendVersion(&tag, version);
    }
    tag += QLatin1String("\"/>");
    return tag;
}

// Each query part ends with "&", the last one included: "js/a.js" with version 0 and md5 "ab"
// becomes "js/a.js?v=14&md5=ab&". The md5 is also added to addresses that take no version.
QString HTMLFormatingUtils::scriptTag(const QString &file, int version, const QString &md5, bool async, bool defer)
{
    const bool versioned = takesVersionQuery(file, version);
    QString tag;
    tag.reserve(file.size() + md5.size() + 64);
    tag += QLatin1String("<script src=\"");
    tag += file;
    if (versioned || !md5.isEmpty())
        tag += QLatin1Char('?');
    if (versioned) {
        tag += QLatin1String("v=");
        appendVersion(&tag, version);
        tag += QLatin1Char('&');
    }
    if (!md5.isEmpty()) {
        tag += QLatin1String("md5=");
        tag += md5;
        tag += QLatin1Char('&');
    }
    tag += QLatin1String("\" ");
    if (async)
        tag += QLatin1String("async ");
    if (defer)
        tag += QLatin1String("defer ");
    tag += QLatin1String("></script>");
    return tag;
}

QString HTMLFormatingUtils::contentStamp(const QByteArray &content)
{
    // Change detection, not security: a fast digest.
    const XXH64_hash_t digest = XXH3_64bits(content.constData(), size_t(content.size()));
    // Hexadecimal conversion drops leading zeros, so the text is padded to a fixed 16 digits: a
    // digest of 0x1f becomes fourteen zeros and "1f".
    return QString::number(quint64(digest), 16).rightJustified(16, QLatin1Char('0'));
}

// The same content gives the same address, and a change of content changes the stamp. The path
// must not have a query of its own, since "?v=" is simply appended.
QString HTMLFormatingUtils::contentStampedPath(const QString &path, const QByteArray &content)
{
    return path + QLatin1String("?v=") + contentStamp(content);
}

// "img/a.png" becomes "img/XS/a.png". Without a slash lastIndexOf() gives -1, so the folder part
// is empty and "a.png" becomes "XS/a.png".
QString HTMLFormatingUtils::xsImagePath(const QString &path)
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    return path.left(slash + 1) + QStringLiteral("XS/") + path.mid(slash + 1);
}

QString HTMLFormatingUtils::reducedImageUrl(const QString &url)
{
    return xsImagePath(url);
}

// A null component, or one without a margin object, counts as having no padding.
bool HTMLFormatingUtils::hasPadding(Project *project, const DataComponent *component)
{
    const ComponentMargin *padding = component ? component->componentMargin() : nullptr;
    return padding && !padding->isNullOnPublishedScreens(project);
}

bool HTMLFormatingUtils::needsPaddingWrapper(Project *project, const DataComponent *component)
{
    return hasPadding(project, component);
}

void HTMLFormatingUtils::writeScreenCSSRules(SynchronizationContext *context, const QString &selector,
                                             const ComponentBackground *background)
{
    if (!background)
        return;
    if (!background->isImage() || !background->image()) {
        addCSSRule(context, selector, background->css(context, false));
        return;
    }
    // When this is true the background is written twice: a plain rule made with the flag set, then
    // one from the Sm width on made without it. The second must follow the first to override it on
    // wider screens, and both travel in one block.
    const bool large = ComponentBackground::fitToMaxPixels(background->image()->transformation().outputSize());
    QString text = rule(selector, background->css(context, large));
    if (large) {
        text += QStringLiteral("\n@media (min-width: ") + QString::number(BScreenDefinition::minWidth(BScreenDefinition::Sm))
                + QStringLiteral("px){") + rule(selector, background->css(context, false)) + QLatin1Char('}');
    }
    handToPage(context, text);
}

// Called once before the content and once after it with CloseDiv. Both calls ask hasPadding(), so
// the component's margin must not change in between, or tags and indentation no longer pair up.
// Without padding neither call writes anything.
void HTMLFormatingUtils::writeDiv(int mode, const DataComponent *component, SynchronizationContext *context,
                                  IndentedTextWriter *writer, const QString &extraClasses)
{
    if (!writer || !context || !hasPadding(context->project(), component))
        return;
    if (mode == CloseDiv) {
        writer->unindent();
        writer->write(QStringLiteral("</div>"));
        writer->newLine();
        return;
    }
    const QString id = component->paddingWrapperHtmlId();
    // The rule goes to the page and the tag to the writer; the shared id ties them together.
    writePaddingCSS(context, QLatin1Char('#') + id, component->componentMargin());
    writer->write(QStringLiteral("<div id=\"") + id + QStringLiteral("\" class=\"") + component->paddingWrapperCssClass()
                  + QLatin1Char(' ') + extraClasses + QStringLiteral("\">"));
    writer->newLine();
    writer->indent();
}

QString HTMLFormatingUtils::cssIdentifier(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const ushort code = c.unicode();
        // Everything from 0x80 up passes unchanged. That range includes both halves of a surrogate
        // pair, so going through the text one QChar at a time does not break such characters.
        const bool plain = (code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9')
                           || code == '-' || code == '_' || code >= 0x80;
        // Other characters become a backslash, their hexadecimal code and a space that ends the
        // escape: "a.b" turns into "a\2e b". Without the space the "b" would be read as one more
        // digit of the code.
        if (plain)
            out += c;
        else
            out += QLatin1Char('\\') + QString::number(code, 16) + QLatin1Char(' ');
    }
    return out;
}

