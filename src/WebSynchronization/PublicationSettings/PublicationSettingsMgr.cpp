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

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString projectSettingsFile(const Project *project, const QString &name)
{
    const QString folder = project ? project->path(Project::SettingsFolder) : QString();
    return folder.isEmpty() ? QString() : folder + name;
}

// The record of the file, in either older layout; defaults when neither reads.
void readLegacyRecord(const QString &path, PublicationSettings_MObject &record)
{
    const bool read = record.load(path);
    if (read && !record.ftpSettings()->host().isEmpty())
        return;
    PublicationMultiSettings multi;
    if (multi.load(path))
        record.copyFrom(multi.main());
}

// Fills the project's contact address and title where they are still empty.
void takeOverSocialEmail(Project *project, const EmailSettings *email)
{
    SocialSettings *social = project ? project->socialSettings() : nullptr;
    if (!social)
        return;
    const QString address = email->defaultEmailAddress();
    if (social->email().isEmpty() && !address.isEmpty()) {
        social->setEmail(address);
        project->saveProject();
    }
    const QString title = email->defaultTitleEmail();
    if (social->defaultTitleEmail().isEmpty() && !title.isEmpty()) {
        social->setDefaultTitleEmail(title);
        project->saveProject();
    }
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
    if (QFileInfo::exists(legacy) && !QFileInfo::exists(file)) {
        migrateLegacyFile(legacy, settings);
        return true;
    }
    if (QFileInfo::exists(file))
        return settings.read(file, error);
    return true;
}

void PublicationSettingsMgr::migrateLegacyFile(const QString &legacyPath, PublicationSettings &settings)
{
    PublicationSettings_MObject record;
    readLegacyRecord(legacyPath, record);
    takeOverSocialEmail(mProject, record.emailSettings());

    settings = PublicationSettings();
    settings.setName(record.name());
    settings.setServerSettings(record.toServerSettings());
    settings.setIgnoreServerTester(record.ignoreServerTester());
    settings.setFirstPublication(record.isFirstPublication());

    // The legacy file stays while its content is not safely stored elsewhere.
    if (!save(settings))
        return;
    if (!QFile::remove(legacyPath))
        SLLOG(LogProgrammingError) << QStringLiteral("can't remove ") << legacyPath;
}

bool PublicationSettingsMgr::save(const PublicationSettings &settings)
{
    const QString file = settingsFilePath();
    if (file.isEmpty())
        return false;
    PublicationSettings copy(settings);
    return copy.save(file);
}

ServerSettings PublicationSettingsMgr::serverSettings()
{
    PublicationSettings settings;
    load(settings);
    return settings.serverSettings();
}

QString PublicationSettingsMgr::applicationSettingsFolder()
{
    if (ApplicationUtils::detectDeveloperMode())
        return ApplicationUtils::pathDocuments() + QStringLiteral("Sitelune_RC Settings developper/");
    const QStringList locations = QStandardPaths::standardLocations(QStandardPaths::DataLocation);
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
