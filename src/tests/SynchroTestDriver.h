#pragma once

// Drives generated-site units the way a generation run does, for tests and benchmarks: copies
// the shared site project into a scratch folder, gathers its static, attached-file and image
// units into a context, and writes the stale ones while recording each in the log.

#include "EntityFile.h"
#include "EntityFileStatic.h"
#include "EntityImage.h"
#include "EntityRefFile.h"
#include "ImageSynchroCentralizer.h"
#include "ImageSynchroEntry.h"
#include "Project.h"
#include "SnapshotElement.h"
#include "SynchronizationContext.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace SynchroTestDriver {

// Copies a folder tree; false when a file cannot be copied.
inline bool copyTree(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(source);
        QDir().mkpath(QFileInfo(target).absolutePath());
        if (!QFile::copy(source, target))
            return false;
    }
    return true;
}

// Writes a picture with ImageMagick's convert; false when it fails.
inline bool makeImage(const QString &convert, const QString &path, const QSize &size)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QStringList arguments = {QStringLiteral("-size"),
                                   QStringLiteral("%1x%2").arg(size.width()).arg(size.height()),
                                   QStringLiteral("gradient:navy-orange"), path};
    return QProcess::execute(convert, arguments) == 0;
}

// The shared site project in folder: two images made here (one 3000x2000), one attached file.
inline bool prepareSiteProject(const QString &fixture, const QString &folder, const QString &convert)
{
    if (!copyTree(fixture, folder))
        return false;
    const QString images = folder + QStringLiteral("/resources/sl_images/");
    return makeImage(convert, images + QStringLiteral("photo_big.jpg"), QSize(3000, 2000))
           && makeImage(convert, images + QStringLiteral("logo.png"), QSize(240, 120));
}

// Registers the unit and queues it when the log says it is stale.
inline void addEntity(SynchronizationContext &context, EntitySynchronisable *unit)
{
    context.registerEntity(unit);
    if (!context.logger()->isSynchronized(unit))
        context.queueEntity(unit);
}

inline void addStaticUnits(SynchronizationContext &context, const QString &resources)
{
    for (EntityFileStatic *unit : EntityFileStatic::retrieveFolder(resources, 111))
        addEntity(context, unit);
}

// One unit per attached file that a page refers to; a missing source leaves the path empty.
inline void addFileUnits(SynchronizationContext &context)
{
    Project *project = context.project();
    QStringList seen;
    for (SnapshotElement *snapshot : project->allSnapshots()) {
        for (EntityRef *reference : snapshot->entities()) {
            auto *file = qobject_cast<EntityRefFile *>(reference);
            if (!file || file->key().isEmpty() || seen.contains(file->key()))
                continue;
            seen << file->key();
            auto *unit = new EntityFile;
            unit->setKey(file->key());
            const QString source = project->keyPath(Project::ResourcesFolder, file->key());
            unit->setSourcePath(QFileInfo::exists(source) ? source : QString());
            addEntity(context, unit);
        }
    }
}

inline void addImageUnits(SynchronizationContext &context)
{
    ImageSynchroCentralizer *index = context.project()->imageSynchroCentralizer();
    if (!index)
        return;
    for (const ImageSynchroEntry *entry : index->entries()) {
        auto *unit = new EntityImage;
        unit->setFromEntry(entry);
        addEntity(context, unit);
    }
}

inline void gatherAll(SynchronizationContext &context, const QString &resources)
{
    addStaticUnits(context, resources);
    addFileUnits(context);
    addImageUnits(context);
}

// Writes the queue in order, recording and saving the log after each unit; the number of
// units written, or -1 when one fails.
inline int writeQueue(SynchronizationContext &context)
{
    int written = 0;
    for (EntitySynchronisable *unit : context.entitiesToSynchronize()) {
        if (unit->isNull())
            continue;
        if (!unit->synchronize(&context))
            return -1;
        context.logger()->setSynchronized(unit, &context);
        context.logger()->save(context.logFilePath());
        ++written;
    }
    return written;
}

// A whole pass: load the log, gather, clean, write.
inline int runPass(SynchronizationContext &context, const QString &resources)
{
    QDir().mkpath(context.rootPath());
    context.logger()->load(context.logFilePath());
    gatherAll(context, resources);
    context.cleanUnusedEntities();
    return writeQueue(context);
}

} // namespace SynchroTestDriver
