/*
 * Holds a container's settings as child objects that exist from construction on, and saves, copies
 * and evaluates them. A container can carry an outer and an inner background. The query methods
 * decide from the fluid setting which one applies, and DataContainer::writeHtml uses their answers
 * to choose the div that shows it.
 */
#include "DataContainer_nr.h"

#include "MObject/MObjectContext.h"
#include "src/Elements/BasicProperties/ComponentBackground.h"
#include "src/Elements/BasicProperties/ComponentBorder.h"
#include "src/Elements/BasicProperties/ComponentMargin.h"
#include "src/Elements/BasicProperties/IntPropertyAccordingScreen.h"
#include "src/Elements/BasicProperties/ParallaxBackground.h"

MOBJECT_REGISTER(DataContainer_nr)

DataContainer_nr::DataContainer_nr(QObject *parent)
    : DataGeneric_nr(parent)
    , mRowSpacing(new IntPropertyAccordingScreen(this))
    , mInternalMargin(new ComponentMargin(this))
    , mBackgroundFluid(new ComponentBackground(this))
    , mBackground(new ComponentBackground(this))
    , mBorder(new ComponentBorder(this))
    , mParallax(new ParallaxBackground(this))
{
    mRowSpacing->reset(0, true);
}

void DataContainer_nr::sync(MObjectContext *context)
{
    DataGeneric_nr::sync(context);
    // The Bootstrap record gets the same context directly, without a key of its own, unlike the
    // settings that follow.
    mBootstrap.sync(context);
    context->sync(QStringLiteral("v_row_spacing"), mRowSpacing);
    context->sync(QStringLiteral("internal_margin"), mInternalMargin);
    context->sync(QStringLiteral("background_fluid"), mBackgroundFluid);
    context->sync(QStringLiteral("background"), mBackground);
    context->sync(QStringLiteral("border"), mBorder);
    context->sync(QStringLiteral("parallax"), mParallax);
}

bool DataContainer_nr::copyDirect(const MObject *other)
{
    const auto *source = qobject_cast<const DataContainer_nr *>(other);
    if (!source || !DataGeneric_nr::copyDirect(other))
        return false;
    mBootstrap = source->mBootstrap;
    // The chain stops at the first copy that fails, and whatever was copied before it stays
    // changed, including the element id taken over by the base class.
    return mRowSpacing->copyFrom(source->mRowSpacing) && mInternalMargin->copyFrom(source->mInternalMargin)
        && mBackgroundFluid->copyFrom(source->mBackgroundFluid) && mBackground->copyFrom(source->mBackground)
        && mBorder->copyFrom(source->mBorder) && mParallax->copyFrom(source->mParallax);
}

bool DataContainer_nr::hasBackgroundFluid() const
{
    return mBackgroundFluid->hasImage() || mBackgroundFluid->isColor();
}

bool DataContainer_nr::isFluid(bool inBlocContainer) const
{
    return !inBlocContainer && mBootstrap.isFluid();
}

ComponentBackground *DataContainer_nr::effectiveBackground(bool inBlocContainer) const
{
    // The outer background wins when both qualify. With both usable, a fixed container yields the
    // outer one and a fluid container the inner one; with only the outer one usable, a fluid
    // container yields null.
    if (ParallaxBackground::isPossible(mBackgroundFluid) && !isFluid(inBlocContainer))
        return mBackgroundFluid;
    if (ParallaxBackground::isPossible(mBackground))
        return mBackground;
    return nullptr;
}
