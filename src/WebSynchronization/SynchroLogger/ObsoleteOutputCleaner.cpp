/*
 * Compares the paths and keys held in a generation log with those of the units registered in the
 * run, removes files that no unit claims any more and brings the log in line with the result.
 * clean() drives it: it collects both sides, asks ownerOf() about each obsolete path, passes those
 * it may delete to removeFile(), then drops entries whose unit is gone. The log's entries are
 * edited while this goes on, so the paths and keys to visit are copied out first. The log is saved
 * last, after the deletions.
 */
#include "ObsoleteOutputCleaner.h"

#include "SynchroLogItem.h"
#include "SynchroLogger.h"
#include "platform/log/Log.h"
#include "src/Core/Entities/EntitySynchronisable/EntitySynchronisable.h"
#include "src/WebSynchronization/GlobalWebSiteRefresher.h"
#include "src/WebSynchronization/Htaccess/Htaccess.h"
#include "src/WebSynchronization/OutputPath.h"
#include "src/WebSynchronization/SynchronizationContext.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QStringList>

void ObsoleteOutputCleaner::clean(SynchronizationContext *context)
{
    SynchroLogger *log = context->logger();
    if (!log)
        return;
    QStringList loggedPaths;
    QStringList loggedKeys;
    QHash<QString, QPointer<SynchroLogItem>> itemOfPath;
    for (SynchroLogItem *logged : log->items()) {
        for (const QString &path : logged->targetFiles()) {
            loggedPaths << path;
            itemOfPath.insert(path, logged);
        }
        loggedKeys << logged->key();
    }

    QSet<QString> currentPaths;
    QSet<QString> currentKeys;
    for (EntitySynchronisable *unit : context->entities()) {
        const QStringList files = unit->targetFiles(context);
        for (const QString &path : files)
            currentPaths.insert(OutputPath::cleaned(path));
        currentKeys.insert(unit->key());
    }

    // A file that a unit writes stays, however the log spells it.
    QStringList obsoletePaths;
    for (const QString &path : qAsConst(loggedPaths)) {
        // Cleaned forms are compared, but the log's own spelling is what gets stored: the lookup
        // in itemOfPath and removeAll() below match exact strings.
        if (!currentPaths.contains(OutputPath::cleaned(path)) && !obsoletePaths.contains(path))
            obsoletePaths << path;
    }
    // Looked at before any key leaves the log: a file that cannot be checked keeps its unit
    // logged, for the next run to check it again.
    QSet<QString> unchecked;
    const QString root = context->rootPath();
    if (!obsoletePaths.isEmpty())
        SLLOG(LogProjectFailure) << QStringLiteral("Obsolete files : ") << obsoletePaths.size();
    for (const QString &path : qAsConst(obsoletePaths)) {
        const Ownership owner = ownerOf(root, path);
        if (owner == Unchecked) {
            SLLOG(LogFailure) << QStringLiteral("Can't read, so not deleted:") << path;
            unchecked.insert(path);
            context->addWarning(QCoreApplication::translate("ObsoleteOutputCleaner",
                                                            "The file %1 could not be read, so Sitelune cannot tell "
                                                            "whether it wrote it: it is left as it is, and checked again "
                                                            "at the next run.")
                                    .arg(QDir::toNativeSeparators(OutputPath::resolve(root, path))));
            continue;
        }
        // A user's file stays on disk, yet its path still leaves the log below, as the program no
        // longer answers for it.
        if (owner == User)
            SLLOG(LogInfo) << QStringLiteral("Not written by the program, so not deleted:") << path;
        else if (!removeFile(root, path))
            SLLOG(LogFailure) << QStringLiteral("Can't delete obsolete file") << path;
        // The QPointer reads null once its entry is destroyed, so a removeKey() in an earlier pass
        // cannot leave a dangling pointer here.
        const QPointer<SynchroLogItem> logged = itemOfPath.take(path);
        if (!logged)
            continue;
        QStringList remaining = logged->targetFiles();
        remaining.removeAll(path);
        logged->setFiles(remaining);
        // An entry with no files stands for one path equal to its key, so an emptied entry has to
        // go: left in, it would list that path again.
        if (remaining.isEmpty())
            log->removeKey(logged->key());
    }
    // Entries whose unit is gone leave the log even when another unit now writes their files. With
    // "a.html" taken over and "sub/.htaccess" unreadable, the entry stays with "sub/.htaccess"
    // alone. An entry already removed above may come back null and counts as having no files.
    for (const QString &key : qAsConst(loggedKeys)) {
        if (currentKeys.contains(key))
            continue;
        SynchroLogItem *logged = log->item(key);
        QStringList kept;
        for (const QString &path : logged ? logged->targetFiles() : QStringList()) {
            if (unchecked.contains(path))
                kept << path;
        }
        if (kept.isEmpty())
            log->removeKey(key);
        else
            logged->setFiles(kept);
    }
    // Not saved (logged), the log still lists files already gone: the next run finds them
    // obsolete again and drops them.
    if (!obsoletePaths.isEmpty())
        (void)GlobalWebSiteRefresher::saveRunLog(context->logFilePath(), log);
}

// A .htaccess goes only when it still carries the line that the program writes: the user may
// have put one of their own in its place, as on a server.
ObsoleteOutputCleaner::Ownership ObsoleteOutputCleaner::ownerOf(const QString &root, const QString &relativePath)
{
    if (QFileInfo(relativePath).fileName() != QLatin1String(".htaccess"))
        return Program;
    const QString path = OutputPath::resolve(root, relativePath);
    // With no file on disk there is nothing of the user's to protect, and the path can leave the
    // log.
    if (path.isEmpty() || !QFileInfo::exists(path))
        return Program;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Unchecked;
    return file.readAll().contains(QByteArray(Htaccess::GeneratedMarkerLine)) ? Program : User;
}

bool ObsoleteOutputCleaner::removeFile(const QString &root, const QString &relativePath)
{
    const QString path = OutputPath::resolve(root, relativePath);
    if (path.isEmpty())
        return false;
    // A file that is already gone counts as removed, and its folders are still tidied.
    if (QFileInfo::exists(path) && !QFile::remove(path))
        return false;
    const QString cleanRoot = QDir::cleanPath(root);
    QString folder = QFileInfo(path).absolutePath();
    // The added slash keeps the root itself and its siblings out. With root "/out/site" and file
    // "/out/site/a/b/x.html", the loop tries "/out/site/a/b", then "/out/site/a", and stops at
    // "/out/site".
    while (folder.startsWith(cleanRoot + QLatin1Char('/'))) {
        // Hidden entries must be asked for, or a folder holding just a .htaccess would look empty.
        if (!QDir(folder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
            break;
        // A folder that cannot be removed ends the climb but not the success: the file itself is
        // gone.
        if (!QDir().rmdir(folder))
            break;
        folder = QFileInfo(folder).absolutePath();
    }
    return true;
}
