/*
 * Checks how a synchronisation run writes, copies, flushes, records and removes the files of a
 * site. Tests that write to a site build a scratch folder, point a SynchronizationContext or an
 * OutputFile at it, run one operation, then look at the disk, the captured log messages and the
 * failure kept for the thread. The context ties the parts together: its mode and local publication
 * settings give the root, its logger remembers what units wrote, and cleaning compares that record
 * with the registered units. Table-driven tests take their rows from the function of the same name
 * ending in _data.
 */
#include "ProjectTestHelpers.h"
#include "src/Core/Entities/EntitySynchronisable/EntityFile.h"
#include "src/Core/Entities/EntitySynchronisable/EntityFileStatic.h"
#include "src/Core/Page/Page.h"
#include "src/WebSynchronization/OutputFile.h"
#include "src/WebSynchronization/OutputPath.h"
#include "src/WebSynchronization/PublicationSettings/LocalPublicationSettings.h"
#include "src/WebSynchronization/SynchroLogger/SynchroLogger.h"
#include "src/WebSynchronization/SynchroLogger/SynchroLogItem.h"
#include "src/WebSynchronization/SynchronizationContext.h"
#include "src/WebSynchronization/Synchronizer/UnitWritePool.h"
#include "testsupport/FileSizeLimit.h"
#include "testsupport/LogCapture.h"
#include "testsupport/TestSupport.h"

#include <QDateTime>
#include <QFileInfo>
#include <QPointer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <memory>

namespace {

// A unit that writes the paths a test gives it.
class EntityProbe : public EntitySynchronisable
{
public:
    EntityProbe(const QString &key, const QStringList &files)
        : mFiles(files)
    {
        setKey(key);
    }
    // The context is ignored, so a probe lists the same paths in preview and in publication; units
    // whose names depend on the mode need the real classes.
    QStringList targetFiles(SynchronizationContext *) const override { return mFiles; }

private:
    QStringList mFiles;
};

// QVERIFY returns from this helper only. A failed write marks the running test as failed, but the
// caller goes on with its next statement.
void touch(const QString &path)
{
    QVERIFY(TestSupport::writeFile(path, "x"));
}

// Makes the part of the target a link to /dev/full: every write into it finds the disk full.
bool partOnAFullDisk(const QString &target)
{
    // The existence test comes first because some systems have no /dev/full; callers then skip
    // their test instead of failing it. The folder of the target must already exist, or the link
    // cannot be made.
    return QFileInfo(QStringLiteral("/dev/full")).exists()
           && QFile::link(QStringLiteral("/dev/full"), OutputFile::partPath(target));
}

// Keeps the order of the units, so a position found in the returned list is also valid in the list
// of units.
QStringList keysOf(const QList<EntityFileStatic *> &units)
{
    QStringList keys;
    for (const EntityFileStatic *unit : units)
        keys << unit->key();
    return keys;
}

} // namespace

// QtTest runs the private slots in the order of their declaration, with initTestCase before the
// others. A slot ending in _data is not a test: it fills the table for its namesake, which runs
// once for each row.
class TestSynchroUnits : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void shortenFileName_data();
    void shortenFileName();
    void outputPathCheck_data();
    void outputPathCheck();
    void copyAndOpenRefuseTargetsOutsideTheRoot();
    void outputFileIsWholeOrNothing_data();
    void outputFileIsWholeOrNothing();
    void failedWriteKeepsItsReason_data();
    void failedWriteKeepsItsReason();
    void copyIsWholeWithItsPermissions();
    void copyOnAFullDiskNamesTheLackOfSpace();
    void syncWrittenFlushesWhatTheRunWrote_data();
    void syncWrittenFlushesWhatTheRunWrote();
    void writebackFollowsTheRun();
    void staticUnitsOfAResourceFolder();
    void emptyResourceFolderIsLogged();
    void attachedFile();
    void attachedFileWithoutSourceIsNeitherWrittenNorRecorded();
    void attachedFileIdFollowsItsSource_data();
    void attachedFileIdFollowsItsSource();
    void rootPath_data();
    void rootPath();
    void localPublicationIsTheRunsOwnCopy();
    void pageCacheKeepsTheHundredMostRecent();
    void missingWebMessageIsMarked();
    void cleanRemovesObsoletePathsAndOnlyTheFoldersItEmptied();
    void cleanWithNothingObsoleteLeavesTheLog();
};

void TestSynchroUnits::initTestCase()
{
    // Sends the standard locations to test folders, so a run neither reads nor changes the real
    // settings and data of the user.
    QStandardPaths::setTestModeEnabled(true);
}

void TestSynchroUnits::shortenFileName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("shorten");
    QTest::addColumn<QString>("expected");

    // Expected names computed with Python's hashlib: MD5 of the base name, two base-32 digits a byte.
    QTest::newRow("25 characters") << "files/abcdefghijklmnopqrstu.pdf" << true << "files/abcdefghijklmnopqrstu.pdf";
    // The limit counts the file name without its folder: 22 letters and ".pdf" make 26 characters
    // and are shortened, while the 25 of the row before are kept. The 16 bytes of the digest give
    // 32 digits, and the suffix is put back after them.
    QTest::newRow("26 characters") << "files/abcdefghijklmnopqrstuv.pdf" << true
                                   << "files/24563024432c5u2l0400496a5v61026l.pdf";
    // 26 characters again, but without a suffix the name stays as it is.
    QTest::newRow("no suffix") << "files/abcdefghijklmnopqrstuvwxyz" << true << "files/abcdefghijklmnopqrstuvwxyz";
    // The digits are those of the row without a query, so neither the folder nor the query enters
    // the digest. Everything from the first question mark on comes back unchanged.
    QTest::newRow("query from the last ?") << "img/abcdefghijklmnopqrstuv.pdf?v=1?x" << true
                                           << "img/24563024432c5u2l0400496a5v61026l.pdf?v=1?x";
    QTest::newRow("query kept") << "img/abcdefghijklmnopqrstuv.pdf?v=3k" << true
                                            << "img/24563024432c5u2l0400496a5v61026l.pdf?v=3k";
    QTest::newRow("top level") << "abcdefghijklmnopqrstuv.pdf" << true << "24563024432c5u2l0400496a5v61026l.pdf";
    // 26 characters, 22 of them before the last dot. The earlier dots belong to the base name, so
    // only ".pdf" survives in the result.
    QTest::newRow("complete base name") << "report.final.version22.pdf" << true
                                        << "5n565u2d3p284h1p6f3a371t116q4f6h.pdf";
    // 26 characters, but 28 bytes in UTF-8 because each é takes two. The digest depends on the
    // bytes, so another encoding would give other digits and rename files already published.
    QTest::newRow("UTF-8 base name") << "a/b/photo-de-vacances-étéX.jpg" << true
                                     << "a/b/267p7u69273i5p40072p3d6u0u2d7k0e.jpg";
    // The flag alone decides here: the same name is shortened when it is true.
    QTest::newRow("preview off") << "files/abcdefghijklmnopqrstuv.pdf" << false << "files/abcdefghijklmnopqrstuv.pdf";
}

void TestSynchroUnits::shortenFileName()
{
    QFETCH(QString, name);
    QFETCH(bool, shorten);
    QFETCH(QString, expected);
    QCOMPARE(EntitySynchronisable::shortenFileName(name, shorten), expected);
}

void TestSynchroUnits::outputPathCheck_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("safe");

    QTest::newRow("file") << "index.html" << true;
    QTest::newRow("sub-folder") << "sl_images/XS/a b.jpg" << true;
    QTest::newRow("dot segment") << "a/./b.html" << true;
    // Only a whole segment of two dots climbs to the parent; two dots within a name are ordinary
    // characters.
    QTest::newRow("dots inside a name") << "a..b.html" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("absolute") << "/etc/passwd" << false;
    QTest::newRow("parent") << "../outside.html" << false;
    // The first ".." cancels "a" and the second leaves the root, so looking at the start of the
    // path is not enough.
    QTest::newRow("parent inside") << "a/../../outside.html" << false;
    // Backslashes and drive letters are refused on every platform, also where they would be legal
    // in a file name.
    QTest::newRow("backslash") << "a\\b.html" << false;
    QTest::newRow("drive letter") << "C:/x.html" << false;
    // A lone dot names the root itself, which is no file to write.
    QTest::newRow("only a dot") << "." << false;
}

void TestSynchroUnits::outputPathCheck()
{
    QFETCH(QString, path);
    QFETCH(bool, safe);
    QCOMPARE(OutputPath::isSafe(path), safe);
    // An empty result is how resolve refuses a path, and it must do so exactly when isSafe says
    // no; a caller may therefore test the resolved path alone.
    QCOMPARE(OutputPath::resolve(QStringLiteral("/root/"), path).isEmpty(), !safe);
}

void TestSynchroUnits::copyAndOpenRefuseTargetsOutsideTheRoot()
{
    QTemporaryDir scratch;
    // The root lies one level below the scratch folder, so a path that escaped with "../" would
    // still land inside the scratch folder, where the test can see it and where it is removed at
    // the end.
    const QString root = scratch.filePath(QStringLiteral("site/"));
    const QString source = scratch.filePath(QStringLiteral("source.txt"));
    touch(source);
    // Made without a project: the root comes from the local publication folder given below, and
    // only because the mode is publication.
    SynchronizationContext context;
    context.setMode(SynchronizationContext::PublicationMode);
    context.setLocalPublicationSettings(true, root);
    const EntityProbe unit(QStringLiteral("k"), {});

    // Must exist before the calls whose messages it is to catch.
    LogCapture capture;
    QVERIFY(!unit.copyFile(&context, source, QStringLiteral("../escaped.txt")));
    OutputFile file;
    QVERIFY(!unit.openTargetFile(&context, file, QStringLiteral("../escaped.txt")));
    QVERIFY(!QFileInfo::exists(scratch.filePath(QStringLiteral("escaped.txt"))));
    QVERIFY(capture.contains(QStringLiteral("../escaped.txt"), LogFailure));

    // Neither "site" nor "deep/er" exists yet, so the copy has to make the whole chain of folders.
    QVERIFY(unit.copyFile(&context, source, QStringLiteral("deep/er/copy.txt")));
    QCOMPARE(TestSupport::readFile(root + QStringLiteral("deep/er/copy.txt")), QByteArray("x"));
    // The same OutputFile serves again after the refused attempt: a refusal must leave it ready
    // for another target.
    QVERIFY(unit.openTargetFile(&context, file, QStringLiteral("other/written.txt")));
    file.write("y");
    QVERIFY(file.commit());
    QCOMPARE(TestSupport::readFile(root + QStringLiteral("other/written.txt")), QByteArray("y"));
}

void TestSynchroUnits::outputFileIsWholeOrNothing_data()
{
    // Names the way the writing ends, and the test branches on it: "commit", "cancel", "drop" for
    // a file destroyed without a commit, and "folder" for a target that cannot be replaced.
    QTest::addColumn<QString>("ending");
    QTest::addColumn<bool>("committed");
    QTest::newRow("committed") << "commit" << true;
    QTest::newRow("cancelled") << "cancel" << false;
    QTest::newRow("never committed") << "drop" << false;
    QTest::newRow("rename refused") << "folder" << false;
}

// A generated file is written beside its target and renamed over it: the target holds the
// old content or the new, and no part is left beside it.
void TestSynchroUnits::outputFileIsWholeOrNothing()
{
    QFETCH(QString, ending);
    QFETCH(bool, committed);
    QTemporaryDir scratch;
    const QString target = scratch.filePath(QStringLiteral("page.html"));
    // A folder that is not empty stands at the target, so the final rename must fail although all
    // the bytes were written.
    if (ending == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(target + QStringLiteral("/inside")));
    else
        QVERIFY(TestSupport::writeFile(target, "old"));
    {
        // The inner block destroys the file before the disk is examined. The "drop" row depends on
        // it, since there the destructor alone has to remove the part.
        OutputFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // While open, the file reports the path of its part, not that of its target; messages for
        // the user need the target.
        QCOMPARE(file.fileName(), OutputFile::partPath(target));
        QCOMPARE(file.write("new content"), qint64(11));
        if (ending == QLatin1String("cancel"))
            file.cancelWriting();
        // After cancelWriting, commit is still called and must return false.
        if (ending != QLatin1String("drop"))
            QCOMPARE(file.commit(), committed);
    }
    if (ending == QLatin1String("folder"))
        QVERIFY(QFileInfo(target).isDir());
    else
        QCOMPARE(TestSupport::readFile(target), committed ? QByteArray("new content") : QByteArray("old"));
    // Hidden entries are listed too, so a part left behind under a dotted name would also be
    // found.
    QCOMPARE(QDir(scratch.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("page.html")});
    QVERIFY(OutputFile::syncFileSystem(scratch.path()));
    // An empty target is refused when the file is opened, before anything is written.
    QVERIFY(!OutputFile(QString()).open(QIODevice::WriteOnly));
}

void TestSynchroUnits::failedWriteKeepsItsReason_data()
{
    QTest::addColumn<QString>("cause");
    QTest::addColumn<int>("bytes");
    // The bytes are divided evenly over this many calls of write, so it must divide them without
    // remainder to keep the total.
    QTest::addColumn<int>("pieces");
    QTest::addColumn<int>("code");
    QTest::newRow("disk full, a few bytes") << "full disk" << 10 << 1 << ENOSPC;
    QTest::newRow("disk full, one large write") << "full disk" << 300000 << 1 << ENOSPC;
    QTest::newRow("size cap, one write cut short") << "size cap" << 150000 << 1 << EFBIG;
    // 150 pieces of 1000 bytes: the first 100 fit under the limit of 100000 and the other 50 go
    // past it. The single write of the row before crosses the limit within one call.
    QTest::newRow("size cap, many small writes") << "size cap" << 150000 << 150 << EFBIG;
}

// A write that stops part way, or at once, fails the file with the system's reason: nothing
// truncated takes the target's place, and the thread keeps the failure for the unit's report.
void TestSynchroUnits::failedWriteKeepsItsReason()
{
    QFETCH(QString, cause);
    QFETCH(int, bytes);
    QFETCH(int, pieces);
    QFETCH(int, code);
    QTemporaryDir scratch;
    const QString target = scratch.filePath(QStringLiteral("page.html"));
    QVERIFY(TestSupport::writeFile(target, "old"));
    const bool fullDisk = cause == QLatin1String("full disk");
    if (fullDisk && !partOnAFullDisk(target))
        QSKIP("/dev/full is not there");
    // Taking the failure also clears it. Without this call, one left on the thread by an earlier
    // row or test could be mistaken for the result of this one.
    OutputFile::takeThreadFailure();
    {
        OutputFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        const QByteArray piece(bytes / pieces, 'x');
        // Set after the file is open and only for the "size cap" rows; the full disk needs no
        // limit, as its part is already a link to /dev/full.
        std::unique_ptr<FileSizeLimit> cap(fullDisk ? nullptr : new FileSizeLimit(100000));
        // The results of the writes are ignored on purpose: some bytes may be accepted before the
        // system refuses them, and commit has to report the failure at the latest.
        for (int i = 0; i < pieces; ++i)
            file.write(piece);
        QVERIFY(!file.commit());
        // Ends the limit before the checks, so that it covers the writes and the commit and
        // nothing the test does later.
        cap.reset();
        QCOMPARE(file.failureCode(), code);
        QCOMPARE(file.errorString(), qt_error_string(code));
    }
    QCOMPARE(TestSupport::readFile(target), QByteArray("old"));
    // QDir::System is needed because a link to /dev/full counts as a device file, and a listing
    // without it would not show a link left behind.
    QCOMPARE(QDir(scratch.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("page.html")});

    const OutputFile::Failure failure = OutputFile::takeThreadFailure();
    // The failure names the target, which the user knows, and not the part the system really
    // refused.
    QCOMPARE(failure.path, target);
    QCOMPARE(failure.code, code);
    // The second take finds nothing, so one failure cannot be reported for two units.
    QCOMPARE(OutputFile::takeThreadFailure().code, 0);
    // Lack of space has a sentence of its own, without the system's text; a different code, here
    // EFBIG, gives the general sentence with the reason added.
    const QString message = OutputFile::failureMessage(failure);
    if (fullDisk)
        QCOMPARE(message, QStringLiteral("No space is left on this computer: %1 cannot be written.").arg(target));
    else
        QCOMPARE(message, QStringLiteral("Cannot write %1: %2").arg(target, qt_error_string(EFBIG)));
}

void TestSynchroUnits::copyIsWholeWithItsPermissions()
{
    QTemporaryDir scratch;
    const QString source = scratch.filePath(QStringLiteral("run.sh"));
    // 300003 bytes with a distinct end, so a copy that loses its tail or repeats a block differs
    // from the source.
    QByteArray content(300000, 'a');
    content.append("end");
    QVERIFY(TestSupport::writeFile(source, content));
    const QFileDevice::Permissions permissions =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup;
    QVERIFY(QFile::setPermissions(source, permissions));
    SynchronizationContext context;
    context.setMode(SynchronizationContext::PublicationMode);
    context.setLocalPublicationSettings(true, scratch.filePath(QStringLiteral("site")));
    const EntityProbe unit(QStringLiteral("k"), {});

    QVERIFY(unit.copyFile(&context, source, QStringLiteral("sl_js/run.sh")));
    const QString target = context.rootPath() + QStringLiteral("sl_js/run.sh");
    QCOMPARE(TestSupport::readFile(target), content);
    // On Unix, Qt also reports the rights of the current user through the User flags. They were
    // not among the permissions set, so they are masked out before the comparison.
    QCOMPARE(QFile::permissions(target) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser),
             permissions);

    // A source that is gone, or that cannot be read, leaves the copy made before; the failure
    // names the source, not the file written.
    LogCapture capture;
    const QString gone = scratch.filePath(QStringLiteral("gone.sh"));
    const QString folder = scratch.filePath(QStringLiteral("folder.sh"));
    // A folder with the name of a file: it exists, so it is not reported as missing, yet it cannot
    // be read as a file.
    QVERIFY(QDir().mkpath(folder));
    const QList<QPair<QString, QString>> sources{
        {gone, QStringLiteral("The file %1, which the site uses, is missing.").arg(gone)},
        {folder, QStringLiteral("The file %1 cannot be read: ").arg(folder)}};
    // Here source is a pair, the path and the start of the expected message, and it hides the
    // string of the same name above. Only the start is compared because the system's reason
    // follows it.
    for (const auto &source : sources) {
        OutputFile::takeThreadFailure();
        QVERIFY(!unit.copyFile(&context, source.first, QStringLiteral("sl_js/run.sh")));
        const OutputFile::Failure failure = OutputFile::takeThreadFailure();
        QCOMPARE(failure.path, source.first);
        QVERIFY2(OutputFile::failureMessage(failure).startsWith(source.second),
                 qPrintable(OutputFile::failureMessage(failure)));
        QCOMPARE(TestSupport::readFile(target), content);
        // The failed copy must not leave a part beside the file either.
        QCOMPARE(QDir(context.rootPath() + QStringLiteral("sl_js")).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("run.sh")});
    }
}

// A static file copied by a run onto a full disk: the run's message names the lack of space and
// the file, the old copy stays.
void TestSynchroUnits::copyOnAFullDiskNamesTheLackOfSpace()
{
    QTemporaryDir scratch;
    const QString source = scratch.filePath(QStringLiteral("res/sl_js/app.js"));
    QVERIFY(TestSupport::writeFile(source, "new();"));
    SynchronizationContext context;
    context.setMode(SynchronizationContext::PublicationMode);
    context.setLocalPublicationSettings(true, scratch.filePath(QStringLiteral("site")));
    const QString target = context.rootPath() + QStringLiteral("sl_js/app.js");
    // Besides giving the old content, this makes the folder sl_js, which must exist before the
    // link for the part can be put into it.
    QVERIFY(TestSupport::writeFile(target, "old();"));
    if (!partOnAFullDisk(target))
        QSKIP("/dev/full is not there");
    QList<EntityFileStatic *> units = EntityFileStatic::retrieveFolder(scratch.filePath(QStringLiteral("res")), 0);
    QCOMPARE(units.size(), 1);

    LogCapture capture;
    QString failure;
    {
        // The pool lives in its own block, so it is gone before the results are checked and before
        // the units it refers to are deleted.
        UnitWritePool pool(&context, {units.first()});
        failure = pool.write(0);
    }
    QCOMPARE(failure, QStringLiteral("No space is left on this computer: %1 cannot be written.").arg(target));
    QCOMPARE(TestSupport::readFile(target), QByteArray("old();"));
    // Asks about the link itself: the failed write must remove the link that stood in for the
    // part, and the next run can then create a real one.
    QVERIFY(!QFileInfo(OutputFile::partPath(target)).isSymLink());
    QVERIFY(capture.contains(QStringLiteral("sl_js/app.js"), LogFailure));
    // The retrieval hands its units to the caller, who deletes them.
    qDeleteAll(units);
}

void TestSynchroUnits::syncWrittenFlushesWhatTheRunWrote_data()
{
    QTest::addColumn<int>("files");
    QTest::newRow("one file") << 1;
    QTest::newRow("a few files in new folders") << 5;
    QTest::newRow("many files") << 40;
}

// Files that a unit lists but did not write, and paths that leave the root, are no failure.
void TestSynchroUnits::syncWrittenFlushesWhatTheRunWrote()
{
    QFETCH(int, files);
    QTemporaryDir scratch;
    const QString root = scratch.filePath(QStringLiteral("site/"));
    QStringList written;
    for (int i = 0; i < files; ++i) {
        // The files are spread over three folders: with five files, f0 and f1 get two each and f2
        // gets one.
        written << QStringLiteral("f%1/g/page%2.html").arg(i % 3).arg(i);
        touch(root + written.last());
    }
    // Added to every row, so the result must stay true with a file that does not exist and with a
    // path above the root.
    written << QStringLiteral("never/written.css") << QStringLiteral("../outside.html");
    QVERIFY(OutputFile::syncWritten(root, written));
    QVERIFY(OutputFile::syncWritten(root, {}));
    QStringList many;
    for (int i = 0; i < 40; ++i)
        many << QStringLiteral("page%1.html").arg(i);
    // Missing files are tolerated, but a missing root is not: with 40 paths the flush must report
    // that it failed.
    QVERIFY(!OutputFile::syncWritten(scratch.filePath(QStringLiteral("no such root")), many));
}

// The root is made by the run's first file, after the writeback started; a run ends while a
// sync may be under way.
void TestSynchroUnits::writebackFollowsTheRun()
{
    QTemporaryDir scratch;
    const QString root = scratch.filePath(QStringLiteral("site/"));
    {
        OutputFile::Writeback writeback(root);
        // Counts a file while the root does not exist yet, which must do no harm.
        writeback.written(1);
        for (int i = 0; i < 1200; ++i) {
            OutputFile file(root + QStringLiteral("page%1.html").arg(i));
            // The first call creates the root; the later ones find it there and must succeed as
            // well.
            QVERIFY(file.makeFolders());
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write("<p>"), qint64(3));
            QVERIFY(file.commit());
            writeback.written(1);
        }
    }
    {
        // Here the root never appears, although many files are announced. Neither the count nor
        // the destructor may fail or hang.
        OutputFile::Writeback unused(scratch.filePath(QStringLiteral("no such root")));
        unused.written(4000);
    }
    QCOMPARE(QDir(root).entryList(QDir::Files).size(), 1200);
}

void TestSynchroUnits::staticUnitsOfAResourceFolder()
{
    QTemporaryDir scratch;
    const QString folder = scratch.filePath(QStringLiteral("res"));
    // A name starting with "$" keeps a file or a whole folder out, at the top as well as further
    // down. Of these eight files five remain: top.css, fonts/f.woff, sl_php/f.php and the two
    // scripts under sl_js.
    for (const char *file : {"top.css", "$generated.txt", "$private/x.js", "sl_js/app.js", "sl_js/sub/deep.js",
                             "sl_php/f.php", "fonts/f.woff", "sl_js/$skip.js"})
        touch(folder + QLatin1Char('/') + QString::fromLatin1(file));

    // Shared by the four calls, it stops a file from being returned twice: the second "sl_js" adds
    // nothing, and the last call, for the whole folder, yields only the two files not yet taken.
    QSet<QString> taken;
    QList<EntityFileStatic *> units;
    for (const char *sub : {"sl_php", "sl_js", "sl_js", ""})
        units += EntityFileStatic::retrieveEntityFileStatics(folder + QStringLiteral("//"), taken,
                                                             QString::fromLatin1(sub), 111);
    const QStringList keys = keysOf(units);
    QCOMPARE(keys.mid(0, 1), QStringList{"sl_php/f.php"});
    // The order of the calls is kept, but the order within one folder is not promised, so each
    // group is sorted before it is compared.
    QStringList jsKeys = keys.mid(1, 2);
    jsKeys.sort();
    QCOMPARE(jsKeys, (QStringList{"sl_js/app.js", "sl_js/sub/deep.js"}));
    QStringList rest = keys.mid(3);
    rest.sort();
    QCOMPARE(rest, (QStringList{"fonts/f.woff", "top.css"}));

    const EntityFileStatic *deep = units.at(keys.indexOf(QStringLiteral("sl_js/sub/deep.js")));
    // The version of the unit is not the number passed in: 111 comes back as 125, which is 14
    // more.
    QCOMPARE(deep->version(), 125);
    // The retrieval was given the folder with two trailing slashes; the source path must have a
    // single one.
    QCOMPARE(deep->sourcePath(), folder + QStringLiteral("/sl_js/sub/deep.js"));
    SynchronizationContext preview;
    preview.setMode(SynchronizationContext::PreviewMode);
    QCOMPARE(deep->targetFiles(&preview), QStringList{"sl_js/sub/deep.js"});
    QCOMPARE(keysOf(EntityFileStatic::retrieveFolder(folder, 111)).size(), 5);
    qDeleteAll(units);
}

void TestSynchroUnits::emptyResourceFolderIsLogged()
{
    QTemporaryDir scratch;
    // The only file starts with "$", so the folder counts as empty although it is not empty on
    // disk.
    touch(scratch.filePath(QStringLiteral("$only_private.txt")));
    LogCapture capture;
    QVERIFY(EntityFileStatic::retrieveFolder(scratch.path(), 111).isEmpty());
    QVERIFY(capture.contains(QStringLiteral("nothing in folder"), LogProgrammingError));
}

void TestSynchroUnits::attachedFile()
{
    QTemporaryDir scratch;
    const QString source = scratch.filePath(QStringLiteral("src.pdf"));
    touch(source);
    SynchronizationContext context;
    context.setMode(SynchronizationContext::PublicationMode);
    context.setLocalPublicationSettings(true, scratch.filePath(QStringLiteral("out")));
    EntityFile unit;
    unit.setKey(QStringLiteral("sl_files/abcdefghijklmnopqrstuv.pdf"));
    unit.setSourcePath(source);
    QCOMPARE(unit.version(), 16);
    QVERIFY(unit.modificationId() > 0);
    QVERIFY(!unit.isNull());
    QCOMPARE(unit.targetFiles(&context), QStringList{"sl_files/abcdefghijklmnopqrstuv.pdf"});
    QVERIFY(unit.synchronize(&context));
    QVERIFY(QFileInfo::exists(context.rootPath() + unit.key()));

    // The same unit and the same context, with only the mode changed: target names are worked out
    // for the mode in force at the call. Publication keeps the full name, preview shortens it.
    context.setMode(SynchronizationContext::PreviewMode);
    QCOMPARE(unit.targetFiles(&context), QStringList{"sl_files/24563024432c5u2l0400496a5v61026l.pdf"});
}

// Recorded as written, a missing attachment would never be copied once it exists.
void TestSynchroUnits::attachedFileWithoutSourceIsNeitherWrittenNorRecorded()
{
    QTemporaryDir scratch;
    SynchronizationContext context;
    context.setMode(SynchronizationContext::PublicationMode);
    context.setLocalPublicationSettings(true, scratch.path());
    EntityFile unit;
    unit.setKey(QStringLiteral("sl_files/missing.pdf"));

    LogCapture capture;
    QVERIFY(unit.isNull());
    // Asked twice on purpose: the missing source must be logged once, not at each call.
    QVERIFY(unit.isNull());
    QCOMPARE(capture.texts(LogFailure).filter(QStringLiteral("sl_files/missing.pdf")).size(), 1);
    QVERIFY(!unit.synchronize(&context));
    // Even the folder of the target must not be made for a file that cannot be copied.
    QVERIFY(!QFileInfo::exists(scratch.filePath(QStringLiteral("sl_files"))));
    QVERIFY(EntityFile().isNull());
}

void TestSynchroUnits::attachedFileIdFollowsItsSource_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("secondsLater");
    QTest::addColumn<bool>("changed");
    QTest::newRow("untouched") << QByteArray("%PDF-1 first") << 0 << false;
    QTest::newRow("same bytes written again, time kept") << QByteArray("%PDF-1 first") << 0 << false;
    // Both texts have 12 bytes, so only the time, one second later, gives the replacement away. In
    // the next row the time is kept and the size, 17 bytes, reveals it.
    QTest::newRow("replaced, same size") << QByteArray("%PDF-1 other") << 1 << true;
    QTest::newRow("replaced, time kept") << QByteArray("%PDF-1 longer one") << 0 << true;
    // A new time alone is enough to make the copy stale, at the cost of copying identical bytes
    // again.
    QTest::newRow("touched only") << QByteArray("%PDF-1 first") << 1 << true;
}

// The log holds the id of the copy last written: a replaced source must look stale to it.
void TestSynchroUnits::attachedFileIdFollowsItsSource()
{
    QFETCH(QByteArray, content);
    QFETCH(int, secondsLater);
    QFETCH(bool, changed);

    QTemporaryDir scratch;
    const QString source = scratch.filePath(QStringLiteral("brochure.pdf"));
    QVERIFY(TestSupport::writeFile(source, "%PDF-1 first"));
    // Read before the file is written again; it is the base from which the new time is set.
    const QDateTime written = QFileInfo(source).lastModified();
    SynchronizationContext context;
    context.setMode(SynchronizationContext::PublicationMode);
    context.setLocalPublicationSettings(true, scratch.filePath(QStringLiteral("out")));
    EntityFile before;
    before.setKey(QStringLiteral("sl_files/brochure.pdf"));
    before.setSourcePath(source);
    QVERIFY(before.modificationId() > 0);
    // Records the unit as written without copying anything, which is all the log needs for the
    // comparison below.
    context.logger()->setSynchronized(&before, &context);

    if (QTest::currentDataTag() != QByteArray("untouched")) {
        QVERIFY(TestSupport::writeFile(source, content));
        QFile file(source);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Writing has just set the time to now, so it is put back, or moved by a second,
        // explicitly. The file is open for reading and writing, which keeps its content.
        QVERIFY(file.setFileTime(written.addSecs(secondsLater), QFileDevice::FileModificationTime));
    }
    // A second unit with the same key finds the log entry of the first, but takes its id from the
    // file as it is now.
    EntityFile after;
    after.setKey(before.key());
    after.setSourcePath(source);
    QCOMPARE(after.modificationId() != before.modificationId(), changed);
    QCOMPARE(context.logger()->isSynchronized(&after), !changed);

    // Logs of earlier versions hold 0 for every file: each is copied once more.
    SynchroLogItem older;
    // Key, class and version all match the unit, so the id left unset is the only thing that can
    // make the entry stale.
    older.setKey(after.key());
    older.setEntityClass(after.className());
    older.setVersion(after.version());
    context.logger()->updateItem(&older);
    QVERIFY(!context.logger()->isSynchronized(&after));
}

void TestSynchroUnits::rootPath_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("local");
    QTest::addColumn<QString>("localFolder");
    // From 0 up it is the folder of the project to expect; -1 stands for an empty root and -2 for
    // the local folder with a slash added.
    QTest::addColumn<int>("projectFolder");

    QTest::newRow("no mode") << 0 << false << QString() << -1;
    // Local publication is enabled here, yet the preview folder of the project must win.
    QTest::newRow("preview") << 1 << true << "/tmp/x" << int(Project::PreviewRoot);
    QTest::newRow("publication") << 2 << false << QString() << int(Project::WebHtmlFolder);
    // The scratch folder does not exist when the rows are built, so the test replaces this word
    // with a real path.
    QTest::newRow("local publication") << 2 << true << "LOCAL" << -2;
    // Without a folder the root stays empty. It must not fall back to the project's own web
    // folder, where the user did not ask to publish.
    QTest::newRow("local publication without folder") << 2 << true << QString() << -1;
}

void TestSynchroUnits::rootPath()
{
    QFETCH(int, mode);
    QFETCH(bool, local);
    QFETCH(QString, localFolder);
    QFETCH(int, projectFolder);

    // The order of declaration matters: locals are destroyed in reverse, so the context goes
    // before the project it points to, and the project before its files.
    QTemporaryDir scratch;
    auto project = openNewProject(scratch);
    QVERIFY(project);
    if (localFolder == QLatin1String("LOCAL"))
        localFolder = scratch.filePath(QStringLiteral("mine"));
    SynchronizationContext context(project.get());
    context.setMode(mode);
    context.setLocalPublicationSettings(local, localFolder);

    QString expected;
    if (projectFolder >= 0)
        expected = project->path(projectFolder);
    else if (projectFolder == -2)
        expected = localFolder + QLatin1Char('/');
    // Guards the comparison below: if the project gave an empty path, an empty root would match it
    // and the row would prove nothing.
    QVERIFY(projectFolder == -1 || !expected.isEmpty());
    QCOMPARE(context.rootPath(), expected);
    // With an empty root the log path is the bare file name, so it is relative and not empty.
    QCOMPARE(context.logFilePath(), expected + QStringLiteral("$synchro_logs.xml"));
    QCOMPARE(context.isPreview(), mode == 1);
    QCOMPARE(context.localPublication().isEnabled(), local);
    QCOMPARE(context.localPublication().localFolder(), localFolder);
}

void TestSynchroUnits::localPublicationIsTheRunsOwnCopy()
{
    QTemporaryDir scratch;
    auto project = openNewProject(scratch);
    QVERIFY(project);
    const QString mine = scratch.filePath(QStringLiteral("mine"));
    LocalPublicationSettings settings;
    settings.setEnabled(true);
    // The stored folder is untidy on purpose: "mine/sub/.." must come out as "mine/", though "sub"
    // does not exist.
    settings.setLocalFolder(mine + QStringLiteral("/sub/.."));

    SynchronizationContext context(project.get());
    context.setMode(SynchronizationContext::PublicationMode);
    context.setLocalPublication(settings);
    // Changing the settings after they were handed over must not move a run already prepared.
    settings.setLocalFolder(scratch.filePath(QStringLiteral("other")));
    settings.setEnabled(false);

    QVERIFY(context.localPublicationEnabled());
    QCOMPARE(context.localPublication().folderPath(), mine + QLatin1Char('/'));
    QCOMPARE(context.rootPath(), mine + QLatin1Char('/'));
}

void TestSynchroUnits::pageCacheKeepsTheHundredMostRecent()
{
    QTemporaryDir scratch;
    auto project = openNewProject(scratch);
    QVERIFY(project);
    // 101 pages, one more than the cache holds.
    for (int i = 0; i <= 100; ++i)
        QVERIFY(createPage(project.get(), QStringLiteral("pages/p%1.xml").arg(i)));

    SynchronizationContext context(project.get());
    // A QPointer becomes null when its object is deleted, so it shows whether the cache destroyed
    // the page.
    QPointer<Page> first = context.page(QStringLiteral("pages/p0.xml"));
    QVERIFY(first);
    QCOMPARE(first->key(), QStringLiteral("pages/p0.xml"));
    QCOMPARE(context.page(QStringLiteral("pages/p0.xml")), first.data());
    QCOMPARE(context.pageCache().maxCost(), 100);
    // Pages 1 to 99 fill the cache beside page 0, and page 100 pushes out page 0, the one used
    // least recently.
    for (int i = 1; i <= 100; ++i)
        QVERIFY(context.page(QStringLiteral("pages/p%1.xml").arg(i)));
    // Eviction deletes the page, so a plain pointer obtained from page() must not be kept while
    // other pages are loaded.
    QVERIFY(!first);
    QCOMPARE(context.pageCache().totalCost(), 100);
    QVERIFY(!context.pageCache().contains(QStringLiteral("pages/p0.xml")));
    // Loading page 0 again needs a place, which page 1 gives up as the oldest one left.
    QVERIFY(context.page(QStringLiteral("pages/p0.xml")));
    QVERIFY(context.pageCache().contains(QStringLiteral("pages/p0.xml")));
    QVERIFY(!context.pageCache().contains(QStringLiteral("pages/p1.xml")));

    // An empty key, an unknown page and a key that climbs out with "../" all give a null pointer,
    // which callers have to expect.
    QCOMPARE(context.page(QString()), nullptr);
    QCOMPARE(context.page(QStringLiteral("pages/none.xml")), nullptr);
    QCOMPARE(context.page(QStringLiteral("../site/project.xml")), nullptr);
}

void TestSynchroUnits::missingWebMessageIsMarked()
{
    SynchronizationContext context;
    // An unknown message comes back as its key between asterisks, so the gap is visible on the
    // page. An empty language and a named one behave alike.
    QCOMPARE(context.translate(QStringLiteral("no.such.message"), QString()), QStringLiteral("*no.such.message*"));
    QCOMPARE(context.translate(QStringLiteral("no.such.message"), QStringLiteral("fr")),
             QStringLiteral("*no.such.message*"));
}

void TestSynchroUnits::cleanRemovesObsoletePathsAndOnlyTheFoldersItEmptied()
{
    QTemporaryDir scratch;
    const QString root = scratch.filePath(QStringLiteral("mine/"));
    for (const char *file : {"fr/gone.html", "en/gone.html", "fr/a.html", "en/a.html", "keep.txt"})
        touch(root + QString::fromLatin1(file));
    touch(scratch.filePath(QStringLiteral("outside.txt")));
    // Empty from the start and absent from the log: cleaning must leave it alone, since it did not
    // empty it.
    QVERIFY(QDir().mkpath(root + QStringLiteral("users_empty_folder")));

    SynchronizationContext context;
    context.setMode(SynchronizationContext::PublicationMode);
    context.setLocalPublicationSettings(true, root);
    // Writes a log entry as an earlier run would have left it; the files themselves were made
    // above.
    const auto record = [&](const QString &key, const QStringList &files) {
        EntityProbe unit(key, files);
        context.logger()->setSynchronized(&unit, &context);
    };
    record(QStringLiteral("gone"), {QStringLiteral("fr/gone.html"), QStringLiteral("en/gone.html")});
    record(QStringLiteral("pages/a.xml"), {QStringLiteral("fr/a.html"), QStringLiteral("en/a.html")});
    // Recorded without files while the registered unit lists keep.txt, so the file must survive.
    record(QStringLiteral("keep.txt"), {});
    record(QStringLiteral("evil"), {QStringLiteral("../outside.txt")});
    // The unit now lists only the French file. Its key is still in use, but en/a.html has become
    // obsolete.
    context.registerEntity(new EntityProbe(QStringLiteral("pages/a.xml"), {QStringLiteral("fr/a.html")}));
    context.registerEntity(new EntityProbe(QStringLiteral("keep.txt"), {QStringLiteral("keep.txt")}));

    LogCapture capture;
    context.cleanUnusedEntities();
    // "en" goes too, since both its files were removed; "fr" stays because it still holds a.html.
    for (const char *file : {"fr/gone.html", "en/gone.html", "en/a.html", "en"})
        QVERIFY2(!QFileInfo::exists(root + QString::fromLatin1(file)), file);
    for (const char *file : {"fr/a.html", "keep.txt", "users_empty_folder"})
        QVERIFY2(QFileInfo::exists(root + QString::fromLatin1(file)), file);
    // A path in the log that leaves the root is reported and not deleted, even though its unit is
    // obsolete.
    QVERIFY(QFileInfo::exists(scratch.filePath(QStringLiteral("outside.txt"))));
    QVERIFY(capture.contains(QStringLiteral("Obsolete files :"), LogProjectFailure));
    QVERIFY(capture.contains(QStringLiteral("../outside.txt"), LogFailure));

    // Read back from the disk, to show that cleaning also saved the log and did not only change it
    // in memory.
    SynchroLogger saved;
    QVERIFY(saved.load(context.logFilePath()));
    // The entries "gone" and "evil" are dropped, the second although its file was left in place;
    // otherwise it would be reported again at each run.
    QCOMPARE(saved.count(), 2);
    QCOMPARE(saved.item(QStringLiteral("pages/a.xml"))->targetFiles(), QStringList{"fr/a.html"});
    QVERIFY(saved.item(QStringLiteral("keep.txt")));
}

void TestSynchroUnits::cleanWithNothingObsoleteLeavesTheLog()
{
    QTemporaryDir scratch;
    SynchronizationContext context;
    context.setMode(SynchronizationContext::PublicationMode);
    context.setLocalPublicationSettings(true, scratch.path());
    EntityProbe unit(QStringLiteral("a.html"), {QStringLiteral("a.html")});
    context.logger()->setSynchronized(&unit, &context);
    context.registerEntity(new EntityProbe(QStringLiteral("a.html"), {QStringLiteral("a.html")}));
    context.cleanUnusedEntities();
    // Cleaning writes the log only when it has something to remove; here the entry stays in memory
    // and no file appears.
    QVERIFY(!QFileInfo::exists(context.logFilePath()));
    QCOMPARE(context.logger()->count(), 1);
}

// Runs the tests with a core application, so no display is needed. The moc file is included below
// because the class with Q_OBJECT is defined in this source and not in a header.
QTEST_GUILESS_MAIN(TestSynchroUnits)
#include "tst_synchrounits.moc"
