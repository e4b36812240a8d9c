#pragma once

#include "src/sitelune_global.h"

#include <QString>

// The anchor component's HTML ids.
class SITELUNE_EXPORT DataCompAnchor
{
public:
    static QString anchorIdPrefix() { return QStringLiteral("sl-anchor-"); }
    static QString topAnchorId() { return anchorIdPrefix() + QStringLiteral("top"); }
    static QString bottomAnchorId() { return anchorIdPrefix() + QStringLiteral("bottom"); }
};
