// 100 photos of 4000 x 3000 published within 1200 x 1200, as a generation run writes its image
// units (decoded at reduced size, on every core), beside vipsthumbnail on the same photos into
// the same box. Prints ours, vipsthumbnail's and the ratio. vipsthumbnail comes from
// scripts/setup.sh (libvips-tools).

#include "BenchPhotos.h"
#include "src/tests/ProjectTestHelpers.h"

#include "src/Core/Entities/EntitySynchronisable/EntityImage.h"
#include "src/WebSynchronization/ImageSynchroCentralizer/ImageSynchroEntry.h"
#include "src/WebSynchronization/SynchroLogger/SynchroLogger.h"
#include "src/WebSynchronization/SynchronizationContext.h"
#include "src/WebSynchronization/Synchronizer/UnitWritePool.h"
#include "testsupport/TestSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>

namespace {

const int PhotoCount = 100;
const QSize PhotoSize(4000, 3000);
// The photos are wider than high, so the width meets the box first: 4000 x 3000 becomes 1200 x
// 900.
const QSize Box(1200, 1200);

// A gradient under fine noise: it compresses like a photo (a few MB), where a plain gradient
// would decode far faster than any real picture.
QImage photo()
{
    QImage image(PhotoSize, QImage::Format_RGB32);
    // The fixed seed gives the same pixels at each start, so the work stays the same from one run
    // to the next.
    QRandomGenerator random(7);
    for (int y = 0; y < image.height(); ++y) {
        // Format_RGB32 stores each pixel in 32 bits, which is what allows the line to be written
        // as QRgb values.
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // bounded(48) gives 0 to 47, so the noise runs from -24 to 23. The three channels of a
            // pixel share it.
            const int noise = int(random.bounded(48)) - 24;
            // Red grows with x and green with y, while blue alternates in squares of 40 pixels. At
            // x = 2000 red is 127 plus noise; at x = 0 a noise of -24 would go below zero, hence
            // the bounds.
            line[x] = qRgb(qBound(0, x * 255 / PhotoSize.width() + noise, 255),
                           qBound(0, y * 255 / PhotoSize.height() + noise, 255),
                           qBound(0, 128 + ((x / 40 + y / 40) % 2) * 60 + noise, 255));
        }
    }
    return image;
}

// Milliseconds of the units' writing as the generation loop does it, or -1.
qint64 publishImages(Project *project, const QStringList &names)
{
    SynchronizationContext context(project);
    context.setMode(SynchronizationContext::PublicationMode);
    QList<EntitySynchronisable *> units;
    // The units are prepared before the clock starts. Each one is both registered with the context
    // and kept in the list, whose positions are the numbers later passed to the pool.
    for (const QString &name : names) {
        ImageSynchroEntry entry;
        entry.setKey(QStringLiteral("sl_images/") + name);
        entry.setPublishFile(QStringLiteral("sl_images/") + name);
        entry.setMod(1);
        entry.transformation().setMaxSize(Box);
        auto *unit = new EntityImage(project);
        unit->setFromEntry(&entry);
        context.registerEntity(unit);
        units << unit;
    }
    QElapsedTimer timer;
    timer.start();
    // The pool is constructed after the clock starts, so whatever it does on creation counts as
    // writing time.
    UnitWritePool pool(&context, units);
    for (int i = 0; i < units.size(); ++i) {
        // An empty text means the unit was written. The first other answer ends the measurement
        // with -1, so a partial run yields no time.
        if (!pool.write(i).isEmpty())
            return -1;
        // The unit is logged as synchronized only after its write has succeeded.
        context.logger()->setSynchronized(units.at(i), &context);
    }
    // At least 1 ms is returned, because main() treats zero and below as a failure and divides by
    // the other time.
    return qMax<qint64>(1, timer.elapsed());
}

// Has one process handle all photos, so its start-up is counted once, not per photo. The folder
// must end with a slash, as the names are appended directly. Returns milliseconds, or -1 if the
// program ends with an error.
qint64 vipsthumbnail(const QString &program, const QString &folder, const QStringList &names, const QString &output)
{
    QDir().mkpath(output);
    // vipsthumbnail itself replaces %s with the base name of each input, so the photos do not
    // overwrite one another.
    QStringList arguments{QStringLiteral("--size"), QStringLiteral("%1x%2").arg(Box.width()).arg(Box.height()),
                          QStringLiteral("-o"), output + QStringLiteral("/%s.jpg")};
    for (const QString &name : names)
        arguments << folder + name;
    QElapsedTimer timer;
    timer.start();
    // The limit is 600 000 ms, ten minutes for the whole set.
    const TestSupport::ProcessResult result = TestSupport::run(program, arguments, 600000);
    if (result.exitCode != 0) {
        std::fprintf(stderr, "vipsthumbnail: %s\n", result.err.constData());
        return -1;
    }
    return qMax<qint64>(1, timer.elapsed());
}

} // namespace

int main(int argc, char *argv[])
{
    // The platform plugin is chosen when QApplication is constructed, so this has to come first. A
    // value already set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    // The tool is looked up before anything else is prepared, so a missing one is reported without
    // first producing 100 large photos.
    const QString vips = TestSupport::findProgram(QStringLiteral("vipsthumbnail"));
    if (vips.isEmpty()) {
        std::fprintf(stderr, "vipsthumbnail is not installed (run scripts/setup.sh)\n");
        return 1;
    }
    QTemporaryDir scratch;
    // Declared after the temporary folder, the project is destroyed before the folder is deleted.
    auto project = openNewProject(scratch);
    if (!project)
        return 1;
    const QString folder = project->path(Project::ResourcesFolder) + QStringLiteral("sl_images/");
    QStringList names;
    // The noisy picture is computed once, as an argument, and only if the folder could be made.
    if (!(QDir().mkpath(folder) && BenchPhotos::write(folder, PhotoCount, names, photo(), 90))) {
        std::fprintf(stderr, "cannot write the photos into %s\n", qPrintable(folder));
        return 1;
    }

    // Both jobs read the same files, one after the other, so they do not compete for the cores.
    // The tool writes to its own folder, apart from the project.
    const qint64 ours = publishImages(project.get(), names);
    const qint64 theirs = vipsthumbnail(vips, folder, names, scratch.filePath(QStringLiteral("vips")));
    std::printf("%d photos %dx%d (%lld KB each) -> within %dx%d, %d threads\n", PhotoCount, PhotoSize.width(),
                PhotoSize.height(), QFileInfo(folder + names.first()).size() / 1024, Box.width(), Box.height(),
                QThread::idealThreadCount());
    std::printf("%-14s %12s %14s %8s\n", "job", "ours", "vipsthumbnail", "ratio");
    // The ratio is ours over theirs: 3000 ms against 2000 ms prints 1.50, and below 1 ours is the
    // faster. A failed job shows as -0.001 s, with a dash for the ratio.
    std::printf("%-14s %10.3f s %12.3f s %8s\n", "album images", ours / 1000.0, theirs / 1000.0,
                ours > 0 && theirs > 0 ? qPrintable(QString::number(double(ours) / theirs, 'f', 2)) : "-");
    return ours > 0 && theirs > 0 ? 0 : 1;
}
