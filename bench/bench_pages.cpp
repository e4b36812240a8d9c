// Page documents: the grid site of 1000 pages in two languages; prints the pages per second of
// a full write of the page units on the run's thread, then the time of the pass after one page
// was saved again.

#include "BenchGridSite.h"
#include "src/tests/SynchroTestDriver.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

const int pageCount = 1000;

using BenchSite::projectXml;
using BenchSite::write;

bool buildProject(Project &project, const QString &folder)
{
    if (!write(folder + QStringLiteral("/project.xml"), projectXml())
        || !project.openProject(folder + QLatin1Char('/'), false))
        return false;
    for (int i = 0; i < pageCount; ++i) {
        if (!BenchGridSite::writePage(&project, i))
            return false;
    }
    project.clearSnapshotCache();
    return true;
}

// Page units only: the documents and CSS files; the number written, -1 on a failure.
int pagePass(Project &project, const QString &output)
{
    SynchronizationContext context(&project);
    context.setMode(SynchronizationContext::PublicationMode);
    context.setLocalPublicationSettings(true, output);
    QDir().mkpath(context.rootPath());
    context.logger()->load(context.logFilePath());
    SynchroTestDriver::addPageUnits(context);
    return SynchroTestDriver::writeQueue(context);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    QTextStream out(stdout);
    QTemporaryDir scratch;
    const QString output = scratch.filePath(QStringLiteral("output"));
    Project project;
    if (!buildProject(project, scratch.filePath(QStringLiteral("site")))) {
        out << "cannot build the synthetic project\n";
        return 1;
    }

    QElapsedTimer timer;
    timer.start();
    const int full = pagePass(project, output);
    const double fullMs = timer.nsecsElapsed() / 1e6;
    out << "pages: " << pageCount << " in 2 languages\n";
    out << "full write: " << full << " page units (" << full * 2 << " documents) in " << fullMs << " ms, "
        << (fullMs > 0 ? full * 1000.0 / fullMs : 0) << " pages/s\n";

    Page changed;
    if (!changed.openByKey(&project, QStringLiteral("pages/p500.xml")) || !changed.save(&project)) {
        out << "cannot save a page again\n";
        return 1;
    }
    project.clearSnapshotCache();
    timer.restart();
    const int one = pagePass(project, output);
    const double oneMs = timer.nsecsElapsed() / 1e6;
    out << "after one page changed: " << one << " page units written in " << oneMs << " ms\n";
    return full == pageCount && one >= 1 ? 0 : 1;
}
