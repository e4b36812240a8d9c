/*
 * Exercises the importer without the explorer around it: local files and downloads go into a fresh
 * images folder for each test, and the checks look at the signals, the files on disk and their
 * side files. runImport() starts an import and waits for its end, so results can be read right
 * after it. The folder of sources and the server last for the whole run, which means a source
 * written by one test is still there for the next. The handler of /hang.png counts a request
 * before it blocks, so the tests that cancel can first wait until a download is really under way.
 */
#include "fetchwire/Frame/FetchwireInitializer.h"
#include "src/FrameResourcesExplorer/ResourceImporterProgressWidget.h"
#include "src/FrameResourcesExplorer/ResourcesImporter.h"
#include "src/common/VirtualTreeView/VFileData.h"
#include "testsupport/LoopbackServing.h"
#include "testsupport/TestSupport.h"
#include "zarncommon/Files/FileUtils.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

using ImportedWithHash = void (ResourcesImporter::*)(const QString &, const QString &);

// mBase plays the part of the project's resources folder and is new for each test, while mSources
// keeps the files to import.
class TestResourcesImporter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void sameNamesGetFreeNames();
    void extensionsKeepLettersAndDigits_data();
    void extensionsKeepLettersAndDigits();
    void oddSuffixNeverReachesNameOrSideFile();
    void largeImagesAreScaledDown();
    void sameContentIsReportedOnce();
    void otherFilesAlreadyPresentAreNotCopied();
    void fileWhoseSideFileFailsIsNotImported();
    void failuresAreHeadedByWhetherAnyFileCameIn_data();
    void failuresAreHeadedByWhetherAnyFileCameIn();
    void imageSearchLinksOnlyLeadToWebAddresses_data();
    void imageSearchLinksOnlyLeadToWebAddresses();
    void downloadsAreNamedFromTheirPath();
    void cancelAbortsHangingDownload();
    void progressWindowCancelsAndGoes();

private:
    QString writeImage(const QString &name, const QSize &size, Qt::GlobalColor color);
    // Has to name the same subfolder that runImport() passes to the importer; file names are
    // appended directly.
    QString folder() const { return mBase->path() + QStringLiteral("/images/"); }
    bool runImport(ResourcesImporter &importer, int type, const QStringList &sources);

    std::unique_ptr<QTemporaryDir> mBase;
    // Shared by all tests. QFile::copy() does not overwrite, so the target of a copy made here
    // must be a name no other test uses.
    QTemporaryDir mSources;
    httplib::Server mServer;
    LoopbackServing mServing;
    QByteArray mPng;
    // Set once at the end of the run to let the held requests go.
    std::atomic<bool> mReleased{false};
    // Only ever grows, so a test notes the value before its import and waits for a higher one.
    std::atomic<int> mHangingRequests{0};
    int mPort = -1;
};

void TestResourcesImporter::initTestCase()
{
    QVERIFY(mSources.isValid());
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QBuffer buffer(&mPng);
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(image.save(&buffer, "PNG"));
    mServer.Get("/x/photo.png", [this](const httplib::Request &, httplib::Response &response) {
        response.set_content(mPng.constData(), size_t(mPng.size()), "image/png");
    });
    // Never answers until the test ends.
    mServer.Get("/hang.png", [this](const httplib::Request &, httplib::Response &response) {
        // Counted before the wait: once a test sees the number rise, the request has arrived and
        // is being held.
        ++mHangingRequests;
        while (!mReleased)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        response.status = 404;
    });
    mPort = mServing.start(mServer);
    QVERIFY(mPort > 0);
}

void TestResourcesImporter::init()
{
    mBase = std::make_unique<QTemporaryDir>();
    QVERIFY(mBase->isValid());
    QVERIFY(QDir().mkpath(folder()));
}

void TestResourcesImporter::cleanupTestCase()
{
    // Comes before the stop, so that no handler is still looping while the server shuts down.
    mReleased = true;
    mServing.stop();
}

// The format follows the ending, in lower case only: a name such as Photo.JPEG is written as JPEG
// because it is not ".png". Returns an empty path when the picture cannot be saved.
QString TestResourcesImporter::writeImage(const QString &name, const QSize &size, Qt::GlobalColor color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    const QString path = mSources.filePath(name);
    const QByteArray format = name.endsWith(QLatin1String(".png")) ? "PNG" : "JPEG";
    if (!image.save(path, format.constData()))
        return QString();
    return path;
}

// False means the import was still running after 60 seconds. The tests read their spies right
// afterwards without turning the event loop, which works because QSignalSpy connects directly.
bool TestResourcesImporter::runImport(ResourcesImporter &importer, int type, const QStringList &sources)
{
    importer.importSources(type, sources, mBase->path(), QStringLiteral("images"));
    return importer.wait(60000);
}

// Both sources come down to photo.jpg, which is taken, so they become photo_(1).jpg and
// photo_(2).jpg. The names show that case and the spelling of the JPEG extension are evened out
// before a free name is sought.
void TestResourcesImporter::sameNamesGetFreeNames()
{
    // Occupies photo.jpg before the import starts.
    QVERIFY(QFile::copy(writeImage(QStringLiteral("seed.jpg"), {8, 8}, Qt::red), folder() + "photo.jpg"));
    const QString upper = writeImage(QStringLiteral("Photo.JPEG"), {8, 8}, Qt::blue);
    // In a folder of its own, because on a file system that ignores case this source would
    // overwrite Photo.JPEG.
    QDir(mSources.path()).mkpath(QStringLiteral("other"));
    const QString lower = mSources.filePath(QStringLiteral("other/photo.jpeg"));
    QImage image(8, 8, QImage::Format_RGB32);
    // Another colour than the first source, so the second is not taken for a duplicate and left
    // out.
    image.fill(Qt::yellow);
    QVERIFY(image.save(lower, "JPEG"));

    ResourcesImporter importer;
    // The signal is overloaded; the cast picks the form that carries the hash.
    QSignalSpy imported(&importer, static_cast<ImportedWithHash>(&ResourcesImporter::resourceImported));
    QSignalSpy progress(&importer, &ResourcesImporter::progress);
    QVERIFY(runImport(importer, ResourcesImporter::Images, {upper, lower}));

    QCOMPARE(imported.count(), 2);
    QCOMPARE(imported.at(0).at(0).toString(), QStringLiteral("images/photo_(1).jpg"));
    QCOMPARE(imported.at(1).at(0).toString(), QStringLiteral("images/photo_(2).jpg"));
    QCOMPARE(progress.count(), 2);
    // Progress names the source as it was given, not the name it was stored under.
    QCOMPARE(progress.at(1).at(2).toString(), QStringLiteral("photo.jpeg"));
    // An imported file is at the top level, titled by its name, with the hash of what was written.
    const QString sha1 = FileUtils::sha1(folder() + "photo_(1).jpg");
    // SHA-1 has 40 hexadecimal digits. The length check keeps two empty hashes from passing as
    // equal below.
    QCOMPARE(sha1.size(), 40);
    QCOMPARE(imported.at(0).at(1).toString(), sha1);
    // Three lines: the virtual folder, empty at the top level, then the title, then the hash.
    QCOMPARE(TestSupport::readFile(VFileData::vdataFilePath(folder() + "photo_(1).jpg")),
             QByteArray("\nphoto_(1).jpg\n") + sha1.toLatin1());
}

// The suffix is cut at the first character that is not a plain letter or digit: "png?size=2" gives
// "png" and "p\ng" gives "p". When nothing remains, or the suffix spells jpeg, the result is
// "JPG".
void TestResourcesImporter::extensionsKeepLettersAndDigits_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("extension");
    QTest::newRow("plain") << "png" << "png";
    QTest::newRow("query") << "png?size=2" << "png";
    QTest::newRow("quote") << "pn\"g" << "pn";
    QTest::newRow("line break") << "p\ng" << "p";
    QTest::newRow("fragment") << "gif#top" << "gif";
    QTest::newRow("empty") << "" << "JPG";
    QTest::newRow("jpeg") << "Jpeg" << "JPG";
    // The accented first letter does not count as a plain one, so nothing is left before it and
    // the fallback applies.
    QTest::newRow("accented") << "\u00e9pg" << "JPG";
}

void TestResourcesImporter::extensionsKeepLettersAndDigits()
{
    QFETCH(QString, suffix);
    QFETCH(QString, extension);
    QCOMPARE(ResourcesImporter::cleanExtension(suffix), extension);
}

// The side file is read line by line, so a line break taken over from a file name would shift its
// title and hash.
void TestResourcesImporter::oddSuffixNeverReachesNameOrSideFile()
{
    const QString quoted = mSources.filePath(QStringLiteral("a.pn\"g"));
    const QString broken = mSources.filePath(QStringLiteral("b.t\nxt"));
    QVERIFY(TestSupport::writeFile(quoted, "quoted"));
    QVERIFY(TestSupport::writeFile(broken, "broken"));

    ResourcesImporter importer;
    QVERIFY(runImport(importer, ResourcesImporter::Files, {quoted, broken}));

    // Sorted, since this test does not depend on the order of the import.
    QStringList names = importer.handledNames();
    names.sort();
    QCOMPARE(names, QStringList({QStringLiteral("a.pn"), QStringLiteral("b.t")}));
    QCOMPARE(TestSupport::readFile(folder() + "a.pn"), QByteArray("quoted"));
    const QList<QByteArray> lines = TestSupport::readFile(VFileData::vdataFilePath(folder() + "b.t")).split('\n');
    // The folder, the title and the hash; a break that got through would have made a fourth line.
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines.at(1), QByteArray("b.t"));
}

// 6000 x 4000 has to fit into 4000 x 4000: the width shrinks to 4000 and the height to 4000 * 4000
// / 6000 = 2666, with the fraction dropped.
void TestResourcesImporter::largeImagesAreScaledDown()
{
    const QString large = writeImage(QStringLiteral("large.jpg"), {6000, 4000}, Qt::cyan);

    ResourcesImporter importer;
    importer.setImageOptions({4000, 4000}, 85);
    QVERIFY(runImport(importer, ResourcesImporter::Images, {large}));

    QCOMPARE(QImageReader(folder() + "large.jpg").size(), QSize(4000, 2666));
}

// Duplicates are found by content, both within one import and against what an earlier import left
// in the folder.
void TestResourcesImporter::sameContentIsReportedOnce()
{
    const QString first = writeImage(QStringLiteral("first.png"), {10, 10}, Qt::magenta);
    const QString second = mSources.filePath(QStringLiteral("second.png"));
    QVERIFY(QFile::copy(first, second));

    ResourcesImporter importer;
    QSignalSpy imported(&importer, static_cast<ImportedWithHash>(&ResourcesImporter::resourceImported));
    QSignalSpy exists(&importer, &ResourcesImporter::resourceAlreadyExists);
    QVERIFY(runImport(importer, ResourcesImporter::Images, {first, second}));

    QCOMPARE(imported.count(), 1);
    QCOMPARE(exists.count(), 1);
    // The signal carries the name of the file already stored, not that of the duplicate.
    QCOMPARE(exists.at(0).at(0).toString(), QStringLiteral("images/first.png"));
    QVERIFY(!QFile::exists(folder() + "second.png"));

    // A later import knows the folder's content from the side files.
    QVERIFY(runImport(importer, ResourcesImporter::Images, {second}));
    QCOMPARE(exists.count(), 2);
    QCOMPARE(exists.at(1).at(0).toString(), QStringLiteral("images/first.png"));
    // Listed once, although three sources in two imports had this content.
    QCOMPARE(importer.handledNames(), QStringList(QStringLiteral("first.png")));

    // Without the check both are stored, and no side file is written.
    importer.setCheckDuplicates(false);
    QVERIFY(runImport(importer, ResourcesImporter::Images, {second}));
    QVERIFY(QFile::exists(folder() + "second.png"));
    QVERIFY(!QFile::exists(VFileData::vdataFilePath(folder() + "second.png")));
}

// The duplicate check covers other files as well as images, and also works between two sources of
// the same import.
void TestResourcesImporter::otherFilesAlreadyPresentAreNotCopied()
{
    const QString first = mSources.filePath(QStringLiteral("notes.txt"));
    const QString copy = mSources.filePath(QStringLiteral("copy.txt"));
    QVERIFY(TestSupport::writeFile(first, "same"));
    QVERIFY(TestSupport::writeFile(copy, "same"));

    ResourcesImporter importer;
    QSignalSpy exists(&importer, &ResourcesImporter::resourceAlreadyExists);
    QVERIFY(runImport(importer, ResourcesImporter::Files, {first, copy}));

    QCOMPARE(exists.count(), 1);
    QCOMPARE(exists.at(0).at(0).toString(), QStringLiteral("images/notes.txt"));
    QVERIFY(!QFile::exists(folder() + "copy.txt"));
}

// Without its side file, an imported file would escape the duplicate check: it is taken back,
// and the failure names the side file and says why.
void TestResourcesImporter::fileWhoseSideFileFailsIsNotImported()
{
    const QString source = mSources.filePath(QStringLiteral("walk.txt"));
    QVERIFY(TestSupport::writeFile(source, "a lighthouse walk"));
    // A plain file where the side files' folder should be.
    QVERIFY(TestSupport::writeFile(folder() + QStringLiteral("$vdatas"), "no folder"));

    ResourcesImporter importer;
    QSignalSpy imported(&importer, static_cast<ImportedWithHash>(&ResourcesImporter::resourceImported));
    QVERIFY(runImport(importer, ResourcesImporter::Files, {source}));

    QCOMPARE(imported.count(), 0);
    // Hidden entries are listed too, so a leftover under a hidden name would fail the test as well
    // as the copied file itself.
    QCOMPARE(QDir(folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("$vdatas")});
    QCOMPARE(importer.failures().size(), 1);
    // The expected text is built with an empty reason, so only the beginning is compared and the
    // system's own words may follow.
    QVERIFY2(importer.failures().first().startsWith(
                 FileUtils::unwrittenFileText(VFileData::vdataFilePath(folder() + QStringLiteral("walk.txt")), QString())),
             qPrintable(importer.failures().first()));
    QVERIFY(importer.failuresText().contains(importer.failures().first()));
}

// The heading depends on whether any source ended up in the folder. A file that was already there
// counts as having come in, so with one missing beside it the text says that not every file could
// be imported.
void TestResourcesImporter::failuresAreHeadedByWhetherAnyFileCameIn_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<bool>("now");
    QTest::addColumn<QString>("heading");
    const QString none = QStringLiteral("No file could be imported:");
    const QString notEvery = QStringLiteral("Not every file could be imported:");
    // The missing names must stay unused by the other tests, because the folder of sources is
    // shared.
    QTest::newRow("every source missing") << QStringList{"gone.txt", "lost.txt"} << false << none;
    QTest::newRow("one copied, one missing") << QStringList{"walk.txt", "gone.txt"} << false << notEvery;
    QTest::newRow("one already there, one missing") << QStringList{"there.txt", "gone.txt"} << false << notEvery;
    QTest::newRow("one file at once, missing") << QStringList{"gone.txt"} << true << none;
}

// The box's heading says what happened: no file came in, or some did and not every one.
void TestResourcesImporter::failuresAreHeadedByWhetherAnyFileCameIn()
{
    QFETCH(QStringList, names);
    QFETCH(bool, now);
    QFETCH(QString, heading);
    QVERIFY(TestSupport::writeFile(mSources.filePath(QStringLiteral("walk.txt")), "a lighthouse walk"));
    QVERIFY(TestSupport::writeFile(mSources.filePath(QStringLiteral("there.txt")), "already imported"));
    ResourcesImporter importer;
    // Puts there.txt into the folder for the row that needs it, and shows that an import without
    // failures leaves the text empty.
    QVERIFY(runImport(importer, ResourcesImporter::Files, {mSources.filePath(QStringLiteral("there.txt"))}));
    QVERIFY(importer.failures().isEmpty());
    QVERIFY(importer.failuresText().isEmpty());
    QStringList sources;
    for (const QString &name : qAsConst(names))
        sources << mSources.filePath(name);

    // The same importer goes on. Rows that expect the "No file" heading thus also check that the
    // success of the first import is not counted again.
    if (now) {
        // importFileNow() is given only the source, so the target has to be set beforehand. It
        // returns its result directly, and an empty one means failure.
        importer.setFolders(mBase->path(), QStringLiteral("images"));
        QVERIFY(importer.importFileNow(sources.first()).isEmpty());
    } else {
        QVERIFY(runImport(importer, ResourcesImporter::Files, sources));
    }

    const QStringList lines = importer.failuresText().split(QLatin1Char('\n'));
    QCOMPARE(lines.first(), heading);
    // One line for each failure after the heading, in the same order.
    QCOMPARE(lines.mid(1), importer.failures());
    // Each row puts a missing file last, so the last failure has to name the last source.
    QVERIFY2(importer.failures().last().contains(QDir::toNativeSeparators(sources.last())),
             qPrintable(importer.failures().last()));
}

void TestResourcesImporter::imageSearchLinksOnlyLeadToWebAddresses_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("expected");
    const QString prefix = QStringLiteral("http://www.google.fr/imgres?");
    QTest::newRow("web image") << prefix + "imgurl=https%3A%2F%2Fexample.org%2Fa.png&h=2"
                               << "https://example.org/a.png";
    QTest::newRow("local file") << prefix + "imgurl=/etc/hostname" << prefix + "imgurl=/etc/hostname";
    QTest::newRow("file scheme") << prefix + "imgurl=file%3A%2F%2F%2Fetc%2Fhostname"
                                 << prefix + "imgurl=file%3A%2F%2F%2Fetc%2Fhostname";
    QTest::newRow("no imgurl") << prefix + "q=a" << prefix + "q=a";
    // The same path and parameter on another host are left alone.
    QTest::newRow("other address") << "http://example.org/imgres?imgurl=http://a/b.png"
                                   << "http://example.org/imgres?imgurl=http://a/b.png";
}

void TestResourcesImporter::imageSearchLinksOnlyLeadToWebAddresses()
{
    QFETCH(QString, source);
    QFETCH(QString, expected);
    QCOMPARE(ResourcesImporter::unwrappedSource(source), expected);
}

// The query plays no part in the name: "photo.png?size=2" is stored as photo.png. No handler
// serves /missing.png, and the error reply must not be stored as a picture.
void TestResourcesImporter::downloadsAreNamedFromTheirPath()
{
    const QString base = QStringLiteral("http://127.0.0.1:%1").arg(mPort);
    ResourcesImporter importer;
    QSignalSpy imported(&importer, static_cast<ImportedWithHash>(&ResourcesImporter::resourceImported));
    QVERIFY(runImport(importer, ResourcesImporter::Images,
                      {base + "/x/photo.png?size=2", base + "/missing.png"}));

    QCOMPARE(imported.count(), 1);
    QCOMPARE(imported.at(0).at(0).toString(), QStringLiteral("images/photo.png"));
    QCOMPARE(TestSupport::readFile(folder() + "photo.png"), mPng);
    QVERIFY(!QFile::exists(folder() + "missing.png"));
}

// The local file comes second, so it would be imported if the importer went on to the next source
// after the stop.
void TestResourcesImporter::cancelAbortsHangingDownload()
{
    const QString hanging = QStringLiteral("http://127.0.0.1:%1/hang.png").arg(mPort);
    const QString local = writeImage(QStringLiteral("after.png"), {4, 4}, Qt::gray);
    ResourcesImporter importer;
    QSignalSpy imported(&importer, static_cast<ImportedWithHash>(&ResourcesImporter::resourceImported));
    QSignalSpy finished(&importer, &ResourcesImporter::importFinished);
    const int before = mHangingRequests;
    importer.importSources(ResourcesImporter::Images, {hanging, local}, mBase->path(), QStringLiteral("images"));
    // Without this wait the stop could come before the request was sent, and aborting a running
    // download would go untested.
    QTRY_VERIFY_WITH_TIMEOUT(mHangingRequests > before, 10000);

    QElapsedTimer timer;
    timer.start();
    // The server still holds the request, so returning within a second means the client broke it
    // off.
    importer.stopAndWait();
    QVERIFY2(timer.elapsed() < 1000, qPrintable(QString::number(timer.elapsed())));
    QVERIFY(!importer.isRunning());
    // A cancelled import also tells of its end, and only once.
    QCOMPARE(finished.count(), 1);
    QCOMPARE(imported.count(), 0);
    QVERIFY(QDir(folder()).entryList(QDir::Files).isEmpty());
}

void TestResourcesImporter::progressWindowCancelsAndGoes()
{
    QWidget parent;
    ResourcesImporter importer;
    // Built after the import ended, the window goes without being shown.
    QPointer<ResourceImporterProgressWidget> late = new ResourceImporterProgressWidget(&parent, &importer);
    QVERIFY(!late->isVisible());
    // The deletion may need the event loop, which this check turns until the pointer is null.
    QTRY_VERIFY(late.isNull());

    // Comes before the hanging source, so one file is finished when the import is cancelled.
    const QString local = writeImage(QStringLiteral("first.png"), {4, 4}, Qt::red);
    const QString hanging = QStringLiteral("http://127.0.0.1:%1/hang.png").arg(mPort);
    const int before = mHangingRequests;
    importer.importSources(ResourcesImporter::Images, {local, hanging}, mBase->path(), QStringLiteral("images"));
    QPointer<ResourceImporterProgressWidget> window = new ResourceImporterProgressWidget(&parent, &importer);
    // The bar counts sources: one local file and one download.
    QCOMPARE(window->progressBar()->maximum(), 2);
    QTRY_VERIFY_WITH_TIMEOUT(mHangingRequests > before, 10000);
    QTRY_COMPARE(window->informationLabel()->text(), QStringLiteral("first.png"));

    QElapsedTimer timer;
    timer.start();
    // click() runs the cancelling before it returns, so the timer covers it.
    window->cancelButton()->click();
    QVERIFY2(timer.elapsed() < 1000, qPrintable(QString::number(timer.elapsed())));
    QTRY_VERIFY(window.isNull());
    // Cancelling keeps what was already imported.
    QVERIFY(QFile::exists(folder() + "first.png"));
    QVERIFY(!QFile::exists(folder() + "hang.png"));
}

int main(int argc, char *argv[])
{
    // libcurl is initialised before the application, as in the program.
    FetchwireInitializer curl;
    // The progress window is a widget and needs a QApplication. The importer test is built after
    // it and so destroyed before it.
    QApplication app(argc, argv);
    TestResourcesImporter test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_resourcesimporter.moc"
