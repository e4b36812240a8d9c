/*
 * Syncs visibility, the "fluid" flag and the cascading in one pass, and derives the Bootstrap
 * container class from the flag.
 */
#include "ContainerBootstrapProperties.h"

#include "MObject/MObjectContext.h"

ContainerBootstrapProperties::ContainerBootstrapProperties() = default;

void ContainerBootstrapProperties::sync(MObjectContext *context)
{
    BootstrapVisibilityProperties::sync(context);
    context->sync(QStringLiteral("fluid"), mFluid);
    syncCascading(context);
}

QString ContainerBootstrapProperties::containerClass() const
{
    return mFluid ? QStringLiteral("container-fluid") : QStringLiteral("container");
}
