#include "CookieBannerSettings.h"

#include "EntityLink.h"
#include "MObjectContext.h"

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
