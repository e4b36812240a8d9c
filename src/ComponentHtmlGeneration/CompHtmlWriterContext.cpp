#include "CompHtmlWriterContext.h"

#include "EntityRefImage.h"
#include "PageSynchroContext.h"
#include "Project.h"
#include "SynchronizationContext.h"

CompHtmlWriterContext::CompHtmlWriterContext(DataComponent *component, SynchronizationContext *context)
    : mComponent(component)
    , mContext(context)
{
}

Project *CompHtmlWriterContext::project() const
{
    return mContext ? mContext->project() : nullptr;
}

QString CompHtmlWriterContext::pageKey() const
{
    const PageSynchroContext *page = mContext ? mContext->pageSynchroContext() : nullptr;
    return page ? page->pageKey : QString();
}

QString CompHtmlWriterContext::lang() const
{
    const PageSynchroContext *page = mContext ? mContext->pageSynchroContext() : nullptr;
    return page ? page->lang : QString();
}

bool CompHtmlWriterContext::isPreviewGeneration() const
{
    return mContext && mContext->isPreview();
}

QString CompHtmlWriterContext::imageUrl(const EntityRefImage *image, bool shorten) const
{
    if (!image)
        return QString();
    if (mContext && mContext->mode() != SynchronizationContext::NoMode)
        return mContext->publishedImagePath(image, shorten);
    const Project *owner = project();
    const QString path = owner ? owner->keyPath(Project::ResourcesFolder, image->key()) : image->key();
    return path.isEmpty() ? QString() : QStringLiteral("file:///") + path;
}
