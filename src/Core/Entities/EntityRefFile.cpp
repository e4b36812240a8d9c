/*
 * Links to a resource file by its published name and adds a stored new-window flag to the key. The
 * name comes from the same shortenFileName() that EntityFile uses for its target, so the link and
 * the copied file agree.
 */
#include "EntityRefFile.h"

#include "LinkGenerationContext.h"
#include "MObject/MObjectContext.h"
#include "src/ComponentHtmlGeneration/HTMLFormatingUtils.h"
#include "src/Core/Entities/EntitySynchronisable/EntitySynchronisable.h"

MOBJECT_REGISTER(EntityRefFile)

EntityRefFile::EntityRefFile(QObject *parent)
    : EntityRef(parent)
{
}

void EntityRefFile::sync(MObjectContext *context)
{
    EntityRef::sync(context);
    context->sync(QStringLiteral("open_window"), mOpenInNewWindow);
}

bool EntityRefFile::copyDirect(const MObject *other)
{
    if (!other)
        return true;
    EntityRef::copyDirect(other);
    // A source that is only an EntityRef still gives its key, while the flag here keeps its value.
    if (const auto *source = qobject_cast<const EntityRefFile *>(other))
        mOpenInNewWindow = source->mOpenInNewWindow;
    return true;
}

QString EntityRefFile::generateLink(const LinkGenerationContext &context) const
{
    const QString url = publishedPath(context.preview);
    switch (context.mode) {
    case LinkGenerationContext::UrlMode:
        return url;
    case LinkGenerationContext::TargetMode:
        // The target depends on the flag alone, whatever the key is.
        return HTMLFormatingUtils::targetAttribute(mOpenInNewWindow);
    case LinkGenerationContext::AttributesMode:
        return HTMLFormatingUtils::formatLink(url, context, mOpenInNewWindow, QString());
    default:
        return QString();
    }
}

QString EntityRefFile::publishedPath(bool shorten) const
{
    return EntitySynchronisable::shortenFileName(mKey, shorten);
}
