#pragma once

#include "src/sitelune_global.h"

#include <QString>

class QDrag;

// The cursor of an element drag: the four-arrow cursor over the element's icon.
SITELUNE_EXPORT void setItemDragCursor(QDrag *drag, const QString &iconPath);
