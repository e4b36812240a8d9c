/*
 * Writes a page's documents and CSS files, one set per language variant, and works out the id that
 * tells whether the page is up to date. setListedState makes that id from the snapshot before the
 * run. synchronize then writes the variants in turn, while synchronizeItem installs a page context
 * that the writers read and report into. Those reports are merged over the variants, and at the
 * end they decide between a fresh id and -1. The CSS of the current variant is cached between its
 * document and its CSS file, and dropped before the next variant.
 */
#include "EntityPage.h"

#include "EntityFileStatic.h"
#include "platform/log/Log.h"
#include "src/ComponentHtmlGeneration/IndentedTextWriter.h"
#include "src/ComponentHtmlGeneration/PageCssOptimizer.h"
#include "src/Core/Entities/EntityRefPage.h"
#include "src/Core/Entities/Exploration/EntityExplorer.h"
#include "src/Core/Page/Page.h"
#include "src/Core/Page/SnapshotElement.h"
#include "src/Core/Project/Project.h"
#include "src/Core/Project/ProjectLocalizationProperties.h"
#include "src/FrameSocial/SocialSettings.h"
#include "src/WebSynchronization/OutputFile.h"
#include "src/WebSynchronization/PageSynchroContext.h"
#include "src/WebSynchronization/PublicationSettings/PublicationSettings.h"
#include "src/WebSynchronization/SynchronizationContext.h"

namespace {

// Clears the run's current page when the variant is done, also on an early return.
class CurrentPageGuard
{
public:
    CurrentPageGuard(SynchronizationContext *context, PageSynchroContext *page)
        : mContext(context)
    {
        // The context must not be null, which synchronizeItem checks first. The destructor sets
        // null instead of the former page, so these guards must not be nested.
        mContext->setPageSynchroContext(page);
    }
    ~CurrentPageGuard() { mContext->setPageSynchroContext(nullptr); }

private:
    SynchronizationContext *mContext;
};

// The keys of the pages that the walked references link to.
class LinkedPagesExplorer : public EntityExplorer
{
public:
    void handleEntityRef(EntityRef *entity) override
    {
        // References of other kinds and page references without a key are passed over. Duplicates
        // may stay, since setListedState removes them.
        if (qobject_cast<EntityRefPage *>(entity) && !entity->key().isEmpty())
            keys << entity->key();
    }

    QStringList keys;
};

} // namespace

EntityPage::EntityPage(const QList<Variant> &variants, QObject *parent)
    : EntitySynchronisable(parent)
    , mVariants(variants)
{
}

EntityPage::~EntityPage() = default;

void EntityPage::setListedState(SynchronizationContext *context, SnapshotElement *snapshot,
                                const QStringList &siteLinkedPages)
{
    mLinkedPageFiles.clear();
    mListedSubPages.clear();
    mListedId.reset();
    if (!context || !snapshot) {
        // With nothing to list, the id is 0 and mListedId stays unset, so synchronize later has no
        // listed id to compare with.
        setModificationId(0);
        return;
    }
    QStringList linked = siteLinkedPages;
    const QList<SnapshotElement *> snapshots = snapshot->withIncludedSnapshots(context, true);
    for (const SnapshotElement *page : snapshots) {
        // The page's own state goes into the id separately, so it is kept out of the sub pages.
        // Its links are still collected below, like those of the included pages.
        if (page != snapshot)
            mListedSubPages.insert(page->pageKey(), page->pageState());
        const QList<EntityRef *> references = page->entities();
        for (const EntityRef *reference : references) {
            if (qobject_cast<const EntityRefPage *>(reference) && !reference->key().isEmpty())
                linked << reference->key();
        }
    }
    if (!linked.isEmpty()) {
        // Sorting and removing duplicates keeps the id independent of the order in which links are
        // found: b, a, b becomes a, b.
        linked.sort();
        linked.removeDuplicates();
        mLinkedPageFiles = publishedPageFiles(context->project(), linked);
    }
    // mLinkedPageFiles must be filled by now, because modificationIdOfState reads it.
    mListedId = modificationIdOfState(snapshot->pageState(), mListedSubPages);
    setModificationId(*mListedId);
}

int EntityPage::modificationIdOfState(const QString &state, const QMap<QString, QString> &subPages) const
{
    // QMap iterates in key order, so equal maps give equal lists. State s1 with sub pages a at 1
    // and b at 2 and the linked file x.html gives s1, a, 1, b, 2, an empty text, x.html.
    QStringList sources{state};
    for (auto it = subPages.cbegin(); it != subPages.cend(); ++it)
        sources << it.key() << it.value();
    // An empty text ends the sub pages: the linked files that follow never read as one.
    sources << QString();
    return modificationIdOf(sources + mLinkedPageFiles);
}

QStringList EntityPage::pagesLinkedBySite(Project *project)
{
    if (!project)
        return QStringList();
    LinkedPagesExplorer explorer;
    project->exploreEntities(&explorer, Project::ExploreProject, QStringList());
    return explorer.keys;
}

QString EntityPage::key() const
{
    // Page p.xml with the variants index.html in en and fr.html in fr gets the key
    // p.xml_index.html_en/fr.html_fr. Adding, removing or reordering variants therefore changes
    // the key.
    QStringList parts;
    for (const Variant &variant : mVariants)
        parts << variant.first + QLatin1Char('_') + variant.second;
    return mPageKey + QLatin1Char('_') + parts.join(QLatin1Char('/'));
}

int EntityPage::version() const
{
    return EntitySynchronisable::version() + 177;
}

QStringList EntityPage::targetFiles(SynchronizationContext *) const
{
    QStringList files;
    for (const Variant &variant : mVariants) {
        files << variant.first << EntityFileStatic::publishedFileName(pageCssFileName(mPageKey, variant.second));
        // This list relies on the flag from setHasShopContent, whereas writeVariant asks the page
        // itself, so the two have to agree.
        if (mHasShopContent)
            files << shopContentFileName(variant.second);
    }
    return files;
}

bool EntityPage::synchronize(SynchronizationContext *context)
{
    // The reports below are gathered over all variants of one call, so whatever an earlier call
    // left is cleared first. A failing variant returns before the id is touched.
    mWrittenStates.clear();
    mReadSubPages.clear();
    mSubPageReadTwice = false;
    mMadeMissingImage = false;
    mMissingPictures.clear();
    mLeftOutAlbumPhotos = false;
    mAwaitsMissingPictures = false;
    for (int index = 0; index < mVariants.size(); ++index) {
        if (!synchronizeItem(context, mVariants.at(index), index))
            return false;
    }
    // The log records what was written, named by the page and sub pages read. One written from
    // two states, naming a picture that only this run's index holds, writing otherwise once a
    // missing picture's file is back, or read at another state than listed stays stale for the
    // next run: a part of the document (its album links) comes from the listed snapshot. So does
    // one written without an album photo whose file is missing, to show it once it is back.
    if (mMadeMissingImage || mAwaitsMissingPictures || mLeftOutAlbumPhotos || mSubPageReadTwice
        || mWrittenStates.size() > 1) {
        // Listed ids are compared with this one, and -1 marks the page as stale.
        setModificationId(-1);
    } else if (mWrittenStates.size() == 1) {
        // States read during the run replace the listed ones, and a listed sub page that was not
        // read keeps its listed state. If the page was listed at s1 but read at s2, the ids
        // normally differ and -1 is set.
        QMap<QString, QString> subPages = mListedSubPages;
        for (auto it = mReadSubPages.cbegin(); it != mReadSubPages.cend(); ++it)
            subPages.insert(it.key(), it.value());
        const int written = modificationIdOfState(*mWrittenStates.cbegin(), subPages);
        setModificationId(mListedId && *mListedId != written ? -1 : written);
    }
    return true;
}

void EntityPage::setPageInfo(const QString &pageKey, const QString &htmlFileName)
{
    mPageKey = pageKey;
    mHtmlFileName = htmlFileName;
}

bool EntityPage::synchronizeItem(SynchronizationContext *context, const Variant &variant, int index)
{
    if (!context)
        return false;
    Page *page = context->page(mPageKey);
    if (!page) {
        SLLOG(LogInfo) << QStringLiteral("can't read page ") + mPageKey;
        return false;
    }
    Project *project = context->project();
    // This context lives on the stack for a single variant. It carries the language and target to
    // the writers and brings back what they noticed about pictures and sub pages.
    PageSynchroContext pageContext;
    pageContext.lang = variant.second;
    pageContext.webMessagesLang = project && project->localizationProperties()
                                      ? project->localizationProperties()->webMessagesLang(variant.second)
                                      : QString();
    pageContext.variantIndex = index;
    pageContext.page = page;
    pageContext.pageKey = mPageKey;
    pageContext.snapshot = context->pageSnapshot(mPageKey);
    pageContext.targetFile = variant.first;
    pageContext.shopContentPass = false;

    // Recorded before writing, so synchronize sees it if the page was loaded at different states
    // for two variants.
    mWrittenStates.insert(SnapshotElement::pageStateOf(page));
    // Declared after pageContext and therefore destroyed before it, so the run never keeps a
    // pointer to a dead page context.
    const CurrentPageGuard current(context, &pageContext);
    // A picture that could not be made fails the page as its own write would.
    const bool written = writeVariant(context, variant) && !pageContext.missingImageFailed;
    mMadeMissingImage = mMadeMissingImage || pageContext.madeMissingImage;
    mLeftOutAlbumPhotos = mLeftOutAlbumPhotos || pageContext.leftOutAlbumPhotos;
    mAwaitsMissingPictures = mAwaitsMissingPictures || pageContext.awaitsMissingPictures;
    // A picture stays true only if every variant that reported it did so with true. An unknown key
    // starts as true, so true followed by false ends as false, whatever the order.
    for (auto it = pageContext.missingPictures.cbegin(); it != pageContext.missingPictures.cend(); ++it)
        mMissingPictures[it.key()] = mMissingPictures.value(it.key(), true) && it.value();
    mSubPageReadTwice = mSubPageReadTwice || pageContext.subPageReadTwice();
    const QMap<QString, QString> &subPages = pageContext.subPagesRead();
    for (auto it = subPages.cbegin(); it != subPages.cend(); ++it) {
        // subPageReadTwice covers reads within one variant. This comparison finds a sub page that
        // changed between two variants.
        const auto known = mReadSubPages.constFind(it.key());
        if (known != mReadSubPages.cend() && known.value() != it.value())
            mSubPageReadTwice = true;
        mReadSubPages.insert(it.key(), it.value());
    }
    // The cache has to go between variants: the next one may have the same number of CSS blocks in
    // another language, and the count alone would not reveal it.
    mPageCssRules.reset();
    mPageCssBlocks = -1;
    mPageCssFile.reset();
    return written;
}

bool EntityPage::writeVariant(SynchronizationContext *context, const Variant &)
{
    PageSynchroContext *pageContext = context->pageSynchroContext();
    pageContext->shopContentPass = false;
    // The CSS file follows the document, so blocks added while the document was written are
    // noticed by pageCssRules. The first failure ends the variant.
    if (!writeDocument(context) || !writePageCss(context))
        return false;
    Page *page = pageContext->page;
    if (!Page::isShopPageKey(mPageKey) || !page || !page->hasEmbeddedShop())
        return true;
    // The flag makes writeDocument choose the shop content file. It is set back to false at the
    // start of each variant.
    pageContext->shopContentPass = true;
    return writeDocument(context);
}

bool EntityPage::isPartialDocument(SynchronizationContext *, bool) const
{
    return false;
}

QString EntityPage::publicUrl(SynchronizationContext *context, bool absolute) const
{
    const PageSynchroContext *pageContext = context ? context->pageSynchroContext() : nullptr;
    const QString file = pageContext ? pageContext->targetFile : QString();
    Project *project = context ? context->project() : nullptr;
    // The relative name is the variant's main document, even during the shop content pass. With an
    // empty public address, an absolute request gives that same relative name.
    if (!absolute || !project)
        return file;
    QString address = project->publicationSettings().serverSettings().publicFullAdress();
    if (!address.isEmpty() && !address.endsWith(QLatin1Char('/')))
        address += QLatin1Char('/');
    return address + file;
}

bool EntityPage::hasSocialBar(SynchronizationContext *context) const
{
    Project *project = context ? context->project() : nullptr;
    SocialSettings *social = project ? project->socialSettings() : nullptr;
    return social && social->barOnAllSite() && !social->components().list().isEmpty();
}

QString EntityPage::pageCssFileName(const QString &pageKey, const QString &lang)
{
    // For example, Blog/p1.xml in en becomes sl_css/Blog-p1_en.css. With an empty language the
    // last part is left out, giving sl_css/Blog-p1.css.
    QString name = pageKey;
    name.replace(QLatin1Char('/'), QLatin1Char('-')).remove(QStringLiteral(".xml"));
    if (!lang.isEmpty())
        name += QLatin1Char('_') + lang;
    return QStringLiteral("sl_css/") + name + QStringLiteral(".css");
}

QString EntityPage::shopContentFileName(const QString &lang)
{
    // The name holds the language but no page key, so the output folder has room for one such file
    // per language, such as .shop_content_fr.php.
    return QStringLiteral(".shop_content_%1.php").arg(lang);
}

bool EntityPage::writeWholeFile(SynchronizationContext *context, const QString &relativePath,
                                const std::function<void(IndentedTextWriter *)> &write)
{
    OutputFile file;
    if (!openTargetFile(context, file, relativePath)) {
        SLLOG(LogFailure) << QStringLiteral("can't open for writing") << relativePath << file.errorString();
        return false;
    }
    {
        // The inner scope flushes and destroys the writer before the commit, so no buffered text
        // is missing from the file and nothing writes to it afterwards.
        IndentedTextWriter writer(&file);
        write(&writer);
        writer.flush();
    }
    if (!file.commit()) {
        SLLOG(LogFailure) << QStringLiteral("can't write") << relativePath << file.errorString();
        return false;
    }
    return true;
}

bool EntityPage::writeDocument(SynchronizationContext *context)
{
    const PageSynchroContext *pageContext = context->pageSynchroContext();
    if (!pageContext)
        return false;
    const QString target = pageContext->shopContentPass ? shopContentFileName(pageContext->lang)
                                                        : pageContext->targetFile;
    // Capturing by reference is fine here because writeWholeFile calls the function before it
    // returns.
    return writeWholeFile(context, target, [&](IndentedTextWriter *writer) {
        writeDocumentContent(context, writer);
    });
}

bool EntityPage::writePageCss(SynchronizationContext *context)
{
    const PageSynchroContext *pageContext = context->pageSynchroContext();
    if (!pageContext)
        return false;
    // Built by the same expression as in targetFiles, so the file written is the file listed.
    // Change both together.
    const QString target = EntityFileStatic::publishedFileName(pageCssFileName(mPageKey, pageContext->lang));
    // This refers to the cached bytes, which stay in place until pageCssRules rereads the CSS or
    // synchronizeItem clears the cache. Nothing in between may trigger either.
    const QByteArray &css = pageCssFile(context);
    OutputFile file;
    if (!openTargetFile(context, file, target)) {
        SLLOG(LogFailure) << QStringLiteral("can't open for writing") << target << file.errorString();
        return false;
    }
    if (file.write(css) != css.size() || !file.commit()) {
        SLLOG(LogFailure) << QStringLiteral("can't write") << target << file.errorString();
        return false;
    }
    return true;
}

const PageCssOptimizer &EntityPage::pageCssRules(SynchronizationContext *context)
{
    // The writers only ever add blocks to the variant's list: as many blocks, the same CSS.
    const PageSynchroContext *pageContext = context ? context->pageSynchroContext() : nullptr;
    const int blocks = pageContext ? pageContext->cssBlocks().size() : -1;
    // Rules read at 3 blocks are reused while the count is 3 and read again at 4. The file bytes
    // made from the old rules are dropped with them, and references returned earlier become
    // invalid.
    if (!mPageCssRules || blocks != mPageCssBlocks) {
        mPageCssRules = std::make_unique<PageCssOptimizer>(cssPageContent(context));
        mPageCssBlocks = blocks;
        mPageCssFile.reset();
    }
    return *mPageCssRules;
}

const QByteArray &EntityPage::pageCssFile(SynchronizationContext *context)
{
    // Ask for the rules before testing mPageCssFile, because that call may clear bytes that are
    // out of date.
    const PageCssOptimizer &rules = pageCssRules(context);
    if (!mPageCssFile)
        mPageCssFile = rules.result(PageCssOptimizer::KeepNoUrl).toUtf8();
    return *mPageCssFile;
}
