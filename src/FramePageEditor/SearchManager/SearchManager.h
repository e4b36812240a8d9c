#pragma once

#include "src/sitelune_global.h"

#include "InfoFoundItem.h"
#include "SearchCriteria.h"

#include <QMap>
#include <QMutex>
#include <QStringList>
#include <QThread>

#include <memory>

class Project;
class SearchItem;

// The page search behind the page panel's search box. Threading: only run() executes in the
// worker; every slot first interrupts the running search and waits for it, so the run reads
// the keys, items and criteria without locks. The run's reports are relayed through this
// object's own queue, so every public signal is emitted in the GUI thread, in key order, and
// the reports of a stopped search always come before anything of the next one.
// The pages are read through a private project on the same folder, never the GUI's one.
class SITELUNE_EXPORT SearchManager : public QThread
{
    Q_OBJECT
public:
    SearchManager(QObject *parent, Project *project);
    // Stops the running search and waits for it.
    ~SearchManager() override;

    // Replaces the pages and the language; starts nothing.
    void setKeys(const QStringList &keys, const QString &lang);
    QStringList keys() const { return mKeys; }
    SearchCriteria criteria() const { return mCriteria; }

signals:
    void searchStarted();
    void searchStarted(const SearchCriteria &criterias);
    void searchFinished();
    void keyMatched(const InfoFoundItem &info);

    // From the worker to this object's queue; see the class comment.
    void runStarted(const SearchCriteria &criterias, QPrivateSignal);
    void runMatched(const InfoFoundItem &info, QPrivateSignal);
    void runFinished(QPrivateSignal);

public slots:
    void setLang(const QString &lang);
    void addNewKey(const QString &key);
    void reloadKey(const QString &key);
    void removeKey(const QString &key);
    void onSearchChanged(const QString &text);

protected:
    void run() override;

private:
    void interruptAndWait();
    void startIfWords();
    void onRunStarted(const SearchCriteria &criteria);

    QMutex mMutex;
    SearchCriteria mCriteria;
    QStringList mKeys;
    QMap<QString, SearchItem *> mItems;
    std::unique_ptr<Project> mProject;
};
