/*
 * Works out which folder holds the user's projects and keeps the answer in a function-local static
 * that currentWorkingFolder() reads. The lasting choice is a flag and a path in QSettings;
 * changing them does not move the current folder until updatePathProjectAccordingRegistry() runs.
 * checkWorkingFolderAndChangeIfNoAccess() turns to the home folder when the default one refuses
 * writing, and leaves a possible warning to the event loop.
 */
#include "WorkingProjectFolderHelper.h"

#include "platform/log/Log.h"
#include "widgetry/Widgets/Dialogs/MessageBoxZarn.h"
#include "zarncommon/Application/ApplicationUtils.h"
#include "zarncommon/Application/CoreApplicationUtils.h"
#include "zarncommon/Files/FileUtils.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>
#include <QWidget>

namespace {

QString &currentPathProjects()
{
    // Constructed on the first call, so it does not depend on the initialisation order of static
    // objects in other source files.
    static QString path;
    return path;
}

bool canWriteIn(const QString &folder)
{
    return FileUtils::checkWritingRightInFolder(folder, QString());
}

// The home folder followed by the short name; it must exist and be writable afterwards.
bool moveToHomeFolder()
{
    const QString home = QStandardPaths::standardLocations(QStandardPaths::HomeLocation).value(0);
    if (home.isEmpty())
        return false;
    const QString folder = home + QLatin1Char('/') + CoreApplicationUtils::applicationShortName() + QLatin1Char('/');
    if (!FileUtils::old::forceDirectoryCreationForAFile(folder) || !canWriteIn(folder))
        return false;
    SLLOG(LogInfo) << QStringLiteral("change working folder ! ") << folder;
    // The stored choice changes only once the folder exists and accepts writing, so a failure
    // above keeps the previous one. The call after this one makes the new folder the current one.
    WorkingProjectFolderHelper::setCustomPathInRegistry(folder);
    WorkingProjectFolderHelper::updatePathProjectAccordingRegistry();
    SLLOG(LogInfo) << QStringLiteral("current working folder ! ") << WorkingProjectFolderHelper::currentWorkingFolder();
    return true;
}

} // namespace

QString WorkingProjectFolderHelper::pathDefaultProjects()
{
    return ApplicationUtils::pathDocuments() + CoreApplicationUtils::applicationShortName() + QLatin1Char('/');
}

QString WorkingProjectFolderHelper::currentWorkingFolder()
{
    return currentPathProjects();
}

bool WorkingProjectFolderHelper::hasCustomFolder()
{
    // A default-constructed QSettings finds its store through the organisation and application
    // names, which have to be set before this is called.
    return QSettings().value(QLatin1String(KEY_REGISTRY_ACTIVE_CUSTOM_PATH), false).toBool();
}

QString WorkingProjectFolderHelper::getCustomFolder(bool onlyWhenActive)
{
    if (onlyWhenActive && !hasCustomFolder())
        return QString();
    // cleanPath() drops a trailing slash: "/home/u/Site/" is returned as "/home/u/Site".
    return QDir::cleanPath(QSettings().value(QLatin1String(KEY_REGISTRY_CUSTOM_PATH)).toString());
}

void WorkingProjectFolderHelper::setCustomPathInRegistry(const QString &path)
{
    if (path.isEmpty())
        return;
    QSettings settings;
    settings.setValue(QLatin1String(KEY_REGISTRY_ACTIVE_CUSTOM_PATH), true);
    settings.setValue(QLatin1String(KEY_REGISTRY_CUSTOM_PATH), path);
}

void WorkingProjectFolderHelper::setResetDefaultPathInRegistry()
{
    QSettings().setValue(QLatin1String(KEY_REGISTRY_ACTIVE_CUSTOM_PATH), false);
}

void WorkingProjectFolderHelper::updatePathProjectAccordingRegistry()
{
    QString &current = currentPathProjects();
    // The default is set first, so that both early returns below leave it in place.
    current = pathDefaultProjects();
    if (!hasCustomFolder())
        return;
    QString custom = getCustomFolder(true);
    const QFileInfo info(custom);
    // A custom folder that is missing or read-only is passed over for now; its stored path and
    // flag stay, so a later update takes it up again once it is writable.
    if (custom.isEmpty() || !info.isDir() || !info.isWritable())
        return;
    if (!custom.endsWith(QLatin1Char('/')))
        custom += QLatin1Char('/');
    current = custom;
}

bool WorkingProjectFolderHelper::checkWorkingFolderAndChangeIfNoAccess(QWidget *parent)
{
    bool moved = false;
    // The move is tried for the default folder alone; a custom folder is never replaced here.
    if (currentWorkingFolder() == pathDefaultProjects() && !canWriteIn(currentWorkingFolder()))
        moved = moveToHomeFolder();

    // The parent may be deleted before the event loop reaches the lambda; the guarded pointer is
    // then null instead of dangling.
    const QPointer<QWidget> guardedParent(parent);
    QTimer::singleShot(0, QCoreApplication::instance(), [guardedParent]() {
        // The folder is read again at this point, so a successful move above produces no warning.
        const QString folder = currentWorkingFolder();
        if (canWriteIn(folder))
            return;
        MessageBoxZarn::warning(guardedParent, QString(),
                                FileUtils::labelWorkingFolderBlocked(folder, CoreApplicationUtils::urlDocumentationAutoTranslated()),
                                QMessageBox::Ok);
    });
    return moved;
}
