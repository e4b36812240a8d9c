#pragma once

#include "src/sitelune_global.h"

#include "ImageSynchroEntry.h"
#include "MObject/MObject.h"
#include "MObject/MObjectContainer.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QMultiHash>
#include <QPointer>
#include <QStringList>

#include <memory>
#include <vector>

class EntityRefImage;
class Project;

// Index of the images a project publishes: one entry, with a published file name that stays
// the same from run to run, per source image, transformation and type; each entry knows the
// pages (or "#project#") that use it, and goes once no page does. Saved as
// "global_image_index.xml" in the project folder. The editor's index and a run's write that file:
// each save merges what another wrote since this index read or wrote it, so neither loses the
// other's entries, nor the names and stamps a run published them under.
class SITELUNE_EXPORT ImageSynchroCentralizer : public MObject
{
    Q_OBJECT
public:
    explicit ImageSynchroCentralizer(Project *project);

    void sync(MObjectContext *context) override;

    static QString indexFileName();
    static QString projectOwnerKey();
    QString indexFilePath() const;

    QList<ImageSynchroEntry *> entries() const { return mEntries.list(); }

    // The published file of the reference's variant, with "?v=" and its creation time in base
    // 32 when asked; empty (logged) when the index has no entry for it.
    QString findPublicationFile(const EntityRefImage *reference, bool withVersion) const;

    // The entry of the reference's variant; null when the index has none.
    const ImageSynchroEntry *entryFor(const EntityRefImage *reference) const;
    // Makes the entry of a variant that a page asks for and the index does not hold, used by that
    // page, when its source is there; null when it is not. Not saved.
    const ImageSynchroEntry *addMissingEntry(const EntityRefImage *reference, const QString &pageKey);
    // Replaces the references of a page key, drops the entries that no page uses any more, saves.
    void updatePageIndex(const QString &pageKey, const QList<EntityRefImage *> &references);
    // Forgets a page key, drops the entries that no page uses any more, saves.
    void removePageIndex(const QString &pageKey);
    // The entries of a source taken out of the index, not saved: the pages saved next, or
    // enterMissingEntries(), enter the source anew under new stamps.
    std::vector<std::unique_ptr<ImageSynchroEntry>> takeEntriesOfSource(const QString &sourceKey);
    // Entries taken out put back with their names and stamps, over the ones entered meanwhile
    // for the same variants; not saved.
    void putBackEntries(std::vector<std::unique_ptr<ImageSynchroEntry>> entries);
    // Enters the variants of a source that a registered page or the project uses and the index
    // lacks; not saved.
    void enterMissingEntries(const QString &sourceKey);
    // Reads the file, then registers the project's own references and those of every page
    // snapshot; entries nothing uses go and missing ones are made. False, dropping nothing,
    // when the file exists but does not read or a page that is there has no snapshot: their
    // entries are unknown, not unused, and the index is not saved until a rebuild that reads
    // everything, or reset().
    bool rebuildIndex();
    bool reloadIndex() { return rebuildIndex(); }
    // A file read in part leaves the index unsaved until it is made again.
    bool isReadInPart() const { return mIncomplete; }
    // Empties the index and deletes its file: every variant gets a new entry.
    void reset();
    // As reset() for the variants whose source is there. One whose source is missing keeps its
    // entry, used by its pages until they are saved again without it, so that its published copy
    // stays where a page still asks for it; the index is saved. An index read in part is reset().
    void renewEntriesOfPresentSources();
    // False, logged with the file and the system's reason, when not written. The index is made
    // again from the pages' snapshots at the next opening, so a caller that goes on loses nothing.
    // The entries another index wrote since this one read or wrote the file are taken in first.
    [[nodiscard]] bool saveIndex();

    // Image keys of the references last handed for a page, whether or not their source exists.
    QStringList imageKeysOfPage(const QString &pageKey) const;

private:
    // A registered reference; the reference belongs to a snapshot or to the project and may go
    // first, so its keys are kept beside it.
    struct PageRef
    {
        QPointer<EntityRefImage> reference;
        QString sourceKey;
        QString imageKey;
    };

    // The name and the stamp of an entry, as the file holds them.
    struct FileIdentity
    {
        QString publishFile;
        qint64 mod = 0;
        bool operator==(const FileIdentity &other) const
        {
            return mod == other.mod && publishFile == other.publishFile;
        }
    };

    void registerPageRefs(const QString &pageKey, const QList<EntityRefImage *> &references);
    void internal_removePageIndexOfEntityRef(const QString &pageKey);
    QList<ImageSynchroEntry *> entriesOfPage(const QString &pageKey) const;
    void refreshEntriesOfPage(const QString &pageKey, const QList<ImageSynchroEntry *> &formerlyUsed);
    ImageSynchroEntry *createEntry(const EntityRefImage *reference);
    void insertEntry(ImageSynchroEntry *entry);
    void addPagesNamingEntry(ImageSynchroEntry *entry);
    void renameOthersNamedAs(const ImageSynchroEntry *entry);
    qint64 nextModificationId(const QString &publishFile);
    void noteStamp(const ImageSynchroEntry *entry);
    QString uniquePublicationName(const QString &sourceKey) const;
    void removeEntry(ImageSynchroEntry *entry);
    void detachEntry(ImageSynchroEntry *entry);
    void takeInEntriesOnFile(const QString &path);
    void noteEntriesOnFile(const QString &path);
    void createInternalIndexOfSynchroEntries();
    bool synchronizeEntriesWithRefs();
    void addEntryPage(ImageSynchroEntry *entry, const QString &pageKey);
    void clearMaps();

    MObjectContainer<ImageSynchroEntry> mEntries;
    // The last stamp given to each published name, kept while entries go: a stamp repeats for
    // none of them, and no burst of new entries runs the stamps ahead of the clock, which an
    // index put back from a copy would not know of.
    QHash<QString, qint64> mLastModByName;
    QPointer<Project> mProject;
    // By page key, so that rebuilt entries are named in the same order every time.
    QMap<QString, QList<PageRef>> mPageRefs;
    QMultiHash<QString, QString> mSourcePages;
    QHash<ImageSynchroEntry *, bool> mEntryUsed;
    QMultiHash<ImageSynchroEntry *, QString> mEntryPages;
    QMultiHash<QString, ImageSynchroEntry *> mBySource;
    QHash<QString, ImageSynchroEntry *> mByImageKey;
    QHash<QString, QStringList> mPageImageKeys;
    // By image key, the entries as this index last read or wrote the file.
    QHash<QString, FileIdentity> mOnFile;
    // Inode, size and modification time of the file as this index last read or wrote it.
    QString mFileStamp;
    bool mRebuilding = false;
    // Read in part: a save would drop what was not read.
    bool mIncomplete = false;
};
