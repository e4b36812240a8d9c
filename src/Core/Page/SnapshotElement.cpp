/*
 * Keeps a page's summary: it stores and loads it, tells whether it still matches its page, and
 * answers questions about references, inclusions and search words from it. Freshness is judged in
 * two ways: by comparing with a page that has been read, or by comparing a stored file stamp
 * without reading the page. The gathering information and the stamp are set separately, and the
 * stamp checks need both. Questions about included pages go through the project's snapshots and
 * guard against inclusion cycles.
 */
#include "SnapshotElement.h"

#include "MObject/MObjectContext.h"
#include "Page.h"
#include "SnapshotLocalizedProperties.h"
#include "src/Components/Shop/DataCompShop.h"
#include "src/Core/Entities/EntityPageInclusion.h"
#include "src/Core/Entities/EntitySynchronisable/EntitySynchronisable.h"
#include "src/Core/Entities/EntityRefImage.h"
#include "src/Core/Entities/Exploration/EntityExplorer.h"
#include "src/Core/Keywords/FullTextKeywordsMultiLang.h"
#include "src/Core/Project/Project.h"
#include "src/Elements/DataComponentSynchronizable.h"
#include "src/WebSynchronization/SynchronizationContext.h"

#include <QFile>
#include <QFileInfo>

#include <charconv>

#include <sys/stat.h>

namespace {

// Follows the inclusions of a snapshot, each reachable snapshot once.
void collectIncludedSnapshots(const SnapshotElement *snapshot, Project *project, QList<SnapshotElement *> &found)
{
    // The list found is both the result and the record of visited snapshots. Adding a snapshot
    // before descending into it is what ends a cycle. The starting snapshot is not entered
    // beforehand, so a cycle can add it to its own result.
    const QList<EntityPageInclusion *> inclusions = snapshot->pageInclusions();
    for (const EntityPageInclusion *inclusion : inclusions) {
        SnapshotElement *included = project->getPageSnapshot(inclusion->key());
        if (!included || found.contains(included))
            continue;
        found << included;
        collectIncludedSnapshots(included, project, found);
    }
}

} // namespace

// Both sub-objects take this snapshot as parent, so Qt deletes them with it.
SnapshotElement::SnapshotElement(QObject *parent)
    : MObject(parent)
    , mLocalizedProperties(new SnapshotLocalizedProperties(this))
    , mKeywords(new FullTextKeywordsMultiLang(this))
{
}

SnapshotElement::~SnapshotElement() = default;

void SnapshotElement::sync(MObjectContext *context)
{
    MObject::sync(context);
    context->sync(QStringLiteral("page_version"), mPageVersion);
    context->sync(QStringLiteral("enable_PHP_extension"), mPhpExtension);
    context->sync(QStringLiteral("creation"), mCreation);
    context->sync(QStringLiteral("modification"), mModification);
    context->sync(QStringLiteral("under_construction"), mUnderConstruction);
    context->sync(QStringLiteral("ignore_search_engine"), mIgnoreSearchEngine);
    context->sync(QStringLiteral("page_key"), mPageKey);
    context->sync(QStringLiteral("html_name"), mHtmlName);
    context->sync(QStringLiteral("localized_props"), mLocalizedProperties);
    context->sync(QStringLiteral("ft_keywords"), mKeywords);
    context->sync(QStringLiteral("entities_page"), mPageEntities);
    context->sync(QStringLiteral("entities_page_properties"), mPagePropertiesEntities);
    context->sync(QStringLiteral("used_comp_classnames"), mUsedComponentClassNames);
    context->sync(QStringLiteral("has_anchor"), mHasAnchor);
    // The version starts at 0, so a snapshot for which it was neither synced nor set by
    // setGatheringInfo does not count as having gathering information.
    context->sync(QStringLiteral("summary_version"), mSummaryVersion);
    context->sync(QStringLiteral("shop_kind"), mShopKind);
    context->sync(QStringLiteral("marketplace_first"), mMarketplaceFirst);
    context->sync(QStringLiteral("file_components"), mFileComponents);
    context->sync(QStringLiteral("page_stamp"), mPageStamp);
    context->sync(QStringLiteral("page_digest"), mPageDigest);
}

void SnapshotElement::setGatheringInfo(const Page *page)
{
    // A null page leaves the earlier information as it was.
    if (page)
        setGatheringInfo(page->components(), page->contentDigest());
}

void SnapshotElement::setGatheringInfo(const QList<DataComponent *> &components, const QString &pageDigest)
{
    // Everything gathered before is replaced, so the call can be repeated on one snapshot. The
    // page stamp is not touched here; the caller sets it through setPageStamp.
    mSummaryVersion = CurrentSummaryVersion;
    mPageDigest = pageDigest;
    mShopKind = NoShopKind;
    mMarketplaceFirst = false;
    mFileComponents.clear();
    // Two flags are needed because the two answers may come from different components. With a shop
    // of another type followed by a marketplace shop, mShopKind stays NoShopKind while
    // mMarketplaceFirst becomes true. With an embedded shop followed by a marketplace one, the
    // kind is EmbeddedShopKind and mMarketplaceFirst stays false.
    bool shopSeen = false;
    bool knownShopSeen = false;
    for (DataComponent *component : components) {
        if (const auto *shop = qobject_cast<const DataCompShop *>(component)) {
            const bool marketplace = shop->typeShop() == DataCompShop::MarketplaceShop;
            const bool embedded = shop->typeShop() == DataCompShop::EmbeddedShop;
            // The first shop component decides the page's kind; a type other than 0 or 1
            // leaves the page's key to decide.
            if (!shopSeen)
                mShopKind = marketplace ? MarketplaceShopKind : embedded ? EmbeddedShopKind : NoShopKind;
            shopSeen = true;
            if (!knownShopSeen && (marketplace || embedded)) {
                knownShopSeen = true;
                mMarketplaceFirst = marketplace;
            }
        }
        auto *producer = qobject_cast<DataComponentSynchronizable *>(component);
        if (!producer)
            continue;
        // The units are made only to see whether there are any. They belong to this method, which
        // deletes them once the component's id is noted.
        const QList<EntitySynchronisable *> units = producer->synchronizableEntities(nullptr);
        if (!units.isEmpty())
            mFileComponents << producer->unidComp();
        qDeleteAll(units);
    }
}

QString SnapshotElement::fileStamp(const QString &path)
{
    struct stat info {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &info) != 0)
        return QString();
    // The seconds are widened to 64 bits before the multiplication, which would overflow a 32-bit
    // type. Inode 42, size 1000 and a time of 5 s and 7 ns give "42:1000:5000000007".
    const qint64 nanoseconds = qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    return QStringLiteral("%1:%2:%3").arg(quint64(info.st_ino)).arg(qint64(info.st_size)).arg(nanoseconds);
}

bool SnapshotElement::describesPageFile(const QString &path) const
{
    // The test for an empty stamp matters: fileStamp returns an empty string for a file it cannot
    // stat, and two empty strings would otherwise count as a match.
    return hasGatheringInfo() && !mPageStamp.isEmpty() && mPageStamp == fileStamp(path);
}

bool SnapshotElement::describesPageStamp(const QString &stamp) const
{
    // Unlike describesPageFile, this does not touch the disk: the caller brings a stamp taken
    // earlier. It also asks for a digest.
    return hasGatheringInfo() && !mPageStamp.isEmpty() && mPageStamp == stamp && !mPageDigest.isEmpty();
}

QString SnapshotElement::filePath(const Project *project, const QString &pagePathOrKey)
{
    const QFileInfo page(pagePathOrKey);
    // Only the last folder of the path counts, so a full path and a key lead to the same file:
    // "pages/home.xml" gives "pages/snaps/snap_home.xml" under the elements folder. A bare
    // "home.xml" has the folder "." and gets an empty path.
    const QString folder = QFileInfo(page.path()).fileName();
    if (folder.isEmpty() || folder == QLatin1String(".") || folder == QLatin1String(".."))
        return QString();
    // No separator is added after the built path, so it has to end in one. Only the last suffix is
    // dropped: "a.b.xml" becomes "snap_a.b.xml".
    return Project::buildPath(project, Project::ElementsFolder) + folder + QStringLiteral("/snaps/snap_")
        + page.completeBaseName() + QStringLiteral(".xml");
}

bool SnapshotElement::load(const Project *project, const QString &key)
{
    // The key is checked before a path is built from it.
    if (!project || !project->isOpened() || !Project::isSafeKey(key))
        return false;
    if (!MObject::load(filePath(project, key)))
        return false;
    // Set after loading, because sync also covers page_key and would overwrite a key set earlier.
    mPageKey = key;
    return true;
}

int SnapshotElement::storedPageVersion(quint64 pageVersion)
{
    // A counter of 4294967301 is stored as 5, and 4294967295 as -1. A page's version must pass
    // through here before it is compared with a stored one.
    return static_cast<int>(static_cast<quint32>(pageVersion & 0xffffffffULL));
}

QString SnapshotElement::pageStateOf(const Page *page)
{
    return page ? pageStateOf(storedPageVersion(page->version()), page->contentDigest()) : QString();
}

QString SnapshotElement::pageStateOf(int version, const QString &digest)
{
    // The longest int, -2147483648, takes 11 characters, so 16 are enough. std::to_chars writes no
    // terminating zero, hence the length taken from its end pointer. Version 7 with digest "abc"
    // gives "7:abc"; an unknown digest leaves "7:".
    char number[16];
    const auto end = std::to_chars(number, number + sizeof number, version).ptr;
    QString state;
    state.reserve(int(end - number) + 1 + digest.size());
    return state.append(QLatin1String(number, int(end - number))).append(QLatin1Char(':')).append(digest);
}

bool SnapshotElement::isMadeFrom(const Page *page, Project *project) const
{
    // The checks run from the cheapest to the dearest, and the page's picture keys are asked for
    // only when the snapshot has pictures of its own.
    if (!page || mPageVersion != storedPageVersion(page->version()))
        return false;
    const QDateTime pageTime = page->modificationTime();
    if (pageTime.isValid() && mModification.isValid() && pageTime.toSecsSinceEpoch() != mModification.toSecsSinceEpoch())
        return false;
    const QMap<QString, QStringList> own = imageKeysBySource(imageRefs());
    if (own.isEmpty())
        return true;
    const QMap<QString, QStringList> written = page->imageKeysBySource(project);
    for (auto it = own.cbegin(); it != own.cend(); ++it) {
        const auto found = written.constFind(it.key());
        // A picture that only one side names does not count against the snapshot. For a shared one
        // the whole lists are compared, so their order and number of entries matter.
        if (found != written.cend() && found.value() != it.value())
            return false;
    }
    return true;
}

QMap<QString, QStringList> SnapshotElement::imageKeysBySource(const QList<EntityRefImage *> &references)
{
    QMap<QString, QStringList> keys;
    // One picture used several times keeps one entry for each use, duplicates included. Sorting
    // makes the lists comparable whatever the order of the references.
    for (const EntityRefImage *image : references)
        keys[image->key()] << image->entityKey();
    for (QStringList &list : keys)
        list.sort();
    return keys;
}

bool SnapshotElement::isSubPage() const
{
    return Page::isSubPageKey(mPageKey);
}

QString SnapshotElement::htmlFilename(Project *project, const QString &lang, bool preview) const
{
    return Page::htmlFilename(mPageKey, project, lang, preview);
}

QList<EntityRef *> SnapshotElement::entities() const
{
    // The order matters to callers: imageRefs, imageKeys and pageInclusions all keep it.
    return mPageEntities.list() + mPagePropertiesEntities.list();
}

QList<EntityRefImage *> SnapshotElement::imageRefs() const
{
    QList<EntityRefImage *> images;
    const QList<EntityRef *> all = entities();
    for (EntityRef *reference : all) {
        if (auto *image = qobject_cast<EntityRefImage *>(reference))
            images << image;
    }
    return images;
}

QStringList SnapshotElement::imageKeys() const
{
    QStringList keys;
    const QList<EntityRefImage *> images = imageRefs();
    for (const EntityRefImage *image : images)
        keys << image->entityKey();
    return keys;
}

FullTextKeywords *SnapshotElement::fullTextKeywords(const QString &lang) const
{
    return mKeywords->keywordsFor(lang, false);
}

QList<EntityPageInclusion *> SnapshotElement::pageInclusions() const
{
    QList<EntityPageInclusion *> inclusions;
    const QList<EntityRef *> all = entities();
    for (EntityRef *reference : all) {
        if (auto *inclusion = qobject_cast<EntityPageInclusion *>(reference))
            inclusions << inclusion;
    }
    return inclusions;
}

QStringList SnapshotElement::includedPageKeys() const
{
    QStringList keys;
    const QList<EntityPageInclusion *> inclusions = pageInclusions();
    for (const EntityPageInclusion *inclusion : inclusions)
        keys << inclusion->key();
    return keys;
}

QStringList SnapshotElement::includedPagesRecursive(Project *project, QSet<QString> &seen) const
{
    const QStringList direct = includedPageKeys();
    // Direct keys are listed even when already seen; seen only stops a page from being expanded
    // twice. If A includes B and C, and both include D, the result is B, C, D, D. A caller that
    // needs each key once has to remove duplicates.
    QStringList result = direct;
    for (const QString &key : direct) {
        if (seen.contains(key))
            continue;
        seen.insert(key);
        // A page without a snapshot, or a null project, adds nothing further, but the key itself
        // stays in the result.
        if (const SnapshotElement *included = project ? project->getPageSnapshot(key) : nullptr)
            result << included->includedPagesRecursive(project, seen);
    }
    return result;
}

QList<SnapshotElement *> SnapshotElement::includedSnapshots(SynchronizationContext *context) const
{
    QList<SnapshotElement *> found;
    // Without a context or project no inclusion can be followed, and the list is empty.
    Project *project = context ? context->project() : nullptr;
    if (project)
        collectIncludedSnapshots(this, project, found);
    return found;
}

QList<SnapshotElement *> SnapshotElement::withIncludedSnapshots(SynchronizationContext *context, bool followIncluded)
{
    QList<SnapshotElement *> snapshots{this};
    if (!followIncluded)
        return snapshots;
    // An inclusion cycle leads back to this page: it is listed once.
    const QList<SnapshotElement *> included = includedSnapshots(context);
    for (SnapshotElement *snapshot : included) {
        if (snapshot != this)
            snapshots << snapshot;
    }
    return snapshots;
}

bool SnapshotElement::usesEntityClass(SynchronizationContext *context, const char *className,
                                       bool followIncluded) const
{
    const QList<EntityRef *> all = entities();
    for (const EntityRef *reference : all) {
        // The class is matched by its Qt meta-object name, so references of derived classes count
        // as well.
        if (reference->inherits(className))
            return true;
    }
    if (!followIncluded)
        return false;
    const QList<SnapshotElement *> included = includedSnapshots(context);
    for (const SnapshotElement *snapshot : included) {
        // The list already holds the indirectly included snapshots, so each is asked about its own
        // references only. Passing true here would walk the inclusions again and would not end on
        // a cycle.
        if (snapshot->usesEntityClass(context, className, false))
            return true;
    }
    return false;
}

void SnapshotElement::exploreList(EntityExplorer *explorer, const MObjectContainer<EntityRef> &list)
{
    if (!explorer)
        return;
    // The explorer is told which summary the references come from before it receives them, and
    // that is cleared after the last one so that it does not carry over to later references.
    explorer->setCurrentSummary(this, mPageKey);
    const QList<EntityRef *> references = list.list();
    for (EntityRef *reference : references)
        explorer->handleEntityRef(reference);
    explorer->clearCurrentSummary();
}

void SnapshotElement::exploreEntitiesPage(EntityExplorer *explorer)
{
    exploreList(explorer, mPageEntities);
}

void SnapshotElement::exploreEntitiesPageProperties(EntityExplorer *explorer)
{
    exploreList(explorer, mPagePropertiesEntities);
}

bool SnapshotElement::matches(const QString &lang, int mode, const QStringList &searchWords) const
{
    // The indexed words are tried first, in any mode; the special words below only add to what
    // they find.
    if (mKeywords->matches(lang, searchWords))
        return true;
    if (mode != 2 || searchWords.size() != 1)
        return false;
    const QString &word = searchWords.first();
    // The two reserved words give their answer at once, so a reference whose key is "html" or
    // "anchor" is not looked up by that key. The comparisons here, like that of the reference key
    // below, are exact and respect case.
    if (word == QLatin1String("html"))
        return mUsedComponentClassNames.contains(QStringLiteral("DataCompHtml"));
    if (word == QLatin1String("anchor"))
        return mHasAnchor;
    const QList<EntityRef *> all = entities();
    for (const EntityRef *reference : all) {
        if (reference->key() == word)
            return true;
    }
    return false;
}
