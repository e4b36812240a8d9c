/*
 * Holds one web font of a project and turns its name, variants and subsets into a CSS family list,
 * a style sheet address and a small preview page. The preview runs in two steps: renderPreview()
 * hands the page to the designer's renderer, and the picture comes back through onRenderReady(),
 * which keeps it and passes it on.
 */
#include "WebFont.h"

#include "MObject/MObjectContext.h"
#include "WebFontManager.h"
#include "src/Shell/AppBundledResourceMgr.h"
#include "src/Elements/DesignerHooks.h"
#include "zarncommon/Text/HTMLUtils.h"

#include <QCoreApplication>
#include <QUrl>

namespace {

// A part of the address: blanks stay (the service takes them), anything else that could end the
// address, its CSS string or an HTML attribute is percent-encoded.
QString urlPart(const QString &text)
{
    // The text is encoded as UTF-8 bytes: "A&B" becomes "A%26B", while "Open Sans" is unchanged.
    return QString::fromUtf8(QUrl::toPercentEncoding(text, QByteArrayLiteral(" ")));
}

} // namespace

MOBJECT_REGISTER(WebFont)

WebFont::WebFont(QObject *parent)
    : MObject(parent)
{
}

void WebFont::sync(MObjectContext *context)
{
    MObject::sync(context);
    context->sync(QStringLiteral("name"), mName);
    context->sync(QStringLiteral("type"), mType);
    context->sync(QStringLiteral("can_be_old"), mCanBeBold);
    context->sync(QStringLiteral("can_be_italic"), mCanBeItalic);
    context->sync(QStringLiteral("subsets"), mSubsets);
}

QString WebFont::cssFontFamily() const
{
    return mName + QStringLiteral(", ") + WebFontManager::safeFonts().first();
}

QString WebFont::cssUrl(bool withScheme) const
{
    QString url;
    if (mType != 0) {
        url = QStringLiteral("??");
    } else {
        // The regular style is requested whatever the flags say, so the editor checks hasRegular()
        // before it calls a family OK. "Open Sans" with bold and the subsets latin and greek ends
        // in "/css?family=Open Sans:regular,700&subset=latin,greek".
        url = googleFontsApiBase(withScheme) + QStringLiteral("/css?family=") + urlPart(mName)
              + QStringLiteral(":regular");
        if (mCanBeBold)
            url += QStringLiteral(",700");
        if (mCanBeItalic)
            url += QStringLiteral(",italic");
    }
    // An empty list means no restriction, so the parameter is left out.
    if (!mSubsets.isEmpty()) {
        QStringList subsets;
        for (const QString &subset : mSubsets)
            subsets << urlPart(subset);
        url += QStringLiteral("&subset=") + subsets.join(QLatin1Char(','));
    }
    return url;
}

QString WebFont::previewPage(const QSize &size) const
{
    // The name comes from a project file: one family inside the style attribute.
    const QString style = QStringLiteral("font-size:24px;vertical-align:middle;height:%1px;font-family:%2,%3;")
                              .arg(size.height())
                              .arg(HTMLUtils::cssFontFamilyName(mName), WebFontManager::safeFonts().first());
    // The three texts go into one arg() call, which replaces the markers in a single pass. With
    // chained calls, a "%26" from the encoded address would be taken for a marker. Each text is
    // HTML-escaped because it lands in an attribute or in the body.
    const QString html = QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><link rel=\"stylesheet\" "
                                        "href=\"%1\"></head><body style='padding:0px;margin:0px;'>"
                                        "<span style=\"%2\">%3</span></body></html>")
                             .arg(cssUrl(true).toHtmlEscaped(), style.toHtmlEscaped(),
                                  QCoreApplication::translate("WebFontManager", "pangram").toHtmlEscaped());
    return html;
}

void WebFont::renderPreview(const QSize &size)
{
    DesignerHooks::renderHtml(previewPage(size), QUrl(), size, this, SLOT(onRenderReady(QPixmap)));
}

void WebFont::onRenderReady(QPixmap preview)
{
    // Stored before the signal, so that a receiver calling preview() gets the new picture.
    mPreview = preview;
    emit renderReady(preview);
}
