#pragma once

#include "zarnkit/zarnkit_global.h"

#include "Serializable/Serializable.h"

#include <QDateTime>
#include <QString>

// What the user did with one project (creation, last opening, number of openings), kept in
// "project_user_settings.xml" inside the project folder.
class ZARNKIT_EXPORT UserProjectSettings : public Serializable
{
public:
    UserProjectSettings();
    ~UserProjectSettings() override;

    // The absolute path of an existing folder with one trailing "/", else empty.
    static QString cleanPathProject(const QString &path);

    // Closes the project open through this object, then reads the file of the one given,
    // counts the opening and writes the file; false for a folder that does not exist.
    bool openProject(const QString &path);
    bool createProject(const QString &path);
    // Writes the file of the open project; nothing when none is open.
    void closeProject();
    bool isValid() const { return mOpened; }

    // The application's object, if the program made one.
    static UserProjectSettings *settings();

    void sync() override;

private:
    void writeFile();

    QDateTime mProjectCreation;
    QDateTime mProjectLastOpening;
    int mProjectCountOpening = 0;
    bool mOpened = false;

    static UserProjectSettings *mSettings;
};
