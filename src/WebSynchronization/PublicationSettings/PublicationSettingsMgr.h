#pragma once

#include "src/sitelune_global.h"

#include "Hostkit/ServerSettings.h"

#include <QObject>
#include <QString>

class FavoriesPubSettings;
class Project;
class PublicationSettings;

// Loads and saves the publication settings of one project, converting the file of older
// versions on the way.
class SITELUNE_EXPORT PublicationSettingsMgr : public QObject
{
    Q_OBJECT
public:
    explicit PublicationSettingsMgr(Project *project);

    static QString settingsFileName();
    static QString legacySettingsFileName();
    // Empty while the project is closed.
    QString settingsFilePath() const;
    QString legacySettingsFilePath() const;

    // Fills the settings from the file; a missing or unreadable file leaves them as given.
    // An older "publication.xml" is converted while "publication_settings.xml" is absent, its
    // e-mail address taken into the project's social settings where they have none.
    // False, with the reason, when the file is there but does not read, or when the project
    // file cannot take that address: the older file then stays, converted at the next load.
    bool load(PublicationSettings &settings, QString *error = nullptr);
    // False, error naming the file and why, when the file cannot be written.
    [[nodiscard]] bool save(const PublicationSettings &settings, QString *error = nullptr);
    ServerSettings serverSettings();

    static QString applicationSettingsFolder();
    static QString favoritesFilePath();
    static bool loadFavorites(FavoriesPubSettings *favorites);

private:
    [[nodiscard]] bool migrateLegacyFile(const QString &legacyPath, PublicationSettings &settings, QString *error);

    Project *mProject;
};
