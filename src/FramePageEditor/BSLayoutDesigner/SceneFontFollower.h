#pragma once

#include "src/sitelune_global.h"

class FontFamilyRenamer;
class PageLayoutScene;
class QString;

// The page open in the layout scene follows a renamed or deleted web font: its items, its own
// records, its undo history and the inspector take the family that the page file already has.
class SITELUNE_EXPORT SceneFontFollower
{
public:
    // Connects the open project's font list to the scene, once; the list is made again for each
    // project, so this runs as each page opens.
    static void follow(PageLayoutScene *scene);
    // The page shown stays as modified as it was.
    static void followRename(PageLayoutScene *scene, const QString &oldName, const QString &newName);
    static void followChange(PageLayoutScene *scene, const FontFamilyRenamer &renamer);
};
