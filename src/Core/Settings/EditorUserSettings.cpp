/*
 * Names the keys for the page editor's screen, view mode and window bytes; a single sync() serves
 * both loading and saving them.
 */
#include "EditorUserSettings.h"

#include "Serializable/SContext.h"

EditorUserSettings::EditorUserSettings()
    : Serializable(false)
{
}

EditorUserSettings::~EditorUserSettings() = default;

void EditorUserSettings::sync()
{
    SContext *const c = context();
    c->sync(QStringLiteral("screen"), mScreen);
    c->sync(QStringLiteral("exploded_view"), mExplodedView);
    c->sync(QStringLiteral("win_geometry"), mWinGeometry);
    c->sync(QStringLiteral("win_state"), mWinState);
}
