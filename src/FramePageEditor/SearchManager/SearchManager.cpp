#include "SearchManager.h"

#include "SearchItem.h"
#include "src/Core/Project/Project.h"

#include <QMutexLocker>

SearchManager::SearchManager(QObject *parent, Project *project)
    : QThread(parent)
    , mProject(std::make_unique<Project>())
{
    qRegisterMetaType<InfoFoundItem>("InfoFoundItem");
    qRegisterMetaType<SearchCriteria>("SearchCriteria");
    if (project && project->isOpened())
        mProject->openProject(project->folder(), false);
}

SearchManager::~SearchManager()
{
    interruptAndWait();
    qDeleteAll(mItems);
    mItems.clear();
    mKeys.clear();
}

void SearchManager::interruptAndWait()
{
    requestInterruption();
    wait();
}

void SearchManager::startIfWords()
{
    if (!mCriteria.words.isEmpty())
        start();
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
        item->load(mProject.get());
        mItems.insert(key, item);
        mKeys.append(key);
    }
    startIfWords();
}

void SearchManager::reloadKey(const QString &key)
{
    interruptAndWait();
    if (SearchItem *item = mItems.value(key))
        item->load(mProject.get());
    startIfWords();
}

void SearchManager::removeKey(const QString &key)
{
    interruptAndWait();
    if (SearchItem *item = mItems.take(key)) {
        delete item;
        mKeys.removeAll(key);
    }
    startIfWords();
}

void SearchManager::onSearchChanged(const QString &text)
{
    interruptAndWait();
    QMutexLocker locker(&mMutex);
    mCriteria.parse(text);
    if (mCriteria.words.isEmpty()) {
        emit searchStarted();
        emit searchStarted(mCriteria);
        emit searchFinished();
        return;
    }
    start();
}

void SearchManager::run()
{
    emit searchStarted();
    emit searchStarted(mCriteria);
    const QStringList keys = mKeys;
    for (const QString &key : keys) {
        SearchItem *item = mItems.value(key);
        if (!item) {
            item = new SearchItem(key);
            item->load(mProject.get());
            mItems.insert(key, item);
        }
        if (isInterruptionRequested())
            break;
        InfoFoundItem info;
        if (item->matches(mCriteria, &info))
            emit keyMatched(info);
        if (isInterruptionRequested())
            break;
    }
    emit searchFinished();
}
