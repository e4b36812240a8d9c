/*
 * Groups the page editor's settings with three remembered picker folders, so that the owner can
 * sync them all as one value. The editor part is held by value and handed out by pointer, while
 * the folders are plain strings stored without a check.
 */
#pragma once

#include "src/sitelune_global.h"

#include "EditorUserSettings.h"
#include "Serializable/Serializable.h"

#include <QString>

// Page-editor settings and the last folders of the resource pickers. Application-wide,
// though reached through the project.
class SITELUNE_EXPORT ProjectUserSettings : public Serializable
{
public:
    ProjectUserSettings();
    ~ProjectUserSettings() override;

    void sync() override;

    // Points at a member: callers must not delete it or use it after this object is gone.
    EditorUserSettings *editor() { return &mEditor; }
    const EditorUserSettings *editor() const { return &mEditor; }

    QString lastFolderPickImages() const { return mLastFolderPickImages; }
    void setLastFolderPickImages(const QString &folder) { mLastFolderPickImages = folder; }
    QString lastFolderPickFiles() const { return mLastFolderPickFiles; }
    void setLastFolderPickFiles(const QString &folder) { mLastFolderPickFiles = folder; }
    QString lastFolderPickPhotos() const { return mLastFolderPickPhotos; }
    void setLastFolderPickPhotos(const QString &folder) { mLastFolderPickPhotos = folder; }

private:
    EditorUserSettings mEditor;
    QString mLastFolderPickImages;
    QString mLastFolderPickFiles;
    QString mLastFolderPickPhotos;
};
