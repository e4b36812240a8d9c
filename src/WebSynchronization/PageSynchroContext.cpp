#include "PageSynchroContext.h"

void PageSynchroContext::addCssBlock(const CssBlock &block)
{
    const QString key = block.key();
    if (mCssBlockKeys.contains(key))
        return;
    mCssBlockKeys.insert(key);
    mCssBlocks << block;
}

void PageSynchroContext::useWebResource(const WebResource &resource)
{
    if (mWebResourceFiles.contains(resource.file))
        return;
    mWebResourceFiles.insert(resource.file);
    mWebResources << resource;
}
