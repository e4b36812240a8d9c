/*
 * Stores the title, description and HTML of one caption and builds the markup shown for it. sync()
 * passes the three strings through the context, and bannerHtml() combines them with the album's
 * graphic properties and the photo's content type and link.
 */
#include "LocalizedGalleryImageData.h"

#include "GalleryObject.h"
#include "ImageGallery.h"
#include "MObject/MObjectContext.h"
#include "src/Core/Entities/EntityLink.h"
#include "src/Core/Entities/LinkGenerationContext.h"

MOBJECT_REGISTER(LocalizedGalleryImageData)

LocalizedGalleryImageData::LocalizedGalleryImageData(QObject *parent)
    : LocalizedDataItem(parent)
{
}

void LocalizedGalleryImageData::sync(MObjectContext *context)
{
    LocalizedDataItem::sync(context);
    context->sync(QStringLiteral("title"), mTitle);
    context->sync(QStringLiteral("desc"), mDescription);
    context->sync(QStringLiteral("html"), mHtml);
}

// The blank is added even when one part is empty: no title and the description "Sea" give " Sea".
QString LocalizedGalleryImageData::plainText() const
{
    return mTitle + QLatin1Char(' ') + mDescription;
}

QString LocalizedGalleryImageData::fullTextContent() const
{
    return plainText();
}

QString LocalizedGalleryImageData::bannerHtml(SynchronizationContext *context, const GalleryObject *album,
                                              const ImageGallery *photo) const
{
    // Tested before the content type, so an entry with only mHtml set also yields an empty string.
    if ((mTitle.isEmpty() && mDescription.isEmpty()) || !album || !photo)
        return QString();
    QString text;
    if (photo->textContentType() == ImageGallery::TemplateText) {
        const GalleryGraphicProperties &properties = album->graphicProperties();
        // The template is the user's HTML; title and description are text inside it.
        text = properties.bannerTemplate();
        // Escaping keeps the caption from being read as tags: "Salt & Pepper" enters the template
        // as "Salt &amp; Pepper".
        text.replace(QStringLiteral("{{title}}"), mTitle.toHtmlEscaped());
        text.replace(QStringLiteral("{{desc}}"), mDescription.toHtmlEscaped());
        // QColor::name() gives #rrggbb without alpha, so white becomes #ffffff.
        text.replace(QStringLiteral("{{col_bg}}"), properties.backgroundColor().name());
        text.replace(QStringLiteral("{{col_text}}"), properties.textColor().name());
    } else {
        text = mHtml;
    }
    // Without a usable link the text goes out with no anchor around it.
    const EntityLink *link = photo->link();
    if (!link || link->isEmpty())
        return text;
    return QStringLiteral("<a style=\"text-decoration: none;\" ")
        + link->pageLinkAttributes(context, LinkGenerationContext::AttributesMode) + QLatin1Char('>') + text
        + QStringLiteral("</a>");
}
