#pragma once

#include "src/sitelune_global.h"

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
// marker goes. Each request is also announced by the shared refresher.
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
        explicit RunGuard(const QString &logPath);
        ~RunGuard();
        RunGuard(const RunGuard &) = delete;
        RunGuard &operator=(const RunGuard &) = delete;

        // Applies to the run's log the invalidations recorded so far; true when there were any.
        bool reapply(SynchroLogger *log);

    private:
        QString mLogPath;
    };

    // The publisher keeps the publication log and the published marker: it installs at start-up
    // where the log lies and how the marker goes. Without it neither is touched.
    struct PublicationHooks
    {
        std::function<QString(Project *project)> logPath;
        std::function<void(Project *project)> removeMarker;
    };
    static void setPublicationHooks(const PublicationHooks &hooks);

    // Created on first use with the application object as parent; null without application.
    static GlobalWebSiteRefresher *instance();

    // Every unit of the kind (RefreshKind) when keys is empty; RefreshIndexHtmlRemoval has the
    // next publication delete "index.html" from the server instead.
    static void forceRefreshProjectElements(Project *project, int kind, const QStringList &keys);
    // Invalidates the entries of one generation log file; a missing or unreadable log is left.
    // While a run holds the log, the invalidation waits in memory and in the log's journal.
    static bool invalidateLog(const QString &logPath, int kind, const QStringList &keys);
    // Saves a run's log whole: the invalidations made while the run held it are applied first,
    // and the log's journal goes once the log holds what it recorded. Under the lock that
    // invalidateLog() takes, so that no invalidation falls between the two.
    static bool saveRunLog(const QString &logPath, SynchroLogger *log);
    // The site's search data of the given languages, or of all the project's languages.
    static void forceRefreshPages(Project *project, const QStringList &langs);
    static void forceRefreshSearchIndex(Project *project, const QStringList &langs);
    static void forceRefreshDependantElementsOfPage(Project *project, const QString &key);
    // Deletes the preview and web output folders, and makes every entry of the local publication
    // folder's log stale.
    static void forceRefreshEntireProject(Project *project);
    // Makes every entry of the local publication folder's log stale, as the rebuild does: a
    // folder chosen again missed the refreshes made while another was chosen.
    static void forceRefreshLocalPublicationFolder(Project *project);
    // Saves every page again (one version further), with new identifiers when asked.
    static void forceRefreshAllPages(Project *project, bool renewIdentifiers);
    // forceRefreshEntireProject() on every project of the projects folder.
    static void refreshAllProjects();
    // The project's site is no longer the one published: a publication is pending.
    static void removePublishedMarker(Project *project);

signals:
    void projectElementsRefreshRequested(Project *project, int kind, const QStringList &keys);
    void dependantElementsRefreshRequested(Project *project, const QString &key);

private:
    explicit GlobalWebSiteRefresher(QObject *parent);
    // The preview root's, the web root's and the local publication folder's logs.
    static void invalidateGenerationLogs(Project *project, int kind, const QStringList &keys);
    // The log of the folder that the publication settings name; empty when they name none.
    static QString localPublicationLogPath(Project *project);
    static void scheduleIndexHtmlRemoval(Project *project);
};
