#pragma once

#include "src/sitelune_global.h"

#include "BoostrapCascadingProperties.h"
#include "BootstrapVisibilityProperties.h"

// A row's visibility and cascading, and whether the user changed the widths of its blocs on
// xs, sm or md.
class SITELUNE_EXPORT RowBootstrapProperties : public BootstrapVisibilityProperties, public BoostrapCascadingProperties
{
public:
    RowBootstrapProperties();

    // Also reached through the cascading base: always the whole record.
    void sync(MObjectContext *context) override;

    // Screens 0..2; any other is ignored.
    void setWidthModified(int screen, bool modified);
    bool isWidthModified(int screen) const;

private:
    bool mWidthModified[3] = {false, false, false};
};
