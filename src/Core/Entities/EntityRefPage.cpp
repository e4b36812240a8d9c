/*
 * Builds links to pages through a file name function installed at run time and shared by all page
 * references. Until setPageFileNameResolver() has been called, each link is empty and
 * linkOrDefault() falls back to its defaults.
 */
#include "EntityRefPage.h"

#include "LinkGenerationContext.h"
#include "MObject/MObjectContext.h"
#include "src/ComponentHtmlGeneration/HTMLFormatingUtils.h"

MOBJECT_REGISTER(EntityRefPage)

namespace {

// The static lives inside the function, so it is ready even if another source file installs the
// resolver during static initialisation.
EntityRefPage::PageFileNameResolver &pageFileNameResolver()
{
    static EntityRefPage::PageFileNameResolver resolver = nullptr;
    return resolver;
}

} // namespace

EntityRefPage::EntityRefPage(QObject *parent)
    : EntityRef(parent)
{
}

void EntityRefPage::setPageFileNameResolver(PageFileNameResolver resolver)
{
    pageFileNameResolver() = resolver;
}

void EntityRefPage::sync(MObjectContext *context)
{
    EntityRef::sync(context);
    context->sync(QStringLiteral("open_window"), mOpenInNewWindow);
    context->sync(QStringLiteral("anchor"), mAnchor);
}

bool EntityRefPage::copyDirect(const MObject *other)
{
    EntityRef::copyDirect(other);
    if (const auto *page = qobject_cast<const EntityRefPage *>(other)) {
        mOpenInNewWindow = page->mOpenInNewWindow;
        mAnchor = page->mAnchor;
    }
    return true;
}

QString EntityRefPage::generateLink(const LinkGenerationContext &context) const
{
    const PageFileNameResolver resolver = pageFileNameResolver();
    if (!resolver || !context.project)
        return QString();
    QString url = resolver(context.project, mKey, context.lang, context.preview);
    // A page without a file name stops here before the mode is looked at, so it gets no target
    // attribute either.
    if (url.isEmpty())
        return QString();

    switch (context.mode) {
    case LinkGenerationContext::UrlMode:
        return HTMLFormatingUtils::hrefWithAnchor(url, &context, mAnchor);
    case LinkGenerationContext::TargetMode:
        return HTMLFormatingUtils::targetAttribute(mOpenInNewWindow);
    // Only this mode can drop the file name: UrlMode keeps it even for a link to the page itself.
    case LinkGenerationContext::AttributesMode:
        // A link to the page itself keeps only its anchor.
        if (context.pageKey == mKey && !mOpenInNewWindow)
            url.clear();
        return HTMLFormatingUtils::formatLink(url, context, mOpenInNewWindow, mAnchor);
    default:
        return QString();
    }
}
