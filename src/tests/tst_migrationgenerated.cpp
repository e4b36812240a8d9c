/*
 * Drives an older site through the whole chain of zip, import and publishing, once per data row,
 * and judges the result by the HTML files that come out. Each row starts in init with a new
 * scratch folder and an empty project opened in the shared Project::instance(), which the import
 * fills and the synchronizer then publishes. The zip's path reaches the import through mZipAnswer,
 * which the source asker set in init returns. Cleanup closes the project before its folder goes.
 */
#include "OlderFormatSite.h"

#include "fetchwire/Frame/FetchwireInitializer.h"
#include "src/Core/Project/Project.h"
#include "src/Migration_SL4/MigrationInfos.h"
#include "src/Migration_SL4/MigrationSL4.h"
#include "src/WebSynchronization/PublicationSettings/PublicationSettings.h"
#include "src/WebSynchronization/PublicationSettings/PublicationSettingsMgr.h"
#include "src/WebSynchronization/Synchronizer/Synchronizer.h"
#include "testsupport/TestSupport.h"
#include "widgetry/Widgets/Dialogs/DialogBase.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <QMessageBox>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// An older-format site zipped by zip -r (folder entries included), imported into an open project
// as the program imports it, then published into a local folder by the generator.
class TestMigrationGenerated : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void zipWithFolderEntriesIsGenerated_data();
    void zipWithFolderEntriesIsGenerated();

private:
    std::unique_ptr<QTemporaryDir> mScratch;
    // The asker reads this member when it is called, not when it is installed, so the test can
    // fill it in after init has run.
    QString mZipAnswer;
};

namespace {

// In milliseconds. It bounds the wait for an end signal and then, separately, the wait for the
// synchronizer to finish.
const int RunTimeout = 120000;

// Published HTML pages by the text of their title element; their paths below the root in
// paths when given.
QMap<QString, QString> pagesByTitle(const QString &root, QMap<QString, QString> *paths = nullptr)
{
    QMap<QString, QString> pages;
    QDirIterator it(root, {QStringLiteral("*.html")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString html = QString::fromUtf8(TestSupport::readFile(path));
        const int open = html.indexOf(QStringLiteral("<title>"));
        const int close = html.indexOf(QStringLiteral("</title>"));
        // A page without a complete title element is left out of both maps.
        if (open < 0 || close <= open)
            continue;
        // 7 is the length of the opening tag: in "<title>Home</title>" open is 0 and close is 11,
        // so 4 characters are taken from position 7. Pages sharing a title replace each other, the
        // last one visited being kept.
        const QString title = html.mid(open + 7, close - open - 7);
        pages.insert(title, html);
        // The root must end with a slash, or the stored paths would begin with one.
        if (paths)
            paths->insert(title, path.mid(root.size()));
    }
    return pages;
}

} // namespace

void TestMigrationGenerated::initTestCase()
{
    // Keeps the standard locations apart from the user's real settings and data.
    QStandardPaths::setTestModeEnabled(true);
    DialogBase::setTestAnswerer([](QDialog &) { return int(QMessageBox::Ok); });
}

void TestMigrationGenerated::init()
{
    mScratch = std::make_unique<QTemporaryDir>();
    QVERIFY(mScratch->isValid());
    const QString projectFolder = mScratch->filePath(QStringLiteral("project/"));
    // Creates the project folder as well, which must exist before the project file is saved into
    // it.
    QDir().mkpath(projectFolder + QStringLiteral("elements/pages"));
    // Only writes the project file; the shared instance then opens it from disk.
    Project record;
    QVERIFY(record.saveNewProject(projectFolder + Project::projectFileName()));
    QVERIFY(Project::instance()->openProject(projectFolder, false));
    MigrationSL4::setSourceAsker([this](QWidget *, bool, const QString &, const QString &) { return mZipAnswer; });
}

void TestMigrationGenerated::cleanup()
{
    Project::instance()->closeProject();
    MigrationSL4::setSourceAsker(nullptr);
    mScratch.reset();
}

void TestMigrationGenerated::zipWithFolderEntriesIsGenerated_data()
{
    // Where the site lies below mysite/. It is joined to other paths as it stands, so it is either
    // empty or ends with a slash.
    QTest::addColumn<QString>("siteFolder");
    QTest::newRow("the site's folder zipped") << QString();
    QTest::newRow("the older project's folder zipped") << QStringLiteral("web_sites/site_1/");
}

void TestMigrationGenerated::zipWithFolderEntriesIsGenerated()
{
    QFETCH(QString, siteFolder);
    SL_REQUIRE_PROGRAM(zipProgram, "zip");
    SL_REQUIRE_PROGRAM(unzipProgram, "unzip");
    const QString parent = mScratch->filePath(QStringLiteral("zips"));
    const QString site = parent + QStringLiteral("/mysite/") + siteFolder;
    QVERIFY(OlderFormatSite::writeSite(site));
    // The generator scales the pages' pictures: they must be real ones.
    for (const QString &name : OlderFormatSite::numbered(QStringLiteral("img%1.png"), 1, 16)) {
        // Saving an image creates no folders, so the site has to be written first.
        QImage picture(64, 48, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        QVERIFY(picture.save(site + QStringLiteral("resources/images/") + name));
    }
    const QString zipPath = mScratch->filePath(QStringLiteral("mysite.zip"));
    QVERIFY(OlderFormatSite::zipFolder(parent, QStringLiteral("mysite"), zipPath, true));
    const QStringList entries = QString::fromUtf8(TestSupport::run(unzipProgram, {"-Z1", zipPath}).out).split('\n');
    // Proves that the archive really holds entries for folders, which end with a slash; without
    // them the case would not be tested. In the second row the entry sought is
    // mysite/web_sites/site_1/web_pages/.
    QVERIFY2(entries.contains("mysite/") && entries.contains("mysite/" + siteFolder + "web_pages/"), qPrintable(entries.join(' ')));
    mZipAnswer = zipPath;

    MigrationInfos infos;
    QString error;
    QVERIFY2(MigrationSL4::migrateFromZip(nullptr, &error, &infos), qPrintable(error));
    QCOMPARE(infos.page_count, 5);

    Project *project = Project::instance();
    const QString published = mScratch->filePath(QStringLiteral("published/"));
    PublicationSettings settings;
    PublicationSettingsMgr manager(project);
    // Loaded first so that saving changes the local publication and keeps the other settings. The
    // save must precede publish, which is handed only the project.
    manager.load(settings);
    settings.localPublication().setEnabled(true);
    settings.localPublication().setLocalFolder(published);
    QVERIFY(manager.save(settings));

    Synchronizer synchronizer;
    // The spies are connected before publish so that no signal is missed. Waiting for any of the
    // three endings lets a failure end the wait at once, not at the timeout.
    QSignalSpy finished(&synchronizer, &Synchronizer::successfullyFinished);
    QSignalSpy failed(&synchronizer, &Synchronizer::errorOccured);
    QSignalSpy stopped(&synchronizer, &Synchronizer::synchroStopped);
    QSignalSpy messages(&synchronizer, &Synchronizer::errorMessage);
    synchronizer.publish(project);
    QTRY_VERIFY_WITH_TIMEOUT(finished.count() + failed.count() + stopped.count() > 0, RunTimeout);
    QVERIFY(synchronizer.wait(RunTimeout));
    QVERIFY2(!synchronizer.hasError() && finished.count() == 1,
             qPrintable(messages.isEmpty() ? QStringLiteral("no message") : messages.first().first().toString()));
    QVERIFY(synchronizer.publishedLocally());

    // The five imported pages, found by their titles, under their older names with one
    // extension; the template is a sub-page, not a page of its own. The home page holds its
    // imported text.
    QMap<QString, QString> paths;
    const QMap<QString, QString> pages = pagesByTitle(published, &paths);
    const QString names = QStringList(paths.values()).join(' ');
    QVERIFY2(!names.contains(QStringLiteral(".html.html")) && !names.contains(QStringLiteral("main.html")),
             qPrintable(names));
    // The whole path is compared, so "Home" must be home.html directly in the published folder. A
    // missing title gives an empty path and fails here.
    for (const QString &title : {"Home", "Gallery", "Albums", "Contact", "Legal"})
        QCOMPARE(paths.value(title), title.toLower() + QStringLiteral(".html"));
    QVERIFY(QFileInfo::exists(project->path(Project::ElementsFolder) + QStringLiteral("sub_pages/sl4_main.xml")));
    QVERIFY2(pages.value("Home").contains(QStringLiteral(">Hello</span>")), qPrintable(pages.value("Home")));
    // The gallery page shows its five imported pictures, published beside it.
    for (int n = 1; n <= 5; ++n) {
        // The number is padded to two digits: 3 gives sl_images/img03.png.
        const QString image = QStringLiteral("sl_images/img%1.png").arg(n, 2, 10, QLatin1Char('0'));
        QVERIFY2(pages.value("Gallery").contains(QStringLiteral("src=\"") + image), qPrintable(image));
        QVERIFY2(QFileInfo::exists(published + image), qPrintable(image));
    }
}

int main(int argc, char **argv)
{
    // Declared before the application and the test, so it outlives both.
    FetchwireInitializer curl;
    QApplication app(argc, argv);
    TestMigrationGenerated test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_migrationgenerated.moc"
