#pragma once

#include "src/sitelune_global.h"

#include "ProjectStatistics.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class QThread;

// Computes the statistics of the projects of a projects folder on a thread of its own, one
// project after the other, and hands each result to the GUI thread by projectScanned().
// Statistics are kept for the program's life by project folder, shared by every scanner of
// the GUI thread, and reused while the folder's stamp is unchanged.
// Starting a new scan cancels the previous one, whose results are no longer delivered; the
// destructor cancels and waits, so no thread outlives the scanner.
class SITELUNE_EXPORT ProjectStatisticsScanner : public QObject
{
    Q_OBJECT
public:
    explicit ProjectStatisticsScanner(QObject *parent = nullptr);
    ~ProjectStatisticsScanner() override;

    // The kept statistics of the project folder when its stamp has not changed since.
    bool cached(const QString &projectFolder, ProjectStatistics *out) const;
    // Scans the named projects of the folder (with its trailing "/"); cancels the scan before.
    void start(const QString &folder, const QStringList &names);
    void cancel();
    bool isScanning() const { return mScan != nullptr; }

    // What changes when a project is saved, its pages or resources change or files are
    // added or removed at its top: the modification times of those folders and of the record.
    static QString folderStamp(const QString &projectFolder);
    // The statistics of one project from its record and its folder; sizes of 0 for a project
    // whose record does not load.
    static ProjectStatistics computeStatistics(const QString &projectFolder);

signals:
    void projectScanned(const QString &name, const ProjectStatistics &statistics);
    // Every project of the scan was scanned.
    void finished();

private:
    struct Scan;
    void deliver(const std::shared_ptr<Scan> &scan, const QString &name, const QString &stamp,
                 const ProjectStatistics &statistics);
    void complete(const std::shared_ptr<Scan> &scan);
    void forget(QThread *thread);

    std::shared_ptr<Scan> mScan;
    QList<QThread *> mThreads;
};
