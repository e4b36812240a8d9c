/*
 * Loads one page's searchable data from the project and tests it against search words. load()
 * reads the side file, then the stored summary, and the albums last, because the album list comes
 * from the summary's references. matches() then tries these sources in a fixed order and stops at
 * the first that fits.
 */
#include "SearchItem.h"

#include "InfoFoundItem.h"
#include "SearchCriteria.h"
#include "platform/log/Log.h"
#include "src/common/VirtualTreeView/VFileData.h"
#include "src/Core/Keywords/FullTextIndexationExplorer.h"
#include "src/Core/Keywords/FullTextKeywordsMultiLang.h"
#include "src/Core/Page/SnapshotElement.h"
#include "src/Core/Project/Project.h"
#include "src/FrameGalleryManager/EntityRefGallery.h"
#include "src/FrameGalleryManager/GalleryObject.h"

#include <QFile>

SearchItem::SearchItem(const QString &key)
    : mKey(key)
    , mSnapshot(std::make_unique<SnapshotElement>())
{
}

// Defaulted here, where SnapshotElement and GalleryObject are complete types, as the unique_ptr
// members need to delete them.
SearchItem::~SearchItem() = default;

bool SearchItem::load(const QString &key, Project *project)
{
    mKey = key;
    const QString pagePath = project ? project->keyPath(Project::ElementsFolder, key) : QString();
    if (!pagePath.isEmpty())
        readSideFile(VFileData::vdataFilePath(pagePath));
    // Read into a fresh object, so that a failed read leaves the former summary in place. The name
    // lines may already be new by then.
    auto snapshot = std::make_unique<SnapshotElement>();
    if (!snapshot->load(project, key)) {
        SLLOG(LogInfo) << QStringLiteral("can't read snap ") + key;
        return false;
    }
    mSnapshot = std::move(snapshot);
    loadAlbums(project);
    return true;
}

void SearchItem::readSideFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        SLLOG(LogInfo) << QStringLiteral("can't read ") + path;
        return;
    }
    // A shorter file gives empty strings, so mLines still gets two entries; simplified() also
    // strips the line end.
    const QString folder = QString::fromUtf8(file.readLine().simplified());
    const QString title = QString::fromUtf8(file.readLine().simplified());
    mLines = QStringList{folder, title};
}

void SearchItem::loadAlbums(Project *project)
{
    mAlbums.clear();
    const QList<EntityRef *> references = mSnapshot->entities();
    for (EntityRef *reference : references) {
        const auto *gallery = qobject_cast<EntityRefGallery *>(reference);
        if (!gallery)
            continue;
        auto album = std::make_unique<GalleryObject>();
        if (album->load(gallery->key(), project))
            mAlbums.push_back(std::move(album));
    }
}

bool SearchItem::matches(const SearchCriteria &criteria, InfoFoundItem *info) const
{
    if (criteria.words.isEmpty())
        return false;
    bool inContent = true;
    if (!mSnapshot->matches(criteria.lang, criteria.mode, criteria.words)) {
        // For a page titled Contact whose summary lacks the word contact, the name lines match,
        // inContent turns false and the albums are skipped. If the name lines fail too, inContent
        // stays true and the albums decide.
        inContent = !matchesNameLines(criteria.words);
        if (inContent && !matchesAlbums(criteria))
            return false;
    }
    info->key = mKey;
    info->inContent = inContent;
    return true;
}

bool SearchItem::matchesNameLines(const QStringList &words) const
{
    // The words may be spread over both lines: with folder Shop and title Summer shoes, the words
    // shop and summer match although neither line holds both.
    for (const QString &word : words) {
        bool found = false;
        for (const QString &line : mLines)
            found = found || line.contains(word, Qt::CaseInsensitive);
        if (!found)
            return false;
    }
    return true;
}

bool SearchItem::matchesAlbums(const SearchCriteria &criteria) const
{
    if (mAlbums.empty())
        return false;
    // Rebuilt on each search: albums are few and their texts change less than they are read.
    FullTextKeywordsMultiLang keywords;
    FullTextIndexationExplorer explorer(&keywords);
    explorer.setLang(criteria.lang);
    for (const std::unique_ptr<GalleryObject> &album : mAlbums)
        album->sync(&explorer);
    return keywords.matches(criteria.lang, criteria.words);
}
