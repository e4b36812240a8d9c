// Adds 100 photos of 6000 x 4000 to a new album through the album edition (each copied into the
// album folder, scaled to 3840 x 2560 and re-encoded), then saves the album. Prints both times.
// An optional argument divides the count, for a quick run.

#include "BenchPhotos.h"

#include "fetchwire/Frame/FetchwireInitializer.h"
#include "src/Core/Project/Project.h"
#include "src/FrameGalleryManager/EntityRefGallery.h"
#include "src/FrameGalleryManager/GalleryEditionWidget.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>

// Prepares a project and its source photos in a temporary folder, then drives the album edition
// widget without showing it. The project is opened on the shared Project instance, which is closed
// again at the end. Adding the photos and saving the album are timed separately, and success
// depends on both the save and the final photo count.
int main(int argc, char **argv)
{
    FetchwireInitializer curl;
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    // toInt() gives 0 for text that is not a number, and qMax turns that and negative values into
    // 1, which also prevents a division by zero. An argument of 10 leaves 10 photos.
    const int divisor = argc > 1 ? qMax(1, QString::fromLocal8Bit(argv[1]).toInt()) : 1;
    const int count = 100 / divisor;

    QTemporaryDir scratch;
    const QString site = scratch.path() + QStringLiteral("/site/");
    const QString sources = scratch.path() + QStringLiteral("/photos/");
    QDir().mkpath(site + QStringLiteral("elements/pages"));
    QDir().mkpath(sources);
    QStringList names;
    Project record;
    // The order of the conditions matters: record writes the project file that the shared instance
    // then opens, and the photos are encoded only if both succeeded.
    if (!scratch.isValid() || !record.saveNewProject(site + Project::projectFileName())
        || !Project::instance()->openProject(site, false)
        || !BenchPhotos::write(sources, count, names, BenchPhotos::photo().scaled(6000, 4000))) {
        std::fprintf(stderr, "cannot prepare the project and its photos\n");
        return 1;
    }
    QStringList paths;
    for (const QString &name : qAsConst(names))
        paths << sources + name;

    EntityRefGallery reference;
    // The edition receives the address of reference, which is declared first and so is destroyed
    // after it.
    GalleryEditionWidget edition(nullptr, &reference, GalleryEditionWidget::ManagerContext);
    QElapsedTimer timer;
    timer.start();
    edition.addNewImageFromDisk(paths, -1);
    const qint64 addMs = timer.elapsed();
    // Restarted after addMs is read, so the save time does not include the adding.
    timer.restart();
    const bool saved = edition.save();
    const qint64 saveMs = timer.elapsed();
    std::printf("album_edit: %d photos of 6000 x 4000 added in %lld ms (%.1f ms each), album saved in %lld ms%s\n",
                edition.photoCount(), static_cast<long long>(addMs), count ? double(addMs) / count : 0.0,
                static_cast<long long>(saveMs), saved ? "" : " (save failed)");
    Project::instance()->closeProject();
    // A photo that was not added makes the run fail even if the album was saved.
    return saved && edition.photoCount() == count ? 0 : 1;
}
