#include "EntitySearchEngine.h"

#include "src/Core/Keywords/FullTextKeywords.h"
#include "src/Core/Keywords/FullTextKeywordsMultiLang.h"
#include "src/Core/Page/Page.h"
#include "src/Core/Page/SnapshotElement.h"
#include "src/Core/Page/SnapshotLocalizedInfos.h"
#include "src/Core/Page/SnapshotLocalizedProperties.h"
#include "src/Core/Project/Project.h"
#include "src/WebSynchronization/OutputFile.h"
#include "src/WebSynchronization/SynchronizationContext.h"
#include "zarncommon/Text/TextStreamUTF8.h"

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

QByteArray EntitySearchEngine::indexJson(SynchronizationContext *context) const
{
    Project *project = context ? context->project() : nullptr;
    QJsonArray pages;
    QMap<QString, QList<int>> words;
    if (project) {
        // Only the pages published on their own are listed: a sub-page has no file of its own.
        // A page number is the page's position in "pages_infos", so that a page left out of the
        // list does not shift the numbers of the pages after it.
        const QStringList keys = project->pageKeys();
        for (const QString &pageKey : keys) {
            SnapshotElement *snapshot = project->getPageSnapshot(pageKey);
            if (!snapshot || !isPublishedIn(project, snapshot, mLang))
                continue;
            const int number = pages.size();
            QJsonObject page;
            page.insert(QStringLiteral("title"), localizedTitle(snapshot, mLang));
            page.insert(QStringLiteral("url"),
                        Page::htmlFilename(snapshot->pageKey(), project, mLang, context->isPreview()));
            pages.append(page);

            if (!snapshot->keywords())
                continue;
            const FullTextKeywords *keywords = snapshot->keywords()->keywordsFor(mLang, false);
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

bool EntitySearchEngine::synchronize(SynchronizationContext *context)
{
    if (!context || !context->project())
        return false;
    OutputFile file;
    if (!openTargetFile(context, file, key()))
        return false;
    const QByteArray json = indexJson(context);
    {
        TextStreamUTF8 stream(&file);
        stream.writeRaw(QString::fromUtf8(json));
    }
    return file.commit();
}
