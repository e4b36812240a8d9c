/*
 * Holds the key by which a reference is stored, copied and compared, and supplies a fallback for
 * references without a link. linkOrDefault() calls the virtual generateLink() first, so a subclass
 * only has to decide its own link text.
 */
#include "EntityRef.h"

#include "LinkGenerationContext.h"
#include "MObject/MObjectContext.h"
#include "src/ComponentHtmlGeneration/HTMLFormatingUtils.h"

MOBJECT_REGISTER(EntityRef)

EntityRef::EntityRef(QObject *parent)
    : MObject(parent)
{
}

void EntityRef::sync(MObjectContext *context)
{
    MObject::sync(context);
    context->sync(QStringLiteral("key"), mKey);
}

bool EntityRef::copyDirect(const MObject *other)
{
    // An object of another type leaves the key as it was, and the result is still true.
    if (const auto *reference = qobject_cast<const EntityRef *>(other))
        mKey = reference->mKey;
    return true;
}

QString EntityRef::generateLink(const LinkGenerationContext &context) const
{
    Q_UNUSED(context)
    return QString();
}

QString EntityRef::entityKey() const
{
    return mKey;
}

bool EntityRef::isEmpty() const
{
    return mKey.isEmpty();
}

QString EntityRef::linkOrDefault(const LinkGenerationContext &context) const
{
    const QString link = generateLink(context);
    if (!link.isEmpty())
        return link;
    // Reached only with an empty link, which is what the base generateLink() gives in every mode.
    switch (context.mode) {
    case LinkGenerationContext::UrlMode:
        return QStringLiteral("#");
    case LinkGenerationContext::TargetMode:
        return QStringLiteral("_self");
    case LinkGenerationContext::AttributesMode:
        return HTMLFormatingUtils::formatLink(QStringLiteral("#"), context, false, QString());
    default:
        return QString();
    }
}
