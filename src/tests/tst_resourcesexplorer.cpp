/*
 * Runs the explorer widgets, the picker dialog and the image picker button against a real project
 * in a temporary folder and a local HTTP server. The server lasts for the whole run, while init()
 * builds a fresh project before each test and cleanup() closes it. An answerer installed in
 * DialogBase stands in for the user: it records message box texts in mBoxes and returns mAnswer,
 * so a test sets mAnswer before the action that asks. Tests that need more from a dialog install
 * their own answerer, which the next init() replaces. Two atomic flags hold back server replies,
 * so that an import stays running for as long as a test needs it.
 */
#include "fetchwire/Frame/FetchwireInitializer.h"
#include "src/Core/Project/Project.h"
#include "src/Core/Project/ProjectLocalizationProperties.h"
#include "src/FrameResourcesExplorer/FrameResourcesExplorer.h"
#include "src/FrameResourcesExplorer/IconView.h"
#include "src/FrameResourcesExplorer/ImagePickerButtonSL.h"
#include "src/FrameResourcesExplorer/ListView.h"
#include "src/FrameResourcesExplorer/PanelTreeView.h"
#include "src/FrameResourcesExplorer/ResourcesImporter.h"
#include "src/FrameResourcesExplorer/ResourcesDialogExplorer.h"
#include "src/FrameResourcesExplorer/ResourcesTreeView.h"
#include "src/FrameResourcesExplorer/SortProxyPreviewModel.h"
#include "src/FrameResourcesExplorer/UserSettingsFrameResourcesExplorer.h"
#include "src/FrameResourcesExplorer/WidgetResourcesExplorer.h"
#include "src/common/BasicControls/ButtonSlrc.h"
#include "src/common/VirtualTreeView/VFileData.h"
#include "src/common/VirtualTreeView/VirtualStandardItem.h"
#include "src/common/VirtualTreeView/VirtualTreeViewModel.h"
#include "testsupport/LoopbackServing.h"
#include "testsupport/SmallDisk.h"
#include "testsupport/TestSupport.h"
#include "widgetry/Widgets/Dialogs/DialogBase.h"
#include "zarncommon/Files/FileUtils.h"

#include <QDialogButtonBox>
#include <QDirIterator>
#include <QBuffer>
#include <QImage>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <memory>

// A scratch project whose images folder holds a.png, b.png and c.png in the virtual folder
// "Holidays" and top.png at the top, seen through the explorer, its frame and the picker.
class TestResourcesExplorer : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test finds these four by name: the first two run once around the whole run, init() and
    // cleanup() around each test function and each of its data rows.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void previewSelectionGivesKeysInOrder();
    void folderSelectionDisablesOk();
    void acceptNeedsSelection();
    void imagesExplorerRefusesTextFiles();
    void droppedWebImageIsImported();
    // A slot ending in _data fills a table, and the slot of the same name without the ending then
    // runs once per row.
    void importOrReplacementOnAFullDiskIsSaid_data();
    void importOrReplacementOnAFullDiskIsSaid();
    void stoppingImportAsks();
    void pickerDoubleClickOnAFolderKeepsTheImport();
    void pickerAsksBeforeStoppingAnImport_data();
    void pickerAsksBeforeStoppingAnImport();
    void restoredIconSize_data();
    void restoredIconSize();
    void savedSettingsRoundTrip();
    void pickerRemembersItsView();
    void pickerButtonStartsAtSerialisableKey();
    void pickerButtonRemove();

private:
    // Needs an open project. Callers append a file name directly, so they rely on the path ending
    // with a separator.
    QString imagesFolder() const { return Project::instance()->path(Project::ImagesFolder); }
    void writeImage(const QString &name, const QString &folder, Qt::GlobalColor color);
    QModelIndex previewIndex(ListView *preview, const QString &name) const;

    // Replaced in init(), which deletes the previous test's folder. The folder thus outlives
    // cleanup(), where the project is closed.
    std::unique_ptr<QTemporaryDir> mScratch;
    // Texts of the message boxes in the order they came, emptied by init().
    QStringList mBoxes;
    // Returned by the shared answerer for whatever dialog asks, message box or not.
    QMessageBox::StandardButton mAnswer = QMessageBox::No;
    // The handlers run on the server's worker threads, so what they share with the tests is either
    // atomic or fixed before the start.
    httplib::Server mServer;
    LoopbackServing mServing;
    // Ends the waiting loops of the handlers. It is set once, after the last test, and not reset.
    std::atomic<bool> mReleased{false};
    // Holds /gate.png back while false. It keeps its value between tests, so a test that needs the
    // gate shut has to shut it first.
    std::atomic<bool> mGateOpen{false};
    // Filled before the server starts and only read afterwards, so the handlers need no lock.
    QByteArray mPng;
    int mPort = -1;
};

// Prepares the picture and registers the routes before the server starts, so that no request can
// come in ahead of its handler.
void TestResourcesExplorer::initTestCase()
{
    // Sends the standard paths to test locations, which keeps the settings of the person running
    // the tests out of reach. It has to come before the first lookup of such a path.
    QStandardPaths::setTestModeEnabled(true);
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    // The buffer writes straight into the member, so the encoded bytes remain when the buffer
    // goes.
    QBuffer buffer(&mPng);
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(image.save(&buffer, "PNG"));
    mServer.Get("/x/photo.png", [this](const httplib::Request &, httplib::Response &response) {
        response.set_content(mPng.constData(), size_t(mPng.size()), "image/png");
    });
    // Never answers until the test ends.
    mServer.Get("/hang.png", [this](const httplib::Request &, httplib::Response &response) {
        // The flag is polled every 20 ms, so a held handler returns at most about that long after
        // the release.
        while (!mReleased)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        response.status = 404;
    });
    // Answers once the test opens the gate.
    mServer.Get("/gate.png", [this](const httplib::Request &, httplib::Response &response) {
        // The release flag ends this wait too: a test that fails before it opens the gate cannot
        // leave the handler looping at the end of the run.
        while (!mGateOpen && !mReleased)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        response.set_content(mPng.constData(), size_t(mPng.size()), "image/png");
    });
    mPort = mServing.start(mServer);
    QVERIFY(mPort > 0);
}

void TestResourcesExplorer::cleanupTestCase()
{
    // Comes before the stop, because a handler still looping would keep its worker thread busy.
    mReleased = true;
    mServing.stop();
}

// A local Project writes the project file and the shared instance then opens it, so every test
// starts from a project loaded from disk.
void TestResourcesExplorer::init()
{
    mScratch = std::make_unique<QTemporaryDir>();
    QVERIFY(mScratch->isValid());
    const QString folder = mScratch->path() + QStringLiteral("/site/");
    // Also creates the site folder itself, which the project file is saved into.
    QVERIFY(QDir().mkpath(folder + QStringLiteral("elements/pages")));
    Project record;
    record.localizationProperties()->initDefaultLangs(QStringLiteral("fr"));
    QVERIFY(record.saveNewProject(folder + Project::projectFileName()));
    QVERIFY(Project::instance()->openProject(folder, false));
    // Each picture has its own colour and so its own hash; equal pictures would count as
    // duplicates of each other.
    writeImage(QStringLiteral("a.png"), QStringLiteral("Holidays/"), Qt::red);
    writeImage(QStringLiteral("b.png"), QStringLiteral("Holidays/"), Qt::green);
    writeImage(QStringLiteral("c.png"), QStringLiteral("Holidays/"), Qt::blue);
    writeImage(QStringLiteral("top.png"), QString(), Qt::yellow);

    mBoxes.clear();
    // With No as the default, a question a test did not expect leaves a running import alone.
    mAnswer = QMessageBox::No;
    DialogBase::setTestAnswerer([this](QDialog &dialog) {
        if (auto *box = qobject_cast<QMessageBox *>(&dialog)) {
            mBoxes << box->text();
            // When this variable names a folder, each message box is also saved there as a
            // picture.
            const QString shots = qEnvironmentVariable("SITELUNE_SCREENSHOTS");
            if (!shots.isEmpty()) {
                // Shown, the box takes the size it has for the user.
                box->show();
                // Runs of other characters become one underscore: "images, add files from disk"
                // gives "images_add_files_from_disk". A test without data rows has an empty tag.
                const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(QRegularExpression(QStringLiteral("\\W+")), QStringLiteral("_"));
                // The name comes from the function and the tag, so a second box in the same row
                // replaces the first picture.
                box->grab().save(shots + QStringLiteral("/resourcesexplorer_") + QString::fromLatin1(QTest::currentTestFunction())
                                 + QLatin1Char('_') + tag + QStringLiteral(".png"));
                box->hide();
            }
        }
        return int(mAnswer);
    });
}

// The answerer holds a pointer to this object and is removed first. The project is closed while
// its folder still exists.
void TestResourcesExplorer::cleanup()
{
    DialogBase::setTestAnswerer({});
    Project::instance()->closeProject();
}

// Stores a picture directly in the images folder and writes its side file. The virtual folder
// exists only in that side file: "Holidays/" with a.png makes no folder on disk.
void TestResourcesExplorer::writeImage(const QString &name, const QString &folder, Qt::GlobalColor color)
{
    // QImage::save() creates no folders, so the images folder has to exist before it.
    QDir().mkpath(imagesFolder());
    const QString path = imagesFolder() + name;
    QImage image(24, 16, QImage::Format_RGB32);
    image.fill(color);
    // A failing check leaves only this helper: the caller runs on, with the test already marked as
    // failed.
    QVERIFY(image.save(path));
    // The hash is taken from the file on disk, so the picture must be saved first.
    QVERIFY(VFileData(name, folder, QFileInfo(name).completeBaseName(), FileUtils::sha1(path)).writeFile(path));
}

// Looks through the first column from the first row for the exact text and stops at one hit. The
// index belongs to the proxy model, as the icon view's selection needs; a name that is not found
// gives an invalid index.
QModelIndex TestResourcesExplorer::previewIndex(ListView *preview, const QString &name) const
{
    const QModelIndexList found =
        preview->proxyModel()->match(preview->proxyModel()->index(0, 0), Qt::DisplayRole, name, 1, Qt::MatchExactly);
    return found.value(0);
}

// The order in which files are selected in the preview must reach the caller of the picker, while
// the tree only has to show the same set.
void TestResourcesExplorer::previewSelectionGivesKeysInOrder()
{
    ResourcesDialogExplorer picker(nullptr, ResourcesTreeView::Images);
    WidgetResourcesExplorer *explorer = picker.explorer();
    // Making one file current fills the preview with its folder: the three pictures of "Holidays",
    // without top.png.
    explorer->setCurrentItem(QStringLiteral("sl_images/a.png"));
    ListView *preview = explorer->preview();
    QCOMPARE(preview->proxyModel()->rowCount(), 3);

    QItemSelectionModel *selection = preview->iconView()->selectionModel();
    // Making a.png current may have selected it, which would put it ahead of c.png below.
    selection->clearSelection();
    // Not in alphabetical order on purpose: a result sorted by name would fail the comparison.
    for (const QString &name : {QStringLiteral("c.png"), QStringLiteral("a.png"), QStringLiteral("b.png")})
        selection->select(previewIndex(preview, name), QItemSelectionModel::Select);

    const QStringList expected{QStringLiteral("sl_images/c.png"), QStringLiteral("sl_images/a.png"),
                               QStringLiteral("sl_images/b.png")};
    QCOMPARE(picker.selectedFiles(), expected);
    QCOMPARE(picker.selectedFile(), expected.first());
    // Sorted on both sides, because the order of the tree's selection does not matter here.
    QStringList inTree;
    for (const QStandardItem *item : explorer->panel()->tree()->selectedStandardItems())
        inTree << VirtualStandardItem::filePath(item);
    inTree.sort();
    QStringList sorted = expected;
    sorted.sort();
    QCOMPARE(inTree, sorted);
    QVERIFY(picker.buttonBox()->button(QDialogButtonBox::Ok)->isEnabled());

    // A double-click in the preview with a selection accepts.
    QSignalSpy accepted(&picker, &QDialog::accepted);
    emit preview->doubleClicked();
    QCOMPARE(accepted.count(), 1);
}

// Starts from a selected file with OK enabled, so the later checks show a change made by selecting
// the folder and not a state the picker opened with.
void TestResourcesExplorer::folderSelectionDisablesOk()
{
    ResourcesDialogExplorer picker(nullptr, ResourcesTreeView::Images);
    WidgetResourcesExplorer *explorer = picker.explorer();
    explorer->setCurrentItem(QStringLiteral("sl_images/top.png"));
    QCOMPARE(picker.selectedFiles(), QStringList{QStringLiteral("sl_images/top.png")});
    QVERIFY(picker.buttonBox()->button(QDialogButtonBox::Ok)->isEnabled());

    // The test has no key for the virtual folder, so it reaches it as the parent of a file inside.
    QStandardItem *folder = explorer->panel()->tree()->treeModel()->itemFromKey(QStringLiteral("sl_images/a.png"))->parent();
    QVERIFY(VirtualStandardItem::isFolder(folder));
    explorer->panel()->tree()->selectIndex(folder->index());

    QVERIFY(picker.selectedFiles().isEmpty());
    QVERIFY(!picker.buttonBox()->button(QDialogButtonBox::Ok)->isEnabled());
}

// Calling accept() goes past the disabled OK button, so the picker has to refuse by itself. The
// preview's double-click must be refused as well.
void TestResourcesExplorer::acceptNeedsSelection()
{
    ResourcesDialogExplorer picker(nullptr, ResourcesTreeView::Images);
    // Makes the starting state certain, whatever the picker selects when it opens.
    picker.explorer()->panel()->clearSelection();
    QVERIFY(picker.selectedFiles().isEmpty());
    QSignalSpy accepted(&picker, &QDialog::accepted);
    picker.accept();
    emit picker.explorer()->preview()->doubleClicked();
    QCOMPARE(accepted.count(), 0);
}

// The same text file is offered to both kinds of explorer, which shows that the refusal comes from
// the kind and not from the way the event is built.
void TestResourcesExplorer::imagesExplorerRefusesTextFiles()
{
    const QString text = mScratch->filePath(QStringLiteral("notes.txt"));
    QFile file(text);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("notes");
    file.close();
    const QString image = imagesFolder() + QStringLiteral("a.png");

    WidgetResourcesExplorer images(nullptr, ResourcesTreeView::Images);
    WidgetResourcesExplorer files(nullptr, ResourcesTreeView::Files);
    auto accepts = [](QWidget *target, const QString &path) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        QDragEnterEvent event(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // Starts as refused, so a true result can only come from the widget. sendEvent() delivers
        // at once, which lets the mime data live on the stack.
        event.setAccepted(false);
        QCoreApplication::sendEvent(target, &event);
        return event.isAccepted();
    };
    QVERIFY(!accepts(&images, text));
    QVERIFY(accepts(&images, image));
    QVERIFY(accepts(&files, text));
}

void TestResourcesExplorer::droppedWebImageIsImported()
{
    WidgetResourcesExplorer explorer(nullptr, ResourcesTreeView::Images);
    // Set up before the drop, so that even a very quick import cannot finish unseen.
    QSignalSpy finished(explorer.panel()->importer(), &ResourcesImporter::importFinished);
    QMimeData data;
    data.setUrls({QUrl(QStringLiteral("http://127.0.0.1:%1/x/photo.png").arg(mPort))});
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    drop.setAccepted(false);
    QCoreApplication::sendEvent(&explorer, &drop);
    // The drop is answered at once, while the download goes on behind it and is awaited through
    // its signal.
    QVERIFY(drop.isAccepted());
    QVERIFY(finished.wait(5000));
    // Byte for byte what the server sent, so the small picture was stored without being encoded
    // again.
    QCOMPARE(TestSupport::readFile(imagesFolder() + QStringLiteral("photo.png")), mPng);
    QVERIFY(explorer.panel()->tree()->treeModel()->itemFromKey(QStringLiteral("sl_images/photo.png")));
}

void TestResourcesExplorer::importOrReplacementOnAFullDiskIsSaid_data()
{
    // The kind travels as an int, which a test table holds without registering the enum, and is
    // cast back where the explorer is built.
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("replace");
    QTest::newRow("images, add files from disk") << int(ResourcesTreeView::Images) << false;
    QTest::newRow("files, add files from disk") << int(ResourcesTreeView::Files) << false;
    QTest::newRow("images, replace file content") << int(ResourcesTreeView::Images) << true;
    QTest::newRow("files, replace file content") << int(ResourcesTreeView::Files) << true;
}

// The resources' disk has no room: the box names the file and the system's reason, and the
// disk holds what it held, no part of a copy beside it.
void TestResourcesExplorer::importOrReplacementOnAFullDiskIsSaid()
{
    QFETCH(int, kind);
    QFETCH(bool, replace);
    const bool images = kind == ResourcesTreeView::Images;
    const QString resources = Project::instance()->path(Project::ResourcesFolder);
    // The small disk is mounted over the resources folder of the open project, so the program
    // writes to it without knowing.
    SmallDisk disk(resources, "1m");
    if (!disk.isMounted())
        QSKIP("a tmpfs cannot be mounted here: the test needs root with CAP_SYS_ADMIN");
    // The mount hides what init() wrote below it, so the files to be replaced are written again on
    // the small disk, along with their side files.
    writeImage(QStringLiteral("top.png"), QString(), Qt::yellow);
    const QString filesFolder = Project::instance()->path(Project::FilesFolder);
    QVERIFY(TestSupport::writeFile(filesFolder + QStringLiteral("notes.txt"), "the notes as they were"));
    QVERIFY(VFileData(QStringLiteral("notes.txt"), QString(), QStringLiteral("notes"),
                      FileUtils::sha1(filesFolder + QStringLiteral("notes.txt")))
                .writeFile(filesFolder + QStringLiteral("notes.txt")));
    // A source that fits in a file's buffer: the disk refuses it only at its last flush.
    const QString source = mScratch->path() + (images ? QStringLiteral("/Lighthouse.png") : QStringLiteral("/Walk.txt"));
    // The source lies beside the project folder and not on the small disk, so it can still be
    // written and read in full.
    if (images) {
        QImage picture(60, 40, QImage::Format_RGB32);
        picture.fill(Qt::cyan);
        QVERIFY(picture.save(source));
    } else {
        QVERIFY(TestSupport::writeFile(source, QByteArray(12 * 1024, 'w')));
    }
    // One "path=hash" entry for each thing on the disk, hidden ones and subfolders included, so an
    // added, removed or changed file shows. Sorted, because QDirIterator promises no order.
    const auto snapshot = [&resources]() {
        QStringList entries;
        QDirIterator it(resources, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            entries << path + QLatin1Char('=') + FileUtils::sha1(path);
        }
        entries.sort();
        return entries;
    };
    // Filled after the files above are written and before the snapshot, so whatever the filling
    // leaves on the disk is part of both snapshots.
    QVERIFY(disk.fill(0));
    const QStringList before = snapshot();

    WidgetResourcesExplorer explorer(nullptr, ResourcesTreeView::Kind(kind));
    PanelTreeView *panel = explorer.panel();
    // A replacement reports failure through its return value, an import through a signal once it
    // is over; both must end in one box.
    if (replace) {
        const QString key = images ? QStringLiteral("sl_images/top.png") : QStringLiteral("sl_files/notes.txt");
        QStandardItem *item = panel->tree()->treeModel()->itemFromKey(key);
        QVERIFY(item);
        QVERIFY(!panel->replaceFileContent(item, source));
    } else {
        QSignalSpy finished(panel->importer(), &ResourcesImporter::importFinished);
        panel->importFiles({source});
        QVERIFY(finished.wait(10000));
    }

    // The box may come only after importFinished, through the event loop, so the check is repeated
    // until it is there.
    QTRY_COMPARE(mBoxes.size(), 1);
    QVERIFY2(mBoxes.first().contains(QDir::toNativeSeparators(source)), qPrintable(mBoxes.first()));
    // Built from the error code and not written out, so the check follows the system's own wording
    // and language.
    QVERIFY2(mBoxes.first().contains(qt_error_string(ENOSPC)), qPrintable(mBoxes.first()));
    if (!replace)
        QVERIFY2(mBoxes.first().startsWith(QStringLiteral("No file could be imported:\n")), qPrintable(mBoxes.first()));
    QCOMPARE(snapshot(), before);
}

// The server never answers /hang.png, so the import cannot end by itself between the two attempts
// to close: any end comes from the answer given.
void TestResourcesExplorer::stoppingImportAsks()
{
    FrameResourcesExplorer frame(nullptr, ResourcesTreeView::Images, QStringLiteral("Images"));
    PanelTreeView *panel = frame.explorer()->panel();
    panel->importFiles({QStringLiteral("http://127.0.0.1:%1/hang.png").arg(mPort)});
    QVERIFY(panel->isImporting());
    QSignalSpy accepted(&frame, &QDialog::accepted);

    mAnswer = QMessageBox::No;
    frame.accept();
    QCOMPARE(mBoxes, QStringList{QStringLiteral("Are you sure you want stop loading images ?")});
    QCOMPARE(accepted.count(), 0);
    QVERIFY(panel->isImporting());

    mAnswer = QMessageBox::Yes;
    QElapsedTimer timer;
    timer.start();
    // The server still holds the request, so this returns in time only if the download is aborted
    // on the client's side.
    frame.accept();
    QVERIFY2(timer.elapsed() < 5000, "stopping a hanging download took too long");
    QVERIFY(!panel->isImporting());
    QCOMPARE(accepted.count(), 1);
    QVERIFY(!QFile::exists(imagesFolder() + QStringLiteral("hang.png")));
}

// A double click on a folder of the picker's tree while files are imported opens the folder;
// the import goes on to its last file.
void TestResourcesExplorer::pickerDoubleClickOnAFolderKeepsTheImport()
{
    QStringList sources;
    for (const QString &name : {QStringLiteral("first"), QStringLiteral("last")}) {
        QImage image(30, 10, QImage::Format_RGB32);
        // Different colours, or the second picture would be reported as already present and
        // last.png never stored.
        image.fill(name == QLatin1String("first") ? Qt::magenta : Qt::cyan);
        const QString path = mScratch->filePath(name + QStringLiteral(".png"));
        QVERIFY(image.save(path));
        sources << path;
    }
    // Gives first.png, gate.png, last.png. The import stands at the second source with one still
    // to come, so an import cut short would show as a missing last.png.
    sources.insert(1, QStringLiteral("http://127.0.0.1:%1/gate.png").arg(mPort));

    ResourcesDialogExplorer picker(nullptr, ResourcesTreeView::Images);
    // Shown for real, since the test later checks that the picker is still visible.
    picker.show();
    QVERIFY(QTest::qWaitForWindowExposed(&picker));
    PanelTreeView *panel = picker.explorer()->panel();
    ResourcesTreeView *tree = panel->tree();
    QSignalSpy finished(panel->importer(), &ResourcesImporter::importFinished);
    QSignalSpy accepted(&picker, &QDialog::accepted);
    mGateOpen = false;
    panel->importFiles(sources);
    QVERIFY(panel->isImporting());

    QStandardItem *folder = tree->treeModel()->itemFromKey(QStringLiteral("sl_images/a.png"))->parent();
    QVERIFY(VirtualStandardItem::isFolder(folder));
    auto *proxy = qobject_cast<QSortFilterProxyModel *>(tree->model());
    // The view speaks in indexes of the model it shows. With a sorting proxy in between, the
    // folder's own index has to be mapped first.
    const QModelIndex shown = proxy ? proxy->mapFromSource(folder->index()) : folder->index();
    QList<QStandardItem *> doubleClicked;
    connect(picker.explorer(), QOverload<VirtualStandardItem *>::of(&WidgetResourcesExplorer::doubleClicked), this,
            [&doubleClicked](VirtualStandardItem *item) { doubleClicked << item; });
    // The double click's press selects the folder, then the view tells of the double click.
    tree->selectIndex(folder->index());
    // The qualified name picks the signal of the base view, which carries an index, as a real
    // double-click would send it.
    emit tree->QAbstractItemView::doubleClicked(shown);

    QCOMPARE(doubleClicked, QList<QStandardItem *>{folder});
    QVERIFY(panel->isImporting());
    QVERIFY(picker.isVisible());
    QCOMPARE(accepted.count(), 0);
    QCOMPARE(mBoxes, QStringList());

    // The import can now get past the second source, and the files are checked once it has ended.
    mGateOpen = true;
    QVERIFY(finished.wait(10000));
    for (const QString &name : {QStringLiteral("first.png"), QStringLiteral("gate.png"), QStringLiteral("last.png")})
        QVERIFY2(QFile::exists(imagesFolder() + name), qPrintable(name));
}

void TestResourcesExplorer::pickerAsksBeforeStoppingAnImport_data()
{
    QTest::addColumn<bool>("accepting");
    QTest::newRow("ok") << true;
    QTest::newRow("cancel") << false;
}

// OK and Cancel while an import runs ask first; No keeps the picker and the import.
void TestResourcesExplorer::pickerAsksBeforeStoppingAnImport()
{
    QFETCH(bool, accepting);
    ResourcesDialogExplorer picker(nullptr, ResourcesTreeView::Images);
    // With nothing selected OK would be disabled, and click() on a disabled button does nothing.
    picker.explorer()->setCurrentItem(QStringLiteral("sl_images/top.png"));
    QCOMPARE(picker.selectedFile(), QStringLiteral("sl_images/top.png"));
    PanelTreeView *panel = picker.explorer()->panel();
    panel->importFiles({QStringLiteral("http://127.0.0.1:%1/hang.png").arg(mPort)});
    QVERIFY(panel->isImporting());
    // Sent for OK and Cancel alike, so one spy serves both rows; the dialog's result then tells
    // them apart.
    QSignalSpy finished(&picker, &QDialog::finished);
    const auto close = [&picker, accepting] {
        if (accepting)
            picker.buttonBox()->button(QDialogButtonBox::Ok)->click();
        else
            picker.buttonBox()->button(QDialogButtonBox::Cancel)->click();
    };

    mAnswer = QMessageBox::No;
    close();
    QCOMPARE(mBoxes, QStringList{QStringLiteral("Are you sure you want stop loading images ?")});
    QCOMPARE(finished.count(), 0);
    QVERIFY(panel->isImporting());

    mAnswer = QMessageBox::Yes;
    close();
    // The second attempt asks again: the earlier No is not remembered.
    QCOMPARE(mBoxes.size(), 2);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(picker.result(), int(accepting ? QDialog::Accepted : QDialog::Rejected));
    QVERIFY(!panel->isImporting());
    QVERIFY(!QFile::exists(imagesFolder() + QStringLiteral("hang.png")));
}

// An unset size (-1) and one that is too small (60) both come out as 80, while 180 is kept as
// stored.
void TestResourcesExplorer::restoredIconSize_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("shown");
    QTest::newRow("default") << -1 << 80;
    QTest::newRow("small") << 60 << 80;
    QTest::newRow("large") << 180 << 180;
}

void TestResourcesExplorer::restoredIconSize()
{
    QFETCH(int, stored);
    QFETCH(int, shown);
    ResourcesDialogExplorer picker(nullptr, ResourcesTreeView::Images);
    UserSettingsFrameResourcesExplorer settings;
    settings.iconSize = stored;
    // Set along with the size, so each row also checks that the display type is restored next to a
    // corrected size.
    settings.typeDisplay = 1;
    settings.restoreGeometry(&picker);
    QCOMPARE(picker.explorer()->previewIconSize(), shown);
    QCOMPARE(picker.explorer()->previewDisplay(), 1);
}

void TestResourcesExplorer::savedSettingsRoundTrip()
{
    FrameResourcesExplorer frame(nullptr, ResourcesTreeView::Images, QStringLiteral("Images"));
    frame.resize(900, 600);
    // The splitter fits these sizes to the room it has, so the check below compares with what it
    // reports and not with 250 and 600.
    frame.explorer()->splitter()->setSizes({250, 600});
    frame.explorer()->setPreviewIconSize(150);
    frame.explorer()->setPreviewDisplay(1);
    UserSettingsFrameResourcesExplorer settings;
    settings.saveGeometry(&frame);
    QCOMPARE(settings.iconSize, 150);
    QCOMPARE(settings.typeDisplay, 1);
    QCOMPARE(settings.splitter, frame.explorer()->splitter()->sizes());

    const QString text = settings.toString();
    // The key names are part of the stored text, so they are checked by name and not only through
    // the round trip.
    for (const char *key : {"splitter", "type_display", "icon_size"})
        QVERIFY2(text.contains(QLatin1String(key)), key);
    UserSettingsFrameResourcesExplorer copy;
    copy.fromString(text);
    QCOMPARE(copy.iconSize, 150);
    QCOMPARE(copy.typeDisplay, 1);
    QCOMPARE(copy.splitter, settings.splitter);

    // Any other window is left alone.
    QWidget other;
    copy.saveGeometry(&other);
    copy.restoreGeometry(&other);
    QCOMPARE(copy.iconSize, 150);
}

// The answerer runs once per picker: it notes the view it finds, then changes it. The values noted
// from the second picker overwrite the first ones, so the checks see what was remembered.
void TestResourcesExplorer::pickerRemembersItsView()
{
    // Neither starting value can pass the checks, so an answerer that never ran would show.
    int shownSize = 0;
    int shownDisplay = -1;
    DialogBase::setTestAnswerer([&](QDialog &dialog) {
        auto *picker = qobject_cast<ResourcesDialogExplorer *>(&dialog);
        if (!picker)
            return int(QDialog::Rejected);
        shownSize = picker->explorer()->previewIconSize();
        shownDisplay = picker->explorer()->previewDisplay();
        picker->explorer()->setPreviewIconSize(170);
        picker->explorer()->setPreviewDisplay(1);
        // Rejected on purpose: the view has to be remembered even when nothing is chosen.
        return int(QDialog::Rejected);
    });
    {
        // The inner scope destroys the first picker before the second is built, so its view has
        // been saved by then, whether on closing or on destruction.
        ResourcesDialogExplorer picker(nullptr, ResourcesTreeView::Images);
        picker.exec();
    }
    ResourcesDialogExplorer again(nullptr, ResourcesTreeView::Images);
    again.exec();
    QCOMPARE(shownSize, 170);
    QCOMPARE(shownDisplay, 1);
}

void TestResourcesExplorer::pickerButtonStartsAtSerialisableKey()
{
    ImagePickerButtonSL button;
    // Only the serialisable image gets a key, so a picker that opens at b.png must have taken its
    // start from there.
    button.imageSerializable().setKey(QStringLiteral("sl_images/b.png"));
    QString current;
    DialogBase::setTestAnswerer([&current](QDialog &dialog) {
        auto *picker = qobject_cast<ResourcesDialogExplorer *>(&dialog);
        if (!picker)
            return int(QDialog::Rejected);
        // Lets work queued while the picker opens run before its current item is read.
        QCoreApplication::processEvents();
        current = VirtualStandardItem::filePath(picker->explorer()->panel()->tree()->currentStandardItem());
        picker->explorer()->setCurrentItem(QStringLiteral("sl_images/c.png"));
        return int(QDialog::Accepted);
    });
    // Both signals write to one list, so their order is checked too: the reference first, then the
    // serialisable image.
    QStringList told;
    connect(&button, QOverload<const EntityRefImage &>::of(&ImagePickerButtonSL::modified), this,
            [&told](const EntityRefImage &ref) { told << QStringLiteral("ref ") + ref.key(); });
    connect(&button, QOverload<const EntitySerializableImage &>::of(&ImagePickerButtonSL::modified), this,
            [&told](const EntitySerializableImage &ref) { told << QStringLiteral("serialisable ") + ref.key(); });
    QSignalSpy selected(&button, &AbstractImagePickerButton::fileSelected);

    QVERIFY(button.getImage());

    QCOMPARE(current, QStringLiteral("sl_images/b.png"));
    QCOMPARE(button.imageRef().key(), QStringLiteral("sl_images/c.png"));
    QCOMPARE(button.imageSerializable().key(), QStringLiteral("sl_images/c.png"));
    QCOMPARE(button.imagePath(), QStringLiteral("sl_images/c.png"));
    const QStringList expected{QStringLiteral("ref sl_images/c.png"), QStringLiteral("serialisable sl_images/c.png")};
    QCOMPARE(told, expected);
    QCOMPARE(selected.count(), 1);
    // The key already holds the images folder's name, so the root is the folder above it and ends
    // with a separator.
    QCOMPARE(button.rootFolder() + button.imagePath(), imagesFolder() + QStringLiteral("c.png"));

    // A picker closed without choosing changes nothing.
    DialogBase::setTestAnswerer([](QDialog &) { return int(QDialog::Rejected); });
    QVERIFY(!button.getImage());
    QCOMPARE(button.imageRef().key(), QStringLiteral("sl_images/c.png"));
    QCOMPARE(told, expected);
}

// Setting a reference from code is silent, while removing the image clears both keys and tells of
// it once.
void TestResourcesExplorer::pickerButtonRemove()
{
    ImagePickerButtonSL button;
    EntityRefImage ref;
    ref.setKey(QStringLiteral("sl_images/a.png"));
    int refs = 0;
    connect(&button, QOverload<const EntityRefImage &>::of(&ImagePickerButtonSL::modified), this, [&refs] { ++refs; });
    QSignalSpy plain(&button, QOverload<>::of(&AbstractImagePickerButton::modified));
    button.setImageRef(ref);
    QCOMPARE(button.imagePath(), QStringLiteral("sl_images/a.png"));
    QCOMPARE(refs, 0);
    QCOMPARE(plain.count(), 0);

    button.imageSerializable().setKey(QStringLiteral("sl_images/a.png"));
    // Stands for the user's click on the remove control.
    emit button.removeImageClicked();
    QVERIFY(button.imageRef().key().isEmpty());
    QVERIFY(button.imageSerializable().key().isEmpty());
    QCOMPARE(refs, 1);
}

int main(int argc, char *argv[])
{
    // libcurl is initialised before the application, as in the program.
    FetchwireInitializer curl;
    // Widgets need a full QApplication. Locals are destroyed in reverse order, so libcurl is shut
    // down last.
    QApplication app(argc, argv);
    TestResourcesExplorer test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_resourcesexplorer.moc"
