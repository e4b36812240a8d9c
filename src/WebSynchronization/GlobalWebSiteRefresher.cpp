#include "GlobalWebSiteRefresher.h"

#include "platform/files/WholeSaveFile.h"
#include "platform/log/Log.h"
#include "src/Core/Page/Page.h"
#include "src/Core/Page/PagesToSaveAgain.h"
#include "src/Core/Project/Project.h"
#include "src/Core/Settings/AppSettings.h"
#include "src/Elements/GenerationHooks.h"
#include "src/WebSynchronization/ImageSynchroCentralizer/ImageSynchroCentralizer.h"
#include "src/WebSynchronization/PublicationSettings/PublicationSettings.h"
#include "src/WebSynchronization/PublicationSettings/PublicationSettingsMgr.h"
#include "src/WebSynchronization/SynchroLogger/SynchroLogger.h"
#include "src/WebSynchronization/SynchroLogger/SynchroLogItem.h"
#include "src/WebSynchronization/SynchroLogger/SynchroLogJournal.h"
#include "zarncommon/Files/FileUtils.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>

#include <memory>
#include <utility>

namespace {

struct Invalidation
{
    int kind;
    QStringList keys;
};

struct WatchedInvalidation
{
    QString logPath;
    Invalidation invalidation;
};

// Logs that a run is rewriting now, with the invalidations made meanwhile, and the runs that
// have not read their project yet, with every invalidation made since they began. The refresher
// works on the GUI thread, the runs on their workers.
struct ActiveRuns
{
    QMutex mutex;
    QHash<QString, int> holders;
    QHash<QString, QList<Invalidation>> pending;
    QHash<const void *, QList<WatchedInvalidation>> watches;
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

// Marks that the run holding the log applies again at its end, written into the log's journal
// as well: a run killed before that end leaves them to the next reader, which applies them after
// the units the run wrote from its older copy of the project.
void journalMarks(const QString &logPath, const QList<Invalidation> &invalidations)
{
    for (const Invalidation &invalidation : invalidations) {
        QString reason;
        if (!SynchroLogJournal::recordInvalidation(logPath, invalidation.kind, invalidation.keys, &reason))
            SLLOG(LogFailure) << QStringLiteral("GlobalWebSiteRefresher: mark not journaled")
                              << SynchroLogJournal::journalPath(logPath) << reason;
    }
}

// Saves a run's log whole, under the runs' lock, with the invalidations made while the run
// holds it. They stay for reapply(): a unit that the run writes after this save is still from a
// project read before the mark, so they start the log's next journal too.
bool saveHeldLog(ActiveRuns &runs, const QString &logPath, SynchroLogger *log)
{
    const QList<Invalidation> pending = runs.pending.value(normalizedLogPath(logPath));
    applyInvalidations(pending, log);
    if (!log->save(logPath) || !SynchroLogJournal::remove(logPath))
        return false;
    journalMarks(logPath, pending);
    return true;
}

// After the marks of a change: the published marker goes whether or not they were written, and
// error keeps the first failure.
bool unpublish(bool marked, Project *project, QString *error)
{
    return GlobalWebSiteRefresher::removePublishedMarker(project, marked ? error : nullptr) && marked;
}

// Announcements of a change that is not decided yet: sent once it is kept, dropped otherwise.
// Each thread decides its own changes (pages are also saved by a worker while a project is made).
struct HeldAnnouncements
{
    int depth = 0;
    QList<std::function<void()>> waiting;
};

HeldAnnouncements &heldAnnouncements()
{
    thread_local HeldAnnouncements held;
    return held;
}

void announce(const std::function<void()> &announcement)
{
    HeldAnnouncements &held = heldAnnouncements();
    if (held.depth > 0)
        held.waiting << announcement;
    else
        announcement();
}

// Installed once at start-up by the publisher.
GlobalWebSiteRefresher::PublicationHooks &publicationHooks()
{
    static GlobalWebSiteRefresher::PublicationHooks installed;
    return installed;
}

} // namespace

GlobalWebSiteRefresher::RunGuard::RunGuard()
{
    ActiveRuns &runs = activeRuns();
    QMutexLocker locker(&runs.mutex);
    runs.watches.insert(this, {});
}

GlobalWebSiteRefresher::RunGuard::RunGuard(const QString &logPath)
{
    hold(logPath);
}

GlobalWebSiteRefresher::RunGuard::~RunGuard()
{
    ActiveRuns &runs = activeRuns();
    QMutexLocker locker(&runs.mutex);
    runs.watches.remove(this);
    if (mLogPath.isEmpty() || --runs.holders[mLogPath] > 0)
        return;
    runs.holders.remove(mLogPath);
    runs.pending.remove(mLogPath);
}

void GlobalWebSiteRefresher::RunGuard::hold(const QString &logPath)
{
    ActiveRuns &runs = activeRuns();
    QMutexLocker locker(&runs.mutex);
    if (!mLogPath.isEmpty())
        return;
    mLogPath = normalizedLogPath(logPath);
    ++runs.holders[mLogPath];
    // What the run may have read before the mark: applied again at its end like the rest.
    QList<Invalidation> watchedMarks;
    for (const WatchedInvalidation &watched : runs.watches.take(this)) {
        if (watched.logPath == mLogPath)
            watchedMarks << watched.invalidation;
    }
    runs.pending[mLogPath].append(watchedMarks);
    journalMarks(mLogPath, watchedMarks);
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

namespace {

// Marks the log in its folder, or in the log's journal while a run holds it (held) or while it
// does not read; a folder without the log has nothing to mark. Under the runs' lock.
bool markFolderLog(ActiveRuns &runs, const QString &logPath, bool held, int kind, const QStringList &keys,
                   QString *error)
{
    const QString path = normalizedLogPath(logPath);
    const QString journalPath = SynchroLogJournal::journalPath(logPath);
    QString reason;
    if (held) {
        // The run applies it when it saves its log; its journal keeps it should the run die first.
        runs.pending[path].append(Invalidation{kind, keys});
        if (SynchroLogJournal::recordInvalidation(logPath, kind, keys, &reason))
            return true;
        if (error)
            *error = FileUtils::unwrittenFileText(journalPath, reason);
        return false;
    }
    // The journal of a run killed before its end extends the log, or stands for it.
    const bool journaled = QFileInfo::exists(journalPath);
    SynchroLogger log;
    if (!QFileInfo::exists(logPath)) {
        // No log there, not even the journal of a first run killed: nothing there to mark.
        if (!journaled)
            return true;
    } else if (!log.load(logPath)) {
        // It may read again at the next run: the mark waits in its journal, which that run replays.
        if (SynchroLogJournal::recordInvalidation(logPath, kind, keys, &reason))
            return true;
        if (error)
            *error = FileUtils::unwrittenFileText(journalPath, reason);
        return false;
    }
    SynchroLogJournal::replay(logPath, &log);
    log.invalidate(RefreshKind(kind), keys);
    if (!log.saveFile(logPath, &reason)) {
        if (error)
            *error = FileUtils::unwrittenFileText(logPath, reason);
        return false;
    }
    // Replayed again, the journal would put back entries the log now has stale.
    QFile journal(journalPath);
    if (!journal.exists() || journal.remove())
        return true;
    SLLOG(LogFailure) << QStringLiteral("GlobalWebSiteRefresher::invalidateLog") << journalPath << journal.errorString();
    if (error)
        *error = FileUtils::unwrittenFileText(journalPath, journal.errorString());
    return false;
}

} // namespace

bool GlobalWebSiteRefresher::invalidateLog(const QString &logPath, int kind, const QStringList &keys,
                                           QString *error)
{
    ActiveRuns &runs = activeRuns();
    const QString path = normalizedLogPath(logPath);
    QMutexLocker locker(&runs.mutex);
    for (QList<WatchedInvalidation> &watched : runs.watches)
        watched.append(WatchedInvalidation{path, Invalidation{kind, keys}});
    return markFolderLog(runs, logPath, runs.holders.value(path) > 0, kind, keys, error);
}

bool GlobalWebSiteRefresher::saveRunLog(const QString &logPath, SynchroLogger *log)
{
    if (!log)
        return false;
    ActiveRuns &runs = activeRuns();
    QMutexLocker locker(&runs.mutex);
    if (saveHeldLog(runs, logPath, log))
        return true;
    SLLOG(LogFailure) << QStringLiteral("GlobalWebSiteRefresher::saveRunLog") << logPath;
    return false;
}

QString GlobalWebSiteRefresher::localFolderChangesPath(const Project *project)
{
    return project ? LocalFolderChanges::pathIn(project->folder()) : QString();
}

LocalFolderChanges::Position GlobalWebSiteRefresher::localFolderChangesPosition(const QString &projectFolder)
{
    ActiveRuns &runs = activeRuns();
    QMutexLocker locker(&runs.mutex);
    LocalFolderChanges changes(LocalFolderChanges::pathIn(projectFolder));
    QString reason;
    if (changes.open(&reason))
        return changes.last();
    SLLOG(LogFailure) << QStringLiteral("GlobalWebSiteRefresher: changes of the local folder not read") << changes.path()
                      << reason;
    return LocalFolderChanges::Position();
}

bool GlobalWebSiteRefresher::catchUpLocalFolderLog(const QString &projectFolder,
                                                   const LocalFolderChanges::Position &upTo, SynchroLogger *log)
{
    if (!log)
        return false;
    const LocalFolderChanges::Position from = LocalFolderChanges::Position::fromText(log->changesPosition());
    QList<LocalFolderChanges::Mark> marks;
    bool placed = false;
    if (!upTo.isNull() && from.identity == upTo.identity) {
        ActiveRuns &runs = activeRuns();
        QMutexLocker locker(&runs.mutex);
        LocalFolderChanges changes(LocalFolderChanges::pathIn(projectFolder));
        placed = changes.open() && changes.marksAfter(from, upTo, &marks);
    }
    if (placed) {
        for (const LocalFolderChanges::Mark &mark : qAsConst(marks))
            log->invalidate(RefreshKind(mark.kind), mark.keys);
    } else {
        log->invalidate(RefreshAll, QStringList());
    }
    log->setChangesPosition(upTo.toText());
    return !placed || !marks.isEmpty() || from.toText() != upTo.toText();
}

bool GlobalWebSiteRefresher::invalidateGenerationLogs(Project *project, int kind, const QStringList &keys,
                                                      QString *error)
{
    bool marked = true;
    const auto failed = [&marked, error](const QString &reason) {
        if (marked && error)
            *error = reason;
        marked = false;
    };
    for (const int root : {Project::PreviewRoot, Project::WebHtmlFolder}) {
        const QString folder = project->path(root);
        QString reason;
        if (!folder.isEmpty() && !invalidateLog(folder + SynchroLogger::fileName(), kind, keys, &reason))
            failed(reason);
    }
    QString reason;
    if (!markLocalPublicationFolder(project, kind, keys, &reason))
        failed(reason);
    return marked;
}

bool GlobalWebSiteRefresher::appendLocalFolderChange(Project *project, int kind, const QStringList &keys,
                                                     QString *error)
{
    const QString changesPath = localFolderChangesPath(project);
    if (changesPath.isEmpty())
        return true;
    ActiveRuns &runs = activeRuns();
    QMutexLocker locker(&runs.mutex);
    LocalFolderChanges changes(changesPath);
    QString reason;
    if (changes.append(kind, keys, &reason))
        return true;
    SLLOG(LogFailure) << QStringLiteral("GlobalWebSiteRefresher: change of the local folder not recorded") << changes.path()
                      << reason;
    if (error)
        *error = FileUtils::unwrittenFileText(changes.path(), reason);
    return false;
}

bool GlobalWebSiteRefresher::markLocalPublicationFolder(Project *project, int kind, const QStringList &keys,
                                                        QString *error)
{
    if (!appendLocalFolderChange(project, kind, keys, error))
        return false;
    // The folder's log, where it is there, takes the mark too; the next run into the folder
    // applies it from the changes all the same.
    PublicationSettings settings;
    if (!PublicationSettingsMgr(project).load(settings))
        return true;
    const QString logPath = localPublicationLogPathIn(settings.localPublication().localFolder());
    QString reason;
    if (!logPath.isEmpty() && !invalidateLog(logPath, kind, keys, &reason))
        SLLOG(LogInfo) << QStringLiteral("GlobalWebSiteRefresher: local publication folder not marked") << reason;
    return true;
}

QString GlobalWebSiteRefresher::localPublicationLogPathIn(const QString &folder)
{
    const QString cleaned = QDir::cleanPath(folder);
    return cleaned.isEmpty() ? QString() : cleaned + QLatin1Char('/') + SynchroLogger::fileName();
}

// The next publication finds this entry in the publication log only, and deletes "index.html".
bool GlobalWebSiteRefresher::scheduleIndexHtmlRemoval(Project *project, QString *error)
{
    const QString path = publicationHooks().logPath ? publicationHooks().logPath(project) : QString();
    if (path.isEmpty())
        return true;
    QDir().mkpath(QFileInfo(path).absolutePath());
    SynchroLogItem removal;
    removal.initIndexHtmlRemoval();
    QString reason;
    SynchroLogger log;
    if (QFileInfo::exists(path) && !log.load(path)) {
        // Saved whole, it would forget what the server holds: the entry waits in its journal,
        // which the next run replays over the log it reads.
        if (!SynchroLogJournal::recordItemOf(path, &removal, &reason)) {
            if (error)
                *error = FileUtils::unwrittenFileText(SynchroLogJournal::journalPath(path), reason);
            return false;
        }
        return removePublishedMarker(project, error);
    }
    for (SynchroLogItem *item : log.items()) {
        if (item->targetFiles().contains(QStringLiteral("index.html")))
            return true;
    }
    log.updateItem(&removal);
    if (!log.saveFile(path, &reason)) {
        if (error)
            *error = FileUtils::unwrittenFileText(path, reason);
        return false;
    }
    return removePublishedMarker(project, error);
}

void GlobalWebSiteRefresher::holdAnnouncements()
{
    ++heldAnnouncements().depth;
}

void GlobalWebSiteRefresher::releaseAnnouncements(bool kept)
{
    HeldAnnouncements &held = heldAnnouncements();
    if (held.depth == 0 || --held.depth > 0)
        return;
    const QList<std::function<void()>> waiting = std::exchange(held.waiting, {});
    if (!kept)
        return;
    for (const std::function<void()> &announcement : waiting)
        announcement();
}

void GlobalWebSiteRefresher::setPublicationHooks(const PublicationHooks &hooks)
{
    publicationHooks() = hooks;
}

bool GlobalWebSiteRefresher::removePublishedMarker(Project *project, QString *error)
{
    return !publicationHooks().removeMarker || publicationHooks().removeMarker(project, error);
}

bool GlobalWebSiteRefresher::forceRefreshProjectElements(Project *project, int kind, const QStringList &keys,
                                                         QString *error)
{
    if (!project)
        return true;
    if (kind == RefreshIndexHtmlRemoval) {
        if (!scheduleIndexHtmlRemoval(project, error))
            return false;
    } else {
        const bool marked = invalidateGenerationLogs(project, kind, keys, error);
        if (!unpublish(marked, project, error))
            return false;
    }
    announce([project, kind, keys] {
        if (GlobalWebSiteRefresher *refresher = instance())
            emit refresher->projectElementsRefreshRequested(project, kind, keys);
    });
    return true;
}

bool GlobalWebSiteRefresher::noteVersionedChange(Project *project, QString *error)
{
    if (!project)
        return true;
    const QString changesPath = localFolderChangesPath(project);
    if (GenerationHooks::VersionedChangeBatch::hasMarked(changesPath))
        return unpublish(true, project, error);
    const bool marked = appendLocalFolderChange(project, RefreshByVersion, QStringList(), error);
    if (marked)
        GenerationHooks::VersionedChangeBatch::setMarked(changesPath);
    return unpublish(marked, project, error);
}

bool GlobalWebSiteRefresher::forceRefreshPages(Project *project, const QStringList &langs, QString *error)
{
    return forceRefreshSearchIndex(project, langs, error);
}

bool GlobalWebSiteRefresher::forceRefreshSearchIndex(Project *project, const QStringList &langs, QString *error)
{
    if (!project)
        return true;
    return forceRefreshProjectElements(project, SearchDataKind, langs.isEmpty() ? project->langs() : langs, error);
}

bool GlobalWebSiteRefresher::forceRefreshDependantElementsOfPage(Project *project, const QString &key,
                                                                 QString *error)
{
    if (key.isEmpty())
        SLLOG(LogProgrammingError) << QStringLiteral("GlobalWebSiteRefresher::forceRefreshDependantElementsOfPage page_key is null");
    if (!project)
        return true;
    QStringList dependants = project->dependantPageKeys(key);
    dependants.removeAll(QStringLiteral("#project#"));
    // An empty list selects every page.
    const bool marked = invalidateGenerationLogs(project, RefreshPagesByPrefix, dependants, error);
    if (!unpublish(marked, project, error))
        return false;
    announce([project, key] {
        if (GlobalWebSiteRefresher *refresher = instance())
            emit refresher->dependantElementsRefreshRequested(project, key);
    });
    return true;
}

bool GlobalWebSiteRefresher::forceRefreshEntireProject(Project *project, QString *error)
{
    if (!project)
        return true;
    // Every unit of every output folder is written again over what the folder holds: a copy
    // that a run cannot make again (a picture whose file is missing) stays for its pages.
    const bool marked = invalidateGenerationLogs(project, RefreshAll, QStringList(), error);
    return unpublish(marked, project, error);
}

bool GlobalWebSiteRefresher::forceRefreshAllPages(Project *project, bool renewIdentifiers, QString *error)
{
    if (!project)
        return true;
    if (ImageSynchroCentralizer *index = project->imageSynchroCentralizer())
        index->renewEntriesOfPresentSources();
    const GenerationHooks::VersionedChangeBatch batch;
    bool saved = true;
    for (const QString &key : project->allPageKeys()) {
        Page page;
        if (!page.openByKey(project, key))
            continue;
        if (renewIdentifiers)
            page.renewIdentifiers();
        QString reason;
        if (page.save(project, &reason))
            continue;
        // Saved again before a later run, once its file takes it.
        (void)PagesToSaveAgain::note(project, key, true); // logged
        if (saved && error)
            *error = reason;
        saved = false;
    }
    return saved;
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
        QString error;
        if (!forceRefreshEntireProject(&project, &error))
            SLLOG(LogFailure) << QStringLiteral("GlobalWebSiteRefresher::refreshAllProjects") << error;
    }
}
