#include "GlobalWebSiteRefresher.h"

#include "Log.h"
#include "Project.h"
#include "SynchroLogger.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>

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
    SynchroLogger log;
    if (!QFileInfo::exists(logPath) || !log.load(logPath))
        return false;
    log.invalidate(RefreshKind(kind), keys);
    return log.save(logPath);
}

void GlobalWebSiteRefresher::invalidateGenerationLogs(Project *project, int kind, const QStringList &keys)
{
    // The removal of a stale "index.html" acts on the publication log, not on these.
    if (kind == RefreshIndexHtmlRemoval)
        return;
    for (const int root : {Project::PreviewRoot, Project::WebHtmlFolder}) {
        const QString folder = project->path(root);
        if (!folder.isEmpty())
            invalidateLog(folder + SynchroLogger::fileName(), kind, keys);
    }
}

void GlobalWebSiteRefresher::forceRefreshProjectElements(Project *project, int kind, const QStringList &keys)
{
    if (!project)
        return;
    invalidateGenerationLogs(project, kind, keys);
    if (GlobalWebSiteRefresher *refresher = instance())
        emit refresher->projectElementsRefreshRequested(project, kind, keys);
}

void GlobalWebSiteRefresher::forceRefreshPages(Project *project, const QStringList &langs)
{
    if (!project)
        return;
    forceRefreshProjectElements(project, SearchDataKind, langs.isEmpty() ? project->langs() : langs);
}

void GlobalWebSiteRefresher::forceRefreshDependantElementsOfPage(Project *project, const QString &key)
{
    if (key.isEmpty()) {
        SLLOG(LogFailure) << QStringLiteral("GlobalWebSiteRefresher::forceRefreshDependantElementsOfPage")
                          << QStringLiteral("empty key");
        return;
    }
    if (!project)
        return;
    // Every page: an empty list selects them all, the pages that include this one among them.
    invalidateGenerationLogs(project, RefreshPagesByPrefix, QStringList());
    if (GlobalWebSiteRefresher *refresher = instance())
        emit refresher->dependantElementsRefreshRequested(project, key);
}
