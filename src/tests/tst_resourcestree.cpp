/*
 * Tests replacing an image's content and cleaning unused images through the images pane of a real
 * project on disk. Before each test a scratch project is built, closed and reopened, then a
 * PanelTreeView is loaded over its images folder. Dialogs are answered by a hook that returns
 * mAnswer and records message box texts in mBoxes, so a test checks both the files and what the
 * user was told. Most tests take the sun.png item from the tree, call replaceFileContent, then
 * compare image, side file and pages with bytes read beforehand. The open project is the shared
 * Project::instance(), so the panel is dropped before it closes.
 */
#include "LocalFolderMarks.h"
#include "ProjectTestHelpers.h"
#include "src/Core/Project/ProjectLocalizationProperties.h"
#include "src/Core/Entities/EntityRefImage.h"
#include "src/Core/Page/PageProperties.h"
#include "src/Elements/BasicProperties/ComponentBackground.h"
#include "src/FrameResourcesExplorer/PanelTreeView.h"
#include "src/FrameResourcesExplorer/ResourcesImporter.h"
#include "src/FrameResourcesExplorer/ResourcesTreeView.h"
#include "src/WebSynchronization/SynchroLogger/RefreshKind.h"
#include "src/common/BasicControls/ButtonSlrc.h"
#include "src/common/BasicControls/ToolBarSlrc.h"
#include "src/common/VirtualTreeView/VFileData.h"
#include "src/common/VirtualTreeView/VirtualBranch.h"
#include "src/common/VirtualTreeView/VirtualStandardItem.h"
#include "src/common/VirtualTreeView/VirtualTreeViewModel.h"
#include "testsupport/ReadOnlyFile.h"
#include "testsupport/SmallDisk.h"
#include "testsupport/TestSupport.h"
#include "widgetry/Widgets/Dialogs/DialogBase.h"
#include "widgetry/Widgets/Dialogs/MessageBoxZarn.h"
#include "zarncommon/Files/FileUtils.h"

#include <QImage>
#include <QMessageBox>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// A scratch project whose two pages show sl_images/sun.png as their background, and the images pane over it.
class TestResourcesTree : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void changeFileResavesPagesAndRehashes();
    void failedReplacementLeavesFileAlone();
    void replacementThatItsPagesCannotFollowIsRefused();
    void replacementIsNotedBeforeAnythingIsWritten_data();
    void replacementIsNotedBeforeAnythingIsWritten();
    void replacementRefusedByAFullDiskLeavesItsPagesAlone();
    void sameContentAgainLeavesItsPagesAlone();
    void sideFileNotWrittenIsSaidWithItsReason();
    void changeFileButtonNeedsOneFile();
    void cleaningAsksThenDeletesUnused();

private:
    QString imagesFolder() const { return Project::instance()->path(Project::ImagesFolder); }
    // The project of two pages in folder, open, and the images pane over it.
    void openProject(const QString &folder);
    QString writeImage(const QString &path, Qt::GlobalColor color);
    QByteArray pageBytes(const QString &key) const;
    quint64 pageVersion(const QString &key) const;

    // Replaced at each init, which deletes the previous test's folder. Files a test makes for
    // itself, such as fresh.png, also go here, outside the project's images folder.
    std::unique_ptr<QTemporaryDir> mScratch;
    std::unique_ptr<PanelTreeView> mPanel;
    // Texts of the message boxes answered since the last clear, in the order they came.
    // openProject clears it, and so do tests that check a second action separately.
    QStringList mBoxes;
    // Returned for each dialog the hook answers, not only for message boxes. openProject sets it
    // back to Ok; a test that needs Yes or No sets it just before the call that asks.
    QMessageBox::StandardButton mAnswer = QMessageBox::Ok;
};

void TestResourcesTree::initTestCase()
{
    // Qt's standard locations then point to test directories, so the run neither reads nor changes
    // the user's own settings and data.
    QStandardPaths::setTestModeEnabled(true);
}

void TestResourcesTree::init()
{
    mScratch = std::make_unique<QTemporaryDir>();
    QVERIFY(mScratch->isValid());
    openProject(mScratch->path() + QStringLiteral("/site/"));
}

// Used by init and again by the test that needs its project on another disk, so it also resets
// mBoxes, mAnswer and the panel. A failing QVERIFY here returns only from this method: a caller
// that has more to do must look at QTest::currentTestFailed(). The folder must end with a slash,
// as names are appended to it directly.
void TestResourcesTree::openProject(const QString &folder)
{
    QVERIFY(QDir().mkpath(folder + QStringLiteral("elements/pages")));
    // A separate Project object only writes the project file; the shared instance then opens that
    // file from disk, as it would an existing project.
    Project record;
    record.localizationProperties()->initDefaultLangs(QStringLiteral("fr"));
    QVERIFY(record.saveNewProject(folder + Project::projectFileName()));
    QVERIFY(Project::instance()->openProject(folder, false));
    Project *project = Project::instance();

    for (const QString &key : {QStringLiteral("pages/a.xml"), QStringLiteral("pages/b.xml")}) {
        const auto page = createPage(project, key);
        QVERIFY(page);
        ComponentBackground *background = page->properties()->background();
        background->setEnabled(true);
        background->setType(ComponentBackground::ImageBackground);
        // The page refers to the image by its key, sl_images/sun.png, while the file itself is
        // written to imagesFolder() further down. This same key finds the item in the tree.
        background->image()->setKey(QStringLiteral("sl_images/sun.png"));
        QVERIFY(page->save(project));
    }
    const QString sun = writeImage(imagesFolder() + QStringLiteral("sun.png"), Qt::yellow);
    // The side file holds the name, virtual folder, title and hash. The hash is taken from the
    // file just written, so the project starts with a side file that matches its image; folder and
    // title get distinctive values so that a test can see them survive a replacement.
    QVERIFY(VFileData(QStringLiteral("sun.png"), QStringLiteral("Holidays/"), QStringLiteral("Sun"), FileUtils::sha1(sun))
                .writeFile(sun));

    // Reopened, the project knows its pages.
    project->closeProject();
    QVERIFY(project->openProject(folder, false));

    mBoxes.clear();
    mAnswer = QMessageBox::Ok;
    // Without an answer from here a dialog would wait for a user and the test would hang. The
    // lambda captures this, so cleanup has to remove it.
    DialogBase::setTestAnswerer([this](QDialog &dialog) {
        if (auto *box = qobject_cast<QMessageBox *>(&dialog)) {
            mBoxes << box->text();
            const QString shots = qEnvironmentVariable("SITELUNE_SCREENSHOTS");
            if (!shots.isEmpty()) {
                // Shown, the box takes the size it has for the user.
                box->show();
                box->grab().save(shots + QStringLiteral("/resources_") + QString::fromLatin1(QTest::currentTestFunction())
                                 + QStringLiteral(".png"));
                box->hide();
            }
        }
        return int(mAnswer);
    });
    // Created once the project is open, because its path comes from the project. The reload fills
    // the tree; until then itemFromKey would have no file to find.
    mPanel = std::make_unique<PanelTreeView>(nullptr, project->path(Project::ImagesFolderName), ResourcesTreeView::Images);
    mPanel->reloadVirtualTreeView();
}

// The panel goes first, while its project is still open; then the hook is removed and the project
// closed. The scratch folder stays until the next init replaces it or the test object is
// destroyed.
void TestResourcesTree::cleanup()
{
    mPanel.reset();
    DialogBase::setTestAnswerer({});
    Project::instance()->closeProject();
}

// Images all have the same size, so the colour is what makes their contents, and therefore their
// hashes, differ: yellow for the first sun.png, blue for its replacement. The path is returned so
// that a call can be used directly as a value.
QString TestResourcesTree::writeImage(const QString &path, Qt::GlobalColor color)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(12, 8, QImage::Format_RGB32);
    image.fill(color);
    image.save(path);
    return path;
}

QByteArray TestResourcesTree::pageBytes(const QString &key) const
{
    return TestSupport::readFile(Project::instance()->path(Project::ElementsFolder) + key);
}

// Reads the page from disk into a fresh object, so it sees the saved version and not one held in
// memory. A page that cannot be opened gives 0.
quint64 TestResourcesTree::pageVersion(const QString &key) const
{
    Page page;
    return page.openByKey(Project::instance(), key) ? page.version() : 0;
}

void TestResourcesTree::changeFileResavesPagesAndRehashes()
{
    // The old content is copied out first, since the replacement overwrites it. The copy serves
    // twice afterwards: to look up the old hash and as a source to import.
    const QString old = mScratch->filePath(QStringLiteral("old.png"));
    QVERIFY(QFile::copy(imagesFolder() + QStringLiteral("sun.png"), old));
    const QString fresh = writeImage(mScratch->filePath(QStringLiteral("fresh.png")), Qt::blue);
    const quint64 versionA = pageVersion(QStringLiteral("pages/a.xml"));
    const quint64 versionB = pageVersion(QStringLiteral("pages/b.xml"));
    // 0 would mean that the page could not be read, and the later comparison with versionA + 1
    // would then say little.
    QVERIFY(versionA > 0);
    QStandardItem *item = mPanel->tree()->treeModel()->itemFromKey(QStringLiteral("sl_images/sun.png"));
    QVERIFY(item);
    QSignalSpy folderChanged(mPanel.get(), &PanelTreeView::virtualFolderChanged);

    QVERIFY(mPanel->replaceFileContent(item, fresh));

    // Exactly one more, so each page is saved once per replacement: a page at version 2 must come
    // back as 3, and 4 would reveal a second save.
    QCOMPARE(pageVersion(QStringLiteral("pages/a.xml")), versionA + 1);
    QCOMPARE(pageVersion(QStringLiteral("pages/b.xml")), versionB + 1);
    QCOMPARE(folderChanged.count(), 1);
    const QString sun = imagesFolder() + QStringLiteral("sun.png");
    QCOMPARE(TestSupport::readFile(sun), TestSupport::readFile(fresh));
    VFileData data;
    // Folder and title must be carried over from the old side file; only the hash follows the new
    // content.
    QVERIFY(data.readFile(sun));
    QCOMPARE(data.folder, QStringLiteral("Holidays/"));
    QCOMPARE(data.title, QStringLiteral("Sun"));
    QCOMPARE(data.sha1, FileUtils::sha1(fresh));
    // The map goes from hash to file name. The new hash must lead to sun.png and the old one must
    // be gone, or an import of the old picture would be matched to a file that no longer holds it.
    const QMultiMap<QString, QString> hashes = mPanel->rootBranch()->hashMap();
    QCOMPARE(hashes.value(FileUtils::sha1(fresh)), QStringLiteral("sun.png"));
    QVERIFY(!hashes.contains(FileUtils::sha1(old)));

    // The old content is no longer taken for this file.
    ResourcesImporter importer;
    QSignalSpy exists(&importer, &ResourcesImporter::resourceAlreadyExists);
    // Imports the old picture under another name. With a stale hash the importer would report it
    // through resourceAlreadyExists; here it must be handled as a new file, old.png.
    importer.importSources(ResourcesImporter::Images, {old}, Project::instance()->path(Project::ResourcesFolder),
                           QStringLiteral("sl_images"));
    QVERIFY(importer.wait(10000));
    QCOMPARE(exists.count(), 0);
    QCOMPARE(importer.handledNames(), QStringList(QStringLiteral("old.png")));
}

void TestResourcesTree::failedReplacementLeavesFileAlone()
{
    const QString sun = imagesFolder() + QStringLiteral("sun.png");
    const QByteArray before = TestSupport::readFile(sun);
    const QByteArray sideBefore = TestSupport::readFile(VFileData::vdataFilePath(sun));
    const QString truncated = mScratch->filePath(QStringLiteral("cut.jpg"));
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(Qt::red);
    // Only the first 40 bytes are kept below, so the file still starts like a JPEG but holds no
    // usable picture. The refusal must leave both the image and its side file as they were.
    QVERIFY(image.save(truncated, "JPEG"));
    // Cut before its size is known.
    QVERIFY(TestSupport::writeFile(truncated, TestSupport::readFile(truncated).left(40)));
    QStandardItem *item = mPanel->tree()->treeModel()->itemFromKey(QStringLiteral("sl_images/sun.png"));

    QVERIFY(!mPanel->replaceFileContent(item, truncated));
    QCOMPARE(TestSupport::readFile(sun), before);
    QCOMPARE(TestSupport::readFile(VFileData::vdataFilePath(sun)), sideBefore);
}

// A page that cannot be saved again would keep the images made from the old content.
void TestResourcesTree::replacementThatItsPagesCannotFollowIsRefused()
{
    const QString sun = imagesFolder() + QStringLiteral("sun.png");
    const QByteArray before = TestSupport::readFile(sun);
    const QByteArray sideBefore = TestSupport::readFile(VFileData::vdataFilePath(sun));
    const QString fresh = writeImage(mScratch->filePath(QStringLiteral("fresh.png")), Qt::blue);
    const QString pageFile = Project::instance()->path(Project::ElementsFolder) + QStringLiteral("pages/b.xml");
    // Only b.xml is locked and a.xml stays writable: one page that cannot follow is enough to
    // refuse the whole replacement. The check on holds() stops the test if the lock has no effect,
    // since the refusal would then not be tested.
    ReadOnlyFile locked(pageFile);
    QVERIFY(locked.holds());
    QStandardItem *item = mPanel->tree()->treeModel()->itemFromKey(QStringLiteral("sl_images/sun.png"));
    QVERIFY(item);

    QVERIFY(!mPanel->replaceFileContent(item, fresh));
    QCOMPARE(TestSupport::readFile(sun), before);
    QCOMPARE(TestSupport::readFile(VFileData::vdataFilePath(sun)), sideBefore);
    QCOMPARE(mBoxes.size(), 1);
    QVERIFY2(mBoxes.first().startsWith(
                 QStringLiteral("The file %1 could not be replaced: ").arg(QDir::toNativeSeparators(sun))),
             qPrintable(mBoxes.first()));
    // The box must name the page that blocks the replacement, not only the image, so the user
    // knows which file to free.
    QVERIFY2(mBoxes.first().contains(QDir::toNativeSeparators(pageFile)), qPrintable(mBoxes.first()));

    // Once the page can be written, the same replacement goes through.
    locked.release();
    mBoxes.clear();
    QVERIFY(mPanel->replaceFileContent(item, fresh));
    QCOMPARE(TestSupport::readFile(sun), TestSupport::readFile(fresh));
    QVERIFY(mBoxes.isEmpty());
}

void TestResourcesTree::replacementIsNotedBeforeAnythingIsWritten_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("image of two pages") << QStringLiteral("sun.png");
    // moon.png does not exist yet: openProject makes only sun.png, and the test creates the other
    // when it finds it absent.
    QTest::newRow("image no page uses") << QStringLiteral("moon.png");
}

// An image's new content is noted in the project's stream of changes before its pages or the
// image are written, whether pages use it or not: a stream that refuses the note leaves the image,
// its side file and the pages byte for byte, and the box names the stream; once the stream takes
// marks again, the same replacement goes through, noted.
void TestResourcesTree::replacementIsNotedBeforeAnythingIsWritten()
{
    QFETCH(QString, name);
    Project *project = Project::instance();
    const QString image = imagesFolder() + name;
    // True only for the moon.png row. The new file gets a side file, so both rows can compare one,
    // and the tree is reloaded so that itemFromKey finds it.
    if (!QFileInfo::exists(image)) {
        writeImage(image, Qt::gray);
        QVERIFY(VFileData(name, QString(), name, FileUtils::sha1(image)).writeFile(image));
        mPanel->reloadVirtualTreeView();
    }
    const QByteArray before = TestSupport::readFile(image);
    const QByteArray sideBefore = TestSupport::readFile(VFileData::vdataFilePath(image));
    const QByteArray pageA = pageBytes(QStringLiteral("pages/a.xml"));
    const QByteArray pageB = pageBytes(QStringLiteral("pages/b.xml"));
    const QString fresh = writeImage(mScratch->filePath(QStringLiteral("fresh.png")), Qt::blue);
    QStandardItem *item = mPanel->tree()->treeModel()->itemFromKey(QStringLiteral("sl_images/") + name);
    QVERIFY(item);
    // Taken after the setup, so marks left by creating and saving the project are not counted
    // below.
    const LocalFolderChanges::Position start = streamEnd(project);
    QVERIFY(!start.isNull());

    {
        // The block limits how long the stream refuses: the replacement inside must fail, the same
        // one after it must succeed. The box is checked inside because the expected text needs
        // refusing.path().
        RefusingStream refusing(project);
        QVERIFY(refusing.holds());
        QVERIFY(!mPanel->replaceFileContent(item, fresh));
        QCOMPARE(mBoxes.size(), 1);
        QVERIFY2(mBoxes.first().startsWith(QStringLiteral("The file %1 could not be replaced: ").arg(QDir::toNativeSeparators(image)))
                     && mBoxes.first().contains(FileUtils::unwrittenFileText(refusing.path(), QString())),
                 qPrintable(mBoxes.first()));
    }
    QCOMPARE(TestSupport::readFile(image), before);
    QCOMPARE(TestSupport::readFile(VFileData::vdataFilePath(image)), sideBefore);
    QCOMPARE(pageBytes(QStringLiteral("pages/a.xml")), pageA);
    QCOMPARE(pageBytes(QStringLiteral("pages/b.xml")), pageB);
    // The refused attempt must leave no mark either, so a reader of the stream never hears of a
    // change that did not happen.
    QCOMPARE(markKindsSince(project, start), QList<int>());

    mBoxes.clear();
    QVERIFY(mPanel->replaceFileContent(item, fresh));
    QVERIFY2(mBoxes.isEmpty(), qPrintable(mBoxes.join(QLatin1Char('\n'))));
    QCOMPARE(TestSupport::readFile(image), TestSupport::readFile(fresh));
    // Asks only that this kind be among the marks, so other marks written during the replacement
    // do not fail the test.
    QVERIFY(markKindsSince(project, start).contains(RefreshByVersion));
}

// A disk with no room refuses the new content before any page is written again: the box names
// the image and the system's reason, and the pages and the image stay byte for byte.
void TestResourcesTree::replacementRefusedByAFullDiskLeavesItsPagesAlone()
{
    // init has already opened a project in the scratch folder. It is closed here so that the
    // shared instance can open the one on the small disk.
    mPanel.reset();
    Project::instance()->closeProject();
    const QString folder = mScratch->path() + QStringLiteral("/disk");
    SmallDisk disk(folder, "1m");
    if (!disk.isMounted())
        QSKIP("a tmpfs cannot be mounted here: the test needs root with CAP_SYS_ADMIN");
    // Closed before its disk goes.
    const auto closed = qScopeGuard([this] {
        // Locals are destroyed in reverse order, so this guard, declared after disk, runs before
        // it on each way out, including a failed check. cleanup then resets an already empty
        // panel.
        mPanel.reset();
        Project::instance()->closeProject();
    });
    openProject(folder + QStringLiteral("/site/"));
    // A failed check inside openProject does not end this test, and going on could use a null
    // panel.
    if (QTest::currentTestFailed())
        return;
    const QString sun = imagesFolder() + QStringLiteral("sun.png");
    const QByteArray before = TestSupport::readFile(sun);
    const QByteArray pageA = pageBytes(QStringLiteral("pages/a.xml"));
    const QByteArray pageB = pageBytes(QStringLiteral("pages/b.xml"));
    const QString fresh = writeImage(mScratch->filePath(QStringLiteral("fresh.png")), Qt::blue);
    QStandardItem *item = mPanel->tree()->treeModel()->itemFromKey(QStringLiteral("sl_images/sun.png"));
    QVERIFY(item);
    // Filled only now, once the project is in place and its bytes are read. fresh.png lies in the
    // scratch folder outside the disk, so the replacement can still read its source.
    QVERIFY(disk.fill(0));

    QVERIFY(!mPanel->replaceFileContent(item, fresh));

    // Comparing the whole list also proves that there was a single box.
    QCOMPARE(mBoxes, QStringList{ResourcesImporter::copyFailureText(fresh, sun, qt_error_string(ENOSPC))});
    QCOMPARE(pageBytes(QStringLiteral("pages/a.xml")), pageA);
    QCOMPARE(pageBytes(QStringLiteral("pages/b.xml")), pageB);
    QCOMPARE(TestSupport::readFile(sun), before);
    // Hidden files are listed too, so a partly written or temporary copy left beside the image
    // would show up. The side file is not in this listing, which is why sun.png is expected alone.
    QCOMPARE(QDir(imagesFolder()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("sun.png")});
}

// The file's own content chosen again: nothing changes, so no page is written again.
void TestResourcesTree::sameContentAgainLeavesItsPagesAlone()
{
    const QString sun = imagesFolder() + QStringLiteral("sun.png");
    const QString same = mScratch->filePath(QStringLiteral("same.png"));
    // Another name with the same bytes: the replacement has to notice that the content is equal,
    // as the path alone would suggest a change.
    QVERIFY(QFile::copy(sun, same));
    const QByteArray pageA = pageBytes(QStringLiteral("pages/a.xml"));
    const QByteArray pageB = pageBytes(QStringLiteral("pages/b.xml"));
    QStandardItem *item = mPanel->tree()->treeModel()->itemFromKey(QStringLiteral("sl_images/sun.png"));
    QVERIFY(item);

    QVERIFY(mPanel->replaceFileContent(item, same));

    QVERIFY(mBoxes.isEmpty());
    QCOMPARE(pageBytes(QStringLiteral("pages/a.xml")), pageA);
    QCOMPARE(pageBytes(QStringLiteral("pages/b.xml")), pageB);
    QCOMPARE(TestSupport::readFile(sun), TestSupport::readFile(same));
    QCOMPARE(QDir(imagesFolder()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("sun.png")});
}

// The content is replaced, but its side file (title, folder, hash) is refused: the side file is
// named with the system's reason, once, and the replacement does not answer as done.
void TestResourcesTree::sideFileNotWrittenIsSaidWithItsReason()
{
    const QString sun = imagesFolder() + QStringLiteral("sun.png");
    const QString side = VFileData::vdataFilePath(sun);
    const QByteArray sideBefore = TestSupport::readFile(side);
    const QString fresh = writeImage(mScratch->filePath(QStringLiteral("fresh.png")), Qt::blue);
    QStandardItem *item = mPanel->tree()->treeModel()->itemFromKey(QStringLiteral("sl_images/sun.png"));
    QVERIFY(item);
    // Only the side file is locked; the image and the pages can be written, so the failure comes
    // after the new content is in place.
    ReadOnlyFile locked(side);
    QVERIFY2(locked.holds(), "the side file could not be made read-only");

    QVERIFY(!mPanel->replaceFileContent(item, fresh));
    locked.release();
    QCOMPARE(TestSupport::readFile(sun), TestSupport::readFile(fresh));
    QCOMPARE(TestSupport::readFile(side), sideBefore);
    QCOMPARE(mBoxes.size(), 1);
    const QString written = FileUtils::unwrittenFileText(side, QString());
    // written is the message without a reason. The box must begin with it and be longer, which
    // shows that a reason follows without fixing its wording, which depends on the system.
    QVERIFY2(mBoxes.first().startsWith(written) && mBoxes.first().size() > written.size(), qPrintable(mBoxes.first()));
    const QString shots = qEnvironmentVariable("SITELUNE_SCREENSHOTS");
    // Runs only when a screenshot folder is set. The box is rebuilt from the recorded text and
    // shown without being executed, so the hook plays no part.
    if (!shots.isEmpty()) {
        MessageBoxZarn box(QMessageBox::Warning, QString(), mBoxes.first(), QMessageBox::Ok);
        box.setTextFormat(Qt::PlainText);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        box.grab().save(shots + QStringLiteral("/replaced_file_side_file_not_written.png"));
    }
}

void TestResourcesTree::changeFileButtonNeedsOneFile()
{
    writeImage(imagesFolder() + QStringLiteral("moon.png"), Qt::gray);
    mPanel->reloadVirtualTreeView();
    ToolBarSlrc toolBar;
    mPanel->fillToolBar(&toolBar, true);
    ResourcesTreeView *tree = mPanel->tree();
    tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    VirtualTreeViewModel *model = tree->treeModel();
    QStandardItem *sun = model->itemFromKey(QStringLiteral("sl_images/sun.png"));
    QStandardItem *moon = model->itemFromKey(QStringLiteral("sl_images/moon.png"));
    QVERIFY(sun && moon);

    // The view shows the model through a proxy, so an item's index must be mapped before it can be
    // selected. Select adds to what is there, hence the clear first.
    auto selectItems = [tree](const QList<QStandardItem *> &items) {
        tree->clearSelection();
        auto *proxy = qobject_cast<QSortFilterProxyModel *>(tree->model());
        for (const QStandardItem *item : items)
            tree->selectionModel()->select(proxy->mapFromSource(item->index()), QItemSelectionModel::Select);
    };
    selectItems({sun, moon});
    mPanel->updateButtons();
    QVERIFY(!mPanel->changeFileButton()->isEnabled());
    // Two rows are selected again, but one is the parent folder. The button counts files and not
    // rows, so it is enabled here and disabled for sun and moon together.
    selectItems({sun, sun->parent()});
    mPanel->updateButtons();
    QVERIFY(mPanel->changeFileButton()->isEnabled());
}

void TestResourcesTree::cleaningAsksThenDeletesUnused()
{
    mPanel->setEditable(true);
    // sun.png is the only image and both pages use it, so there is nothing to remove and a plain
    // message appears instead of a question.
    mPanel->cleanUnusedFiles();
    QCOMPARE(mBoxes, QStringList(QStringLiteral("No unused elements !")));

    const QString moon = writeImage(imagesFolder() + QStringLiteral("moon.png"), Qt::gray);
    const QString star = writeImage(imagesFolder() + QStringLiteral("star.png"), Qt::white);
    // star.png gets a side file with a title and moon.png gets none. The question must therefore
    // show the title Star for one and the file name without its extension, moon, for the other.
    QVERIFY(VFileData(QStringLiteral("star.png"), QString(), QStringLiteral("Star"), QString()).writeFile(star));
    mPanel->reloadVirtualTreeView();
    mBoxes.clear();
    // Answering No must leave the files in place; the same call is then repeated with Yes.
    mAnswer = QMessageBox::No;
    mPanel->cleanUnusedFiles();
    // The question names each file it would remove, where the tree shows it.
    QCOMPARE(mBoxes, QStringList(QString::fromUtf8("Nothing in the project uses these files:\n"
                                                   "\u2022 Images/moon\n"
                                                   "\u2022 Images/Star\n\n"
                                                   "Remove them?")));
    QVERIFY(QFile::exists(moon));

    mAnswer = QMessageBox::Yes;
    mPanel->cleanUnusedFiles();
    QVERIFY(!QFile::exists(moon));
    QVERIFY(!QFile::exists(star));
    // The side file must go with its image, or it would stay behind describing a file that no
    // longer exists.
    QVERIFY(!QFile::exists(VFileData::vdataFilePath(star)));
    QVERIFY(QFile::exists(imagesFolder() + QStringLiteral("sun.png")));
    // The tree is not reloaded here, so cleaning itself must have removed the two items and left
    // sun.png.
    QCOMPARE(mPanel->tree()->fileItemCount(), 1);
}

// Supplies main() with the application object the widgets need. As the Q_OBJECT class is declared
// in a .cpp, its generated moc code has to be included after it.
QTEST_MAIN(TestResourcesTree)
#include "tst_resourcestree.moc"
