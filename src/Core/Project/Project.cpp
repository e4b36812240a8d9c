/*
 * Keeps the settings of one site project, opens, saves and closes its folder, and turns folder
 * kinds and page keys into paths. The opened state and mFolder govern the rest: paths are built
 * from the folder, while page listing, snapshots and saving refuse to work on a closed project.
 * sync() describes the stored fields once, for reading, writing and exploring entities alike.
 * changeProject() wraps an edit of an open project so that it is either saved or undone. Page
 * summaries are cached in mSnapshots, which owns them, and whatever may alter output names resets
 * mOutputNamesValid.
 */
#include "Project.h"

#include "MObject/MObjectContext.h"
#include "platform/log/Log.h"
#include "ProjectLocalizationProperties.h"
#include "src/common/VirtualTreeView/VFileData.h"
#include "src/Components/HtmlCode/HtmlCode.h"
#include "src/Components/Shop/DataCompShop.h"
#include "src/Core/Entities/EntityRefImage.h"
#include "src/Core/Entities/Exploration/EntitiesRetreiver.h"
#include "src/Core/Entities/Exploration/EntityExplorer.h"
#include "src/Core/Page/Page.h"
#include "src/Core/Page/SnapshotElement.h"
#include "src/Core/Settings/AppSettings.h"
#include "src/Elements/BasicProperties/ScreenProperties.h"
#include "src/Elements/GenerationHooks.h"
#include "src/Elements/ScriptInput/ProjectGenerationOptions.h"
#include "src/Elements/ScriptInput/ProjectImportationOptions.h"
#include "src/FrameGalleryManager/GalleryTools.h"
#include "src/FrameManagement_Url/EntitiesReplacer.h"
#include "src/FrameManagement_Url/ExplorationCache.h"
#include "src/FrameProjectManager/ProjectStatistics.h"
#include "src/FrameSocial/SocialSettings.h"
#include "src/WebSynchronization/CookieBanner/CookieBannerSettings.h"
#include "src/WebSynchronization/Htaccess/Htaccess.h"
#include "src/WebSynchronization/ImageSynchroCentralizer/ImageSynchroCentralizer.h"
#include "src/WebSynchronization/PublicationSettings/PublicationSettings.h"
#include "src/WebSynchronization/PublicationSettings/PublicationSettingsMgr.h"
#include "zarncommon/Files/FileUtils.h"
#include "zarncommon/Localisation/LocalisationTools.h"
#include "zarncommon/Threads/Thread.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <QThreadPool>

#include <vector>

namespace {

// Root name of the in-memory dumps: toString() and fromString() must be given the same one for a
// dump to be read back.
const QString kDumpRoot = QStringLiteral("dump");
// Both names carry their closing slash because they are appended directly to mFolder:
// "/sites/shop/" gives "/sites/shop/centralized_objects/galleries/".
const QString kLegacyObjectsFolder = QStringLiteral("centralized_objects/");
const QString kLegacyAlbumsFolder = QStringLiteral("galleries/");
const QString kGlobalPasswordKey = QStringLiteral("global_password");

// The settings object may be absent, in which case the built-in value is used.
QString defaultSitePassword()
{
    AppSettings *settings = AppSettings::instance();
    return settings ? settings->defaultSitePassword() : AppSettings::builtInSitePassword();
}

// The last component of a project folder.
QString folderName(const QString &folder)
{
    // One closing slash is dropped first, or the last component would be empty: "/sites/shop/"
    // becomes "/sites/shop", whose last slash is at 6, which gives "shop". Text without another
    // slash gives an empty name.
    const QString trimmed = folder.endsWith(QLatin1Char('/')) ? folder.chopped(1) : folder;
    const int slash = trimmed.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : trimmed.mid(slash + 1);
}

} // namespace

// The sub-objects are children of the project and are destroyed with it. They are created once and
// then filled in place, so pointers to them last as long as the project.
Project::Project(QObject *parent)
    : MObject(parent)
    , mCreationDate(QDateTime::currentDateTime())
    , mImportationOptions(new ProjectImportationOptions(this))
    , mGenerationOptions(new ProjectGenerationOptions(this))
    , mLocalization(new ProjectLocalizationProperties(this))
    , mHtml(new HtmlCode(this))
    , mHtaccess(new Htaccess(this))
    , mFavicon(new EntityRefImage(this))
    , mScreenProperties(new ScreenProperties(this))
    , mSocialSettings(new SocialSettings(this))
    , mCookieBanner(new CookieBannerSettings(this))
    , mImageIndex(new ImageSynchroCentralizer(this))
{
    mGlobalPassword.setValue(defaultSitePassword());
}

Project::~Project()
{
    // Cached snapshots have no QObject parent, so the destruction of children would not free them.
    clearSnapshotCache();
}

// The shared project is created at the first call and belongs to the application object. It starts
// closed: openProject() must succeed before its pages can be listed.
Project *Project::instance()
{
    // QPointer turns null when the project is destroyed, so a later call creates another one
    // instead of returning a dangling pointer.
    static QPointer<Project> shared;
    if (!shared)
        shared = new Project(QCoreApplication::instance());
    return shared;
}

// Gives a project apart from the shared one. It is a child of the application object, so it lives
// until the application ends unless the caller deletes it sooner.
Project *Project::createUnopened()
{
    return new Project(QCoreApplication::instance());
}

// The same calls serve every context, including the entity explorer passed by exploreEntities().
// The strings are the names used in saved files: with one renamed, the value stored under the old
// name would no longer be found.
void Project::sync(MObjectContext *context)
{
    MObject::sync(context);
    context->sync(QStringLiteral("creation_date"), mCreationDate);
    context->sync(QStringLiteral("importation_options"), mImportationOptions);
    context->sync(QStringLiteral("generation_options"), mGenerationOptions);
    syncGlobalPassword(context);
    context->sync(QStringLiteral("i2n_properties"), mLocalization);
    context->sync(QStringLiteral("html"), mHtml);
    context->sync(QStringLiteral("google_api_key"), mGoogleApiKey);
    context->sync(QStringLiteral("google_analytics_code"), mGoogleAnalyticsCode);
    context->sync(QStringLiteral("htaccess"), mHtaccess);
    context->sync(QStringLiteral("sitemap"), mSitemap);
    context->sync(QStringLiteral("favicon"), mFavicon);
    context->sync(QStringLiteral("arrow_go_top"), mArrowGoTop);
    context->sync(QStringLiteral("right_click_disabled"), mRightClickDisabled);
    context->sync(QStringLiteral("home_page"), mHomePage);
    // A read may just have replaced the home page, on which the output names depend.
    mOutputNamesValid = false;
    context->sync(QStringLiteral("screen_props"), mScreenProperties);
    // Favicons are always published at this size, whatever the file holds.
    if (context->isReadingMode())
        mFavicon->transformation().setFixedSize(QSize(64, 64));
    context->sync(QStringLiteral("debug_mode"), mDebugMode);
    context->sync(QStringLiteral("dozuvove_settings"), mShopSettings);
    context->sync(QStringLiteral("v_autosave_page"), mAutosavePage);
    context->sync(QStringLiteral("social_setting"), mSocialSettings);
    context->sync(QStringLiteral("send_email_settings"), mSendEmailSettings);
    context->sync(QStringLiteral("cookie_banner_settings"), mCookieBanner);
}

void Project::syncGlobalPassword(MObjectContext *context)
{
    // Older files hold the password in clear in "val"; it is enciphered at the next save.
    if (context->isReadingMode()) {
        const XmlElement element = context->childElement(kGlobalPasswordKey);
        if (element.hasAttribute(QStringLiteral("val"))) {
            mGlobalPassword.setValue(element.attribute(QStringLiteral("val")));
            // Skips the normal sync, which would read the same element a second time.
            return;
        }
    }
    context->sync(kGlobalPasswordKey, mGlobalPassword);
}

// The folder is not among the synced fields, so it is copied by hand. The opened flag is not
// copied: a fresh copy can build paths, but saveProject() refuses it and allPageKeys() returns
// nothing.
bool Project::copyFrom(const MObject *other)
{
    if (!MObject::copyFrom(other))
        return false;
    if (const auto *project = qobject_cast<const Project *>(other))
        mFolder = project->mFolder;
    return true;
}

QString Project::rootName() const
{
    return QStringLiteral("PROJECT");
}

// Closes the current project, resets every synced field to its default, then loads the new file.
// The order matters: a field absent from the new file must not keep the value of the previous
// project. Failure at any step leaves the project closed, the previous one included.
bool Project::openProject(const QString &folder, bool reloadImageIndex)
{
    closeProject();

    // Back to the defaults in place: connections and pointers to this object stay valid.
    const Project defaults;
    bool reset = false;
    const QString defaultValues = defaults.toString(kDumpRoot, true, true, &reset);
    if (!reset || !fromString(defaultValues, kDumpRoot))
        return false;

    if (folder.isEmpty() || !QDir(folder).exists()) {
        SLLOG(LogProjectFailure) << QStringLiteral("Project folder ") + folder + QStringLiteral(" is not valid");
        return false;
    }
    // The rest of the class expects a closing slash: "/sites//shop/" and "/sites/shop" both become
    // "/sites/shop/".
    const QString cleaned = QDir::cleanPath(folder) + QLatin1Char('/');
    QString err;
    if (!load(cleaned + projectFileName(), QString(), &err)) {
        SLLOG(LogProjectFailure) << err;
        return false;
    }
    // Set only once the file is loaded, and before the steps below, which need the project's
    // paths.
    mFolder = cleaned;
    mOpened = true;
    if (reloadImageIndex && mImageIndex)
        mImageIndex->reloadIndex();
    // Moved before the signal, so that listeners already find the albums in their current folder.
    moveLegacyAlbums();
    emit projectOpened();
    return true;
}

// Moves the albums from centralized_objects/galleries/ to the current albums folder. Without the
// old folder nothing is done, so calling it at each opening costs one existence test.
void Project::moveLegacyAlbums()
{
    const QString legacyObjects = mFolder + kLegacyObjectsFolder;
    const QString legacyAlbums = legacyObjects + kLegacyAlbumsFolder;
    if (!QDir(legacyAlbums).exists())
        return;
    // Removed only once copied: a failed copy is tried again at the next opening.
    if (!FileUtils::copyDir(legacyAlbums, path(AlbumsFolder), true))
        return;
    // Left, the old folders are copied again over the albums (merged) and removed at the next
    // opening; nothing of the albums is lost.
    QString err;
    // The parent folder is tried only once the albums folder is gone, since || stops at the first
    // failure.
    if (!FileUtils::old::removeDirectory(legacyAlbums, true, &err, 6)
        || !FileUtils::old::removeDirectory(legacyObjects, false, &err, 2))
        SLLOG(LogFailure) << QStringLiteral("Project::moveLegacyAlbums") << legacyObjects << err;
}

// With nothing open it returns false and emits no signal, so openProject() can call it without a
// test.
bool Project::closeProject()
{
    if (!mOpened)
        return false;
    // Emitted while the folder and the opened flag are still set: listeners can still use paths
    // and save the project.
    emit projectIsAboutToClose();
    mFolder.clear();
    mOpened = false;
    // The kept page list belongs to the folder being closed and would give wrong keys for the next
    // one.
    mKeepPageKeys = false;
    mKeptPageKeys.clear();
    mKeptPageKeySet.clear();
    emit projectClosed();
    // Done after projectClosed, so that listeners can drop their snapshot pointers while these are
    // still valid. From here on, pointers obtained from getPageSnapshot() are dead.
    clearSnapshotCache();
    return true;
}

// The technical reason goes to the log and a text for the user to error, which may be null. The
// refusal of a closed project matters because the file name would otherwise be built from an empty
// folder.
bool Project::saveProject(QString *error)
{
    if (!mOpened) {
        SLLOG(LogProjectFailure) << QStringLiteral("saveProject not possible: no project is open !");
        if (error)
            *error = tr("No project is open: nothing can be saved.");
        return false;
    }
    const QString file = mFolder + projectFileName();
    QString reason;
    if (save(file, QString(), &reason))
        return true;
    SLLOG(LogProjectFailure) << reason;
    if (error)
        *error = FileUtils::unwrittenFileText(file, reason);
    return false;
}

// Runs an edit as a unit: dump the current state, apply the change, record it, refresh, then save.
// When a step after the change fails, the dump is read back and false is returned. For instance,
// if refresh fails after setHomePage() has set the new key, the file is not written and the old
// key comes back.
bool Project::changeProject(const std::function<void()> &change, const std::function<bool(QString *error)> &refresh,
                            QString *error)
{
    // On a closed project saveProject() only logs and fills in the error; the change is not run.
    if (!mOpened)
        return saveProject(error);
    // What a change that is not kept goes back to; without it no change is made.
    bool written = false;
    const QString previous = toString(kDumpRoot, true, true, &written);
    if (!written) {
        if (error)
            *error = FileUtils::unwrittenFileText(mFolder + projectFileName(), tr("the project could not be written as XML"));
        return false;
    }
    if (change)
        change();
    // Each hold needs its release below: a return added between the two would leave the
    // announcements held.
    GenerationHooks::holdAnnouncements();
    QString reason;
    // Noted whatever the refresh marks, which may be nothing: the published folder's record of
    // changes takes every change of the file before it is written.
    const bool marked = GenerationHooks::noteVersionedChange(this, &reason) && (!refresh || refresh(&reason));
    // When the change could not be noted, the refresh was not run at all, and reason tells which
    // of the two failed.
    if (!marked) {
        SLLOG(LogProjectFailure) << QStringLiteral("Project::changeProject") << reason;
        if (error)
            *error = reason;
    }
    // A failed mark skips the save, so the error set above is not overwritten. When the save
    // itself fails, saveProject() fills in the error.
    const bool kept = marked && saveProject(error);
    // A change not kept asks nothing of the listeners: its marks cost a regeneration only.
    GenerationHooks::releaseAnnouncements(kept);
    if (!kept) {
        // In place: connections and pointers to this object and its members stay valid.
        fromString(previous, kDumpRoot);
        return false;
    }
    return true;
}

// Works on a project that is not open, unlike saveProject(), since the caller gives the file name.
// The creation date is set just before writing, so the file records this moment and not the one
// when the object was built.
bool Project::saveNewProject(const QString &fileName)
{
    mCreationDate = QDateTime::currentDateTime();
    QString err;
    const bool saved = save(fileName, QString(), &err);
    if (!saved)
        SLLOG(LogProjectFailure) << QStringLiteral("Project::saveNewProject") << err;
    return saved;
}

// Empty while no folder is set: the name is not stored but taken from the folder.
QString Project::name() const
{
    return folderName(mFolder);
}

QString Project::path(int kind) const
{
    return buildPath(this, kind);
}

// Accepts a null project and gives an empty path for it.
QString Project::buildPath(const Project *project, int kind)
{
    return project ? folderPath(project->mFolder, kind) : QString();
}

// Builds larger paths by calling itself for the parts. With "/sites/shop", ImagesFolder gives
// "/sites/shop/" + "resources/" + "sl_images/". The kinds ending in FolderName give only the
// relative name, and an unknown kind gives an empty string, so callers must test for empty.
QString Project::folderPath(const QString &folder, int kind)
{
    // Without this test an empty folder would gain a slash below, and ElementsFolder would become
    // "/elements/", at the top of the file system.
    if (folder.isEmpty())
        return QString();
    if (!folder.endsWith(QLatin1Char('/')))
        return folderPath(folder + QLatin1Char('/'), kind);
    switch (kind) {
    case ElementsFolder:
        return folder + QStringLiteral("elements/");
    case SettingsFolder:
        return folder + QStringLiteral("settings/");
    case PagesFolder:
        return folderPath(folder, ElementsFolder) + QStringLiteral("pages/");
    case ResourcesFolder:
        return folder + QStringLiteral("resources/");
    case ImagesFolderName:
        return QStringLiteral("sl_images/");
    case ImagesFolder:
        return folderPath(folder, ResourcesFolder) + folderPath(folder, ImagesFolderName);
    case FilesFolderName:
        return QStringLiteral("sl_files/");
    case FilesFolder:
        return folderPath(folder, ResourcesFolder) + folderPath(folder, FilesFolderName);
    case AlbumsFolderName:
        return QStringLiteral("sl_p_albums/");
    case AlbumsFolder:
        return folder + folderPath(folder, AlbumsFolderName);
    case SynchroFolder: {
        // No root, no generated site: never a folder at the top of the file system.
        const QString root = AppSettings::synchroRootFolder();
        if (root.isEmpty())
            return QString();
        // The root is joined without a separator, so it has to end with a slash. With "/out/" and
        // the project folder "/sites/shop/" the result is "/out/shop/$synchro/".
        return root + folderName(folder) + QStringLiteral("/$synchro/");
    }
    case PreviewFolder:
    case PreviewRoot: {
        // An empty parent must stay empty: "preview/" alone would be a path relative to the
        // working directory. The web folders below follow the same rule.
        const QString synchro = folderPath(folder, SynchroFolder);
        return synchro.isEmpty() ? QString() : synchro + QStringLiteral("preview/");
    }
    case WebFolder: {
        const QString synchro = folderPath(folder, SynchroFolder);
        return synchro.isEmpty() ? QString() : synchro + QStringLiteral("web/");
    }
    case WebHtmlFolder: {
        const QString web = folderPath(folder, WebFolder);
        return web.isEmpty() ? QString() : web + QStringLiteral("html/");
    }
    case PublishLogsFolder: {
        const QString web = folderPath(folder, WebFolder);
        return web.isEmpty() ? QString() : web + QStringLiteral("$publish_logs/");
    }
    case ProjectFolder:
        return folder;
    default:
        return QString();
    }
}

// Accepts relative keys that cannot climb out of the folder they are joined to. "pages/home.xml"
// passes, while "../home.xml", "/home.xml" and the empty key are refused.
bool Project::isSafeKey(const QString &key)
{
    if (key.isEmpty() || QDir::isAbsolutePath(key))
        return false;
    // Backslashes separate folders on some systems: they count as separators here too.
    const QStringList segments = QString(key).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'));
    for (const QString &segment : segments) {
        // Empty segments come from doubled, leading or closing separators, so "pages//home.xml"
        // and "pages/" are refused too. Only a whole ".." segment counts: "a..b.xml" passes.
        if (segment.isEmpty() || segment == QLatin1String(".."))
            return false;
    }
    // A drive letter ("C:") makes the key absolute on Windows.
    return !(key.size() >= 2 && key.at(0).isLetter() && key.at(1) == QLatin1Char(':'));
}

// An empty result stands for both a missing folder and a refused key, but only the refused key is
// logged. Callers must test it before touching the disk.
QString Project::joinKey(const QString &folder, const QString &key)
{
    if (folder.isEmpty())
        return QString();
    if (!isSafeKey(key)) {
        SLLOG(LogProjectFailure) << QStringLiteral("key refused, outside the project:") << key;
        return QString();
    }
    const QString base = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    return base + key;
}

QString Project::keyPath(int kind, const QString &key) const
{
    return joinKey(path(kind), key);
}

// A staged file stands in for the one in the resources folder until it is unstaged. An empty
// staged path counts as none.
QString Project::resourceContentPath(const QString &key) const
{
    const QString staged = mStagedResources.value(key);
    return staged.isEmpty() ? keyPath(ResourcesFolder, key) : staged;
}

// Only the mapping is recorded, no file is touched. Staging the same key again replaces the
// earlier path.
void Project::stageResourceContent(const QString &key, const QString &path)
{
    mStagedResources.insert(key, path);
}

// The key then leads to the resources folder again; a key that was not staged is ignored.
void Project::unstageResourceContent(const QString &key)
{
    mStagedResources.remove(key);
}

QString Project::projectFileName()
{
    return QStringLiteral("project.xml");
}

// Appends to out without clearing it, and returns false only when dir does not exist: an empty
// folder is a success with no names.
bool Project::listProjectFolders(QStringList &out, const QString &dir, int flags)
{
    const QString root = QDir::cleanPath(dir) + QLatin1Char('/');
    const QDir folder(root);
    if (!folder.exists())
        return false;
    const QStringList entries = folder.entryList(QDir::AllDirs | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QString &name : entries) {
        // A leading "~" marks a removed project and a leading "#" excludes the folder whatever the
        // flags. "~shop" needs ListRemoved, "shop" needs ListActive, and "#shop" is not listed.
        const bool removed = name.startsWith(QLatin1Char('~'));
        const bool candidate = ((flags & ListActive) && !removed) || ((flags & ListRemoved) && removed);
        if (!candidate || name.startsWith(QLatin1Char('#')))
            continue;
        // A folder counts as a project only if it holds the project file.
        if (QFileInfo::exists(root + name + QLatin1Char('/') + projectFileName()))
            out.append(name);
    }
    return true;
}

QStringList Project::langs() const
{
    return mLocalization->langs();
}

QString Project::defaultLang() const
{
    return mLocalization->defaultLang();
}

bool Project::isMultiLang() const
{
    return mLocalization->isMultiLangEnabled();
}

// Null when there are no application settings, so callers must test it.
ProjectUserSettings *Project::userSettings() const
{
    AppSettings *settings = AppSettings::instance();
    return settings ? settings->projectUserSettings() : nullptr;
}

// Writes the page file, then its title record, and only then makes the page the home page: a
// failed write returns before the key is set. The folder is a parameter because a project being
// created is not open and has no folder of its own yet.
bool Project::createHomePage(const QString &folder, QString *error)
{
    const QString pageFile = QDir::cleanPath(folder) + QStringLiteral("/elements/") + Page::pagesFolderName()
        + QStringLiteral("home.xml");
    const Page page;
    QString err;
    if (!page.save(pageFile, QString(), &err)) {
        SLLOG(LogProjectFailure) << QStringLiteral("Project::createHomePage") << err;
        if (error)
            *error = FileUtils::unwrittenFileText(pageFile, err);
        return false;
    }
    const VFileData name(QStringLiteral("home.xml"), QString(), tr("Home page"), QString());
    if (!name.writeFile(pageFile, &err)) {
        if (error)
            *error = FileUtils::unwrittenFileText(VFileData::vdataFilePath(pageFile), err);
        return false;
    }
    const QString home = Page::pagesFolderName() + QStringLiteral("home.xml");
    // Not open yet: only the record written by saveNewProject() counts.
    bool saved = true;
    if (mOpened) {
        // An open project already has its file on disk, so the new key must be saved through
        // changeProject().
        saved = setHomePage(home);
    } else {
        mHomePage = home;
        mOutputNamesValid = false;
    }
    // French when the current language matches it, English for any other: a German user starts
    // with English.
    const QString lang = LocalisationTools::currentLanguageMatch(QStringLiteral("fr")) ? QStringLiteral("fr")
                                                                                        : QStringLiteral("en");
    mLocalization->initDefaultLangs(lang);
    return saved;
}

// Goes through changeProject(), so a failed refresh or save brings the previous key back. The
// lambdas may capture key by reference because they run before this call returns.
bool Project::setHomePage(const QString &key, QString *error)
{
    return changeProject(
        [this, &key] {
            mHomePage = key;
            mOutputNamesValid = false;
        },
        [this](QString *reason) { return GenerationHooks::refreshPageOutputs(this, QStringList(), reason); }, error);
}

QStringList Project::dependantPageKeys(const QString &pageKey)
{
    if (pageKey.isEmpty())
        return QStringList();
    QStringList keys = Page::pagesLinkingTo(this, pageKey);
    // Sorted so that the order does not depend on how the links were found.
    keys.sort();
    return keys;
}

QStringList Project::allPageKeys() const
{
    if (!mOpened)
        return QStringList();
    // An empty kept list counts as not filled yet, so a project without pages is scanned again at
    // each call.
    if (mKeepPageKeys && !mKeptPageKeys.isEmpty())
        return mKeptPageKeys;
    QStringList keys;
    const QDir elements(path(ElementsFolder));
    const QStringList folders = elements.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QString &folder : folders) {
        const QDir pages(elements.filePath(folder));
        // Only page files: a "readme.txt" left in the folder is no page. An entry of a page's
        // name that is no readable file (a folder, a dead link) is a damaged page, not a removed
        // one: it is listed, and whoever reads it fails.
        const QStringList files = pages.entryList(QStringList{QStringLiteral("*.xml")},
                                                  QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot,
                                                  QDir::Unsorted);
        for (const QString &file : files) {
            if (!file.startsWith(QLatin1Char('~')))
                keys << folder + QLatin1Char('/') + file;
        }
    }
    if (mKeepPageKeys) {
        mKeptPageKeys = keys;
        // The set repeats the list for the quick lookup by key in getPageSnapshot().
        mKeptPageKeySet = QSet<QString>(keys.cbegin(), keys.cend());
    }
    return keys;
}

// Keeps the keys of the main pages folder only: the prefix is "pages/", so a page file in a
// sibling folder of elements is dropped.
QStringList Project::pageKeys() const
{
    const QString folder = QDir(path(PagesFolder)).dirName() + QLatin1Char('/');
    QStringList keys;
    const QStringList all = allPageKeys();
    for (const QString &key : all) {
        if (key.startsWith(folder))
            keys << key;
    }
    return keys;
}

// From the next listing on, the keys found are reused until the project is closed. Pages added or
// removed on disk meanwhile go unnoticed, so this suits work during which the page files do not
// change.
void Project::keepPageKeys()
{
    mKeepPageKeys = true;
}

// Returns the first match in the unsorted order of allPageKeys(), or an empty string without a
// shop page.
QString Project::shopPageKey() const
{
    const QStringList keys = pageKeys();
    for (const QString &key : keys) {
        if (Page::isShopPageKey(key))
            return key;
    }
    return QString();
}

// Looks in the cache, then for the saved snapshot, and as a last resort rebuilds it from the page,
// which may write files. Null means a closed project, a refused key or an unreadable page. The
// project keeps ownership: the pointer dies when the cache is cleared or when this key is removed
// or replaced.
SnapshotElement *Project::getPageSnapshot(const QString &key)
{
    // Keys are relative to the project folder: nothing to read while closed.
    if (!mOpened)
        return nullptr;
    if (SnapshotElement *cached = mSnapshots.value(key))
        return cached;
    if (keyPath(ElementsFolder, key).isEmpty())
        return nullptr;
    // With a kept list, an unknown key is turned away without disk access. The set is empty until
    // the first listing, and then the test is skipped.
    if (mKeepPageKeys && !mKeptPageKeySet.isEmpty() && !mKeptPageKeySet.contains(key))
        return nullptr;

    auto *snapshot = new SnapshotElement;
    if (!snapshot->load(this, key)) {
        Page page;
        const QString pagePath = keyPath(ElementsFolder, key);
        if (!page.load(pagePath)) {
            SLLOG(LogInfo) << QStringLiteral("can't read page ") + pagePath;
            delete snapshot;
            return nullptr;
        }
        // Not written, the snapshot made is cached all the same (below); the failure is logged.
        (void)page.updateSnapshot(this, page.screenIndependentParts(), page.components());
        // A getter has nobody to tell: the failure is logged.
        QString error;
        if (!GenerationHooks::refreshPages(this, QStringList(), &error))
            SLLOG(LogFailure) << QStringLiteral("Project::getPageSnapshot") << error;
        // The same object tries again, now that the rebuild may have written the file it could not
        // read before.
        if (!snapshot->load(this, key)) {
            delete snapshot;
            // Not written (an unwritable folder): the one made from the page is cached all the
            // same, and a readable page must never look like a removed one.
            return mSnapshots.value(key);
        }
    }
    // If the rebuild has already cached its own object for this key, that one is replaced and
    // destroyed here, so the returned pointer is the cached one.
    cachePageSnapshot(snapshot);
    return snapshot;
}

// Fills the cache in parallel ahead of later getPageSnapshot() calls. A snapshot that cannot be
// read is skipped without a rebuild; getPageSnapshot() does that when the page is asked for.
void Project::loadPageSnapshots(const QStringList &keys)
{
    if (!mOpened)
        return;
    QStringList missing;
    for (const QString &key : keys) {
        // Keys already cached are left alone, so pointers handed out for them stay valid.
        if (!mSnapshots.contains(key) && !keyPath(ElementsFolder, key).isEmpty())
            missing << key;
    }
    // Each snapshot is read on a thread of the pool, then handed to this project's thread; the
    // project itself is only read meanwhile.
    std::vector<SnapshotElement *> loaded(size_t(missing.size()), nullptr);
    QThread *home = thread();
    const int chunk = 32;
    QThreadPool pool;
    pool.setMaxThreadCount(Thread::usableCores());
    // Each task takes up to 32 keys: 70 missing ones make three tasks, 0 to 31, 32 to 63 and 64 to
    // 69.
    for (int first = 0; first < missing.size(); first += chunk) {
        pool.start([this, &missing, &loaded, home, first, chunk] {
            const int last = qMin(first + chunk, missing.size());
            for (int i = first; i < last; ++i) {
                auto *snapshot = new SnapshotElement;
                if (!snapshot->load(this, missing.at(i))) {
                    delete snapshot;
                    continue;
                }
                // Qt lets an object be pushed to another thread only from the thread it lives in,
                // so the worker must do this itself.
                snapshot->moveToThread(home);
                // Each index is written by one task only and the vector is already at full size,
                // so no lock is needed.
                loaded[size_t(i)] = snapshot;
            }
        });
    }
    // The tasks hold references to missing and loaded, which must outlive them. The cache is
    // touched only after this wait, on the calling thread; entries still null are ignored there.
    pool.waitForDone();
    for (SnapshotElement *snapshot : loaded)
        cachePageSnapshot(snapshot);
}

// Unreadable pages are left out, so the list can be shorter than allPageKeys() and must not be
// matched with it by index. Pages not cached yet are read one at a time; loadPageSnapshots()
// beforehand avoids that.
QList<SnapshotElement *> Project::allSnapshots()
{
    QList<SnapshotElement *> snapshots;
    const QStringList keys = allPageKeys();
    for (const QString &key : keys) {
        if (SnapshotElement *snapshot = getPageSnapshot(key))
            snapshots << snapshot;
    }
    return snapshots;
}

void Project::clearSnapshotCache()
{
    mOutputNamesValid = false;
    const QList<SnapshotElement *> snapshots = mSnapshots.values();
    // Emptied before the objects are destroyed, so the cache at no time holds a dead pointer.
    mSnapshots.clear();
    qDeleteAll(snapshots);
}

// Takes ownership of the snapshot and destroys the one it replaces for the same page; a null is
// ignored.
void Project::cachePageSnapshot(SnapshotElement *snapshot)
{
    if (!snapshot)
        return;
    SnapshotElement *replaced = mSnapshots.value(snapshot->pageKey());
    mSnapshots.insert(snapshot->pageKey(), snapshot);
    mOutputNamesValid = false;
    // Caching the same object again must not destroy it.
    if (replaced != snapshot)
        delete replaced;
}

void Project::removePageSnapshot(const QString &key)
{
    mOutputNamesValid = false;
    // For a key that is not cached, take() gives null, and deleting null does nothing.
    delete mSnapshots.take(key);
}

ImageSynchroCentralizer *Project::imageSynchroCentralizer() const
{
    return mImageIndex.data();
}

// The favicon comes first, then the social images. The references still belong to the project's
// members, so callers must not delete them.
QList<EntityRef *> Project::ownEntityRefs() const
{
    QList<EntityRef *> references{mFavicon};
    const QList<EntityRefImage *> icons = mSocialSettings->imageRefs();
    for (EntityRefImage *icon : icons)
        references << icon;
    return references;
}

// Loaded at each call and returned by value: changing the result does not alter the project.
PublicationSettings Project::publicationSettings()
{
    PublicationSettings settings;
    PublicationSettingsMgr(this).load(settings);
    return settings;
}

QList<EntityRefImage *> Project::imageRefs() const
{
    QList<EntityRefImage *> images;
    const QList<EntityRef *> references = ownEntityRefs();
    for (EntityRef *reference : references) {
        if (auto *image = qobject_cast<EntityRefImage *>(reference))
            images << image;
    }
    return images;
}

// Hands the explorer to the sync routines as their context, so it meets the same fields as a save.
// The flags add up, and excludedPageKeys applies to ExplorePages only, not to the page properties.
void Project::exploreEntities(EntityExplorer *explorer, int flags, const QStringList &excludedPageKeys)
{
    if (!explorer)
        return;
    // Only these two kinds of explorer visit the albums, and they do so whatever the flags.
    if (qobject_cast<EntitiesRetreiver *>(explorer) || qobject_cast<EntitiesReplacer *>(explorer))
        exploreAlbums(explorer);
    if (flags & ExploreProject)
        sync(explorer);
    if (flags & ExplorePages) {
        const QList<SnapshotElement *> snapshots = allSnapshots();
        for (SnapshotElement *snapshot : snapshots) {
            if (!excludedPageKeys.contains(snapshot->pageKey()))
                snapshot->exploreEntitiesPage(explorer);
        }
    }
    if (flags & ExplorePageProperties) {
        const QList<SnapshotElement *> snapshots = allSnapshots();
        for (SnapshotElement *snapshot : snapshots)
            snapshot->exploreEntitiesPageProperties(explorer);
    }
}

void Project::exploreAlbums(EntityExplorer *explorer)
{
    ExplorationCache *cache = explorer ? explorer->cache() : nullptr;
    // Albums are reached through the explorer's cache, so an explorer without one visits none.
    if (!cache)
        return;
    const QStringList keys = GalleryTools::galleryKeys(this);
    for (const QString &key : keys) {
        if (MObject *album = cache->album(key))
            album->sync(explorer);
    }
}

void Project::computeStatistics(ProjectStatistics &out) const
{
    out.totalSize = ProjectStatistics::projectFolderStatistics(mFolder, &out.fileCount, &out.modificationDate);
    out.creationDate = mCreationDate;
    out.imagesSize = FileUtils::folderSize(path(ImagesFolder));
    out.filesSize = FileUtils::folderSize(path(FilesFolder));
    out.albumsSize = FileUtils::folderSize(path(AlbumsFolder));
    out.siteSize = ProjectStatistics::generatedSiteSize(path(WebHtmlFolder));
    // With nothing in the published HTML folder, the preview gives the size instead.
    if (out.siteSize == 0)
        out.siteSize = ProjectStatistics::generatedSiteSize(path(PreviewRoot));
}

// True when the first embedded or marketplace shop on the shop page is a marketplace one and the
// shop settings have no relative path. An embedded shop followed by a marketplace one gives false;
// the reverse order gives true if the path is empty. Shops of other types are passed over.
bool Project::isShopInSiteFolder()
{
    const QString key = shopPageKey();
    if (key.isEmpty())
        return false;
    // The page's summary says it without reading the page.
    const SnapshotElement *snapshot = getPageSnapshot(key);
    if (snapshot && snapshot->hasGatheringInfo())
        return snapshot->marketplaceFirst() && mShopSettings.relativePath().isEmpty();
    // Reached when there is no snapshot or when it lacks the gathered information: the page is
    // then read in full.
    Page page;
    if (!page.openByKey(this, key))
        return false;
    const QList<DataComponent *> all = page.components();
    for (DataComponent *component : all) {
        const auto *shop = qobject_cast<DataCompShop *>(component);
        if (!shop)
            continue;
        if (shop->typeShop() == DataCompShop::EmbeddedShop)
            return false;
        if (shop->typeShop() == DataCompShop::MarketplaceShop)
            return mShopSettings.relativePath().isEmpty();
    }
    return false;
}
