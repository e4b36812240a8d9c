/*
 * Gives the link text for a mail address held as the key. A URL is the bare address, attribute
 * text gets the mailto: scheme, and other modes yield nothing.
 */
#include "EntityMail.h"

#include "LinkGenerationContext.h"
#include "src/ComponentHtmlGeneration/HTMLFormatingUtils.h"

MOBJECT_REGISTER(EntityMail)

EntityMail::EntityMail(QObject *parent)
    : EntityRef(parent)
{
}

QString EntityMail::generateLink(const LinkGenerationContext &context) const
{
    switch (context.mode) {
    case LinkGenerationContext::UrlMode:
        return mKey;
    case LinkGenerationContext::AttributesMode:
        return HTMLFormatingUtils::formatLink(QStringLiteral("mailto:") + mKey, context, false, QString());
    default:
        return QString();
    }
}
