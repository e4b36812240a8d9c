#include "SearchGlobalHandler.h"

#include <QCoreApplication>
#include <QPointer>

SearchGlobalHandler *SearchGlobalHandler::instance()
{
    static QPointer<SearchGlobalHandler> handler;
    if (!handler)
        handler = new SearchGlobalHandler(QCoreApplication::instance());
    return handler;
}

SearchGlobalHandler::SearchGlobalHandler(QObject *parent)
    : QObject(parent)
{
    reset();
    connect(&mTimer, &QTimer::timeout, this, &SearchGlobalHandler::onTimeout);
    mTimer.setSingleShot(true);
    mTimer.setInterval(200);
}

void SearchGlobalHandler::reset()
{
    mCurrentPageKey.clear();
    mPageMatched = false;
    mFocusInResults = false;
    mCriteria = SearchCriteria();
}

void SearchGlobalHandler::setCurrentPage(const QString &key)
{
    mCurrentPageKey = key;
    mFocusInResults = false;
}

void SearchGlobalHandler::selectResult(const QString &key)
{
    mPageMatched = mFound.value(key, false);
    mCurrentPageKey = key;
    const bool wasInResults = mFocusInResults;
    mFocusInResults = true;
    if (!wasInResults) {
        mTimer.stop();
        emit modified();
    }
    emit requestMarkingComponents();
}

void SearchGlobalHandler::activateResults()
{
    mFocusInResults = true;
    emit modified();
    emit selectionResultChanged();
}

void SearchGlobalHandler::stopMarking()
{
    if (!mustMarkComponents())
        return;
    mFocusInResults = false;
    emit modified();
}

void SearchGlobalHandler::focusInResult()
{
    mFocusInResults = true;
    mPageMatched = mFound.value(mCurrentPageKey, false);
    emit requestMarkingComponents();
    emit modified();
}

void SearchGlobalHandler::focusInPage()
{
    if (!mFocusInResults)
        return;
    mFocusInResults = false;
    emit modified();
}

void SearchGlobalHandler::onPageOpened()
{
    mFocusInResults = false;
}

void SearchGlobalHandler::onTimeout()
{
    emit modified();
}

void SearchGlobalHandler::onSearchStarted(const SearchCriteria &criterias)
{
    reset();
    mFound.clear();
    mCriteria = criterias;
    mTimer.start();
}

void SearchGlobalHandler::onSearchFinished()
{
}

void SearchGlobalHandler::onItemFound(const InfoFoundItem &info)
{
    mFound.insert(info.key, info.inContent);
}
