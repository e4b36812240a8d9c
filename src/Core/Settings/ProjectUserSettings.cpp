/*
 * Syncs the three picker folders and, under the one key "editor", the whole nested page-editor
 * object, whose own keys are listed in its sync().
 */
#include "ProjectUserSettings.h"

#include "Serializable/SContext.h"

ProjectUserSettings::ProjectUserSettings()
    : Serializable(false)
{
}

ProjectUserSettings::~ProjectUserSettings() = default;

void ProjectUserSettings::sync()
{
    SContext *const c = context();
    c->sync(QStringLiteral("editor"), mEditor);
    c->sync(QStringLiteral("last_folder_pick_images"), mLastFolderPickImages);
    c->sync(QStringLiteral("last_folder_pick_files"), mLastFolderPickFiles);
    c->sync(QStringLiteral("last_folder_pick_photos"), mLastFolderPickPhotos);
}
