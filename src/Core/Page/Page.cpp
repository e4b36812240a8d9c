#include "Page.h"

#include "MObject/MObjectContainer.h"
#include "MObject/MObjectContext.h"
#include "MObject/MObjectExplorer.h"
#include "PageProperties.h"
#include "PagesToSaveAgain.h"
#include "platform/log/Log.h"
#include "SnapshotElement.h"
#include "SnapshotLocalizedInfos.h"
#include "SnapshotLocalizedProperties.h"
#include "src/common/VirtualTreeView/VFileData.h"
#include "src/Components/Shop/DataCompShop.h"
#include "src/Core/Entities/EntityRefPage.h"
#include "src/Core/Entities/Exploration/EntitiesRetreiver.h"
#include "src/Core/Entities/Exploration/PageLinkingRetriever.h"
#include "src/Core/Keywords/FullTextIndexationExplorer.h"
#include "src/Core/Keywords/FullTextKeywordsMultiLang.h"
#include "src/Core/Languages/PageLocalizationProperties.h"
#include "src/Core/Project/Project.h"
#include "src/Core/Project/ProjectLocalizationProperties.h"
#include "src/Elements/DataComponent.h"
#include "src/Elements/DataContainer.h"
#include "src/Elements/DataGeneric_nr.h"
#include "src/Elements/DataPageLayout.h"
#include "src/Elements/GenerationHooks.h"
#include "src/Elements/Localized/PageLocalizedInfos.h"
#include "src/FrameManagement_Url/ExplorationCache.h"
#include "src/WebSynchronization/ImageSynchroCentralizer/ImageSynchroCentralizer.h"
#include "zarncommon/Files/FileUtils.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QVector>

#include <algorithm>
#include <memory>

#include <xxhash.h>

namespace {

QString resolvePageFileName(Project *project, const QString &pageKey, const QString &lang, bool preview)
{
    return Page::htmlFilename(pageKey, project, lang, preview);
}

// Links to pages need the output names that only the page snapshots know.
[[maybe_unused]] const bool pageFileNameResolverInstalled =
    (EntityRefPage::setPageFileNameResolver(&resolvePageFileName), true);

// Gives every component met a new unique id.
class ComponentUnidRenewer : public MObjectExplorer
{
public:
    void handle(MObject *object) override
    {
        if (auto *component = qobject_cast<DataComponent *>(object))
            component->renewUnidComp();
    }
    void handle(Serializable *) override {}
};

// The page's html name when it is a plain file name, else empty (logged): the name is joined
// to the output folder.
QString plainHtmlName(const QString &key, const QString &htmlName)
{
    bool plain = !htmlName.contains(QLatin1Char('/')) && !htmlName.contains(QLatin1Char('\\'))
        && !htmlName.contains(QLatin1String("..")) && !htmlName.contains(QLatin1Char(':'));
    for (const QChar c : htmlName)
        plain = plain && c.category() != QChar::Other_Control;
    if (plain)
        return htmlName;
    SLLOG(LogProjectFailure) << QStringLiteral("html name refused, not a plain file name:") << key << htmlName;
    return QString();
}

// The output base name of a page, before any renaming for uniqueness.
QString outputBaseName(Project *project, const QString &key, const QString &pageHtmlName)
{
    if (key == project->homePage())
        return Page::indexBaseName();
    const QString htmlName = plainHtmlName(key, pageHtmlName);
    if (!htmlName.isEmpty())
        return htmlName.toLower();
    return Page::isShopPageKey(key) ? QStringLiteral("shop") : QFileInfo(key).baseName();
}

// The files a page of that output name claims, lower case: one per site language, with the
// extension of a publication and that of a preview.
QStringList claimedFiles(Project *project, const QString &name, const QStringList &langs,
                         const QStringList &extensions)
{
    QStringList files;
    for (const QString &lang : langs) {
        const QString file = Page::languageFileName(name, project, lang).toLower();
        for (const QString &extension : extensions)
            files << file + extension;
    }
    return files;
}

// Output names are unique in the site, compared without case: the home page first, then the
// pages in key order; a page one of whose files (in any language) an earlier page already has,
// or another page that keeps its name and still asks for it was written into by the last
// generation for publication, gets a free name. A key that is not a page of the project yet is
// named last. Returns the names without language suffix or extension.
QHash<QString, QString> outputNameTable(Project *project, const QString &extraKey)
{
    QStringList keys = project->allPageKeys();
    std::sort(keys.begin(), keys.end());
    const QString home = project->homePage();
    if (keys.removeAll(home) > 0)
        keys.prepend(home);
    if (!extraKey.isEmpty() && !keys.contains(extraKey))
        keys.append(extraKey);
    QStringList langs = project->langs();
    if (langs.isEmpty())
        langs << QString();

    struct Wanted
    {
        QString key;
        QString base;
        QStringList extensions;
    };
    QVector<Wanted> pages;
    for (const QString &candidate : qAsConst(keys)) {
        const SnapshotElement *snapshot = project->getPageSnapshot(candidate);
        if (!snapshot)
            continue;
        const bool php = snapshot->phpExtensionEnabled();
        const bool shop = Page::isShopPageKey(candidate);
        pages.append({candidate, outputBaseName(project, candidate, snapshot->htmlName()),
                      {Page::extension(php, shop, false), Page::extension(php, shop, true)}});
    }
    // The home page's files are the site's index in each language whatever their extension, as
    // a server looks for index.html or index.php: no other page takes one of those names.
    QSet<QString> homeNames;
    if (!pages.isEmpty() && pages.first().key == home) {
        const QStringList names = claimedFiles(project, pages.first().base, langs, {QString()});
        homeNames = QSet<QString>(names.cbegin(), names.cend());
    }
    const auto takesHomeName = [&](const Wanted &page, const QString &name) {
        if (page.key == home)
            return false;
        const QStringList names = claimedFiles(project, name, langs, {QString()});
        return std::any_of(names.cbegin(), names.cend(), [&](const QString &each) { return homeNames.contains(each); });
    };

    // The files that their holder asks for again, with the holder's key. The home page's files
    // are its own whatever the log says; of holders whose names meet, the first keeps its name
    // and the others, renamed, hold nothing back.
    const QHash<QString, QString> held = GenerationHooks::writtenPageFiles(project);
    QHash<QString, QString> kept;
    QSet<QString> keepersFiles;
    for (const Wanted &page : qAsConst(pages)) {
        const QStringList files = claimedFiles(project, page.base, langs, page.extensions);
        const auto holds = [&](const QString &file) { return held.value(file) == page.key; };
        const auto metEarlier = [&](const QString &file) { return keepersFiles.contains(file); };
        if (page.key != home
            && (takesHomeName(page, page.base) || std::none_of(files.cbegin(), files.cend(), holds)
                || std::any_of(files.cbegin(), files.cend(), metEarlier)))
            continue;
        for (const QString &file : files) {
            keepersFiles.insert(file);
            if (holds(file))
                kept.insert(file, page.key);
        }
    }

    QHash<QString, QString> names;
    QSet<QString> taken;
    for (const Wanted &page : qAsConst(pages)) {
        const auto isFree = [&](const QString &name) {
            if (takesHomeName(page, name))
                return false;
            const QStringList files = claimedFiles(project, name, langs, page.extensions);
            return std::none_of(files.cbegin(), files.cend(), [&](const QString &file) {
                return taken.contains(file) || kept.value(file, page.key) != page.key;
            });
        };
        QString name = page.base;
        for (int n = 1; !isFree(name); ++n)
            name = page.base + QStringLiteral("-%1").arg(n);
        if (name != page.base)
            SLLOG(LogInfo) << QStringLiteral("output name already used, renamed:") << page.key << page.base << name;
        names.insert(page.key, name);
        for (const QString &file : claimedFiles(project, name, langs, page.extensions))
            taken.insert(file);
    }
    return names;
}

// The version that the page file holds, read from its head; 0 when it cannot be read.
quint64 storedVersion(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    static const QRegularExpression version(QStringLiteral("<version val=\"(\\d+)\""));
    const QRegularExpressionMatch found = version.match(QString::fromUtf8(file.read(4096)));
    return found.hasMatch() ? found.captured(1).toULongLong() : 0;
}

// Every page asks for its name while a site is written: the table is computed once and kept
// by the project until a page, the page list or the home page changes.
QString uniqueOutputName(Project *project, const QString &key)
{
    Page::makeOutputNames(project);
    const auto found = project->outputNames().constFind(key);
    if (found != project->outputNames().constEnd())
        return found.value();
    return outputNameTable(project, key).value(key);
}

QSet<QString> pagesReferencing(Project *project, const QString &key)
{
    EntityRefPage target;
    target.setKey(key);
    ExplorationCache cache(project);
    PageLinkingRetriever retriever(&cache);
    retriever.target = &target;
    project->exploreEntities(&retriever, 31, QStringList());
    return retriever.owners;
}

} // namespace

Page::Page(QObject *parent)
    : MObject(parent)
    , mCreationTime(QDateTime::currentDateTime())
    , mProperties(new PageProperties(this))
    , mLocalization(new PageLocalizationProperties(this))
    , mLayout(new DataPageLayout(this))
{
}

Page::~Page() = default;

void Page::syncHeader(MObjectContext *context)
{
    if (context->isWritingMode())
        mModificationTime = QDateTime::currentDateTime();
    context->sync(QStringLiteral("version"), mVersion);
    context->sync(QStringLiteral("creation_time"), mCreationTime);
    context->sync(QStringLiteral("modification_time"), mModificationTime);
    context->sync(QStringLiteral("properties"), mProperties);
    context->sync(QStringLiteral("i2n_properties"), mLocalization);
}

void Page::sync(MObjectContext *context)
{
    MObject::sync(context);
    syncHeader(context);
    context->sync(QStringLiteral("layout"), mLayout);
}

QString Page::rootName() const
{
    return QStringLiteral("PAGE");
}

QString Page::pagesFolderName()
{
    return QStringLiteral("pages/");
}

QString Page::subPagesFolderName()
{
    return QStringLiteral("sub_pages/");
}

QString Page::shopPagePrefix()
{
    return QStringLiteral("@shop");
}

QString Page::indexBaseName()
{
    return QStringLiteral("index");
}

bool Page::open(const QString &path, const SnapshotElement *summary)
{
    QString err;
    const QString before = SnapshotElement::fileStamp(path);
    if (!load(path, QString(), &err)) {
        SLLOG(LogProjectFailure) << err;
        return false;
    }
    mContentDigest.clear();
    mContentStamp.clear();
    if (before.isEmpty() || SnapshotElement::fileStamp(path) != before)
        return true;
    if (summary && summary->describesPageStamp(before)) {
        mContentDigest = summary->pageDigest();
        mContentStamp = before;
        return true;
    }
    // The bytes read again name what was loaded only when nothing replaced the file meanwhile.
    const QByteArray bytes = FileUtils::readFileContent(path, false);
    if (SnapshotElement::fileStamp(path) != before)
        return true;
    mContentDigest = contentDigestOf(bytes);
    mContentStamp = before;
    return true;
}

QString Page::contentDigestOf(const QByteArray &bytes)
{
    // Change detection, not security: a fast hash, wide enough that two states of a page never
    // meet by chance.
    const XXH128_hash_t hash = XXH3_128bits(bytes.constData(), size_t(bytes.size()));
    XXH128_canonical_t canonical;
    XXH128_canonicalFromHash(&canonical, hash);
    return QString::fromLatin1(QByteArray::fromRawData(reinterpret_cast<const char *>(canonical.digest),
                                                       sizeof(canonical.digest)).toHex());
}

bool Page::openByKey(Project *project, const QString &key, const SnapshotElement *summary)
{
    const QString path = project->keyPath(Project::ElementsFolder, key);
    return !path.isEmpty() && open(path, summary);
}

bool Page::save(Project *project, QString *error)
{
    setGlobalContext(project);
    const auto write = [this](QIODevice *device) {
        bool written = false;
        const QByteArray bytes = toString(QString(), true, true, &written).toUtf8();
        return written && device->write(bytes) == bytes.size();
    };
    const auto collect = [this](QList<DataGeneric_nr *> *parts, QList<DataComponent *> *found) {
        *parts = screenIndependentParts();
        *found = components();
    };
    return saveMarked(project, write, collect, error);
}

bool Page::save(Project *project, const ContentWriter &write, const ContentCollector &collect, QString *error)
{
    if (fileName().isEmpty() || !write) {
        if (error)
            *error = tr("The page was not read from a file: there is no file to write it to.");
        return false;
    }
    if (!saveMarked(project, write, collect, error))
        return false;
    // Pages that include a sub page are written again, one version further, so that the next
    // generation rebuilds them; they are marked stale already, and one not written is logged.
    if (isSubPage()) {
        const QStringList including = pagesIncludingThisPage(project);
        for (const QString &key : including) {
            Page other;
            QString otherError;
            if (other.openByKey(project, key) && !other.save(project, &otherError))
                SLLOG(LogProjectFailure) << QStringLiteral("Including page not saved:") << key << otherError;
        }
    }
    return true;
}

bool Page::saveMarked(Project *project, const ContentWriter &write, const ContentCollector &collect, QString *error)
{
    if (fileName().isEmpty()) {
        if (error)
            *error = tr("The page was not read from a file: there is no file to write it to.");
        return false;
    }
    const quint64 previousVersion = version();
    // The file may have been saved further behind this object (every page saved again while it
    // was open in the editor): the new version follows both, so that no run takes it for one it
    // published already.
    setVersion(std::max(previousVersion, storedVersion(fileName())) + 1);
    const auto refuse = [&](const QString &failure) {
        // The file on disk keeps the old version; so does the page.
        setVersion(previousVersion);
        SLLOG(LogProjectFailure) << QStringLiteral("Page not saved:") << fileName() << failure;
        if (error)
            *error = failure;
        return false;
    };
    // Written in memory first: writing settles what the page publishes (a picture's size
    // follows its column), and the snapshot, the image index and the marks are made from that
    // very state before its bytes are committed.
    QByteArray content;
    {
        QBuffer buffer(&content);
        // No page is empty: nothing written is a writer that failed.
        if (!buffer.open(QIODevice::WriteOnly) || !write(&buffer) || content.isEmpty())
            return refuse(FileUtils::unwrittenFileText(fileName(), tr("the page could not be written whole")));
    }
    QList<DataGeneric_nr *> parts;
    QList<DataComponent *> found;
    if (collect)
        collect(&parts, &found);
    std::unique_ptr<SnapshotElement> snapshot(makeSnapshot(project, parts, found));
    GenerationHooks::holdAnnouncements();
    // Noted before the file is written: a change the stream of the local folder's changes has
    // not taken would leave a folder published from a copy of the project looking up to date.
    QString failure;
    const bool marked = GenerationHooks::noteVersionedChange(project, &failure)
        && (!snapshot || markDependantsOf(project, snapshot.get(), &failure));
    QString reason;
    bool written = false;
    if (marked) {
        SLLOG(LogTiming) << QStringLiteral("SAVE PAGE ") << version();
        written = FileUtils::writeFileContent(fileName(), content, &reason);
    }
    GenerationHooks::releaseAnnouncements(written);
    if (!written)
        return refuse(marked ? FileUtils::unwrittenFileText(fileName(), reason) : failure);
    mContentDigest = contentDigestOf(content);
    mContentStamp = SnapshotElement::fileStamp(fileName());
    // A list not written leaves the page as it stands until a save of its own; logged.
    (void)PagesToSaveAgain::note(project, key(), PagesToSaveAgain::awaitPictureFiles(found));
    // The snapshot is a cache, made again from the page when missing or older than it: one not
    // written loses nothing, and is logged.
    if (snapshot)
        (void)storeSnapshot(project, snapshot.release());
    return true;
}

bool Page::remove(Project *project, QString *error)
{
    const QString pageKey = key();
    if (fileName().isEmpty() || !QFileInfo::exists(fileName()))
        return false;
    // Marked before the page goes: what shows it would keep showing it on the site. A mark not
    // written keeps the page.
    QString markError;
    const bool marked = !project
        || (isSubPageKey(pageKey) ? GenerationHooks::refreshDependantsOfPage(project, pageKey, &markError)
                                  : GenerationHooks::refreshSearchIndex(project, QStringList(), &markError));
    if (!marked) {
        SLLOG(LogFailure) << QStringLiteral("Page::remove") << markError;
        if (error)
            *error = markError;
        return false;
    }
    return discard(project, error);
}

bool Page::discard(Project *project, QString *error)
{
    const QString pageKey = key();
    QFile file(fileName());
    if (fileName().isEmpty() || !file.remove()) {
        if (error)
            *error = tr("The file %1 could not be removed: %2").arg(QDir::toNativeSeparators(fileName()),
                                                                    file.errorString());
        return false;
    }
    QFile::remove(VFileData::vdataFilePath(fileName()));
    if (!project)
        return true;
    if (ImageSynchroCentralizer *index = project->imageSynchroCentralizer())
        index->removePageIndex(pageKey);
    project->removePageSnapshot(pageKey);
    QFile::remove(SnapshotElement::filePath(project, pageKey));
    return true;
}

QString Page::key() const
{
    return fileName().isEmpty() ? QString() : keyFromPath(fileName());
}

QString Page::keyFromPath(const QString &path)
{
    const QFileInfo file(path);
    return QFileInfo(file.path()).fileName() + QLatin1Char('/') + file.fileName();
}

bool Page::isSubPage() const
{
    return isSubPageKey(key());
}

bool Page::isSubPageKey(const QString &key)
{
    return key.startsWith(subPagesFolderName());
}

bool Page::isShopPageKey(const QString &key)
{
    return key.startsWith(pagesFolderName() + shopPagePrefix());
}

QList<DataGeneric *> Page::allElements() const
{
    QList<DataGeneric *> elements;
    const QList<DataContainer *> containers = mLayout->containers();
    for (DataContainer *container : containers) {
        elements << container;
        elements << container->allElements();
    }
    return elements;
}

QList<DataGeneric_nr *> Page::screenIndependentParts() const
{
    QList<DataGeneric_nr *> parts;
    const QList<DataGeneric *> elements = allElements();
    for (DataGeneric *element : elements) {
        if (DataGeneric_nr *part = element->dataNr())
            parts << part;
    }
    return parts;
}

QList<DataComponent *> Page::components() const
{
    QList<DataComponent *> found;
    const QList<DataContainer *> containers = mLayout->containers();
    for (DataContainer *container : containers)
        found << container->components();
    return found;
}

QString Page::forcedLang() const
{
    return mLocalization->forcedLang();
}

void Page::makeOutputNames(Project *project)
{
    if (!project || project->outputNamesValid())
        return;
    project->outputNames() = outputNameTable(project, QString());
    project->setOutputNamesValid();
}

QString Page::htmlFilename(const QString &key, Project *project, const QString &lang, bool preview)
{
    SnapshotElement *snapshot = project ? project->getPageSnapshot(key) : nullptr;
    if (!snapshot) {
        SLLOG(LogInfo) << QStringLiteral("SnapshotElement does not exist") << key;
        return QString();
    }
    const QString name = languageFileName(uniqueOutputName(project, key), project, lang);
    return name + extension(snapshot->phpExtensionEnabled(), isShopPageKey(key), preview);
}

QString Page::languageFileName(const QString &name, Project *project, const QString &lang)
{
    return languageFileName(name, project ? project->localizationProperties() : nullptr, lang);
}

QString Page::languageFileName(const QString &name, const ProjectLocalizationProperties *languages,
                               const QString &lang)
{
    if (languages && languages->isMultiLangEnabled() && !lang.isEmpty() && lang != languages->defaultLang())
        return name + QLatin1Char('_') + lang;
    return name;
}

QString Page::wantedOutputName(Project *project, const QString &key)
{
    if (!project)
        return QString();
    // Read as stored: a snapshot made here from its page would ask for refreshes.
    SnapshotElement stored;
    if (stored.load(project, key))
        return outputBaseName(project, key, stored.htmlName());
    Page page;
    const QString path = project->keyPath(Project::ElementsFolder, key);
    if (path.isEmpty() || !page.load(path))
        return QString();
    return outputBaseName(project, key, page.properties()->htmlFilename());
}

QString Page::displayName(Project *project, const QString &key)
{
    const QString path = project->keyPath(Project::ElementsFolder, key);
    VFileData side;
    if (QFileInfo::exists(VFileData::vdataFilePath(path)) && side.readFile(path))
        return side.displayName();
    return QFileInfo(key).completeBaseName();
}

QString Page::outputName(const QString &key, Project *project)
{
    if (!project || !project->getPageSnapshot(key))
        return QString();
    return uniqueOutputName(project, key);
}

QString Page::extension(bool phpExtension, bool shop, bool preview)
{
    if (!phpExtension && !shop)
        return QStringLiteral(".html");
    return preview ? QStringLiteral(".php.html") : QStringLiteral(".php");
}

QString Page::headerXmlText(bool *ok)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        MObjectContext context(MObjectContext::WriteMode);
        context.setAutoFormatting(true);
        context.setDevice(MObjectContext::XmlFormat, &buffer);
        syncHeader(&context);
        *ok = !context.writeFailed();
        if (!*ok)
            return QString();
    }
    return QString::fromUtf8(bytes).replace(QLatin1Char('\n'), QStringLiteral("\n  "));
}

void Page::renewIdentifiers()
{
    const QList<DataGeneric_nr *> parts = screenIndependentParts();
    for (DataGeneric_nr *part : parts)
        part->renewId();
    const QList<DataComponent *> all = components();
    for (DataComponent *component : all)
        component->renewAllIdentifiers();
}

void Page::renewComponentUnids(MObject *object)
{
    if (!object)
        return;
    if (auto *component = qobject_cast<DataComponent *>(object))
        component->renewUnidComp();
    ComponentUnidRenewer renewer;
    object->sync(&renewer);
}

QStringList Page::linkingPages(Project *project) const
{
    return pagesLinkingTo(project, key());
}

QStringList Page::pagesLinkingTo(Project *project, const QString &key)
{
    if (!project)
        return QStringList();
    const QSet<QString> direct = pagesReferencing(project, key);
    QSet<QString> owners = direct;
    for (const QString &owner : direct) {
        if (isSubPageKey(owner))
            owners.unite(pagesReferencing(project, owner));
    }
    return owners.values();
}

QStringList Page::pagesIncludingThisPage(Project *project) const
{
    const QString pageKey = key();
    if (!project || pageKey.isEmpty())
        return QStringList();
    QStringList including;
    const QStringList keys = project->allPageKeys();
    for (const QString &candidate : keys) {
        if (candidate == pageKey)
            continue;
        const SnapshotElement *snapshot = project->getPageSnapshot(candidate);
        if (snapshot && snapshot->includedPageKeys().contains(pageKey))
            including << candidate;
    }
    return including;
}

void Page::addUniqueEntityRefs(const QList<EntityRef *> &refs, MObjectContainer<EntityRef> &list)
{
    QSet<QString> copiedKeys;
    for (const EntityRef *reference : refs) {
        if (!reference || reference->isEmpty())
            continue;
        const QString entityKey = reference->entityKey();
        if (!entityKey.isEmpty() && copiedKeys.contains(entityKey))
            continue;
        auto *copy = qobject_cast<EntityRef *>(reference->clone());
        if (!copy)
            continue;
        if (!entityKey.isEmpty())
            copiedKeys.insert(entityKey);
        list.append(copy);
    }
}

SnapshotElement *Page::makeSnapshot(Project *project, const QList<DataGeneric_nr *> &parts,
                                    const QList<DataComponent *> &components) const
{
    const QString pageKey = key();
    // The snapshot file lives in the project folder: nothing to write while it is closed.
    if (!project || !project->isOpened() || pageKey.isEmpty())
        return nullptr;

    auto *snapshot = new SnapshotElement;
    snapshot->setPageKey(pageKey);
    snapshot->setHtmlName(mProperties->htmlFilename());
    snapshot->setPhpExtensionEnabled(mProperties->phpExtensionEnabled());
    snapshot->setPageVersion(SnapshotElement::storedPageVersion(mVersion));
    snapshot->setUnderConstruction(mProperties->underConstruction());
    snapshot->setIgnoreSearchEngine(mProperties->ignoreSearchEngine());
    snapshot->setCreation(mCreationTime);
    snapshot->setModification(mModificationTime);
    snapshot->localizedProperties()->setForcedLang(forcedLang());

    const QList<LocalizedDataItem *> infos = mLocalization->langDatas();
    for (LocalizedDataItem *item : infos) {
        const auto *pageInfos = qobject_cast<PageLocalizedInfos *>(item);
        if (!pageInfos)
            continue;
        auto *entry = qobject_cast<SnapshotLocalizedInfos *>(
            snapshot->localizedProperties()->getLangData(pageInfos->lang(), true));
        if (entry)
            entry->setTitle(pageInfos->title());
    }

    ExplorationCache cache(project);
    addUniqueEntityRefs(EntitiesRetreiver::retrieveFrom(mProperties, &cache), snapshot->pagePropertiesEntities());
    QList<EntityRef *> contentRefs;
    for (DataGeneric_nr *part : parts)
        contentRefs << EntitiesRetreiver::retrieveFrom(part, &cache);
    for (DataComponent *component : components)
        contentRefs << component->retrieveEntities(QString(), &cache);
    addUniqueEntityRefs(contentRefs, snapshot->pageEntities());

    FullTextIndexationExplorer indexer(snapshot->keywords());
    mLocalization->sync(&indexer);
    QSet<QString> classNames;
    bool hasAnchor = false;
    for (DataComponent *component : components) {
        classNames.insert(QString::fromUtf8(component->metaObject()->className()));
        if (component->isFullTextIndexed())
            component->sync(&indexer);
        hasAnchor = hasAnchor || component->isAnchorActive();
    }
    snapshot->setHasAnchor(hasAnchor);
    snapshot->setUsedComponentClassNames(classNames.values());
    snapshot->setGatheringInfo(components, mContentDigest);
    return snapshot;
}

QMap<QString, QStringList> Page::imageKeysBySource(Project *project) const
{
    const std::unique_ptr<SnapshotElement> made(makeSnapshot(project, screenIndependentParts(), components()));
    return made ? SnapshotElement::imageKeysBySource(made->imageRefs()) : QMap<QString, QStringList>();
}

bool Page::storeSnapshot(Project *project, SnapshotElement *snapshot)
{
    // Of the file as written: a write sets the page's modification time. A page whose bytes are
    // unknown leaves the summary without stamp, so that the next run reads the page once.
    snapshot->setModification(mModificationTime);
    snapshot->setPageDigest(mContentDigest);
    snapshot->setPageStamp(mContentDigest.isEmpty() ? QString() : mContentStamp);

    if (ImageSynchroCentralizer *index = project->imageSynchroCentralizer())
        index->updatePageIndex(snapshot->pageKey(), snapshot->imageRefs());

    // Written beside and renamed over the old one: a kill leaves the old snapshot or the new,
    // never none.
    const QString file = SnapshotElement::filePath(project, fileName());
    QString err;
    const bool written = snapshot->save(file, QString(), &err);
    if (!written)
        SLLOG(LogFailure) << QStringLiteral("Page::updateSnapshot") << file << err;
    project->cachePageSnapshot(snapshot);
    return written;
}

bool Page::markDependantsOf(Project *project, const SnapshotElement *snapshot, QString *error) const
{
    const QString pageKey = snapshot->pageKey();
    // Each mark is tried whatever became of the others; the first failure is told.
    QString firstFailure;
    QString reason;
    const auto mark = [&firstFailure, &reason](bool done) {
        if (!done && firstFailure.isEmpty())
            firstFailure = reason;
    };

    FullTextKeywordsMultiLang oldWords;
    if (SnapshotElement *old = project->getPageSnapshot(pageKey))
        oldWords.copyFrom(old->keywords());
    QStringList changedLangs;
    if (oldWords.changedLangs(snapshot->keywords(), changedLangs))
        mark(GenerationHooks::refreshPages(project, changedLangs, &reason));

    // Sub-pages are written only inside the pages that include them.
    QStringList dependants = pagesIncludingThisPage(project);
    dependants.erase(std::remove_if(dependants.begin(), dependants.end(), &Page::isSubPageKey), dependants.end());
    if (!dependants.isEmpty())
        mark(GenerationHooks::refreshPageOutputs(project, dependants, &reason));
    if (isSubPageKey(pageKey))
        mark(GenerationHooks::refreshDependantsOfPage(project, pageKey, &reason));

    if (firstFailure.isEmpty())
        return true;
    SLLOG(LogFailure) << QStringLiteral("Page: what depends on the page not marked") << pageKey << firstFailure;
    if (error)
        *error = firstFailure;
    return false;
}

bool Page::updateSnapshot(Project *project, const QList<DataGeneric_nr *> &parts,
                          const QList<DataComponent *> &components, QString *markError)
{
    SnapshotElement *snapshot = makeSnapshot(project, parts, components);
    if (!snapshot || !storeSnapshot(project, snapshot))
        return false;
    QString reason;
    if (isSubPage() && !GenerationHooks::refreshDependantsOfPage(project, key(), &reason)) {
        SLLOG(LogFailure) << QStringLiteral("Page::updateSnapshot") << reason;
        if (markError)
            *markError = reason;
    }
    return true;
}

bool Page::updateSnapshotAndDependants(Project *project, const QList<DataGeneric_nr *> &parts,
                                       const QList<DataComponent *> &components, QString *markError)
{
    std::unique_ptr<SnapshotElement> snapshot(makeSnapshot(project, parts, components));
    if (!snapshot)
        return false;
    QString failure;
    (void)markDependantsOf(project, snapshot.get(), &failure);
    if (markError)
        *markError = failure;
    return storeSnapshot(project, snapshot.release());
}

bool Page::hasEmbeddedShop() const
{
    const QList<DataComponent *> all = components();
    for (DataComponent *component : all) {
        if (const auto *shop = qobject_cast<DataCompShop *>(component))
            return shop->typeShop() == DataCompShop::EmbeddedShop;
    }
    return false;
}
