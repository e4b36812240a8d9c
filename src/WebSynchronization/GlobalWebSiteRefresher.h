#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class Project;

// Marks generated units of a project stale after changes that the generation log cannot see.
// The requests are announced by the shared refresher, which the generation side listens to.
class GlobalWebSiteRefresher : public QObject
{
    Q_OBJECT
public:
    // Generated unit kinds the project model asks for.
    enum Kind { PagesKind = 1, SearchDataKind = 4, PageDependantsKind = 6, WebMessagesKind = 9 };

    // Created on first use with the application object as parent; null without application.
    static GlobalWebSiteRefresher *instance();

    // Every unit of the kind when keys is empty.
    static void forceRefreshProjectElements(Project *project, int kind, const QStringList &keys);
    // The site's search data of the given languages, or of all the project's languages.
    static void forceRefreshPages(Project *project, const QStringList &langs);
    static void forceRefreshDependantElementsOfPage(Project *project, const QString &key);

signals:
    void projectElementsRefreshRequested(Project *project, int kind, const QStringList &keys);
    void dependantElementsRefreshRequested(Project *project, const QString &key);

private:
    explicit GlobalWebSiteRefresher(QObject *parent);
};
