// The document and CSS text of one language variant of a page.

#include "EntityPage.h"

#include "platform/log/Log.h"
#include "src/ComponentHtmlGeneration/HTMLFormatingUtils.h"
#include "src/ComponentHtmlGeneration/IndentedTextWriter.h"
#include "src/ComponentHtmlGeneration/PageCssOptimizer.h"
#include "src/Components/Anchor/DataCompAnchor.h"
#include "src/Components/Gallery/DataCompGallery.h"
#include "src/Components/HtmlCode/HtmlCode.h"
#include "src/Core/Entities/EntityRefImage.h"
#include "src/Core/Languages/PageLocalizationProperties.h"
#include "src/Core/Page/Page.h"
#include "src/Core/Page/PageProperties.h"
#include "src/Core/Page/SnapshotElement.h"
#include "src/Core/Project/Project.h"
#include "src/Elements/BasicProperties/ComponentBackground.h"
#include "src/Elements/DataContainer.h"
#include "src/Elements/DataPageLayout.h"
#include "src/Elements/Localized/PageLocalizedInfos.h"
#include "src/FrameSocial/SocialGenericData.h"
#include "src/FrameSocial/SocialSettings.h"
#include "src/WebSynchronization/CookieBanner/CookieBannerSettings.h"
#include "src/WebSynchronization/PageSynchroContext.h"
#include "src/WebSynchronization/SynchronizationContext.h"
#include "zarncommon/Application/CoreApplicationUtils.h"
#include "zarncommon/Text/HTMLUtils.h"
#include "zarncommon/Text/PhpUtil.h"
#include "zarncommon/Text/StringUtils.h"
#include "zarnkit/MessagesLocalization/LocalizedMessage.h"
#include "zarnkit/Updater/ApplicationVersionChecker.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

namespace {

// The type the browser is told for the icon: that of the file written, which keeps its source's
// format.
QString iconType(const QString &path)
{
    // Lower-casing first lets PHOTO.JPG match the jpg test. The type rests on the name alone; the
    // file is not opened.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
        return QStringLiteral("image/jpeg");
    if (suffix == QLatin1String("gif"))
        return QStringLiteral("image/gif");
    if (suffix == QLatin1String("ico"))
        return QStringLiteral("image/x-icon");
    if (suffix == QLatin1String("webp"))
        return QStringLiteral("image/webp");
    if (suffix == QLatin1String("svg"))
        return QStringLiteral("image/svg+xml");
    // Other suffixes, and a path with no suffix at all, are announced as PNG.
    return QStringLiteral("image/png");
}

// Version of the program's own web files; tags add the site offset to it.
const int webFilesVersion = 111;

// Ends the line through the writer. Text that already carries its own "\n", or that must stay open
// like the closing html tag, goes through write() directly instead.
void writeLine(IndentedTextWriter *writer, const QString &text)
{
    writer->write(text);
    writer->newLine();
}

// Missing code becomes an empty string, so callers test the text for emptiness rather than the
// pointer.
QString htmlCode(const HtmlCode *code, const Project *project)
{
    return code ? code->codeForSite(project) : QString();
}

// Missing code is given the head as its location. That choice has no effect on the page, because
// htmlCode() returns an empty text for the same pointer and the callers skip empty texts.
int htmlCodeLocation(const HtmlCode *code)
{
    return code ? code->location() : HtmlCode::InHead;
}

// Gives nullptr when the page, its localization properties or the data of this language is
// missing, or when that data is of another class. The caller then falls back to a default title
// and empty descriptions.
PageLocalizedInfos *localizedInfos(Page *page, const QString &lang)
{
    PageLocalizationProperties *properties = page ? page->localizationProperties() : nullptr;
    return properties ? qobject_cast<PageLocalizedInfos *>(properties->getLangData(lang, false)) : nullptr;
}

// Plain text of a title typed by the user: tags dropped, the rest escaped.
QString plainTitle(const QString &title)
{
    // Needs a closing bracket to match: "<b>Home</b> page" becomes "Home page", while the lone
    // sign in "a < b" stays and is left to the escaping. Static, so the pattern is built once and
    // not for each page.
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    return HTMLUtils::textWithoutHtmlTags(QString(title).remove(tag));
}

// Gives "noindex, follow" or "noindex, nofollow" for a page hidden from search engines or under
// construction, and "index, nofollow" for one that is only marked no-follow. With none of these
// set the result is empty and the caller writes no robots tag, which search engines read as index
// and follow.
QString robotsContent(const PageProperties *properties)
{
    QString robots;
    if (properties->ignoreSearchEngine() || properties->underConstruction())
        robots = QStringLiteral("noindex, ");
    if (!robots.isEmpty())
        robots += properties->noFollow() ? QStringLiteral("nofollow") : QStringLiteral("follow");
    else if (properties->noFollow())
        robots = QStringLiteral("index, nofollow");
    return robots;
}

// Stands in for the page's containers when writeBody() publishes an unfinished page. The styles
// are inline, so the notice depends on no CSS block. The message is translated into the page's
// language and then escaped, since it is placed directly in the markup.
void writeUnderConstruction(SynchronizationContext *context, const QString &lang, IndentedTextWriter *body)
{
    body->write(QStringLiteral("<div style=\"padding:50px 100px\">\n"));
    body->write(QStringLiteral("<div style=\"font-size:x-large;line-height:200%;background-color:#45443e;"
                               "border:1px solid gray;margin:0 auto;padding:0px;border-radius:5px;"
                               "text-align:center;\">\n"));
    const QString message = HTMLUtils::textWithoutHtmlTags(
        context->translate(QStringLiteral("Page under construction"), lang));
    body->write(QStringLiteral("<div><p style=\"color:white;font-family:arial\">%1</p></div>\n").arg(message));
    body->write(QStringLiteral("</div>\n"));
    body->write(QStringLiteral("</div>\n"));
}

// The default version suits the program's own web files. Callers pass another one for files that
// change at their own pace, and an MD5 for the file whose content depends on the user's
// translations.
QString script(const QString &file, int version = webFilesVersion, const QString &md5 = QString())
{
    return HTMLFormatingUtils::scriptTag(file, version, md5, false, false);
}

QString stylesheet(const QString &file, int version = webFilesVersion)
{
    return HTMLFormatingUtils::stylesheetTag(file, version);
}

} // namespace

// The result depends on when it is called: the blocks come from the page context, which
// writeBody() fills. Called earlier, it would give the base rule without the blocks of the
// components. A null context or a missing page context still gives that base rule, so the caller
// receives valid CSS either way.
QString EntityPage::cssPageContent(SynchronizationContext *context) const
{
    Page *page = context ? context->page(mPageKey) : nullptr;
    const ComponentBackground *background = page ? page->properties()->background() : nullptr;
    // The rule is closed only after the background has been added, so the background's
    // declarations land inside "html body". Without a page or a background the rule keeps just its
    // width and height.
    QString css = QStringLiteral("html body{width:100%; height:100%;")
                  + (background ? background->css(context, false) : QString()) + QStringLiteral("}\n");
    const PageSynchroContext *pageContext = context ? context->pageSynchroContext() : nullptr;
    if (!pageContext) {
        SLLOG(LogProgrammingError) << QStringLiteral("mPageSynchroContext null");
        return css;
    }
    const Project *project = context->project();
    // Without a project the arrow counts as shown, so the hiding rule is added only when a project
    // has turned it off.
    const bool arrowGoTop = !project || project->arrowGoTop();
    const QLatin1String noArrow("#sl_to_the_top {display:none !important;}\n");
    const QList<CssBlock> &blocks = pageContext->cssBlocks();
    // An upper bound of the final size: blocks of other kinds are counted although their text is
    // skipped below. The appends therefore fit in the memory reserved once.
    int length = css.size();
    for (const CssBlock &block : blocks)
        length += block.text.size() + 1 + (arrowGoTop ? 0 : noArrow.size());
    css.reserve(length);
    for (const CssBlock &block : blocks) {
        // Blocks of other kinds stay in the page context and are left out of this text.
        if (block.kind == 1) {
            css += block.text;
            css += QLatin1Char('\n');
        }
        if (!arrowGoTop)
            css += noArrow;
    }
    return css;
}

// Expects a page context to be set; writeDocumentContent() checks for it before calling. Writing
// the containers also has a side effect the rest of the document relies on: they record their CSS
// and web files in the page context as they go.
void EntityPage::writeBody(SynchronizationContext *context, IndentedTextWriter *body)
{
    PageSynchroContext *pageContext = context->pageSynchroContext();
    Page *page = pageContext->page;
    if (!page)
        return;
    body->indent();
    // A preview shows the real content even when the page is marked as under construction, so that
    // it can be looked at while it is being built. The notice appears in the published page only.
    if (context->isPreview() || !page->properties()->underConstruction()) {
        const QList<DataContainer *> containers = page->layout()->containers();
        for (DataContainer *container : containers)
            container->writeHtml(context, body);
    } else {
        writeUnderConstruction(context, pageContext->lang, body);
    }
    body->flush();
}

QString EntityPage::passwordSnippet(const QString &prompt, const QString &wrongPassword)
{
    QFile resource(QStringLiteral(":/php_password/php_password_snippet.php"));
    if (!resource.open(QIODevice::ReadOnly)) {
        SLLOG(LogProgrammingError) << QStringLiteral("missing resource") << resource.fileName();
        return QString();
    }
    // The keys must match the placeholders of the PHP resource letter for letter, or they stay
    // unfilled. Each value is already a quoted and escaped PHP string, so the template must not
    // put quotes around the placeholder.
    const QHash<QString, QString> values{
        {QStringLiteral("{{ENTER_PASSWORD_STRING_VAR}}"), PhpUtil::escapeAndQuotedPhpStringVariable(prompt)},
        {QStringLiteral("{{WRONG_PASSWORD_STRING_VAR}}"), PhpUtil::escapeAndQuotedPhpStringVariable(wrongPassword)}};
    return StringUtils::fillTemplate(QString::fromUtf8(resource.readAll()), values);
}

// Builds the page in two buffers: the body goes into bodyText, the head and closing scripts go
// into w, and bodyText is inserted between them. Nothing is written when there is no page. The
// gallery and social flags, the resource list and the custom code are read once and used at
// several places below, so that matching markup, styles and scripts stay together.
void EntityPage::writeDocumentContent(SynchronizationContext *context, IndentedTextWriter *w)
{
    PageSynchroContext *pageContext = context->pageSynchroContext();
    Page *page = pageContext ? pageContext->page.data() : nullptr;
    if (!page)
        return;
    Project *project = context->project();
    const PageProperties *properties = page->properties();
    const QString lang = pageContext->lang;
    const bool preview = context->isPreview();
    // A partial document leaves out the charset, title, description, viewport and the Bootstrap
    // files. What remains, such as the inline style, the general stylesheets and jQuery, is
    // written in both cases.
    const bool partial = isPartialDocument(context, false);

    // The body comes first so that the page context holds every CSS block and file.
    // A page body runs to tens of thousands of characters: it grows in a few steps, not many.
    QString bodyText;
    // Room for 32,768 characters, which is 64 KB as QString stores two bytes for each.
    bodyText.reserve(1 << 15);
    {
        // The inner block ends the life of this writer, which works on bodyText through a pointer,
        // before the text is used further down.
        IndentedTextWriter body(&bodyText);
        writeBody(context, &body);
    }
    // The head and the scripts around the body: a few thousand characters.
    w->reserve(1 << 13);

    // Placed ahead of the doctype so that the server runs it before any of the page is sent. A
    // preview leaves it out.
    if (!preview && properties->phpExtensionEnabled())
        w->writeRaw(passwordSnippet(context->translate(QStringLiteral("Enter your password"), lang),
                                    context->translate(QStringLiteral("The password is wrong"), lang))
                    + QLatin1Char('\n'));

    writeLine(w, QStringLiteral("<!DOCTYPE html>"));
    // The attribute takes the first two letters, so "pt_BR" gives "pt". File names further down
    // keep the whole code.
    writeLine(w, QStringLiteral("<html lang=\"") + HTMLUtils::textWithoutHtmlTags(lang.left(2)) + QStringLiteral("\">"));
    writeLine(w, QStringLiteral("<head>"));
    w->indent();

    // Pages of this pass resolve their relative addresses from a parent folder: two levels up on a
    // site with several languages, one level up otherwise. The tag has to come before the first
    // relative address in the head, because the browser applies it to the addresses that follow.
    if (pageContext->shopContentPass) {
        const bool multiLang = project && project->isMultiLang();
        w->write(multiLang ? QStringLiteral("<base href='../../' >") : QStringLiteral("<base href='../' >"));
        w->write(QStringLiteral("\n"));
    }
    if (!partial)
        writeLine(w, QStringLiteral("<meta charset=\"utf-8\">"));

    const PageLocalizedInfos *infos = localizedInfos(page, lang);
    // A missing or empty title gets the translated default, so the title tag is not blank.
    // Description and keywords have no such default and are written with empty content.
    QString title = infos ? infos->title() : QString();
    if (title.isEmpty())
        title = context->translate(QStringLiteral("Untitled page"), lang);
    if (!partial) {
        writeLine(w, QStringLiteral("<title>") + plainTitle(title) + QStringLiteral("</title>"));
        w->newLine();
        writeLine(w, HTMLUtils::formatHtmlMetaName(QStringLiteral("description"), infos ? infos->description() : QString()));
        writeLine(w, HTMLUtils::formatHtmlMetaName(QStringLiteral("keywords"), infos ? infos->keywords() : QString()));
    }
    if (preview)
        writeLine(w, HTMLUtils::formatHtmlMetaHttpEqui(QStringLiteral("Cache-control"), QStringLiteral("no-cache")));
    w->newLine();

    const QString robots = robotsContent(properties);
    if (!robots.isEmpty())
        writeLine(w, HTMLUtils::formatHtmlMetaName(QStringLiteral("robots"), robots));
    if (!partial) {
        writeLine(w, HTMLUtils::formatHtmlMetaHttpEqui(QStringLiteral("X-UA-Compatible"), QStringLiteral("IE=edge")));
        writeLine(w, HTMLUtils::formatHtmlMetaName(QStringLiteral("viewport"),
                                                   QStringLiteral("width=device-width, initial-scale=1")));
        w->newLine();
    }

    const QString pageCss = pageCssRules(context).result(PageCssOptimizer::KeepUrl);
    writeLine(w, QStringLiteral("<style>"));
    w->indent();
    w->write(pageCss);
    // Kept in the inline style so that the white cover is in force from the first paint. The
    // stylesheets are linked at the end of the body, and the cover hides the content until they
    // have arrived.
    w->write(QStringLiteral("div#preloader { position: fixed; left: 0; top: 0; z-index: 999; width: 100%; "
                            "height: 100%; overflow: visible; background: white no-repeat center center; }\n"));
    w->unindent();
    writeLine(w, QStringLiteral("</style>"));
    w->newLine();

    // Both the page's and the site's code go to one of two places, the head or the end of the
    // body, so each text is read here together with its location. The custom meta tags go in the
    // head only.
    const QString pageMetas = htmlCode(properties->customMetatags(), project);
    const QString pageHead = htmlCode(properties->headHtml(), project);
    const int pageHeadLocation = htmlCodeLocation(properties->headHtml());
    const HtmlCode *siteCode = project ? project->htmlCode() : nullptr;
    const QString site = htmlCode(siteCode, project);
    const int siteLocation = htmlCodeLocation(siteCode);
    w->newLine();

    const ApplicationVersionChecker *versions = ApplicationVersionChecker::instance();
    writeLine(w, QStringLiteral("<script>"));
    w->indent();
    // These objects must exist before sl_vanilla.js and the scripts after it, as well as before
    // the custom head code, which may read or extend them.
    writeLine(w, QStringLiteral("var SlComponentContext = {};"));
    writeLine(w, QStringLiteral("var SlPageContext = {};"));
    writeLine(w, QStringLiteral("var SlContext = {};"));
    writeLine(w, QStringLiteral("SlContext.app_version=\"")
                     + HTMLUtils::encodeToJavascriptText(versions ? versions->currentVersion() : QString())
                     + QLatin1Char('"'));
    writeLine(w, QStringLiteral("SlContext.app_revision=\"")
                     + HTMLUtils::encodeToJavascriptText(CoreApplicationUtils::applicationRevision()) + QLatin1Char('"'));
    writeLine(w, QStringLiteral("SlContext.preview=") + (preview ? QStringLiteral("true") : QStringLiteral("false")));
    // Two languages are passed on: the one for the web messages, and the page's own code, which
    // also names the slVariables_ file loaded at the end of the body. They can differ, so one must
    // not replace the other.
    writeLine(w, QStringLiteral("SlPageContext.lang=\"") + HTMLUtils::encodeToJavascriptText(pageContext->webMessagesLang)
                     + QLatin1Char('"'));
    writeLine(w, QStringLiteral("SlPageContext.lang_filename=\"") + HTMLUtils::encodeToJavascriptText(lang)
                     + QLatin1Char('"'));
    w->unindent();
    w->newLine();
    writeLine(w, QStringLiteral("</script>"));
    writeLine(w, script(QStringLiteral("sl_js/sl_vanilla.js")));

    // Read after the body has been written, since the components register their files while
    // writing. The same list is walked three times: here for the head, then for the CSS and for
    // the scripts at the end of the body.
    const QList<WebResource> resources = pageContext->webResources();
    for (const WebResource &resource : resources) {
        if (resource.inHead())
            writeLine(w, resource.tag(webFilesVersion));
    }

    EntityRefImage *favicon = project ? project->favicon() : nullptr;
    if (favicon && !favicon->isEmpty()) {
        const QString path = context->publishedImagePath(favicon, false, PublishedImage::AddressOnly);
        if (!path.isEmpty())
            writeLine(w, QStringLiteral("<link rel=\"shortcut icon\" type=\"") + iconType(path)
                             + QStringLiteral("\" href=\"") + HTMLUtils::textWithoutHtmlTags(path)
                             + QStringLiteral("\" />"));
    }

    // The order is meta tags, page code, site code. The end of the body keeps the same order, so
    // site code can build on what the page's code has set up.
    if (!pageMetas.isEmpty())
        w->write(pageMetas);
    if (pageHeadLocation == HtmlCode::InHead && !pageHead.isEmpty())
        w->write(pageHead);
    if (siteLocation == HtmlCode::InHead && !site.isEmpty())
        w->write(site);

    writeGoogleAnalytics(context, w);
    if (CookieBannerSettings *banner = project ? project->cookieBannerSettings() : nullptr)
        banner->writeHtml(context, w);

    w->unindent();
    w->newLine();
    writeLine(w, QStringLiteral("</head>"));
    writeLine(w, QStringLiteral("<body>"));
    w->indent();
    w->write(QStringLiteral("<div id=\"preloader\"></div>\n"));
    writeLine(w, QStringLiteral("<a id=\"%1\" title=\"%2\"></a>").arg(DataCompAnchor::topAnchorId(), QStringLiteral("Top anchor")));

    const SnapshotElement *snapshot = pageContext->snapshot;
    // This flag drives the lightbox markup here, its stylesheet and its two scripts below; they
    // only work as a set. The social bar's flag does the same for its list, stylesheet and script.
    const bool albumLinks = snapshot && snapshot->usesEntityClass(context, "EntityRefGallery", true);
    if (albumLinks) {
        DataCompGallery::writeLightboxMarkup(w);
        w->newLine();
    }
    const bool socialBar = hasSocialBar(context);
    if (socialBar) {
        writeSocialBar(context, w);
        w->newLine();
    }

    w->writeRaw(bodyText);
    writeLine(w, QStringLiteral("<a id=\"%1\" title=\"%2\"></a>").arg(DataCompAnchor::bottomAnchorId(), QStringLiteral("Bottom anchor")));

    if (!partial)
        writeLine(w, stylesheet(QStringLiteral("sl_bootstrap/css/bootstrap.min.css")));
    writeLine(w, stylesheet(QStringLiteral("sl_general.css")));
    // This file and the next carry a version of their own instead of webFilesVersion.
    writeLine(w, stylesheet(QStringLiteral("sl_style_global.css"), 3));
    writeLine(w, stylesheet(QStringLiteral("sl_webfont_global.css"), 3));
    writeLine(w, stylesheet(QStringLiteral("sl_animate/animate.min.css")));
    if (socialBar)
        writeLine(w, stylesheet(QStringLiteral("sl_share/sl-share.css")));
    if (albumLinks)
        writeLine(w, stylesheet(QStringLiteral("sl_gallery/css/blueimp-gallery.min.css")));
    // Named by the bytes of the CSS file written beside the document.
    const QString cssFile = pageCssFileName(snapshot ? snapshot->pageKey() : mPageKey, lang);
    // The address changes when the CSS does, so a browser cannot keep using an old copy; that is
    // why -1 is passed and not the shared version. The CSS used for the stamp must be the one
    // written to disk, and is complete only once the body has been written.
    writeLine(w, stylesheet(HTMLFormatingUtils::contentStampedPath(cssFile, pageCssFile(context)), -1));
    for (const WebResource &resource : resources) {
        if (resource.atBodyEnd() && resource.isCss())
            writeLine(w, resource.tag(webFilesVersion));
    }

    // Stands after the stylesheet links because a browser holds back an inline script until the
    // stylesheets before it have loaded. Stands before the libraries so that the page shows
    // without waiting for them.
    w->write(QStringLiteral("<script>\n"));
    w->indent();
    w->write(QStringLiteral("document.getElementById(\"preloader\").style.display = 'none';\n"));
    w->unindent();
    w->write(QStringLiteral("</script>\n"));

    writeLine(w, script(QStringLiteral("sl_bootstrap/js/jquery.min.js")));
    // Hands "$" back to whatever code used it before and leaves jQuery reachable as sl$. The
    // global name jQuery stays, which Bootstrap needs, so this line must come right after the
    // library and before the scripts that use sl$.
    writeLine(w, QStringLiteral("<script>var sl$ = jQuery.noConflict()</script>"));
    writeLine(w, script(QStringLiteral("sl_js/sl_bootstrap_util.js")));
    if (!partial)
        writeLine(w, script(QStringLiteral("sl_bootstrap/js/bootstrap.min.js")));
    // One file for each language. The MD5 of the custom translations goes into the tag so that an
    // edited translation is fetched again even though the version stays the same.
    writeLine(w, script(QStringLiteral("sl_js/slVariables_") + lang + QStringLiteral(".js"), 17,
                        LocalizedMessage::md5CustomTranslationFile(lang)));
    if (albumLinks) {
        writeLine(w, script(QStringLiteral("sl_gallery/js/blueimp-gallery.min.js")));
        writeLine(w, script(QStringLiteral("sl_gallery/js/sl_galleries.js")));
    }
    if (socialBar)
        writeLine(w, script(QStringLiteral("sl_share/sl-share.js")));
    writeLine(w, script(QStringLiteral("sl_animate/wow.min.js")));
    for (const WebResource &resource : resources) {
        if (resource.atBodyEnd() && resource.isJs())
            writeLine(w, resource.tag(webFilesVersion));
    }
    writeLine(w, script(QStringLiteral("sl_js/validator.min.js")));
    writeLine(w, script(QStringLiteral("sl_js/sl_common.js")));
    w->write(script(QStringLiteral("sl_js/parallax.js")));
    writeLine(w, script(QStringLiteral("sl_js/lazyload.min.js")));

    w->write(QStringLiteral("<script>"));
    // Needs wow.min.js and lazyload.min.js to be loaded already. The names wow and
    // slGridLazyLoadInstance are shared by the page's scripts, and declaring either again with let
    // in another one would stop that script with an error.
    writeLine(w, QStringLiteral("let wow = new WOW({boxClass:'slfxWow',animateClass: 'animated',offset:0,mobile:true,live:true,});"));
    writeLine(w, QStringLiteral("wow.init();"));
    writeLine(w, QStringLiteral("let slGridLazyLoadInstance = new LazyLoad({elements_selector: \".lazy\"});"));
    writeLine(w, QStringLiteral("</script>"));

    if (preview && isPartialDocument(context, true)) {
        w->write(script(QStringLiteral("sl_js/iframeResizer.min.js")) + QStringLiteral("\n"));
        w->write(script(QStringLiteral("sl_js/zeroduIframePreviewHandler.js")) + QStringLiteral("\n"));
    }
    if (!preview && project && !project->googleAnalyticsCode().isEmpty())
        writeLine(w, script(QStringLiteral("https://www.google-analytics.com/analytics.js"), -1));
    if (project && project->rightClickDisabled())
        w->write(script(QStringLiteral("sl_js/sl_RCD.js")) + QStringLiteral("\n"));

    // Comes after the program's scripts, so custom code placed here can use jQuery, sl$ and the Sl
    // objects.
    if (pageHeadLocation == HtmlCode::EndOfBody && !pageHead.isEmpty())
        w->write(pageHead);
    if (siteLocation == HtmlCode::EndOfBody && !site.isEmpty())
        w->write(site);

    w->unindent();
    writeLine(w, QStringLiteral("</body>"));
    w->write(QStringLiteral("</html>"));
}

// Writes nothing in a preview, so that looking at a page while editing is not counted as a visit.
// A missing project or an empty code has the same result.
void EntityPage::writeGoogleAnalytics(SynchronizationContext *context, IndentedTextWriter *w) const
{
    const Project *project = context ? context->project() : nullptr;
    if (!project || context->isPreview() || project->googleAnalyticsCode().isEmpty())
        return;
    // The code lands inside a JavaScript string of an inline script.
    const QString code = HTMLUtils::encodeToJavascriptText(project->googleAnalyticsCode());
    // The first lines define ga() as a queue, so the create and send calls can be made before the
    // library, loaded asynchronously, has arrived. Create must stay before send. With the code ABC
    // the line reads ga('create', 'ABC', 'auto').
    const QStringList lines = {
        QStringLiteral("<!-- Google Analytics -->"),
        QStringLiteral("<script>"),
        QStringLiteral("(function(i,s,o,g,r,a,m){i['GoogleAnalyticsObject']=r;i[r]=i[r]||function(){"),
        QStringLiteral("(i[r].q=i[r].q||[]).push(arguments)},i[r].l=1*new Date();a=s.createElement(o),"),
        QStringLiteral("m=s.getElementsByTagName(o)[0];a.async=1;a.src=g;m.parentNode.insertBefore(a,m)"),
        QStringLiteral("})(window,document,'script','https://www.google-analytics.com/analytics.js','ga');"),
        QStringLiteral("ga('create', '") + code + QStringLiteral("', 'auto');"),
        QStringLiteral("ga('send', 'pageview');"),
        QStringLiteral("</script>"),
        QStringLiteral("<!-- End Google Analytics -->"),
    };
    for (const QString &line : lines)
        writeLine(w, line);
}

void EntityPage::writeSocialBar(SynchronizationContext *context, IndentedTextWriter *w)
{
    Project *project = context->project();
    SocialSettings *social = project ? project->socialSettings() : nullptr;
    if (!social)
        return;
    // Sizes are passed as data attributes with their unit: an icon size of 32 gives
    // data-sl-size="32px".
    writeLine(w, QStringLiteral("<ul class=\"sl-sharebar\" data-sl-size=\"%1\" data-sl-spacing=\"%2\" style=\"z-index:100;\">")
                     .arg(QString::number(social->barIconSize()) + QStringLiteral("px"),
                          QString::number(social->barIconSpacing()) + QStringLiteral("px")));
    w->indent();
    // The same for all networks, so it is worked out once before the loop.
    const QString pageUrl = publicUrl(context, true);
    const QList<SocialBaseData *> entries = social->orderedEntries();
    for (const SocialBaseData *entry : entries) {
        const auto *network = qobject_cast<const SocialGenericData *>(entry);
        // Entries of another class have no link or image to read here and are skipped.
        if (!network)
            continue;
        QString style;
        const QString icon = context->publishedImagePath(network->image(), false, PublishedImage::AddressOnly);
        // The value carries its own trailing space and stays empty without an icon, so the li tag
        // is well formed either way. The address is encoded as a URL first and escaped for the
        // attribute afterwards; the other way round, the escapes themselves would be encoded.
        if (!icon.isEmpty())
            style = QStringLiteral("style=\"background-image: url(%1);\" ")
                        .arg(HTMLUtils::textWithoutHtmlTags(HTMLUtils::encodeSrcUrl(icon)));
        // Used twice in the item, as its CSS class and as its text, while the label below serves
        // as the tooltip.
        const QString id = HTMLUtils::textWithoutHtmlTags(SocialBaseData::networkInfo(network->type(), SocialBaseData::NetworkKey));
        // The page's address is filled in before the escaping in the tag, so the link as a whole
        // is escaped once. A link of share?u={{CURRENT_URL}} ends with the address of this page.
        const QString url = StringUtils::fillTemplate(network->link(), {{QStringLiteral("{{CURRENT_URL}}"), pageUrl}});
        const QString name = SocialBaseData::networkInfo(network->type(), SocialBaseData::NetworkLabel);
        // Arguments in one call, so that no project text is read as a placeholder.
        writeLine(w, QStringLiteral("<li %4class=\"%1 sl-button-sharebar\" data-sl-url=\"%2\" title=\"%3\">%1</li>")
                         .arg(id, HTMLUtils::textWithoutHtmlTags(url), HTMLUtils::textWithoutHtmlTags(name), style));
    }
    w->unindent();
    // Left without a line end, which the caller adds.
    w->write(QStringLiteral("</ul>"));
}
