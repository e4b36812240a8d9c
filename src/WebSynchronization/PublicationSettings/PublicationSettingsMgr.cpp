/*
 * Finds, reads and writes the publication settings file of a project and turns a legacy file into
 * the current one when only the legacy file exists. load picks the case: nothing to read, a
 * conversion through migrateLegacyFile, or a plain read. The conversion reads either older layout,
 * takes the mail address and title into the social settings, saves the new file and only then
 * removes the old one. The static functions at the end locate and load the application-wide
 * favourites.
 */
#include "PublicationSettingsMgr.h"

#include "EmailSettings.h"
#include "FavoriesPubSettings.h"
#include "FtpSettingsMObject.h"
#include "platform/log/Log.h"
#include "PublicationMultiSettings.h"
#include "PublicationSettings.h"
#include "PublicationSettings_MObject.h"
#include "src/Core/Project/Project.h"
#include "src/FrameSocial/SocialSettings.h"
#include "zarncommon/Application/ApplicationUtils.h"
#include "zarncommon/Files/FileUtils.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString projectSettingsFile(const Project *project, const QString &name)
{
    const QString folder = project ? project->path(Project::SettingsFolder) : QString();
    // An empty path tells load and save that there is no project folder; a bare file name would
    // point into the current directory instead.
    return folder.isEmpty() ? QString() : folder + name;
}

// The record of the file, in either older layout; defaults when neither reads.
void readLegacyRecord(const QString &path, PublicationSettings_MObject &record)
{
    const bool read = record.load(path);
    // A successful load is not enough: the flat layout counts only when it yields a host,
    // otherwise the nested one is tried.
    if (read && !record.ftpSettings()->host().isEmpty())
        return;
    PublicationMultiSettings multi;
    if (multi.load(path))
        record.copyFrom(multi.main());
}

// Fills the project's contact address and title where they are still empty; false, with the
// reason, when the project file cannot take them.
bool takeOverSocialEmail(Project *project, const EmailSettings *email, QString *error)
{
    SocialSettings *social = project ? project->socialSettings() : nullptr;
    if (!social)
        return true;
    const QString address = email->defaultEmailAddress();
    const QString title = email->defaultTitleEmail();
    // Values the project already has win. With an address set and a title missing, only the title
    // is taken.
    const bool takesAddress = social->email().isEmpty() && !address.isEmpty();
    const bool takesTitle = social->defaultTitleEmail().isEmpty() && !title.isEmpty();
    if (!takesAddress && !takesTitle)
        return true;
    // Address and title are captured by reference, so the change has to run before this function
    // returns.
    const auto change = [social, takesAddress, takesTitle, &address, &title] {
        if (takesAddress)
            social->setEmail(address);
        if (takesTitle)
            social->setDefaultTitleEmail(title);
    };
    return project->changeProject(change, {}, error);
}

} // namespace

PublicationSettingsMgr::PublicationSettingsMgr(Project *project)
    : mProject(project)
{
}

QString PublicationSettingsMgr::settingsFileName()
{
    return QStringLiteral("publication_settings.xml");
}

QString PublicationSettingsMgr::legacySettingsFileName()
{
    return QStringLiteral("publication.xml");
}

QString PublicationSettingsMgr::settingsFilePath() const
{
    return projectSettingsFile(mProject, settingsFileName());
}

QString PublicationSettingsMgr::legacySettingsFilePath() const
{
    return projectSettingsFile(mProject, legacySettingsFileName());
}

bool PublicationSettingsMgr::load(PublicationSettings &settings, QString *error)
{
    const QString file = settingsFilePath();
    if (file.isEmpty())
        return true;
    // A legacy file that could not be removed would otherwise overwrite every later edit.
    const QString legacy = legacySettingsFilePath();
    if (QFileInfo::exists(legacy) && !QFileInfo::exists(file))
        return migrateLegacyFile(legacy, settings, error);
    if (QFileInfo::exists(file))
        return settings.read(file, error);
    return true;
}

// Fills the settings first, so the caller has the converted values even when a later step fails. A
// failed takeover gives false; a failed save still gives true, because the legacy file remains and
// the next load can convert it again.
bool PublicationSettingsMgr::migrateLegacyFile(const QString &legacyPath, PublicationSettings &settings,
                                               QString *error)
{
    PublicationSettings_MObject record;
    readLegacyRecord(legacyPath, record);
    settings = PublicationSettings();
    settings.setName(record.name());
    settings.setServerSettings(record.toServerSettings());
    settings.setIgnoreServerTester(record.ignoreServerTester());
    settings.setFirstPublication(record.isFirstPublication());

    // Converted only with the address: once the legacy file goes, it would be lost for good.
    if (!takeOverSocialEmail(mProject, record.emailSettings(), error))
        return false;
    // The legacy file stays while its content is not safely stored elsewhere.
    if (!save(settings))
        return true;
    // A leftover legacy file is only logged: the new file now exists, and load prefers it.
    if (!QFile::remove(legacyPath))
        SLLOG(LogProgrammingError) << QStringLiteral("can't remove ") << legacyPath;
    return true;
}

bool PublicationSettingsMgr::save(const PublicationSettings &settings, QString *error)
{
    const QString file = settingsFilePath();
    if (file.isEmpty()) {
        if (error)
            *error = tr("No project is open: nothing can be saved.");
        return false;
    }
    // Saving goes through the non-const sync, so it works on a copy of the const argument.
    PublicationSettings copy(settings);
    QString reason;
    if (copy.save(file, &reason))
        return true;
    if (error)
        *error = FileUtils::unwrittenFileText(file, reason);
    return false;
}

ServerSettings PublicationSettingsMgr::serverSettings()
{
    PublicationSettings settings;
    // May convert a legacy file and so write to disk. A failure is not reported; the caller then
    // gets what the settings hold at that point, defaults if nothing was read.
    load(settings);
    return settings.serverSettings();
}

QString PublicationSettingsMgr::applicationSettingsFolder()
{
    if (ApplicationUtils::detectDeveloperMode())
        return ApplicationUtils::pathDocuments() + QStringLiteral("Sitelune_RC Settings developper/");
    const QStringList locations = QStandardPaths::standardLocations(QStandardPaths::DataLocation);
    // Ends with "/" because favoritesFilePath appends the file name directly.
    return locations.isEmpty() ? QString() : locations.first() + QLatin1Char('/');
}

QString PublicationSettingsMgr::favoritesFilePath()
{
    return applicationSettingsFolder() + QStringLiteral("favorite_settings.xml");
}

bool PublicationSettingsMgr::loadFavorites(FavoriesPubSettings *favorites)
{
    return favorites && favorites->load(favoritesFilePath());
}
