#include "ImageSynchroCentralizer.h"

#include "ImageSynchroEntry.h"
#include "MObject/MObjectContext.h"
#include "platform/log/Log.h"
#include "src/Core/Entities/EntityRefImage.h"
#include "src/Core/Page/SnapshotElement.h"
#include "src/Core/Project/Project.h"
#include "src/WebSynchronization/OutputPath.h"
#include "zarncommon/Files/FileUtils.h"
#include "zarncommon/Text/StringUtils.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSet>

namespace {

// A source that is there but does not read (a folder, a dead link) is damaged, not removed:
// its entry stays, and the run that would publish it names it.
bool sourceIsThere(const EntityRefImage *reference, const Project *project)
{
    return reference->fileExists(project) || FileUtils::entryExists(reference->filePath(project));
}

// The editor and a run save the index from two threads: the file is read, merged and written in
// one step.
QMutex &indexFileLock()
{
    static QMutex lock;
    return lock;
}

} // namespace

ImageSynchroCentralizer::ImageSynchroCentralizer(Project *project)
    : MObject(project)
    , mProject(project)
{
}

void ImageSynchroCentralizer::sync(MObjectContext *context)
{
    context->sync(QStringLiteral("images"), mEntries);
}

QString ImageSynchroCentralizer::indexFileName()
{
    return QStringLiteral("global_image_index.xml");
}

QString ImageSynchroCentralizer::projectOwnerKey()
{
    return QStringLiteral("#project#");
}

QString ImageSynchroCentralizer::indexFilePath() const
{
    if (!mProject || mProject->folder().isEmpty())
        return QString();
    return mProject->folder() + indexFileName();
}

QString ImageSynchroCentralizer::findPublicationFile(const EntityRefImage *reference, bool withVersion) const
{
    const QString imageKey = reference ? reference->entityKey() : QString();
    const ImageSynchroEntry *entry = mByImageKey.value(imageKey);
    if (!entry) {
        SLLOG(LogProgrammingError) << QStringLiteral("ImageSynchroCentralizer::findPublicationFile")
                                   << (reference ? reference->key() : QString()) << imageKey;
        return QString();
    }
    if (!withVersion)
        return entry->publishFile();
    return entry->publishFile() + QStringLiteral("?v=") + QString::number(entry->mod(), 32);
}

const ImageSynchroEntry *ImageSynchroCentralizer::entryFor(const EntityRefImage *reference) const
{
    return reference ? mByImageKey.value(reference->entityKey()) : nullptr;
}

const ImageSynchroEntry *ImageSynchroCentralizer::addMissingEntry(const EntityRefImage *reference, const QString &pageKey)
{
    if (!reference || reference->isEmpty() || !reference->fileExists(mProject))
        return nullptr;
    ImageSynchroEntry *entry = mByImageKey.value(reference->entityKey());
    if (!entry)
        entry = createEntry(reference);
    if (!pageKey.isEmpty())
        addEntryPage(entry, pageKey);
    return entry;
}

void ImageSynchroCentralizer::updatePageIndex(const QString &pageKey, const QList<EntityRefImage *> &references)
{
    // Snapshots built while the index is rebuilt report here; the rebuild registers them all.
    if (mRebuilding)
        return;
    const QList<ImageSynchroEntry *> used = entriesOfPage(pageKey);
    registerPageRefs(pageKey, references);
    refreshEntriesOfPage(pageKey, used);
    (void)saveIndex(); // logged; made again from the pages at the next opening
}

void ImageSynchroCentralizer::removePageIndex(const QString &pageKey)
{
    if (mRebuilding)
        return;
    const QList<ImageSynchroEntry *> used = entriesOfPage(pageKey);
    internal_removePageIndexOfEntityRef(pageKey);
    refreshEntriesOfPage(pageKey, used);
    (void)saveIndex(); // logged; made again from the pages at the next opening
}

std::vector<std::unique_ptr<ImageSynchroEntry>> ImageSynchroCentralizer::takeEntriesOfSource(const QString &sourceKey)
{
    std::vector<std::unique_ptr<ImageSynchroEntry>> taken;
    const QList<ImageSynchroEntry *> entries = mBySource.values(sourceKey);
    for (ImageSynchroEntry *entry : entries) {
        detachEntry(entry);
        taken.emplace_back(entry);
    }
    return taken;
}

void ImageSynchroCentralizer::putBackEntries(std::vector<std::unique_ptr<ImageSynchroEntry>> entries)
{
    for (std::unique_ptr<ImageSynchroEntry> &taken : entries) {
        ImageSynchroEntry *entry = mByImageKey.value(taken->imageKey());
        if (entry) {
            entry->setPublishFile(taken->publishFile());
            entry->setMod(taken->mod());
        } else {
            entry = taken.release();
            insertEntry(entry);
            addPagesNamingEntry(entry);
        }
        renameOthersNamedAs(entry);
    }
}

void ImageSynchroCentralizer::enterMissingEntries(const QString &sourceKey)
{
    for (auto page = mPageRefs.cbegin(); page != mPageRefs.cend(); ++page) {
        for (const PageRef &reference : page.value()) {
            if (reference.sourceKey != sourceKey || !reference.reference
                || !sourceIsThere(reference.reference, mProject))
                continue;
            ImageSynchroEntry *entry = mByImageKey.value(reference.imageKey);
            if (!entry)
                entry = createEntry(reference.reference);
            mEntryUsed.insert(entry, true);
            addEntryPage(entry, page.key());
        }
    }
}

QStringList ImageSynchroCentralizer::imageKeysOfPage(const QString &pageKey) const
{
    return mPageImageKeys.value(pageKey);
}

void ImageSynchroCentralizer::registerPageRefs(const QString &pageKey, const QList<EntityRefImage *> &references)
{
    internal_removePageIndexOfEntityRef(pageKey);
    QStringList imageKeys;
    for (EntityRefImage *reference : references) {
        if (!reference)
            continue;
        const QString imageKey = reference->entityKey();
        if (!imageKey.isEmpty() && !imageKeys.contains(imageKey))
            imageKeys << imageKey;
        // A source gone while its picture is published keeps the entry: the published copy stays,
        // and the run names the source.
        if (!sourceIsThere(reference, mProject) && !mByImageKey.contains(imageKey))
            continue;
        mPageRefs[pageKey] << PageRef{reference, reference->key(), imageKey};
        if (!reference->key().isEmpty() && !mSourcePages.contains(reference->key(), pageKey))
            mSourcePages.insert(reference->key(), pageKey);
        if (ImageSynchroEntry *entry = mByImageKey.value(imageKey)) {
            mEntryUsed.insert(entry, true);
            addEntryPage(entry, pageKey);
        }
    }
    if (imageKeys.isEmpty())
        mPageImageKeys.remove(pageKey);
    else
        mPageImageKeys.insert(pageKey, imageKeys);
}

void ImageSynchroCentralizer::internal_removePageIndexOfEntityRef(const QString &pageKey)
{
    const QList<PageRef> references = mPageRefs.value(pageKey);
    for (const PageRef &reference : references) {
        if (reference.sourceKey.isEmpty()) {
            SLLOG(LogProgrammingError) << QStringLiteral("EntityRefImage empty !!");
            continue;
        }
        const QList<ImageSynchroEntry *> entries = mBySource.values(reference.sourceKey);
        for (ImageSynchroEntry *entry : entries)
            mEntryPages.remove(entry, pageKey);
        mSourcePages.remove(reference.sourceKey, pageKey);
    }
    mPageRefs.remove(pageKey);
    mPageImageKeys.remove(pageKey);
}

QList<ImageSynchroEntry *> ImageSynchroCentralizer::entriesOfPage(const QString &pageKey) const
{
    QList<ImageSynchroEntry *> entries;
    for (auto page = mEntryPages.cbegin(); page != mEntryPages.cend(); ++page) {
        if (page.value() == pageKey && !entries.contains(page.key()))
            entries << page.key();
    }
    return entries;
}

// Only the entries that this page used may go: one taken from the file of another index has no
// page known here until the next rebuild, and is not unused for that.
void ImageSynchroCentralizer::refreshEntriesOfPage(const QString &pageKey, const QList<ImageSynchroEntry *> &formerlyUsed)
{
    for (ImageSynchroEntry *entry : formerlyUsed) {
        if (!mEntryPages.contains(entry))
            removeEntry(entry);
    }
    const QList<PageRef> references = mPageRefs.value(pageKey);
    for (const PageRef &reference : references) {
        if (!reference.reference || !sourceIsThere(reference.reference, mProject))
            continue;
        ImageSynchroEntry *entry = mByImageKey.value(reference.imageKey);
        if (!entry)
            entry = createEntry(reference.reference);
        addEntryPage(entry, pageKey);
    }
}

ImageSynchroEntry *ImageSynchroCentralizer::createEntry(const EntityRefImage *reference)
{
    auto *entry = new ImageSynchroEntry;
    entry->setFromRef(reference);
    entry->setPublishFile(uniquePublicationName(entry->key()));
    entry->setMod(nextModificationId(entry->publishFile()));
    insertEntry(entry);
    return entry;
}

void ImageSynchroCentralizer::insertEntry(ImageSynchroEntry *entry)
{
    mBySource.insert(entry->key(), entry);
    mByImageKey.insert(entry->imageKey(), entry);
    mEntries.append(entry);
}

void ImageSynchroCentralizer::addPagesNamingEntry(ImageSynchroEntry *entry)
{
    for (auto page = mPageImageKeys.cbegin(); page != mPageImageKeys.cend(); ++page) {
        if (!page.value().contains(entry->imageKey()))
            continue;
        mEntryUsed.insert(entry, true);
        addEntryPage(entry, page.key());
    }
}

// Two variants never share a published file: the other takes a name and a stamp of its own.
void ImageSynchroCentralizer::renameOthersNamedAs(const ImageSynchroEntry *entry)
{
    const QList<ImageSynchroEntry *> entries = mEntries.list();
    for (ImageSynchroEntry *other : entries) {
        if (other == entry || other->publishFile() != entry->publishFile())
            continue;
        other->setPublishFile(uniquePublicationName(other->key()));
        other->setMod(nextModificationId(other->publishFile()));
    }
}

qint64 ImageSynchroCentralizer::nextModificationId(const QString &publishFile)
{
    // A variant created in the same second as the one it replaces may take the same published
    // name; its id must still differ, or the image unit looks up to date and is never rewritten.
    qint64 &last = mLastModByName[publishFile];
    last = qMax(QDateTime::currentSecsSinceEpoch() & 0xffffffffLL, last + 1);
    return last;
}

void ImageSynchroCentralizer::noteStamp(const ImageSynchroEntry *entry)
{
    qint64 &last = mLastModByName[entry->publishFile()];
    last = qMax(last, entry->mod());
}

// Taken are the names of every picture, not only the variants of this source: "team.jpg" at a
// second size and a picture "team_1.jpg" of the same folder would otherwise share one file.
QString ImageSynchroCentralizer::uniquePublicationName(const QString &sourceKey) const
{
    QStringList taken;
    for (const ImageSynchroEntry *entry : mEntries.list())
        taken << entry->publishFile();
    const QFileInfo source(sourceKey);
    const QString base = source.path() + QLatin1Char('/') + source.completeBaseName();
    return StringUtils::findNoExistantName(taken, base, QStringLiteral("_%1"), source.suffix());
}

void ImageSynchroCentralizer::removeEntry(ImageSynchroEntry *entry)
{
    detachEntry(entry);
    delete entry;
}

void ImageSynchroCentralizer::detachEntry(ImageSynchroEntry *entry)
{
    mEntryPages.remove(entry);
    mEntryUsed.remove(entry);
    mBySource.remove(entry->key(), entry);
    if (mByImageKey.value(entry->imageKey()) == entry)
        mByImageKey.remove(entry->imageKey());
    mEntries.remove(entry);
}

void ImageSynchroCentralizer::createInternalIndexOfSynchroEntries()
{
    mBySource.clear();
    mByImageKey.clear();
    QSet<QString> publishFiles;
    QList<ImageSynchroEntry *> invalid;
    const QList<ImageSynchroEntry *> entries = mEntries.list();
    for (ImageSynchroEntry *entry : entries) {
        // The file may come from an imported project: its names decide where images are read
        // and written.
        const bool valid = !entry->publishFile().isEmpty() && !publishFiles.contains(entry->publishFile())
                           && OutputPath::isSafe(entry->publishFile()) && OutputPath::isSafe(entry->key());
        if (!valid) {
            SLLOG(LogFailure) << QStringLiteral("Entry invalid") << entry->key() << entry->publishFile();
            invalid << entry;
            continue;
        }
        publishFiles.insert(entry->publishFile());
        noteStamp(entry);
        mBySource.insert(entry->key(), entry);
        mByImageKey.insert(entry->imageKey(), entry);
    }
    for (ImageSynchroEntry *entry : invalid) {
        mEntries.remove(entry);
        delete entry;
    }
}

bool ImageSynchroCentralizer::synchronizeEntriesWithRefs()
{
    QHash<QString, EntityRefImage *> references;
    QStringList imageKeys;
    QMultiHash<QString, QString> pagesOfImageKey;
    for (auto page = mPageRefs.cbegin(); page != mPageRefs.cend(); ++page) {
        for (const PageRef &reference : page.value()) {
            if (!reference.reference || reference.sourceKey.isEmpty())
                continue;
            if (!references.contains(reference.imageKey)) {
                references.insert(reference.imageKey, reference.reference);
                imageKeys << reference.imageKey;
            }
            if (!pagesOfImageKey.contains(reference.imageKey, page.key()))
                pagesOfImageKey.insert(reference.imageKey, page.key());
        }
    }

    bool changed = false;
    const QList<ImageSynchroEntry *> entries = mEntries.list();
    for (ImageSynchroEntry *entry : entries) {
        if (!references.contains(entry->imageKey())) {
            removeEntry(entry);
            changed = true;
        }
    }
    for (const QString &imageKey : qAsConst(imageKeys)) {
        if (mByImageKey.contains(imageKey))
            continue;
        // Only the pages that use this variant: one that uses another variant of the same
        // source must not keep it alive.
        ImageSynchroEntry *entry = createEntry(references.value(imageKey));
        const QStringList pages = pagesOfImageKey.values(imageKey);
        for (const QString &page : pages)
            addEntryPage(entry, page);
        changed = true;
    }
    return changed;
}

void ImageSynchroCentralizer::addEntryPage(ImageSynchroEntry *entry, const QString &pageKey)
{
    if (!mEntryPages.contains(entry, pageKey))
        mEntryPages.insert(entry, pageKey);
}

void ImageSynchroCentralizer::clearMaps()
{
    mPageRefs.clear();
    mSourcePages.clear();
    mEntryUsed.clear();
    mEntryPages.clear();
    mBySource.clear();
    mByImageKey.clear();
    mPageImageKeys.clear();
}

bool ImageSynchroCentralizer::rebuildIndex()
{
    if (!mProject)
        return false;
    // Building a missing snapshot saves its page's index; let that happen before the rebuild.
    mRebuilding = true;
    const QStringList pageKeys = mProject->allPageKeys();
    mProject->loadPageSnapshots(pageKeys);
    for (const QString &key : pageKeys)
        mProject->getPageSnapshot(key);
    mRebuilding = false;

    clearMaps();
    mEntries.clear();
    const QString path = indexFilePath();
    {
        // The entries noted as read are those of the file whose stamp is noted.
        QMutexLocker locker(&indexFileLock());
        if (!path.isEmpty() && QFileInfo::exists(path)) {
            QString error;
            if (!load(path, QString(), &error)) {
                SLLOG(LogFailure) << QStringLiteral("ImageSynchroCentralizer can't read") << path << error;
                mIncomplete = true;
                return false;
            }
        }
        createInternalIndexOfSynchroEntries();
        noteEntriesOnFile(path);
    }

    mEntryUsed.clear();
    registerPageRefs(projectOwnerKey(), mProject->imageRefs());
    bool complete = true;
    for (const QString &key : pageKeys) {
        if (SnapshotElement *snapshot = mProject->getPageSnapshot(key))
            registerPageRefs(key, snapshot->imageRefs());
        else if (FileUtils::entryExists(mProject->keyPath(Project::ElementsFolder, key)))
            complete = false;
    }
    mIncomplete = !complete;
    if (mIncomplete) {
        SLLOG(LogFailure) << QStringLiteral("ImageSynchroCentralizer: a page does not read, index left as it is");
        return false;
    }

    bool removed = false;
    const QList<ImageSynchroEntry *> entries = mEntries.list();
    for (ImageSynchroEntry *entry : entries) {
        if (!mEntryUsed.value(entry)) {
            removeEntry(entry);
            removed = true;
        }
    }
    const bool synchronized = synchronizeEntriesWithRefs();
    // Logged when not written; made again from the pages at the next opening.
    if (removed || synchronized)
        (void)saveIndex();
    return true;
}

void ImageSynchroCentralizer::reset()
{
    mIncomplete = false;
    mEntries.clear();
    clearMaps();
    mOnFile.clear();
    mFileStamp.clear();
    const QString path = indexFilePath();
    if (path.isEmpty())
        return;
    QMutexLocker locker(&indexFileLock());
    QFile::remove(path);
}

void ImageSynchroCentralizer::renewEntriesOfPresentSources()
{
    if (mIncomplete || !mProject) {
        reset();
        return;
    }
    // As sourceIsThere(): a source there but damaged is renewed, and its run names it.
    const QList<ImageSynchroEntry *> entries = mEntries.list();
    for (ImageSynchroEntry *entry : entries) {
        const QString source = mProject->keyPath(Project::ResourcesFolder, entry->key());
        if (source.isEmpty() || FileUtils::entryExists(source))
            removeEntry(entry);
    }
    (void)saveIndex(); // logged; made again from the pages at the next opening
}

bool ImageSynchroCentralizer::saveIndex()
{
    // A project that has no folder yet has nowhere to keep its index.
    const QString path = indexFilePath();
    if (path.isEmpty())
        return false;
    if (mIncomplete) {
        SLLOG(LogFailure) << QStringLiteral("ImageSynchroCentralizer: index read in part, not saved") << path;
        return false;
    }
    QMutexLocker locker(&indexFileLock());
    takeInEntriesOnFile(path);
    QString reason;
    if (!save(path, QString(), &reason)) {
        SLLOG(LogFailure) << FileUtils::unwrittenFileText(path, reason);
        return false;
    }
    noteEntriesOnFile(path);
    return true;
}

// An entry of the file that this index did not read or write there was entered by another index
// since: its name and stamp win, since a run may have published the picture under them. What
// this index read or wrote there and changed or dropped since stays as this index holds it; what
// it left there unchanged and the file lost since was dropped by the other, which found no page
// using it.
void ImageSynchroCentralizer::takeInEntriesOnFile(const QString &path)
{
    // Each save writes a new file: the same stamp is the file this index read or wrote last.
    const QString stamp = SnapshotElement::fileStamp(path);
    if (stamp.isEmpty() || stamp == mFileStamp)
        return;
    ImageSynchroCentralizer onFile(nullptr);
    QString error;
    if (!onFile.load(path, QString(), &error)) {
        SLLOG(LogFailure) << QStringLiteral("ImageSynchroCentralizer: written over, unreadable") << path << error;
        return;
    }
    onFile.createInternalIndexOfSynchroEntries();
    for (auto it = onFile.mLastModByName.cbegin(); it != onFile.mLastModByName.cend(); ++it) {
        qint64 &last = mLastModByName[it.key()];
        last = qMax(last, it.value());
    }
    const QList<ImageSynchroEntry *> held = mEntries.list();
    for (ImageSynchroEntry *entry : held) {
        const auto known = mOnFile.constFind(entry->imageKey());
        if (known != mOnFile.cend() && *known == FileIdentity{entry->publishFile(), entry->mod()}
            && !onFile.mByImageKey.contains(entry->imageKey()))
            removeEntry(entry);
    }
    QList<ImageSynchroEntry *> taken;
    for (const ImageSynchroEntry *stored : onFile.entries()) {
        const QString imageKey = stored->imageKey();
        const FileIdentity identity{stored->publishFile(), stored->mod()};
        if (mOnFile.contains(imageKey) && mOnFile.value(imageKey) == identity)
            continue;
        ImageSynchroEntry *entry = mByImageKey.value(imageKey);
        if (entry) {
            entry->setPublishFile(identity.publishFile);
            entry->setMod(identity.mod);
        } else {
            entry = new ImageSynchroEntry;
            entry->copyDirect(stored);
            insertEntry(entry);
            addPagesNamingEntry(entry);
        }
        taken << entry;
    }
    // The names this index gave since it read the file yield to the file's.
    for (const ImageSynchroEntry *entry : qAsConst(taken)) {
        const QList<ImageSynchroEntry *> entries = mEntries.list();
        for (ImageSynchroEntry *other : entries) {
            if (other == entry || taken.contains(other) || other->publishFile() != entry->publishFile())
                continue;
            other->setPublishFile(uniquePublicationName(other->key()));
            other->setMod(nextModificationId(other->publishFile()));
        }
    }
}

void ImageSynchroCentralizer::noteEntriesOnFile(const QString &path)
{
    mFileStamp = SnapshotElement::fileStamp(path);
    mOnFile.clear();
    for (const ImageSynchroEntry *entry : mEntries.list())
        mOnFile.insert(entry->imageKey(), FileIdentity{entry->publishFile(), entry->mod()});
}
