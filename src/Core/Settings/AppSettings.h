#pragma once

#include "src/sitelune_global.h"

#include "fetchwire/Settings/EncryptedPassword.h"
#include "ProjectUserSettings.h"
#include "zarnkit/UserSettings/UserApplicationSettings.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

// The program's settings, written after the library's keys into "user_settings.xml": the
// projects folder, the last project, last folders of imports and exports, and the page
// editor's state. One object per run, created on first use.
class SITELUNE_EXPORT AppSettings : public UserApplicationSettings
{
    Q_OBJECT
public:
    // Loads the settings file; a custom projects folder that no longer exists is forgotten.
    AppSettings();
    ~AppSettings() override;

    // The application's settings object, created and loaded on first use with the
    // application object as parent; null when another class holds the place.
    static AppSettings *instance();
    // Start-up hook: the settings exist before anything reads them.
    static void createAtStartup();

    void sync() override;
    // The product site: the maker's site, in French for a French interface when translated.
    QString officialProductWebsiteUrl(bool translated) const override;

    QString lastProjectName() const { return mLastProjectName; }
    void setLastProjectName(const QString &name) { mLastProjectName = name; }
    bool hasCustomProjectsFolder() const { return mHasCustomProjectsFolder; }
    void setHasCustomProjectsFolder(bool has) { mHasCustomProjectsFolder = has; }
    // The stored folder, ended with "/" when it is not empty.
    QString customProjectsFolder() const;
    void setCustomProjectsFolder(const QString &folder) { mCustomProjectsFolder = folder; }
    QString importLastFolder() const { return mImportLastFolder; }
    void setImportLastFolder(const QString &folder) { mImportLastFolder = folder; }
    QString exportLastFolder() const { return mExportLastFolder; }
    void setExportLastFolder(const QString &folder) { mExportLastFolder = folder; }
    QDateTime lastGoogleFontsChecking() const { return mLastGoogleFontsChecking; }
    void setLastGoogleFontsChecking(const QDateTime &when) { mLastGoogleFontsChecking = when; }
    bool savePubSettingsInArchive() const { return mSavePubSettingsInArchive; }
    void setSavePubSettingsInArchive(bool save) { mSavePubSettingsInArchive = save; }
    int typeSortProject() const { return mTypeSortProject; }
    void setTypeSortProject(int type) { mTypeSortProject = type; }
    QString migrationLastFolder() const { return mMigrationLastFolder; }
    void setMigrationLastFolder(const QString &folder) { mMigrationLastFolder = folder; }
    ProjectUserSettings *projectUserSettings() { return &mProjectUserSettings; }
    // The site password given to new projects, for the run: the settings file does not hold it.
    QString defaultSitePassword() const { return mDefaultSitePassword.value(); }
    void setDefaultSitePassword(const QString &password) { mDefaultSitePassword.setValue(password); }
    static QString builtInSitePassword();

    // The custom projects folder in force ("/"-ended), or empty for the Documents folder.
    QString effectiveCustomProjectsFolder() const { return mEffectiveCustomProjectsFolder; }
    // Forgets a custom folder that no longer exists and recomputes the folder in force.
    void validateCustomProjectsFolder();

    // The folder that holds the projects: the folder in force (else Documents) followed by
    // defaultProjectsFolderName().
    QString projectsFolder() const;
    // The folder that holds the projects once validateCustomProjectsFolder() has run on the
    // stored choice: where projectsFolder() will point then.
    QString validatedProjectsFolder() const;
    static QString defaultProjectsFolderName();

    // The root of the per-project folders of generated sites, "/"-ended. Empty, with err
    // set and a log line, when the system gives no folder for application data: nothing
    // may be generated then.
    static QString synchroRootFolder(QString *err = nullptr);
    // The same root from the given data locations, in or out of developer mode.
    static QString synchroRootFolderFor(const QStringList &dataLocations, bool developerMode,
                                        QString *err = nullptr);

private:
    ProjectUserSettings mProjectUserSettings;
    QString mLastProjectName;
    bool mHasCustomProjectsFolder = true;
    QString mCustomProjectsFolder;
    QString mImportLastFolder;
    QString mExportLastFolder;
    QDateTime mLastGoogleFontsChecking;
    bool mSavePubSettingsInArchive = true;
    int mTypeSortProject = 0;
    QString mMigrationLastFolder;
    EncryptedPassword mDefaultSitePassword;

    QString mEffectiveCustomProjectsFolder;
};
