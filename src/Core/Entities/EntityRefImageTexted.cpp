#include "EntityRefImageTexted.h"

#include "MObject/MObjectContext.h"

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
