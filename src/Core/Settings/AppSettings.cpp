/*
 * Holds the settings object of the run, names the keys its values are stored under, and works out
 * the folders for projects and generated sites. A start-up hook creates the object, and its
 * constructor loads the file before checking the custom projects folder. The stored choice and the
 * folder in force are separate members: the setters change only the stored choice, and
 * projectsFolder() follows it once validateCustomProjectsFolder() has run.
 */
#include "AppSettings.h"

#include "platform/log/Log.h"
#include "Serializable/SContext.h"
#include "zarncommon/Application/ApplicationUtils.h"
#include "zarncommon/Application/CoreApplicationUtils.h"
#include "zarncommon/Localisation/LocalisationTools.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace {

const char *const kSynchroFolderName = "Sitelune_RC Synchro";

void createAppSettingsAtStartup()
{
    AppSettings::createAtStartup();
}

QString projectsFolderIn(const QString &effectiveCustomFolder)
{
    // The folder name is joined without a separator, so the base has to end with "/";
    // customProjectsFolder() sees to that for a custom one.
    const QString base = effectiveCustomFolder.isEmpty() ? ApplicationUtils::pathDocuments() : effectiveCustomFolder;
    return base + AppSettings::defaultProjectsFolderName();
}

} // namespace

// Qt calls the hook while it constructs the application object, so instance() finds a
// QCoreApplication to use as parent.
Q_COREAPP_STARTUP_FUNCTION(createAppSettingsAtStartup)

AppSettings::AppSettings()
{
    mDefaultSitePassword.setValue(builtInSitePassword());
    // When load() fails, the folder in force stays empty, which means Documents.
    if (load())
        validateCustomProjectsFolder();
}

AppSettings::~AppSettings() = default;

AppSettings *AppSettings::instance()
{
    if (!settings()) {
        auto *created = new AppSettings;
        // Deleted by the library's exit routine; the parent only guards against a run whose
        // exit routine never comes. A settings object outliving the application would crash.
        created->setParent(QCoreApplication::instance());
        setSettings(created);
    }
    return qobject_cast<AppSettings *>(settings());
}

void AppSettings::createAtStartup()
{
    instance();
}

void AppSettings::sync()
{
    UserApplicationSettings::sync();
    SContext *const c = context();
    // Each key ties a member to its place in the file: under a renamed key, the value stored
    // before would no longer be found.
    c->sync(QStringLiteral("project_user_settings"), mProjectUserSettings);
    c->sync(QStringLiteral("last_project_name"), mLastProjectName);
    c->sync(QStringLiteral("has_custom_projects_folder"), mHasCustomProjectsFolder);
    c->sync(QStringLiteral("custom_projects_folder"), mCustomProjectsFolder);
    c->sync(QStringLiteral("import_last_folder"), mImportLastFolder);
    c->sync(QStringLiteral("export_last_folder"), mExportLastFolder);
    c->sync(QStringLiteral("last_googlefonts_checking"), mLastGoogleFontsChecking);
    c->sync(QStringLiteral("save_pub_settings_in_archive"), mSavePubSettingsInArchive);
    c->sync(QStringLiteral("type_sort_project"), mTypeSortProject);
    c->sync(QStringLiteral("migration_last_folder"), mMigrationLastFolder);
    c->sync(QStringLiteral("default_site_password"), mDefaultSitePassword);
}

QString AppSettings::officialProductWebsiteUrl(bool translated) const
{
    const bool french = translated && LocalisationTools::currentLanguageMatch(QStringLiteral("fr"));
    return CoreApplicationUtils::hostProductWebsite() + (french ? QStringLiteral("/fr/") : QStringLiteral("/"));
}

QString AppSettings::customProjectsFolder() const
{
    // An empty folder stays empty, because a lone "/" would turn "no choice" into the root of the
    // file system.
    if (mCustomProjectsFolder.isEmpty() || mCustomProjectsFolder.endsWith(QLatin1Char('/')))
        return mCustomProjectsFolder;
    return mCustomProjectsFolder + QLatin1Char('/');
}

void AppSettings::validateCustomProjectsFolder()
{
    // An empty folder counts as existing (the current folder), as QDir has it.
    if (!QDir(customProjectsFolder()).exists())
        mCustomProjectsFolder.clear();
    // Cleared first, so that with the flag off the stored folder is kept but not in force.
    mEffectiveCustomProjectsFolder.clear();
    if (mHasCustomProjectsFolder)
        mEffectiveCustomProjectsFolder = customProjectsFolder();
}

QString AppSettings::projectsFolder() const
{
    return projectsFolderIn(mEffectiveCustomProjectsFolder);
}

QString AppSettings::validatedProjectsFolder() const
{
    // Makes the same test as validateCustomProjectsFolder() but changes no member. A stored
    // "/data" counts as "/data/" while it exists and the flag is on; otherwise the path starts
    // from Documents.
    const QString custom = customProjectsFolder();
    const bool kept = mHasCustomProjectsFolder && QDir(custom).exists();
    return projectsFolderIn(kept ? custom : QString());
}

QString AppSettings::defaultProjectsFolderName()
{
    return QStringLiteral("Sitelune_RC Projects/");
}

QString AppSettings::builtInSitePassword()
{
    return QStringLiteral("lanterns");
}

QString AppSettings::synchroRootFolder(QString *err)
{
    return synchroRootFolderFor(QStandardPaths::standardLocations(QStandardPaths::DataLocation),
                                ApplicationUtils::detectDeveloperMode(), err);
}

QString AppSettings::synchroRootFolderFor(const QStringList &dataLocations, bool developerMode,
                                          QString *err)
{
    // Developer mode is settled before the data locations are looked at, so it works even with an
    // empty list.
    if (developerMode)
        return ApplicationUtils::pathDocuments() + QLatin1String(kSynchroFolderName)
               + QStringLiteral(" developper/");
    // Without a data folder the root would start with "/", at the top of the file system.
    if (dataLocations.isEmpty() || dataLocations.first().isEmpty()) {
        const QString text = QStringLiteral("No folder for application data: generated sites cannot be placed");
        SLLOG(LogFailure) << text;
        if (err)
            *err = text;
        return QString();
    }
    // Only the first location is used, which Qt makes the writable one when it can determine it.
    // "/data" gives "/data/", the folder name and a closing "/".
    return dataLocations.first() + QLatin1Char('/') + QLatin1String(kSynchroFolderName) + QLatin1Char('/');
}
