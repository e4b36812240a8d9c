/*
 * Links the page being generated to its own version in another language. The page comes from the
 * context and not from the key, so only the language is stored in addition.
 */
#include "EntityRefLang.h"

#include "LinkGenerationContext.h"
#include "MObject/MObjectContext.h"
#include "src/ComponentHtmlGeneration/HTMLFormatingUtils.h"
#include "src/Core/Page/Page.h"

MOBJECT_REGISTER(EntityRefLang)

EntityRefLang::EntityRefLang(QObject *parent)
    : EntityRef(parent)
{
}

void EntityRefLang::sync(MObjectContext *context)
{
    EntityRef::sync(context);
    context->sync(QStringLiteral("lng"), mLng);
}

bool EntityRefLang::copyDirect(const MObject *other)
{
    EntityRef::copyDirect(other);
    if (const auto *lang = qobject_cast<const EntityRefLang *>(other))
        mLng = lang->mLng;
    return true;
}

bool EntityRefLang::isEmpty() const
{
    // A reference with just a language is a real one, which the base test on the key alone would
    // call empty.
    return mKey.isEmpty() && mLng.isEmpty();
}

QString EntityRefLang::generateLink(const LinkGenerationContext &context) const
{
    const QString url = Page::htmlFilename(context.pageKey, context.project, mLng, context.preview);
    switch (context.mode) {
    case LinkGenerationContext::UrlMode:
        return url;
    case LinkGenerationContext::AttributesMode:
        return HTMLFormatingUtils::formatLink(url, context, false, QString());
    // Target mode ends here, so linkOrDefault() answers "_self".
    default:
        return QString();
    }
}
