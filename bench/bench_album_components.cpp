// A carousel and a thumbnail grid over one album of 200 photos of 2000 x 1500, generated as a
// run does it: both components' album units written through one UnitWritePool, then the
// components' page markup. Prints the time of each step.

#include "BenchPhotos.h"
#include "src/tests/ProjectTestHelpers.h"

#include "src/ComponentHtmlGeneration/IndentedTextWriter.h"
#include "src/Components/Carousel/DataCompCarousel.h"
#include "src/Components/Gallery/DataCompGallery.h"
#include "src/Core/Entities/EntitySynchronisable/EntitySynchronisable.h"
#include "src/FrameGalleryManager/EntityRefGallery.h"
#include "src/FrameGalleryManager/GalleryObject.h"
#include "src/WebSynchronization/PageSynchroContext.h"
#include "src/WebSynchronization/SynchronizationContext.h"
#include "src/WebSynchronization/Synchronizer/UnitWritePool.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>

namespace {

// Builds an album in a temporary project, then times three phases in turn: gathering units,
// writing them, and producing markup. Both components point at the album by the same key, so one
// set of photos feeds the carousel and the grid. One SynchronizationContext serves all three
// phases. The units must outlive the pool that writes them, and the page context is attached only
// around the markup phase.
const int PhotoCount = 200;
const QString AlbumKey = QStringLiteral("p_album_bench");

} // namespace

int main(int argc, char *argv[])
{
    // Has to come before QApplication, whose constructor picks the platform plugin. A value
    // already in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    QTemporaryDir scratch;
    auto project = openNewProject(scratch);
    if (!project)
        return 1;
    // The trailing slash matters: BenchPhotos::write joins folder and file name by plain
    // concatenation.
    const QString folder = project->path(Project::AlbumsFolder) + AlbumKey + QLatin1Char('/');
    QStringList names;
    // scaled() ignores the aspect ratio by default, but 4000 x 3000 and 2000 x 1500 are both 4:3,
    // so nothing is stretched.
    const QImage photo = BenchPhotos::photo().scaled(2000, 1500);
    // The folder is made first because QImage::save does not create missing directories; if mkpath
    // fails, write is not called.
    if (!(QDir().mkpath(folder) && BenchPhotos::write(folder, PhotoCount, names, photo))) {
        std::fprintf(stderr, "cannot write the photos into %s\n", qPrintable(folder));
        return 1;
    }
    GalleryObject album;
    album.addFolderImages(AlbumKey, project.get());
    if (!album.save(AlbumKey, project.get()))
        return 1;

    DataCompCarousel carousel;
    carousel.gallery()->setKey(AlbumKey);
    carousel.prepareGalleryReference(project.get());
    DataCompGallery grid;
    grid.gallery()->setKey(AlbumKey);
    grid.prepareGalleryReference(project.get());

    SynchronizationContext context(project.get());
    context.setMode(SynchronizationContext::PublicationMode);
    context.setLocalPublicationSettings(true, scratch.filePath(QStringLiteral("out/")));

    QElapsedTimer timer;
    timer.start();
    // main owns the units returned here and deletes them once they are written.
    QList<EntitySynchronisable *> units = carousel.synchronizableEntities(&context);
    units += grid.synchronizableEntities(&context);
    // restart() returns the elapsed time and goes back to zero, so each phase is measured apart.
    const qint64 gathered = timer.restart();
    bool ok = true;
    {
        // The block ends the pool before the clock is read and before the units it points to are
        // deleted, also when a failure leaves the loop early.
        UnitWritePool pool(&context, units);
        for (int i = 0; i < units.size(); ++i) {
            // An empty result means success. Index i is the same in the pool and in units, so the
            // key printed belongs to the unit that failed.
            if (!pool.write(i).isEmpty()) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(units.at(i)->key()));
                ok = false;
                break;
            }
        }
    }
    const qint64 written = timer.restart();
    const int unitCount = units.size();
    // qDeleteAll leaves the list filled with dangling pointers, so units must not be read from
    // here on.
    qDeleteAll(units);

    PageSynchroContext page;
    // value(0) gives an empty string when the project has no language, where at(0) would assert.
    page.lang = project->langs().value(0);
    context.setPageSynchroContext(&page);
    QString html;
    {
        IndentedTextWriter writer(&html);
        carousel.generateHtml(&context, nullptr, &writer);
        grid.generateHtml(&context, nullptr, &writer);
        writer.flush();
    }
    // The context holds the address of a local, so it is detached as soon as the markup is done.
    context.setPageSynchroContext(nullptr);
    const qint64 markup = timer.elapsed();

    std::printf("album of %d photos %dx%d, carousel and grid, %d threads\n", PhotoCount, photo.width(),
                photo.height(), QThread::idealThreadCount());
    std::printf("%-28s %8.3f s\n", "gathering the units", gathered / 1000.0);
    std::printf("%-28s %8.3f s %8d units\n", "writing the units", written / 1000.0, unitCount);
    std::printf("%-28s %8.3f s %8d chars\n", "page markup of both", markup / 1000.0, int(html.size()));
    // A failed write still prints the times, but the exit code tells a script not to rely on them.
    return ok ? 0 : 1;
}
