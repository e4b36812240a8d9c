#pragma once

#include "src/sitelune_global.h"

#include <QList>

class ItemGeneric;

// The height of a line of blocs: the tallest item, horizontal spacers left out (they take
// the line's height themselves); 0 for none.
SITELUNE_EXPORT double maxItemHeightWithoutSpacers(const QList<ItemGeneric *> &items);
