#pragma once

#include "src/sitelune_global.h"

#include "DataGeneric_nr.h"
#include "src/Elements/BasicProperties/ContainerBootstrapProperties.h"

class ComponentBackground;
class ComponentBorder;
class ComponentMargin;
class IntPropertyAccordingScreen;
class ParallaxBackground;

// A container's screen-independent part: its Bootstrap record, row spacing, padding,
// backgrounds, border and parallax.
class SITELUNE_EXPORT DataContainer_nr : public DataGeneric_nr
{
    Q_OBJECT
public:
    explicit DataContainer_nr(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;
    bool copyDirect(const MObject *other) override;

    ContainerBootstrapProperties &bootstrapProperties() { return mBootstrap; }
    const ContainerBootstrapProperties &bootstrapProperties() const { return mBootstrap; }
    IntPropertyAccordingScreen *rowSpacing() const { return mRowSpacing; }
    ComponentMargin *internalMargin() const { return mInternalMargin; }
    ComponentBackground *backgroundFluid() const { return mBackgroundFluid; }
    ComponentBackground *background() const { return mBackground; }
    ComponentBorder *border() const { return mBorder; }
    ParallaxBackground *parallax() const { return mParallax; }

    bool hasBackgroundFluid() const;
    // Always false for the container of a sub-container bloc.
    bool isFluid(bool inBlocContainer) const;
    // The background that can carry the parallax effect, or null.
    ComponentBackground *effectiveBackground(bool inBlocContainer) const;

private:
    ContainerBootstrapProperties mBootstrap;
    IntPropertyAccordingScreen *mRowSpacing;
    ComponentMargin *mInternalMargin;
    ComponentBackground *mBackgroundFluid;
    ComponentBackground *mBackground;
    ComponentBorder *mBorder;
    ParallaxBackground *mParallax;
};
