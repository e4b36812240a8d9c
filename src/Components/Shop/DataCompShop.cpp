/*
 * Writes the shop into a page in one of three forms: an Ecwid block with its pasted code and an
 * optional address script, a picture when the marketplace shop is generated for the preview, or a
 * bare marker at which EntityShopPage cuts the page. The static helpers serve the publishing side,
 * above all the .htaccess block. Its rules and the script's base address both rely on
 * storeFolder(), so the two must keep the same form.
 */
#include "DataCompShop.h"

#include "MObject/MObjectContext.h"
#include "src/ComponentHtmlGeneration/CompHtmlWriterContext.h"
#include "src/Components/HtmlCode/HtmlCode.h"
#include "src/Core/Project/Project.h"
#include "src/Core/Project/ProjectLocalizationProperties.h"
#include "src/Elements/BasicProperties/ComponentMargin.h"
#include "zarncommon/Localisation/LocalisationTools.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSettings>

MOBJECT_REGISTER(DataCompShop)

namespace {

// Names the outer box; the inner one adds "wrapped" to it. The CSS and the markup in
// writeOfflinePicture must use the same pair.
const char *const offlineImageId = "sl-shop-preview-mode-offline-image";

} // namespace

DataCompShop::DataCompShop(QObject *parent)
    : DataComponent(parent)
    , mHtmlCode(new HtmlCode(this))
    , mExternalMargin(new ComponentMargin(this))
{
}

void DataCompShop::sync(MObjectContext *context)
{
    DataComponent::sync(context);
    context->sync(QStringLiteral("type_shop"), mTypeShop);
    context->sync(QStringLiteral("html_code"), mHtmlCode);
    context->sync(QStringLiteral("ext_margin"), mExternalMargin);
    context->sync(QStringLiteral("TypeUrlCleaning"), mTypeUrlCleaning);
}

QString DataCompShop::displayName(int screen) const
{
    if (screen == 3)
        return QCoreApplication::translate("DataCompShop", "Shop config");
    return QCoreApplication::translate("ComponentPanelWidget", "Shop");
}

bool DataCompShop::needsPlaceholderHeight() const
{
    return mTypeShop == EmbeddedShop && mHtmlCode->isCodeEmpty();
}

void DataCompShop::writeComponent(CompHtmlWriterContext *context)
{
    // The kind is tested before the preview, so an embedded shop is written with its own code
    // there too and does not become the picture.
    if (mTypeShop == EmbeddedShop) {
        writeEcwid(context);
        return;
    }
    if (context->isPreviewGeneration()) {
        writeOfflinePicture(context);
        return;
    }
    context->setWrapperClasses({QStringLiteral("sl-body-shop")});
    // The shop page is cut at this marker into the parts the marketplace shop includes.
    context->write(shopMarker());
}

void DataCompShop::writeEcwid(CompHtmlWriterContext *context)
{
    const QString classes = customCssClasses();
    if (classes.isEmpty())
        context->write(QStringLiteral("<div id=\"") + htmlId() + QStringLiteral("\" >"));
    else
        context->write(QStringLiteral("<div id=\"") + htmlId() + QStringLiteral("\" class=\"") + classes
                       + QStringLiteral("\">"));
    context->newLine();
    // With no code the div would be empty and hard to see on the page, so a 150px box with a hint
    // fills it.
    if (needsPlaceholderHeight()) {
        context->write(QStringLiteral("<div style='display:flex;justify-content: center;height:150px;border:1px "
                                      "dotted gray;'><div style='display:flex;justify-content: center;align-self: "
                                      "center;font-size:25px;'>%1</div></div>")
                           .arg(QStringLiteral("Insert your ECWID code")));
    } else {
        Project *project = context->project();
        QString code = context->hasScreen() ? mHtmlCode->codeForPreview(project) : mHtmlCode->codeForSite(project);
        // The settings follow the pasted code in a script of their own. Each "|| {}" keeps an
        // object that already exists, so options set earlier are not wiped out.
        if (mTypeUrlCleaning != NoUrlCleaning) {
            code += QStringLiteral("<script>\n"
                                   "window.ec = window.ec || {};\n"
                                   "window.ec.config = window.ec.config || {};\n"
                                   "window.ec.config.storefrontUrls = window.ec.config.storefrontUrls || {};\n");
            // In a preview, CleaningWithHtaccess matches neither branch: the script then only
            // makes sure the config objects exist and turns no option on.
            if (mTypeUrlCleaning == CleaningWithoutHtaccess) {
                code += QStringLiteral("window.ec.config.storefrontUrls.cleanUrls = true;\n"
                                       "window.ec.config.storefrontUrls.queryBasedCleanUrls = true;\n");
            } else if (mTypeUrlCleaning == CleaningWithHtaccess && !context->isPreviewGeneration()) {
                const ProjectLocalizationProperties *localization =
                    project ? project->localizationProperties() : nullptr;
                const bool multilingual = localization && localization->isMultiLangEnabled();
                // The piece between the two folder names closes the call and reopens a string.
                // Without a language folder the result reads detectPublicFolder('store')+'store';
                // otherwise it reads
                // detectPublicFolder('store')+SlPageContext.lang_filename+'/'+'store'.
                const QString middle = !multilingual || context->isShopContentPass()
                                           ? QStringLiteral("')+'")
                                           : QStringLiteral("')+SlPageContext.lang_filename+'/'+'");
                code += QStringLiteral("window.ec.config.storefrontUrls.cleanUrls = true;\n");
                code += QStringLiteral("window.ec.config.baseUrl = SlFxMarket.detectPublicFolder('") + storeFolder()
                        + middle + storeFolder() + QStringLiteral("';\n");
            }
            code += QStringLiteral("</script>\n");
        }
        // Replaced after the script is joined on, so the placeholders are resolved in the whole
        // text and not just in the pasted code.
        code.replace(QStringLiteral("{{slId}}"), elementId());
        context->replaceLangPlaceholder(code);
        // An empty write would still indent the line that follows.
        if (!code.isEmpty()) {
            context->indent();
            context->write(code);
            context->unindent();
        }
    }
    context->newLine();
    context->write(QStringLiteral("</div>"));
    context->newLine();
}

void DataCompShop::writeOfflinePicture(CompHtmlWriterContext *context)
{
    // The marketplace shop does not run in the preview: its picture stands in for it.
    const QString id = QLatin1String(offlineImageId);
    const QString selector = QLatin1Char('#') + id;
    CompCSSWriter &css = context->cssWriter();
    css.beginBlock(selector);
    css.writePropertyPx(QStringLiteral("height"), shopHeight());
    css.endBlock();
    css.beginBlock(selector);
    css.writeProperty(QStringLiteral("display"), QStringLiteral("flex"));
    css.writeProperty(QStringLiteral("border"), QStringLiteral("3px dashed dodgerblue"));
    css.endBlock();
    // The inner box has no content. Its flex value takes the free width and the default stretch
    // gives it the height, less the margins, so the background picture has an area to fill.
    css.beginBlock(selector + QStringLiteral("wrapped"));
    css.writeProperty(QStringLiteral("background-image"), QStringLiteral("url(%1)").arg(offlinePicture()));
    css.writeProperty(QStringLiteral("background-size"), QStringLiteral("contain"));
    css.writeProperty(QStringLiteral("background-repeat"), QStringLiteral("no-repeat"));
    css.writeProperty(QStringLiteral("background-position"), QStringLiteral("center"));
    css.writeProperty(QStringLiteral("margin"), QStringLiteral("50px"));
    css.writeProperty(QStringLiteral("flex"), QStringLiteral("1"));
    css.endBlock();

    context->write(QStringLiteral("<div id=\"%1\">").arg(id));
    context->newLine();
    context->indent();
    context->write(QStringLiteral("<div id=\"%1\">").arg(id + QStringLiteral("wrapped")));
    context->newLine();
    context->write(QStringLiteral("</div>"));
    context->unindent();
    context->newLine();
    context->write(QStringLiteral("</div>"));
}

bool DataCompShop::isPlainLangCode(const QString &lang)
{
    // Built once and kept for later calls. The plus sign refuses an empty code; "en-GB" passes and
    // "fr/x" does not.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_-]+$"));
    return plain.match(lang).hasMatch();
}

QString DataCompShop::urlRewritingRules(const QStringList &langs)
{
    // All codes are checked before anything is built: one bad code drops the whole block, not just
    // its own rule. An empty list passes and gives the heading and RewriteEngine line alone.
    for (const QString &lang : langs) {
        if (!isPlainLangCode(lang))
            return QString();
    }
    // This %1 is filled by arg(). The "%1/" in the rules below is Apache's reference to the first
    // group of the condition, so the finished rules must not go through arg() themselves.
    const QString contentFile = QStringLiteral(".shop_content_%1.php");
    QString rules = QStringLiteral("\n# Url rewriting for ECWID and Sitelune Grid\nRewriteEngine On\n");
    // A single language has no folder of its own in the address. With "fr", "/site/store/cup"
    // captures "/site" and is sent to "/site/.shop_content_fr.php".
    if (langs.size() == 1) {
        rules += QStringLiteral("RewriteCond %{REQUEST_URI} (.*)\\/") + storeFolder()
                 + QStringLiteral("\\/(.*)$ [NC]\n");
        rules += QStringLiteral("RewriteRule ^ %1/") + contentFile.arg(langs.first()) + QLatin1Char('\n');
        return rules;
    }
    // With several languages the code before the store folder picks the file: "/site/en/store/cup"
    // captures "/site" and goes to "/site/.shop_content_en.php".
    for (const QString &lang : langs) {
        rules += QStringLiteral("RewriteCond %{REQUEST_URI} (.*)\\/") + lang + QLatin1Char('/') + storeFolder()
                 + QStringLiteral("\\/(.*)$ [NC]\n");
        rules += QStringLiteral("RewriteRule ^ %1/") + contentFile.arg(lang) + QLatin1Char('\n');
    }
    return rules;
}

QString DataCompShop::marketplaceUrl()
{
    const QString host =
        QSettings().value(QStringLiteral("Shop/MarketplaceHost"), QStringLiteral("www.sitelune.com")).toString();
    // Any application language other than French gets the English page.
    const QString lang = LocalisationTools::currentLanguageMatch(QStringLiteral("fr")) ? QStringLiteral("fr")
                                                                                        : QStringLiteral("en");
    return QStringLiteral("https://") + host + QLatin1Char('/') + lang + QStringLiteral("/dozuvove.html");
}
