// The page tree of a synthetic project of 1000 pages, a tenth of them in virtual folders:
// prints the time of a reload from disk (side files, items, icons, output names as tool tips),
// first with the summaries still to be read and then with them cached, once with side files
// holding a content SHA-1 and once without.

#include "BenchSite.h"

#include "src/common/VirtualTreeView/VFileData.h"
#include "src/Core/Page/Page.h"
#include "src/Core/Project/Project.h"
#include "src/FramePageEditor/PagePanel/PageTreeView.h"
#include "zarncommon/Files/FileUtils.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

const int pageCount = 1000;

bool buildProject(Project *project, const QString &folder)
{
    if (!BenchSite::write(folder + QStringLiteral("/project.xml"), BenchSite::projectXml())
        || !project->openProject(folder + QLatin1Char('/'), false))
        return false;
    for (int i = 0; i < pageCount; ++i) {
        const QString path = project->path(Project::PagesFolder) + QStringLiteral("p%1.xml").arg(i);
        if (!Page().save(path))
            return false;
        Page page;
        if (!page.open(path) || !page.save(project))
            return false;
    }
    return true;
}

// Side files with or without line 3.
bool writeSideFiles(Project *project, bool withSha1)
{
    for (int i = 0; i < pageCount; ++i) {
        const QString path = project->path(Project::PagesFolder) + QStringLiteral("p%1.xml").arg(i);
        const QString folder = i % 10 == 0 ? QStringLiteral("Folder %1/").arg(i / 100) : QString();
        const QString sha1 = withSha1 ? FileUtils::sha1(path) : QString();
        if (!VFileData(QStringLiteral("p%1.xml").arg(i), folder, QStringLiteral("Page %1").arg(i), sha1).writeFile(path))
            return false;
    }
    return true;
}

double reloadMs(PageTreeView &tree)
{
    QElapsedTimer timer;
    timer.start();
    tree.reloadTreeview();
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    QTextStream out(stdout);
    QTemporaryDir scratch;
    Project *project = Project::instance();
    if (!buildProject(project, scratch.filePath(QStringLiteral("site")))) {
        out << "cannot build the synthetic project\n";
        return 1;
    }
    PageTreeView tree(nullptr, PageTreeView::PagesBranch | PageTreeView::SubPagesBranch, true);
    out << "pages: " << pageCount << "\n";
    for (const bool withSha1 : {true, false}) {
        if (!writeSideFiles(project, withSha1)) {
            out << "cannot write the side files\n";
            return 1;
        }
        project->clearSnapshotCache();
        const double cold = reloadMs(tree);
        const double warm = reloadMs(tree);
        out << (withSha1 ? "side files with SHA-1: " : "side files without SHA-1: ") << "reload " << cold
            << " ms with summaries to read, " << warm << " ms with summaries cached; " << tree.fileItemCount()
            << " pages\n";
        if (tree.fileItemCount() != pageCount)
            return 1;
    }
    return 0;
}
