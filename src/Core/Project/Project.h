#pragma once

#include "src/sitelune_global.h"

#include "fetchwire/Settings/EncryptedPassword.h"
#include "Hostkit/Email/SendEmailSettings.h"
#include "MObject/MObject.h"
#include "src/Components/Shop/ShopSettings.h"
#include "src/WebSynchronization/Sitemap/Sitemap.h"

#include <QDateTime>
#include <QList>
#include <QHash>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

class CookieBannerSettings;
class EntityExplorer;
class EntityRef;
class EntityRefImage;
class Htaccess;
class HtmlCode;
class ImageSynchroCentralizer;
class ProjectStatistics;
class PublicationSettings;
class ProjectGenerationOptions;
class ProjectImportationOptions;
class ProjectLocalizationProperties;
class ScreenProperties;
class ProjectUserSettings;
class SnapshotElement;
class SocialSettings;

// One site: the record of its "project.xml" and the way to every folder of the project.
// The GUI shares one instance (instance()), opened again in place when the user changes
// projects; worker threads open private instances of their own.
class SITELUNE_EXPORT Project : public MObject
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

    // exploreEntities() flags: albums only, the project's members, page contents, page
    // properties.
    enum ExplorationFlag { ExploreAlbums = 8, ExploreProject = 1, ExplorePages = 2, ExplorePageProperties = 4,
                           ExploreAll = 31 };

    explicit Project(QObject *parent = nullptr);
    ~Project() override;

    // The shared project, created on first use with the application object as parent.
    static Project *instance();
    // A private project, closed, with the application object as parent.
    static Project *createUnopened();

    void sync(MObjectContext *context) override;
    // Takes the other project's members and folder, not its opened state.
    bool copyFrom(const MObject *other) override;
    QString rootName() const override;

    // Closes what was open, resets every member and opens the folder; false (project left
    // closed with default members) when the folder or its "project.xml" cannot be read.
    bool openProject(const QString &folder, bool reloadImageIndex);
    // False, emitting nothing, when no project was open.
    bool closeProject();
    // Writes folder + "project.xml"; false when no project is open or the file cannot be written,
    // error then saying which file and why.
    [[nodiscard]] bool saveProject(QString *error = nullptr);
    // The one way to change what "project.xml" holds: change runs on this project, the change is
    // noted for the published site (GenerationHooks::noteVersionedChange()), refresh marks what
    // it makes stale in the logs of the runs, and only then is the file written. A run
    // reads the file, not this project: when a mark or the file cannot be written, the project
    // gets back the values it had before change, so that nothing is shown that no run would
    // publish (marks already made cost a regeneration only); false, error saying which file
    // and why. Nothing runs while no project is open.
    [[nodiscard]] bool changeProject(const std::function<void()> &change,
                                     const std::function<bool(QString *error)> &refresh, QString *error);
    // Writes the record of a project that is not open, dated now.
    [[nodiscard]] bool saveNewProject(const QString &fileName);

    bool isOpened() const { return mOpened; }
    // The project folder with its trailing "/", empty while closed.
    QString folder() const { return mFolder; }
    // The last component of the folder.
    QString name() const;
    // A folder of the project (PathKind); empty while closed and for unknown kinds.
    QString path(int kind) const;
    static QString buildPath(const Project *project, int kind);
    // The folder of that kind of a project whose folder is given, as path() gives it once the
    // project is open there; empty when the folder is empty.
    static QString folderPath(const QString &projectFolder, int kind);
    // Keys of pages, images and albums come from project files, possibly of an imported
    // archive: a key is safe when it is relative and climbs nowhere (no "..", no empty segment).
    static bool isSafeKey(const QString &key);
    // folder + key, or empty (logged) when the folder is empty or the key is not safe, so that
    // no read, write or delete through a key lands outside the folder.
    static QString joinKey(const QString &folder, const QString &key);
    // joinKey() on a folder of this project (PathKind).
    QString keyPath(int kind, const QString &key) const;
    // The file whose content a resource has: its new content while that waits beside it to
    // replace it (pages saved meanwhile take their pictures' sizes from it), else its own file.
    QString resourceContentPath(const QString &key) const;
    // The content at path stands for the resource's until unstaged.
    void stageResourceContent(const QString &key, const QString &path);
    void unstageResourceContent(const QString &key);
    static QString projectFileName();
    // Appends the names of the project folders directly under dir (ListingFlag), in the
    // order of the file system; false, appending nothing, when dir does not exist.
    static bool listProjectFolders(QStringList &out, const QString &dir, int flags);

    // The home page of a new project folder, which this project need not have open; false when
    // the page or its name cannot be written (error names the file and why), or when this
    // project is open and its file cannot be written.
    [[nodiscard]] bool createHomePage(const QString &folder, QString *error = nullptr);

    // The version of the stored data (key "v_autosave_page"): 0 in a new record. Opening a
    // project brings an older one to CurrentDataVersion.
    static constexpr int CurrentDataVersion = 14;
    int dataVersion() const { return mAutosavePage; }
    void setDataVersion(int version) { mAutosavePage = version; }

    QDateTime creationDate() const { return mCreationDate; }
    QString homePage() const { return mHomePage; }
    // Stores and saves the key, then has the pages regenerated; false when the project file
    // cannot be written, the home page then left as it was (changeProject()).
    [[nodiscard]] bool setHomePage(const QString &key, QString *error = nullptr);
    bool debugMode() const { return mDebugMode; }
    void setDebugMode(bool debug) { mDebugMode = debug; }
    QString googleApiKey() const { return mGoogleApiKey; }
    void setGoogleApiKey(const QString &key) { mGoogleApiKey = key; }
    QString globalPassword() const { return mGlobalPassword.value(); }
    void setGlobalPassword(const QString &password) { mGlobalPassword.setValue(password); }
    ProjectGenerationOptions *generationOptions() const { return mGenerationOptions; }
    ProjectImportationOptions *importationOptions() const { return mImportationOptions; }
    EntityRefImage *favicon() const { return mFavicon; }
    HtmlCode *htmlCode() const { return mHtml; }
    QString googleAnalyticsCode() const { return mGoogleAnalyticsCode; }
    void setGoogleAnalyticsCode(const QString &code) { mGoogleAnalyticsCode = code; }
    bool arrowGoTop() const { return mArrowGoTop; }
    void setArrowGoTop(bool on) { mArrowGoTop = on; }
    bool rightClickDisabled() const { return mRightClickDisabled; }
    void setRightClickDisabled(bool disabled) { mRightClickDisabled = disabled; }
    Htaccess *htaccess() const { return mHtaccess; }
    Sitemap &sitemap() { return mSitemap; }
    ShopSettings &shopSettings() { return mShopSettings; }
    SocialSettings *socialSettings() const { return mSocialSettings; }
    SendEmailSettings &sendEmailSettings() { return mSendEmailSettings; }
    CookieBannerSettings *cookieBannerSettings() const { return mCookieBanner; }
    // The publication settings of this project, read from its settings folder.
    PublicationSettings publicationSettings();

    ProjectLocalizationProperties *localizationProperties() const { return mLocalization; }
    ScreenProperties *screenProperties() const { return mScreenProperties; }
    QStringList langs() const;
    QString defaultLang() const;
    bool isMultiLang() const;

    // The page-editor settings of the application, not a per-project record.
    ProjectUserSettings *userSettings() const;

    // Every page key of every page folder; empty while closed.
    QStringList allPageKeys() const;
    // The keys of the files of "pages/" only; empty while closed.
    QStringList pageKeys() const;
    // From now on, the page folders are listed once, and only the pages listed have
    // snapshots: for a project private to a generation run, whose threads read its snapshots
    // while pages may be made in the folder meanwhile. Closing the project ends it.
    void keepPageKeys();
    // Pages (and "#project#") holding a link to the page, then the owners of links to those
    // owners that are sub-pages; sorted.
    QStringList dependantPageKeys(const QString &pageKey);
    // The first page of "pages/" whose key has the shop prefix; empty when there is none.
    QString shopPageKey() const;
    bool hasShopPage() const { return !shopPageKey().isEmpty(); }
    // The shop page's first marketplace shop is installed in the site's own folder.
    bool isShopInSiteFolder();

    // The cached or stored snapshot of a page, rebuilt from the page when missing; null when
    // the page cannot be read. The project keeps ownership.
    SnapshotElement *getPageSnapshot(const QString &key);
    // Reads the stored snapshots of the keys that are not cached yet, several at a time; a key
    // whose snapshot does not read is left to getPageSnapshot(), which builds it from its page.
    void loadPageSnapshots(const QStringList &keys);
    // Snapshots of allPageKeys(), in that order, nulls left out.
    QList<SnapshotElement *> allSnapshots();
    void clearSnapshotCache();
    // Takes the snapshot into the cache under its page key, deleting the one it replaces.
    void cachePageSnapshot(SnapshotElement *snapshot);
    // Deletes the cached snapshot of the key, if any.
    void removePageSnapshot(const QString &key);

    // Output names of the pages, filled by Page and kept until a snapshot, the page list or the
    // home page changes; empty when not computed yet.
    QHash<QString, QString> &outputNames() { return mOutputNames; }
    bool outputNamesValid() const { return mOutputNamesValid; }
    void setOutputNamesValid() { mOutputNamesValid = true; }

    // The favicon reference, then the icons of the social bar.
    QList<EntityRef *> ownEntityRefs() const;
    QList<EntityRefImage *> imageRefs() const;
    // Walks the project's references for the explorer (ExplorationFlag); page contents of the
    // excluded keys are left out. Collectors and replacers walk the albums too, whatever the
    // flags, when they carry a cache to keep the albums in.
    void exploreEntities(EntityExplorer *explorer, int flags, const QStringList &excludedPageKeys);
    // Walks every album of the project, loaded once into the explorer's cache; nothing
    // without a cache, which owns the albums the references live in.
    void exploreAlbums(EntityExplorer *explorer);

    // Sizes and dates of the project folder.
    void computeStatistics(ProjectStatistics &out) const;

    // The index of published images; null once destroyed.
    ImageSynchroCentralizer *imageSynchroCentralizer() const;

signals:
    void projectIsAboutToClose();
    void projectClosed();
    void projectOpened();

private:
    void moveLegacyAlbums();
    void syncGlobalPassword(MObjectContext *context);

    // Members of "project.xml", in the order of the file.
    QDateTime mCreationDate;
    ProjectImportationOptions *mImportationOptions;
    ProjectGenerationOptions *mGenerationOptions;
    EncryptedPassword mGlobalPassword;
    ProjectLocalizationProperties *mLocalization;
    HtmlCode *mHtml;
    QString mGoogleApiKey;
    QString mGoogleAnalyticsCode;
    Htaccess *mHtaccess;
    Sitemap mSitemap;
    EntityRefImage *mFavicon;
    bool mArrowGoTop = true;
    bool mRightClickDisabled = false;
    QString mHomePage;
    ScreenProperties *mScreenProperties;
    bool mDebugMode = false;
    ShopSettings mShopSettings;
    int mAutosavePage = 0;
    SocialSettings *mSocialSettings;
    SendEmailSettings mSendEmailSettings;
    CookieBannerSettings *mCookieBanner;

    QString mFolder;
    bool mOpened = false;
    QMap<QString, SnapshotElement *> mSnapshots;
    QHash<QString, QString> mOutputNames;
    bool mKeepPageKeys = false;
    mutable QStringList mKeptPageKeys;
    mutable QSet<QString> mKeptPageKeySet;
    bool mOutputNamesValid = false;
    QPointer<ImageSynchroCentralizer> mImageIndex;
    QHash<QString, QString> mStagedResources;
};
