#include "EntitySearchEngine.h"

#include "src/Core/Keywords/FullTextKeywords.h"
#include "src/Core/Keywords/FullTextKeywordsMultiLang.h"
#include "src/Core/Page/Page.h"
#include "src/Core/Page/SnapshotElement.h"
#include "src/Core/Page/SnapshotLocalizedInfos.h"
#include "src/Core/Page/SnapshotLocalizedProperties.h"
#include "src/Core/Project/Project.h"
#include "src/WebSynchronization/OutputFile.h"
#include "src/WebSynchronization/OutputPath.h"
#include "src/WebSynchronization/SynchronizationContext.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>

#include <memory>

namespace {

QString localizedTitle(SnapshotElement *snapshot, const QString &lang)
{
    SnapshotLocalizedProperties *properties = snapshot->localizedProperties();
    const auto *infos = properties ? qobject_cast<SnapshotLocalizedInfos *>(properties->getLangData(lang, false))
                                   : nullptr;
    return infos ? infos->title() : QString();
}

// A page forced to one of the site's languages is published in that language only, as the
// generation run writes it.
bool isPublishedIn(Project *project, SnapshotElement *snapshot, const QString &lang)
{
    const SnapshotLocalizedProperties *properties = snapshot->localizedProperties();
    const QString forced = properties ? properties->forcedLang() : QString();
    return forced.isEmpty() || forced == lang || !project->langs().contains(forced);
}

// What a visitor reads of the page is its content, not a password form or the under-construction
// notice.
bool isShownToVisitors(const SnapshotElement *snapshot)
{
    return !snapshot->phpExtensionEnabled() && !snapshot->underConstruction();
}

} // namespace

EntitySearchEngine::EntitySearchEngine(const QString &lang, QObject *parent)
    : EntitySynchronisable(parent)
    , mLang(lang)
{
}

QString EntitySearchEngine::key() const
{
    return QStringLiteral("sl_js/slSearchIndex_") + mLang + QStringLiteral(".js");
}

int EntitySearchEngine::version() const
{
    return EntitySynchronisable::version() + 5;
}

QStringList EntitySearchEngine::targetFiles(SynchronizationContext *) const
{
    return {key()};
}

// What the index of one language lists, read on the run's thread: the JSON is built from it
// on any thread.
struct EntitySearchEngine::IndexedPages
{
    // Title, address and words of each listed page, by its position in the list.
    QStringList titles;
    QStringList urls;
    QList<QStringList> words;
};

EntitySearchEngine::IndexedPages EntitySearchEngine::indexedPages(SynchronizationContext *context) const
{
    IndexedPages indexed;
    Project *project = context ? context->project() : nullptr;
    if (!project)
        return indexed;
    // Only the pages published on their own are listed: a sub-page has no file of its own.
    // A page number is the page's position in "pages_infos", so that a page left out of the
    // list does not shift the numbers of the pages after it. The index is readable by anyone:
    // a page that visitors do not see, behind a password or showing only the under-construction
    // notice, is left out, its title, address and words with it. Leaving it out changes the
    // listed files, so the index is written again when the page is hidden or shown.
    const QStringList keys = project->pageKeys();
    for (const QString &pageKey : keys) {
        SnapshotElement *snapshot = project->getPageSnapshot(pageKey);
        if (!snapshot || !isShownToVisitors(snapshot) || !isPublishedIn(project, snapshot, mLang))
            continue;
        indexed.titles << localizedTitle(snapshot, mLang);
        indexed.urls << Page::htmlFilename(snapshot->pageKey(), project, mLang, context->isPreview());
        const FullTextKeywords *keywords = snapshot->keywords() ? snapshot->keywords()->keywordsFor(mLang, false) : nullptr;
        indexed.words << (keywords ? keywords->words() : QStringList());
    }
    return indexed;
}

void EntitySearchEngine::setModificationIdFrom(SynchronizationContext *context)
{
    const IndexedPages indexed = indexedPages(context);
    QStringList listed;
    for (int number = 0; number < indexed.urls.size(); ++number)
        listed << indexed.urls.at(number) << indexed.titles.at(number);
    setModificationId(modificationIdOf(listed));
}

QByteArray EntitySearchEngine::indexJson(const IndexedPages &indexed)
{
    QJsonArray pages;
    for (int number = 0; number < indexed.titles.size(); ++number) {
        QJsonObject page;
        page.insert(QStringLiteral("title"), indexed.titles.at(number));
        page.insert(QStringLiteral("url"), indexed.urls.at(number));
        pages.append(page);
    }
    QMap<QString, QList<int>> words;
    for (int number = 0; number < indexed.words.size(); ++number) {
        for (const QString &word : indexed.words.at(number))
            words[word].prepend(number);
    }
    QJsonObject index;
    for (auto it = words.cbegin(); it != words.cend(); ++it) {
        QJsonArray numbers;
        for (const int number : it.value())
            numbers.append(number);
        index.insert(it.key(), numbers);
    }
    QJsonObject root;
    root.insert(QStringLiteral("pages_infos"), pages);
    root.insert(QStringLiteral("word_index"), index);
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

QByteArray EntitySearchEngine::indexJson(SynchronizationContext *context) const
{
    return indexJson(indexedPages(context));
}

// The pages are read here, on the run's thread; the index is built and written by the work.
std::function<bool()> EntitySearchEngine::detachedWrite(SynchronizationContext *context) const
{
    if (!context || !context->project())
        return {};
    const QString target = OutputPath::resolve(context->rootPath(), key());
    if (target.isEmpty())
        return {};
    const auto indexed = std::make_shared<const IndexedPages>(indexedPages(context));
    return [target, indexed] { return OutputFile::writeText(target, QString::fromUtf8(indexJson(*indexed))); };
}

bool EntitySearchEngine::synchronize(SynchronizationContext *context)
{
    const std::function<bool()> write = detachedWrite(context);
    return write && write();
}
