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

namespace {

// The index of one language, as the compact text of its JSON object.
QByteArray searchIndexJson(Project *project, const QString &lang, bool preview)
{
    QJsonArray pages;
    QMap<QString, QList<int>> words;
    if (project) {
        // Only the pages published on their own are listed: a sub-page has no file of its own.
        // A page number is the page's position in "pages_infos", so that a page left out of the
        // list does not shift the numbers of the pages after it.
        const QStringList keys = project->pageKeys();
        for (const QString &pageKey : keys) {
            SnapshotElement *snapshot = project->getPageSnapshot(pageKey);
            if (!snapshot || !isPublishedIn(project, snapshot, lang))
                continue;
            const int number = pages.size();
            QJsonObject page;
            page.insert(QStringLiteral("title"), localizedTitle(snapshot, lang));
            page.insert(QStringLiteral("url"), Page::htmlFilename(snapshot->pageKey(), project, lang, preview));
            pages.append(page);

            if (!snapshot->keywords())
                continue;
            const FullTextKeywords *keywords = snapshot->keywords()->keywordsFor(lang, false);
            if (!keywords)
                continue;
            for (const QString &word : keywords->words())
                words[word].prepend(number);
        }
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

} // namespace

QByteArray EntitySearchEngine::indexJson(SynchronizationContext *context) const
{
    return searchIndexJson(context ? context->project() : nullptr, mLang, context && context->isPreview());
}

// Reads the page summaries and output names, which the run shares and no longer changes.
std::function<bool()> EntitySearchEngine::detachedWrite(SynchronizationContext *context) const
{
    Project *project = context ? context->project() : nullptr;
    if (!project)
        return {};
    const QString target = OutputPath::resolve(context->rootPath(), key());
    if (target.isEmpty())
        return {};
    const QString lang = mLang;
    const bool preview = context->isPreview();
    return [target, project, lang, preview] {
        return OutputFile::writeText(target, QString::fromUtf8(searchIndexJson(project, lang, preview)));
    };
}

bool EntitySearchEngine::synchronize(SynchronizationContext *context)
{
    const std::function<bool()> write = detachedWrite(context);
    return write && write();
}
