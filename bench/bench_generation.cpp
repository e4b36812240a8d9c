// Generation, first form: a synthetic project of 1000 pages in two languages, with images and
// attached files; prints the units per second of a full write into an empty output folder
// and the time of the pass that follows, which finds everything up to date.

#include "BenchSite.h"
#include "src/tests/SynchroTestDriver.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>

namespace {

// The pages share the images and files by remainder, so with fewer pages than images or files some
// of these would have no page that refers to them.
const int pageCount = 1000;
const int imageCount = 100;
const int fileCount = 200;
const int resourceCount = 150;

using BenchSite::projectXml;
using BenchSite::write;

// Builds the snapshot of one page, which refers to one image and one attached file. Each arg()
// call fills the lowest marker left, in all its places, so the page number lands in both the key
// and the HTML name. Page 130 refers to img30.jpg (130 % 100) and doc130.pdf (130 % 200).
QByteArray snapshotXml(int page)
{
    const QString text = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ROOT_MOBJECT class=\"SnapshotElement\">"
        "<page_version val=\"1\"/><page_key val=\"pages/p%1.xml\"/><html_name val=\"p%1\"/><entities_page>"
        "<OBJECT class=\"EntityRefImage\"><key val=\"sl_images/img%2.jpg\"/></OBJECT>"
        "<OBJECT class=\"EntityRefFile\"><key val=\"sl_files/doc%3.pdf\"/></OBJECT>"
        "</entities_page></ROOT_MOBJECT>\n")
                             .arg(page)
                             .arg(page % imageCount)
                             .arg(page % fileCount);
    return text.toUtf8();
}

// Writes the whole project below folder and the shared scripts below resources, and stops at the
// first file that fails. Both paths come without a final slash, since each name is added with its
// own.
bool buildProject(const QString &folder, const QString &resources)
{
    if (!write(folder + QStringLiteral("/project.xml"), projectXml()))
        return false;
    const QByteArray page = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PAGE class=\"Page\"><version val=\"1\"/></PAGE>\n";
    // Each page needs two files: its document, the same bytes for all pages, and its snapshot
    // under snaps, which carries the page's own number.
    for (int i = 0; i < pageCount; ++i) {
        const QString name = QStringLiteral("p%1").arg(i);
        if (!write(folder + QStringLiteral("/elements/pages/") + name + QStringLiteral(".xml"), page)
            || !write(folder + QStringLiteral("/elements/pages/snaps/snap_") + name + QStringLiteral(".xml"),
                      snapshotXml(i)))
            return false;
    }
    QImage image(640, 480, QImage::Format_RGB32);
    for (int i = 0; i < imageCount; ++i) {
        // The hue steps by 3, from 0 to 297 for 100 images, so each image has its own colour.
        // QColor accepts hues up to 359, which limits this step to 120 images.
        image.fill(QColor::fromHsv(i * 3, 200, 200));
        const QString path = folder + QStringLiteral("/resources/sl_images/img%1.jpg").arg(i);
        // QImage::save() does not create folders, so the folder has to exist first.
        QDir().mkpath(QFileInfo(path).absolutePath());
        if (!image.save(path))
            return false;
    }
    const QByteArray document(20000, 'd');
    for (int i = 0; i < fileCount; ++i) {
        if (!write(folder + QStringLiteral("/resources/sl_files/doc%1.pdf").arg(i), document))
            return false;
    }
    // The scripts lie outside the project folder; main() passes their folder to the pass
    // separately.
    const QByteArray script(8000, 's');
    for (int i = 0; i < resourceCount; ++i) {
        if (!write(resources + QStringLiteral("/sl_js/f%1.js").arg(i), script))
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Test mode moves Qt's standard locations away from the user's own settings and data, so it is
    // switched on before the project exists.
    QStandardPaths::setTestModeEnabled(true);
    QTextStream out(stdout);
    QTemporaryDir scratch;
    // Project, resources and output are sibling folders in one temporary folder, which is deleted
    // at the end of main().
    const QString folder = scratch.filePath(QStringLiteral("site"));
    const QString resources = scratch.filePath(QStringLiteral("web_resources"));
    const QString output = scratch.filePath(QStringLiteral("output"));
    if (!buildProject(folder, resources)) {
        out << "cannot build the synthetic project\n";
        return 1;
    }
    Project project;
    if (!project.openProject(folder + QLatin1Char('/'), true)) {
        out << "cannot open the synthetic project\n";
        return 1;
    }

    // Runs one pass and returns its milliseconds, with the units written in the argument. Each
    // call makes a new context but keeps the same project and output folder, so what the second
    // pass knows of the first comes from the project and the files, not from the context. Setting
    // up the context is not timed.
    const auto pass = [&](int *written) {
        SynchronizationContext context(&project);
        context.setMode(SynchronizationContext::PublicationMode);
        context.setLocalPublicationSettings(true, output);
        QElapsedTimer timer;
        timer.start();
        *written = SynchroTestDriver::runPass(context, resources);
        return timer.nsecsElapsed() / 1e6;
    };

    int written = 0;
    const double fullMs = pass(&written);
    out << "pages: " << pageCount << " in 2 languages, images: " << imageCount << ", attached files: " << fileCount
        << ", resource files: " << resourceCount << "\n";
    // The rate is units times 1000 over milliseconds: 1500 units in 3000 ms give 500 a second. A
    // time of zero prints 0 instead of dividing by it.
    out << "full write: " << written << " units in " << fullMs << " ms, "
        << (fullMs > 0 ? written * 1000.0 / fullMs : 0) << " units/s\n";
    int again = 0;
    const double upToDateMs = pass(&again);
    out << "up-to-date pass: " << again << " units written in " << upToDateMs << " ms\n";
    // This also works as a check: it succeeds only if the first pass wrote something and the
    // second wrote nothing.
    return written > 0 && again == 0 ? 0 : 1;
}
