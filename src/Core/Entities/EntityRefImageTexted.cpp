/*
 * Adds a tooltip, a style and a scaling flag to an image reference, and adapts its stored sizes
 * when the picture's content changes proportions.
 */
#include "EntityRefImageTexted.h"

#include "MObject/MObjectContext.h"
#include "zarncommon/Images/ImageUtils.h"

MOBJECT_REGISTER(EntityRefImageTexted)

EntityRefImageTexted::EntityRefImageTexted(QObject *parent)
    : EntityRefImage(parent)
{
}

void EntityRefImageTexted::sync(MObjectContext *context)
{
    EntityRefImage::sync(context);
    context->sync(QStringLiteral("tooltip"), mTooltip);
    context->sync(QStringLiteral("style"), mStyle);
    context->sync(QStringLiteral("skip_img_scaling"), mSkipImageScaling);
}

bool EntityRefImageTexted::copyDirect(const MObject *other)
{
    EntityRefImage::copyDirect(other);
    if (const auto *image = qobject_cast<const EntityRefImageTexted *>(other)) {
        mTooltip = image->mTooltip;
        mStyle = image->mStyle;
        mSkipImageScaling = image->mSkipImageScaling;
    }
    return true;
}

void EntityRefImageTexted::followContentShape(const QSize &content)
{
    ImageTransformation &shown = transformation();
    // A picture stored without the size it was measured on was measured at the size it is shown at.
    const QSize measured = shown.maxSize().isEmpty() ? shown.fixedSize() : shown.maxSize();
    // Only the measured size is compared, so when it already has the content's shape, a fixed size
    // of other proportions is left alone.
    if (content.isEmpty() || measured.isEmpty() || ImageUtils::hasShapeOf(measured, content))
        return;
    // A measured 200x100 with 400x400 content becomes 200x200. If only a fixed size was stored,
    // this also fills in the maximum size.
    shown.setMaxSize(ImageUtils::resizeImageToWidthKeepingRatio(measured.width(), content));
    const QSize fixed = shown.fixedSize();
    if (!fixed.isEmpty())
        shown.setFixedSize(ImageUtils::resizeImageToWidthKeepingRatio(fixed.width(), content));
}
