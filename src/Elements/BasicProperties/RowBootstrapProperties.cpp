/*
 * Syncs a row's visibility, its three width flags and its cascading in one pass. The flags are
 * indexed by screen number: 0 is xs, 1 sm, 2 md.
 */
#include "RowBootstrapProperties.h"

#include "MObject/MObjectContext.h"

RowBootstrapProperties::RowBootstrapProperties() = default;

void RowBootstrapProperties::sync(MObjectContext *context)
{
    BootstrapVisibilityProperties::sync(context);
    context->sync(QStringLiteral("mod_w_xs"), mWidthModified[0]);
    context->sync(QStringLiteral("mod_w_Sm"), mWidthModified[1]);
    context->sync(QStringLiteral("mod_w_Md"), mWidthModified[2]);
    syncCascading(context);
}

void RowBootstrapProperties::setWidthModified(int screen, bool modified)
{
    if (screen >= 0 && screen <= 2)
        mWidthModified[screen] = modified;
}

bool RowBootstrapProperties::isWidthModified(int screen) const
{
    // The bounds are tested before the array is indexed; any other screen reads as not modified.
    return screen >= 0 && screen <= 2 && mWidthModified[screen];
}
