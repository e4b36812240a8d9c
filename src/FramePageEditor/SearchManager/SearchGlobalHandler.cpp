/*
 * Keeps the state that the search, its result list and the page share: the criteria, the found
 * keys, the current page and whether the focus is in the results. A starting search clears it,
 * each reported page adds a key, and choosing or focusing a result raises the focus flag, which
 * work in the page lowers again. componentMatches() tests one item against the stored criteria.
 * Signals tell listeners when to look at the state again.
 */
#include "SearchGlobalHandler.h"

#include "src/Components/Carousel/DataCompCarousel.h"
#include "src/Components/Carousel/ItemCompCarousel.h"
#include "src/Components/Gallery/DataCompGallery.h"
#include "src/Components/Gallery/ItemCompGallery.h"
#include "src/Components/HtmlCode/ItemCompHtml.h"
#include "src/Core/Entities/EntityRef.h"
#include "src/Core/Entities/Exploration/EntitiesRetreiver.h"
#include "src/Core/Keywords/FullTextIndexationExplorer.h"
#include "src/Core/Keywords/FullTextKeywordsMultiLang.h"
#include "src/Core/Project/Project.h"
#include "src/Elements/DataComponent.h"
#include "src/FrameGalleryManager/EntityRefGallery.h"
#include "src/FrameGalleryManager/GalleryObject.h"
#include "src/FrameManagement_Url/ExplorationCache.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemComponent.h"

#include <QCoreApplication>
#include <QPointer>

namespace {

// The comparison is exact, whereas SearchCriteria::parse() lowers unquoted words: a key with
// capitals is found only when it is typed in quotes.
bool hasReferenceKey(const QList<EntityRef *> &references, const QString &key)
{
    for (const EntityRef *reference : references) {
        if (reference && reference->key() == key)
            return true;
    }
    return false;
}

// The album a gallery or carousel item shows; empty for other items.
QString albumKeyOf(ItemComponent *component)
{
    const EntityRefGallery *gallery = nullptr;
    if (qobject_cast<ItemCompGallery *>(component)) {
        if (auto *data = component->dataAs<DataCompGallery>())
            gallery = data->gallery();
    } else if (qobject_cast<ItemCompCarousel *>(component)) {
        if (auto *data = component->dataAs<DataCompCarousel>())
            gallery = data->gallery();
    }
    return gallery ? gallery->key() : QString();
}

} // namespace

SearchGlobalHandler *SearchGlobalHandler::instance()
{
    // The application object owns the handler. The QPointer turns null when the handler is
    // destroyed with it, and a later call makes a new one instead of returning a dangling pointer.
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

// Leaves the found keys alone; onSearchStarted() clears them separately.
void SearchGlobalHandler::reset()
{
    mCurrentPageKey.clear();
    mPageMatched = false;
    mFocusInResults = false;
    mCriteria = SearchCriteria();
}

// Lowers the focus flag without a signal, unlike focusInPage().
void SearchGlobalHandler::setCurrentPage(const QString &key)
{
    mCurrentPageKey = key;
    mFocusInResults = false;
}

void SearchGlobalHandler::selectResult(const QString &key)
{
    // False both for a page found only by its name and for a key the search did not report.
    mPageMatched = mFound.value(key, false);
    mCurrentPageKey = key;
    const bool wasInResults = mFocusInResults;
    mFocusInResults = true;
    // modified() is emitted only on the way into the results; moving on from one result to the
    // next only asks for the marking. Stopping the timer avoids a second modified() from a search
    // that has just started.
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

// Indexes the tree afresh at each call: sync() leads the explorer through it to collect keywords
// under the item's language, which are then matched in the language of the criteria.
bool SearchGlobalHandler::keywordsMatch(MObject *tree, const QString &lang) const
{
    FullTextKeywordsMultiLang keywords;
    FullTextIndexationExplorer explorer(&keywords);
    explorer.setLang(lang);
    tree->sync(&explorer);
    return keywords.matches(mCriteria.lang, mCriteria.words);
}

// A ":show " search looks only at the first word, and a hit returns at once. A miss does not end
// the test: the words are then tried as keywords, as in a word search.
bool SearchGlobalHandler::componentMatches(ItemGeneric *item) const
{
    if (!item)
        return false;
    auto *component = qobject_cast<ItemComponent *>(item);
    Project *project = Project::instance();
    ExplorationCache cache(project);
    if (mCriteria.mode == SearchCriteria::ShowSearch && !mCriteria.words.isEmpty()) {
        const QString wanted = mCriteria.words.first();
        if (wanted.compare(QLatin1String("html"), Qt::CaseInsensitive) == 0) {
            if (qobject_cast<ItemCompHtml *>(item))
                return true;
        } else if (wanted.compare(QLatin1String("anchor"), Qt::CaseInsensitive) == 0) {
            if (component && component->dataComponent() && component->dataComponent()->isAnchorActive())
                return true;
        } else {
            if (component && component->dataComponent()
                && hasReferenceKey(component->dataComponent()->retrieveEntities(), wanted))
                return true;
            // Also serves items that are not components, whose references can only be reached
            // through their data.
            if (item->data() && hasReferenceKey(EntitiesRetreiver::retrieveFrom(item->data(), &cache), wanted))
                return true;
        }
    }
    if (!component || !component->dataComponent())
        return false;
    // For a gallery or carousel the keywords come from the album it shows. If there is no album or
    // it cannot be loaded, the component's own data is indexed instead.
    const QString albumKey = albumKeyOf(component);
    if (!albumKey.isEmpty()) {
        GalleryObject album;
        if (album.load(albumKey, project))
            return keywordsMatch(&album, component->lang());
    }
    return keywordsMatch(component->dataComponent(), component->lang());
}

void SearchGlobalHandler::stopMarking()
{
    if (!mustMarkComponents())
        return;
    mFocusInResults = false;
    emit modified();
}

// The flag and the match are set before the signals, so that slots called directly already read
// the new state.
void SearchGlobalHandler::focusInResult()
{
    mFocusInResults = true;
    mPageMatched = mFound.value(mCurrentPageKey, false);
    emit requestMarkingComponents();
    emit modified();
}

void SearchGlobalHandler::focusInPage()
{
    // Without this check, each focus change within the page would emit modified() again.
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
    // Must come before the assignment, since it also empties the criteria.
    reset();
    mFound.clear();
    mCriteria = criterias;
    // Delays modified() by 200 ms; a result selected in the meantime stops the timer and emits the
    // signal itself.
    mTimer.start();
}

void SearchGlobalHandler::onSearchFinished()
{
}

void SearchGlobalHandler::onItemFound(const InfoFoundItem &info)
{
    // A page reported again replaces its earlier entry, so the last report decides whether it
    // counts as matched by content.
    mFound.insert(info.key, info.inContent);
}
