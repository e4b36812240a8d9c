// Imports 200 JPEGs of 6000 x 4000 into a resources folder (scaled to 4000 x 4000 at most),
// then loads 500 thumbnails of 256 x 256 through the resource views' loader. Prints both
// times. An optional argument divides both counts, for a quick run.

#include "BenchPhotos.h"

#include "fetchwire/Frame/FetchwireInitializer.h"
#include "src/FrameResourcesExplorer/ImageIconViewThread.h"
#include "src/FrameResourcesExplorer/ResourcesImporter.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

using ResourcesExplorer::ImageIconViewThread;

namespace {

// count copies of one picture of the given size, "name_000.jpg"…, in folder (ending in "/").
bool writeCopies(const QString &folder, const QString &prefix, const QSize &size, int count, QStringList &paths)
{
    QDir().mkpath(folder);
    const QString first = folder + prefix + QStringLiteral("_000.jpg");
    if (!BenchPhotos::photo().scaled(size).save(first, "JPG", 85))
        return false;
    paths << first;
    for (int i = 1; i < count; ++i) {
        const QString path = folder + prefix + QStringLiteral("_%1.jpg").arg(i, 3, 10, QLatin1Char('0'));
        if (!QFile::copy(first, path))
            return false;
        paths << path;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    FetchwireInitializer curl;
    QApplication app(argc, argv);
    const int divisor = argc > 1 ? qMax(1, QString::fromLocal8Bit(argv[1]).toInt()) : 1;
    const int importCount = 200 / divisor;
    const int thumbnailCount = 500 / divisor;

    QTemporaryDir sources;
    QTemporaryDir resources;
    QStringList large;
    QStringList thumbnails;
    if (!sources.isValid() || !resources.isValid()
        || !writeCopies(sources.path() + QLatin1Char('/'), QStringLiteral("large"), {6000, 4000}, importCount, large)
        || !writeCopies(resources.path() + QStringLiteral("/shown/"), QStringLiteral("shown"), {1920, 1440},
                        thumbnailCount, thumbnails)) {
        std::fprintf(stderr, "cannot write the photos\n");
        return 1;
    }

    // The copies share their content: without the duplicate check every one is written.
    ResourcesImporter importer;
    importer.setCheckDuplicates(false);
    importer.setImageOptions({4000, 4000}, 85);
    QElapsedTimer timer;
    timer.start();
    importer.importSources(ResourcesImporter::Images, large, resources.path(), QStringLiteral("images"));
    importer.wait();
    std::printf("import of %d JPEGs of 6000 x 4000: %lld ms (%d imported)\n", importCount,
                static_cast<long long>(timer.elapsed()), importer.handledNames().size());

    ImageIconViewThread loader;
    loader.setFolderImages(resources.path() + QStringLiteral("/shown/"));
    int loaded = 0;
    QEventLoop loop;
    QObject::connect(&loader, &ImageIconViewThread::imageLoaded, &loop, [&] {
        if (++loaded == thumbnailCount)
            loop.quit();
    });
    timer.restart();
    for (const QString &path : qAsConst(thumbnails))
        loader.requestImage(path.section(QLatin1Char('/'), -1), {256, 256});
    loop.exec();
    std::printf("%d thumbnails of 1920 x 1440 at 256 x 256: %lld ms\n", thumbnailCount,
                static_cast<long long>(timer.elapsed()));
    return 0;
}
