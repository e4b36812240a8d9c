#pragma once

#include "src/sitelune_global.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class DataComponentSynchronizable;
class EntityRefImage;
class EntitySynchronisable;
class ImageSynchroEntry;
class Project;
class QObject;
class SynchroLogger;
class SynchronizationContext;

// The units of the generated site belong to the generation, which installs at start-up how each
// kind of component makes the units it hands a run (keyed by class name; a kind without an entry
// of its own takes its nearest base's). Without the generation a component makes no unit.
class SITELUNE_EXPORT GenerationHooks
{
public:
    // New units, owned by the caller; the context is null when no run asks.
    using UnitMaker = std::function<QList<EntitySynchronisable *>(DataComponentSynchronizable *component,
                                                                  SynchronizationContext *context)>;

    static void setUnitMaker(const char *className, const UnitMaker &maker);

    // Makes and writes, in the run of the context, the published image of a picture that the
    // page being written asks for and the run's image index does not hold; its new entry, or
    // null when its source is missing, when it could not be written (the thread's output
    // failure says why) or without the generation.
    using ImageMaker = std::function<const ImageSynchroEntry *(SynchronizationContext *context,
                                                               const EntityRefImage *image)>;
    static void setImageMaker(const ImageMaker &maker);
    static const ImageSynchroEntry *makeMissingImage(SynchronizationContext *context, const EntityRefImage *image);

    // Empty when the generation installed nothing for the kind.
    static QList<EntitySynchronisable *> makeUnits(DataComponentSynchronizable *component,
                                                   SynchronizationContext *context);

    // The bytes of the JSON photo list that the album unit of the component (a carousel) writes
    // for the language in the run of the context, so that the page names the file by them;
    // empty without the generation.
    using AlbumJson = std::function<QByteArray(DataComponentSynchronizable *component,
                                               SynchronizationContext *context, const QString &lang)>;
    static void setAlbumJson(const AlbumJson &json);
    static QByteArray albumJson(DataComponentSynchronizable *component, SynchronizationContext *context,
                                const QString &lang);

    // A run's generation log: the name of its file in the output root, and the removal of what
    // the log holds and no unit of the run writes.
    struct RunLog
    {
        // A new empty log with the given parent.
        std::function<SynchroLogger *(QObject *parent)> create;
        QString fileName;
        std::function<void(SynchronizationContext *context)> cleanUnused;
        // The page files, lower case, that the last generation for publication wrote, each
        // with its page's key.
        std::function<QHash<QString, QString>(Project *project)> writtenPageFiles;
    };
    static void setRunLog(const RunLog &runLog);
    // Null, an empty name and nothing done when the generation installed nothing.
    static SynchroLogger *createRunLog(QObject *parent);
    static QString runLogFileName();
    static void cleanUnusedOutput(SynchronizationContext *context);
    // Empty when the generation installed nothing or nothing was generated for publication.
    static QHash<QString, QString> writtenPageFiles(Project *project);

    // What the model's changes make stale in the generated and the published site. Without the
    // generation nothing was generated, and nothing is done. Each mark is false when a log that
    // exists could not take it, error naming the file and why: the change asking for it must not
    // be kept as if a run would publish it.
    struct Refresh
    {
        std::function<bool(Project *project, QString *error)> removePublishedMarker;
        std::function<bool(Project *project, QString *error)> versionedChange;
        std::function<void()> holdAnnouncements;
        std::function<void(bool kept)> releaseAnnouncements;
        std::function<bool(Project *project, const QString &pageKey, QString *error)> dependantsOfPage;
        std::function<bool(Project *project, const QStringList &langs, QString *error)> pages;
        std::function<bool(Project *project, const QStringList &langs, QString *error)> searchIndex;
        std::function<bool(Project *project, const QStringList &pageKeys, QString *error)> pageOutputs;
        std::function<bool(Project *project, const QStringList &keyPrefixes, QString *error)> unitsByPrefix;
    };
    static void setRefresh(const Refresh &refresh);

    // The project's site is no longer the one published. False, error naming the marker and
    // why, when the marker stays: the site would still read as published.
    [[nodiscard]] static bool removePublishedMarker(Project *project, QString *error = nullptr);
    // A change that shows in its unit's version (a page saved), noted before it is written: the
    // published marker goes, and the published folder's record of changes takes it. False, error
    // naming the file and why, when either is not done: the change is not to be written.
    [[nodiscard]] static bool noteVersionedChange(Project *project, QString *error = nullptr);
    // While one lives on a thread, the versioned changes of one action made there (every page
    // saved again, the pages of a picture replaced) share one mark of a project's stream of
    // changes: the first makes it, on the disk before anything of the action is written, and
    // the others find it made. A run that reads a change has begun after that mark, or logs the
    // version it read.
    class SITELUNE_EXPORT VersionedChangeBatch
    {
    public:
        VersionedChangeBatch();
        ~VersionedChangeBatch();
        VersionedChangeBatch(const VersionedChangeBatch &) = delete;
        VersionedChangeBatch &operator=(const VersionedChangeBatch &) = delete;

        // Whether the stream at that path has the mark of the calling thread's batch already.
        static bool hasMarked(const QString &streamPath);
        // The stream at that path took the batch's mark; nothing outside a batch.
        static void setMarked(const QString &streamPath);
    };
    // Refresh requests made while a change is decided are announced only once it is kept.
    static void holdAnnouncements();
    static void releaseAnnouncements(bool kept);
    // The pages including the sub page.
    [[nodiscard]] static bool refreshDependantsOfPage(Project *project, const QString &pageKey,
                                                      QString *error = nullptr);
    // The site's pages and search data of the languages, or of all the project's languages.
    [[nodiscard]] static bool refreshPages(Project *project, const QStringList &langs, QString *error = nullptr);
    [[nodiscard]] static bool refreshSearchIndex(Project *project, const QStringList &langs,
                                                 QString *error = nullptr);
    // The pages of the keys, every page when empty.
    [[nodiscard]] static bool refreshPageOutputs(Project *project, const QStringList &pageKeys,
                                                 QString *error = nullptr);
    // The units whose keys start with one of the prefixes.
    [[nodiscard]] static bool refreshUnitsByPrefix(Project *project, const QStringList &keyPrefixes,
                                                   QString *error = nullptr);
};
