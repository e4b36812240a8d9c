/*
 * Holds the options of the cookie banner and turns them into the HTML and script that start the
 * cookieconsent library on a page. writeProjectBanner() finds the settings of the run's project
 * and hands over to writeHtml(), which writes the library's two files and then one configuration
 * object, member by member. The small helpers above the class code build the text of these
 * members; they quote but do not escape, so values are encoded before they reach them.
 */
#include "CookieBannerSettings.h"

#include "MObject/MObjectContext.h"
#include "src/ComponentHtmlGeneration/IndentedTextWriter.h"
#include "src/Core/Entities/EntityLink.h"
#include "src/Core/Entities/LinkGenerationContext.h"
#include "src/Core/Project/Project.h"
#include "src/WebSynchronization/PageSynchroContext.h"
#include "src/WebSynchronization/SynchronizationContext.h"
#include "zarncommon/Drawing/ColorUtils.h"
#include "zarncommon/Text/HTMLUtils.h"

namespace {

// Neither key nor value is escaped here: a quote inside the value would end the script string, so
// free text has to come encoded.
QString member(const QString &key, const QString &value)
{
    return QStringLiteral("\"%1\": \"%2\"").arg(key, value);
}

// Ends each member with a comma, also the last one of an object; JavaScript accepts that, and so
// members can be written or left out without regard to their neighbours.
void writeMember(IndentedTextWriter *writer, const QString &text)
{
    writer->write(QStringLiteral("   ") + text + QLatin1Char(','));
    writer->newLine();
}

void writeLine(IndentedTextWriter *writer, const QString &text)
{
    writer->write(text);
    writer->newLine();
}

// The library puts link values into attributes of its own markup: escaped for the attribute,
// then for the script string that carries them.
QString attributeInScript(const QString &text)
{
    // The "&#39;" is put in after toHtmlEscaped(), which leaves apostrophes alone; done before,
    // its "&" would be escaped as well. "a'b&c" is "a&#39;b&amp;c" before the script encoding.
    return HTMLUtils::encodeToJavascriptText(text.toHtmlEscaped().replace(QLatin1Char('\''), QStringLiteral("&#39;")));
}

QString colorsMember(const QString &key, const QColor &background, const QColor &text)
{
    return QStringLiteral("\"%1\": {%2, %3}")
        .arg(key, member(QStringLiteral("background"), ColorUtils::colorToCss(background)),
             member(QStringLiteral("text"), ColorUtils::colorToCss(text)));
}

} // namespace

// The link is created once here with this object as its parent. Position and layout start as
// Bottom and Block, for which writeHtml() writes no member.
CookieBannerSettings::CookieBannerSettings(QObject *parent)
    : MObject(parent)
    , mLink(new EntityLink(this))
    , mBannerColor(QStringLiteral("#000000"))
    , mBannerTextColor(QStringLiteral("#ffffff"))
    , mButtonColor(QStringLiteral("#f1d600"))
    , mButtonTextColor(QStringLiteral("#000000"))
{
}

void CookieBannerSettings::sync(MObjectContext *context)
{
    MObject::sync(context);
    // The texts are the keys of the values and do not depend on the member names. Position and
    // layout are passed as plain numbers, so the enum values count too: renumbered, a 3 would no
    // longer mean TopPushDown.
    context->sync(QStringLiteral("enabled"), mEnabled);
    context->sync(QStringLiteral("position"), mPosition);
    context->sync(QStringLiteral("layout"), mLayout);
    context->sync(QStringLiteral("custom_link_enabled"), mCustomLinkEnabled);
    context->sync(QStringLiteral("link"), mLink);
    context->sync(QStringLiteral("color_banner"), mBannerColor);
    context->sync(QStringLiteral("color_banner_text"), mBannerTextColor);
    context->sync(QStringLiteral("color_button"), mButtonColor);
    context->sync(QStringLiteral("color_button_text"), mButtonTextColor);
}

void CookieBannerSettings::writeHtml(SynchronizationContext *context, IndentedTextWriter *writer) const
{
    if (!mEnabled || !context || !writer)
        return;
    // There may be no page context; the messages are then requested with an empty language.
    const PageSynchroContext *page = context->pageSynchroContext();
    const QString messagesLang = page ? page->webMessagesLang : QString();
    const auto message = [&](const QString &key) {
        return HTMLUtils::encodeToJavascriptText(context->translate(key, messagesLang));
    };

    writeLine(writer, QStringLiteral("<!-- Cookie banner -->"));
    // The library's own style sheet, of the same version as its script, among the site's files:
    // no other host has to be reached for the banner to take its place.
    writeLine(writer, QStringLiteral("<link rel=\"stylesheet\" type=\"text/css\" href=\"sl_js/cookieconsent.css\" />"));
    writeLine(writer, QStringLiteral("<script src=\"sl_js/cookieconsent.js\"></script>"));
    writeLine(writer, QStringLiteral("<script>"));
    // The banner is set up only at the window's load event, when the library's script above has
    // run and the page's elements exist.
    writeLine(writer, QStringLiteral("window.addEventListener(\"load\", function(){"));
    writeLine(writer, QStringLiteral("window.cookieconsent.initialise({"));

    // Bottom, and a number outside the enum, write nothing and leave the place to the library.
    // TopPushDown (3) writes two members, the position "top" and "static": true.
    switch (mPosition) {
    case Top:
        writeMember(writer, member(QStringLiteral("position"), QStringLiteral("top")));
        break;
    case TopPushDown:
        writeMember(writer, member(QStringLiteral("position"), QStringLiteral("top")));
        writeMember(writer, QStringLiteral("\"static\": true"));
        break;
    case FloatingLeft:
        writeMember(writer, member(QStringLiteral("position"), QStringLiteral("bottom-left")));
        break;
    case FloatingRight:
        writeMember(writer, member(QStringLiteral("position"), QStringLiteral("bottom-right")));
        break;
    default:
        break;
    }
    // Block has no theme member either; the library's default look applies.
    if (mLayout == Classic)
        writeMember(writer, member(QStringLiteral("theme"), QStringLiteral("classic")));
    else if (mLayout == Edgeless)
        writeMember(writer, member(QStringLiteral("theme"), QStringLiteral("edgeless")));

    // An empty address means that there is no link to show. It decides twice: here the link's
    // members are left out of the content, and further down "showLink": false is written.
    const QString href = mLink->pageLinkAttributes(context, LinkGenerationContext::UrlMode);
    // Joined with ", " into one object: two members without a link, five with one.
    QStringList content;
    content << member(QStringLiteral("message"),
                      message(QStringLiteral("CookieBanner:this website use cookie to ensure good experience on our website")))
            << member(QStringLiteral("dismiss"), message(QStringLiteral("CookieBanner:I understand")));
    if (!href.isEmpty()) {
        QString target = mLink->pageLinkAttributes(context, LinkGenerationContext::TargetMode);
        // The target is written in any case, so that the library's own default does not decide
        // where the link opens.
        if (target.isEmpty())
            target = QStringLiteral("_self");
        content << member(QStringLiteral("link"), message(QStringLiteral("CookieBanner:Learn more")))
                << member(QStringLiteral("href"), attributeInScript(href))
                << member(QStringLiteral("target"), attributeInScript(target));
    }
    writeMember(writer, QStringLiteral("\"content\": {%1}").arg(content.join(QStringLiteral(", "))));

    // Opened and closed by hand, because its two members stand on lines of their own; the closing
    // line carries the comma that writeMember() would add.
    writeLine(writer, QStringLiteral("   \"palette\": {"));
    writeMember(writer, colorsMember(QStringLiteral("popup"), mBannerColor, mBannerTextColor));
    writeMember(writer, colorsMember(QStringLiteral("button"), mButtonColor, mButtonTextColor));
    writeLine(writer, QStringLiteral("   },"));
    if (href.isEmpty())
        writeMember(writer, QStringLiteral("\"showLink\": false"));

    // Closes, in this order, the configuration object, the initialise call, the load function and
    // the addEventListener call.
    writeLine(writer, QStringLiteral("})})"));
    writeLine(writer, QStringLiteral("</script>"));
    writeLine(writer, QStringLiteral("<!-- End Cookie banner -->"));
}

void CookieBannerSettings::writeProjectBanner(SynchronizationContext *context, IndentedTextWriter *writer)
{
    // Context, project and settings may each be missing; whether the banner is enabled is left to
    // writeHtml().
    Project *project = context ? context->project() : nullptr;
    if (project && project->cookieBannerSettings())
        project->cookieBannerSettings()->writeHtml(context, writer);
}
