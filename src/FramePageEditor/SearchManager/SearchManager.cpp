/*
 * Searches the pages in a worker thread and hands the outcome back through queued signals. Slots
 * that change a page, the language or the words stop the run, update the state and, if there are
 * words, start again from the first key. Loaded pages stay in mItems between runs, so a later run
 * loads only the keys that have no item yet. A text without words starts no thread:
 * onSearchChanged() emits the public signals itself.
 */
#include "SearchManager.h"

#include "SearchItem.h"
#include "src/Core/Project/Project.h"

#include <QCoreApplication>
#include <QMutexLocker>

SearchManager::SearchManager(QObject *parent, Project *project)
    : QThread(parent)
    , mProject(std::make_unique<Project>())
{
    qRegisterMetaType<InfoFoundItem>("InfoFoundItem");
    qRegisterMetaType<SearchCriteria>("SearchCriteria");
    if (project && project->isOpened())
        mProject->openProject(project->folder(), false);
    // This object lives in the thread that created it, so queued connections make the handlers run
    // there although run() emits from the worker. The arguments travel as copies, which needs the
    // type registration above.
    connect(this, &SearchManager::runStarted, this, &SearchManager::onRunStarted, Qt::QueuedConnection);
    connect(this, &SearchManager::runMatched, this, &SearchManager::keyMatched, Qt::QueuedConnection);
    connect(this, &SearchManager::runFinished, this, &SearchManager::searchFinished, Qt::QueuedConnection);
    // No search may still read files while the program tears down.
    if (QCoreApplication *application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this, &SearchManager::interruptAndWait);
}

SearchManager::~SearchManager()
{
    // The worker uses the items and the private project, so it must have ended before either is
    // destroyed.
    interruptAndWait();
    qDeleteAll(mItems);
    mItems.clear();
    mKeys.clear();
}

void SearchManager::interruptAndWait()
{
    // run() looks at the request only between its steps, so the wait can last as long as loading
    // or matching one page.
    requestInterruption();
    wait();
}

void SearchManager::startIfWords()
{
    if (!mCriteria.words.isEmpty())
        start();
}

void SearchManager::onRunStarted(const SearchCriteria &criteria)
{
    emit searchStarted();
    emit searchStarted(criteria);
}

void SearchManager::setKeys(const QStringList &keys, const QString &lang)
{
    interruptAndWait();
    mKeys = keys;
    mCriteria.lang = lang;
}

void SearchManager::setLang(const QString &lang)
{
    interruptAndWait();
    QMutexLocker locker(&mMutex);
    mCriteria.lang = lang;
    startIfWords();
}

void SearchManager::addNewKey(const QString &key)
{
    interruptAndWait();
    if (!mItems.value(key)) {
        auto *item = new SearchItem(key);
        // The item is kept even when load() fails, so run() does not try this key again;
        // reloadKey() does.
        item->load(key, mProject.get());
        delete mItems.value(key);
        mItems.insert(key, item);
        // A key of the first list may not be loaded yet: it must not be visited twice.
        if (!mKeys.contains(key))
            mKeys.append(key);
    }
    startIfWords();
}

void SearchManager::reloadKey(const QString &key)
{
    interruptAndWait();
    if (SearchItem *item = mItems.value(key))
        item->load(key, mProject.get());
    startIfWords();
}

void SearchManager::removeKey(const QString &key)
{
    interruptAndWait();
    delete mItems.take(key);
    // Also a page no search has reached yet: its summary may outlive it on disk.
    mKeys.removeAll(key);
    startIfWords();
}

void SearchManager::onSearchChanged(const QString &text)
{
    interruptAndWait();
    QMutexLocker locker(&mMutex);
    mCriteria.parse(text);
    if (!mCriteria.words.isEmpty()) {
        start();
        return;
    }
    // A copy, so that a listener which changes the search during the first signal does not alter
    // what the second one carries.
    const SearchCriteria criteria = mCriteria;
    // Listeners may call the slots again, which lock.
    locker.unlock();
    // The stopped run's reports first, so that nothing of it lands after this clearing.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    emit searchStarted();
    emit searchStarted(criteria);
    emit searchFinished();
}

void SearchManager::run()
{
    emit runStarted(mCriteria, QPrivateSignal());
    const QStringList keys = mKeys;
    for (const QString &key : keys) {
        SearchItem *item = mItems.value(key);
        if (!item) {
            item = new SearchItem(key);
            item->load(key, mProject.get());
            mItems.insert(key, item);
        }
        // The item is stored before this check, so a page loaded by an interrupted run need not be
        // loaded again.
        if (isInterruptionRequested())
            break;
        InfoFoundItem info;
        if (item->matches(mCriteria, &info))
            emit runMatched(info, QPrivateSignal());
        if (isInterruptionRequested())
            break;
    }
    // Also sent after an interruption, so that each runStarted is followed by its runFinished.
    emit runFinished(QPrivateSignal());
}
