/*
 * Runs Qt Test cases on the helpers that read dropped MIME data, on the auto-scroll manager and on
 * the image loader with the two widgets that show its pictures. initTestCase writes small image
 * files into a temporary folder, and the cases read them from there through file(). The drop cases
 * are plain calls with immediate results. Images arrive later through the event loop, so those
 * cases wait with QTRY macros for a result, and use a fixed wait where they must show that nothing
 * more arrives.
 */
#include "src/common/BasicControls/AutoScrollManager.h"
#include "src/common/BasicControls/ImagePicker/ImageLoader.h"
#include "src/common/BasicControls/ImagePicker/ImagePickerButton.h"
#include "src/common/BasicControls/ImagePicker/ImageWidget.h"
#include "src/common/BasicControls/MimeDataHelpers.h"
#include "src/Components/Menu/ImageFilesFromMimeData.h"
#include "testsupport/TestSupport.h"
#include "widgetry/Widgets/Button/Button.h"

#include <QMimeData>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

namespace {

// The http prefix matters: dropSources uses it to tell web entries from names of files in the
// temporary folder.
const QString WebImage = QStringLiteral("https://example.org/photo.jpg");

// Top half red, bottom half blue, so that a crop shows which part it kept.
QImage twoColourImage(const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::red);
    QPainter painter(&image);
    // Subtracting the half from the full height leaves no row out when the height is odd: 5 rows
    // give 2 red and 3 blue.
    painter.fillRect(0, size.height() / 2, size.width(), size.height() - size.height() / 2, Qt::blue);
    return image;
}

// Compares with a tolerance below 40 per channel, because JPEG compression and scaling shift pure
// colours slightly. Red and blue differ by 255 in two channels, so they can't be confused.
bool near(const QColor &color, Qt::GlobalColor expected)
{
    const QColor wanted(expected);
    return qAbs(color.red() - wanted.red()) < 40 && qAbs(color.green() - wanted.green()) < 40
           && qAbs(color.blue() - wanted.blue()) < 40;
}

} // namespace

// Drops of files and web addresses, auto-scroll while dragging, the image loader and the
// widgets that show images through it.
class TestDropsAndPickers : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    // Qt Test pairs this with dropSources by the _data suffix and runs that slot once per row of
    // the table.
    void dropSources_data();
    void dropSources();
    void webAddressesAndText();
    void autoScrollStepFollowsTheClock();
    void secondLoadCancelsTheFirst();
    void imageWidgetDecodesAtItsSize_data();
    void imageWidgetDecodesAtItsSize();
    void imageWidgetAsksAgainOnlyForANewSize();
    void pickerPathsAndSignals();
    void pickerRemoveButton();

private:
    // Builds the path without checking that the file exists; secondLoadCancelsTheFirst relies on
    // that for its missing file.
    QString file(const QString &name) const { return mDir.filePath(name); }

    // Deletes the folder and its files when the test object is destroyed.
    QTemporaryDir mDir;
};

void TestDropsAndPickers::initTestCase()
{
    QVERIFY(mDir.isValid());
    QImage small(8, 8, QImage::Format_RGB32);
    small.fill(Qt::green);
    QVERIFY(small.save(file(QStringLiteral("a.png")), "PNG"));
    QVERIFY(small.save(file(QStringLiteral("b.png")), "PNG"));
    // The explicit format overrides the suffix, so this file holds PNG data under a .jpg name and
    // the next one JPEG data under a .png name. The album rows of dropSources use the pair to show
    // that content decides, not the name.
    QVERIFY(small.save(file(QStringLiteral("png_named.jpg")), "PNG"));
    QVERIFY(small.save(file(QStringLiteral("jpeg_named.png")), "JPEG"));
    QVERIFY(twoColourImage(QSize(1000, 1000)).save(file(QStringLiteral("photo.jpg")), "JPEG", 95));
    // The 4:3 shape and the plain blue both tell this image from the square photo, whose top is
    // red.
    QImage other(400, 300, QImage::Format_RGB32);
    other.fill(Qt::blue);
    QVERIFY(other.save(file(QStringLiteral("blue.png")), "PNG"));
    QVERIFY(TestSupport::writeFile(file(QStringLiteral("notes.txt")), "not an image\n"));
}

// Each row gives the dropped entries, the function to call (asSources picks mimeUrlStrings), the
// kind passed to it and the entries expected back, in order.
void TestDropsAndPickers::dropSources_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<bool>("asSources");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("expected");

    const QStringList twoPngs = {QStringLiteral("a.png"), QStringLiteral("b.png")};
    QTest::newRow("two PNGs as images") << twoPngs << false << 1 << twoPngs;
    // Kind 2 takes JPEG and SVG but not PNG, as webAddressesAndText checks, so nothing is left of
    // this drop.
    QTest::newRow("two PNGs as album images") << twoPngs << false << 2 << QStringList();
    QTest::newRow("two PNGs as files") << twoPngs << false << 0 << twoPngs;
    QTest::newRow("PNG named .jpg refused for albums") << QStringList{QStringLiteral("png_named.jpg")} << false << 2
                                                       << QStringList();
    QTest::newRow("PNG named .jpg is an image") << QStringList{QStringLiteral("png_named.jpg")} << false << 1
                                                << QStringList{QStringLiteral("png_named.jpg")};
    QTest::newRow("JPEG named .png accepted for albums") << QStringList{QStringLiteral("jpeg_named.png")} << false
                                                         << 2 << QStringList{QStringLiteral("jpeg_named.png")};
    QTest::newRow("text file is no image") << QStringList{QStringLiteral("notes.txt")} << false << 1 << QStringList();
    QTest::newRow("web address is no local file") << QStringList{QStringLiteral("a.png"), WebImage} << false << 1
                                                  << QStringList{QStringLiteral("a.png")};
    QTest::newRow("unknown kind") << twoPngs << false << 3 << QStringList();
    QTest::newRow("sources: local files") << twoPngs << true << 1 << twoPngs;
    // With sources the order of a mixed drop matters: a local file first gives an empty list,
    // while a web address first gives that address alone.
    QTest::newRow("sources: local then web") << QStringList{QStringLiteral("a.png"), WebImage} << true << 1
                                             << QStringList();
    QTest::newRow("sources: web then local") << QStringList{WebImage, QStringLiteral("a.png")} << true << 1
                                             << QStringList{WebImage};
}

void TestDropsAndPickers::dropSources()
{
    QFETCH(QStringList, entries);
    QFETCH(bool, asSources);
    QFETCH(int, kind);
    QFETCH(QStringList, expected);

    QList<QUrl> urls;
    for (const QString &entry : entries)
        urls << (entry.startsWith(QLatin1String("http")) ? QUrl(entry) : QUrl::fromLocalFile(file(entry)));
    QMimeData data;
    data.setUrls(urls);
    QStringList wanted;
    for (const QString &entry : expected)
        wanted << (entry.startsWith(QLatin1String("http")) ? entry : file(entry));

    const QStringList found = asSources ? mimeUrlStrings(&data, kind) : imageFilesFromMimeData(&data, kind);
    QCOMPARE(found, wanted);
}

void TestDropsAndPickers::webAddressesAndText()
{
    // The lists are compared as a whole, so the order of the suffixes counts too.
    QCOMPARE(imageSuffixesForKind(1), QStringList({"gif", "jpeg", "png", "svg"}));
    QCOMPARE(imageSuffixesForKind(2), QStringList({"jpeg", "svg"}));
    QVERIFY(imageSuffixesForKind(3).isEmpty());

    QMimeData padded;
    padded.setText(QStringLiteral("  https://example.org/picture.png \n"));
    QVERIFY(mimeHasImages(&padded));
    // The address is present only as text, not as a URL list, so it counts as an image source
    // without counting as a web URL.
    QVERIFY(!mimeHasWebUrls(&padded));
    QCOMPARE(mimeUrlStrings(&padded, 1), QStringList({QStringLiteral("https://example.org/picture.png")}));
    // A web address in text never becomes a local file, whatever the kind, including the unknown
    // kind 3.
    for (int kind = 0; kind <= 3; ++kind)
        QVERIFY(imageFilesFromMimeData(&padded, kind).isEmpty());

    QMimeData ftp;
    ftp.setText(QStringLiteral("ftp://example.org/picture.png"));
    QVERIFY(!mimeHasImages(&ftp));
    QVERIFY(mimeUrlStrings(&ftp, 1).isEmpty());
    QVERIFY(mimeHasText(&ftp));
    QCOMPARE(mimeText(&ftp), QStringLiteral("ftp://example.org/picture.png"));

    QMimeData web;
    web.setUrls({QUrl(WebImage)});
    QVERIFY(mimeHasWebUrls(&web) && mimeHasFiles(&web) && mimeHasGalleryImages(&web));
    QVERIFY(listHasWebUrl({file(QStringLiteral("a.png")), QStringLiteral("http://example.org/")}));
    // The httpx address shows that merely starting with the letters http is not enough.
    QVERIFY(!listHasWebUrl({QStringLiteral("ftp://example.org/"), QStringLiteral("httpx://example.org/")}));
}

void TestDropsAndPickers::autoScrollStepFollowsTheClock()
{
    QScrollArea area;
    auto *content = new QWidget;
    content->setFixedSize(200, 2000);
    area.setWidget(content);
    area.resize(240, 300);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    QScrollBar *bar = area.verticalScrollBar();
    // Starting at 500 leaves room to scroll both ways, so neither end of the bar can cut a step
    // short.
    bar->setValue(500);

    AutoScrollManager manager;
    manager.setScrollArea(&area, 2.0);
    // A fixed clock makes the step predictable: speed 2.0 times 10 gives 20, hence 500 to 520 near
    // the bottom edge and back to 500 near the top. In the middle nothing moves.
    manager.setClock([] { return qint64(10); });

    QCursor::setPos(area.mapToGlobal(QPoint(100, area.height() - 10)));
    manager.onAutoScrollEvent();
    QCOMPARE(bar->value(), 520);
    QCursor::setPos(area.mapToGlobal(QPoint(100, 10)));
    manager.onAutoScrollEvent();
    QCOMPARE(bar->value(), 500);
    QCursor::setPos(area.mapToGlobal(QPoint(100, area.height() / 2)));
    manager.onAutoScrollEvent();
    QCOMPARE(bar->value(), 500);

    manager.start();
    // The argument is the set of buttons still held: with the left one in it scrolling goes on,
    // with only the right one it stops.
    manager.stopIfButtonReleased(Qt::LeftButton);
    QVERIFY(manager.isActive());
    manager.stopIfButtonReleased(Qt::RightButton);
    QVERIFY(!manager.isActive());
}

void TestDropsAndPickers::secondLoadCancelsTheFirst()
{
    ImageLoader loader;
    QList<QImage> delivered;
    bool onApplicationThread = true;
    // The direct connection runs the lambda in whichever thread emits the signal. A queued one
    // would always run it in the application thread and the thread check would prove nothing.
    connect(&loader, &ImageLoader::imageLoaded, this,
            [&](const QImage &image) {
                delivered << image;
                onApplicationThread = onApplicationThread && QThread::currentThread() == qApp->thread();
            },
            Qt::DirectConnection);

    QVERIFY(!loader.load(QString(), QSize(50, 50), false));
    QVERIFY(loader.load(file(QStringLiteral("photo.jpg")), QSize(100, 100), false));
    QVERIFY(loader.load(file(QStringLiteral("blue.png")), QSize(100, 100), false));
    QTRY_COMPARE(delivered.size(), 1);
    // Leaves time for a late result of the first load to show up as an unwanted second delivery.
    QTest::qWait(100);
    QCOMPARE(delivered.size(), 1);
    // 400 x 300 fitted into 100 x 100 is scaled by 0.25 to 100 x 75. The cancelled square photo
    // would have given 100 x 100, and red at the pixel tested next.
    QCOMPARE(delivered.first().size(), QSize(100, 75));
    QVERIFY(near(delivered.first().pixelColor(50, 10), Qt::blue));
    QVERIFY(onApplicationThread);

    // A missing file still answers, with a null image.
    QVERIFY(loader.load(file(QStringLiteral("missing.png")), QSize(100, 100), true));
    QTRY_COMPARE(delivered.size(), 2);
    QVERIFY(delivered.last().isNull());
}

void TestDropsAndPickers::imageWidgetDecodesAtItsSize_data()
{
    QTest::addColumn<bool>("fitWhole");
    QTest::addColumn<QSize>("expected");
    // For the 1000 x 1000 photo in a 200 x 100 widget, filling scales by 0.2 to 200 x 200 and
    // keeps 100 rows; fitting scales by 0.1 to 100 x 100.
    QTest::newRow("cropped to fill") << false << QSize(200, 100);
    QTest::newRow("whole image inside") << true << QSize(100, 100);
}

void TestDropsAndPickers::imageWidgetDecodesAtItsSize()
{
    QFETCH(bool, fitWhole);
    QFETCH(QSize, expected);

    ImageWidget widget;
    widget.resize(200, 100);
    widget.setFitWholeImage(fitWhole);
    widget.setImagePath(file(QStringLiteral("photo.jpg")));
    // Decoding finishes later, so the size stays invalid until the image has arrived.
    QTRY_VERIFY(widget.imageSize().isValid());
    QCOMPARE(widget.imageSize(), expected);
    QCOMPARE(widget.pixmap().size(), expected);
    QCOMPARE(widget.sizeHint(), expected);
    const QImage shown = widget.pixmap().toImage();
    if (!fitWhole) {
        // The central band of a 200 x 200 decoding: red above the middle, blue under it.
        QVERIFY(near(shown.pixelColor(100, 10), Qt::red));
        // The crop starts at row 50 of the decoding, so row 90 here is row 140 there, below the
        // colour change at row 100; row 10 is row 60, above it.
        QVERIFY(near(shown.pixelColor(100, 90), Qt::blue));
    }
    // Checks what is painted, not just the stored pixmap. A fitted pixmap is 100 wide, so at the
    // widget's left edge it would end at column 99 and miss the pixel tested.
    const QImage grabbed = widget.grab().toImage();
    QVERIFY(near(grabbed.pixelColor(100, 10), Qt::red));
}

void TestDropsAndPickers::imageWidgetAsksAgainOnlyForANewSize()
{
    ImageWidget widget;
    widget.resize(200, 100);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    QSignalSpy loaded(widget.loader(), &ImageLoader::imageLoaded);
    widget.setImagePath(file(QStringLiteral("photo.jpg")));
    QTRY_COMPARE(loaded.count(), 1);

    // An unchanged size must not start another decoding; the wait gives a wrong one time to be
    // counted.
    widget.resize(200, 100);
    QTest::qWait(50);
    QCOMPARE(loaded.count(), 1);
    widget.resize(300, 100);
    QTRY_COMPARE(loaded.count(), 2);
    QCOMPARE(widget.imageSize(), QSize(300, 100));

    // An empty path starts no load and leaves the old picture in place; only clearImage removes
    // it.
    widget.setImagePath(QString());
    QTest::qWait(50);
    QCOMPARE(loaded.count(), 2);
    QVERIFY(!widget.pixmap().isNull());
    widget.clearImage();
    QVERIFY(widget.pixmap().isNull());
}

void TestDropsAndPickers::pickerPathsAndSignals()
{
    ImagePickerButton picker;
    picker.resize(120, 90);
    QSignalSpy selected(&picker, &AbstractImagePickerButton::fileSelected);
    QSignalSpy modified(&picker, &AbstractImagePickerButton::modified);

    QString bound = file(QStringLiteral("photo.jpg"));
    // Binding hands over the address of the string: the picker shows its path without signalling,
    // and later writes each new path back into it.
    picker.bindImagePath(&bound);
    QCOMPARE(selected.count(), 0);
    QCOMPARE(modified.count(), 0);
    // The preview rectangle checked next follows from a margin of 3: 120 x 90 leaves 114 x 84, the
    // square takes 84 x 84, and centring puts its left at 3 + (114 - 84) / 2 = 18.
    QTRY_VERIFY(picker.hasPreview());
    // Fitted inside the margin, keeping the square shape of the photo.
    QCOMPARE(picker.previewRect(), QRect(18, 3, 84, 84));

    // Setting the path already held is no selection, so no signal goes out.
    picker.setImagePath(bound);
    QCOMPARE(selected.count(), 0);

    picker.setMixedValues(true);
    // A new path does four things at once: it updates the bound string, ends the mixed state and
    // emits each of the two signals once.
    picker.setImagePath(file(QStringLiteral("blue.png")));
    QCOMPARE(bound, file(QStringLiteral("blue.png")));
    QVERIFY(!picker.isMixedValues());
    QCOMPARE(selected.count(), 1);
    QCOMPARE(modified.count(), 1);

    QSignalSpy removeClicked(&picker, &ImagePickerButton::removeImageClicked);
    // Removal is reported as a selection of an empty path, besides its own signal. The click comes
    // right after the new path was set, so that image may still be loading.
    picker.removeButton()->click();
    QCOMPARE(removeClicked.count(), 1);
    QCOMPARE(selected.count(), 2);
    QCOMPARE(selected.last().first().toString(), QString());
    QCOMPARE(modified.count(), 2);
    QVERIFY(bound.isEmpty());
    QVERIFY(!picker.hasPreview());
    // A load still under way when the image was removed must not bring the preview back.
    QTest::qWait(50);
    QVERIFY(!picker.hasPreview());
    QVERIFY(picker.previewRect().isNull());
}

void TestDropsAndPickers::pickerRemoveButton()
{
    ImagePickerButton picker;
    picker.resize(200, 160);
    picker.show();
    QVERIFY(QTest::qWaitForWindowExposed(&picker));
    // Hover is simulated by sending the event directly, so the case needs no pointer movement.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(&picker, &enter);
    QVERIFY(picker.isHovered());
    // Over the placeholder: no remove button.
    QVERIFY(!picker.removeButton()->isVisible());

    picker.setImagePath(file(QStringLiteral("blue.png")));
    // The picker still counts as hovered, so the button appears by itself once the preview has
    // loaded.
    QTRY_VERIFY(picker.removeButton()->isVisible());
    QCOMPARE(picker.removeButton()->size(), QSize(25, 25));
    // The button overhangs the preview's corner by 2 pixels each way.
    QCOMPARE(picker.removeButton()->geometry().bottomRight(), picker.previewRect().bottomRight() + QPoint(2, 2));

    // Mixed values hide the button even under hover, and it returns without a new Enter event.
    picker.setMixedValues(true);
    QVERIFY(!picker.removeButton()->isVisible());
    picker.setMixedValues(false);
    QVERIFY(picker.removeButton()->isVisible());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&picker, &leave);
    QVERIFY(!picker.removeButton()->isVisible());

    picker.resize(60, 60);
    QCOMPARE(picker.removeButton()->size(), QSize(15, 15));
}

// Creates the application object that the widgets need, then runs the slots in the order of their
// declaration.
QTEST_MAIN(TestDropsAndPickers)
#include "tst_dropsandpickers.moc"
