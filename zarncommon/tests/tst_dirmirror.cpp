/*
 * Checks on real files in a temporary folder that changes in a source tree are announced and
 * mirrored to a target tree. Each test starts from the small tree built by init(), attaches signal
 * spies, changes files and then waits for the file-system notifications to arrive through the
 * event loop. Spies go on before the watcher starts, so that an early signal is counted too. Where
 * a test expects silence or exactly one signal, it drains the queued turns before it looks at the
 * count.
 */
#include "testsupport/LogCapture.h"
#include "testsupport/TestSupport.h"
#include "zarncommon/Files/DirectorySynchronizer.h"
#include "zarncommon/Files/DirectoryWatcher.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

// Milliseconds. The QTRY macros return as soon as their condition holds, so a long limit costs
// time only when a test fails, while slow notifications still get through.
const int kEventTimeout = 30000;

QByteArray contentOf(const QString &path)
{
    return TestSupport::readFile(path);
}

// Lets the turns of the event loop that are already queued run (the watcher's second pass).
void drainQueuedTurns()
{
    // QTRY_VERIFY keeps the event loop turning until the zero timer has fired and set the flag.
    bool done = false;
    QTimer::singleShot(0, [&done] { done = true; });
    QTRY_VERIFY(done);
}

// Gives the first argument of each recorded signal as text, in the order of emission.
QStringList texts(const QSignalSpy &spy)
{
    QStringList list;
    for (const QList<QVariant> &arguments : spy)
        list << arguments.at(0).toString();
    return list;
}

} // namespace

class TestDirMirror : public QObject
{
    Q_OBJECT

private slots:
    // QtTest treats a slot of this name specially: it runs before each test function and is not a
    // test itself.
    void init();

    void setPathAnnouncesNothingPresent();
    void wrongPathIsRefused();
    void newFileInSubFolderIsAnnouncedOnce();
    void mirrorCopiesChangesAndDeletions();
    void missingSourceGivesTwoErrors();
    void repeatedSourceTextIsMirroredAtTheRightPlace();
    void pathOutsideTheSourceIsIgnored();
    void fullSyncReplacesTheTarget();

private:
    // Writes a file outside the watched tree and moves it in whole.
    void dropFile(const QString &path, const QByteArray &bytes)
    {
        // Staging lies in the same temporary folder as the source, so the rename is a plain move
        // and the watcher meets a finished file, not one still being written. QFile::rename()
        // refuses to overwrite, so the path must not exist yet.
        const QString staging = mDir->path() + QStringLiteral("/staging.tmp");
        QVERIFY(TestSupport::writeFile(staging, bytes));
        QVERIFY(QFile::rename(staging, path));
    }

    QScopedPointer<QTemporaryDir> mDir;
    QString mSource;
    QString mTarget;
};

void TestDirMirror::init()
{
    // Resetting the pointer deletes the previous QTemporaryDir, and with it the files that the
    // last test left behind.
    mDir.reset(new QTemporaryDir);
    QVERIFY(mDir->isValid());
    mSource = mDir->path() + QStringLiteral("/src");
    mTarget = mDir->path() + QStringLiteral("/dst");
    // Neither src nor sub exists yet, so writeFile() is relied on to create the folders on the
    // way.
    QVERIFY(TestSupport::writeFile(mSource + QStringLiteral("/a.txt"), "a"));
    QVERIFY(TestSupport::writeFile(mSource + QStringLiteral("/sub/b.txt"), "b"));
}

void TestDirMirror::setPathAnnouncesNothingPresent()
{
    DirectoryWatcher watcher;
    QSignalSpy added(&watcher, &DirectoryWatcher::addedFiles);
    QVERIFY(watcher.setPath(mSource));
    // Signals left blocked after the first scan would silence each later announcement as well.
    QVERIFY(!watcher.signalsBlocked());
    drainQueuedTurns();
    QCOMPARE(added.count(), 0);

    // A fresh start on the same tree announces nothing either.
    QVERIFY(watcher.setPath(mSource));
    drainQueuedTurns();
    QCOMPARE(added.count(), 0);
}

void TestDirMirror::wrongPathIsRefused()
{
    DirectoryWatcher watcher;
    LogCapture log;
    QVERIFY(!watcher.setPath(mDir->path() + QStringLiteral("/missing")));
    QVERIFY(log.contains(QStringLiteral("Wrong path"), 4));
    // The refusing return must leave the signals unblocked too, just like the successful one.
    QVERIFY(!watcher.signalsBlocked());
}

void TestDirMirror::newFileInSubFolderIsAnnouncedOnce()
{
    DirectoryWatcher watcher;
    QSignalSpy added(&watcher, &DirectoryWatcher::addedFiles);
    QVERIFY(watcher.setPath(mSource));

    const QString fresh = mSource + QStringLiteral("/sub/new.txt");
    dropFile(fresh, "new");
    QTRY_COMPARE_WITH_TIMEOUT(added.count(), 1, kEventTimeout);
    // Reaching a count of 1 does not rule out a second signal. Draining lets a repeat arrive
    // before the exact list is compared.
    drainQueuedTurns();
    QCOMPARE(texts(added), QStringList{fresh});

    // A sub-folder made later joins the watch with its files.
    QVERIFY(QDir().mkpath(mSource + QStringLiteral("/later")));
    QTRY_VERIFY_WITH_TIMEOUT(watcher.findChild<QFileSystemWatcher *>()->directories().contains(
                                 mSource + QStringLiteral("/later")),
                             kEventTimeout);
    // Dropped only once the new folder is being watched, so the announcement shows that the folder
    // has really joined the watch.
    const QString deeper = mSource + QStringLiteral("/later/c.txt");
    dropFile(deeper, "c");
    QTRY_COMPARE_WITH_TIMEOUT(added.count(), 2, kEventTimeout);
    QCOMPARE(added.last().at(0).toString(), deeper);
}

void TestDirMirror::mirrorCopiesChangesAndDeletions()
{
    // Starting from equal trees means that starting the watcher has nothing to report, and that
    // each later log line comes from a change made below.
    QVERIFY(DirectorySynchronizer::fullSync(mSource, mTarget));
    DirectorySynchronizer sync;
    QSignalSpy logs(&sync, &DirectorySynchronizer::log);
    QSignalSpy errors(&sync, &DirectorySynchronizer::error);
    QVERIFY(sync.startWatcher(mSource, mTarget));
    drainQueuedTurns();
    QCOMPARE(logs.count(), 0);

    // Added in a sub-folder.
    dropFile(mSource + QStringLiteral("/sub/new.txt"), "fresh");
    const QString newCopy = mTarget + QStringLiteral("/sub/new.txt");
    QTRY_VERIFY_WITH_TIMEOUT(texts(logs).contains(QStringLiteral("[MOD] %1").arg(newCopy)), kEventTimeout);
    QCOMPARE(contentOf(newCopy), QByteArray("fresh"));

    // Edited.
    QFile edited(mSource + QStringLiteral("/a.txt"));
    QVERIFY(edited.open(QIODevice::Append));
    QVERIFY(edited.write("-edited") == 7);
    edited.close();
    const QString aCopy = mTarget + QStringLiteral("/a.txt");
    QTRY_COMPARE_WITH_TIMEOUT(contentOf(aCopy), QByteArray("a-edited"), kEventTimeout);
    // The log is checked without waiting, so copying a file and reporting it must happen in the
    // same turn of the event loop.
    QVERIFY(texts(logs).contains(QStringLiteral("[MOD] %1").arg(aCopy)));

    // Deleted.
    const QString bCopy = mTarget + QStringLiteral("/sub/b.txt");
    QVERIFY(QFile::remove(mSource + QStringLiteral("/sub/b.txt")));
    QTRY_VERIFY_WITH_TIMEOUT(texts(logs).contains(QStringLiteral("[DEL] %1").arg(bCopy)), kEventTimeout);
    QVERIFY(!QFileInfo::exists(bCopy));
    // Checked at this point because the next step provokes an error on purpose.
    QCOMPARE(texts(errors), QStringList());

    // A target copy already gone cannot be removed.
    QVERIFY(QFile::remove(newCopy));
    // The source goes second, so when its deletion is noticed there is no copy left to remove, and
    // an error is expected instead of a [DEL] line.
    QVERIFY(QFile::remove(mSource + QStringLiteral("/sub/new.txt")));
    QTRY_VERIFY_WITH_TIMEOUT(texts(errors).contains(QStringLiteral("unable to remove ") + newCopy), kEventTimeout);

    QCOMPARE(TestSupport::filesUnder(mTarget), TestSupport::filesUnder(mSource));
}

void TestDirMirror::missingSourceGivesTwoErrors()
{
    const QString missing = mDir->path() + QStringLiteral("/missing");
    DirectorySynchronizer sync;
    QSignalSpy errors(&sync, &DirectorySynchronizer::error);
    LogCapture log;
    // The path goes in with a slash at the end, but the messages must show it without one. The
    // missing folder is reported first, then the failed start.
    QVERIFY(!sync.startWatcher(missing + QStringLiteral("/"), mTarget));
    QCOMPARE(texts(errors), (QStringList{missing + QStringLiteral(" doesn't exist"), QStringLiteral("Watcher fail")}));
    QVERIFY(log.contains(missing + QStringLiteral(" doesn't exist"), 4));
    QVERIFY(log.contains(QStringLiteral("Watcher fail"), 4));
}

void TestDirMirror::repeatedSourceTextIsMirroredAtTheRightPlace()
{
    // A folder below the source whose path holds the source's whole path again.
    const QString deepFolder = mSource + QStringLiteral("/copy") + mSource;
    QVERIFY(QDir().mkpath(deepFolder));
    QVERIFY(DirectorySynchronizer::fullSync(mSource, mTarget));
    // With /t/src mirrored to /t/dst, /t/src/copy/t/src/f.txt belongs at /t/dst/copy/t/src/f.txt.
    // Replacing each occurrence of the source text would give /t/dst/copy/t/dst/f.txt, the wrong
    // copy.
    const QString rightCopy = mTarget + QStringLiteral("/copy") + mSource + QStringLiteral("/f.txt");
    const QString wrongCopy = mTarget + QStringLiteral("/copy") + mTarget + QStringLiteral("/f.txt");

    DirectorySynchronizer sync;
    QSignalSpy logs(&sync, &DirectorySynchronizer::log);
    QVERIFY(sync.startWatcher(mSource, mTarget));
    const QStringList before = TestSupport::filesUnder(mDir->path());
    dropFile(deepFolder + QStringLiteral("/f.txt"), "deep");
    QTRY_VERIFY_WITH_TIMEOUT(texts(logs).contains(QStringLiteral("[MOD] %1").arg(rightCopy)), kEventTimeout);
    QCOMPARE(contentOf(rightCopy), QByteArray("deep"));
    QVERIFY(!QFileInfo::exists(wrongCopy));
    // Exactly two files may be new under the whole temporary folder: the dropped one and its copy.
    // The staging file has been moved away by then.
    QStringList expected = before;
    expected << QDir(mDir->path()).relativeFilePath(deepFolder + QStringLiteral("/f.txt"))
             << QDir(mDir->path()).relativeFilePath(rightCopy);
    expected.sort();
    QCOMPARE(TestSupport::filesUnder(mDir->path()), expected);

    // Deleting removes the right copy and leaves a file of that other name alone.
    QVERIFY(TestSupport::writeFile(wrongCopy, "keep"));
    QVERIFY(QFile::remove(deepFolder + QStringLiteral("/f.txt")));
    QTRY_VERIFY_WITH_TIMEOUT(texts(logs).contains(QStringLiteral("[DEL] %1").arg(rightCopy)), kEventTimeout);
    QVERIFY(!QFileInfo::exists(rightCopy));
    QCOMPARE(contentOf(wrongCopy), QByteArray("keep"));
}

void TestDirMirror::pathOutsideTheSourceIsIgnored()
{
    // A sibling whose name begins with the source folder's name.
    const QString outside = mSource + QStringLiteral("-other/x.txt");
    QVERIFY(TestSupport::writeFile(outside, "x"));
    DirectorySynchronizer sync;
    QSignalSpy logs(&sync, &DirectorySynchronizer::log);
    QSignalSpy errors(&sync, &DirectorySynchronizer::error);
    QVERIFY(sync.startWatcher(mSource, mTarget));
    const QStringList before = TestSupport::filesUnder(mDir->path());

    LogCapture log;
    // The slots are called by name because the watcher does not report a path outside its tree.
    // invokeMethod() returns false if name or argument does not match, so a renamed slot fails
    // here instead of passing unnoticed.
    QVERIFY(QMetaObject::invokeMethod(&sync, "onFileAddedOrModified", Q_ARG(QString, outside)));
    QVERIFY(QMetaObject::invokeMethod(&sync, "onFileDeleted", Q_ARG(QString, outside)));
    QCOMPARE(logs.count(), 0);
    QCOMPARE(errors.count(), 0);
    QCOMPARE(log.texts(4).size(), 2);
    QVERIFY(log.texts(4).first().contains(outside));
    QCOMPARE(TestSupport::filesUnder(mDir->path()), before);
    QVERIFY(QFileInfo::exists(outside));
}

void TestDirMirror::fullSyncReplacesTheTarget()
{
    QVERIFY(TestSupport::writeFile(mTarget + QStringLiteral("/stale/old.txt"), "old"));
    QVERIFY(TestSupport::writeFile(mTarget + QStringLiteral("/a.txt"), "older a"));
    QVERIFY(DirectorySynchronizer::fullSync(mSource, mTarget));
    QCOMPARE(TestSupport::filesUnder(mTarget), (QStringList{"a.txt", "sub/b.txt"}));
    QCOMPARE(contentOf(mTarget + QStringLiteral("/a.txt")), QByteArray("a"));

    LogCapture log;
    // The missing source must be noticed before the target is cleared; otherwise a failed sync
    // would destroy the existing mirror.
    QVERIFY(!DirectorySynchronizer::fullSync(mDir->path() + QStringLiteral("/missing"), mTarget));
    QVERIFY(log.contains(QStringLiteral("FullSync fail"), 4));
    QCOMPARE(TestSupport::filesUnder(mTarget), (QStringList{"a.txt", "sub/b.txt"}));
}

// Needs no display, yet provides the application object and event loop that the watcher's
// notifications depend on.
QTEST_GUILESS_MAIN(TestDirMirror)
#include "tst_dirmirror.moc"
