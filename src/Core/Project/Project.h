#pragma once

#include "MObject.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

class ProjectLocalizationProperties;
class ScreenProperties;
class ProjectUserSettings;

// One site: the record of its "project.xml" and the way to every folder of the project.
// The GUI shares one instance (instance()), opened again in place when the user changes
// projects; worker threads open private instances of their own.
class Project : public MObject
{
    Q_OBJECT
public:
    // Folders of a project (path()). The *Name kinds are bare names relative to their parent
    // folder; all others are absolute and end with "/".
    enum PathKind {
        ElementsFolder = 0,
        SettingsFolder = 1,
        PagesFolder = 2,
        ResourcesFolder = 3,
        ImagesFolderName = 4,
        ImagesFolder = 5,
        FilesFolderName = 6,
        FilesFolder = 7,
        AlbumsFolderName = 8,
        AlbumsFolder = 9,
        SynchroFolder = 10,
        PreviewFolder = 11,
        PreviewRoot = 12,
        WebFolder = 13,
        WebHtmlFolder = 14,
        PublishLogsFolder = 15,
        ProjectFolder = 16
    };

    // listProjectFolders() flags.
    enum ListingFlag { ListActive = 1, ListRemoved = 2 };

    explicit Project(QObject *parent = nullptr);
    ~Project() override;

    // The shared project, created on first use with the application object as parent.
    static Project *instance();
    // A private project, closed, with the application object as parent.
    static Project *createUnopened();

    void sync(MObjectContext *context) override;
    // Takes the other project's members and folder, not its opened state.
    void copyFrom(const MObject *other) override;
    QString rootName() const override;

    // Closes what was open, resets every member and opens the folder; false (project left
    // closed with default members) when the folder or its "project.xml" cannot be read.
    bool openProject(const QString &folder, bool reloadImageIndex);
    // False, emitting nothing, when no project was open.
    bool closeProject();
    bool saveProject();
    // Writes the record of a project that is not open, dated now.
    bool saveNewProject(const QString &fileName);

    bool isOpened() const { return mOpened; }
    // The project folder with its trailing "/", empty while closed.
    QString folder() const { return mFolder; }
    // The last component of the folder.
    QString name() const;
    // A folder of the project (PathKind); empty while closed and for unknown kinds.
    QString path(int kind) const;
    static QString buildPath(const Project *project, int kind);
    static QString projectFileName();
    // Appends the names of the project folders directly under dir (ListingFlag), in the
    // order of the file system; false, appending nothing, when dir does not exist.
    static bool listProjectFolders(QStringList &out, const QString &dir, int flags);

    QDateTime creationDate() const { return mCreationDate; }
    QString homePage() const { return mHomePage; }
    bool debugMode() const { return mDebugMode; }

    ProjectLocalizationProperties *localizationProperties() const { return mLocalization; }
    ScreenProperties *screenProperties() const { return mScreenProperties; }
    QStringList langs() const;
    QString defaultLang() const;
    bool isMultiLang() const;

    // The page-editor settings of the application, not a per-project record.
    ProjectUserSettings *userSettings() const;

signals:
    void projectIsAboutToClose();
    void projectClosed();
    void projectOpened();

private:
    void moveLegacyAlbums();

    // Members of "project.xml", in the order of the file.
    QDateTime mCreationDate;
    QString mGlobalPassword = QStringLiteral("lanterns");
    ProjectLocalizationProperties *mLocalization;
    ScreenProperties *mScreenProperties;
    QString mGoogleApiKey;
    QString mGoogleAnalyticsCode;
    bool mArrowGoTop = true;
    bool mRightClickDisabled = false;
    QString mHomePage;
    bool mDebugMode = false;
    int mAutosavePage = 0;

    QString mFolder;
    bool mOpened = false;
};
