#pragma once

#include <QObject>
#include <QString>

class Project;
class PublicationSettings;

// Reads the publication settings of one project from its settings folder.
class PublicationSettingsMgr : public QObject
{
    Q_OBJECT
public:
    explicit PublicationSettingsMgr(Project *project);

    static QString settingsFileName();
    // Empty while the project is closed.
    QString settingsFilePath() const;
    // Fills the settings from the file; a missing or unreadable file leaves them as given.
    bool load(PublicationSettings &settings);

private:
    Project *mProject;
};
