/*
 * Tests FolderCompressedArchive on folders and zip files made in a QTemporaryDir per test. Helpers
 * write sample trees and archives, list what ended up on disk and run one pack or unpack on a
 * ThreadWorker; tests that need neither progress nor cancelling pass a null worker and run on
 * their own thread. Where it matters who wrote or reads a zip, QuaZip, unzip or python stands on
 * the other side, so the class is not checked against itself alone. A failed or cancelled run is
 * judged by its return value, by errorMessage() and by the files left behind.
 */
#include "testsupport/SmallDisk.h"
#include "testsupport/TestSupport.h"
#include "widgetry/Widgets/ThreadWorker/ThreadWorker.h"
#include "zarncommon/Files/FileUtils.h"
#include "zarnkit/Archive/FolderCompressedArchive.h"

#include <QDirIterator>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

using Progress = QList<QPair<int, int>>;

namespace {

// One entry for writeZip. When link is set, data holds the path the symbolic link points to, not
// file content, which is how Unix zip tools store a link.
struct ZipEntry
{
    QString name;
    QByteArray data;
    bool link = false;
};

// Writes an archive entry by entry, names taken as they are.
bool writeZip(const QString &path, const QList<ZipEntry> &entries)
{
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdCreate))
        return false;
    for (const ZipEntry &entry : entries) {
        QuaZipNewInfo info(entry.name);
        // The upper 16 bits of the external attributes carry the Unix mode: 0120777 is a symbolic
        // link, 0100644 a regular file. Without the shift by 16 a link entry would read as an
        // ordinary file that happens to contain a path.
        info.externalAttr = (entry.link ? 0120777u : 0100644u) << 16;
        QuaZipFile file(&zip);
        if (!file.open(QIODevice::WriteOnly, info) || file.write(entry.data) != entry.data.size())
            return false;
        file.close();
    }
    // Closing writes the archive's directory, so the error code has to be read after it; read
    // earlier, it would miss a failure in that last step.
    zip.close();
    return zip.getZipError() == ZIP_OK;
}

// Sorts the names so that a test does not depend on the order of packing. An archive that cannot
// be opened gives one made-up name, since an empty list would pass for a readable archive without
// entries.
QStringList entryNames(const QString &path)
{
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdUnzip))
        return {QStringLiteral("<unreadable>")};
    QStringList names = zip.getFileNameList();
    names.sort();
    return names;
}

// Every file and link below a folder, relative, sorted; hidden names included.
QStringList tree(const QString &folder)
{
    QStringList names;
    // QDir::Dirs lists the folders themselves, so an empty leftover folder shows up as well, and
    // QDir::System brings in links whose target is missing. A link to a folder is listed but not
    // entered, because FollowSymlinks is not given. A folder that does not exist yields an empty
    // list, the same as an empty one.
    QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System
                        | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        names << QDir(folder).relativeFilePath(it.next());
    names.sort();
    return names;
}

// Runs one packing or unpacking on a worker thread; the worker is interrupted at the progress
// report numbered interruptAt (from 0), when there is one.
struct WorkerRun
{
    bool ok = false;
    // The (value, maximum) pairs in order of arrival. They are filled while the worker runs and
    // read once it has ended.
    Progress progress;
};

// The function the worker runs. The archive arrives as a plain address inside the map, so it must
// outlive the run; runInWorker ensures that by waiting for the thread before it returns. The
// result goes back through the same map under "ok".
void runArchive(QVariantMap &params, ThreadWorker *worker)
{
    auto *archive = reinterpret_cast<FolderCompressedArchive *>(
        params.value(QStringLiteral("archive")).value<quintptr>());
    const bool pack = params.value(QStringLiteral("pack")).toBool();
    params.insert(QStringLiteral("ok"), pack ? archive->compress(worker) : archive->uncompress(worker));
}

WorkerRun runInWorker(FolderCompressedArchive &archive, bool pack, int interruptAt = -1)
{
    ThreadWorker worker;
    WorkerRun run;
    // The direct connection runs the lambda inside the emit, so an interruption is requested
    // before the code that reported progress goes on. A queued call would reach this thread too
    // late, as it is blocked in wait() and handles no events.
    QObject::connect(&worker, &ThreadWorker::progress, &worker,
                     [&](int value, int maximum) {
                         run.progress.append({value, maximum});
                         // The report has just been appended, so size() - 1 is its number: with
                         // interruptAt 1 the second report gives 2 - 1 = 1 and interrupts. The
                         // default of -1 never matches, since the size is at least 1 here.
                         if (run.progress.size() - 1 == interruptAt)
                             worker.requestInterruption();
                     },
                     Qt::DirectConnection);
    QVariantMap params;
    params.insert(QStringLiteral("archive"), QVariant::fromValue(reinterpret_cast<quintptr>(&archive)));
    params.insert(QStringLiteral("pack"), pack);
    worker.setFunction(&runArchive);
    worker.initParam(params);
    worker.start();
    worker.wait();
    // Lets events queued for this thread during the run be handled while the worker, the map and
    // run still exist.
    QCoreApplication::processEvents();
    // Reads the local map, so the result depends on the worker handing runArchive this very map.
    // If "ok" was not set, toBool() gives false and the run counts as failed.
    run.ok = params.value(QStringLiteral("ok")).toBool();
    return run;
}

// The sample tree shared by several tests: three files, one at the top and two in a subfolder.
// Expected entry lists and progress totals are derived from it, so a file added here changes them
// all.
void makeTree(const QString &folder)
{
    TestSupport::writeFile(folder + QStringLiteral("/a.txt"), "alpha");
    TestSupport::writeFile(folder + QStringLiteral("/sub/b.txt"), "bravo");
    TestSupport::writeFile(folder + QStringLiteral("/sub/c.txt"), "charlie");
}

} // namespace

// Lets QList<ZipEntry> be a column of a data-driven test, through addColumn and QFETCH. It has to
// stand at global scope, after the type is complete and outside the unnamed namespace.
Q_DECLARE_METATYPE(ZipEntry)

class TestArchive : public QObject
{
    Q_OBJECT

private slots:
    void packingExcludesReplacesAndReportsProgress();
    void roundTripRestoresTheTree();
    void archiveInsideTheFolderIsNotPackedIntoItself();
    void emptyFolder();
    void noFolderSet();
    void cancelledPackingLeavesNoArchive();
    void packingOnANearlyFullDisk_data();
    void packingOnANearlyFullDisk();
    void cancelledUnpackingKeepsWhatWasUnpacked();
    void unsafeEntriesRefuseTheWholeArchive_data();
    void unsafeEntriesRefuseTheWholeArchive();
    void damagedArchiveWritesNothing();
    void archivesMadeByAnotherTool_data();
    void archivesMadeByAnotherTool();
};

// Covers the two ways of altering what gets packed without touching the folder: leaving a file out
// and storing other bytes under its name. unzip serves as an independent reader of the result.
void TestArchive::packingExcludesReplacesAndReportsProgress()
{
    SL_REQUIRE_PROGRAM(unzip, "unzip");
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("site"));
    makeTree(folder);
    // Neither "out" nor "deeper" exists yet, so packing has to create the folders on the way to
    // the archive.
    const QString zipPath = dir.filePath(QStringLiteral("out/deeper/site.zip"));

    FolderCompressedArchive archive(zipPath);
    archive.setFolder(folder);
    archive.excludeFile(QStringLiteral("sub/b.txt"));
    archive.replaceFileData(QStringLiteral("a.txt"), "replaced bytes");
    // No file of that name is in the folder. A replacement changes the data of a file that is
    // found and does not add an entry, so "ghost.txt" must be missing from the list below.
    archive.replaceFileData(QStringLiteral("ghost.txt"), "nothing");
    const WorkerRun run = runInWorker(archive, true);
    QVERIFY(run.ok);
    // Of the three files one is excluded, which makes the maximum 2. The value counts from 0, so
    // the last report is {1, 2} and no {2, 2} follows.
    QCOMPARE(run.progress, Progress({{0, 2}, {1, 2}}));

    QCOMPARE(entryNames(zipPath), QStringList({QStringLiteral("a.txt"), QStringLiteral("sub/c.txt")}));
    const TestSupport::ProcessResult test = TestSupport::run(unzip, {QStringLiteral("-t"), zipPath});
    QVERIFY2(test.exitCode == 0, test.out.constData());
    const TestSupport::ProcessResult list = TestSupport::run(unzip, {QStringLiteral("-l"), zipPath});
    QVERIFY(list.out.contains("sub/c.txt"));
    QVERIFY(!list.out.contains("b.txt"));
    // With -p unzip prints the bare content of the entry and no headings, so the output can be
    // compared byte for byte.
    const TestSupport::ProcessResult a =
        TestSupport::run(unzip, {QStringLiteral("-p"), zipPath, QStringLiteral("a.txt")});
    QCOMPARE(a.out, QByteArray("replaced bytes"));
    QCOMPARE(TestSupport::readFile(folder + QStringLiteral("/a.txt")), QByteArray("alpha"));
    // Nothing but the archive is left beside it.
    QCOMPARE(tree(dir.filePath(QStringLiteral("out/deeper"))), QStringList{QStringLiteral("site.zip")});
}

void TestArchive::roundTripRestoresTheTree()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("site"));
    makeTree(folder);
    // 70000 bytes pass the 64 KB mark, so the file does not fit a single buffer of that size. As 7
    // is odd, i * 7 % 256 runs through all 256 byte values before it repeats, zero bytes included,
    // which would expose any handling of the data as text.
    QByteArray binary;
    for (int i = 0; i < 70000; ++i)
        binary.append(char(i * 7 % 256));
    TestSupport::writeFile(folder + QStringLiteral("/sub/deep/er/data.bin"), binary);
    // An e with an acute accent and a euro sign; the euro sign is not in Latin-1, so the name
    // survives only if the archive keeps it in an encoding such as UTF-8.
    const QString accented = QString::fromUtf8("sub/caf\xc3\xa9 \xe2\x82\xac.txt");
    TestSupport::writeFile(folder + QLatin1Char('/') + accented, "menu");
    const QString zipPath = dir.filePath(QStringLiteral("site.zip"));

    FolderCompressedArchive packer(zipPath);
    // The doubled slash at the end must not shift the relative names; a wrong cut would lose a
    // first letter or leave a leading slash, and the tree compared below would differ.
    packer.setFolder(folder + QStringLiteral("//"));
    QVERIFY(packer.compress(nullptr));

    // Unpacking into a folder that already holds files: archive files replace theirs, the
    // others stay.
    const QString target = dir.filePath(QStringLiteral("restored"));
    TestSupport::writeFile(target + QStringLiteral("/a.txt"), "old content");
    TestSupport::writeFile(target + QStringLiteral("/mine.txt"), "kept");
    FolderCompressedArchive unpacker(zipPath);
    unpacker.setFolder(target);
    const WorkerRun run = runInWorker(unpacker, false);
    QVERIFY(run.ok);
    // Five files: the three of makeTree, data.bin and the accented name. Folders do not count, as
    // the maximum would then be higher.
    QCOMPARE(run.progress, Progress({{0, 5}, {1, 5}, {2, 5}, {3, 5}, {4, 5}}));

    QCOMPARE(tree(target), QStringList({QStringLiteral("a.txt"), QStringLiteral("mine.txt"),
                                        QStringLiteral("sub"), QStringLiteral("sub/b.txt"),
                                        QStringLiteral("sub/c.txt"), accented,
                                        QStringLiteral("sub/deep"),
                                        QStringLiteral("sub/deep/er"),
                                        QStringLiteral("sub/deep/er/data.bin")}));
    QCOMPARE(TestSupport::readFile(target + QStringLiteral("/a.txt")), QByteArray("alpha"));
    QCOMPARE(TestSupport::readFile(target + QStringLiteral("/sub/c.txt")), QByteArray("charlie"));
    QCOMPARE(TestSupport::readFile(target + QStringLiteral("/sub/deep/er/data.bin")), binary);
    QCOMPARE(TestSupport::readFile(target + QStringLiteral("/mine.txt")), QByteArray("kept"));
    // No staging folder is left beside the target.
    QCOMPARE(tree(dir.path()).filter(QStringLiteral("unzip")), QStringList());
}

// The archive is written into the folder being packed, so both the finished file and whatever is
// written on the way to it could be picked up as input. The entry list must hold the three sample
// files alone, the first time and when self.zip already exists.
void TestArchive::archiveInsideTheFolderIsNotPackedIntoItself()
{
    QTemporaryDir dir;
    const QString folder = QDir(dir.filePath(QStringLiteral("site"))).absolutePath();
    makeTree(folder);
    const QString zipPath = folder + QStringLiteral("/sub/self.zip");

    FolderCompressedArchive archive(zipPath);
    archive.setFolder(folder);
    QVERIFY(archive.compress(nullptr));
    // A second packing replaces the first archive without taking it in.
    QVERIFY(archive.compress(nullptr));
    QCOMPARE(entryNames(zipPath), QStringList({QStringLiteral("a.txt"), QStringLiteral("sub/b.txt"),
                                               QStringLiteral("sub/c.txt")}));
    QCOMPARE(tree(folder + QStringLiteral("/sub")),
             QStringList({QStringLiteral("b.txt"), QStringLiteral("c.txt"), QStringLiteral("self.zip")}));
}

// Packing and unpacking treat emptiness differently: a folder without files packs successfully
// into a valid archive, while unpacking that archive is a failure and does not even create the
// target folder.
void TestArchive::emptyFolder()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("empty"));
    QVERIFY(QDir().mkpath(folder));
    const QString zipPath = dir.filePath(QStringLiteral("empty.zip"));
    FolderCompressedArchive archive(zipPath);
    archive.setFolder(folder);
    QVERIFY(archive.compress(nullptr));
    // Only the end record of an archive without entries.
    const QByteArray bytes = TestSupport::readFile(zipPath);
    QCOMPARE(bytes.size(), 22);
    QVERIFY(bytes.startsWith("PK\x05\x06"));

    FolderCompressedArchive unpacker(zipPath);
    unpacker.setFolder(dir.filePath(QStringLiteral("out")));
    QVERIFY(!unpacker.uncompress(nullptr));
    QCOMPARE(unpacker.errorMessage(), QStringLiteral("Error occured during zip operation !"));
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("out"))));

    // A missing folder is a failure too, and leaves no archive.
    FolderCompressedArchive missing(dir.filePath(QStringLiteral("missing.zip")));
    missing.setFolder(dir.filePath(QStringLiteral("absent")));
    QVERIFY(!missing.compress(nullptr));
    QCOMPARE(missing.errorMessage(), QStringLiteral("Error occured during zip operation !"));
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("missing.zip"))));
}

// Without setFolder both directions return false but leave the message empty, unlike a folder that
// is set and missing, which gives the zip error text.
void TestArchive::noFolderSet()
{
    QTemporaryDir dir;
    const QString zipPath = dir.filePath(QStringLiteral("none.zip"));
    FolderCompressedArchive archive(zipPath);
    QVERIFY(!archive.compress(nullptr));
    QVERIFY(!archive.uncompress(nullptr));
    QCOMPARE(archive.errorMessage(), QString());
    QVERIFY(!QFileInfo::exists(zipPath));
}

void TestArchive::cancelledPackingLeavesNoArchive()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("site"));
    makeTree(folder);
    const QString zipPath = dir.filePath(QStringLiteral("site.zip"));

    FolderCompressedArchive archive(zipPath);
    archive.setFolder(folder);
    const WorkerRun first = runInWorker(archive, true, 0);
    QVERIFY(!first.ok);
    // A single report proves that packing stopped right after the interruption and did not go on
    // to the second file.
    QCOMPARE(first.progress.size(), 1);
    QCOMPARE(archive.errorMessage(), QStringLiteral("Compression canceled !"));
    // The filter catches the archive as well as a partial file with "zip" in its name; the folder
    // "site" does not match it.
    QCOMPARE(tree(dir.path()).filter(QStringLiteral("zip")), QStringList());

    // An archive already there stays whole when a later packing is cancelled.
    QVERIFY(archive.compress(nullptr));
    const QByteArray complete = TestSupport::readFile(zipPath);
    TestSupport::writeFile(folder + QStringLiteral("/new.txt"), "new");
    // The added new.txt makes a completed packing differ from the stored bytes, so the comparison
    // that follows would notice if the old archive had been replaced. Interrupting at report 1
    // stops with work already under way.
    QVERIFY(!runInWorker(archive, true, 1).ok);
    QCOMPARE(TestSupport::readFile(zipPath), complete);
    QCOMPARE(tree(dir.path()).filter(QStringLiteral("zip")), QStringList{QStringLiteral("site.zip")});
}

// noise is the size of an extra file that hardly compresses, and pagesShort tells how many
// 4096-byte pages the disk lacks for the archive. With 0 noise the whole archive fits one page, so
// one page short means no room at all.
void TestArchive::packingOnANearlyFullDisk_data()
{
    QTest::addColumn<int>("noise");
    QTest::addColumn<int>("pagesShort");
    QTest::newRow("small archive, room for it") << 0 << 0;
    QTest::newRow("small archive, no room") << 0 << 1;
    QTest::newRow("40 KB archive, room for it") << 40 * 1024 << 0;
    QTest::newRow("40 KB archive, its last page short") << 40 * 1024 << 1;
    QTest::newRow("40 KB archive, 3 pages short") << 40 * 1024 << 3;
}

// The zip library writes the directory last, from the file's buffer, as it closes: a disk that
// cannot take it gets an archive that opens, or none, and the earlier one stays byte for byte.
void TestArchive::packingOnANearlyFullDisk()
{
    QFETCH(int, noise);
    QFETCH(int, pagesShort);
    SL_REQUIRE_PROGRAM(unzip, "unzip");
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("site"));
    makeTree(folder);
    // Random bytes do not deflate, so the archive grows by about the size of the noise: 40960
    // bytes, filled as 40960 / 4 = 10240 numbers. The fixed seed gives the same file in each run.
    QByteArray bytes(noise, Qt::Uninitialized);
    QRandomGenerator(115).fillRange(reinterpret_cast<quint32 *>(bytes.data()), noise / int(sizeof(quint32)));
    QVERIFY(TestSupport::writeFile(folder + QStringLiteral("/noise.bin"), bytes));
    const QString measured = dir.filePath(QStringLiteral("measured.zip"));
    FolderCompressedArchive measure(measured);
    measure.setFolder(folder);
    QVERIFY(measure.compress(nullptr));
    // Rounds up to whole pages, since a file takes space by the page: 4096 bytes give 8191 / 4096
    // = 1 and 4097 bytes give 8192 / 4096 = 2. The measured archive comes from the same folder as
    // the one packed onto the small disk, so the sizes agree.
    const qint64 pages = (QFileInfo(measured).size() + 4095) / 4096;

    const QString diskFolder = dir.filePath(QStringLiteral("disk"));
    SmallDisk disk(diskFolder, "1m");
    if (!disk.isMounted())
        QSKIP("a tmpfs cannot be mounted here: the test needs root with CAP_SYS_ADMIN");
    const QString zipPath = diskFolder + QStringLiteral("/site.zip");
    // Written before the disk is filled, so its pages are already taken when the free space is
    // set. The new archive has to fit beside it, not in its place.
    const QByteArray earlier(5000, 'e');
    QVERIFY(TestSupport::writeFile(zipPath, earlier));
    // Leaves room for the given number of bytes: for a one-page archive that is one page short, (1
    // - 1) * 4096 = 0.
    QVERIFY(disk.fill((pages - pagesShort) * 4096));

    FolderCompressedArchive archive(zipPath);
    archive.setFolder(folder);
    const bool packed = archive.compress(nullptr);

    QCOMPARE(tree(diskFolder), QStringList({QStringLiteral(".filler.bin"), QStringLiteral("site.zip")}));
    if (packed) {
        QCOMPARE(pagesShort, 0);
        const TestSupport::ProcessResult tested = TestSupport::run(unzip, {QStringLiteral("-t"), zipPath});
        QVERIFY2(tested.exitCode == 0, tested.out.constData());
        return;
    }
    // A failure is right only in the rows that lack pages; with enough room the test fails here
    // and shows the archive's own message.
    QVERIFY2(pagesShort > 0, qPrintable(archive.errorMessage()));
    // The message has to name the target archive and give the system's text for a full disk, not
    // the general zip error.
    QCOMPARE(archive.errorMessage(), FileUtils::unwrittenFileText(zipPath, qt_error_string(ENOSPC)));
    QCOMPARE(TestSupport::readFile(zipPath), earlier);
}

void TestArchive::cancelledUnpackingKeepsWhatWasUnpacked()
{
    QTemporaryDir dir;
    const QString zipPath = dir.filePath(QStringLiteral("three.zip"));
    QVERIFY(writeZip(zipPath, {{QStringLiteral("one.txt"), "1"},
                               {QStringLiteral("two.txt"), "2"},
                               {QStringLiteral("three.txt"), "3"}}));
    const QString target = dir.filePath(QStringLiteral("out"));
    FolderCompressedArchive archive(zipPath);
    archive.setFolder(target);
    // The request comes with report 1, and "two.txt" is still unpacked while "three.txt" is not.
    // Entries are taken in the order of the archive: in alphabetical order "three.txt" would have
    // come second.
    const WorkerRun run = runInWorker(archive, false, 1);
    QVERIFY(!run.ok);
    QCOMPARE(archive.errorMessage(), QStringLiteral("Compression canceled !"));
    QCOMPARE(tree(target), QStringList({QStringLiteral("one.txt"), QStringLiteral("two.txt")}));
    QCOMPARE(tree(dir.path()).filter(QStringLiteral("unzip")), QStringList());
}

// Each row is a list of entries put after a harmless one, and whether the whole archive is then
// accepted. "@OUTSIDE@" stands for a folder beside the target, whose path is not known until the
// test runs.
void TestArchive::unsafeEntriesRefuseTheWholeArchive_data()
{
    QTest::addColumn<QList<ZipEntry>>("hostile");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("parent folder") << QList<ZipEntry>{{QStringLiteral("../outside/evil.txt"), "x"}} << false;
    QTest::newRow("climbing after a folder")
        << QList<ZipEntry>{{QStringLiteral("sub/x.txt"), "x"},
                           {QStringLiteral("sub/../../outside/evil.txt"), "x"}}
        << false;
    QTest::newRow("absolute path")
        << QList<ZipEntry>{{QStringLiteral("@OUTSIDE@/evil.txt"), "x"}} << false;
    QTest::newRow("link climbing out")
        << QList<ZipEntry>{{QStringLiteral("link"), "../outside", true}} << false;
    QTest::newRow("absolute link") << QList<ZipEntry>{{QStringLiteral("link"), "@OUTSIDE@", true}} << false;
    // Each name is harmless by itself, but "link/evil.txt" would be written through the link made
    // just before it and land in "sub". The entries have to be judged together, not one at a time.
    QTest::newRow("entry below a link")
        << QList<ZipEntry>{{QStringLiteral("sub/b.txt"), "b"},
                           {QStringLiteral("link"), "sub", true},
                           {QStringLiteral("link/evil.txt"), "x"}}
        << false;
    // Here the link is not in the archive: the test puts "planted" into the target beforehand,
    // pointing to the outside folder, so the names in the archive are not enough to decide.
    QTest::newRow("entry through a link already in the folder")
        << QList<ZipEntry>{{QStringLiteral("planted/evil.txt"), "x"}} << false;
    QTest::newRow("any link, even one pointing further down")
        << QList<ZipEntry>{{QStringLiteral("sub/b.txt"), "b"}, {QStringLiteral("link"), "sub/b.txt", true}}
        << false;
    QTest::newRow("drive letter") << QList<ZipEntry>{{QStringLiteral("C:/evil.txt"), "x"}} << false;
    QTest::newRow("backslash") << QList<ZipEntry>{{QStringLiteral("sub\\evil.txt"), "x"}} << false;
    // Two dots climb only when they are a whole path segment. "..hidden", "x..txt" and the single
    // "." are ordinary, so a plain search for ".." would refuse this row wrongly.
    QTest::newRow("dots inside a name")
        << QList<ZipEntry>{{QStringLiteral("sub/..hidden/./x..txt"), "x"}} << true;
}

void TestArchive::unsafeEntriesRefuseTheWholeArchive()
{
    QFETCH(QList<ZipEntry>, hostile);
    QFETCH(bool, accepted);

    QTemporaryDir dir;
    const QString outside = dir.filePath(QStringLiteral("outside"));
    QVERIFY(QDir().mkpath(outside));
    const QString target = dir.filePath(QStringLiteral("target"));
    QVERIFY(QDir().mkpath(target));
    QVERIFY(QFile::link(outside, target + QStringLiteral("/planted")));

    // The harmless entry comes first, so an unpacker that writes while it checks would leave
    // good.txt in the target before meeting the bad one. Its absence shows that the check of all
    // entries comes before any writing.
    QList<ZipEntry> entries{{QStringLiteral("good.txt"), "good"}};
    for (ZipEntry entry : hostile) {
        // The placeholder can be in the name or, for a link, in the data that holds its target;
        // entry is a copy, so the row itself stays as it was.
        entry.name.replace(QStringLiteral("@OUTSIDE@"), outside);
        entry.data.replace("@OUTSIDE@", outside.toUtf8());
        entries << entry;
    }
    // Built at run time: an archive with a "../" entry is what the test is about.
    const QString zipPath = dir.filePath(QStringLiteral("archive_with_unsafe_entry.zip"));
    QVERIFY(writeZip(zipPath, entries));

    FolderCompressedArchive archive(zipPath);
    archive.setFolder(target);
    QCOMPARE(archive.uncompress(nullptr), accepted);
    QCOMPARE(tree(outside), QStringList());
    QCOMPARE(tree(dir.path()).filter(QStringLiteral("unzip")), QStringList());
    if (accepted) {
        QCOMPARE(TestSupport::readFile(target + QStringLiteral("/good.txt")), QByteArray("good"));
        return;
    }
    QCOMPARE(archive.errorMessage(), QStringLiteral("Error occured during zip operation !"));
    // The link planted by the test must survive a refusal, and nothing may have joined it.
    QCOMPARE(tree(target), QStringList{QStringLiteral("planted")});
}

void TestArchive::damagedArchiveWritesNothing()
{
    QTemporaryDir dir;
    const QString zipPath = dir.filePath(QStringLiteral("damaged.zip"));
    QVERIFY(writeZip(zipPath, {{QStringLiteral("one.txt"), QByteArray(5000, 'a')},
                               {QStringLiteral("two.txt"), QByteArray(5000, 'b')}}));
    // Garbles the compressed bytes of the entries while the directory stays readable.
    QByteArray bytes = TestSupport::readFile(zipPath);
    // Without an extra field the local header of "one.txt" takes 30 + 7 = 37 bytes, so byte 45
    // lies beyond it. XOR with a nonzero value changes each of the 15 bytes for certain, whatever
    // it held.
    for (int i = 45; i < 60; ++i)
        bytes[i] = char(bytes.at(i) ^ 0x5a);
    QVERIFY(TestSupport::writeFile(zipPath, bytes));

    const QString target = dir.filePath(QStringLiteral("out"));
    FolderCompressedArchive archive(zipPath);
    archive.setFolder(target);
    QVERIFY(!archive.uncompress(nullptr));
    QCOMPARE(archive.errorMessage(), QStringLiteral("Error occured during zip operation !"));
    QCOMPARE(tree(target), QStringList());
    QCOMPARE(tree(dir.path()).filter(QStringLiteral("unzip")), QStringList());

    FolderCompressedArchive notAZip(target + QStringLiteral("/../nothing.zip"));
    TestSupport::writeFile(dir.filePath(QStringLiteral("nothing.zip")), "plain text");
    notAZip.setFolder(target);
    QVERIFY(!notAZip.uncompress(nullptr));
    QCOMPARE(tree(target), QStringList());
}

// Much the same refusals as in unsafeEntriesRefuseTheWholeArchive, with names that did not pass
// through QuaZip's writer. "c:x" adds a drive letter without a slash, and a link is refused even
// when it points to good.txt inside the target.
void TestArchive::archivesMadeByAnotherTool_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("link");
    QTest::addColumn<QString>("data");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("plain entry") << QStringLiteral("sub/plain.txt") << false << QStringLiteral("x") << true;
    QTest::newRow("parent folder") << QStringLiteral("../evil") << false << QStringLiteral("x") << false;
    QTest::newRow("absolute") << QStringLiteral("/abs") << false << QStringLiteral("x") << false;
    QTest::newRow("absolute, outside") << QStringLiteral("@OUTSIDE@/abs") << false << QStringLiteral("x") << false;
    QTest::newRow("drive letter") << QStringLiteral("C:/x") << false << QStringLiteral("x") << false;
    QTest::newRow("drive letter, no slash") << QStringLiteral("c:x") << false << QStringLiteral("x") << false;
    QTest::newRow("backslash") << QStringLiteral("a\\b") << false << QStringLiteral("x") << false;
    QTest::newRow("backslash climbing")
        << QStringLiteral("..\\outside\\evil") << false << QStringLiteral("x") << false;
    QTest::newRow("link pointing down") << QStringLiteral("link") << true << QStringLiteral("good.txt") << false;
    QTest::newRow("link pointing out") << QStringLiteral("link") << true << QStringLiteral("../outside") << false;
    QTest::newRow("link in a folder")
        << QStringLiteral("sub/link") << true << QStringLiteral("../good.txt") << false;
}

// The archives come from python's zipfile, which stores names exactly as given and marks links
// the way Unix zip tools do.
void TestArchive::archivesMadeByAnotherTool()
{
    QFETCH(QString, name);
    QFETCH(bool, link);
    QFETCH(QString, data);
    QFETCH(bool, accepted);
    SL_REQUIRE_PROGRAM(python, "python3");

    QTemporaryDir dir;
    const QString outside = dir.filePath(QStringLiteral("outside"));
    QVERIFY(QDir().mkpath(outside));
    const QString target = dir.filePath(QStringLiteral("target"));
    const QString zipPath = dir.filePath(QStringLiteral("made_by_python.zip"));
    // With -c python puts "-c" in argv[0], so the four arguments start at argv[1]. create_system 3
    // marks the entry as made on Unix, which is what gives the upper half of external_attr its
    // meaning as a file mode.
    const QString script = QStringLiteral(
        "import sys, zipfile\n"
        "path, name, kind, data = sys.argv[1:5]\n"
        "with zipfile.ZipFile(path, 'w') as z:\n"
        "    z.writestr('good.txt', 'good')\n"
        "    info = zipfile.ZipInfo(name)\n"
        "    if kind == 'link':\n"
        "        info.create_system = 3\n"
        "        info.external_attr = 0o120777 << 16\n"
        "    z.writestr(info, data)\n");
    const TestSupport::ProcessResult made = TestSupport::run(
        python, {QStringLiteral("-c"), script, zipPath,
                 QString(name).replace(QStringLiteral("@OUTSIDE@"), outside),
                 link ? QStringLiteral("link") : QStringLiteral("file"),
                 QString(data).replace(QStringLiteral("@OUTSIDE@"), outside)});
    QVERIFY2(made.exitCode == 0, made.err.constData());

    FolderCompressedArchive archive(zipPath);
    archive.setFolder(target);
    QCOMPARE(archive.uncompress(nullptr), accepted);
    QCOMPARE(tree(outside), QStringList());
    QCOMPARE(tree(dir.path()).filter(QStringLiteral("unzip")), QStringList());
    if (accepted) {
        // The expected tree belongs to the one accepted row, "plain entry"; a further accepted row
        // would need its own list. The target was not created by the test, so unpacking has made
        // it.
        QCOMPARE(tree(target), QStringList({QStringLiteral("good.txt"), QStringLiteral("sub"),
                                            QStringLiteral("sub/plain.txt")}));
        return;
    }
    QCOMPARE(archive.errorMessage(), QStringLiteral("Error occured during zip operation !"));
    QCOMPARE(tree(target), QStringList());
}

QTEST_GUILESS_MAIN(TestArchive)
#include "tst_archive.moc"
