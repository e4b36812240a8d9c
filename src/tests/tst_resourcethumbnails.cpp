/*
 * Loads thumbnails through ImageIconViewThread from files written into a temporary folder, and
 * checks how ListView sorts, caches, selects and switches its previews. The loader's worker
 * decodes in its own thread and its answers reach the test through queued events, so a test waits
 * for the thread and then processes events before it looks at the results. initTestCase sets the
 * shared folder path that writeImage and the loaders use. The view tests compare with exact
 * numbers, so a changed layout or cache rule shows here.
 */
#include "src/FrameResourcesExplorer/ImageAsyncLoadingInfos.h"
#include "src/FrameResourcesExplorer/DelegateItemPreview.h"
#include "src/FrameResourcesExplorer/IconView.h"
#include "src/FrameResourcesExplorer/ImageIconViewThread.h"
#include "src/FrameResourcesExplorer/ListView.h"
#include "src/FrameResourcesExplorer/ModelImagePreview.h"
#include "src/FrameResourcesExplorer/SortProxyPreviewModel.h"
#include "src/FrameResourcesExplorer/TableView.h"
#include "src/common/BasicControls/ToolBarSlrc.h"
#include "testsupport/TestSupport.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using ResourcesExplorer::ImageAsyncLoadingInfos;
using ResourcesExplorer::ImageIconViewThread;

namespace {

// A loader whose worker takes nothing until it is stopped, so the queue can be looked at.
class HeldLoader : public ImageIconViewThread
{
protected:
    // The base class's run is not called, so nothing takes requests from the queue; the loop ends
    // within about 5 ms of an interruption request.
    void run() override
    {
        while (!isInterruptionRequested())
            msleep(5);
    }
};

// Holds copies of one answer's two arguments, since the signal passes them by reference.
struct Result
{
    ImageAsyncLoadingInfos infos;
    QPixmap pixmap;
};

} // namespace

class TestResourceThumbnails : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void cacheKeys();
    void thumbnailsFitTheirBox_data();
    void thumbnailsFitTheirBox();
    void filesThatAreNoImages();
    void newerRequestForAKeyReplacesOlder();
    void lateResultForOldFolderIsDropped();
    void previewsSortSizesByBytes();
    void previewCacheHoldsOneScreenful();
    void deleteKeyIsReportedOnce();
    void viewsSelectInStep();
    void currentDisplayButtonStandsOut();

private:
    QString writeImage(const QString &name, const QSize &size);
    // "expected" is the number of answers to wait for, which is lower than the number of requests
    // when some files give no answer.
    QList<Result> load(ImageIconViewThread &loader, const QList<ImageAsyncLoadingInfos> &requests, int expected);

    QTemporaryDir mDir;
    // Ends with a slash, so a file name can be appended directly.
    QString mFolder;
};

void TestResourceThumbnails::initTestCase()
{
    QVERIFY(mDir.isValid());
    mFolder = mDir.path() + QLatin1Char('/');
}

// Returns the bare name, because a request's key is relative to the loader's folder. The file
// format follows from the name's suffix.
QString TestResourceThumbnails::writeImage(const QString &name, const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    image.save(mFolder + name);
    return name;
}

// The connection captures the local list by reference and is not undone here, so each caller gives
// a loader of its own and uses it for one call.
QList<Result> TestResourceThumbnails::load(ImageIconViewThread &loader, const QList<ImageAsyncLoadingInfos> &requests,
                                           int expected)
{
    QList<Result> results;
    connect(&loader, &ImageIconViewThread::imageLoaded, this,
            [&results](const ImageAsyncLoadingInfos &infos, const QPixmap &pixmap) { results << Result{infos, pixmap}; });
    for (const ImageAsyncLoadingInfos &request : requests)
        loader.requestImage(request);
    (void)QTest::qWaitFor([&] { return results.size() >= expected; }, 5000);
    // Once the worker has ended, processing events delivers answers beyond the expected number, so
    // a surplus also fails the caller's size check.
    loader.wait(5000);
    QCoreApplication::processEvents();
    return results;
}

void TestResourceThumbnails::cacheKeys()
{
    // The key is name, width, height and the square flag as 0 or 1. A default QSize is -1 by -1,
    // which gives the odd-looking third value.
    QCOMPARE(ImageAsyncLoadingInfos(QStringLiteral("a.jpg"), {256, 256}).hash(), QStringLiteral("a.jpg_256_256_0"));
    QCOMPARE(ImageAsyncLoadingInfos(QStringLiteral("a.jpg"), {128, 64}, true).hash(), QStringLiteral("a.jpg_128_64_1"));
    QCOMPARE(ImageAsyncLoadingInfos().hash(), QStringLiteral("_-1_-1_0"));
    QVERIFY(!ImageAsyncLoadingInfos(QStringLiteral("a"), {8, 8}).isEquals(ImageAsyncLoadingInfos(QStringLiteral("a"), {8, 8}, true)));
}

void TestResourceThumbnails::thumbnailsFitTheirBox_data()
{
    QTest::addColumn<QSize>("own");
    QTest::addColumn<bool>("square");
    QTest::addColumn<QSize>("expected");
    // The longer side is brought to the box: 1000 to 256 scales 500 to 128.
    QTest::newRow("scaled down") << QSize(1000, 500) << false << QSize(256, 128);
    QTest::newRow("never enlarged") << QSize(100, 50) << false << QSize(100, 50);
    // The shorter side decides a square: 500 is more than 256, so the box is filled; in the next
    // row 150 is less, and the square stays at 150.
    QTest::newRow("square crop") << QSize(1000, 500) << true << QSize(256, 256);
    QTest::newRow("square of a small image") << QSize(300, 150) << true << QSize(150, 150);
}

void TestResourceThumbnails::thumbnailsFitTheirBox()
{
    QFETCH(QSize, own);
    QFETCH(bool, square);
    QFETCH(QSize, expected);
    // The name carries the size, so rows of different sizes do not overwrite each other's file.
    const QString key = writeImage(QStringLiteral("fit_%1x%2.png").arg(own.width()).arg(own.height()), own);
    ImageIconViewThread loader;
    loader.setFolderImages(mFolder);
    const QList<Result> results = load(loader, {ImageAsyncLoadingInfos(key, {256, 256}, square)}, 1);
    QCOMPARE(results.size(), 1);
    QCOMPARE(results.first().infos.key, key);
    QCOMPARE(results.first().pixmap.size(), expected);
}

void TestResourceThumbnails::filesThatAreNoImages()
{
    QVERIFY(TestSupport::writeFile(mFolder + QStringLiteral("notes.txt"), "plain text"));
    // The word stands in a literal of its own: c is a hex digit, and directly after \xe0 it would
    // be read as part of that escape.
    QVERIFY(TestSupport::writeFile(mFolder + QStringLiteral("broken.jpg"), QByteArray("\xff\xd8\xff\xe0", 4) + "cut"));
    const QString last = writeImage(QStringLiteral("last.png"), {10, 10});
    ImageIconViewThread loader;
    loader.setFolderImages(mFolder);
    // The good picture is requested last. Requests are served in order, so its answer shows that
    // the three before it have been dealt with.
    const QList<Result> results = load(loader,
                                       {ImageAsyncLoadingInfos(QStringLiteral("missing.png"), {64, 64}),
                                        ImageAsyncLoadingInfos(QStringLiteral("broken.jpg"), {64, 64}),
                                        ImageAsyncLoadingInfos(QStringLiteral("notes.txt"), {64, 64}),
                                        ImageAsyncLoadingInfos(last, {64, 64})},
                                       2);
    // A text file answers with a null pixmap; a missing or damaged file does not answer.
    QCOMPARE(results.size(), 2);
    QCOMPARE(results.at(0).infos.key, QStringLiteral("notes.txt"));
    QVERIFY(results.at(0).pixmap.isNull());
    QCOMPARE(results.at(1).infos.key, last);
}

void TestResourceThumbnails::newerRequestForAKeyReplacesOlder()
{
    HeldLoader loader;
    loader.setFolderImages(mFolder);
    loader.requestImage(QStringLiteral("a.jpg"), {256, 256});
    loader.requestImage(QStringLiteral("b.jpg"), {256, 256});
    // An identical request does not add a second entry.
    loader.requestImage(QStringLiteral("b.jpg"), {256, 256});
    QCOMPARE(loader.queued().size(), 2);
    // The new size replaces the old entry and goes to the end of the queue, which leaves b.jpg
    // first.
    loader.requestImage(QStringLiteral("a.jpg"), {128, 128});
    const QList<ImageAsyncLoadingInfos> queued = loader.queued();
    QCOMPARE(queued.size(), 2);
    QCOMPARE(queued.at(0).hash(), QStringLiteral("b.jpg_256_256_0"));
    QCOMPARE(queued.at(1).hash(), QStringLiteral("a.jpg_128_128_0"));
    // Setting the folder empties the queue, even when the folder is the same one.
    loader.setFolderImages(mFolder);
    QVERIFY(loader.queued().isEmpty());
}

void TestResourceThumbnails::lateResultForOldFolderIsDropped()
{
    const QString key = writeImage(QStringLiteral("late.png"), {20, 20});
    QTemporaryDir other;
    ImageIconViewThread loader;
    int received = 0;
    connect(&loader, &ImageIconViewThread::imageLoaded, this, [&received] { ++received; });

    loader.setFolderImages(mFolder);
    loader.requestImage(key, {64, 64});
    // Waiting blocks this thread without running its event loop, so the answer stays queued until
    // processEvents.
    QVERIFY(loader.wait(5000));
    // The result was made for the first folder but reaches the GUI thread after the change.
    loader.setFolderImages(other.path() + QLatin1Char('/'));
    QCoreApplication::processEvents();
    QCOMPARE(received, 0);

    // The same request with the folder left in place does arrive. A count of 1, not 2, also shows
    // that the dropped answer does not turn up later.
    loader.setFolderImages(mFolder);
    loader.requestImage(key, {64, 64});
    QVERIFY(loader.wait(5000));
    QCoreApplication::processEvents();
    QCOMPARE(received, 1);
}

void TestResourceThumbnails::previewsSortSizesByBytes()
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    QVERIFY(TestSupport::writeFile(folder + QStringLiteral("a_large.bin"), QByteArray(2048, 'x')));
    QVERIFY(TestSupport::writeFile(folder + QStringLiteral("b_small.bin"), QByteArray(900, 'x')));
    // writeImage writes to the shared folder, so the picture is copied from there into this test's
    // own.
    writeImage(QStringLiteral("c.png"), {30, 20});
    QVERIFY(QFile::copy(mFolder + QStringLiteral("c.png"), folder + QStringLiteral("c.png")));
    ListView list;
    list.setFolderFiles(folder, {QStringLiteral("c.png"), QStringLiteral("b_small.bin"), QStringLiteral("a_large.bin")});

    SortProxyPreviewModel *proxy = list.proxyModel();
    // The files were given in reverse; the proxy starts out sorted by name.
    QCOMPARE(proxy->index(0, 0).data().toString(), QStringLiteral("a_large.bin"));
    // Column 1 is the size. Compared as text, 2048 would come before 900; compared as bytes,
    // b_small.bin comes first.
    proxy->sort(1, Qt::AscendingOrder);
    QCOMPARE(proxy->index(0, 0).data().toString(), QStringLiteral("c.png"));
    QCOMPARE(proxy->index(1, 0).data().toString(), QStringLiteral("b_small.bin"));
    QCOMPARE(proxy->index(2, 0).data().toString(), QStringLiteral("a_large.bin"));
    QCOMPARE(proxy->index(0, 2).data().toString(), QStringLiteral("30 x 20"));
    QVERIFY(proxy->index(1, 2).data().toString().isEmpty());

    list.setFolderFiles(folder, {});
    QCOMPARE(list.previewModel()->rowCount(), 0);
    QCOMPARE(list.previewModel()->columnCount(), 3);
}

void TestResourceThumbnails::previewCacheHoldsOneScreenful()
{
    ListView list;
    list.iconView()->resize(800, 600);
    list.setPreviewIconSize(128);
    // Whole icons across and down, plus one each way: 800 / 128 is 6 and 600 / 128 is 4, so 7 * 5
    // = 35.
    QCOMPARE(list.iconView()->previewDelegate()->cacheMaxCost(), 35);
    list.setPreviewIconSize(256);
    QCOMPARE(list.iconView()->previewDelegate()->cacheMaxCost(), (3 + 1) * (2 + 1));
}

void TestResourceThumbnails::deleteKeyIsReportedOnce()
{
    ListView list;
    QSignalSpy removal(&list, &ListView::removeElementRequested);
    // The event goes straight to each view, so neither needs to be shown or focused. Two presses
    // must give two signals, one per view.
    for (QWidget *view : {static_cast<QWidget *>(list.iconView()), static_cast<QWidget *>(list.tableView())}) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QApplication::sendEvent(view, &press);
        QVERIFY(press.isAccepted());
    }
    QCOMPARE(removal.count(), 2);
}

void TestResourceThumbnails::viewsSelectInStep()
{
    ListView list;
    list.setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The rows come from the names given; these tests write no such files.
    list.setFolderFiles(mFolder, {QStringLiteral("x.png"), QStringLiteral("y.png"), QStringLiteral("z.png")});
    QSignalSpy heard(&list, &ListView::sig_selectionChanged);
    QSignalSpy inStep(&list, &ListView::selectionChanged);
    list.iconView()->selectionModel()->select(QItemSelection(list.proxyModel()->index(0, 0), list.proxyModel()->index(1, 0)),
                                              QItemSelectionModel::Select);

    // One selection is announced once by sig_selectionChanged, while selectionChanged may come
    // more often.
    QCOMPARE(heard.count(), 1);
    QVERIFY(inStep.count() >= 1);
    const QModelIndexList rows = list.tableView()->selectionModel()->selectedRows(0);
    QStringList names;
    for (const QModelIndex &row : rows)
        names << row.data().toString();
    // selectedRows promises no order, so the names are sorted before they are compared.
    names.sort();
    QCOMPARE(names, QStringList({QStringLiteral("x.png"), QStringLiteral("y.png")}));
    list.setCurrentPreviewDisplay(1);
    QCOMPARE(list.currentSelectionModel()->selectedRows(0).size(), 2);
}

void TestResourceThumbnails::currentDisplayButtonStandsOut()
{
    ToolBarSlrc bar;
    ListView list;
    list.addDisplayControls(&bar);
    bar.resize(600, 40);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    auto *group = bar.findChild<QButtonGroup *>();
    QVERIFY(group);
    // The lightest pixel of the button's icon as drawn.
    const auto lightest = [](QAbstractButton *button) {
        const QImage image = button->grab().toImage();
        int best = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                best = qMax(best, QColor(image.pixel(x, y)).lightness());
        }
        return best;
    };
    for (int current : {0, 1}) {
        group->button(current)->click();
        QCOMPARE(list.currentPreviewDisplay(), current);
        QVERIFY(group->button(current)->isChecked());
        const int shown = lightest(group->button(current));
        const int other = lightest(group->button(1 - current));
        QVERIFY2(shown > 230 && other < 200, qPrintable(QStringLiteral("%1 against %2").arg(shown).arg(other)));
    }
    // With SL_PICTURES naming a folder, the bar is also saved there for a look by eye.
    const QString pictures = qEnvironmentVariable("SL_PICTURES");
    if (!pictures.isEmpty())
        bar.grab().save(pictures + QStringLiteral("/display_buttons.png"));
}

// Makes a main with a QApplication, which widgets and pixmaps need. The moc file is included
// because the Q_OBJECT class is defined in this source.
QTEST_MAIN(TestResourceThumbnails)
#include "tst_resourcethumbnails.moc"
