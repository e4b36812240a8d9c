// Thumbnails of 300 photos of 4000 x 3000 at 200 x 200 through one loader thread, then the
// layout of a view of 500 tiles. Prints the times and the peak resident memory.

#include "BenchPhotos.h"

#include "zarnkit/MoveableIconView/ImageIconViewThread.h"
#include "zarnkit/MoveableIconView/MoveableIconItem.h"
#include "zarnkit/MoveableIconView/MoveableIconView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>

namespace {

const int PhotoCount = 300;
const QSize ThumbnailSize(200, 200);
const int TileCount = 500;

// Finds the kernel's high-water mark of resident memory: "VmHWM:   2048 kB" loses its
// six-character label and the padding, leaving "2048 kB". Without /proc, or without that line, the
// answer is "unknown".
QString peakMemory()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return QStringLiteral("unknown");
    QTextStream stream(&status);
    QString line;
    while (stream.readLineInto(&line)) {
        if (line.startsWith(QLatin1String("VmHWM:")))
            return line.mid(6).trimmed();
    }
    return QStringLiteral("unknown");
}

// The queue keeps fewer than 100 requests, as a view does while scrolling; what was dropped is
// asked again once the thread has ended, as a view does when it repaints.
qint64 loadThumbnails(const QString &folder, const QStringList &names, int *rounds)
{
    ImageIconViewThread thread;
    thread.setFolderImages(folder);
    // Holds file names: each request below passes the name as its identifier too. Names must be
    // unique, or the set could never grow to the size of the list.
    QSet<QString> delivered;
    qint64 lastDelivery = 0;
    QElapsedTimer timer;
    // The context object lives in the calling thread, so a signal emitted by the worker is queued
    // and the lambda runs here, during loop.exec() or processEvents(). That is why the set and the
    // time need no lock.
    QObject::connect(&thread, &ImageIconViewThread::imageLoaded, &thread,
                     [&](const ImageAsyncLoadingInfos &infos, const QPixmap &) {
                         delivered.insert(infos.internalUuid());
                         lastDelivery = timer.elapsed();
                     });
    timer.start();
    *rounds = 0;
    // Ends only when every name has been delivered, so each photo must be loadable.
    while (delivered.size() < names.size()) {
        ++*rounds;
        for (const QString &name : names) {
            if (!delivered.contains(name))
                thread.requestImage(ImageAsyncLoadingInfos(name, name, ThumbnailSize, false));
        }
        QEventLoop loop;
        // Connected before isRunning() is tested: if the thread ends between the test and exec(),
        // the queued quit() still ends the loop. If it ended earlier, exec() is skipped.
        QObject::connect(&thread, &QThread::finished, &loop, &QEventLoop::quit);
        if (thread.isRunning())
            loop.exec();
        // Handles deliveries still in the queue, so that the next round does not ask again for
        // images already loaded.
        QCoreApplication::processEvents();
    }
    // The time of the last image, without the thread's winding down after it.
    return lastDelivery;
}

void layoutTiles(qint64 *addMs, qint64 *layoutUs)
{
    MoveableIconView view;
    view.setItemSizeHint(QSize(200, 200));
    view.resize(1220, 800);
    // Shown and its events handled before the timer starts, so the first display of the empty view
    // is not counted as adding tiles.
    view.show();
    QCoreApplication::processEvents();
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < TileCount; ++i) {
        auto *item = new MoveableIconItem(&view);
        item->setKey(QString::number(i));
        item->setText(QStringLiteral("Tile %1").arg(i));
        view.addItem(item, -1, true);
    }
    *addMs = timer.elapsed();
    // The single pass is timed apart from the additions and reported in microseconds, since it may
    // take less than a millisecond.
    timer.restart();
    view.updateViewportGeometry();
    *layoutUs = timer.nsecsElapsed() / 1000;
}

} // namespace

int main(int argc, char *argv[])
{
    // Must precede QApplication, which picks its platform plugin as it is constructed. A platform
    // already chosen in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);

    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "cannot create a temporary folder\n");
        return 1;
    }
    const QString folder = dir.path() + QLatin1Char('/');
    QStringList names;
    QElapsedTimer timer;
    timer.start();
    // Fills names, which the loading below requests one by one. Writing is timed on its own and
    // stays out of the thumbnail figure.
    if (!BenchPhotos::write(folder, PhotoCount, names)) {
        std::fprintf(stderr, "cannot write the photos into %s\n", qPrintable(folder));
        return 1;
    }
    std::printf("photos written: %d of %dx%d in %lld ms\n", PhotoCount, BenchPhotos::PhotoSize.width(),
                BenchPhotos::PhotoSize.height(), static_cast<long long>(timer.elapsed()));

    int rounds = 0;
    const qint64 lastLoaded = loadThumbnails(folder, names, &rounds);
    std::printf("thumbnails %dx%d: last imageLoaded after %lld ms (%d request rounds)\n",
                ThumbnailSize.width(), ThumbnailSize.height(), static_cast<long long>(lastLoaded),
                rounds);

    qint64 addMs = 0;
    qint64 layoutUs = 0;
    layoutTiles(&addMs, &layoutUs);
    std::printf("view of %d tiles: adding %lld ms, one layout pass %lld us\n", TileCount,
                static_cast<long long>(addMs), static_cast<long long>(layoutUs));
    // Read last, and the mark never falls: it covers writing the photos, the thumbnails and the
    // view together.
    std::printf("peak memory (VmHWM): %s\n", qPrintable(peakMemory()));
    return 0;
}
