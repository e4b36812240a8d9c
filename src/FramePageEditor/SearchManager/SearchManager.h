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
// the keys, items and criteria without locks. Results arrive as queued signals, in key order.
// The pages are read through a private project on the same folder, never the GUI's one.
class SITELUNE_EXPORT SearchManager : public QThread
{
    Q_OBJECT
public:
    SearchManager(QObject *parent, Project *project);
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

    QMutex mMutex;
    SearchCriteria mCriteria;
    QStringList mKeys;
    QMap<QString, SearchItem *> mItems;
    std::unique_ptr<Project> mProject;
};
