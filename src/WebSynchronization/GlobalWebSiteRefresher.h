#pragma once

#include "src/sitelune_global.h"

#include "src/WebSynchronization/SynchroLogger/LocalFolderChanges.h"
#include "src/WebSynchronization/SynchroLogger/RefreshKind.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class Project;
class SynchroLogger;

// Marks generated units of a project stale after changes that the generation log cannot see:
// the entries of every generation log of the project (preview root, web root, local
// publication folder) are invalidated, or the output is wiped, and the project's published
// marker goes; the changes of the local publication folder go into a stream of the project's
// own (LocalFolderChanges) as well. Each request is also announced by the shared refresher.
class SITELUNE_EXPORT GlobalWebSiteRefresher : public QObject
{
    Q_OBJECT
public:
    // Kinds the project model asks for, by the refresh kind they stand for.
    enum Kind {
        PagesKind = RefreshSitemap,
        SearchDataKind = RefreshSearchIndex,
        PageDependantsKind = RefreshPages,
        WebMessagesKind = RefreshSiteWide
    };

    // Held by a generation run around the use of its log: the run saves its log at its end and
    // would overwrite an invalidation made meanwhile, so the invalidations made while it is held
    // are recorded, in memory and in the log's journal, and applied again when the run saves
    // its log (saveRunLog()) or by reapply().
    class RunGuard
    {
    public:
        // Made before the run reads the project, which it does before it knows its log: the
        // invalidations made from then on are recorded for every log, and those of the log
        // that hold() names are applied again at the run's end too, since the run may have read
        // the project from before their change.
        RunGuard();
        explicit RunGuard(const QString &logPath);
        ~RunGuard();
        RunGuard(const RunGuard &) = delete;
        RunGuard &operator=(const RunGuard &) = delete;

        // Holds the log from now on; once only.
        void hold(const QString &logPath);

        // Applies to the run's log the invalidations recorded so far; true when there were any.
        [[nodiscard]] bool reapply(SynchroLogger *log);

    private:
        QString mLogPath;
    };

    // The publisher keeps the publication log and the published marker: it installs at start-up
    // where the log lies and how the marker goes. Without it neither is touched.
    struct PublicationHooks
    {
        std::function<QString(Project *project)> logPath;
        std::function<bool(Project *project, QString *error)> removeMarker;
    };
    static void setPublicationHooks(const PublicationHooks &hooks);

    // While a change is decided, its refresh requests wait: released kept, they are announced;
    // released not kept, they are dropped (the marks stay, costing a regeneration only). Held
    // for the calling thread only.
    static void holdAnnouncements();
    static void releaseAnnouncements(bool kept);

    // Created on first use with the application object as parent; null without application.
    static GlobalWebSiteRefresher *instance();

    // Each refresh below marks the units it makes stale in every log of the project and is then
    // announced. False when a log that exists cannot be marked, error naming the file and why:
    // that log's next run would find the units up to date. The other logs are marked all the
    // same, which costs them a regeneration only; a log not made yet in a folder that is there
    // needs no mark. The local publication folder may be away (a disk unplugged, a share not
    // mounted, its mount point left empty) or show another log than the one published last: its
    // marks go into the project's stream of changes, which the next run into the folder applies
    // from where that folder's log stands, and only a mark that the stream cannot take fails the
    // refresh. The folder's log is marked too where it is there.

    // Every unit of the kind (RefreshKind) when keys is empty; RefreshIndexHtmlRemoval has the
    // next publication delete "index.html" from the server instead.
    [[nodiscard]] static bool forceRefreshProjectElements(Project *project, int kind, const QStringList &keys,
                                                          QString *error = nullptr);
    // Invalidates the entries of one generation log file; a missing log needs none. One that
    // cannot be read now may read at the next run: the invalidation waits in its journal,
    // which that run replays. While a run holds the log, the invalidation waits in memory and
    // in the log's journal.
    [[nodiscard]] static bool invalidateLog(const QString &logPath, int kind, const QStringList &keys,
                                            QString *error = nullptr);
    // The project's stream of the changes of its local publication folder.
    static QString localFolderChangesPath(const Project *project);
    // Where a log that applies every change made so far stands in that stream, the stream made
    // if there is none yet; null, logged, when it can be neither read nor made. Taken by a run
    // into the local folder before it reads the project: a change from then on has a later
    // number, which the next run applies.
    static LocalFolderChanges::Position localFolderChangesPosition(const QString &projectFolder);
    // Brings a run's log of the local folder up to upTo, before the run decides what is up to
    // date: the marks after the log's own place are applied, or, when the log has no place in
    // the stream (another stream, none, older than what it holds, or upTo null), every unit is
    // made stale; the log then records upTo. True when the log changed and is to be saved.
    static bool catchUpLocalFolderLog(const QString &projectFolder, const LocalFolderChanges::Position &upTo,
                                      SynchroLogger *log);
    // Saves a run's log whole: the invalidations made while the run held it are applied first,
    // and the log's journal goes once the log holds what it recorded; those that the run still
    // applies again at its end start the next journal, should it be killed before. Under the
    // lock that invalidateLog() takes, so that no invalidation falls between the two.
    [[nodiscard]] static bool saveRunLog(const QString &logPath, SynchroLogger *log);
    // A change that the generation logs see through its unit's version (a page, an album, a
    // file saved): made stale by that version, it is recorded in the project's stream of
    // changes only, so that the place of a folder's log tells a project put back from a copy
    // from the one that published. The published marker goes too. False, error naming the file
    // and why, when either is not done: the change is then refused before it is written.
    [[nodiscard]] static bool noteVersionedChange(Project *project, QString *error = nullptr);
    // The site's search data of the given languages, or of all the project's languages.
    [[nodiscard]] static bool forceRefreshPages(Project *project, const QStringList &langs, QString *error = nullptr);
    [[nodiscard]] static bool forceRefreshSearchIndex(Project *project, const QStringList &langs,
                                                      QString *error = nullptr);
    [[nodiscard]] static bool forceRefreshDependantElementsOfPage(Project *project, const QString &key,
                                                                  QString *error = nullptr);
    // Makes every unit of the preview, web and local publication folders stale; the folders'
    // files stay until a run writes them again.
    [[nodiscard]] static bool forceRefreshEntireProject(Project *project, QString *error = nullptr);
    // Saves every page again (one version further), with new identifiers when asked; false,
    // error naming the first page not written, when one is not, which is then saved again
    // before a later run (PagesToSaveAgain). Every picture gets a new entry in the image index
    // but one whose file is missing, whose published copy stays where a page still asks for it.
    [[nodiscard]] static bool forceRefreshAllPages(Project *project, bool renewIdentifiers, QString *error = nullptr);
    // forceRefreshEntireProject() on every project of the projects folder.
    static void refreshAllProjects();
    // The project's site is no longer the one published: a publication is pending. False, error
    // naming the marker and why, when the marker stays.
    [[nodiscard]] static bool removePublishedMarker(Project *project, QString *error = nullptr);

signals:
    void projectElementsRefreshRequested(Project *project, int kind, const QStringList &keys);
    void dependantElementsRefreshRequested(Project *project, const QString &key);

private:
    explicit GlobalWebSiteRefresher(QObject *parent);
    // The preview root's, the web root's and the local publication folder's logs, each one
    // whatever became of the others; error tells the first that failed.
    [[nodiscard]] static bool invalidateGenerationLogs(Project *project, int kind, const QStringList &keys, QString *error);
    // The mark appended to the project's stream of changes, under the runs' lock.
    [[nodiscard]] static bool appendLocalFolderChange(Project *project, int kind, const QStringList &keys,
                                                      QString *error);
    // The mark appended to the project's stream of changes, then made in the log of the folder
    // that the publication settings name, if any, which never fails the refresh.
    [[nodiscard]] static bool markLocalPublicationFolder(Project *project, int kind, const QStringList &keys, QString *error);
    static QString localPublicationLogPathIn(const QString &folder);
    [[nodiscard]] static bool scheduleIndexHtmlRemoval(Project *project, QString *error);
};
