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

class EntityRefImage;
class Project;

// Index of the images a project publishes: one entry, with a published file name that stays
// the same from run to run, per source image, transformation and type; each entry knows the
// pages (or "#project#") that use it, and goes once no page does. Saved as
// "global_image_index.xml" in the project folder.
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
    // Replaces the references of a page key, drops the entries no page uses, saves.
    void updatePageIndex(const QString &pageKey, const QList<EntityRefImage *> &references);
    // Forgets a page key, drops the entries no page uses, saves.
    void removePageIndex(const QString &pageKey);
    // Reads the file, then registers the project's own references and those of every page
    // snapshot; entries nothing uses go and missing ones are made. False, dropping nothing,
    // when the file exists but does not read or a page that is there has no snapshot: their
    // entries are unknown, not unused, and the index is not saved until a rebuild that reads
    // everything, or reset().
    bool rebuildIndex();
    bool reloadIndex() { return rebuildIndex(); }
    // Empties the index and deletes its file: every variant gets a new entry.
    void reset();
    // As reset() for the variants whose source is there. One whose source is missing keeps its
    // entry, used by its pages until they are saved again without it, so that its published copy
    // stays where a page still asks for it; the index is saved. An index read in part is reset().
    void renewEntriesOfPresentSources();
    // False, logged with the file and the system's reason, when not written. The index is made
    // again from the pages' snapshots at the next opening, so a caller that goes on loses nothing.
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

    void registerPageRefs(const QString &pageKey, const QList<EntityRefImage *> &references);
    void internal_removePageIndexOfEntityRef(const QString &pageKey);
    void refreshEntriesOfPage(const QString &pageKey);
    ImageSynchroEntry *createEntry(const EntityRefImage *reference);
    qint64 nextModificationId();
    QString uniquePublicationName(const QString &sourceKey) const;
    void removeEntry(ImageSynchroEntry *entry);
    void createInternalIndexOfSynchroEntries();
    bool synchronizeEntriesWithRefs();
    void addEntryPage(ImageSynchroEntry *entry, const QString &pageKey);
    void clearMaps();

    MObjectContainer<ImageSynchroEntry> mEntries;
    qint64 mLastMod = 0;
    QPointer<Project> mProject;
    // By page key, so that rebuilt entries are named in the same order every time.
    QMap<QString, QList<PageRef>> mPageRefs;
    QMultiHash<QString, QString> mSourcePages;
    QHash<ImageSynchroEntry *, bool> mEntryUsed;
    QMultiHash<ImageSynchroEntry *, QString> mEntryPages;
    QMultiHash<QString, ImageSynchroEntry *> mBySource;
    QHash<QString, ImageSynchroEntry *> mByImageKey;
    QHash<QString, QStringList> mPageImageKeys;
    bool mRebuilding = false;
    // Read in part: a save would drop what was not read.
    bool mIncomplete = false;
};
