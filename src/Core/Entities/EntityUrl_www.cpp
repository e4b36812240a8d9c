/*
 * Turns an external address into the form a link needs: the encoded URL, the target attribute or
 * the complete attributes, as the context's mode asks. The new-window choice is stored and copied
 * beside the inherited data.
 */
#include "EntityUrl_www.h"

#include "LinkGenerationContext.h"
#include "MObject/MObjectContext.h"
#include "src/ComponentHtmlGeneration/HTMLFormatingUtils.h"
#include "zarncommon/Text/HTMLUtils.h"

MOBJECT_REGISTER(EntityUrl_www)

EntityUrl_www::EntityUrl_www(QObject *parent)
    : EntityRef(parent)
{
    // Set before any sync or copy, which may then replace it.
    mOpenInNewWindow = true;
}

void EntityUrl_www::sync(MObjectContext *context)
{
    EntityRef::sync(context);
    context->sync(QStringLiteral("open_window"), mOpenInNewWindow);
}

bool EntityUrl_www::copyDirect(const MObject *other)
{
    EntityRef::copyDirect(other);
    // A source of another class leaves the window choice alone, and the copy still reports
    // success.
    if (const auto *url = qobject_cast<const EntityUrl_www *>(other))
        mOpenInNewWindow = url->mOpenInNewWindow;
    return true;
}

QString EntityUrl_www::generateLink(const LinkGenerationContext &context) const
{
    switch (context.mode) {
    case LinkGenerationContext::UrlMode: {
        // A copy, because the placeholder is replaced in place and the stored key must keep it for
        // the other languages.
        QString url = mKey;
        HTMLFormatingUtils::replaceLangPlaceholder(url, &context);
        return HTMLUtils::encodeSrcUrl(url);
    }
    case LinkGenerationContext::TargetMode:
        return HTMLFormatingUtils::targetAttribute(mOpenInNewWindow);
    case LinkGenerationContext::AttributesMode:
        return HTMLFormatingUtils::formatLink(mKey, context, mOpenInNewWindow, QString());
    default:
        return QString();
    }
}
