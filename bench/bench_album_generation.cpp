// An album of 100 photos of 4000 x 3000 shown by an album component, generated as a run does it:
// the image units written on every core (UnitWritePool), then the album's lists and pages,
// each recorded in the generation log. Prints the time of a first run and of a second one
// where nothing is stale.

#include "BenchPhotos.h"
#include "src/tests/ProjectTestHelpers.h"

#include "src/FrameGalleryManager/EntityGallery.h"
#include "src/FrameGalleryManager/EntityRefGallery.h"
#include "src/FrameGalleryManager/GalleryObject.h"
#include "src/FrameGalleryManager/GalleryTools.h"
#include "src/WebSynchronization/SynchroLogger/SynchroLogger.h"
#include "src/WebSynchronization/SynchronizationContext.h"
#include "src/WebSynchronization/Synchronizer/UnitWritePool.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>

namespace {

const int PhotoCount = 100;
const QString AlbumKey = QStringLiteral("p_album_bench");

// Milliseconds of one run and the number of units it wrote, or -1. The context's log carries
// over between runs, as the generation log does.
qint64 generate(Project *project, SynchronizationContext &context, int *written)
{
    QElapsedTimer timer;
    timer.start();
    EntityRefGallery reference;
    reference.setKey(AlbumKey);
    auto *gallery = new EntityGallery(project, project->langs(), EntityGallery::ComponentMode, QStringLiteral("c1"));
    gallery->setGalleryRef(&reference);
    QList<EntitySynchronisable *> units = gallery->imageEntities(&context);
    units << gallery;
    QList<EntitySynchronisable *> stale;
    for (EntitySynchronisable *unit : qAsConst(units)) {
        if (!context.logger()->isSynchronized(unit))
            stale << unit;
    }
    bool ok = true;
    {
        UnitWritePool pool(&context, stale);
        for (int i = 0; i < stale.size(); ++i) {
            EntitySynchronisable *unit = stale.at(i);
            if (!pool.write(i).isEmpty()) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(unit->key()));
                ok = false;
                break;
            }
            context.logger()->setSynchronized(unit, &context);
        }
    }
    const qint64 elapsed = qMax<qint64>(1, timer.elapsed());
    *written = stale.size();
    qDeleteAll(units);
    return ok ? elapsed : -1;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    QTemporaryDir scratch;
    auto project = openNewProject(scratch);
    if (!project)
        return 1;
    const QString folder = project->path(Project::AlbumsFolder) + AlbumKey + QLatin1Char('/');
    QStringList names;
    if (!(QDir().mkpath(folder) && BenchPhotos::write(folder, PhotoCount, names))) {
        std::fprintf(stderr, "cannot write the photos into %s\n", qPrintable(folder));
        return 1;
    }
    GalleryObject album;
    album.addFolderImages(AlbumKey, project.get());
    if (!album.save(AlbumKey, project.get()))
        return 1;

    SynchronizationContext context(project.get());
    context.setMode(SynchronizationContext::PublicationMode);
    context.setLocalPublicationSettings(true, scratch.filePath(QStringLiteral("out/")));
    int firstCount = 0;
    int secondCount = 0;
    const qint64 first = generate(project.get(), context, &firstCount);
    const qint64 second = generate(project.get(), context, &secondCount);
    std::printf("album of %d photos %dx%d, %d threads\n", PhotoCount, BenchPhotos::PhotoSize.width(),
                BenchPhotos::PhotoSize.height(), QThread::idealThreadCount());
    std::printf("%-22s %10s %8s\n", "run", "time", "units");
    std::printf("%-22s %8.3f s %8d\n", "first run", first / 1000.0, firstCount);
    std::printf("%-22s %8.3f s %8d\n", "second run, no change", second / 1000.0, secondCount);
    return first > 0 && second > 0 ? 0 : 1;
}
