/*
 * Stores what a clickable element does and turns it into link text. Both generating methods fill a
 * LinkGenerationContext with the page, language, script and no-follow flag, then let the target
 * reference write the link. They differ in where page and language come from, and in what they
 * give when a typed link has no single target.
 */
#include "EntityLink.h"

#include "EntityRefPage.h"
#include "LinkGenerationContext.h"
#include "MObject/MObjectContext.h"
#include "src/ComponentHtmlGeneration/CompHtmlWriterContext.h"
#include "src/ComponentHtmlGeneration/HTMLFormatingUtils.h"
#include "src/FramePageEditor/Inspector/LinkActionJs.h"
#include "src/WebSynchronization/PageSynchroContext.h"
#include "src/WebSynchronization/SynchronizationContext.h"

MOBJECT_REGISTER(EntityLink)

EntityLink::EntityLink(QObject *parent)
    : MObject(parent)
    , mJsAction(new LinkActionJs(this))
{
}

EntityLink::~EntityLink() = default;

void EntityLink::sync(MObjectContext *context)
{
    MObject::sync(context);
    context->sync(QStringLiteral("type"), mType);
    context->sync(QStringLiteral("ptr"), mReferences);
    context->sync(QStringLiteral("js"), mJsAction);
    context->sync(QStringLiteral("no_follow"), mNoFollow);
    // An empty tooltip leaves no element in the file.
    context->syncUnlessEmpty(QStringLiteral("tooltip"), mTooltip);
}

EntityRef *EntityLink::target() const
{
    // Several references count as no target, so callers need only one null test.
    if (mReferences.count() != 1)
        return nullptr;
    return mReferences.at(0);
}

void EntityLink::setTarget(EntityRef *target)
{
    mReferences.clear();
    if (target)
        mReferences.append(target);
}

bool EntityLink::isEmpty() const
{
    const EntityRef *reference = target();
    // A script alone makes the link count as filled, even with no action or with an empty target.
    if (mType != NoAction && reference && !reference->isEmpty())
        return false;
    return mJsAction->isEmpty();
}

bool EntityLink::linksToPage(const QString &pageKey) const
{
    if (mType != PageLink)
        return false;
    // The cast gives null for a missing target as well as for another kind of reference.
    const auto *page = qobject_cast<const EntityRefPage *>(target());
    return page && !page->hasAnchor() && page->key() == pageKey;
}

QString EntityLink::linkAttributes(CompHtmlWriterContext *context, int mode, const QStringList &cssClasses) const
{
    // A null context is accepted: the link then has no project, is no preview and keeps its
    // default page key and language.
    LinkGenerationContext link(context ? context->project() : nullptr,
                               context && context->isPreviewGeneration());
    if (context) {
        link.pageKey = context->pageKey();
        link.lang = context->lang();
    }
    link.cssClasses = cssClasses;
    link.jsAction = mJsAction;
    link.mode = mode;
    link.noFollow = mNoFollow;

    // Without an action only the attributes mode goes on, to the "#" link below that carries the
    // script.
    if (mType == NoAction && mode != LinkGenerationContext::AttributesMode)
        return QString();
    if (mType != NoAction) {
        if (const EntityRef *reference = target())
            return reference->linkOrDefault(link);
    }
    // A typed link without a single target also ends here, as "#".
    return HTMLFormatingUtils::formatLink(QStringLiteral("#"), link, false, QString());
}

QString EntityLink::pageLinkAttributes(SynchronizationContext *context, int mode) const
{
    LinkGenerationContext link(context ? context->project() : nullptr, context && context->isPreview());
    if (const PageSynchroContext *page = context ? context->pageSynchroContext() : nullptr) {
        link.pageKey = page->pageKey;
        link.lang = page->lang;
    }
    link.jsAction = mJsAction;
    link.mode = mode;
    link.noFollow = mNoFollow;

    if (mType == NoAction) {
        if (mode != LinkGenerationContext::AttributesMode)
            return QString();
        return HTMLFormatingUtils::formatLink(QStringLiteral("#"), link, false, QString());
    }
    if (const EntityRef *reference = target())
        return reference->linkOrDefault(link);
    // Unlike linkAttributes(), a typed link without a single target gives no text here.
    return QString();
}
