#pragma once

#include "zarnkit/zarnkit_global.h"

#include <QString>

class QWidget;

// Decides which folder holds the user's projects: the default one in the documents folder,
// or a custom one remembered in the application's QSettings store.
class ZARNKIT_EXPORT WorkingProjectFolderHelper
{
public:
    // Plain character arrays: a QString data member shared across the library boundary could
    // be duplicated into a client executable and never constructed there.
    static constexpr const char KEY_REGISTRY_ACTIVE_CUSTOM_PATH[] = "active_custom_path";
    static constexpr const char KEY_REGISTRY_CUSTOM_PATH[] = "custom_path";

    static QString pathDefaultProjects();
    // Empty until updatePathProjectAccordingRegistry() has run.
    static QString currentWorkingFolder();

    static bool hasCustomFolder();
    // With onlyWhenActive, empty unless the custom folder is in use.
    static QString getCustomFolder(bool onlyWhenActive);
    // An empty path changes nothing.
    static void setCustomPathInRegistry(const QString &path);
    // The custom path itself is kept.
    static void setResetDefaultPathInRegistry();

    // The custom folder when it is in use and writable, else the default one.
    static void updatePathProjectAccordingRegistry();
    // Moves the projects folder to the home folder when the default one cannot be written
    // (true when it did); warns the user from the event loop when the folder in use still
    // cannot be written.
    static bool checkWorkingFolderAndChangeIfNoAccess(QWidget *parent);
};
