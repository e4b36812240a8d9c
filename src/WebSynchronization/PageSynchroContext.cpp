#include "PageSynchroContext.h"

void PageSynchroContext::addCssBlock(const CssBlock &block)
{
    const QString key = block.key();
    if (mCssBlockKeys.contains(key))
        return;
    mCssBlockKeys.insert(key);
    mCssBlocks << block;
}
