/*
 * Runs the FileUtils functions against real files in temporary folders and checks both what they
 * return and what they leave on disk. The usual path through a test is to build a small tree, call
 * the function, then compare a listing of names and contents with an expected list or with one
 * taken before the call. Failures are provoked by a cap on file size, a small mounted disk or
 * changed permission bits, and the reported reason is compared with the system's error text.
 * Process-wide settings such as the current folder, HOME and the default locale are changed
 * through scope guards, so they must be back in place before the next test runs.
 */
#include "testsupport/FileSizeLimit.h"
#include "zarncommon/Files/FileUtils.h"

#include "platform/files/WholeSaveFile.h"
#include "platform/log/LogRecord.h"
#include "testsupport/LogCapture.h"
#include "testsupport/SmallDisk.h"
#include "testsupport/TestSupport.h"

#include <QBuffer>
#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLocale>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

#include <cerrno>
#include <memory>

#include <csignal>
#include <sched.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The failure tests write these bytes to the target first and read them back afterwards, so a
// target that was truncated, half written or replaced shows up as a difference.
const QByteArray oldContent = QByteArrayLiteral("old content, must survive");

// Files below root get their own relative path as content; entries ending with "/" are folders.
bool makeTree(const QString &root, const QStringList &entries, const QByteArray &tag = "")
{
    // The content tells where a file came from: with the tag "src:" the entry "sub/b.txt" holds
    // "src:sub/b.txt", so after a merge the listing shows which side won. The loop stops at the
    // first failure and leaves what it has already made.
    for (const QString &entry : entries) {
        const QString path = root + QLatin1Char('/') + entry;
        if (entry.endsWith(QLatin1Char('/'))) {
            // mkpath also creates missing parents and succeeds when the folder is already there,
            // so entries may come in any order. For files no folder is made here; that is left to
            // writeFile.
            if (!QDir().mkpath(path))
                return false;
        } else if (!TestSupport::writeFile(path, tag + entry.toUtf8())) {
            return false;
        }
    }
    return true;
}

// Every entry below root, hidden ones included: folders as "name/", files as "name=content".
QStringList snapshot(const QString &root)
{
    QStringList result;
    const QDir base(root);
    // Hidden and system entries are included so that a leftover temporary file or a dead link
    // cannot escape a comparison. Without the FollowSymlinks flag the iterator does not walk into
    // linked folders.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        // next() has to come first: it moves the iterator onto the entry that fileInfo() then
        // describes.
        it.next();
        const QFileInfo info = it.fileInfo();
        const QString name = base.relativeFilePath(info.filePath());
        // isDir() follows links, so a link to a folder has to be excluded explicitly; it is listed
        // in the "name=content" form instead of as a folder.
        if (info.isDir() && !info.isSymLink())
            result << name + QLatin1Char('/');
        else
            result << name + QLatin1Char('=') + QString::fromUtf8(TestSupport::readFile(info.filePath()));
    }
    // The iterator promises no order. Sorting the finished lines makes two snapshots comparable,
    // and the expected lists in the tests must follow the same case-sensitive order, for example
    // ".hidden=..." before "a.txt=...".
    result.sort();
    return result;
}

// Looks at one level only, hidden names included, which is what the tests need to notice a
// temporary file left beside a target. A folder that does not exist also gives an empty list.
QStringList namesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// Changes the process's current folder for the length of a scope. The tests declare it after their
// QTemporaryDir, so it is destroyed first and the process has left the scratch folder before that
// folder is deleted.
class CurrentFolder
{
public:
    // The initializer runs before the body, so mSaved holds the folder that was current before the
    // change.
    explicit CurrentFolder(const QString &folder) : mSaved(QDir::currentPath())
    {
        QDir::setCurrent(folder);
    }
    ~CurrentFolder() { QDir::setCurrent(mSaved); }
    Q_DISABLE_COPY(CurrentFolder)

private:
    QString mSaved;
};

// Redirects HOME for the length of a scope. On Unix, QDir::homePath() reads this variable, so code
// that asks Qt for the home folder gets the test's folder instead of the real one.
class HomeFolder
{
public:
    explicit HomeFolder(const QString &folder) : mSaved(qgetenv("HOME"))
    {
        qputenv("HOME", QFile::encodeName(folder));
    }
    ~HomeFolder() { qputenv("HOME", mSaved); }
    Q_DISABLE_COPY(HomeFolder)

private:
    // Kept as raw bytes, the form in which qgetenv and qputenv exchange values, so a path that is
    // not valid text in the current encoding is put back unchanged.
    QByteArray mSaved;
};

// Sets the application-wide default locale for the length of a scope, for functions that choose
// their wording from it without taking a locale as an argument.
class DefaultLocale
{
public:
    explicit DefaultLocale(const QLocale &locale) { QLocale::setDefault(locale); }
    ~DefaultLocale() { QLocale::setDefault(mSaved); }
    Q_DISABLE_COPY(DefaultLocale)

private:
    // Needs no initializer: a default-constructed QLocale is a copy of the current default, and
    // members are built before the constructor's body installs the new one.
    QLocale mSaved;
};

// Accepts a fixed number of bytes, then refuses every write.
class CappedDevice : public QIODevice
{
public:
    explicit CappedDevice(int capacity) : mCapacity(capacity) {}
    QByteArray written;

protected:
    // The device is only for writing; -1 tells QIODevice that nothing can be read.
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 length) override
    {
        // The limit counts over the device's whole life, not per call. With a capacity of 4 and
        // writes of 3 bytes, the first takes 3, the second takes min(3, 4 - 3) = 1, and a third
        // would find 0 left and fail with -1.
        const qint64 accepted = qMin<qint64>(length, mCapacity - written.size());
        if (accepted <= 0)
            return -1;
        written.append(data, int(accepted));
        return accepted;
    }

private:
    int mCapacity;
};

// The effective user counts here, because that is the identity the kernel checks. Root passes over
// permission bits, so a test that relies on them has to be skipped, while chroot needs root or a
// user namespace.
bool isRoot()
{
    return ::geteuid() == 0;
}

} // namespace

// QtTest runs the private slots as tests; a slot with the suffix _data fills the rows first, and
// the slot of the same name then runs once for each row. The class has no fields, so tests hand
// nothing to each other through it.
class TestFileUtils : public QObject
{
    Q_OBJECT

private slots:
    void copyDir_data();
    void copyDir();
    void copyDirMissingSource();
    void copyDirFailureKeepsOldTarget();
    void forceCopy();
    void forceCopyOntoFolderFails();
    void forceCopyFailureKeepsOldTarget();
    void writeFileContent();
    void writeFileContentFailureKeepsOldFile_data();
    void writeFileContentFailureKeepsOldFile();
    void saveFileOpenErrorSaysTheReasonOnce_data();
    void saveFileOpenErrorSaysTheReasonOnce();
    void saveCutByTheDiskIsNeverCommitted_data();
    void saveCutByTheDiskIsNeverCommitted();
    void smallFileCutAtItsLastFlushSaysTheSystemsReason_data();
    void smallFileCutAtItsLastFlushSaysTheSystemsReason();
    void readFileContent();
    void replaceInFile();
    void digests_data();
    void digests();
    void segmentedCopy();
    void folderCreation();
    void directoryIsEmptyAndFolderExists();
    void unreadableEntries_data();
    void unreadableEntries();
    void folderSize();
    void listFilesInFileSystem_data();
    void listFilesInFileSystem();
    void listFilesWithEmptyOrMissingPath();
    void listDirectoriesInFileSystem();
    void removeContentDirectory_data();
    void removeContentDirectory();
    void removeContentDirectoryRefusals_data();
    void removeContentDirectoryRefusals();
    void removeContentDirectoryRefusesRoot();
    void removalsDoNotFollowLinks();
    void oldRemoveDirectory_data();
    void oldRemoveDirectory();
    void removeEmptyDirs_data();
    void removeEmptyDirs();
    void checkWritingRightInFolder();
    void labelWorkingFolderBlocked();
    void fileNameValidity_data();
    void fileNameValidity();
    void normalizeFilename_data();
    void normalizeFilename();
    void fileSizeToString_data();
    void fileSizeToString();
    void elidedFolder_data();
    void elidedFolder();
    void iconFromFilename();
};

void TestFileUtils::copyDir_data()
{
    QTest::addColumn<bool>("merge");
    QTest::addColumn<QStringList>("expected");

    // "a.txt" exists on both sides and ends with the source's content, while "extra.txt" and
    // "sub/mine.txt" exist only in the target and stay. Merging therefore reaches into sub-folders
    // and does not swap "sub" as a whole.
    QTest::newRow("merge keeps the target's other files")
        << true
        << QStringList{".hidden=src:.hidden", "a.txt=src:a.txt", "emptyfolder/", "extra.txt=dst:extra.txt",
                       "sub/", "sub/b.txt=src:sub/b.txt", "sub/deep/", "sub/deep/c.txt=src:sub/deep/c.txt",
                       "sub/mine.txt=dst:sub/mine.txt"};
    // The same two target-only files must be gone here, including the one inside "sub", a folder
    // that both sides have.
    QTest::newRow("without merge the target is replaced")
        << false
        << QStringList{".hidden=src:.hidden", "a.txt=src:a.txt", "emptyfolder/", "sub/",
                       "sub/b.txt=src:sub/b.txt", "sub/deep/", "sub/deep/c.txt=src:sub/deep/c.txt"};
}

void TestFileUtils::copyDir()
{
    QFETCH(bool, merge);
    QFETCH(QStringList, expected);
    QTemporaryDir scratch;
    const QString source = scratch.path() + "/source";
    const QString target = scratch.path() + "/target";
    // The set covers a hidden file, nested folders and an empty folder, which a copy that only
    // walks over files would lose.
    QVERIFY(makeTree(source, {"a.txt", ".hidden", "sub/b.txt", "sub/deep/c.txt", "emptyfolder/"}, "src:"));
    QVERIFY(makeTree(target, {"a.txt", "extra.txt", "sub/mine.txt"}, "dst:"));

    QVERIFY(FileUtils::copyDir(source, target, merge));

    QCOMPARE(snapshot(target), expected);
    // The parent folder is listed too, since a copy prepared in a neighbouring folder must not
    // leave that folder behind.
    QCOMPARE(namesIn(scratch.path()), QStringList({"source", "target"}));

    // A missing target is created with its parents.
    const QString fresh = scratch.path() + "/new/deeper";
    QVERIFY(FileUtils::copyDir(source, fresh, merge));
    QCOMPARE(snapshot(fresh), snapshot(source));
}

void TestFileUtils::copyDirMissingSource()
{
    QTemporaryDir scratch;
    LogCapture log;
    QVERIFY(!FileUtils::copyDir(scratch.path() + "/missing", scratch.path() + "/target", false));
    // The text has to match the message that FileUtils logs, spelling included; the level says
    // that a missing source counts as a caller's mistake rather than a disk failure.
    QVERIFY(log.contains("Doesnt exists", LogProgrammingError));
    // The source has to be checked before the target is touched, otherwise an empty target folder
    // would remain here.
    QVERIFY(!QFileInfo::exists(scratch.path() + "/target"));
}

void TestFileUtils::copyDirFailureKeepsOldTarget()
{
    QTemporaryDir scratch;
    const QString source = scratch.path() + "/source";
    const QString target = scratch.path() + "/target";
    QVERIFY(makeTree(source, {"a.txt", "sub/b.txt"}));
    // At 256 KB this file is four times the 64 KB limit set below, while the other two source
    // files are a few bytes long. The copy can therefore handle part of the tree but cannot
    // complete it.
    QVERIFY(TestSupport::writeFile(source + "/sub/big.bin", QByteArray(256 * 1024, 'b')));
    QVERIFY(makeTree(target, {"old.txt", "sub/old.txt"}, "dst:"));
    const QStringList before = snapshot(target);

    // Starts as true so that the check below passes only if the call really returned false.
    bool copied = true;
    LogCapture log;
    {
        // The limit lives in its own block so that it is lifted before the checks, which should
        // not run under it. isActive() is verified because without a limit the copy would simply
        // succeed and the test would examine the wrong case.
        FileSizeLimit limit(64 * 1024);
        QVERIFY(limit.isActive());
        copied = FileUtils::copyDir(source, target, false);
    }

    QVERIFY(!copied);
    QVERIFY(log.contains("unable to copy", LogFailure));
    // A replacement without merge may not give up the old tree until the new one is complete: both
    // old files must still be there with their "dst:" content.
    QCOMPARE(snapshot(target), before);
    QCOMPARE(namesIn(scratch.path()), QStringList({"source", "target"}));
}

void TestFileUtils::forceCopy()
{
    QTemporaryDir scratch;
    const QString source = scratch.path() + "/source.txt";
    QVERIFY(TestSupport::writeFile(source, "new content"));
    // Group read without group write is chosen so that the mode can be recognised; the copy must
    // take it over from the source rather than from the process's defaults.
    QVERIFY(QFile::setPermissions(source, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));

    // Into a folder that does not exist yet.
    const QString deep = scratch.path() + "/a/b/copy.txt";
    QVERIFY(FileUtils::forceCopy(source, deep));
    QCOMPARE(TestSupport::readFile(deep), QByteArray("new content"));
    QCOMPARE(QFileInfo(deep).permissions(), QFileInfo(source).permissions());

    // Over an existing read-only file, which a plain copy would refuse.
    const QString target = scratch.path() + "/t/target.txt";
    QVERIFY(TestSupport::writeFile(target, oldContent));
    // Removes the write permission from the target itself. Its folder stays writable, which is
    // enough on Unix to replace the directory entry.
    QVERIFY(QFile::setPermissions(target, QFile::ReadOwner | QFile::ReadUser));
    QVERIFY(FileUtils::forceCopy(source, target));
    QCOMPARE(TestSupport::readFile(target), QByteArray("new content"));
    QCOMPARE(namesIn(scratch.path() + "/t"), QStringList({"target.txt"}));

    // Onto itself the file keeps its bytes.
    QVERIFY(FileUtils::forceCopy(target, target));
    QCOMPARE(TestSupport::readFile(target), QByteArray("new content"));

    LogCapture log;
    // With a missing source the existing target must stay, so the source has to be checked before
    // the target is removed.
    QVERIFY(!FileUtils::forceCopy(scratch.path() + "/missing.txt", target));
    QVERIFY(log.contains(" cannot be found !! (forceCopy)", LogFailure));
    QCOMPARE(TestSupport::readFile(target), QByteArray("new content"));
}

void TestFileUtils::forceCopyOntoFolderFails()
{
    QTemporaryDir scratch;
    const QString source = scratch.path() + "/source.txt";
    QVERIFY(TestSupport::writeFile(source, "new content"));
    const QString target = scratch.path() + "/target";
    QVERIFY(makeTree(target, {"inside.txt"}));

    LogCapture log;
    // A folder standing at the target path is not cleared away to make room for a file, even
    // though the function is forceful with files. The listings below show that its content stays
    // and that no temporary file is left beside it.
    QVERIFY(!FileUtils::forceCopy(source, target));
    QVERIFY(log.contains("FileUtils::forceCopy can't remove", LogFailure));
    QCOMPARE(snapshot(target), QStringList({"inside.txt=inside.txt"}));
    QCOMPARE(namesIn(scratch.path()), QStringList({"source.txt", "target"}));
}

void TestFileUtils::forceCopyFailureKeepsOldTarget()
{
    QTemporaryDir scratch;
    const QString source = scratch.path() + "/big.bin";
    QVERIFY(TestSupport::writeFile(source, QByteArray(256 * 1024, 'b')));
    const QString target = scratch.path() + "/out/target.bin";
    QVERIFY(TestSupport::writeFile(target, oldContent));

    bool copied = true;
    LogCapture log;
    {
        FileSizeLimit limit(64 * 1024);
        QVERIFY(limit.isActive());
        // The source is 256 KB and the limit 64 KB, so the copy breaks off after a part has been
        // written. That part must not appear under the target's name nor remain beside it.
        copied = FileUtils::forceCopy(source, target);
    }

    QVERIFY(!copied);
    QVERIFY(log.contains("FileUtils::forceCopy can't copy", LogFailure));
    QVERIFY(log.contains(" error=", LogFailure));
    QCOMPARE(TestSupport::readFile(target), oldContent);
    QCOMPARE(namesIn(scratch.path() + "/out"), QStringList({"target.bin"}));
}

void TestFileUtils::writeFileContent()
{
    QTemporaryDir scratch;
    const QString path = scratch.path() + "/a/b/file.txt";
    // The marker shows when err is written: successful calls leave it alone, and so does the
    // refusal of an empty path below. A caller must therefore go by the return value and not by
    // whether err is empty.
    QString err = "unchanged";

    QVERIFY(FileUtils::writeFileContent(path, "a longer first content", &err));
    QCOMPARE(TestSupport::readFile(path), QByteArray("a longer first content"));
    // The new content has 5 bytes and the old one 22, so a write over the old bytes without
    // truncation would leave a tail and fail the comparison.
    QVERIFY(FileUtils::writeFileContent(path, "short", &err));
    QCOMPARE(TestSupport::readFile(path), QByteArray("short"));
    // Empty content is a valid request and yields an existing file of 0 bytes, not a removed file
    // or an error.
    QVERIFY(FileUtils::writeFileContent(path, QByteArray(), &err));
    QVERIFY(QFileInfo::exists(path));
    QCOMPARE(QFileInfo(path).size(), 0);
    QCOMPARE(err, QString("unchanged"));

    QVERIFY(!FileUtils::writeFileContent(QString(), "x", &err));
    QCOMPARE(err, QString("unchanged"));

    // A file standing where a folder is needed.
    const QString blocker = scratch.path() + "/blocker";
    QVERIFY(TestSupport::writeFile(blocker, "x"));
    // The folders for the path would have to be created below a regular file. The system answers
    // that with ENOTDIR, and its text is passed on unaltered.
    QVERIFY(!FileUtils::writeFileContent(blocker + "/sub/file.txt", "x", &err));
    QCOMPARE(err, qt_error_string(ENOTDIR));
}

void TestFileUtils::writeFileContentFailureKeepsOldFile_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("reason");

    // The first column selects the branch in the test and the second is the error the system gives
    // for that fault. "cut" has no branch of its own there and runs in the final else, under the
    // size limit.
    QTest::newRow("write cut short") << "cut" << qt_error_string(EFBIG);
    QTest::newRow("full disk") << "full" << qt_error_string(ENOSPC);
    QTest::newRow("read-only disk") << "read-only disk" << qt_error_string(EROFS);
    QTest::newRow("read-only folder") << "read-only folder" << qt_error_string(EACCES);
}

// The caller names the file: what comes back is the system's reason, nothing of the new
// content is kept and the old file stays.
void TestFileUtils::writeFileContentFailureKeepsOldFile()
{
    QFETCH(QString, fault);
    QFETCH(QString, reason);
    if (fault == "read-only folder" && isRoot())
        QSKIP("root ignores permission bits; the 'read-only disk' row covers a refused folder");

    QTemporaryDir scratch;
    const QString folder = scratch.path() + "/folder";
    // Declared after scratch, so it is destroyed before the temporary folder that contains its
    // mount point. It stays null in the rows that need no disk.
    std::unique_ptr<SmallDisk> disk;
    if (fault == "full" || fault == "read-only disk") {
        disk = std::make_unique<SmallDisk>(folder, "1m");
        if (!disk->isMounted())
            QSKIP("a tmpfs cannot be mounted here: the test needs root with CAP_SYS_ADMIN");
    }
    const QString path = folder + "/file.txt";
    // Written after the mount, so that the old file lies on the small disk; a file put there
    // earlier would be hidden by the mount.
    QVERIFY(TestSupport::writeFile(path, oldContent));
    const QByteArray newContent(64 * 1024, 'n');

    QString err;
    bool written = true;
    LogCapture log;
    if (fault == "read-only folder") {
        // Without write permission on the folder no new entry can be created in it, although the
        // old file itself could still be written. That the call must fail shows that the content
        // goes through a new file beside the old one.
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        written = FileUtils::writeFileContent(path, newContent, &err);
        // Given back before any check: a failing check returns from the test at once, and the
        // temporary folder could not then be emptied.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    } else if (fault == "read-only disk") {
        QVERIFY(disk->setReadOnly(true));
        written = FileUtils::writeFileContent(path, newContent, &err);
        QVERIFY(disk->setReadOnly(false));
    } else if (fault == "full") {
        // Leaves 4096 bytes free against 65536 to be written, so the disk takes the beginning and
        // refuses the rest. release() takes the filler away again, which is why the listing at the
        // end shows only "file.txt".
        QVERIFY(disk->fill(4096));
        written = FileUtils::writeFileContent(path, newContent, &err);
        QVERIFY(disk->release());
    } else {
        FileSizeLimit limit(4096);
        QVERIFY(limit.isActive());
        written = FileUtils::writeFileContent(path, newContent, &err);
    }

    QVERIFY(!written);
    QVERIFY2(err.contains(reason), qPrintable(err));
    // The reason must not contain the path, since the caller adds the name itself and would
    // otherwise show it twice. The log has no such caller, so there the path is required.
    QVERIFY2(!err.contains(path), qPrintable(err));
    QVERIFY(log.contains(path, LogFailure));
    QCOMPARE(TestSupport::readFile(path), oldContent);
    QCOMPARE(namesIn(folder), QStringList({"file.txt"}));
}

void TestFileUtils::saveFileOpenErrorSaysTheReasonOnce_data()
{
    QTest::addColumn<bool>("fileExists");
    QTest::newRow("new file") << false;
    QTest::newRow("file replaced") << true;
}

// On a read-only disk the save file's own text is already the system's reason: it is said once.
void TestFileUtils::saveFileOpenErrorSaysTheReasonOnce()
{
    QFETCH(bool, fileExists);
    QTemporaryDir scratch;
    const QString folder = scratch.path() + "/disk";
    SmallDisk disk(folder, "1m");
    if (!disk.isMounted())
        QSKIP("a tmpfs cannot be mounted here: the test needs root with CAP_SYS_ADMIN");
    const QString path = folder + "/file.txt";
    if (fileExists)
        QVERIFY(TestSupport::writeFile(path, oldContent));
    // The disk becomes read-only only now, after the old file of the second row has been written
    // to it.
    QVERIFY(disk.setReadOnly(true));

    QSaveFile file(path);
    // A QSaveFile creates its temporary file when it is opened, so a read-only disk already
    // refuses here and not at the commit.
    QVERIFY(!file.open(QIODevice::WriteOnly));
    const QString reason = FileUtils::saveFileOpenError(file);
    const QString system = QStringLiteral("Read-only file system");
    // The occurrences are counted because a plain contains() would also accept a text that joins
    // the device's message and the system's reason. The comparison uses the English wording, so it
    // depends on the system's messages being in English.
    QVERIFY2(reason.count(system) == 1, qPrintable(reason));
    QVERIFY2(!reason.contains(path), qPrintable(reason));
}

void TestFileUtils::saveCutByTheDiskIsNeverCommitted_data()
{
    QTest::addColumn<QString>("writer");
    QTest::addColumn<qint64>("room");
    // Each leaves room for part of the 40 KB written, never none: a write that finds no room
    // at all fails on its own.
    for (const char *writer : {"one write", "text stream", "data stream"}) {
        // Against the 40960 bytes written, these sizes leave 36864, 20480 and 4096 bytes without
        // room, so the cut falls early, in the middle and near the end. Three writers with three
        // sizes give nine rows.
        for (const qint64 room : {qint64(4096), qint64(20480), qint64(36864)})
            QTest::addRow("%s, %lld bytes free", writer, room) << QString::fromLatin1(writer) << room;
    }
}

// A nearly full disk takes part of a write and says nothing: the save file is not put in place,
// the old file stays byte for byte, and the reason is the system's.
void TestFileUtils::saveCutByTheDiskIsNeverCommitted()
{
    QFETCH(QString, writer);
    QFETCH(qint64, room);
    QTemporaryDir scratch;
    const QString folder = scratch.path() + "/disk";
    SmallDisk disk(folder, "1m");
    if (!disk.isMounted())
        QSKIP("a tmpfs cannot be mounted here: the test needs root with CAP_SYS_ADMIN");
    const QString path = folder + "/file.txt";
    QVERIFY(TestSupport::writeFile(path, oldContent));
    // The disk is filled after the old file is stored, so the free space is exactly what remains
    // for the new content.
    QVERIFY(disk.fill(room));
    const QByteArray bytes(40 * 1024, 'n');

    WholeSaveFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The results of the writes are not looked at in any branch: it is the commit that has to know
    // that bytes are missing. Both streams live in their own block and are gone before the commit.
    if (writer == QLatin1String("one write")) {
        file.write(bytes);
    } else if (writer == QLatin1String("text stream")) {
        QTextStream stream(&file);
        stream << QString::fromLatin1(bytes);
        // A text stream keeps its own buffer in front of the device; flushing passes the text on
        // to the file before the commit is tried.
        stream.flush();
    } else {
        QDataStream stream(&file);
        // Raw data is written without the length that the << operator would put before a byte
        // array, so the file gets the same 40960 bytes as with the other writers.
        stream.writeRawData(bytes.constData(), bytes.size());
    }
    QString reason;
    // The refusal is the point of the test: committing would rename a shortened file over the old
    // one. The reason must be exactly the system's text for a full disk, even though the failing
    // write happened earlier.
    QVERIFY(!FileUtils::commitSaveFile(file, &reason));
    QCOMPARE(reason, qt_error_string(ENOSPC));
    QCOMPARE(TestSupport::readFile(path), oldContent);
    // The filler belongs to the small disk and is still there because the space has not been
    // released. A third name would be the save file's abandoned temporary file.
    QCOMPARE(namesIn(folder), QStringList({".filler.bin", "file.txt"}));
}

void TestFileUtils::smallFileCutAtItsLastFlushSaysTheSystemsReason_data()
{
    QTest::addColumn<QString>("writer");
    QTest::addColumn<int>("size");
    QTest::addColumn<qint64>("room");
    // Files that fit in the file's buffer: the disk refuses them only at their last flush. In
    // small writes, a file a little larger meets it at the flush of a full buffer, in a write.
    for (const char *writer : {"copy", "save file", "save file in 1 KB writes"}) {
        // Five combinations for three writers give 15 rows, and in each the size exceeds the free
        // room: 6144 bytes against 4096 lack 2048, and 20480 against 8192 lack 12288. Sizes and
        // rooms are passed as numbers, and the texts only name the row.
        QTest::addRow("%s, 4 KB, no room", writer) << QString::fromLatin1(writer) << 4096 << qint64(0);
        QTest::addRow("%s, 6 KB, 4 KB free", writer) << QString::fromLatin1(writer) << 6144 << qint64(4096);
        QTest::addRow("%s, 12 KB, 4 KB free", writer) << QString::fromLatin1(writer) << 12288 << qint64(4096);
        QTest::addRow("%s, 12 KB, 8 KB free", writer) << QString::fromLatin1(writer) << 12288 << qint64(8192);
        QTest::addRow("%s, 20 KB, 8 KB free", writer) << QString::fromLatin1(writer) << 20480 << qint64(8192);
    }
}

// The reason the user reads is the system's, never Qt's "Unknown error" nor a guess, and the
// file is as before.
void TestFileUtils::smallFileCutAtItsLastFlushSaysTheSystemsReason()
{
    QFETCH(QString, writer);
    QFETCH(int, size);
    QFETCH(qint64, room);
    QTemporaryDir scratch;
    const QString source = scratch.path() + "/source.bin";
    const QByteArray bytes(size, 's');
    QVERIFY(TestSupport::writeFile(source, bytes));
    const QString folder = scratch.path() + "/disk";
    SmallDisk disk(folder, "1m");
    if (!disk.isMounted())
        QSKIP("a tmpfs cannot be mounted here: the test needs root with CAP_SYS_ADMIN");
    const QString path = folder + "/file.bin";
    QVERIFY(TestSupport::writeFile(path, oldContent));
    QVERIFY(disk.fill(room));

    QString reason;
    if (writer == QLatin1String("copy")) {
        // Copies from a source outside the small disk, so only the target side can run out of
        // room.
        QVERIFY(!FileUtils::forceCopy(source, path, &reason));
    } else {
        WholeSaveFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        if (writer == QLatin1String("save file")) {
            // The write must report the full size although the disk has less room, so its result
            // alone tells a caller nothing about success. The shortage has to surface in the
            // commit.
            QCOMPARE(file.write(bytes), qint64(size));
        } else {
            // The sizes in the table are multiples of 1024, so the pieces fit without a remainder:
            // 6144 bytes make 6 writes. Their results are ignored, and a failure in the middle
            // must still reach the commit with its original reason.
            for (int done = 0; done < size; done += 1024)
                file.write(bytes.mid(done, 1024));
        }
        QVERIFY(!FileUtils::commitSaveFile(file, &reason));
    }
    QCOMPARE(reason, qt_error_string(ENOSPC));
    QCOMPARE(TestSupport::readFile(path), oldContent);
    QCOMPARE(namesIn(folder), QStringList({".filler.bin", "file.bin"}));
}

void TestFileUtils::readFileContent()
{
    QTemporaryDir scratch;
    const QString path = scratch.path() + "/file.bin";
    // The length is given because the text contains a nul, at which a length-less constructor
    // would stop after 5 bytes. 5 + 1 + 8 = 14.
    const QByteArray bytes("bytes\0with nul", 14);
    QVERIFY(TestSupport::writeFile(path, bytes));
    QCOMPARE(FileUtils::readFileContent(path, true), bytes);

    LogCapture log;
    // An empty path stays silent even when logging is asked for, and a missing file stays silent
    // when it is not, so the log must still be empty after both calls.
    QVERIFY(FileUtils::readFileContent(QString(), true).isEmpty());
    QVERIFY(FileUtils::readFileContent(scratch.path() + "/missing", false).isEmpty());
    QVERIFY(log.texts().isEmpty());
    // Only the combination of a real path and the flag set to true is logged, and merely as
    // information. The returned value is empty here as it would be for an empty file, so it cannot
    // tell the two apart.
    QVERIFY(FileUtils::readFileContent(scratch.path() + "/missing", true).isEmpty());
    QVERIFY(log.contains("FileUtils::readFileContent error : ", LogInfo));
    QVERIFY(log.contains(" cannot be opened !", LogInfo));
}

void TestFileUtils::replaceInFile()
{
    QTemporaryDir scratch;
    const QString path = scratch.path() + "/file.txt";
    QVERIFY(TestSupport::writeFile(path, QString("été one two One one").toUtf8()));

    // Both matches of "one" are replaced while "One" stays, so the search is case-sensitive. The
    // accented letters in the file and in the replacement take more than one byte each and check
    // that the text goes through UTF-8 in both directions.
    QVERIFY(FileUtils::replaceInFile(path, "one", "été"));
    QCOMPARE(QString::fromUtf8(TestSupport::readFile(path)), QString("été été two One été"));

    const QString empty = scratch.path() + "/empty.txt";
    QVERIFY(TestSupport::writeFile(empty, QByteArray()));
    // An empty search text in an empty file must be refused, and the file must not gain the
    // replacement.
    QVERIFY(!FileUtils::replaceInFile(empty, "", "x"));
    QCOMPARE(QFileInfo(empty).size(), 0);
    QVERIFY(!FileUtils::replaceInFile(scratch.path() + "/missing.txt", "a", "b"));

    // A failed write is reported, and the file keeps its text.
    const QByteArray before = TestSupport::readFile(path);
    bool replaced = true;
    {
        FileSizeLimit limit(4096);
        QVERIFY(limit.isActive());
        // The text grows from a few bytes to more than 64 KB, far beyond the 4096 allowed, so the
        // write fails after the file has been read and the replacement made in memory.
        replaced = FileUtils::replaceInFile(path, "two", QString(64 * 1024, 'x'));
    }
    QVERIFY(!replaced);
    QCOMPARE(TestSupport::readFile(path), before);
}

void TestFileUtils::digests_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("md5");
    QTest::addColumn<QString>("sha1");

    QTest::newRow("abc") << true << QByteArray("abc") << "900150983cd24fb0d6963f7d28e17f72"
                         << "a9993e364706816aba3e25717850c26c9cd0d89d";
    // An existing file without content has the digests of zero bytes, whereas a missing file gives
    // empty strings. A caller can thus tell a failed read from an empty file.
    QTest::newRow("empty file") << true << QByteArray() << "d41d8cd98f00b204e9800998ecf8427e"
                                << "da39a3ee5e6b4b0d3255bfef95601890afd80709";
    QTest::newRow("missing file") << false << QByteArray() << "" << "";
}

void TestFileUtils::digests()
{
    QFETCH(bool, exists);
    QFETCH(QByteArray, content);
    QFETCH(QString, md5);
    QFETCH(QString, sha1);
    QTemporaryDir scratch;
    const QString path = scratch.path() + "/file";
    if (exists)
        QVERIFY(TestSupport::writeFile(path, content));

    QCOMPARE(FileUtils::md5(path), md5);
    QCOMPARE(FileUtils::sha1(path), sha1);
}

void TestFileUtils::segmentedCopy()
{
    QByteArray bytes("0123456789");
    QBuffer source(&bytes);
    QVERIFY(source.open(QIODevice::ReadOnly));
    QByteArray copied;
    QBuffer target(&copied);
    QVERIFY(target.open(QIODevice::WriteOnly));
    // Ten bytes in segments of 3 are moved as 3 + 3 + 3 + 1, so the last, shorter segment must be
    // neither dropped nor padded.
    QCOMPARE(FileUtils::segmentedCopy(source, target, 3), qint64(10));
    QCOMPARE(copied, bytes);
    // The source now stands at its end and the function does not rewind it, so a second call
    // copies nothing and returns 0.
    QCOMPARE(FileUtils::segmentedCopy(source, target, 3), qint64(0));

    // The count is what was written, and the copy stops at the short write.
    source.seek(0);
    CappedDevice capped(4);
    QVERIFY(capped.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    // The first segment "012" is taken whole; of the second, "345", only "3" fits. The result is 3
    // + 1 = 4, the bytes accepted and not the bytes read.
    QCOMPARE(FileUtils::segmentedCopy(source, capped, 3), qint64(4));
    QCOMPARE(capped.written, QByteArray("0123"));
    // Two whole segments have been read, so the source stands at 6 although only 4 bytes arrived.
    // A caller that wants to resume must seek to the returned count itself.
    QCOMPARE(source.pos(), qint64(6));
}

void TestFileUtils::folderCreation()
{
    QTemporaryDir scratch;
    const QString root = scratch.path();
    QString err;

    QVERIFY(FileUtils::fileMkPath(root + "/x/y/file.txt", &err));
    QVERIFY(QFileInfo(root + "/x/y").isDir());
    // The last part of the path is taken as a file name: its folders are created, but the file is
    // not. With the trailing slash used below, the whole path is folders and "t" is created too.
    QVERIFY(FileUtils::old::forceDirectoryCreationForAFile(root + "/p/q/file.txt", &err));
    QVERIFY(QFileInfo(root + "/p/q").isDir());
    QVERIFY(!QFileInfo::exists(root + "/p/q/file.txt"));
    QVERIFY(FileUtils::old::forceDirectoryCreationForAFile(root + "/s/t/", &err));
    QVERIFY(QFileInfo(root + "/s/t").isDir());

    const QString blocker = root + "/blocker";
    QVERIFY(TestSupport::writeFile(blocker, "x"));
    // The two variants report the same obstacle differently: this one returns the system's reason
    // alone, while the old one returns a sentence naming the folder and leaves the detail to the
    // log.
    QVERIFY(!FileUtils::fileMkPath(blocker + "/y/file.txt", &err));
    QCOMPARE(err, qt_error_string(ENOTDIR));

    LogCapture log;
    QVERIFY(!FileUtils::old::forceDirectoryCreationForAFile(blocker + "/y/file.txt", &err));
    QCOMPARE(err, QString("The folder '%1/y/' cannot be created!").arg(blocker));
    // The log names the blocker, where creating the chain of folders breaks off, and not the
    // deepest folder that was asked for.
    QVERIFY(log.contains(QString("Mkdir fail on \"%1\"").arg(blocker), LogFailure));
    QVERIFY(log.contains(err, LogFailure));
}

void TestFileUtils::unreadableEntries_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<bool>("unreadable");
    QTest::newRow("nothing") << "nothing" << false << false;
    QTest::newRow("file") << "file" << true << false;
    QTest::newRow("link to a file") << "link to a file" << true << false;
    // Existing and being unreadable are separate answers: a folder, a dead link or a pipe takes up
    // the name but cannot be read as a file. With nothing at the path, both answers are no.
    QTest::newRow("folder") << "folder" << true << true;
    QTest::newRow("link to nothing") << "dead link" << true << true;
    QTest::newRow("link to itself") << "link loop" << true << true;
    QTest::newRow("pipe, never opened") << "pipe" << true << true;
}

void TestFileUtils::unreadableEntries()
{
    QFETCH(QString, kind);
    QFETCH(bool, exists);
    QFETCH(bool, unreadable);
    QTemporaryDir scratch;
    // The entry under test has the same name in every row. The second file serves only as the
    // target of the link that works.
    const QString path = scratch.filePath(QStringLiteral("page.xml"));
    const QString file = scratch.filePath(QStringLiteral("file.xml"));
    QVERIFY(TestSupport::writeFile(file, "<PAGE/>"));
    // The kind "nothing" matches no branch, so the path stays free. The looping link points to
    // itself and can never be resolved, and the pipe has no writer.
    if (kind == QLatin1String("file"))
        QVERIFY(TestSupport::writeFile(path, "<PAGE/>"));
    else if (kind == QLatin1String("link to a file"))
        QVERIFY(QFile::link(file, path));
    else if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(path));
    else if (kind == QLatin1String("dead link"))
        QVERIFY(QFile::link(scratch.filePath(QStringLiteral("unmounted/page.xml")), path));
    else if (kind == QLatin1String("link loop"))
        QVERIFY(QFile::link(path, path));
    else if (kind == QLatin1String("pipe"))
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
    // A dead link must count as existing, which a check that follows links, such as
    // QFileInfo::exists, would deny. For the pipe the answers must come from its type: opening it
    // for reading would block, since nobody writes to it.
    QCOMPARE(FileUtils::entryExists(path), exists);
    QCOMPARE(FileUtils::isUnreadableEntry(path), unreadable);
}

void TestFileUtils::directoryIsEmptyAndFolderExists()
{
    QTemporaryDir scratch;
    const QString root = scratch.path();
    QVERIFY(makeTree(root, {"empty/", "hiddenonly/.hidden", "withfile/a.txt", "withfolder/sub/", "file.txt"}));

    QVERIFY(FileUtils::directoryIsEmpty(root + "/empty"));
    // Hidden files do not count, so "empty" here does not mean that the folder can be removed as
    // it stands. A sub-folder does count, even an empty one.
    QVERIFY(FileUtils::directoryIsEmpty(root + "/hiddenonly/"));
    QVERIFY(!FileUtils::directoryIsEmpty(root + "/withfile"));
    QVERIFY(!FileUtils::directoryIsEmpty(root + "/withfolder"));
    // A missing folder is reported as empty too, so a caller that needs to know whether it exists
    // must ask folderExists as well.
    QVERIFY(FileUtils::directoryIsEmpty(root + "/missing"));

    QVERIFY(FileUtils::folderExists(root + "/empty"));
    QVERIFY(FileUtils::folderExists(root + "/empty/"));
    // Dots are resolved: the path leads into "sub" and back out to "withfolder". Blank text, by
    // contrast, names no folder.
    QVERIFY(FileUtils::folderExists(root + "/withfolder/./sub/../"));
    QVERIFY(!FileUtils::folderExists(root + "/file.txt"));
    QVERIFY(!FileUtils::folderExists(root + "/missing"));
    QVERIFY(!FileUtils::folderExists(QString()));
    QVERIFY(!FileUtils::folderExists("   "));
}

void TestFileUtils::folderSize()
{
    QTemporaryDir scratch;
    const QString root = scratch.path() + "/folder";
    QVERIFY(TestSupport::writeFile(root + "/a.txt", "123"));
    QVERIFY(TestSupport::writeFile(root + "/.hidden", "12345"));
    QVERIFY(TestSupport::writeFile(root + "/.DS_Store", QByteArray(100, 'd')));
    QVERIFY(TestSupport::writeFile(root + "/sub/.ds_STORE", QByteArray(50, 'd')));
    QVERIFY(TestSupport::writeFile(root + "/sub/b.txt", "1234567"));
    const QDateTime older(QDate(2020, 1, 1), QTime(12, 0), Qt::UTC);
    const QDateTime newest(QDate(2030, 1, 1), QTime(12, 0), Qt::UTC);
    // The times are set by hand because writing has just stamped the files with the present. Only
    // "sub/b.txt" gets the later date, so the newest time has to be found inside a sub-folder.
    for (const QString &name : {"a.txt", ".hidden", ".DS_Store", "sub/.ds_STORE", "sub/b.txt"}) {
        QFile file(root + "/" + name);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(name == QLatin1String("sub/b.txt") ? newest : older,
                                 QFileDevice::FileModificationTime));
    }

    // Starts at 10 to show that the function adds to the counter instead of setting it: 10 + 3
    // files = 13. A caller who wants a plain count must start at zero.
    int count = 10;
    QDateTime lastModified;
    // Counted are 3 + 5 + 7 = 15 bytes. The hidden file is included, while the two .DS_Store files
    // of 100 and 50 bytes are left out, whatever the case of their names.
    QCOMPARE(FileUtils::folderSize(root, &count, &lastModified), quint64(15));
    QCOMPARE(count, 13);
    QCOMPARE(lastModified.toUTC(), newest);

    QCOMPARE(FileUtils::folderSize(root + "/"), quint64(15));
    QCOMPARE(FileUtils::folderSize(root + "/missing", &count), quint64(0));
    QCOMPARE(FileUtils::folderSize(QString()), quint64(0));
}

void TestFileUtils::listFilesInFileSystem_data()
{
    QTest::addColumn<bool>("oldVariant");
    QTest::addColumn<bool>("recursive");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QStringList>("expected");

    // The expected order ignores case and places folders among the files by name: "B.txt" follows
    // "a.txt", and "Zed.txt" comes after everything in "sub".
    const QStringList all{"a.txt", "B.txt", "other/d.txt", "sub/b.txt", "sub/deep/c.txt", "Zed.txt"};
    const auto prefixed = [](const QStringList &names, const QString &prefix) {
        QStringList out;
        for (const QString &name : names)
            out << prefix + name;
        return out;
    };

    QTest::newRow("top folder only") << false << false << "" << "" << QStringList{"a.txt", "B.txt", "Zed.txt"};
    QTest::newRow("recursive, relative names") << false << true << "" << "" << all;
    QTest::newRow("prefix gets a slash") << false << true << "" << "base" << prefixed(all, "base/");
    QTest::newRow("prefix with its slash") << false << true << "" << "base/" << prefixed(all, "base/");
    // The scratch folder's path is not known while the rows are built, so "<root>" is a
    // placeholder that the test replaces in both the prefix and the expected names.
    QTest::newRow("start folder as prefix") << false << true << "" << "<root>" << prefixed(all, "<root>/");
    // The filter applies to folder names at each level, not to files: "sub" is entered, but "deep"
    // below it does not match, so "sub/deep/c.txt" is missing. Files in the starting folder are
    // listed in any case.
    QTest::newRow("filter matching one folder")
        << false << true << "sub" << "" << QStringList{"a.txt", "B.txt", "sub/b.txt", "Zed.txt"};
    // The name has to match as a whole: "su" occurs in "sub" but does not let it in.
    QTest::newRow("filter matching part of a name only")
        << false << true << "su" << "" << QStringList{"a.txt", "B.txt", "Zed.txt"};
    QTest::newRow("filter matching no folder")
        << false << true << "nothing" << "" << QStringList{"a.txt", "B.txt", "Zed.txt"};
    // Both alternatives are needed to reach "sub/deep/c.txt", because "sub" and "deep" are tested
    // one after the other on the way down.
    QTest::newRow("filter with alternatives")
        << false << true << "sub|deep" << "" << QStringList{"a.txt", "B.txt", "sub/b.txt", "sub/deep/c.txt", "Zed.txt"};
    // The old variant puts a slash after the prefix even when it is empty, so names relative to
    // the starting folder look like absolute paths. Code that relies on either variant cannot
    // switch to the other without adapting.
    QTest::newRow("old: empty prefix becomes a slash") << true << true << "" << "" << prefixed(all, "/");
    QTest::newRow("old: prefix gets a slash")
        << true << false << "" << "base" << QStringList{"base/a.txt", "base/B.txt", "base/Zed.txt"};
    QTest::newRow("old: filter")
        << true << true << "other" << "" << QStringList{"/a.txt", "/B.txt", "/other/d.txt", "/Zed.txt"};
}

void TestFileUtils::listFilesInFileSystem()
{
    QFETCH(bool, oldVariant);
    QFETCH(bool, recursive);
    QFETCH(QString, filter);
    QFETCH(QString, prefix);
    QFETCH(QStringList, expected);
    QTemporaryDir scratch;
    const QString root = scratch.path();
    QVERIFY(makeTree(root, {"a.txt", "B.txt", "Zed.txt", ".hidden.txt", "sub/b.txt", "sub/deep/c.txt",
                            "other/d.txt", ".hiddendir/e.txt", "emptyfolder/"}));
    prefix.replace("<root>", root);
    expected.replaceInStrings("<root>", root);
    const QRegularExpression expression(filter);
    // An empty filter column stands for no filtering and is passed as a null pointer. The
    // expression itself is a local that outlives the call.
    const QRegularExpression *folderFilter = filter.isEmpty() ? nullptr : &expression;

    // The entry already in the list shows that names are appended and that the returned count
    // covers only the new ones.
    QStringList list{"kept"};
    const int count = oldVariant
                          ? FileUtils::old::listFilesInFileSystem(root, list, recursive, folderFilter, prefix)
                          : FileUtils::listFilesInFileSystem(root, list, recursive, folderFilter, prefix);

    QCOMPARE(list, QStringList{"kept"} + expected);
    QCOMPARE(count, expected.size());
}

void TestFileUtils::listFilesWithEmptyOrMissingPath()
{
    QTemporaryDir scratch;
    QVERIFY(makeTree(scratch.path(), {"a.txt", "sub/b.txt"}));
    // Makes the current folder a known one, since the two variants treat an empty path
    // differently: the new one lists nothing, and the old one below lists the current folder.
    CurrentFolder current(scratch.path());
    QStringList list;

    QCOMPARE(FileUtils::listFilesInFileSystem(QString(), list, true), 0);
    QCOMPARE(FileUtils::listFilesInFileSystem(scratch.path() + "/missing", list, true), 0);
    QCOMPARE(FileUtils::old::listFilesInFileSystem(scratch.path() + "/missing", list, true), 0);
    QVERIFY(list.isEmpty());

    // Finds both files of the scratch tree, with the leading slash that an empty prefix produces
    // in this variant.
    QCOMPARE(FileUtils::old::listFilesInFileSystem(QString(), list, true), 2);
    QCOMPARE(list, QStringList({"/a.txt", "/sub/b.txt"}));
}

void TestFileUtils::listDirectoriesInFileSystem()
{
    QTemporaryDir scratch;
    const QString root = scratch.path();
    QVERIFY(makeTree(root, {"a.txt", "Sub/deep/x.txt", "Sub/deep/deeper/", "other/", ".hiddendir/"}));

    QStringList list;
    QVERIFY(FileUtils::listDirectoriesInFileSystem(root, list, true));
    // A folder comes before the folders inside it, and case is ignored among neighbours: "other"
    // stands before "Sub", which a comparison by character code would reverse. The hidden folder
    // is left out.
    QCOMPARE(list, QStringList({root + "/other", root + "/Sub", root + "/Sub/deep", root + "/Sub/deep/deeper"}));

    list.clear();
    QVERIFY(FileUtils::listDirectoriesInFileSystem(root, list, false));
    QCOMPARE(list, QStringList({root + "/other", root + "/Sub"}));

    list.clear();
    QVERIFY(!FileUtils::listDirectoriesInFileSystem(root + "/missing", list, true));
    QVERIFY(list.isEmpty());

    CurrentFolder current(root + "/Sub");
    QVERIFY(FileUtils::listDirectoriesInFileSystem(QString(), list, false));
    // An empty path means the current folder here. The expected name is built from
    // QDir::currentPath() and not from root, because the system may report the same folder under a
    // resolved path when the temporary folder is reached through a link.
    QCOMPARE(list, QStringList({QDir::currentPath() + "/deep"}));
}

void TestFileUtils::removeContentDirectory_data()
{
    QTest::addColumn<bool>("recursive");
    QTest::addColumn<QStringList>("remaining");

    // Without recursion hidden files in the folder go as well, but sub-folders stay with
    // everything in them.
    QTest::newRow("files only") << false
                                << QStringList{".hiddendir/", ".hiddendir/c=.hiddendir/c", "sub/", "sub/b.txt=sub/b.txt"};
    QTest::newRow("recursive") << true << QStringList{};
}

void TestFileUtils::removeContentDirectory()
{
    QFETCH(bool, recursive);
    QFETCH(QStringList, remaining);
    QTemporaryDir scratch;
    const QString folder = scratch.path() + "/folder";
    QVERIFY(makeTree(folder, {"a.txt", ".hidden", "sub/b.txt", ".hiddendir/c"}));

    QVERIFY(FileUtils::removeContentDirectory(folder, recursive));
    // Only the content is removed; the folder itself must remain, even when the call is recursive.
    QVERIFY(QFileInfo(folder).isDir());
    QCOMPARE(snapshot(folder), remaining);

    QVERIFY(!FileUtils::removeContentDirectory(scratch.path() + "/missing", recursive));
}

void TestFileUtils::removeContentDirectoryRefusals_data()
{
    QTest::addColumn<QString>("path");

    // These rows are paths that must be refused before anything is deleted: an empty path, a lone
    // dot, a relative name without a slash, and several spellings of the home folder.
    QTest::newRow("empty") << "";
    QTest::newRow("dot") << ".";
    QTest::newRow("existing name without slash") << "victim";
    QTest::newRow("home") << "<home>";
    QTest::newRow("home with slash") << "<home>/";
    // The text differs from the home path but leads to the same place, so the comparison must be
    // made on the resolved path.
    QTest::newRow("home through dots") << "<home>/victim/..";
    // This relative path has a slash, unlike "victim", and is recognised as home only when it is
    // resolved against the current folder, which the test sets to root.
    QTest::newRow("home by a relative path") << "home/";
}

void TestFileUtils::removeContentDirectoryRefusals()
{
    QFETCH(QString, path);
    QTemporaryDir scratch;
    const QString root = scratch.path();
    QVERIFY(makeTree(root, {"victim/a.txt", "victim/sub/b.txt", "home/a.txt", "home/.config/c", "home/victim/d"}));
    const QStringList before = snapshot(root);
    CurrentFolder current(root);
    // HOME points into the scratch tree, so the rows that name the home folder aim at test files,
    // and a refusal that fails to happen would cost only those.
    HomeFolder home(root + "/home");
    path.replace("<home>", root + "/home");

    QVERIFY(!FileUtils::removeContentDirectory(path, true));
    QCOMPARE(snapshot(root), before);
}

void TestFileUtils::removeContentDirectoryRefusesRoot()
{
    QTemporaryDir jail;
    QVERIFY(makeTree(jail.path(), {"keep.txt", ".hidden", "folder/inner.txt"}));
    const QStringList before = snapshot(jail.path());
    // Converted to bytes before the fork, so that the child only has to hand the pointer to
    // chroot.
    const QByteArray jailPath = QFile::encodeName(jail.path());

    // The child sees the scratch folder as "/", so a fault empties nothing real.
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    // The child leaves only through _exit, which runs no destructors or exit handlers. A normal
    // return would let its copy of the temporary folder object delete the folder while the parent
    // still needs it.
    if (child == 0) {
        // A process without root rights gets the right to call chroot inside a user namespace of
        // its own. Exit code 3 is reserved for a confinement that could not be set up.
        if (!isRoot() && ::unshare(CLONE_NEWUSER) != 0)
            ::_exit(3);
        // chroot does not move the current folder, so chdir is needed to bring the process inside
        // the new root.
        if (::chroot(jailPath.constData()) != 0 || ::chdir("/") != 0)
            ::_exit(3);
        // Three spellings of the root folder are tried; "/folder/.." works because "folder" was
        // created in the scratch tree. The chain stops at the first call that is not refused, and
        // the child then exits with 1 instead of 0.
        const bool refused = !FileUtils::removeContentDirectory("/", true)
                             && !FileUtils::removeContentDirectory("//", false)
                             && !FileUtils::removeContentDirectory("/folder/..", true);
        ::_exit(refused ? 0 : 1);
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    // A child killed by a signal has no exit code, so this has to hold before the code is read.
    QVERIFY(WIFEXITED(status));
    // Code 3 means that the function was never called, which is a reason to skip and not a
    // failure. Codes 0 and 1 are the actual result, compared below.
    if (WEXITSTATUS(status) == 3)
        QSKIP("this system lets no process confine itself to a folder (chroot)");
    QCOMPARE(WEXITSTATUS(status), 0);
    QCOMPARE(snapshot(jail.path()), before);
}

void TestFileUtils::removalsDoNotFollowLinks()
{
    QTemporaryDir scratch;
    const QString root = scratch.path();
    // "outside" holds a file and an empty folder on purpose: the file would fall to a removal that
    // follows the link, the empty folder to a clean-up of empty folders that does.
    QVERIFY(makeTree(root, {"outside/keep.txt", "outside/empty/", "content/a.txt", "tree/a.txt", "empties/"}));
    QVERIFY(QFile::link(root + "/outside", root + "/content/link"));
    QVERIFY(QFile::link(root + "/outside", root + "/tree/link"));
    QVERIFY(QFile::link(root + "/outside", root + "/empties/link"));
    const QStringList outside = snapshot(root + "/outside");

    // The link itself has to go, since the folder must end up empty, while the place it points to
    // stays as it was.
    QVERIFY(FileUtils::removeContentDirectory(root + "/content", true));
    QCOMPARE(namesIn(root + "/content"), QStringList());
    QString err;
    QVERIFY2(FileUtils::old::removeDirectory(root + "/tree", true, &err, 4), qPrintable(err));
    QVERIFY(!QFileInfo::exists(root + "/tree"));
    // The return value is not looked at; what counts is that the comparison below still finds the
    // empty folder behind the link.
    FileUtils::removeEmptyDirs(root + "/empties", true);

    QCOMPARE(snapshot(root + "/outside"), outside);
}

void TestFileUtils::oldRemoveDirectory_data()
{
    QTest::addColumn<QStringList>("tree");
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("recursive");
    QTest::addColumn<int>("maxDepth");
    QTest::addColumn<bool>("expected");
    QTest::addColumn<QString>("expectedError");

    QTest::newRow("files, hidden included") << QStringList{"a.txt", ".hidden"} << "<root>" << false << 1 << true << "";
    // The starting folder uses up one level of the depth itself: root, "sub" and "deep" make
    // three, so a limit of 3 is just enough.
    QTest::newRow("sub-folders within the depth")
        << QStringList{"a.txt", "sub/b.txt", "sub/deep/.c"} << "<root>" << true << 3 << true << "";
    // With a limit of 1 only the starting folder is allowed, and "sub" is the one named in the
    // message. A limit of 0, further below, already refuses the starting folder.
    QTest::newRow("sub-folder beyond the depth")
        << QStringList{"a.txt", "sub/b.txt"} << "<root>" << true << 1 << false
        << "FileUtils::removeDirectory <root>/sub profondeur max atteinte !";
    QTest::newRow("deeper folder beyond the depth")
        << QStringList{"sub/deep/c.txt"} << "<root>" << true << 2 << false
        << "FileUtils::removeDirectory <root>/sub/deep profondeur max atteinte !";
    QTest::newRow("no depth left") << QStringList{"a.txt"} << "<root>" << true << 0 << false
                                   << "FileUtils::removeDirectory <root> profondeur max atteinte !";
    // A depth of 5 does not help when recursion is off. The message then gives the bare name "sub"
    // and not its full path.
    QTest::newRow("sub-folder without recursion")
        << QStringList{"a.txt", "sub/b.txt"} << "<root>" << false << 5 << false
        << "Failed to remove file: sub (non recursive operation)";
    QTest::newRow("missing folder") << QStringList{"a.txt"} << "<root>/missing" << true << 5 << false
                                    << "FileUtils::removeDirectory: <root>/missing doesn't exist";
}

void TestFileUtils::oldRemoveDirectory()
{
    QFETCH(QStringList, tree);
    QFETCH(QString, path);
    QFETCH(bool, recursive);
    QFETCH(int, maxDepth);
    QFETCH(bool, expected);
    QFETCH(QString, expectedError);
    QTemporaryDir scratch;
    const QString root = scratch.path() + "/victim";
    QVERIFY(makeTree(root, tree));
    path.replace("<root>", root);
    expectedError.replace("<root>", root);

    QString err;
    QCOMPARE(FileUtils::old::removeDirectory(path, recursive, &err, maxDepth), expected);
    QCOMPARE(err, expectedError);
    // The folder must be gone exactly when success was reported. After a failure only its
    // existence is checked, not whether the files in it are still there.
    QCOMPARE(QFileInfo::exists(root), !expected);
    // An empty path is refused even with a null error pointer, so the function must not write a
    // message without checking that pointer.
    QVERIFY(!FileUtils::old::removeDirectory(QString(), true, nullptr, 5));
}

void TestFileUtils::removeEmptyDirs_data()
{
    QTest::addColumn<QStringList>("tree");
    QTest::addColumn<bool>("recursive");
    QTest::addColumn<int>("expected");
    QTest::addColumn<QStringList>("remaining");

    // The result counts removed folders, the starting one included. The work goes from the inside
    // out, since "b" is empty only once "c" is gone, and then "a" follows: 3.
    QTest::newRow("chain a/b/c") << QStringList{"a/b/c/"} << true << 3 << QStringList{};
    QTest::newRow("a hidden file keeps its folder")
        << QStringList{"a/b/.hidden"} << true << 0 << QStringList{"a/", "a/b/", "a/b/.hidden=a/b/.hidden"};
    // "c", "b" and "d" are removed, which makes 3, while "a" stays because of its file.
    QTest::newRow("a file keeps its folder")
        << QStringList{"a/b/c/", "a/d/", "a/f.txt"} << true << 3 << QStringList{"a/", "a/f.txt=a/f.txt"};
    // A hidden folder is not removed even though it is empty, and its presence also keeps the
    // folder around it.
    QTest::newRow("hidden folders are not walked")
        << QStringList{"a/.h/"} << true << 0 << QStringList{"a/", "a/.h/"};
    // Without recursion only the starting folder is examined. "a" contains "b", so it is not empty
    // and nothing is removed.
    QTest::newRow("without recursion") << QStringList{"a/b/"} << false << 0 << QStringList{"a/", "a/b/"};
    QTest::newRow("empty start without recursion") << QStringList{"a/"} << false << 1 << QStringList{};
}

void TestFileUtils::removeEmptyDirs()
{
    QFETCH(QStringList, tree);
    QFETCH(bool, recursive);
    QFETCH(int, expected);
    QFETCH(QStringList, remaining);
    QTemporaryDir scratch;
    QVERIFY(makeTree(scratch.path(), tree));

    QCOMPARE(FileUtils::removeEmptyDirs(scratch.path() + "/a", recursive), expected);
    QCOMPARE(snapshot(scratch.path()), remaining);
    QCOMPARE(FileUtils::removeEmptyDirs(QString(), true), 0);
}

void TestFileUtils::checkWritingRightInFolder()
{
    QTemporaryDir scratch;
    const QString root = scratch.path();
    const QString hint = QStringLiteral("\nWin10 : ransomware blocking alert");
    QString err;

    {
        // An empty path could be taken for the current folder. Making the empty scratch folder
        // current lets the listing show that no probe file was written there.
        CurrentFolder current(root);
        QVERIFY(!FileUtils::checkWritingRightInFolder(QString(), "Label", &err));
        QCOMPARE(err, QString("Folder is not valid ! (empty)"));
        QCOMPARE(namesIn(root), QStringList());
    }

    QVERIFY(FileUtils::checkWritingRightInFolder(root, "Label", &err));
    // A missing folder is created along with its parents and stays after the check; the snapshot
    // below shows that the probe file does not. The call therefore has a lasting effect on disk.
    QVERIFY(FileUtils::checkWritingRightInFolder(root + "/new/folder/", QString(), &err));
    QCOMPARE(snapshot(root), QStringList({"new/", "new/folder/"}));

    const QString blocker = root + "/blocker";
    QVERIFY(TestSupport::writeFile(blocker, "x"));
    const QString mkPathError = qt_error_string(ENOTDIR);
    // A file stands where the folder should be, so the reason is ENOTDIR. With a label the message
    // starts with a sentence that contains it; with an empty label it is only the reason and the
    // hint.
    QVERIFY(!FileUtils::checkWritingRightInFolder(blocker, "Label", &err));
    QCOMPARE(err, "Cant write in Label error=" + mkPathError + hint);
    QVERIFY(!FileUtils::checkWritingRightInFolder(blocker, QString(), &err));
    QCOMPARE(err, mkPathError + hint);

    // A probe written only in part is a failure, and leaves nothing behind.
    bool writable = true;
    {
        // Four bytes are less than the probe needs, so a part of it is written before the limit
        // strikes. Being able to create the file is thus not enough to call the folder writable.
        FileSizeLimit limit(4);
        QVERIFY(limit.isActive());
        writable = FileUtils::checkWritingRightInFolder(root, QString(), &err);
    }
    QVERIFY(!writable);
    QCOMPARE(err, qt_error_string(EFBIG) + hint);
    QCOMPARE(namesIn(root), QStringList({"blocker", "new"}));
}

void TestFileUtils::labelWorkingFolderBlocked()
{
    QCOMPARE(FileUtils::labelWorkingFolderBlocked("/work/site", "https://doc.example/x"),
             QString("Your working folder /work/site seem not accessible en write, change it or consult "
                     "<a href='https://doc.example/x'>Documentation</a>"));
    // The text is meant for rich text display, so a line feed in the path becomes a <br> tag.
    QCOMPARE(FileUtils::labelWorkingFolderBlocked("/a\nb", "u"),
             QString("Your working folder /a<br>b seem not accessible en write, change it or consult "
                     "<a href='u'>Documentation</a>"));
}

void TestFileUtils::fileNameValidity_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("fixed");

    QTest::newRow("plain") << "report 2024 (été).txt" << true << "report 2024 (été).txt";
    QTest::newRow("colon") << "a:b.txt" << false << "a_b.txt";
    // The nine refused characters are replaced one for one by an underscore, so the length of the
    // name stays the same.
    QTest::newRow("all nine") << "/\\|?<>\":*" << false << "_________";
    // A slash is replaced like the others, which flattens a path into a single name; the function
    // must be given a name and not a path.
    QTest::newRow("mixed") << "dir/name?.txt" << false << "dir_name_.txt";
}

void TestFileUtils::fileNameValidity()
{
    QFETCH(QString, name);
    QFETCH(bool, valid);
    QFETCH(QString, fixed);

    QCOMPARE(FileUtils::checkNameFileValidity(name), valid);
    QCOMPARE(FileUtils::fixNameFileValidity(name), fixed);
    // Whatever the fixing function returns has to pass the check, so the two must agree on the
    // same set of characters.
    QVERIFY(FileUtils::checkNameFileValidity(FileUtils::fixNameFileValidity(name)));
}

void TestFileUtils::normalizeFilename_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");

    // The two spaces left in "My Ete  notes.txt" show the order of the steps: runs of spaces are
    // reduced first, and only then is the slash dropped from between its two spaces.
    QTest::newRow("spaces, accented capital and slash") << "  My  Été / notes.txt  " << "My Ete  notes.txt";
    QTest::newRow("kept punctuation") << "Photo (2)_final-v1.png" << "Photo (2)_final-v1.png";
    QTest::newRow("tab and line feed") << "a\tb\nc" << "a b c";
    // Letters that have no Latin base are dropped, not transcribed, so only the extension may
    // remain. A caller must expect a result without any base name.
    QTest::newRow("letters without a Latin base") << "日本語.txt" << ".txt";
    QTest::newRow("symbols") << "ça&ö#%.md" << "cao.md";
}

void TestFileUtils::normalizeFilename()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QCOMPARE(FileUtils::normalizeFilename(name), expected);
}

void TestFileUtils::fileSizeToString_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("expected");

    // Zero is shown in kB, although the other small sizes are shown in bytes.
    QTest::newRow("zero") << "en_US" << qint64(0) << "0 kB";
    QTest::newRow("one byte") << "en_US" << qint64(1) << "1 B";
    // A unit is left only when its limit is exceeded: 1024 is still in bytes, and 1025 becomes
    // 1025 / 1024 = 1.001, shown as 1 kB. The same holds at the MB and GB limits, hence "1024 kB"
    // and "1024 MB".
    QTest::newRow("1024") << "en_US" << qint64(1024) << "1024 B";
    QTest::newRow("1025") << "en_US" << qint64(1025) << "1 kB";
    QTest::newRow("1536 rounds up") << "en_US" << qint64(1536) << "2 kB";
    QTest::newRow("1 MiB") << "en_US" << qint64(1048576) << "1024 kB";
    QTest::newRow("1 MiB + 1") << "en_US" << qint64(1048577) << "1 MB";
    QTest::newRow("1 GiB") << "en_US" << qint64(1073741824) << "1024 MB";
    QTest::newRow("1 GiB + 1") << "en_US" << qint64(1073741825) << "1 GB";
    // 5000000000 / 1073741824 is about 4.66 and is rounded to 5, so the steps are powers of 1024
    // even though the units are written kB, MB and GB.
    QTest::newRow("five thousand million") << "en_US" << qint64(5000000000) << "5 GB";
    QTest::newRow("negative") << "en_US" << qint64(-5) << "-5 B";
    // Negative sizes are not scaled, whatever their magnitude, and are shown in bytes.
    QTest::newRow("large negative") << "en_US" << qint64(-5000000) << "-5000000 B";
    QTest::newRow("fr zero") << "fr_FR" << qint64(0) << "0 Ko";
    QTest::newRow("fr bytes") << "fr_FR" << qint64(1024) << "1024 octets";
    QTest::newRow("fr kilo") << "fr_FR" << qint64(1536) << "2 Ko";
    QTest::newRow("fr mega") << "fr_FR" << qint64(1048577) << "1 Mo";
    QTest::newRow("fr giga") << "fr_FR" << qint64(5000000000) << "5 Go";
    // The French units depend on the language and not on the country, so Canadian French gets them
    // as well.
    QTest::newRow("fr negative") << "fr_CA" << qint64(-1) << "-1 octets";
}

void TestFileUtils::fileSizeToString()
{
    QFETCH(QString, locale);
    QFETCH(qint64, size);
    QFETCH(QString, expected);
    // The function takes no locale argument and reads the default one. The guard restores the
    // previous default at the end of each row.
    const DefaultLocale defaultLocale{QLocale(locale)};
    QCOMPARE(FileUtils::fileSizeToString(size), expected);
}

void TestFileUtils::elidedFolder_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("expected");

    const QString longName(60, 'a');
    QTest::newRow("fits") << "/home/user/site" << "/home/user/site and more" << "/home/user/site";
    // The second column is only measured: its width is the room given to the path. Elision on the
    // left would cut into "projects", so the result drops that remnant and begins at the next
    // slash.
    QTest::newRow("starts at a folder") << "/home/user/projects/site/pages/index"
                                        << "xxjects/site/pages/index" << ".../site/pages/index";
    // The only slash in view is the last character, and cutting there would leave no name at all.
    // The ordinary elided text is kept instead, marked by "<elided>".
    QTest::newRow("only a slash would be left")
        << "/home/" + longName + "/" << "xxaaaaaaaa/" << "<elided>";
    QTest::newRow("no folder in view") << "/home/" + longName << "xxaaaaaaaa" << "<elided>";
}

void TestFileUtils::elidedFolder()
{
    QFETCH(QString, path);
    QFETCH(QString, shown);
    QFETCH(QString, expected);
    const QFontMetrics metrics{QFont()};
    // Widths are measured from a text and not written as pixel counts, so the rows do not depend
    // on the font of the machine.
    const int width = metrics.horizontalAdvance(shown);
    const QString elided = metrics.elidedText(path, Qt::ElideLeft, width);
    // The placeholder is replaced by what Qt itself produces for this width. In the other rows an
    // elided text that starts with a slash would be the whole path, meaning that the font left
    // room for everything and the row checked nothing, so that is reported.
    if (expected == QLatin1String("<elided>"))
        expected = elided;
    else
        QVERIFY2(expected == path || !elided.startsWith(QLatin1Char('/')), qPrintable(elided));

    QCOMPARE(FileUtils::elidedFolder(metrics, path, width), expected);
}

void TestFileUtils::iconFromFilename()
{
    // Neither the file nor a known type for the ending is needed: an unknown name must still give
    // an icon that can be shown.
    QVERIFY(!FileUtils::iconFromFilename("/nowhere/file.zzz").isNull());
}

// Font metrics and icons need a GUI application object, which this macro creates before running
// the tests when the Qt GUI modules are in use. The moc include follows because the Q_OBJECT class
// is declared in a source file and not in a header.
QTEST_MAIN(TestFileUtils)
#include "tst_fileutils.moc"
