/*
 * Forwards calls to functions that the generation installs, so the callers depend only on this
 * class. The setters fill process-wide slots, and the matching calls read them; an empty slot
 * gives a neutral result: null, an empty value, nothing done, or true for a refresh request. The
 * slots have no lock, so installing must be over before other threads read them. The
 * versioned-change batches stand apart: their objects and static functions share a depth and a set
 * of marked paths that belong to the calling thread.
 */
#include "GenerationHooks.h"

#include "DataComponentSynchronizable.h"

#include <QByteArray>
#include <QHash>
#include <QMetaObject>
#include <QSet>

namespace {

// Installed once at start-up, before any run.
QHash<QByteArray, GenerationHooks::UnitMaker> &unitMakers()
{
    // Built on first use, so a setter called while other statics are still being initialised finds
    // it ready; the slots below work the same way.
    static QHash<QByteArray, GenerationHooks::UnitMaker> installed;
    return installed;
}

GenerationHooks::ImageMaker &imageMaker()
{
    static GenerationHooks::ImageMaker installed;
    return installed;
}

GenerationHooks::AlbumJson &albumJsonMaker()
{
    static GenerationHooks::AlbumJson installed;
    return installed;
}

GenerationHooks::RunLog &runLog()
{
    static GenerationHooks::RunLog installed;
    return installed;
}

GenerationHooks::Refresh &refresh()
{
    static GenerationHooks::Refresh installed;
    return installed;
}

// The number of batches alive on the thread, and the stream paths marked since the outermost one
// began.
struct VersionedBatchState
{
    int depth = 0;
    QSet<QString> marked;
};

VersionedBatchState &versionedBatch()
{
    // Per thread: a batch must end on the thread where it began, or the depths of both threads go
    // wrong.
    thread_local VersionedBatchState state;
    return state;
}

} // namespace

GenerationHooks::VersionedChangeBatch::VersionedChangeBatch()
{
    ++versionedBatch().depth;
}

GenerationHooks::VersionedChangeBatch::~VersionedChangeBatch()
{
    VersionedBatchState &state = versionedBatch();
    // Batches nest: with two alive, ending the inner one takes the depth from 2 to 1 and keeps the
    // marks; only the outermost, going from 1 to 0, forgets them, so the next action marks its
    // streams anew.
    if (--state.depth == 0)
        state.marked.clear();
}

bool GenerationHooks::VersionedChangeBatch::hasMarked(const QString &streamPath)
{
    const VersionedBatchState &state = versionedBatch();
    return state.depth > 0 && state.marked.contains(streamPath);
}

void GenerationHooks::VersionedChangeBatch::setMarked(const QString &streamPath)
{
    VersionedBatchState &state = versionedBatch();
    // Outside a batch nothing would clear the path again, and a later batch would wrongly find its
    // stream marked.
    if (state.depth > 0)
        state.marked.insert(streamPath);
}

void GenerationHooks::setImageMaker(const ImageMaker &maker)
{
    imageMaker() = maker;
}

const ImageSynchroEntry *GenerationHooks::makeMissingImage(SynchronizationContext *context, const EntityRefImage *image)
{
    // Calling an empty std::function throws, hence the test before each call here and below.
    return imageMaker() ? imageMaker()(context, image) : nullptr;
}

void GenerationHooks::setUnitMaker(const char *className, const UnitMaker &maker)
{
    // A second maker for the same class name replaces the first.
    unitMakers().insert(QByteArray(className), maker);
}

QList<EntitySynchronisable *> GenerationHooks::makeUnits(DataComponentSynchronizable *component,
                                                         SynchronizationContext *context)
{
    if (!component)
        return {};
    const QHash<QByteArray, UnitMaker> &makers = unitMakers();
    // Goes from the object's own class up through its bases, so the nearest entry wins: with
    // makers for a base and its subclass, a subclass object stops at its own.
    for (const QMetaObject *kind = component->metaObject(); kind; kind = kind->superClass()) {
        const auto found = makers.constFind(QByteArray(kind->className()));
        // An entry holding an empty function also ends the search: the kind then makes no units,
        // and its base's maker is not tried.
        if (found != makers.constEnd())
            return found.value() ? found.value()(component, context) : QList<EntitySynchronisable *>();
    }
    return {};
}

void GenerationHooks::setAlbumJson(const AlbumJson &json)
{
    albumJsonMaker() = json;
}

QByteArray GenerationHooks::albumJson(DataComponentSynchronizable *component, SynchronizationContext *context,
                                      const QString &lang)
{
    return albumJsonMaker() && component ? albumJsonMaker()(component, context, lang) : QByteArray();
}

void GenerationHooks::setRunLog(const RunLog &log)
{
    runLog() = log;
}

SynchroLogger *GenerationHooks::createRunLog(QObject *parent)
{
    return runLog().create ? runLog().create(parent) : nullptr;
}

QString GenerationHooks::runLogFileName()
{
    return runLog().fileName;
}

void GenerationHooks::cleanUnusedOutput(SynchronizationContext *context)
{
    if (runLog().cleanUnused && context)
        runLog().cleanUnused(context);
}

QHash<QString, QString> GenerationHooks::writtenPageFiles(Project *project)
{
    return runLog().writtenPageFiles && project ? runLog().writtenPageFiles(project) : QHash<QString, QString>();
}

void GenerationHooks::setRefresh(const Refresh &installed)
{
    // Replaces the whole set: a member left empty in the new one goes back to doing nothing.
    refresh() = installed;
}

bool GenerationHooks::removePublishedMarker(Project *project, QString *error)
{
    // True without a hook, as there is nothing to fail; error is then left as it was. The other
    // requests returning bool follow the same pattern, so false always comes from an installed
    // hook.
    return !refresh().removePublishedMarker || refresh().removePublishedMarker(project, error);
}

bool GenerationHooks::noteVersionedChange(Project *project, QString *error)
{
    return !refresh().versionedChange || refresh().versionedChange(project, error);
}

void GenerationHooks::holdAnnouncements()
{
    if (refresh().holdAnnouncements)
        refresh().holdAnnouncements();
}

void GenerationHooks::releaseAnnouncements(bool kept)
{
    if (refresh().releaseAnnouncements)
        refresh().releaseAnnouncements(kept);
}

bool GenerationHooks::refreshDependantsOfPage(Project *project, const QString &pageKey, QString *error)
{
    return !refresh().dependantsOfPage || refresh().dependantsOfPage(project, pageKey, error);
}

bool GenerationHooks::refreshPages(Project *project, const QStringList &langs, QString *error)
{
    return !refresh().pages || refresh().pages(project, langs, error);
}

bool GenerationHooks::refreshSearchIndex(Project *project, const QStringList &langs, QString *error)
{
    return !refresh().searchIndex || refresh().searchIndex(project, langs, error);
}

bool GenerationHooks::refreshPageOutputs(Project *project, const QStringList &pageKeys, QString *error)
{
    return !refresh().pageOutputs || refresh().pageOutputs(project, pageKeys, error);
}

bool GenerationHooks::refreshUnitsByPrefix(Project *project, const QStringList &keyPrefixes, QString *error)
{
    return !refresh().unitsByPrefix || refresh().unitsByPrefix(project, keyPrefixes, error);
}
