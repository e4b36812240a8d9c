#pragma once

#include "RefreshKind.h"

#include <QObject>
#include <QString>
#include <QStringList>

class Project;

// Marks generated units of a project stale after changes that the generation log cannot see:
// the entries of the preview root's and the web root's generation logs are invalidated, and
// each request is also announced by the shared refresher.
class GlobalWebSiteRefresher : public QObject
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

    // Created on first use with the application object as parent; null without application.
    static GlobalWebSiteRefresher *instance();

    // Every unit of the kind (RefreshKind) when keys is empty.
    static void forceRefreshProjectElements(Project *project, int kind, const QStringList &keys);
    // Invalidates the entries of one generation log file; a missing or unreadable log is left.
    static bool invalidateLog(const QString &logPath, int kind, const QStringList &keys);
    // The site's search data of the given languages, or of all the project's languages.
    static void forceRefreshPages(Project *project, const QStringList &langs);
    static void forceRefreshDependantElementsOfPage(Project *project, const QString &key);

signals:
    void projectElementsRefreshRequested(Project *project, int kind, const QStringList &keys);
    void dependantElementsRefreshRequested(Project *project, const QString &key);

private:
    explicit GlobalWebSiteRefresher(QObject *parent);
    // The preview root's and the web root's logs.
    static void invalidateGenerationLogs(Project *project, int kind, const QStringList &keys);
};
