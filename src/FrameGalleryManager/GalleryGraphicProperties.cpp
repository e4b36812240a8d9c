/*
 * Stores the look of an album's photo captions and gives the HTML template that draws them. The
 * fields go through the sync context under fixed names and pass between objects by copy(), while
 * bannerTemplate() picks the custom HTML or the built-in one, its {{...}} markers still to be
 * filled.
 */
#include "GalleryGraphicProperties.h"

#include "Serializable/SContext.h"
#include "src/ComponentHtmlGeneration/IndentedTextWriter.h"

GalleryGraphicProperties::GalleryGraphicProperties()
    : Serializable(false)
{
}

void GalleryGraphicProperties::sync()
{
    // Each name ties a field to its stored value: renaming one would cut it off from what was
    // stored under the old name.
    context()->sync(QStringLiteral("banner_type_pos"), mBannerPosition);
    context()->sync(QStringLiteral("banner_col_text"), mTextColor);
    context()->sync(QStringLiteral("banner_col_bg"), mBackgroundColor);
    context()->sync(QStringLiteral("banner_type_template"), mTemplateType);
    context()->sync(QStringLiteral("banner_html_custom_template"), mCustomTemplate);
}

void GalleryGraphicProperties::copy(const Serializable &other)
{
    // An object of another type fails the cast and leaves the five fields as they were.
    if (const auto *properties = dynamic_cast<const GalleryGraphicProperties *>(&other)) {
        mBannerPosition = properties->mBannerPosition;
        mTextColor = properties->mTextColor;
        mBackgroundColor = properties->mBackgroundColor;
        mTemplateType = properties->mTemplateType;
        mCustomTemplate = properties->mCustomTemplate;
    }
}

QString GalleryGraphicProperties::bannerTemplate() const
{
    return mTemplateType == CustomTemplate ? mCustomTemplate : defaultTemplate();
}

QString GalleryGraphicProperties::defaultTemplate()
{
    QString text;
    {
        // The writer works on the address of text, so the inner block ends its life before text is
        // returned.
        IndentedTextWriter writer(&text);
        writer.write(QStringLiteral("<div style=\"color:")).write(QStringLiteral("{{col_text}}"))
            .write(QStringLiteral(";background-color:")).write(QStringLiteral("{{col_bg}}"))
            .write(QStringLiteral(";padding:10px\">"));
        writer.newLine();
        writer.indent();
        writer.write(QStringLiteral("<h1 style=\"font-weight:bold;\">")).write(QStringLiteral("{{title}}"))
            .write(QStringLiteral("</h1>"));
        writer.newLine();
        writer.write(QStringLiteral("<p style=\"font-size: smaller;\">")).write(QStringLiteral("{{desc}}"))
            .write(QStringLiteral("</p>"));
        writer.newLine();
        writer.unindent();
        writer.write(QStringLiteral("</div>"));
        writer.flush();
    }
    return text;
}
