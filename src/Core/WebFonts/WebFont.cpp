#include "WebFont.h"

#include "MObject/MObjectContext.h"
#include "WebFontManager.h"
#include "src/WebSynchronization/Renderer/WebRenderer.h"

#include <QUrl>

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

void WebFont::renderPreview(const QSize &size)
{
    // The font is named as text of the page, never as markup: names come from project files.
    const QString style = QStringLiteral("font-family:%1;font-size:24px;line-height:%2px;white-space:nowrap;")
                              .arg(cssFontFamily())
                              .arg(size.height());
    const QString html = QStringLiteral("<html><body style=\"margin:0px;background:transparent;\">"
                                        "<div style=\"%1\">%2</div></body></html>")
                             .arg(style.toHtmlEscaped(), mName.toHtmlEscaped());
    WebRenderer::render(html, QUrl(), size, this, SLOT(onRenderReady(QPixmap)));
}

void WebFont::onRenderReady(QPixmap preview)
{
    mPreview = preview;
    emit renderReady(preview);
}
