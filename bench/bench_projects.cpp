// The project chooser's two slow steps: the upgrade of a 200-page project stored by an older
// version (every page saved again) and its second opening, which finds nothing to do; and the
// rebuild of the project list over 50 projects of 2,000 files each, whose tiles each need the
// project's record and a walk of its folder. Prints the times: for the list, until it shows and
// until every size is known, built first and then rebuilt.

#include "src/Core/Page/Page.h"
#include "src/Core/Project/Project.h"
#include "src/Elements/DataPageLayout.h"
#include "src/FrameProjectManager/ProjectExplorerWidget.h"
#include "src/FrameProjectManager/WidgetProjectManager.h"
#include "testsupport/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

const int PageCount = 200;
const int ProjectCount = 50;
const int FilesPerProject = 2000;

// A project whose pages all hold the menu fixture's layout, stored at data version 0.
bool buildPages(const QString &folder)
{
    Project record;
    (void)record.createHomePage(folder);
    if (!record.saveNewProject(folder + Project::projectFileName()))
        return false;
    const QString layout = QString::fromUtf8(TestSupport::readFile(
        TestSupport::fixturesDir(QStringLiteral("src")) + QStringLiteral("menuchromium/page_menu_three_levels.xml")));
    for (int i = 0; i < PageCount; ++i) {
        Page page;
        if (!page.layout()->fromString(layout, QStringLiteral("PAGE")))
            return false;
        page.layout()->updateChildrenParent(true);
        if (!page.save(folder + QStringLiteral("elements/pages/p%1.xml").arg(i)))
            return false;
    }
    return true;
}

bool buildProjects(const QString &projects)
{
    const QByteArray content(400, 'x');
    for (int p = 0; p < ProjectCount; ++p) {
        const QString folder = projects + QStringLiteral("Project %1/").arg(p);
        Project record;
        if (!record.saveNewProject(folder + Project::projectFileName()))
            return false;
        for (int f = 0; f < FilesPerProject; ++f) {
            const QString file = folder + QStringLiteral("resources/sl_files/d%1/f%2.txt").arg(f / 100).arg(f);
            if (!TestSupport::writeFile(file, content))
                return false;
        }
    }
    return true;
}

double openingMs(const QString &folder)
{
    QVariantMap params;
    params.insert(QStringLiteral("filePath"), folder);
    QElapsedTimer timer;
    timer.start();
    WidgetProjectManager::projectInitialisationWorker(params);
    return timer.nsecsElapsed() / 1e6;
}

struct ListTimes
{
    double shown = 0;
    double known = 0;
};

// Shown: the list is rebuilt and painted; known: the last tile has its size.
ListTimes listTimes(ProjectExplorerWidget &list, const QString &projects)
{
    ListTimes times;
    QElapsedTimer timer;
    timer.start();
    list.setProjectsFolder(projects);
    list.repaint();
    times.shown = timer.nsecsElapsed() / 1e6;
    if (list.isScanning()) {
        QEventLoop loop;
        QObject::connect(&list, &ProjectExplorerWidget::statisticsKnown, &loop, &QEventLoop::quit);
        loop.exec();
    }
    times.known = timer.nsecsElapsed() / 1e6;
    return times;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    QTextStream out(stdout);
    QTemporaryDir scratch;

    const QString site = scratch.filePath(QStringLiteral("site/"));
    if (!buildPages(site)) {
        out << "cannot build the 200-page project\n";
        return 1;
    }
    const double upgrade = openingMs(site);
    Project upgraded;
    if (!upgraded.openProject(site, false) || upgraded.dataVersion() != Project::CurrentDataVersion) {
        out << "the project was not upgraded\n";
        return 1;
    }
    const double again = openingMs(site);
    out << "upgrade of " << PageCount << " pages: " << upgrade << " ms; second opening: " << again << " ms\n";

    const QString projects = scratch.filePath(QStringLiteral("projects/"));
    if (!buildProjects(projects)) {
        out << "cannot build the projects\n";
        return 1;
    }
    ProjectExplorerWidget list;
    list.resize(400, 4 * 52);
    list.show();
    const ListTimes built = listTimes(list, projects);
    const ListTimes rebuilt = listTimes(list, projects);
    out << "list of " << list.projectCount() << " projects of " << FilesPerProject << " files: shown in "
        << built.shown << " ms, every size known after " << built.known << " ms; rebuilt: shown in "
        << rebuilt.shown << " ms, every size known after " << rebuilt.known << " ms\n";
    return list.projectCount() == ProjectCount ? 0 : 1;
}
