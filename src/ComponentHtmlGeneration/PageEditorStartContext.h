#pragma once

#include "src/sitelune_global.h"

#include <QString>

// What the page editor is handed when it is asked to open a page.
class SITELUNE_EXPORT PageEditorStartContext
{
public:
    void clear();

    QString pageKey;
    QString elementKey;
    // Meaning fixed by the caller; only carried.
    void *data = nullptr;
};
