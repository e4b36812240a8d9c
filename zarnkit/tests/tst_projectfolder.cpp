/*
 * Checks how the working folder is chosen, stored and replaced when it cannot be written. The
 * helper keeps a current folder and two settings keys, one for the custom path and one that says
 * whether it is active; updatePathProjectAccordingRegistry() derives the folder from the keys.
 * Tests therefore change the keys or HOME first, call that update, and only then look at the
 * folder or run the access check. Unwritable places are made by putting a regular file where a
 * folder is needed. Message boxes are answered by a hook and appear only once events are
 * processed.
 */
#include "testsupport/LogCapture.h"
#include "testsupport/TestSupport.h"
#include "widgetry/Widgets/Dialogs/DialogBase.h"
#include "zarncommon/Application/CoreApplicationUtils.h"
#include "zarnkit/WorkingProjectFolder/WorkingProjectFolderHelper.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString kActive = QString::fromLatin1(WorkingProjectFolderHelper::KEY_REGISTRY_ACTIVE_CUSTOM_PATH);
const QString kCustom = QString::fromLatin1(WorkingProjectFolderHelper::KEY_REGISTRY_CUSTOM_PATH);

// Points the user's home (and so the documents folder) elsewhere for one test.
class HomeOverride
{
public:
    // The old value is saved before the new one is set. The helper keeps the folder it worked out
    // earlier, so a test must call the update again after creating this object.
    explicit HomeOverride(const QString &home)
        : mSaved(qgetenv("HOME"))
    {
        qputenv("HOME", home.toLocal8Bit());
    }
    ~HomeOverride() { qputenv("HOME", mSaved); }

private:
    QByteArray mSaved;
};

// Records the message boxes shown while alive and answers them with Ok.
class BoxRecorder
{
public:
    // The hook holds a pointer to this object, so it must be removed in the destructor. Dialogs
    // other than message boxes are answered too but leave no text.
    BoxRecorder()
    {
        DialogBase::setTestAnswerer([this](QDialog &dialog) {
            if (auto *box = qobject_cast<QMessageBox *>(&dialog))
                texts << box->text();
            return int(QMessageBox::Ok);
        });
    }
    ~BoxRecorder() { DialogBase::setTestAnswerer({}); }
    QStringList texts;
};

bool makeRegularFile(const QString &path)
{
    return TestSupport::writeFile(path, QByteArrayLiteral("not a folder"));
}

} // namespace

class TestProjectFolder : public QObject
{
    Q_OBJECT
private slots:
    void init();

    void customFolderKeys();
    void updateChoosesCustomOnlyWhenUsable_data();
    void updateChoosesCustomOnlyWhenUsable();
    void blockedDocumentsMoveToHome();
    void blockedHomeWarnsLater();
    void customFolderIsNeverMovedButWarns();

private:
    QTemporaryDir mScratch;
};

// QtTest runs this before each test function and each data row. Clearing the keys alone is not
// enough, since the helper would still hold the folder of the previous test; the update brings it
// back to the default. mScratch is not emptied, which is why the tests use different names in it.
void TestProjectFolder::init()
{
    QVERIFY(mScratch.isValid());
    QSettings().clear();
    WorkingProjectFolderHelper::updatePathProjectAccordingRegistry();
}

void TestProjectFolder::customFolderKeys()
{
    QVERIFY(!WorkingProjectFolderHelper::hasCustomFolder());
    // An empty path must create neither key, so that it does not count as a custom folder.
    WorkingProjectFolderHelper::setCustomPathInRegistry(QString());
    QVERIFY(!QSettings().contains(kActive));
    QVERIFY(!QSettings().contains(kCustom));

    WorkingProjectFolderHelper::setCustomPathInRegistry(QStringLiteral("/some/where/../projects/"));
    QVERIFY(WorkingProjectFolderHelper::hasCustomFolder());
    // The key keeps the text as given, and cleaning happens on reading: the ".." cancels "where"
    // and the last slash is dropped, which turns /some/where/../projects/ into /some/projects.
    QCOMPARE(QSettings().value(kCustom).toString(), QStringLiteral("/some/where/../projects/"));
    QCOMPARE(WorkingProjectFolderHelper::getCustomFolder(true), QStringLiteral("/some/projects"));

    // Back to the default folder: the path is kept, but only given when asked for regardless.
    WorkingProjectFolderHelper::setResetDefaultPathInRegistry();
    QVERIFY(!WorkingProjectFolderHelper::hasCustomFolder());
    QCOMPARE(WorkingProjectFolderHelper::getCustomFolder(false), QStringLiteral("/some/projects"));
    QVERIFY(WorkingProjectFolderHelper::getCustomFolder(true).isEmpty());
}

void TestProjectFolder::updateChoosesCustomOnlyWhenUsable_data()
{
    QTest::addColumn<QString>("custom");
    QTest::addColumn<bool>("active");
    QTest::addColumn<bool>("useCustom");

    QTest::newRow("active and existing") << "custom" << true << true;
    QTest::newRow("active with trailing slash") << "custom/" << true << true;
    // Nothing creates this folder, so the path is active but unusable and the default has to be
    // taken.
    QTest::newRow("active but deleted") << "deleted" << true << false;
    QTest::newRow("active but a file") << "plain.txt" << true << false;
    QTest::newRow("existing but not active") << "custom" << false << false;
}

void TestProjectFolder::updateChoosesCustomOnlyWhenUsable()
{
    QFETCH(QString, custom);
    QFETCH(bool, active);
    QFETCH(bool, useCustom);
    // This runs again for each row, which is fine because mkpath() also succeeds when the folder
    // is already there.
    QVERIFY(QDir().mkpath(mScratch.filePath(QStringLiteral("custom"))));
    QVERIFY(makeRegularFile(mScratch.filePath(QStringLiteral("plain.txt"))));

    WorkingProjectFolderHelper::setCustomPathInRegistry(mScratch.filePath(custom));
    // Storing a path also makes it active, so the inactive row needs this second step, which keeps
    // the path and only switches it off.
    if (!active)
        WorkingProjectFolderHelper::setResetDefaultPathInRegistry();
    WorkingProjectFolderHelper::updatePathProjectAccordingRegistry();

    // The expected folder ends in exactly one slash, whether the row stored "custom" or "custom/".
    const QString expected = useCustom ? mScratch.filePath(QStringLiteral("custom/"))
                                       : WorkingProjectFolderHelper::pathDefaultProjects();
    QCOMPARE(WorkingProjectFolderHelper::currentWorkingFolder(), expected);
    // Falling back changes none of the keys.
    QCOMPARE(WorkingProjectFolderHelper::hasCustomFolder(), active);
    QCOMPARE(QSettings().value(kCustom).toString(), mScratch.filePath(custom));
}

void TestProjectFolder::blockedDocumentsMoveToHome()
{
    // The documents folder lies under a regular file: no folder can be made there, even by root.
    const QString home = mScratch.filePath(QStringLiteral("home"));
    QVERIFY(QDir().mkpath(home));
    QVERIFY(makeRegularFile(home + QStringLiteral("/Documents")));
    HomeOverride override(home);
    WorkingProjectFolderHelper::updatePathProjectAccordingRegistry();
    // Confirms the starting point: the default really lies below the blocked Documents path and is
    // in use, so the later move cannot be mistaken for the initial choice.
    QVERIFY(WorkingProjectFolderHelper::pathDefaultProjects().startsWith(home + QStringLiteral("/Documents/")));
    QCOMPARE(WorkingProjectFolderHelper::currentWorkingFolder(), WorkingProjectFolderHelper::pathDefaultProjects());

    BoxRecorder boxes;
    LogCapture log;
    // True means that a usable folder is now set, here after moving to one directly in the home
    // folder.
    QVERIFY(WorkingProjectFolderHelper::checkWorkingFolderAndChangeIfNoAccess(nullptr));

    const QString moved = home + QLatin1Char('/') + CoreApplicationUtils::applicationShortName() + QLatin1Char('/');
    QVERIFY(QFileInfo(moved).isDir());
    QCOMPARE(WorkingProjectFolderHelper::currentWorkingFolder(), moved);
    // The move is also stored as an active custom folder, so a later update from the keys finds
    // the same place again.
    QVERIFY(WorkingProjectFolderHelper::hasCustomFolder());
    QCOMPARE(QSettings().value(kCustom).toString(), moved);
    QVERIFY(log.contains(QStringLiteral("change working folder ! "), LogInfo));

    // The new folder can be written: no warning follows.
    QCoreApplication::processEvents();
    QVERIFY(boxes.texts.isEmpty());
}

void TestProjectFolder::blockedHomeWarnsLater()
{
    const QString blocker = mScratch.filePath(QStringLiteral("blocker"));
    QVERIFY(makeRegularFile(blocker));
    // Home itself lies below a regular file, so neither the documents folder nor the fallback in
    // the home folder can be created. The check must then return false and leave keys and folder
    // alone.
    const QString home = blocker + QStringLiteral("/home");
    HomeOverride override(home);
    WorkingProjectFolderHelper::updatePathProjectAccordingRegistry();
    const QString folder = WorkingProjectFolderHelper::currentWorkingFolder();

    BoxRecorder boxes;
    QVERIFY(!WorkingProjectFolderHelper::checkWorkingFolderAndChangeIfNoAccess(nullptr));
    QVERIFY(!WorkingProjectFolderHelper::hasCustomFolder());
    QCOMPARE(WorkingProjectFolderHelper::currentWorkingFolder(), folder);
    // The warning waits for the event loop.
    QVERIFY(boxes.texts.isEmpty());
    QCoreApplication::processEvents();
    // Exactly one box is expected, and it must name the folder that could not be used.
    QCOMPARE(boxes.texts.size(), 1);
    QVERIFY(boxes.texts.first().contains(folder));
}

void TestProjectFolder::customFolderIsNeverMovedButWarns()
{
    const QString custom = mScratch.filePath(QStringLiteral("mine"));
    QVERIFY(QDir().mkpath(custom));
    WorkingProjectFolderHelper::setCustomPathInRegistry(custom);
    // The update must run while the folder still exists. Had it already been a file, the default
    // would have been chosen, as in the "active but a file" row.
    WorkingProjectFolderHelper::updatePathProjectAccordingRegistry();
    QCOMPARE(WorkingProjectFolderHelper::currentWorkingFolder(), custom + QLatin1Char('/'));
    // The folder in use turns into a regular file: nothing can be written there any more.
    QVERIFY(QDir(custom).removeRecursively());
    QVERIFY(makeRegularFile(custom));

    BoxRecorder boxes;
    QVERIFY(!WorkingProjectFolderHelper::checkWorkingFolderAndChangeIfNoAccess(nullptr));
    QCOMPARE(WorkingProjectFolderHelper::currentWorkingFolder(), custom + QLatin1Char('/'));
    // The stored path has no trailing slash while the current folder has one; both must be the
    // same as before the check, as a folder picked by the user is not replaced.
    QCOMPARE(QSettings().value(kCustom).toString(), custom);
    QCoreApplication::processEvents();
    QCOMPARE(boxes.texts.size(), 1);
    QVERIFY(boxes.texts.first().contains(custom));
}

int main(int argc, char *argv[])
{
    // The settings store and every folder of the user point into a scratch home.
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    QStandardPaths::setTestModeEnabled(true);
    CoreApplicationUtils::setApplicationCode(CoreApplicationUtils::CodeSitelune);
    CoreApplicationUtils::setApplicationName(QStringLiteral("Sitelune"));
    // QSettings() without arguments finds its store through these two names. init() clears that
    // store before each test, so the names must belong to the tests alone and be set before they
    // run.
    QCoreApplication::setOrganizationName(QStringLiteral("SiteluneTests"));
    QCoreApplication::setApplicationName(QStringLiteral("ProjectFolder"));
    QApplication app(argc, argv);
    TestProjectFolder test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_projectfolder.moc"
