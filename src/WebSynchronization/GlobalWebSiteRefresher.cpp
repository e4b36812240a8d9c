#include "GlobalWebSiteRefresher.h"

#include "Log.h"
#include "Project.h"

#include <QCoreApplication>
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

void GlobalWebSiteRefresher::forceRefreshProjectElements(Project *project, int kind, const QStringList &keys)
{
    if (!project)
        return;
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
    if (GlobalWebSiteRefresher *refresher = instance())
        emit refresher->dependantElementsRefreshRequested(project, key);
}
