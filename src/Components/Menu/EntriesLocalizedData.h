#pragma once

#include "src/sitelune_global.h"

#include <QString>

class ItemComponent;

// Copies the language data of every entry of a menu or contact-form component from one
// language to the other; any other component is left alone.
SITELUNE_EXPORT void copyEntriesLocalizedData(ItemComponent *item, const QString &from, const QString &to);
