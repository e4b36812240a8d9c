/*
 * Keeps a record of openings inside a project's own folder. openProject() drives the cycle: it
 * closes the project open so far, reads the new folder's file, counts the opening, reports the
 * folder to the application's settings if there are any, and writes the file back. mOpened makes
 * closeProject() do nothing when no project is open.
 */
#include "UserProjectSettings.h"

#include "platform/log/Log.h"
#include "Serializable/SContext.h"
#include "zarnkit/UserSettings/UserApplicationSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

UserProjectSettings *UserProjectSettings::mSettings = nullptr;

namespace {

const char *const kFileName = "project_user_settings.xml";

void postRoutineUserProjectSettings()
{
    UserProjectSettings *settings = UserProjectSettings::settings();
    if (!settings)
        return;
    // The destructor writes nothing, so the project has to be closed before the delete.
    settings->closeProject();
    delete settings;
}

void preRoutineUserProjectSettings()
{
    qAddPostRoutine(postRoutineUserProjectSettings);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(preRoutineUserProjectSettings)

UserProjectSettings::UserProjectSettings()
    : Serializable(false)
{
}

UserProjectSettings::~UserProjectSettings()
{
    if (mSettings == this)
        mSettings = nullptr;
}

QString UserProjectSettings::cleanPathProject(const QString &path)
{
    // QDir takes an empty path as the current directory, which exists, so blank paths are turned
    // away first.
    if (path.simplified().isEmpty())
        return QString();
    const QString cleaned = QDir::cleanPath(path);
    if (!QDir(cleaned).exists())
        return QString();
    QString absolute = QFileInfo(cleaned).absoluteFilePath();
    // The test keeps the root folder as "/" instead of "//". A path such as "/home/u/../u/site"
    // comes out as "/home/u/site/".
    if (!absolute.endsWith(QLatin1Char('/')))
        absolute += QLatin1Char('/');
    return absolute;
}

bool UserProjectSettings::openProject(const QString &path)
{
    // The old project is written while the members still hold its values. This happens before the
    // new path is checked, so a failed call leaves no project open.
    closeProject();
    const QString cleaned = cleanPathProject(path);
    if (cleaned.isEmpty()) {
        SLLOG(LogFailure) << path + QStringLiteral(" is an invalid folder or does not exist !");
        return false;
    }
    // Nothing of a project opened before may leak into this one: a new project, whose file
    // is missing, starts counting now.
    mProjectCreation = QDateTime();
    mProjectLastOpening = QDateTime();
    mProjectCountOpening = 0;
    read(cleaned + QLatin1String(kFileName));
    // A date read from the file is kept. The count goes from 0 to 1 for a new project, and from 4
    // to 5 when the file held 4.
    if (mProjectCreation.isNull())
        mProjectCreation = QDateTime::currentDateTime();
    ++mProjectCountOpening;
    mOpened = true;
    mProjectLastOpening = QDateTime::currentDateTime();
    if (UserApplicationSettings *appSettings = UserApplicationSettings::settings())
        appSettings->openProject(cleaned);
    // Written now, so the opening is recorded even if closeProject() is never reached.
    writeFile();
    return true;
}

bool UserProjectSettings::createProject(const QString &path)
{
    return openProject(path);
}

void UserProjectSettings::closeProject()
{
    if (!mOpened)
        return;
    writeFile();
    mOpened = false;
}

UserProjectSettings *UserProjectSettings::settings()
{
    return mSettings;
}

void UserProjectSettings::sync()
{
    SContext *const c = context();
    c->sync(QStringLiteral("project_creation"), mProjectCreation);
    c->sync(QStringLiteral("project_last_opening"), mProjectLastOpening);
    c->sync(QStringLiteral("project_count_opening"), mProjectCountOpening);
}

void UserProjectSettings::writeFile()
{
    QString err;
    if (!save(QString(), &err))
        SLLOG(LogFailure) << QStringLiteral("cannot save") << getFilepath() << err;
}
