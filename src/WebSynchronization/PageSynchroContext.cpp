/*
 * Collects what a page uses while it is gathered or written, dropping repeats as they arrive. CSS
 * blocks and web resources go into lists, each with a hashed index beside it for the lookup, while
 * the notes on sub pages and pictures turn on flags that these methods do not turn off again.
 */
#include "PageSynchroContext.h"

void PageSynchroContext::addCssBlock(const CssBlock &block)
{
    // One block per key (kind, text and order), without building the key.
    const uint hash = qHash(block.text, uint(block.kind) * 31u + uint(block.order));
    // Entries with equal keys are adjacent in a QMultiHash, so the loop ends at the first other
    // key. The fields are compared because different blocks can share a hash.
    for (auto it = mCssBlockIndexes.constFind(hash); it != mCssBlockIndexes.cend() && it.key() == hash; ++it) {
        const CssBlock &known = mCssBlocks.at(it.value());
        if (known.kind == block.kind && known.order == block.order && known.text == block.text)
            return;
    }
    mCssBlockIndexes.insert(hash, mCssBlocks.size());
    mCssBlocks << block;
}

void PageSynchroContext::useWebResource(const WebResource &resource)
{
    if (mWebResourceFiles.contains(resource.file))
        return;
    mWebResourceFiles.insert(resource.file);
    mWebResources << resource;
}

void PageSynchroContext::noteSubPageRead(const QString &key, const QString &state)
{
    const auto known = mSubPagesRead.constFind(key);
    // States A then B set the flag, and a later A does not clear it.
    if (known != mSubPagesRead.cend() && known.value() != state)
        mSubPageReadTwice = true;
    mSubPagesRead.insert(key, state);
}

void PageSynchroContext::notePublishedImage(const QString &sourceKey, const PublishedImage &image,
                                            PublishedImage::Use use)
{
    madeMissingImage = madeMissingImage || image.made;
    if (image.missing == PublishedImage::NotMissing)
        return;
    const bool kept = image.missing != PublishedImage::LeftOut;
    // Kept in one place and left out in another gives false, in either order.
    const auto shown = missingPictures.find(sourceKey);
    if (shown == missingPictures.end())
        missingPictures.insert(sourceKey, kept);
    else
        *shown = *shown && kept;
    // Only an address of the variant asked for is written the same once the file is back.
    if (image.missing != PublishedImage::CopyKept || use != PublishedImage::AddressOnly)
        awaitsMissingPictures = true;
}
