#pragma once

#include "src/sitelune_global.h"

#include <QString>

// What the page editor is handed when it is asked to open a page or to show a place.
class SITELUNE_EXPORT PageEditorStartContext
{
public:
    // What the context shows; None only opens the editor.
    enum Kind { None = 0, PageContent = 1, Page = 2, ProjectSettings = 3, PublicationSettings = 4, Album = 5 };

    void clear();

    QString pageKey;
    // The album's key for Album.
    QString elementKey;
    // Run in the page panel's search box when the editor shows the context.
    QString searchText;
    int kind = None;
    // Meaning fixed by the caller; only carried.
    void *data = nullptr;
};
