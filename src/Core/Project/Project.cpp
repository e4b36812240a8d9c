#include "Project.h"

#include "AppSettings.h"
#include "FileUtils.h"
#include "Log.h"
#include "MObjectContext.h"
#include "ProjectLocalizationProperties.h"
#include "ScreenProperties.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>

namespace {

const QString kDumpRoot = QStringLiteral("dump");
const QString kLegacyObjectsFolder = QStringLiteral("centralized_objects/");
const QString kLegacyAlbumsFolder = QStringLiteral("galleries/");

QString ensureTrailingSlash(const QString &path)
{
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

} // namespace

Project::Project(QObject *parent)
    : MObject(parent)
    , mCreationDate(QDateTime::currentDateTime())
    , mLocalization(new ProjectLocalizationProperties(this))
    , mScreenProperties(new ScreenProperties(this))
{
}

Project::~Project() = default;

Project *Project::instance()
{
    static QPointer<Project> shared;
    if (!shared)
        shared = new Project(QCoreApplication::instance());
    return shared;
}

Project *Project::createUnopened()
{
    return new Project(QCoreApplication::instance());
}

void Project::sync(MObjectContext *context)
{
    MObject::sync(context);
    context->sync(QStringLiteral("creation_date"), mCreationDate);
    context->sync(QStringLiteral("global_password"), mGlobalPassword);
    context->sync(QStringLiteral("i2n_properties"), mLocalization);
    context->sync(QStringLiteral("google_api_key"), mGoogleApiKey);
    context->sync(QStringLiteral("google_analytics_code"), mGoogleAnalyticsCode);
    context->sync(QStringLiteral("arrow_go_top"), mArrowGoTop);
    context->sync(QStringLiteral("right_click_disabled"), mRightClickDisabled);
    context->sync(QStringLiteral("home_page"), mHomePage);
    context->sync(QStringLiteral("screen_props"), mScreenProperties);
    context->sync(QStringLiteral("debug_mode"), mDebugMode);
    context->sync(QStringLiteral("v_autosave_page"), mAutosavePage);
}

void Project::copyFrom(const MObject *other)
{
    MObject::copyFrom(other);
    if (const auto *project = qobject_cast<const Project *>(other))
        mFolder = project->mFolder;
}

QString Project::rootName() const
{
    return QStringLiteral("PROJECT");
}

bool Project::openProject(const QString &folder, bool reloadImageIndex)
{
    Q_UNUSED(reloadImageIndex)
    closeProject();

    // Back to the defaults in place: connections and pointers to this object stay valid.
    const Project defaults;
    fromString(defaults.toString(kDumpRoot), kDumpRoot);

    if (folder.isEmpty() || !QDir(folder).exists()) {
        SLLOG(LogProjectFailure) << QStringLiteral("Dossier de projet ") + folder + QStringLiteral(" n'est pas valide");
        return false;
    }
    const QString cleaned = QDir::cleanPath(folder) + QLatin1Char('/');
    QString err;
    if (!load(cleaned + projectFileName(), QString(), &err)) {
        SLLOG(LogProjectFailure) << err;
        return false;
    }
    mFolder = cleaned;
    mOpened = true;
    moveLegacyAlbums();
    emit projectOpened();
    return true;
}

void Project::moveLegacyAlbums()
{
    const QString legacyObjects = mFolder + kLegacyObjectsFolder;
    const QString legacyAlbums = legacyObjects + kLegacyAlbumsFolder;
    if (!QDir(legacyAlbums).exists())
        return;
    // Removed only once copied: a failed copy is tried again at the next opening.
    if (!FileUtils::copyDir(legacyAlbums, path(AlbumsFolder), true))
        return;
    FileUtils::old::removeDirectory(legacyAlbums, true, nullptr, 6);
    FileUtils::old::removeDirectory(legacyObjects, false, nullptr, 2);
}

bool Project::closeProject()
{
    if (!mOpened)
        return false;
    emit projectIsAboutToClose();
    mFolder.clear();
    mOpened = false;
    emit projectClosed();
    return true;
}

bool Project::saveProject()
{
    if (!mOpened) {
        SLLOG(LogProjectFailure) << QStringLiteral("saveProject impossible pas de projet ouvert !");
        return false;
    }
    QString err;
    const bool saved = save(mFolder + projectFileName(), QString(), &err);
    if (!saved)
        SLLOG(LogProjectFailure) << err;
    return saved;
}

bool Project::saveNewProject(const QString &fileName)
{
    mCreationDate = QDateTime::currentDateTime();
    QString err;
    const bool saved = save(fileName, QString(), &err);
    if (!saved)
        SLLOG(LogProjectFailure) << QStringLiteral("Project::saveNewProject") << err;
    return saved;
}

QString Project::name() const
{
    const QString trimmed = mFolder.endsWith(QLatin1Char('/')) ? mFolder.chopped(1) : mFolder;
    const int slash = trimmed.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : trimmed.mid(slash + 1);
}

QString Project::path(int kind) const
{
    return buildPath(this, kind);
}

QString Project::buildPath(const Project *project, int kind)
{
    if (!project || project->mFolder.isEmpty())
        return QString();
    const QString &folder = project->mFolder;
    switch (kind) {
    case ElementsFolder:
        return folder + QStringLiteral("elements/");
    case SettingsFolder:
        return folder + QStringLiteral("settings/");
    case PagesFolder:
        return buildPath(project, ElementsFolder) + QStringLiteral("pages/");
    case ResourcesFolder:
        return folder + QStringLiteral("resources/");
    case ImagesFolderName:
        return QStringLiteral("sl_images/");
    case ImagesFolder:
        return buildPath(project, ResourcesFolder) + buildPath(project, ImagesFolderName);
    case FilesFolderName:
        return QStringLiteral("sl_files/");
    case FilesFolder:
        return buildPath(project, ResourcesFolder) + buildPath(project, FilesFolderName);
    case AlbumsFolderName:
        return QStringLiteral("sl_p_albums/");
    case AlbumsFolder:
        return folder + buildPath(project, AlbumsFolderName);
    case SynchroFolder: {
        // No root, no generated site: never a folder at the top of the file system.
        const QString root = AppSettings::synchroRootFolder();
        if (root.isEmpty())
            return QString();
        return root + project->name() + QStringLiteral("/$synchro/");
    }
    case PreviewFolder:
    case PreviewRoot: {
        const QString synchro = buildPath(project, SynchroFolder);
        return synchro.isEmpty() ? QString() : synchro + QStringLiteral("preview/");
    }
    case WebFolder: {
        const QString synchro = buildPath(project, SynchroFolder);
        return synchro.isEmpty() ? QString() : synchro + QStringLiteral("web/");
    }
    case WebHtmlFolder: {
        const QString web = buildPath(project, WebFolder);
        return web.isEmpty() ? QString() : web + QStringLiteral("html/");
    }
    case PublishLogsFolder: {
        const QString web = buildPath(project, WebFolder);
        return web.isEmpty() ? QString() : web + QStringLiteral("$publish_logs/");
    }
    case ProjectFolder:
        return folder;
    default:
        return QString();
    }
}

QString Project::projectFileName()
{
    return QStringLiteral("project.xml");
}

bool Project::listProjectFolders(QStringList &out, const QString &dir, int flags)
{
    const QString root = QDir::cleanPath(dir) + QLatin1Char('/');
    const QDir folder(root);
    if (!folder.exists())
        return false;
    const QStringList entries = folder.entryList(QDir::AllDirs | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QString &name : entries) {
        const bool removed = name.startsWith(QLatin1Char('~'));
        const bool candidate = ((flags & ListActive) && !removed) || ((flags & ListRemoved) && removed);
        if (!candidate || name.startsWith(QLatin1Char('#')))
            continue;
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

ProjectUserSettings *Project::userSettings() const
{
    AppSettings *settings = AppSettings::instance();
    return settings ? settings->projectUserSettings() : nullptr;
}
