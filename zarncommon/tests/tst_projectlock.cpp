/*
 * Checks that a project folder can be held by one process at a time through a lock file, and that
 * a locker keeps, moves or gives up its lock as asked. A lock shows its effect only against a
 * competitor, so a helper program is run as a second process, either for one attempt ("try") or to
 * keep a folder busy ("hold"). init() gives each test two new folders; the tests then lock from
 * this process and ask the helper what another process would get.
 */
#include "zarncommon/Files/ProjectFileLocker.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

struct Attempt
{
    // Stays false, with an empty message, when the helper cannot be run to a normal end.
    bool locked = false;
    QString message;
};

// Built beside the test.
QString helperProgram()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/projectlock_helper");
}

// What a second process gets when it tries the folder once.
Attempt tryFromAnotherProcess(const QString &folder, const QString &name)
{
    QProcess helper;
    helper.start(helperProgram(), {QStringLiteral("try"), folder, name});
    Attempt attempt;
    if (!helper.waitForFinished(60000) || helper.exitCode() != 0)
        return attempt;
    // Trimming removes the closing line break, so a reply of one word holds no newline at all.
    const QString out = QString::fromLocal8Bit(helper.readAllStandardOutput()).trimmed();
    const int newline = out.indexOf(QLatin1Char('\n'));
    // For "locked" alone indexOf() gives -1, and left(-1) returns the whole text, so the
    // comparison still works.
    attempt.locked = out.left(newline) == QLatin1String("locked");
    // Everything after the first line belongs to the message, which may contain line breaks
    // itself, such as the one before "Folder :".
    attempt.message = newline < 0 ? QString() : out.mid(newline + 1);
    return attempt;
}

// A second process that keeps the folder locked while it lives.
class Holder
{
public:
    // Returns true once the helper has reported its lock. Waiting for that line matters: a started
    // process alone does not mean that the folder is already locked.
    bool start(const QString &folder)
    {
        mProcess.start(helperProgram(), {QStringLiteral("hold"), folder, QStringLiteral("Held")});
        return mProcess.waitForStarted() && mProcess.waitForReadyRead(60000)
               && mProcess.readLine().trimmed() == "locked";
    }
    // Closing its input tells the helper to end. Waiting for the end ensures that the lock is gone
    // when this returns.
    void release()
    {
        mProcess.closeWriteChannel();
        mProcess.waitForFinished(60000);
    }
    // A failed check leaves the test early without calling release(). QProcess would kill a
    // program that still runs, so the helper is first allowed to end by itself.
    ~Holder()
    {
        if (mProcess.state() != QProcess::NotRunning)
            release();
    }

private:
    QProcess mProcess;
};

} // namespace

class TestProjectLock : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void secondProcessIsRefused();
    void movingTheLockReleasesTheOldFolder();
    void failedMoveKeepsTheOldFolder();
    void folderIsCreated();
    void refusedWithoutTouchingErr();
    void otherErrorsNameTheProject_data();
    void otherErrorsNameTheProject();

private:
    QScopedPointer<QTemporaryDir> mDir;
    // Both paths end with "/", the form in which the messages show a folder.
    QString mA;
    QString mB;
};

void TestProjectLock::init()
{
    // Replacing the pointer deletes the previous QTemporaryDir and with it the folders of the test
    // before.
    mDir.reset(new QTemporaryDir);
    QVERIFY(mDir->isValid());
    mA = mDir->path() + QStringLiteral("/alpha/");
    mB = mDir->path() + QStringLiteral("/beta/");
    QVERIFY(QDir().mkpath(mA));
    QVERIFY(QDir().mkpath(mB));
}

void TestProjectLock::secondProcessIsRefused()
{
    ProjectFileLocker locker;
    // A known text rather than an empty one shows whether a successful call writes to err.
    QString err = QStringLiteral("untouched");
    // Without the trailing "/": the message shows it anyway.
    QVERIFY(locker.openNewProjectFolder(mDir->path() + QStringLiteral("/alpha"), QStringLiteral("Alpha"), &err));
    QCOMPARE(err, QStringLiteral("untouched"));
    QVERIFY(QFileInfo::exists(mA + QStringLiteral("lockfile")));

    // The helper uses another project name than the holder, and the message repeats "My site": it
    // names the project that was refused, not the one that holds the lock.
    const Attempt second = tryFromAnotherProcess(mA, QStringLiteral("My site"));
    QVERIFY(!second.locked);
    QCOMPARE(second.message, QStringLiteral("Project My site already opened !\nFolder : %1").arg(mA));
    // The first process keeps its lock.
    QVERIFY(!tryFromAnotherProcess(mA, QStringLiteral("My site")).locked);

    QVERIFY(locker.unlock());
    // The helper gets the lock and has ended when this returns, so nothing stays locked by it.
    QVERIFY(tryFromAnotherProcess(mA, QStringLiteral("My site")).locked);
    QVERIFY(locker.unlock());
}

void TestProjectLock::movingTheLockReleasesTheOldFolder()
{
    ProjectFileLocker locker;
    QVERIFY(locker.openNewProjectFolder(mA, QStringLiteral("Alpha")));
    // Taking the second folder with the same locker gives up the first without a call to unlock().
    QVERIFY(locker.openNewProjectFolder(mB, QStringLiteral("Beta")));
    QVERIFY(tryFromAnotherProcess(mA, QStringLiteral("Alpha")).locked);
    QVERIFY(!tryFromAnotherProcess(mB, QStringLiteral("Beta")).locked);
}

void TestProjectLock::failedMoveKeepsTheOldFolder()
{
    Holder holder;
    QVERIFY(holder.start(mB));

    ProjectFileLocker locker;
    QVERIFY(locker.openNewProjectFolder(mA, QStringLiteral("Alpha")));
    QString err;
    QVERIFY(!locker.openNewProjectFolder(mB, QStringLiteral("Beta"), &err));
    QCOMPARE(err, QStringLiteral("Project Beta already opened !\nFolder : %1").arg(mB));
    // The old lock must survive a refused move, otherwise a failed switch would leave the open
    // project without protection.
    QVERIFY(!tryFromAnotherProcess(mA, QStringLiteral("Alpha")).locked);

    // Once the other process has let go, the lock moves.
    holder.release();
    QVERIFY(locker.openNewProjectFolder(mB, QStringLiteral("Beta")));
    QVERIFY(tryFromAnotherProcess(mA, QStringLiteral("Alpha")).locked);
}

void TestProjectLock::folderIsCreated()
{
    ProjectFileLocker locker;
    // None of the three levels exists yet, and the locker is expected to create them all.
    const QString nested = mDir->path() + QStringLiteral("/new/deeper/site/");
    QVERIFY(locker.openNewProjectFolder(nested, QStringLiteral("New")));
    QVERIFY(QFileInfo::exists(nested + QStringLiteral("lockfile")));
    QVERIFY(locker.unlock());
    // Unlocking removes the lock file too, so its presence tells that the folder is in use.
    QVERIFY(!QFileInfo::exists(nested + QStringLiteral("lockfile")));
    // Nothing held: still true.
    QVERIFY(locker.unlock());
}

void TestProjectLock::refusedWithoutTouchingErr()
{
    ProjectFileLocker locker;
    QString err = QStringLiteral("untouched");
    // An empty path is refused without a message, so a caller has to look at the result and not at
    // err alone.
    QVERIFY(!locker.openNewProjectFolder(QString(), QStringLiteral("Empty"), &err));
    QCOMPARE(err, QStringLiteral("untouched"));
}

void TestProjectLock::otherErrorsNameTheProject_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("reason");

    // sysfs refuses new files even to root; procfs answers that no such file can be.
    QTest::newRow("read-only medium")
        << "/sys" << "The lock file could not be created, for lack of permissions in the parent directory.";
    QTest::newRow("other error")
        << "/proc" << "Another error happened, for instance a full partition prevented writing out the lock file";
}

void TestProjectLock::otherErrorsNameTheProject()
{
    QFETCH(QString, folder);
    QFETCH(QString, reason);

    ProjectFileLocker locker;
    // A lock is held first so that the last check can show that the failed attempt left it in
    // place.
    QVERIFY(locker.openNewProjectFolder(mB, QStringLiteral("Beta")));
    QString err;
    QVERIFY(!locker.openNewProjectFolder(folder, QStringLiteral("Alpha"), &err));
    // The folder is given without a closing "/" and shown with one: "/sys" becomes "/sys/". The
    // three values are filled in by one arg() call, so a "%" inside one of them is not taken for a
    // placeholder.
    QCOMPARE(err, QStringLiteral("Lock failed on 'Alpha' : error=%1  folder=%2/ machinehost=%3")
                      .arg(reason, folder, QHostInfo::localHostName()));
    // The lock held so far stays.
    QVERIFY(!tryFromAnotherProcess(mB, QStringLiteral("Beta")).locked);
}

// No window is needed, but applicationDirPath(), which locates the helper, needs the
// QCoreApplication made here.
QTEST_GUILESS_MAIN(TestProjectLock)
#include "tst_projectlock.moc"
