// 50 photos of 4000 x 3000 decoded one after another through the pickers' ImageLoader at the
// 200 x 150 they are shown at, then read at full size, as a loader without a scaled size would.
// Prints both times.

#include "BenchPhotos.h"

#include "src/common/BasicControls/ImagePicker/ImageLoader.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>

#include <cstdio>

namespace {

const int PhotoCount = 50;
// 200 x 150 has the same 4:3 shape as 4000 x 3000, so a photo scaled in proportion fills it
// exactly. main() compares sizes for equality; another shape here could fail that test.
const QSize ShownSize(200, 150);

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir folder;
    QStringList names;
    if (!folder.isValid() || !BenchPhotos::write(folder.path() + QLatin1Char('/'), PhotoCount, names)) {
        std::fprintf(stderr, "cannot write the photos\n");
        return 1;
    }

    ImageLoader loader;
    QImage last;
    QEventLoop loop;
    // The loop is the context object of the connection, so the handler is dropped when the loop
    // goes. The captured image is declared before the loop and outlives it.
    QObject::connect(&loader, &ImageLoader::imageLoaded, &loop, [&](const QImage &image) {
        last = image;
        loop.quit();
    });
    QElapsedTimer clock;
    clock.start();
    for (const QString &name : qAsConst(names)) {
        // One photo at a time: load() starts the request and exec() waits until the handler quits
        // the loop. The signal has to come after load() returns, since a quit() before exec() has
        // no effect on it.
        if (!loader.load(folder.filePath(name), ShownSize, true))
            return 1;
        loop.exec();
        // This catches a wrong scale and also a failed decode, as a null QImage has size 0 x 0.
        if (last.size() != ShownSize) {
            std::fprintf(stderr, "unexpected size %dx%d\n", last.width(), last.height());
            return 1;
        }
    }
    const qint64 scaled = clock.elapsed();

    clock.restart();
    for (const QString &name : qAsConst(names)) {
        // No scaled size is set on the reader, so all 12 million pixels are decoded. A failed read
        // gives a null image, which the size test rejects.
        QImageReader reader(folder.filePath(name));
        if (reader.read().size() != BenchPhotos::PhotoSize)
            return 1;
    }
    const qint64 full = clock.elapsed();

    std::printf("%d photos of %dx%d\n", PhotoCount, BenchPhotos::PhotoSize.width(), BenchPhotos::PhotoSize.height());
    std::printf("through ImageLoader at %dx%d: %lld ms (%.1f ms each)\n", ShownSize.width(), ShownSize.height(),
                scaled, double(scaled) / PhotoCount);
    std::printf("read at full size: %lld ms (%.1f ms each)\n", full, double(full) / PhotoCount);
    return 0;
}
