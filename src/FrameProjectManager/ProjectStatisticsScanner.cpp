/*
 * Walks a list of projects on a worker thread and passes each result to the GUI thread as a queued
 * call, so the cache, mScan and mThreads stay with that thread and need no lock. start() makes a
 * Scan shared by worker and scanner; comparing it with mScan tells a current result from that of a
 * cancelled scan.
 */
#include "ProjectStatisticsScanner.h"

#include "src/Core/Project/Project.h"

#include <QFileInfo>
#include <QHash>
#include <QThread>

#include <atomic>

namespace {

// One project's statistics with the stamp they belong to; cached() returns them while a fresh
// stamp is equal.
struct CacheEntry
{
    QString stamp;
    ProjectStatistics statistics;
};

// Only the GUI thread reads and fills it.
QHash<QString, CacheEntry> &statisticsCache()
{
    static QHash<QString, CacheEntry> cache;
    return cache;
}

} // namespace

// Shared by pointer, because a cancelled worker and its queued calls may outlive the scanner's own
// hold on it. The flag is atomic as one thread sets it and another reads it.
struct ProjectStatisticsScanner::Scan
{
    QString folder;
    std::atomic_bool cancelled{false};
};

ProjectStatisticsScanner::ProjectStatisticsScanner(QObject *parent)
    : QObject(parent)
{
    qRegisterMetaType<ProjectStatistics>();
}

ProjectStatisticsScanner::~ProjectStatisticsScanner()
{
    cancel();
    // The flag is read between projects, so this can last as long as the project being walked. The
    // wait must come before the scanner goes, since the worker uses it as the target of its calls.
    for (QThread *thread : qAsConst(mThreads)) {
        thread->wait();
        delete thread;
    }
}

bool ProjectStatisticsScanner::cached(const QString &projectFolder, ProjectStatistics *out) const
{
    const QHash<QString, CacheEntry> &cache = statisticsCache();
    const auto found = cache.constFind(projectFolder);
    if (found == cache.constEnd() || found->stamp != folderStamp(projectFolder))
        return false;
    *out = found->statistics;
    return true;
}

void ProjectStatisticsScanner::start(const QString &folder, const QStringList &names)
{
    cancel();
    if (names.isEmpty())
        return;
    const auto scan = std::make_shared<Scan>();
    scan->folder = folder;
    mScan = scan;
    QThread *thread = QThread::create([this, scan, folder, names] {
        for (const QString &name : names) {
            if (scan->cancelled)
                return;
            const QString projectFolder = folder + name;
            // Taken before the walk: a change made meanwhile gives the next list another stamp.
            const QString stamp = folderStamp(projectFolder);
            const ProjectStatistics statistics = computeStatistics(projectFolder);
            // Queued, so deliver() runs in the scanner's thread; calls still pending when the
            // scanner is destroyed are dropped.
            QMetaObject::invokeMethod(
                this, [this, scan, name, stamp, statistics] { deliver(scan, name, stamp, statistics); },
                Qt::QueuedConnection);
        }
        QMetaObject::invokeMethod(this, [this, scan] { complete(scan); }, Qt::QueuedConnection);
    });
    thread->setObjectName(QStringLiteral("project statistics"));
    mThreads << thread;
    connect(thread, &QThread::finished, this, [this, thread] { forget(thread); });
    thread->start();
}

void ProjectStatisticsScanner::cancel()
{
    if (!mScan)
        return;
    mScan->cancelled = true;
    mScan.reset();
}

void ProjectStatisticsScanner::deliver(const std::shared_ptr<Scan> &scan, const QString &name,
                                       const QString &stamp, const ProjectStatistics &statistics)
{
    // Kept even when the scan was cancelled: the result still matches its stamp.
    statisticsCache().insert(scan->folder + name, CacheEntry{stamp, statistics});
    if (scan == mScan)
        emit projectScanned(name, statistics);
}

void ProjectStatisticsScanner::complete(const std::shared_ptr<Scan> &scan)
{
    if (scan != mScan)
        return;
    mScan.reset();
    emit finished();
}

void ProjectStatisticsScanner::forget(QThread *thread)
{
    // Tests the list first, so a thread already taken out is not deleted twice.
    if (mThreads.removeOne(thread))
        thread->deleteLater();
}

QString ProjectStatisticsScanner::folderStamp(const QString &projectFolder)
{
    QString folder = projectFolder;
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    // The folders that saving a page, importing a resource or filling an album writes into.
    static const QStringList watched
        = {QString(), Project::projectFileName(), QStringLiteral("elements/"), QStringLiteral("elements/pages/"),
           QStringLiteral("elements/sub_pages/"), QStringLiteral("resources/"), QStringLiteral("resources/sl_images/"),
           QStringLiteral("resources/sl_files/"), QStringLiteral("sl_p_albums/")};
    QString stamp;
    for (const QString &entry : watched) {
        const QFileInfo info(folder + entry);
        stamp += QString::number(info.exists() ? info.lastModified().toMSecsSinceEpoch() : -1);
        // A file of 20 bytes modified at 1000 gives "1000:20;", a folder "1000;" and a missing
        // entry "-1;".
        stamp += QLatin1Char(info.isFile() ? ':' : ';');
        if (info.isFile())
            stamp += QString::number(info.size()) + QLatin1Char(';');
    }
    return stamp;
}

ProjectStatistics ProjectStatisticsScanner::computeStatistics(const QString &projectFolder)
{
    ProjectStatistics statistics;
    // A separate object, so the project open in the program is not replaced.
    Project project;
    project.openProject(projectFolder, false);
    project.computeStatistics(statistics);
    return statistics;
}
