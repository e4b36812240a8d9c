/*
 * Holds one text style and turns it into a CSS rule and a preview picture. sync() moves the
 * members between the object and the project file, and converts old line heights while reading.
 * toCss() works on the raw members, not on the getters, because font(), fontSize() and color()
 * hide whether a value is set at all. For a preview, previewPage() places that rule in an HTML
 * template and renderStyle() passes the page on for rendering; the picture arrives later through
 * renderReady().
 */
#include "TextStyle.h"

#include "MObject/MObjectContext.h"
#include "platform/log/Log.h"
#include "src/ComponentHtmlGeneration/HTMLFormatingUtils.h"
#include "src/Core/WebFonts/WebFont.h"
#include "src/Core/WebFonts/WebFontManager.h"
#include "src/Elements/DesignerHooks.h"
#include "src/Shell/AppBundledResourceMgr.h"
#include "zarncommon/Text/HTMLUtils.h"
#include "zarncommon/Text/StringUtils.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QUrl>

#include <cmath>

MOBJECT_REGISTER(TextStyle)

namespace {

const char *const previewTemplate = ":/Components/Text/displayMode.html";

} // namespace

// The generated id doubles as the CSS class name in toCss(). The manager's default styles replace
// it with a fixed id.
TextStyle::TextStyle(QObject *parent)
    : MObject(parent)
    , mStyleId(QStringLiteral("sl_style_") + StringUtils::generateUniqueId(this))
{
}

// The same calls serve reading and writing, so the key strings are the file format: a changed
// spelling, even of the mixed "font_type" and "font-size", would no longer match existing files.
void TextStyle::sync(MObjectContext *context)
{
    MObject::sync(context);
    context->sync(QStringLiteral("name"), mName);
    context->sync(QStringLiteral("style_id"), mStyleId);
    context->sync(QStringLiteral("font"), mFont);
    context->sync(QStringLiteral("font_type"), mFontType);
    context->sync(QStringLiteral("font-size"), mFontSize);
    context->sync(QStringLiteral("bold"), mBold);
    context->sync(QStringLiteral("italic"), mItalic);
    context->sync(QStringLiteral("underline"), mUnderline);
    context->sync(QStringLiteral("color"), mColor);
    context->sync(QStringLiteral("align"), mAlign);
    context->sync(QStringLiteral("line_height"), mLineHeight);
    if (!context->isReadingMode())
        return;
    // This has to come before the pixel conversion, which would take -1 for a height: with size 14
    // it would give -7 percent.
    if (mLineHeight == -1)
        mLineHeight = defaultLineHeight;
    if (mLineHeight >= 100)
        return;
    // Older files hold the line height in pixels: it becomes percent of the font size. Without
    // a usable size the style sets no line height.
    bool ok = false;
    const int size = mFontSize.toInt(&ok);
    // For example, 30 pixels at size 20 become 150 percent, and 20 pixels at size 14 give 142.86,
    // rounded to 143, which toCss() treats as unset.
    mLineHeight = ok && size > 0 ? int(std::lround(mLineHeight * 100.0 / size)) : defaultLineHeight;
}

// The fallback is for readers alone: mFont stays empty, so toCss() still writes no font-family
// line.
QString TextStyle::font() const
{
    return mFont.isEmpty() ? WebFontManager::defaultFontFamily : mFont;
}

QString TextStyle::fontSize() const
{
    return mFontSize.isEmpty() ? WebFontManager::defaultFontSize : mFontSize;
}

// Unset means an invalid QColor. A stored black is valid, and toCss() writes it as "#000000".
QColor TextStyle::color() const
{
    return mColor.isValid() ? mColor : QColor(QStringLiteral("#000000"));
}

// Each declaration is written only for a member that is set. A style with nothing but bold and
// size "20" gives a rule with "font-size: 20px;" and "font-weight: bold;".
QString TextStyle::toCss(bool withAlign) const
{
    // Members come from project files: the id is written as an identifier, the web font's name
    // as one family, the size without anything that could end its declaration or the rule.
    QString css = QLatin1Char('.') + HTMLFormatingUtils::cssIdentifier(mStyleId) + QStringLiteral("\n{\n");
    // A safe font is looked up by its short name; one missing from the table gives an empty value
    // and so no line. A web font gets the first safe font behind it, for browsers that cannot load
    // it.
    QString family;
    if (mFontType == 0 && !mFont.isEmpty())
        family = WebFontManager::safeFonts().value(mFont);
    else if (mFontType == 1 && !mFont.trimmed().isEmpty())
        family = HTMLUtils::cssFontFamilyName(mFont) + QStringLiteral(", ") + WebFontManager::safeFonts().first();
    if (!family.isEmpty())
        css += QStringLiteral("\tfont-family: ") + family + QStringLiteral(";\n");
    static const QRegularExpression sizeCut(QStringLiteral("[;{}<>]"));
    // remove() works in place, so it runs on a copy and the stored size stays as it was. A size
    // "14;}" is written as "14".
    const QString size = QString(mFontSize).remove(sizeCut);
    if (!size.isEmpty())
        css += QStringLiteral("\tfont-size: ") + size + QStringLiteral("px;\n");
    if (mBold)
        css += QStringLiteral("\tfont-weight: bold;\n");
    if (mItalic)
        css += QStringLiteral("\tfont-style: italic;\n");
    if (mUnderline)
        css += QStringLiteral("\ttext-decoration: underline;\n");
    if (mColor.isValid())
        css += QStringLiteral("\tcolor: ") + mColor.name(QColor::HexRgb).toLower() + QStringLiteral(";\n");
    if (withAlign) {
        static const char *const aligns[] = {"left", "center", "right", "justify"};
        // The value is one-based because 0 means no alignment: 2 reads aligns[1], "center". Any
        // value outside 1 to 4 writes no line and does not reach the array.
        if (mAlign >= 1 && mAlign <= 4)
            css += QStringLiteral("\ttext-align: %1;\n").arg(QLatin1String(aligns[mAlign - 1]));
    }
    if (mLineHeight != defaultLineHeight)
        css += QStringLiteral("\tline-height: %1%;\n").arg(mLineHeight);
    return css + QStringLiteral("}\n");
}

// Fills the template's placeholders one after the other. In the sample line the height is inserted
// first, then id and text in a single arg() call, so that a "%1" inside either of them is not
// taken for a placeholder.
QString TextStyle::previewPage(const QSize &size) const
{
    QFile file(QString::fromLatin1(previewTemplate));
    if (!file.open(QIODevice::ReadOnly)) {
        SLLOG(LogFailure) << QStringLiteral("Res do not exist : ") + QString::fromLatin1(previewTemplate);
        return QString();
    }
    QString html = QString::fromUtf8(file.readAll());
    const WebFont *webFont = WebFontManager::instance()->fontByName(mFont);
    // The address is percent-encoded by cssUrl; the attribute needs its "&" escaped.
    const QString link = webFont ? QStringLiteral("<link rel=\"stylesheet\" href=\"")
                                       + webFont->cssUrl(true).toHtmlEscaped() + QStringLiteral("\">")
                                 : QString();
    // Without a web font of that name the link is empty and the placeholder just disappears.
    html.replace(QStringLiteral("$WEBFONTS$"), link);
    // The rule lands in a style element: no "<" may end it.
    html.replace(QStringLiteral("$STYLES_CSS$"),
                 QStringLiteral("body{background-color:transparent;padding:0px;margin:0px;}\n")
                     + QString(toCss(false)).remove(QLatin1Char('<')));
    html.replace(QStringLiteral("$PADDING$"), QStringLiteral("0px"));
    // One line of sample: a large style would wrap under the picture's bottom edge.
    html.replace(QStringLiteral("$HTML-DATA$"),
                 QStringLiteral("<span style='vertical-align:middle;height:%1px;white-space:nowrap;' class=\"%2\">%3</span>")
                     .arg(size.height())
                     .arg(mStyleId.toHtmlEscaped(),
                          QCoreApplication::translate("WebFontManager", "pangram").toHtmlEscaped()));
    return html;
}

void TextStyle::renderStyle(const QSize &size)
{
    const QString html = previewPage(size);
    // No request is made without a page, so no renderReady() follows from this call.
    if (html.isEmpty())
        return;
    // Relative addresses in the page are resolved against this local folder.
    const QUrl base = QUrl::fromLocalFile(AppBundledResourceMgr::instance()->path(AppBundledResourceMgr::WebResourcesAll));
    DesignerHooks::renderHtml(html, base, size, this, SIGNAL(renderReady(QPixmap)));
}
