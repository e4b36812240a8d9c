/*
 * Syncs a page's forced-language flag and code after the inherited state, and creates its
 * per-language records as PageLocalizedInfos.
 */
#include "PageLocalizationProperties.h"

#include "MObject/MObjectContext.h"
#include "src/Elements/Localized/PageLocalizedInfos.h"

MOBJECT_REGISTER(PageLocalizationProperties)

PageLocalizationProperties::PageLocalizationProperties(QObject *parent)
    : LocalizedItem(parent)
{
}

void PageLocalizationProperties::sync(MObjectContext *context)
{
    LocalizedItem::sync(context);
    context->sync(QStringLiteral("has_forced_lang"), mHasForcedLang);
    context->sync(QStringLiteral("forced_lang"), mForcedLang);
}

LocalizedDataItem *PageLocalizationProperties::newLangData() const
{
    return new PageLocalizedInfos;
}

QString PageLocalizationProperties::forcedLang() const
{
    // With the flag off, a stored "fr" comes back empty, though sync() still passes "fr" on.
    return mHasForcedLang ? mForcedLang : QString();
}
