/*
 * Runs complete generation passes, in preview and in local publication mode, over a project made
 * from the site_project fixture, and checks the files and the log they leave. Before every test a
 * fresh scratch folder, some web resources and an open project are made; afterwards the project
 * goes before the folder it lives in. Between passes the tests change page snapshots, sources, the
 * log or the image index, save the change so that the image index follows, then compare the number
 * of units the next pass writes with what is found on disk.
 */
#include "src/Core/Entities/EntityRefFile.h"
#include "src/Core/Entities/EntityRefImage.h"
#include "src/Core/Page/SnapshotElement.h"
#include "src/Core/Project/Project.h"
#include "src/WebSynchronization/ImageSynchroCentralizer/ImageSynchroCentralizer.h"
#include "src/WebSynchronization/ImageSynchroCentralizer/ImageSynchroEntry.h"
#include "SynchroTestDriver.h"
#include "testsupport/LogCapture.h"
#include "testsupport/TestSupport.h"

#include <QDateTime>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace SynchroTestDriver;

namespace {

// Names are relative to the output root: callers put the preview root or localRoot() in front of
// them. Lists taken before and after a change can be subtracted to find a new variant.
QStringList publishedImages(Project *project)
{
    QStringList files;
    for (const ImageSynchroEntry *entry : project->imageSynchroCentralizer()->entries())
        files << entry->publishFile();
    return files;
}

} // namespace

// Whole generation passes over the shared site project, driven as a run drives its units.
class TestSynchroEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void previewThenLocalPublication();
    void removedAndMissingAttachments();
    void changedImageSizeReplacesItsVariant();
    void resizedOnlyUseRewritesTheImageAtOnce();
    void pathsFromFilesNeverLeaveTheRoot();

private:
    // A pass in local publication mode; the number of units written.
    int publish();
    // Ends with a slash, so relative published names can be appended as they are. Needs the
    // scratch folder that init() makes.
    QString localRoot() const { return mScratch->filePath(QStringLiteral("local/")); }
    void saveSnapshot(SnapshotElement *snapshot);

    QString mConvert;
    QString mIdentify;
    std::unique_ptr<QTemporaryDir> mScratch;
    std::unique_ptr<Project> mProject;
    QString mResources;
};

void TestSynchroEndToEnd::initTestCase()
{
    // Points QStandardPaths at test locations, so that preview output made in the application's
    // data folder does not mix with the user's own. It must come before a project asks for its
    // paths.
    QStandardPaths::setTestModeEnabled(true);
    SL_REQUIRE_PROGRAM(convert, "convert");
    SL_REQUIRE_PROGRAM(identify, "identify");
    mConvert = convert;
    mIdentify = identify;
}

void TestSynchroEndToEnd::init()
{
    mScratch = std::make_unique<QTemporaryDir>();
    const QString folder = mScratch->filePath(QStringLiteral("site"));
    QVERIFY(prepareSiteProject(TestSupport::fixturesDir(QStringLiteral("src")) + QStringLiteral("site_project"),
                               folder, mConvert));
    mResources = mScratch->filePath(QStringLiteral("web_resources"));
    // The first three are published; the name starting with $ must be left out, so a pass over
    // these four counts three resources.
    for (const char *file : {"sl_js/app.js", "sl_css/site.css", "robots.txt", "$build_notes.txt"})
        QVERIFY(TestSupport::writeFile(mResources + QLatin1Char('/') + QString::fromLatin1(file), "/* */"));
    mProject = std::make_unique<Project>();
    QVERIFY(mProject->openProject(folder, true));
    // The preview root lies in the application's data folder, which outlives the scratch folder.
    const QString synchro = mProject->path(Project::SynchroFolder);
    // QDir takes an empty path for the current directory, so without this check the next line
    // could delete the folder the test runs in.
    QVERIFY(!synchro.isEmpty());
    QVERIFY(QDir(synchro).removeRecursively());
    // Makes the local root itself, with an empty folder that no pass created. Its survival shows
    // that the removal of emptied folders leaves the user's alone.
    QVERIFY(QDir().mkpath(localRoot() + QStringLiteral("users_empty_folder")));
}

void TestSynchroEndToEnd::cleanup()
{
    mProject.reset();
    mScratch.reset();
}

int TestSynchroEndToEnd::publish()
{
    // A new context for each call, so what a second publish() knows of the first does not come
    // from the context.
    SynchronizationContext context(mProject.get());
    context.setMode(SynchronizationContext::PublicationMode);
    context.setLocalPublicationSettings(true, localRoot());
    return runPass(context, mResources);
}

void TestSynchroEndToEnd::saveSnapshot(SnapshotElement *snapshot)
{
    const QString key = snapshot->pageKey();
    // The order matters: the edit must reach the page's file before the cache that holds it is
    // cleared, and the index is rebuilt last so that it sees the saved page. Fetch the snapshot
    // again afterwards instead of using the old pointer.
    QVERIFY(snapshot->save(SnapshotElement::filePath(mProject.get(), key)));
    mProject->clearSnapshotCache();
    mProject->imageSynchroCentralizer()->rebuildIndex();
}

void TestSynchroEndToEnd::previewThenLocalPublication()
{
    const QStringList images = publishedImages(mProject.get());
    QCOMPARE(images.size(), 2);

    SynchronizationContext preview(mProject.get());
    preview.setMode(SynchronizationContext::PreviewMode);
    // Three web resources, one attachment and two images make 6; the log checked below has one
    // item for each.
    QCOMPARE(runPass(preview, mResources), 3 + 1 + 2);
    const QString previewRoot = preview.rootPath();
    for (const QString &file : QStringList{"sl_js/app.js", "sl_css/site.css", "robots.txt", "sl_files/brochure.pdf"} + images)
        QVERIFY2(QFileInfo::exists(previewRoot + file), qPrintable(file));
    QVERIFY(!QFileInfo::exists(previewRoot + QStringLiteral("$build_notes.txt")));
    QCOMPARE(preview.logger()->count(), 6);

    // Up to date: nothing written, the log left as it was.
    const QDateTime logTime = QFileInfo(preview.logFilePath()).lastModified();
    SynchronizationContext again(mProject.get());
    again.setMode(SynchronizationContext::PreviewMode);
    QCOMPARE(runPass(again, mResources), 0);
    QCOMPARE(QFileInfo(again.logFilePath()).lastModified(), logTime);

    // The local root has its own log, so the preview passes do not count for it: the 6 units are
    // written again there, and the repeat below writes none.
    QCOMPARE(publish(), 6);
    QVERIFY(QFileInfo::exists(localRoot() + SynchroLogger::fileName()));
    QVERIFY(QFileInfo::exists(localRoot() + QStringLiteral("sl_files/brochure.pdf")));
    QVERIFY(QFileInfo::exists(localRoot() + QStringLiteral("users_empty_folder")));
    QCOMPARE(publish(), 0);
}

void TestSynchroEndToEnd::removedAndMissingAttachments()
{
    QCOMPARE(publish(), 6);
    const QString published = localRoot() + QStringLiteral("sl_files/brochure.pdf");
    QVERIFY(QFileInfo::exists(published));

    SnapshotElement *contact = mProject->getPageSnapshot(QStringLiteral("pages/contact.xml"));
    QVERIFY(contact);
    // The text with the reference still in it, put back with fromString() further down.
    const QString before = contact->toString();
    delete contact->pageEntities().at(0);
    saveSnapshot(contact);
    // A removal is not counted as a written unit. The attachment goes along with its log item, and
    // sl_files, left empty by it, goes too.
    QCOMPARE(publish(), 0);
    QVERIFY(!QFileInfo::exists(published));
    QVERIFY(!QFileInfo::exists(localRoot() + QStringLiteral("sl_files")));
    QVERIFY(QFileInfo::exists(localRoot() + QStringLiteral("users_empty_folder")));
    SynchroLogger log;
    QVERIFY(log.load(localRoot() + SynchroLogger::fileName()));
    QCOMPARE(log.item(QStringLiteral("sl_files/brochure.pdf")), nullptr);

    // Referenced again while its source is gone: warned about, left out of the log.
    const QString source = mProject->path(Project::ResourcesFolder) + QStringLiteral("sl_files/brochure.pdf");
    const QString kept = mScratch->filePath(QStringLiteral("brochure.pdf"));
    QVERIFY(QFile::rename(source, kept));
    contact = mProject->getPageSnapshot(QStringLiteral("pages/contact.xml"));
    QVERIFY(contact->fromString(before));
    saveSnapshot(contact);
    LogCapture capture;
    QCOMPARE(publish(), 0);
    QVERIFY(capture.contains(QStringLiteral("sl_files/brochure.pdf"), LogFailure));
    QVERIFY(log.load(localRoot() + SynchroLogger::fileName()));
    QCOMPARE(log.item(QStringLiteral("sl_files/brochure.pdf")), nullptr);

    QVERIFY(QFile::rename(kept, source));
    // The pass without the source logged nothing for the attachment, so once the source is back it
    // counts as new: 1 unit.
    QCOMPARE(publish(), 1);
    QVERIFY(QFileInfo::exists(published));
}

void TestSynchroEndToEnd::changedImageSizeReplacesItsVariant()
{
    QCOMPARE(publish(), 6);
    const QString photo = localRoot() + QStringLiteral("sl_images/photo_big.jpg");
    QVERIFY(QFileInfo::exists(photo));

    // The only page showing the photo shows a new variant of the logo instead: the photo's
    // variant goes, the new one is written, the logo's first variant stays.
    const QStringList before = publishedImages(mProject.get());
    SnapshotElement *home = mProject->getPageSnapshot(QStringLiteral("pages/home.xml"));
    QVERIFY(home);
    QCOMPARE(home->imageRefs().size(), 1);
    EntityRefImage *reference = home->imageRefs().first();
    reference->setKey(QStringLiteral("sl_images/logo.png"));
    reference->transformation().setMaxSize(QSize(100, 50));
    saveSnapshot(home);
    QStringList added = publishedImages(mProject.get());
    // What remains is the name of the logo's new variant, whose size is measured below.
    for (const QString &file : before)
        added.removeAll(file);
    QCOMPARE(added.size(), 1);

    QCOMPARE(publish(), 1);
    QVERIFY(!QFileInfo::exists(photo));
    const TestSupport::ProcessResult size = TestSupport::run(
        mIdentify, {QStringLiteral("-format"), QStringLiteral("%w %h"), localRoot() + added.first()});
    QCOMPARE(size.out, QByteArray("100 50"));
    QVERIFY(QFileInfo::exists(localRoot() + QStringLiteral("sl_images/logo.png")));
}

void TestSynchroEndToEnd::resizedOnlyUseRewritesTheImageAtOnce()
{
    QCOMPARE(publish(), 6);

    // Same second, same source: the new variant may take the freed name, yet it is rewritten.
    SnapshotElement *home = mProject->getPageSnapshot(QStringLiteral("pages/home.xml"));
    QVERIFY(home);
    EntityRefImage *reference = home->imageRefs().first();
    reference->transformation().setMaxSize(QSize(300, 200));
    saveSnapshot(home);
    const QStringList images = publishedImages(mProject.get());
    const QStringList photos = images.filter(QStringLiteral("photo_big"));
    QCOMPARE(photos.size(), 1);

    // The count cannot show which pixels were written when the name is the same, so the size is
    // read from the published image as well.
    QCOMPARE(publish(), 1);
    const TestSupport::ProcessResult size = TestSupport::run(
        mIdentify, {QStringLiteral("-format"), QStringLiteral("%w %h"), localRoot() + photos.first()});
    QCOMPARE(size.out, QByteArray("300 200"));
}

void TestSynchroEndToEnd::pathsFromFilesNeverLeaveTheRoot()
{
    QCOMPARE(publish(), 6);
    const QString outside = mScratch->filePath(QStringLiteral("outside.txt"));
    QVERIFY(TestSupport::writeFile(outside, "mine"));

    // A log whose paths climb out of the root, as a hand-edited or hostile file might.
    SynchroLogger log;
    QVERIFY(log.load(localRoot() + SynchroLogger::fileName()));
    SynchroLogItem evil;
    // No unit has this key, so the item stands in the publication log alone and its files are due
    // for removal. From local/, ../outside.txt is the scratch folder's outside.txt; the second
    // path tries an absolute name.
    evil.setKey(QStringLiteral("../outside.txt"));
    evil.setFiles({QStringLiteral("../outside.txt"), QStringLiteral("/tmp/x")});
    log.updateItem(&evil);
    QVERIFY(log.save(localRoot() + SynchroLogger::fileName()));

    // An index whose published name climbs out of the root.
    ImageSynchroCentralizer *index = mProject->imageSynchroCentralizer();
    const QString indexPath = index->indexFilePath();
    QString text = QString::fromUtf8(TestSupport::readFile(indexPath));
    const QString first = publishedImages(mProject.get()).first();
    QVERIFY(text.contains(QLatin1Char('"') + first + QLatin1Char('"')));
    // The quotes make the match cover a whole value. From local/ the new name leads to escaped.jpg
    // in the scratch folder, which is where the check below looks for it.
    text.replace(QLatin1Char('"') + first + QLatin1Char('"'), QStringLiteral("\"../escaped.jpg\""));
    QVERIFY(TestSupport::writeFile(indexPath, text.toUtf8()));
    index->rebuildIndex();

    LogCapture capture;
    publish();
    QCOMPARE(TestSupport::readFile(outside), QByteArray("mine"));
    QVERIFY(!QFileInfo::exists(mScratch->filePath(QStringLiteral("escaped.jpg"))));
    QVERIFY(capture.contains(QStringLiteral("../outside.txt"), LogFailure));
}

QTEST_GUILESS_MAIN(TestSynchroEndToEnd)
#include "tst_synchroend2end.moc"
