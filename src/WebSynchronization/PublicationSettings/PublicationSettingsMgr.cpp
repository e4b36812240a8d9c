#include "PublicationSettingsMgr.h"

#include "Project.h"
#include "PublicationSettings.h"

#include <QFileInfo>

PublicationSettingsMgr::PublicationSettingsMgr(Project *project)
    : mProject(project)
{
}

QString PublicationSettingsMgr::settingsFileName()
{
    return QStringLiteral("publication_settings.xml");
}

QString PublicationSettingsMgr::settingsFilePath() const
{
    const QString folder = mProject ? mProject->path(Project::SettingsFolder) : QString();
    return folder.isEmpty() ? QString() : folder + settingsFileName();
}

bool PublicationSettingsMgr::load(PublicationSettings &settings)
{
    const QString file = settingsFilePath();
    if (!file.isEmpty() && QFileInfo::exists(file))
        settings.read(file);
    return true;
}
