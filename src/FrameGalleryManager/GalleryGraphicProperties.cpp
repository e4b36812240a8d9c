#include "GalleryGraphicProperties.h"

#include "Serializable/SContext.h"

GalleryGraphicProperties::GalleryGraphicProperties()
    : Serializable(false)
{
}

void GalleryGraphicProperties::sync()
{
    context()->sync(QStringLiteral("banner_type_pos"), mBannerPosition);
    context()->sync(QStringLiteral("banner_col_text"), mTextColor);
    context()->sync(QStringLiteral("banner_col_bg"), mBackgroundColor);
    context()->sync(QStringLiteral("banner_type_template"), mTemplateType);
    context()->sync(QStringLiteral("banner_html_custom_template"), mCustomTemplate);
}

void GalleryGraphicProperties::copy(const Serializable &other)
{
    if (const auto *properties = dynamic_cast<const GalleryGraphicProperties *>(&other)) {
        mBannerPosition = properties->mBannerPosition;
        mTextColor = properties->mTextColor;
        mBackgroundColor = properties->mBackgroundColor;
        mTemplateType = properties->mTemplateType;
        mCustomTemplate = properties->mCustomTemplate;
    }
}
