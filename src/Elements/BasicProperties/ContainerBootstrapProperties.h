#pragma once

#include "src/sitelune_global.h"

#include "BoostrapCascadingProperties.h"
#include "BootstrapVisibilityProperties.h"

// A container's visibility, cascading of its rows, and whether it spans the full width.
class SITELUNE_EXPORT ContainerBootstrapProperties : public BootstrapVisibilityProperties, public BoostrapCascadingProperties
{
public:
    ContainerBootstrapProperties();

    // Also reached through the cascading base: always the whole record.
    void sync(MObjectContext *context) override;

    bool isFluid() const { return mFluid; }
    void setFluid(bool fluid) { mFluid = fluid; }
    // "container-fluid" or "container".
    QString containerClass() const;

private:
    bool mFluid = false;
};
