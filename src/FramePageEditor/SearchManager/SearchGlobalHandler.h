#pragma once

#include "src/sitelune_global.h"

#include "InfoFoundItem.h"
#include "SearchCriteria.h"

#include <QMap>
#include <QObject>
#include <QTimer>

class ItemGeneric;
class MObject;

// Relays the page search to the layout designer: which pages the current search found, and
// whether the user works in the results on a page that matched by its content, in which case
// the layout marks the matching components. Created on first use with the application as
// parent.
class SITELUNE_EXPORT SearchGlobalHandler : public QObject
{
    Q_OBJECT
public:
    static SearchGlobalHandler *instance();

    void reset();
    // The page chosen in the page tree.
    void setCurrentPage(const QString &key);
    // A result chosen in the result list.
    void selectResult(const QString &key);
    void activateResults();
    void stopMarking();
    bool mustMarkComponents() const { return mFocusInResults && mPageMatched; }
    // The layout item is a component that the current search finds: for a ":show " search
    // its kind ("html"), its active anchor ("anchor") or a reference key it holds; else every
    // word among the texts of its album (gallery, carousel) or of its own data.
    bool componentMatches(ItemGeneric *item) const;

    QString currentPageKey() const { return mCurrentPageKey; }
    SearchCriteria criteria() const { return mCriteria; }
    QMap<QString, bool> found() const { return mFound; }

signals:
    void modified();
    void requestMarkingComponents();
    void selectionResultChanged();

public slots:
    void focusInResult();
    void focusInPage();
    void onPageOpened();
    void onTimeout();
    void onSearchStarted(const SearchCriteria &criterias);
    void onSearchFinished();
    void onItemFound(const InfoFoundItem &info);

private:
    explicit SearchGlobalHandler(QObject *parent);
    bool keywordsMatch(MObject *tree, const QString &lang) const;

    QString mCurrentPageKey;
    bool mPageMatched = false;
    bool mFocusInResults = false;
    SearchCriteria mCriteria;
    QTimer mTimer;
    QMap<QString, bool> mFound;
};
