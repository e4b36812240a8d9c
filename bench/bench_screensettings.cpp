// The screen settings changed on a synthetic project of 200 pages, each with a picture in a
// half-width column: every page is saved again, its picture's size settled before its snapshot.
// Prints the time of the change through the screen settings dialog, and how many marks it
// appended to the project's stream of changes (each one sync of the stream).

#include "BenchSite.h"

#include "src/Core/Page/Page.h"
#include "src/Core/Project/Project.h"
#include "src/Elements/BasicProperties/ScreenProperties.h"
#include "src/tests/HalfWidthPicture.h"
#include "src/FramePageEditor/ScreenSwitcher/ScreenWidget.h"
#include "src/WebSynchronization/GlobalWebSiteRefresher.h"
#include "src/WebSynchronization/SynchroLogger/LocalFolderChanges.h"
#include "widgetry/Widgets/Dialogs/DialogBase.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

const int pageCount = 200;
// Key relative to the resources folder; it serves both to place the file on disk and to refer to
// it from each page.
const QString picture = QStringLiteral("sl_images/view.jpg");

bool buildProject(Project *project, const QString &folder)
{
    if (!BenchSite::write(folder + QStringLiteral("/project.xml"), BenchSite::projectXml())
        || !project->openProject(folder + QLatin1Char('/'), false))
        return false;
    const QString path = project->keyPath(Project::ResourcesFolder, picture);
    QImage image(800, 600, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    // QImage::save() does not create missing folders, so the picture's folder is made first.
    if (!QDir().mkpath(QFileInfo(path).path()) || !image.save(path, "JPG"))
        return false;
    for (int i = 0; i < pageCount; ++i) {
        const QString file = project->path(Project::PagesFolder) + QStringLiteral("p%1.xml").arg(i);
        // A blank page is written to its path first, so that the one opened from there already has
        // its file when it is saved through the project.
        if (!Page().save(file))
            return false;
        Page page;
        if (!page.open(file))
            return false;
        addHalfWidthPicture(&page, picture);
        if (!page.save(project))
            return false;
    }
    return true;
}

// Number of the stream's last mark, or -1 when it cannot be opened. Opened anew at each call to
// see what was appended meanwhile; main() uses only the difference, so 200 before and 400 after
// means 200 marks.
qint64 lastMark(Project *project)
{
    LocalFolderChanges changes(GlobalWebSiteRefresher::localFolderChangesPath(project));
    return changes.open() ? changes.last().number : -1;
}

} // namespace

int main(int argc, char **argv)
{
    // Must precede QApplication, which picks its platform plugin when constructed. A platform set
    // by the caller is kept.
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
    // Installed before the dialog opens, as nobody is there to answer it. Flipping the box
    // guarantees a real change in each round; a dialog without that box is not accepted, its
    // result is returned as it stands.
    DialogBase::setTestAnswerer([](QDialog &dialog) {
        if (auto *cascading = dialog.findChild<QCheckBox *>(QStringLiteral("cb_auto_cascading"))) {
            cascading->setChecked(!cascading->isChecked());
            dialog.accept();
        }
        return dialog.result();
    });
    out << "pages: " << pageCount << " with a picture in a half-width column\n";
    // The second round flips the setting back, so both directions are timed.
    for (int round = 0; round < 2; ++round) {
        // Read before the change, hence the inverted wording in the output: true here means it was
        // switched off.
        const bool cascading = project->screenProperties()->autoCascadingOnMobile();
        const qint64 before = lastMark(project);
        QElapsedTimer timer;
        timer.start();
        ScreenWidget screens(nullptr, nullptr);
        screens.onEditScreenProperties();
        // Taken before lastMark() runs again, so reading the stream is not part of the time.
        const double ms = timer.nsecsElapsed() / 1e6;
        out << "cascading switched " << (cascading ? "off" : "on") << ": " << ms << " ms, "
            << lastMark(project) - before << " marks appended to the stream of changes (one sync each)\n";
    }
    return 0;
}
