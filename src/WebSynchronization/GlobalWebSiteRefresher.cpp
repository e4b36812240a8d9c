#include "GlobalWebSiteRefresher.h"

#include "platform/log/Log.h"
#include "src/Core/Page/Page.h"
#include "src/Core/Project/Project.h"
#include "src/Core/Settings/AppSettings.h"
#include "src/WebSynchronization/ImageSynchroCentralizer/ImageSynchroCentralizer.h"
#include "src/WebSynchronization/PublicationSettings/PublicationSettings.h"
#include "src/WebSynchronization/PublicationSettings/PublicationSettingsMgr.h"
#include "src/WebSynchronization/SynchroLogger/SynchroLogger.h"
#include "src/WebSynchronization/SynchroLogger/SynchroLogItem.h"
#include "src/WebSynchronization/SynchroLogger/SynchroLogJournal.h"
#include "zarncommon/Files/FileUtils.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>

#include <memory>

namespace {

struct Invalidation
{
    int kind;
    QStringList keys;
};

// Logs that a run is rewriting now, with the invalidations made meanwhile. The refresher works
// on the GUI thread, the runs on their workers.
struct ActiveRuns
{
    QMutex mutex;
    QHash<QString, int> holders;
    QHash<QString, QList<Invalidation>> pending;
};

ActiveRuns &activeRuns()
{
    static ActiveRuns runs;
    return runs;
}

QString normalizedLogPath(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

void applyInvalidations(const QList<Invalidation> &invalidations, SynchroLogger *log)
{
    for (const Invalidation &invalidation : invalidations)
        log->invalidate(RefreshKind(invalidation.kind), invalidation.keys);
}

// Installed once at start-up by the publisher.
GlobalWebSiteRefresher::PublicationHooks &publicationHooks()
{
    static GlobalWebSiteRefresher::PublicationHooks installed;
    return installed;
}

} // namespace

GlobalWebSiteRefresher::RunGuard::RunGuard(const QString &logPath)
    : mLogPath(normalizedLogPath(logPath))
{
    ActiveRuns &runs = activeRuns();
    QMutexLocker locker(&runs.mutex);
    ++runs.holders[mLogPath];
}

GlobalWebSiteRefresher::RunGuard::~RunGuard()
{
    ActiveRuns &runs = activeRuns();
    QMutexLocker locker(&runs.mutex);
    if (--runs.holders[mLogPath] > 0)
        return;
    runs.holders.remove(mLogPath);
    runs.pending.remove(mLogPath);
}

bool GlobalWebSiteRefresher::RunGuard::reapply(SynchroLogger *log)
{
    QList<Invalidation> invalidations;
    {
        ActiveRuns &runs = activeRuns();
        QMutexLocker locker(&runs.mutex);
        invalidations = runs.pending.take(mLogPath);
    }
    if (!log)
        return false;
    applyInvalidations(invalidations, log);
    return !invalidations.isEmpty();
}

GlobalWebSiteRefresher::GlobalWebSiteRefresher(QObject *parent)
    : QObject(parent)
{
    qRegisterMetaType<Project *>();
}

GlobalWebSiteRefresher *GlobalWebSiteRefresher::instance()
{
    static QPointer<GlobalWebSiteRefresher> shared;
    if (!shared && QCoreApplication::instance())
        shared = new GlobalWebSiteRefresher(QCoreApplication::instance());
    return shared;
}

bool GlobalWebSiteRefresher::invalidateLog(const QString &logPath, int kind, const QStringList &keys)
{
    ActiveRuns &runs = activeRuns();
    const QString path = normalizedLogPath(logPath);
    QMutexLocker locker(&runs.mutex);
    if (runs.holders.value(path) > 0) {
        // The run applies it when it saves its log; its journal keeps it should the run die first.
        runs.pending[path].append(Invalidation{kind, keys});
        return SynchroLogJournal::recordInvalidation(logPath, kind, keys);
    }
    // The journal of a run killed before its end extends the log, or stands for it.
    const bool journaled = QFileInfo::exists(SynchroLogJournal::journalPath(logPath));
    SynchroLogger log;
    if (QFileInfo::exists(logPath) ? !log.load(logPath) : !journaled)
        return false;
    SynchroLogJournal::replay(logPath, &log);
    log.invalidate(RefreshKind(kind), keys);
    return log.save(logPath) && SynchroLogJournal::remove(logPath);
}

bool GlobalWebSiteRefresher::saveRunLog(const QString &logPath, SynchroLogger *log)
{
    if (!log)
        return false;
    ActiveRuns &runs = activeRuns();
    const QString path = normalizedLogPath(logPath);
    QMutexLocker locker(&runs.mutex);
    applyInvalidations(runs.pending.take(path), log);
    if (!log->save(logPath)) {
        SLLOG(LogFailure) << QStringLiteral("GlobalWebSiteRefresher::saveRunLog") << logPath;
        return false;
    }
    return SynchroLogJournal::remove(logPath);
}

void GlobalWebSiteRefresher::invalidateGenerationLogs(Project *project, int kind, const QStringList &keys)
{
    for (const int root : {Project::PreviewRoot, Project::WebHtmlFolder}) {
        const QString folder = project->path(root);
        if (!folder.isEmpty())
            invalidateLog(folder + SynchroLogger::fileName(), kind, keys);
    }
    const QString local = localPublicationLogPath(project);
    if (!local.isEmpty())
        invalidateLog(local, kind, keys);
}

// Also while local publication is off: the folder keeps its log, and turning it on again
// must not publish what that log says is up to date.
QString GlobalWebSiteRefresher::localPublicationLogPath(Project *project)
{
    PublicationSettings settings;
    if (!PublicationSettingsMgr(project).load(settings))
        return QString();
    const QString folder = QDir::cleanPath(settings.localPublication().localFolder());
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + SynchroLogger::fileName();
}

// The next publication finds this entry in the publication log only, and deletes "index.html".
void GlobalWebSiteRefresher::scheduleIndexHtmlRemoval(Project *project)
{
    const QString path = publicationHooks().logPath ? publicationHooks().logPath(project) : QString();
    if (path.isEmpty())
        return;
    QDir().mkpath(QFileInfo(path).absolutePath());
    SynchroLogger log;
    if (QFileInfo::exists(path))
        log.load(path);
    for (SynchroLogItem *item : log.items()) {
        if (item->targetFiles().contains(QStringLiteral("index.html")))
            return;
    }
    SynchroLogItem removal;
    removal.initIndexHtmlRemoval();
    log.updateItem(&removal);
    log.save(path);
    removePublishedMarker(project);
}

void GlobalWebSiteRefresher::setPublicationHooks(const PublicationHooks &hooks)
{
    publicationHooks() = hooks;
}

void GlobalWebSiteRefresher::removePublishedMarker(Project *project)
{
    if (publicationHooks().removeMarker)
        publicationHooks().removeMarker(project);
}

void GlobalWebSiteRefresher::forceRefreshProjectElements(Project *project, int kind, const QStringList &keys)
{
    if (!project)
        return;
    if (kind == RefreshIndexHtmlRemoval) {
        scheduleIndexHtmlRemoval(project);
    } else {
        invalidateGenerationLogs(project, kind, keys);
        removePublishedMarker(project);
    }
    if (GlobalWebSiteRefresher *refresher = instance())
        emit refresher->projectElementsRefreshRequested(project, kind, keys);
}

void GlobalWebSiteRefresher::forceRefreshPages(Project *project, const QStringList &langs)
{
    forceRefreshSearchIndex(project, langs);
}

void GlobalWebSiteRefresher::forceRefreshSearchIndex(Project *project, const QStringList &langs)
{
    if (!project)
        return;
    forceRefreshProjectElements(project, SearchDataKind, langs.isEmpty() ? project->langs() : langs);
}

void GlobalWebSiteRefresher::forceRefreshDependantElementsOfPage(Project *project, const QString &key)
{
    if (key.isEmpty())
        SLLOG(LogProgrammingError) << QStringLiteral("GlobalWebSiteRefresher::forceRefreshDependantElementsOfPage page_key is null");
    if (!project)
        return;
    QStringList dependants = project->dependantPageKeys(key);
    dependants.removeAll(QStringLiteral("#project#"));
    // An empty list selects every page.
    invalidateGenerationLogs(project, RefreshPagesByPrefix, dependants);
    removePublishedMarker(project);
    if (GlobalWebSiteRefresher *refresher = instance())
        emit refresher->dependantElementsRefreshRequested(project, key);
}

void GlobalWebSiteRefresher::forceRefreshEntireProject(Project *project)
{
    if (!project)
        return;
    for (const int root : {Project::PreviewRoot, Project::WebHtmlFolder}) {
        const QString folder = project->path(root);
        if (folder.isEmpty() || !QFileInfo(folder).isDir() || FileUtils::directoryIsEmpty(folder))
            continue;
        if (!QDir(folder).removeRecursively())
            SLLOG(LogInfo) << QStringLiteral("Can't remove folder=") << folder;
    }
    // The user's folder may hold files of their own: every unit is written again instead.
    forceRefreshLocalPublicationFolder(project);
}

void GlobalWebSiteRefresher::forceRefreshLocalPublicationFolder(Project *project)
{
    if (!project)
        return;
    const QString local = localPublicationLogPath(project);
    if (!local.isEmpty())
        invalidateLog(local, RefreshAll, QStringList());
    removePublishedMarker(project);
}

void GlobalWebSiteRefresher::forceRefreshAllPages(Project *project, bool renewIdentifiers)
{
    if (!project)
        return;
    if (ImageSynchroCentralizer *index = project->imageSynchroCentralizer())
        index->reset();
    for (const QString &key : project->allPageKeys()) {
        Page page;
        if (!page.openByKey(project, key))
            continue;
        if (renewIdentifiers)
            page.renewIdentifiers();
        page.save(project);
    }
}

void GlobalWebSiteRefresher::refreshAllProjects()
{
    AppSettings *settings = AppSettings::instance();
    if (!settings)
        return;
    const QString folder = settings->projectsFolder();
    QStringList names;
    if (!Project::listProjectFolders(names, folder, Project::ListActive))
        return;
    for (const QString &name : qAsConst(names)) {
        Project project;
        if (!project.openProject(QDir(folder).filePath(name), false)) {
            SLLOG(LogFailure) << QStringLiteral("Can't open project") << name;
            continue;
        }
        forceRefreshEntireProject(&project);
    }
}
