// 50 photos of 4000 x 3000 decoded one after another through the pickers' ImageLoader at the
// 200 x 150 they are shown at, then read at full size, as a loader without a scaled size would.
// Prints both times.

#include "src/common/BasicControls/ImagePicker/ImageLoader.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdio>

namespace {

const int PhotoCount = 50;
const QSize PhotoSize(4000, 3000);
const QSize ShownSize(200, 150);

QImage photo()
{
    QImage image(PhotoSize, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, PhotoSize.width(), PhotoSize.height());
    gradient.setColorAt(0, Qt::darkBlue);
    gradient.setColorAt(0.5, Qt::yellow);
    gradient.setColorAt(1, Qt::darkRed);
    painter.fillRect(image.rect(), gradient);
    for (int i = 0; i < 200; ++i)
        painter.fillRect((i * 197) % 3900, (i * 131) % 2900, 100, 100, QColor::fromHsv(i, 200, 200));
    return image;
}

// One file encoded, copied under every name: each copy is still decoded on its own.
bool writePhotos(const QString &folder, QStringList &names)
{
    const QString first = folder + QStringLiteral("/photo_00.jpg");
    if (!photo().save(first, "JPG", 85))
        return false;
    names << first;
    for (int i = 1; i < PhotoCount; ++i) {
        const QString name = folder + QStringLiteral("/photo_%1.jpg").arg(i, 2, 10, QLatin1Char('0'));
        if (!QFile::copy(first, name))
            return false;
        names << name;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir folder;
    QStringList names;
    if (!folder.isValid() || !writePhotos(folder.path(), names)) {
        std::fprintf(stderr, "cannot write the photos\n");
        return 1;
    }

    ImageLoader loader;
    QImage last;
    QEventLoop loop;
    QObject::connect(&loader, &ImageLoader::imageLoaded, &loop, [&](const QImage &image) {
        last = image;
        loop.quit();
    });
    QElapsedTimer clock;
    clock.start();
    for (const QString &name : qAsConst(names)) {
        if (!loader.load(name, ShownSize, true))
            return 1;
        loop.exec();
        if (last.size() != ShownSize) {
            std::fprintf(stderr, "unexpected size %dx%d\n", last.width(), last.height());
            return 1;
        }
    }
    const qint64 scaled = clock.elapsed();

    clock.restart();
    for (const QString &name : qAsConst(names)) {
        QImageReader reader(name);
        if (reader.read().size() != PhotoSize)
            return 1;
    }
    const qint64 full = clock.elapsed();

    std::printf("%d photos of %dx%d\n", PhotoCount, PhotoSize.width(), PhotoSize.height());
    std::printf("through ImageLoader at %dx%d: %lld ms (%.1f ms each)\n", ShownSize.width(), ShownSize.height(),
                scaled, double(scaled) / PhotoCount);
    std::printf("read at full size: %lld ms (%.1f ms each)\n", full, double(full) / PhotoCount);
    return 0;
}
