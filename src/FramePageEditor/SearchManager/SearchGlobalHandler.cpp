#include "SearchGlobalHandler.h"

#include "src/Core/Entities/EntityRef.h"
#include "src/Elements/DataComponent.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemComponent.h"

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

bool SearchGlobalHandler::matchesItem(ItemGeneric *item) const
{
    auto *component = qobject_cast<ItemComponent *>(item);
    DataComponent *data = component ? component->dataComponent() : nullptr;
    if (!data || mCriteria.words.isEmpty())
        return false;
    if (mCriteria.mode == SearchCriteria::ShowSearch) {
        const QString wanted = mCriteria.words.first();
        if (wanted == QLatin1String("html"))
            return ItemGeneric::classKey(item->dataClassNameString()).compare(QLatin1String("HtmlCode"),
                                                                              Qt::CaseInsensitive) == 0;
        if (wanted == QLatin1String("anchor"))
            return data->isAnchorActive();
        const QList<EntityRef *> refs = data->retrieveEntities();
        for (const EntityRef *ref : refs) {
            if (ref->key() == wanted)
                return true;
        }
        return false;
    }
    const LocalizedData *text = data->getLangData(mCriteria.lang);
    if (!text)
        return false;
    const QString content = text->fullTextContent().toLower();
    for (const QString &word : mCriteria.words) {
        if (!content.contains(word.toLower()))
            return false;
    }
    return true;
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
