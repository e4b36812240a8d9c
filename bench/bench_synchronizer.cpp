// Generation runs of the real Synchronizer on a project of 1000 pages in two languages,
// published into a local folder: pages per second of the full run, then of the run after one
// page was saved again.

#include "src/tests/SynchroTestDriver.h"

#include "fetchwire/Frame/FetchwireInitializer.h"
#include "src/Core/Page/Page.h"
#include "src/Core/Project/Project.h"
#include "src/WebSynchronization/PublicationSettings/PublicationSettings.h"
#include "src/WebSynchronization/PublicationSettings/PublicationSettingsMgr.h"
#include "src/WebSynchronization/Synchronizer/Synchronizer.h"
#include "testsupport/TestSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>

namespace {

const int PageCount = 1000;

bool buildProject(const QString &fixture, const QString &folder)
{
    const QString convert = TestSupport::findProgram(QStringLiteral("convert"));
    if (convert.isEmpty() || !SynchroTestDriver::prepareSiteProject(fixture, folder, convert))
        return false;
    const QByteArray page = TestSupport::readFile(folder + QStringLiteral("/elements/pages/about.xml"));
    for (int i = 0; i < PageCount; ++i) {
        const QString path = folder + QStringLiteral("/elements/pages/p%1.xml").arg(i, 4, 10, QLatin1Char('0'));
        if (!TestSupport::writeFile(path, page))
            return false;
    }
    Project project;
    if (!project.openProject(folder, false))
        return false;
    // Saving writes each page's summary, which the generation reads.
    for (const QString &key : project.pageKeys()) {
        Page opened;
        if (!opened.openByKey(&project, key) || !opened.save(&project))
            return false;
    }
    PublicationSettings settings;
    PublicationSettingsMgr manager(&project);
    manager.load(settings);
    settings.localPublication().setEnabled(true);
    settings.localPublication().setLocalFolder(folder + QStringLiteral("/../published"));
    return manager.save(settings);
}

// Seconds of one publication run, or -1 when it failed.
double timedRun(Synchronizer &synchronizer, Project *project)
{
    QSignalSpy finished(&synchronizer, &Synchronizer::successfullyFinished);
    QElapsedTimer timer;
    timer.start();
    synchronizer.publish(project);
    if (!finished.wait(3600 * 1000) || !synchronizer.wait())
        return -1;
    return timer.elapsed() / 1000.0;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    FetchwireInitializer curl;
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);

    QTemporaryDir scratch;
    const QString folder = scratch.filePath(QStringLiteral("site"));
    const QString fixture = TestSupport::sourcePath(QStringLiteral("src/tests/fixtures/site_project"));
    if (!buildProject(fixture, folder)) {
        std::fprintf(stderr, "cannot build the project\n");
        return 1;
    }
    Project project;
    if (!project.openProject(folder, true)) {
        std::fprintf(stderr, "cannot open the project\n");
        return 1;
    }
    const int pages = project.pageKeys().size();

    Synchronizer synchronizer;
    const double full = timedRun(synchronizer, &project);
    Page changed;
    if (full < 0 || !changed.openByKey(&project, QStringLiteral("pages/p0500.xml")) || !changed.save(&project)) {
        std::fprintf(stderr, "full run failed\n");
        return 1;
    }
    const double incremental = timedRun(synchronizer, &project);
    if (incremental < 0) {
        std::fprintf(stderr, "incremental run failed\n");
        return 1;
    }
    std::printf("pages: %d x 2 languages\n", pages);
    std::printf("full run: %.2f s, %.1f pages/s\n", full, pages / full);
    std::printf("after one page changed: %.2f s, %.1f pages/s\n", incremental, pages / incremental);
    QDir(project.path(Project::SynchroFolder)).removeRecursively();
    return 0;
}
