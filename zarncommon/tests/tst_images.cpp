/*
 * Checks the image helpers in ImageUtils and the orientation helpers in ExifUtils through
 * data-driven Qt tests. The setup slot paints a few source pictures into a temporary folder and
 * keeps their paths in members, so it has to run before any test or data function that reads them.
 * Tests write their results into newly made subfolders, which keeps one row's output from being
 * mistaken for another's. Results are judged by decoding pixels, by comparing raw bytes where a
 * plain copy is expected, and by asking the external programs identify and exiftool what the
 * written file holds. Failure tests also capture the log and check that the old file, or no file,
 * is left.
 */
#include "platform/exif/QExifImageHeader.h"
#include "testsupport/FileSizeLimit.h"
#include "testsupport/LogCapture.h"
#include "testsupport/TestSupport.h"
#include "zarncommon/Images/ExifUtils.h"
#include "zarncommon/Images/ImageUtils.h"

#include <QtTest>

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>

namespace {

// Gives the pixels exactly as the file stores them. With the transform on, a picture whose header
// asks for a turn would look upright here even if its pixels had not been turned, and the
// orientation checks would prove nothing. A file that can't be read gives a null image.
QImage decoded(const QString &path)
{
    QImageReader reader(path);
    reader.setAutoTransform(false);
    return reader.read();
}

// The margins leave room for JPEG loss and scaling, which shift a pure red by some levels per
// channel, while still telling it from white, blue and green.
bool isRed(QRgb pixel)
{
    return qRed(pixel) > 200 && qGreen(pixel) < 70 && qBlue(pixel) < 70;
}

// White needs the three channels high, so red fails on green and blue. Alpha is not looked at; a
// caller that cares about it has to test it apart.
bool isWhite(QRgb pixel)
{
    return qRed(pixel) > 200 && qGreen(pixel) > 200 && qBlue(pixel) > 200;
}

// Left third blue, middle third red, right third green (columns of a landscape image; rows of
// a portrait one).
QImage threeBands(int width, int height)
{
    // The format has an alpha channel because one test later cuts a transparent hole into this
    // picture.
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QPainter painter(&image);
    // The coloured edges are one sixth of the long side. For 300 x 200 blue covers columns 0 to
    // 49, red 50 to 249 and green 250 to 299, so a centred 200 x 200 crop holds red alone, and a
    // crop off by a few pixels shows blue or green. A square counts as landscape.
    if (width >= height) {
        painter.fillRect(0, 0, width / 6, height, Qt::blue);
        painter.fillRect(width - width / 6, 0, width / 6, height, Qt::green);
    } else {
        painter.fillRect(0, 0, width, height / 6, Qt::blue);
        painter.fillRect(0, height - height / 6, width, height / 6, Qt::green);
    }
    return image;
}

// Stops at the first pixel that fails. An image with no pixels passes, so check the size before
// relying on the answer.
bool allPixels(const QImage &image, bool (*test)(QRgb))
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!test(image.pixel(x, y)))
                return false;
    return true;
}

} // namespace

// Qt Test pairs a slot with the slot of the same name ending in _data, which runs once beforehand
// and supplies the rows. Slots run in declaration order after initTestCase, and a new test has to
// be declared in this private slots section to be run at all.
class TestImages : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void copyImageFile_data();
    void copyImageFile();
    void copyTurnsTheImageUprightFromExif_data();
    void copyTurnsTheImageUprightFromExif();
    void copyImageFileRefuses_data();
    void copyImageFileRefuses();
    void scaledCopyKeepsTheDetailOfAFullDecode();
    void cutJpegIsTold_data();
    void cutJpegIsTold();
    void failedWriteLeavesTheOldFile_data();
    void failedWriteLeavesTheOldFile();

    void imageExifRotation_data();
    void imageExifRotation();
    void clearRotation_data();
    void clearRotation();

    void fusionImage_data();
    void fusionImage();
    void applyOpacity_data();
    void applyOpacity();
    void createTransparentPixmap_data();
    void createTransparentPixmap();
    void colorize_data();
    void colorize();
    void hasTransparentPixel_data();
    void hasTransparentPixel();
    void resizeImageToSquare_data();
    void resizeImageToSquare();
    void resizePixmapToSquare_data();
    void resizePixmapToSquare();

    void webImageNames_data();
    void webImageNames();
    void imageExtensionsAccordingImageFormat_data();
    void imageExtensionsAccordingImageFormat();
    void resizeKeepingRatio_data();
    void resizeKeepingRatio();
    void scaledKeepingRatio_data();
    void scaledKeepingRatio();
    void imageSize_data();
    void imageSize();
    void smallPixmapHelpers();

private:
    QString tool(const QString &program, const QStringList &arguments);
    QString identify(const QString &path, const QString &format);
    QString exiftool(const QStringList &arguments);
    QString orientationFormat(const QString &path);
    // A copy of the marked image carrying that orientation, with Make and Artist tags.
    QString markedWithOrientation(int orientation, const QString &name);
    QString freshFolder(const QString &name);

    // Root of what the tests write; it is deleted together with the test object.
    QTemporaryDir mDir;
    QString mIdentify;
    QString mExiftool;
    // 4000 x 3000, larger than the 1200 x 1200 box used in the copy tests, so it has to be scaled.
    QString mLarge;
    // 800 x 600, which fits that box, so whether it is re-encoded depends on the options alone.
    QString mMedium;
    // Shared source: tests that change its header or contents must work on a copy, as
    // markedWithOrientation does.
    QString mMarked;
    QString mPng;
    // Points into the fixtures folder rather than the temporary one, so it must never be written
    // to.
    QString mGif;
    QString mSvg;
    // Number of folders handed out so far; freshFolder raises it to keep names unique even when a
    // test asks for the same name in many rows.
    int mFolders = 0;
};

// Builds the shared sources. A failed check here ends the setup, and Qt Test then skips the tests
// that would have used half-made files.
void TestImages::initTestCase()
{
    // Sends standard locations to test folders, so code under test that looks up a settings or
    // cache path does not touch the user's real ones.
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(mDir.isValid());
    SL_REQUIRE_PROGRAM(identifyPath, "identify");
    SL_REQUIRE_PROGRAM(exiftoolPath, "exiftool");
    mIdentify = identifyPath;
    mExiftool = exiftoolPath;

    QImage large(4000, 3000, QImage::Format_RGB32);
    large.fill(QColor(30, 90, 160));
    // The painter is a temporary that ends with this statement, so the drawing is complete before
    // the image is saved or scaled below.
    QPainter(&large).fillRect(500, 400, 1500, 900, QColor(240, 200, 40));
    mLarge = mDir.filePath(QStringLiteral("sources/large.jpg"));
    // Saving an image does not create folders, so this has to come before the first save into
    // sources.
    QVERIFY(QDir().mkpath(mDir.filePath(QStringLiteral("sources"))));
    QVERIFY(large.save(mLarge, "JPEG", 95));

    mMedium = mDir.filePath(QStringLiteral("sources/medium.jpg"));
    // 800 x 600 has the same 4:3 ratio as the source, so plain scaling does not distort it.
    QVERIFY(large.scaled(800, 600).save(mMedium, "JPEG", 95));

    // A red block in the stored top-left corner shows where the image was turned.
    QImage marked(400, 300, QImage::Format_RGB32);
    marked.fill(Qt::white);
    // The block is 60 pixels wide and high, while the corner checks sample 20 pixels from the
    // edges, well inside it and away from the blur that JPEG leaves along its border.
    QPainter(&marked).fillRect(0, 0, 60, 60, Qt::red);
    mMarked = mDir.filePath(QStringLiteral("sources/marked.jpg"));
    QVERIFY(marked.save(mMarked, "JPEG", 95));

    mPng = mDir.filePath(QStringLiteral("sources/bands.png"));
    QVERIFY(threeBands(300, 200).save(mPng, "PNG"));

    mGif = TestSupport::fixturesDir(QStringLiteral("zarncommon")) + QStringLiteral("images_30x20.gif");
    QVERIFY(QFileInfo::exists(mGif));
    mSvg = mDir.filePath(QStringLiteral("sources/drawing.svg"));
    QVERIFY(TestSupport::writeFile(
        mSvg, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"300\" height=\"200\">"
              "<rect width=\"300\" height=\"200\" fill=\"teal\"/></svg>\n"));
}

// Runs a program and returns its trimmed output. When it can't start or exits with an error, the
// result is a text that begins with "failed: " and carries its error output, so a comparison in a
// test fails with the cause in view and a caller can test for that prefix. Trimming turns an
// output of just a line end into an empty string.
QString TestImages::tool(const QString &program, const QStringList &arguments)
{
    const TestSupport::ProcessResult result = TestSupport::run(program, arguments);
    if (!result.started || result.exitCode != 0)
        return QStringLiteral("failed: ") + QString::fromUtf8(result.err);
    return QString::fromUtf8(result.out).trimmed();
}

// The format uses identify's own escapes: %m is the file format, %w and %h the size, %Q the JPEG
// quality. The format comes from the file's content, which is what lets the tests see a JPEG
// stored under a .png name.
QString TestImages::identify(const QString &path, const QString &format)
{
    return tool(mIdentify, {QStringLiteral("-format"), format, path});
}

QString TestImages::exiftool(const QStringList &arguments)
{
    return tool(mExiftool, arguments);
}

// Tells the stored type of the orientation tag, not its value. A dump line such as "Tag 0x0112 (2
// bytes, int16u[1])" gives "int16u[1]"; without such a line the result is empty.
QString TestImages::orientationFormat(const QString &path)
{
    const QString dump = exiftool({QStringLiteral("-v2"), path});
    const QRegularExpression format(QStringLiteral("Tag 0x0112 \\(\\d+ bytes, (\\w+\\[\\d+\\])\\)"));
    return format.match(dump).captured(1);
}

// Returns an empty path when the copy or the tagging fails, so callers have to check it before
// use. The file sits alone in a new folder, which lets clearRotation list that folder for
// leftovers.
QString TestImages::markedWithOrientation(int orientation, const QString &name)
{
    const QString path = freshFolder(QStringLiteral("marked")) + name;
    if (!QFile::copy(mMarked, path))
        return QString();
    // Without -overwrite_original exiftool would keep a backup beside the photo, and the folder
    // listing in clearRotation would find two files. The # after the tag name makes exiftool take
    // the number itself instead of a description such as "Rotate 90 CW".
    const QString out = exiftool({QStringLiteral("-overwrite_original"),
                                  QStringLiteral("-Orientation#=%1").arg(orientation),
                                  QStringLiteral("-Make=Acme"), QStringLiteral("-Artist=Jane Doe"),
                                  path});
    return out.contains(QLatin1String("1 image files updated")) ? path : QString();
}

// Makes whole and shortened files from the medium picture. The files are written once, while the
// rows are being built, and stay in place for the test function.
void TestImages::cutJpegIsTold_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("cut");
    const QString folder = freshFolder(QStringLiteral("cut"));
    // Gives an empty path if the file can't be written; the test's first check on the path then
    // fails instead of testing a file that isn't there.
    const auto halfOf = [&folder](const QString &source, const QString &name) {
        const QByteArray bytes = TestSupport::readFile(source);
        return TestSupport::writeFile(folder + name, bytes.left(bytes.size() / 2)) ? folder + name : QString();
    };

    QTest::newRow("whole") << mMedium << false;
    QTest::newRow("cut in half") << halfOf(mMedium, QStringLiteral("half.jpg")) << true;

    // A progressive JPEG stores the picture as several scans, so it can end early in ways a
    // single-scan file can't: between two scans as well as inside one.
    const QString progressive = folder + QStringLiteral("progressive.jpg");
    QImageWriter writer(progressive, "jpeg");
    writer.setProgressiveScanWrite(true);
    QVERIFY(writer.write(QImage(mMedium)));
    QTest::newRow("progressive, whole") << progressive << false;
    QTest::newRow("progressive, cut in half") << halfOf(progressive, QStringLiteral("progressive_half.jpg")) << true;

    // Every scan whole, only the end marker left out, as some writers do: the picture is whole.
    // A few bytes less, and the last scan lacks its end.
    const auto withoutLast = [&folder](const QString &source, int count, const QString &name) {
        const QByteArray bytes = TestSupport::readFile(source);
        return TestSupport::writeFile(folder + name, bytes.left(bytes.size() - count)) ? folder + name : QString();
    };
    // The JPEG end marker is the two bytes FF D9, so dropping the last 2 bytes removes it and
    // nothing of the picture data.
    QTest::newRow("whole, no end marker") << withoutLast(mMedium, 2, QStringLiteral("no_end.jpg")) << false;
    QTest::newRow("progressive, whole, no end marker")
        << withoutLast(progressive, 2, QStringLiteral("progressive_no_end.jpg")) << false;
    // Besides the 2 bytes of the marker, 16 bytes of compressed data go, so the scan ends before
    // its last blocks are described.
    QTest::newRow("last scan short of a few bytes")
        << withoutLast(mMedium, 2 + 16, QStringLiteral("short_scan.jpg")) << true;
    QTest::newRow("progressive, last scan short of a few bytes")
        << withoutLast(progressive, 2 + 16, QStringLiteral("progressive_short_scan.jpg")) << true;
    // Cut where a scan ends: the scans that are there are whole, the later ones are missing.
    const QByteArray progressiveBytes = TestSupport::readFile(progressive);
    // FF DA starts a scan. Inside compressed data an FF byte is followed by 00 or a restart
    // marker, so the last match is the start of the final scan and not a chance pair of data
    // bytes.
    const int lastScan = progressiveBytes.lastIndexOf("\xff\xda");
    // Proves there are at least two scans. With one scan both searches give the same position, and
    // with none both give -1; either way the check fails, as cutting there would not leave whole
    // scans behind.
    QVERIFY(lastScan > progressiveBytes.indexOf("\xff\xda"));
    QVERIFY(TestSupport::writeFile(folder + QStringLiteral("progressive_scans_missing.jpg"), progressiveBytes.left(lastScan)));
    QTest::newRow("progressive, its last scan missing")
        << folder + QStringLiteral("progressive_scans_missing.jpg") << true;

    // Bytes after the end marker, as some cameras add: the picture itself is whole.
    const QString trailed = folder + QStringLiteral("trailed.jpg");
    QVERIFY(TestSupport::writeFile(trailed, TestSupport::readFile(mMedium) + QByteArray("\xff\xd8\xff\xda tail", 11)));
    QTest::newRow("whole, bytes after its end") << trailed << false;

    // The thumbnail in the header ends with an end marker of its own, before the cut.
    const QString thumbnail = folder + QStringLiteral("thumbnail.jpg");
    // The thumbnail is a complete small JPEG of its own, start and end markers included.
    QVERIFY(QImage(mMedium).scaled(160, 120).save(thumbnail, "JPEG", 80));
    const QString withThumbnail = folder + QStringLiteral("with_thumbnail.jpg");
    QVERIFY(QFile::copy(mMedium, withThumbnail));
    // The <= form tells exiftool to fill the tag from the contents of the named file. The
    // comparison looks for the prefix that tool puts before an error.
    QVERIFY(!exiftool({QStringLiteral("-overwrite_original"), QStringLiteral("-ThumbnailImage<=") + thumbnail,
                       withThumbnail})
                 .startsWith(QLatin1String("failed")));
    const QByteArray thumbnailed = TestSupport::readFile(withThumbnail);
    // The picture's own end marker comes after its data, so a first match in the front half
    // belongs to the thumbnail. This makes sure the half kept by the cut does contain an end
    // marker, the case that would mislead a plain search for one.
    QVERIFY(thumbnailed.indexOf("\xff\xd9") < thumbnailed.size() / 2);
    QTest::newRow("thumbnail in its header, cut")
        << halfOf(withThumbnail, QStringLiteral("thumbnail_half.jpg")) << true;

    // The answer is about JPEG files alone: a PNG that is just as incomplete is not reported as
    // cut.
    QTest::newRow("PNG cut in half") << halfOf(mPng, QStringLiteral("half.png")) << false;
}

// A JPEG cut short decodes without an error, its missing part grey: the copy says so, and the
// log names the file.
void TestImages::cutJpegIsTold()
{
    QFETCH(QString, path);
    QFETCH(bool, cut);
    QVERIFY(QFileInfo::exists(path));
    QCOMPARE(ImageUtils::isCutJpeg(path), cut);

    LogCapture log;
    // The picture is smaller than the box, but the progressive option without leave for a plain
    // copy forces a re-encode, so the source is really decoded here.
    const ImageUtils::ImageCopy copy = ImageUtils::prepareImageCopy(path, true, QSize(4000, 4000),
                                                                    ImageUtils::OptionProgressive, -1);
    QCOMPARE(copy.cut, cut);
    // Compared in both directions: a cut file must be logged with its path, and a whole one must
    // not be logged as cut short.
    QCOMPARE(!log.texts(LogFailure).filter(QStringLiteral("cut short")).filter(path).isEmpty(), cut);
}

// Makes a new folder and returns it with a closing slash, so a file name can be added directly.
// With the counter at 4, "copy" gives "copy_5/". If the folder can't be made the result is empty.
QString TestImages::freshFolder(const QString &name)
{
    const QString folder = mDir.filePath(QStringLiteral("%1_%2/").arg(name).arg(++mFolders));
    return QDir().mkpath(folder) ? folder : QString();
}

// Sources are given by short names that the test function maps to paths. With the ratio kept, 4000
// x 3000 into 1200 x 1200 is scaled by 0.3 to 1200 x 900. A quality argument of -1 asks for the
// default of 80.
void TestImages::copyImageFile_data()
{
    using I = ImageUtils;
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("targetName");
    QTest::addColumn<bool>("keepRatio");
    QTest::addColumn<QSize>("maxSize");
    QTest::addColumn<int>("options");
    QTest::addColumn<int>("quality");
    // Empty when the file must be copied byte for byte; else "format width height".
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("expectedQuality");
    QTest::addColumn<bool>("progressive");

    const QSize box(1200, 1200);
    QTest::newRow("large fitted into the box at the default quality")
        << "large" << "out.jpg" << true << box << 0 << -1 << "JPEG 1200 900" << 80 << false;
    QTest::newRow("quality argument")
        << "large" << "out.jpg" << true << box << 0 << 60 << "JPEG 1200 900" << 60 << false;
    // The option and the argument disagree on purpose, 85 against 40, to show which one is used.
    QTest::newRow("quality 85 option wins over the argument")
        << "large" << "out.jpg" << true << box << int(I::OptionQuality85) << 40 << "JPEG 1200 900"
        << 85 << false;
    QTest::newRow("no resize copies as is")
        << "large" << "out.jpg" << true << box << int(I::OptionNoResize) << -1 << "" << 0 << false;
    // The 600 x 600 box is doubled to 1200 x 1200 before fitting, hence the same 1200 x 900 as
    // above.
    QTest::newRow("double size")
        << "large" << "out.jpg" << true << QSize(600, 600) << int(I::OptionDoubleSize) << -1
        << "JPEG 1200 900" << 80 << false;
    // Expanding takes the larger of the two factors: 1200 / 3000 is 0.4, which gives 1600 x 1200,
    // so the width goes past the box.
    QTest::newRow("expanding covers the box")
        << "large" << "out.jpg" << true << box << int(I::OptionScaleByExpanding) << -1
        << "JPEG 1600 1200" << 80 << false;
    QTest::newRow("ratio not kept stretches to the box")
        << "large" << "out.jpg" << false << box << 0 << -1 << "JPEG 1200 1200" << 80 << false;
    // The format follows the source, so a file named out.png holds JPEG data here. Code that picks
    // a decoder by extension would be misled by such a file.
    QTest::newRow("source format kept whatever the target's extension")
        << "large" << "out.png" << true << box << 0 << -1 << "JPEG 1200 900" << 80 << false;
    QTest::newRow("file url source")
        << "file://large" << "out.jpg" << true << box << 0 << -1 << "JPEG 1200 900" << 80 << false;
    // A zero side sets no limit as long as the other side is positive: 3000 x 600 / 4000 gives a
    // height of 450. Both sides zero are refused, as the refusal test shows.
    QTest::newRow("height 0 leaves the height unbounded")
        << "large" << "out.jpg" << true << QSize(600, 0) << 0 << -1 << "JPEG 600 450" << 80 << false;
    QTest::newRow("fitting image copied as is")
        << "medium" << "out.jpg" << true << box << 0 << -1 << "" << 0 << false;
    // The picture keeps its 800 x 600 and is not stretched up to the box, yet it is written anew
    // rather than copied.
    QTest::newRow("fitting image with ratio not kept is re-encoded")
        << "medium" << "out.jpg" << false << box << 0 << -1 << "JPEG 800 600" << 80 << false;
    QTest::newRow("progressive re-encodes at the image's own size")
        << "medium" << "out.jpg" << true << box << int(I::OptionProgressive) << -1 << "JPEG 800 600"
        << 80 << true;
    // Leave for a plain copy outweighs the wish for progressive output when no scaling is needed,
    // so the result stays as it was, not progressive.
    QTest::newRow("progressive with plain copy allowed copies as is")
        << "medium" << "out.jpg" << true << box << int(I::OptionProgressive | I::OptionAllowPlainCopy)
        << -1 << "" << 0 << false;
    // The same two options on a picture that is too big: it has to be scaled, so the plain copy is
    // out of the question and the output is progressive.
    QTest::newRow("progressive and scaled")
        << "large" << "out.jpg" << true << box << int(I::OptionProgressive | I::OptionAllowPlainCopy)
        << 70 << "JPEG 1200 900" << 70 << true;
    // The progressive option has no effect on the interlacing of a PNG. The expected quality of -1
    // makes the test skip the quality check, which is meant for JPEG.
    QTest::newRow("png stays png")
        << "png" << "out.png" << true << QSize(150, 150) << int(I::OptionProgressive) << -1
        << "PNG 150 100" << -1 << false;
    // The 2 x 2 box is far smaller than the 30 x 20 picture, so a byte-for-byte copy shows that
    // neither the size nor the progressive option is applied to this format.
    QTest::newRow("gif copied whatever its size")
        << "gif" << "out.gif" << true << QSize(2, 2) << int(I::OptionProgressive) << -1 << "" << 0
        << false;
    QTest::newRow("svg copied whatever its size")
        << "svg" << "out.svg" << true << QSize(2, 2) << int(I::OptionProgressive) << -1 << "" << 0
        << false;
}

void TestImages::copyImageFile()
{
    QFETCH(QString, source);
    QFETCH(QString, targetName);
    QFETCH(bool, keepRatio);
    QFETCH(QSize, maxSize);
    QFETCH(int, options);
    QFETCH(int, quality);
    QFETCH(QString, expected);
    QFETCH(int, expectedQuality);
    QFETCH(bool, progressive);

    const QMap<QString, QString> sources{{QStringLiteral("large"), mLarge},
                                         {QStringLiteral("medium"), mMedium},
                                         {QStringLiteral("png"), mPng},
                                         {QStringLiteral("gif"), mGif},
                                         {QStringLiteral("svg"), mSvg}};
    const bool fileUrl = source.startsWith(QLatin1String("file://"));
    const QString sourcePath = sources.value(fileUrl ? source.mid(7) : source);
    // The target's folders do not exist yet.
    const QString target = freshFolder(QStringLiteral("copy")) + QStringLiteral("a/b/") + targetName;

    QVERIFY(ImageUtils::copyImageFile(fileUrl ? QStringLiteral("file://") + sourcePath : sourcePath,
                                      target, keepRatio, maxSize,
                                      ImageUtils::OptionImageCopy(options), quality));
    QVERIFY(QFileInfo::exists(target));
    // The plain copy is checked by its bytes, which covers format, size and quality at once, so
    // nothing further is asked of it.
    if (expected.isEmpty()) {
        QCOMPARE(TestSupport::readFile(target), TestSupport::readFile(sourcePath));
        return;
    }
    // Guards against a copy that skipped the work: in rows such as 800 x 600 to 800 x 600 the size
    // alone would not show a re-encode.
    QVERIFY(TestSupport::readFile(target) != TestSupport::readFile(sourcePath));
    QCOMPARE(identify(target, QStringLiteral("%m %w %h")), expected);
    if (expectedQuality > 0)
        QCOMPARE(identify(target, QStringLiteral("%Q")), QString::number(expectedQuality));
    // identify answers "None" for a file that is not interlaced; any other answer counts as
    // progressive. The answer is printed on failure, as it may also be the error text from tool.
    const QString interlace = identify(target, QStringLiteral("%[interlace]"));
    QVERIFY2((interlace != QLatin1String("None")) == progressive, qPrintable(interlace));
}

// Orientation says how a viewer must turn the stored pixels. The source is 400 x 300, so quarter
// turns swap the sides to 300 x 400, and a turn of 180 degrees keeps them. The picture fits the
// box, so any re-encode comes from the orientation.
void TestImages::copyTurnsTheImageUprightFromExif_data()
{
    using I = ImageUtils;
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("options");
    QTest::addColumn<QSize>("expectedSize");
    // Where the block stored in the top-left corner must end up; empty for a plain copy.
    QTest::addColumn<QString>("markerCorner");

    const int project = I::OptionRotateFromExif | I::OptionQuality85;
    const int site = I::OptionRotateFromExif | I::OptionProgressive | I::OptionAllowPlainCopy;
    QTest::newRow("6 turned clockwise") << 6 << project << QSize(300, 400) << "top-right";
    QTest::newRow("8 turned anticlockwise") << 8 << project << QSize(300, 400) << "bottom-left";
    QTest::newRow("3 turned upside down") << 3 << project << QSize(400, 300) << "bottom-right";
    // Leave for a plain copy does not hold when the pixels have to be turned, since a copied file
    // would keep them lying on their side.
    QTest::newRow("6 re-encoded even when a plain copy is allowed")
        << 6 << site << QSize(300, 400) << "top-right";
    QTest::newRow("1 already upright is copied") << 1 << project << QSize(400, 300) << "";
    // Value 2 asks for a mirror image and no turn. The copy handles turns only, so the file passes
    // through with its tag and bytes unchanged.
    QTest::newRow("mirrored 2 is copied") << 2 << project << QSize(400, 300) << "";
    QTest::newRow("6 without the option is copied") << 6 << int(I::OptionQuality85) << QSize(400, 300)
                                                    << "";
}

void TestImages::copyTurnsTheImageUprightFromExif()
{
    QFETCH(int, orientation);
    QFETCH(int, options);
    QFETCH(QSize, expectedSize);
    QFETCH(QString, markerCorner);

    const QString source = markedWithOrientation(orientation, QStringLiteral("photo.jpg"));
    QVERIFY(!source.isEmpty());
    const QString target = freshFolder(QStringLiteral("upright")) + QStringLiteral("photo.jpg");
    QVERIFY(ImageUtils::copyImageFile(source, target, true, QSize(1200, 1200),
                                      ImageUtils::OptionImageCopy(options), -1));
    // In these rows the expected size is not used: equal bytes already imply the source's own
    // size.
    if (markerCorner.isEmpty()) {
        QCOMPARE(TestSupport::readFile(target), TestSupport::readFile(source));
        return;
    }

    const QImage image = decoded(target);
    QCOMPARE(image.size(), expectedSize);
    // For a picture 300 wide this is column 280. The turned block would cover columns 240 to 299,
    // so the sample lies well inside it.
    const int right = image.width() - 20;
    const int bottom = image.height() - 20;
    const QMap<QString, QPoint> corners{{QStringLiteral("top-left"), QPoint(20, 20)},
                                        {QStringLiteral("top-right"), QPoint(right, 20)},
                                        {QStringLiteral("bottom-left"), QPoint(20, bottom)},
                                        {QStringLiteral("bottom-right"), QPoint(right, bottom)}};
    // The four corners are tested, one for red and the others for white. A turn in the wrong
    // direction gives the same size as the right one, so the size check alone would miss it.
    for (auto it = corners.cbegin(); it != corners.cend(); ++it) {
        const QRgb pixel = image.pixel(it.value());
        if (it.key() == markerCorner)
            QVERIFY2(isRed(pixel), qPrintable(it.key()));
        else
            QVERIFY2(isWhite(pixel), qPrintable(it.key()));
    }
    // The pixels are turned, so nothing may tell a viewer to turn them again.
    QCOMPARE(exiftool({QStringLiteral("-n"), QStringLiteral("-s3"), QStringLiteral("-Orientation"),
                       target}),
             QString());
    // The rows that set this option pass -1 as the quality argument, so the 85 can come from the
    // option alone.
    if (options & ImageUtils::OptionQuality85)
        QCOMPARE(identify(target, QStringLiteral("%Q")), QStringLiteral("85"));
}

// A row names the text to look for in the log and its type, so a refusal for another reason than
// the intended one does not pass.
void TestImages::copyImageFileRefuses_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QSize>("maxSize");
    QTest::addColumn<bool>("targetIsFolder");
    QTest::addColumn<QString>("logText");
    QTest::addColumn<int>("logType");

    const QSize box(1200, 1200);
    QTest::newRow("maximum 0 x 0") << "large" << QSize(0, 0) << false
                                   << "copyImageFile maxSizeImage invalid !!  = " << int(LogProgrammingError);
    // The medium picture would be copied as it is for a valid box, so this also shows that the box
    // is judged even when no scaling might be needed.
    QTest::newRow("negative maximum") << "medium" << QSize(-1, 500) << false
                                      << "copyImageFile maxSizeImage invalid !!  = " << int(LogProgrammingError);
    QTest::newRow("source is not an image") << "text" << box << false
                                            << "importImageFile format null" << int(LogFailure);
    QTest::newRow("missing source") << "missing" << box << false << "importImageFile format null"
                                    << int(LogFailure);
    QTest::newRow("target is a folder") << "large" << box << true << "copyImageFile : can't remove"
                                        << int(LogProgrammingError);
}

void TestImages::copyImageFileRefuses()
{
    QFETCH(QString, source);
    QFETCH(QSize, maxSize);
    QFETCH(bool, targetIsFolder);
    QFETCH(QString, logText);
    QFETCH(int, logType);

    const QString folder = freshFolder(QStringLiteral("refused"));
    // The default path lies in a new, empty folder, so "missing" needs no branch of its own: the
    // file is simply not created.
    QString sourcePath = folder + source;
    if (source == QLatin1String("large"))
        sourcePath = mLarge;
    else if (source == QLatin1String("medium"))
        sourcePath = mMedium;
    else if (source == QLatin1String("text"))
        QVERIFY(TestSupport::writeFile(sourcePath, "not an image\n"));
    const QString target = folder + QStringLiteral("out.jpg");
    // The folder inside makes the target a folder that is not empty, which can't be removed the
    // way an old file or an empty folder can.
    if (targetIsFolder)
        QVERIFY(QDir().mkpath(target + QStringLiteral("/inside")));

    // Has to exist before the call, so that the messages logged during the copy are caught.
    LogCapture capture;
    QVERIFY(!ImageUtils::copyImageFile(sourcePath, target, true, maxSize, {}, -1));
    QVERIFY2(capture.contains(logText, logType), qPrintable(capture.texts().join('\n')));
    // A refusal changes nothing on disk: a folder in the way is still a folder, and no output file
    // appears, not even an empty one.
    QCOMPARE(QFileInfo(target).isDir(), targetIsFolder);
    QCOMPARE(QFileInfo(target).isFile(), false);
}

// A large photo is decoded straight at a reduced size: what it writes must still hold the
// detail of the whole photo scaled down, not that of a smaller decode blown up.
void TestImages::scaledCopyKeepsTheDetailOfAFullDecode()
{
    QImage lined(4000, 3000, QImage::Format_RGB32);
    lined.fill(Qt::white);
    {
        // The inner block ends the painter before the image is saved.
        QPainter painter(&lined);
        for (int x = 0; x < lined.width(); x += 20)
            painter.fillRect(x, 0, 6, lined.height(), QColor(40, 40, 40));
        for (int y = 0; y < lined.height(); y += 30)
            painter.fillRect(0, y, lined.width(), 8, QColor(120, 120, 120));
    }
    const QString source = freshFolder(QStringLiteral("detail")) + QStringLiteral("lined.jpg");
    QVERIFY(lined.save(source, "JPEG", 95));
    const QString target = QFileInfo(source).path() + QStringLiteral("/out.jpg");
    // Quality 95 keeps the compression loss small, so that the difference measured below comes
    // mainly from the scaling.
    QVERIFY(ImageUtils::copyImageFile(source, target, true, QSize(1200, 1200), ImageUtils::OptionProgressive, 95));

    // Both pictures are brought to 32-bit pixels because the loop below reads their lines as QRgb
    // values; another format would be misread.
    const QImage written = decoded(target).convertToFormat(QImage::Format_RGB32);
    // The yardstick is a full-size decode followed by smooth scaling. Ignoring the ratio does no
    // harm, as 1200 x 900 already has the ratio of 4000 x 3000.
    const QImage reference = QImage(source)
                                 .scaled(1200, 900, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                 .convertToFormat(QImage::Format_RGB32);
    // Also protects the loop, which takes its bounds from one picture and reads both.
    QCOMPARE(written.size(), reference.size());
    qint64 difference = 0;
    for (int y = 0; y < written.height(); ++y) {
        const auto *ours = reinterpret_cast<const QRgb *>(written.constScanLine(y));
        const auto *theirs = reinterpret_cast<const QRgb *>(reference.constScanLine(y));
        for (int x = 0; x < written.width(); ++x)
            difference += qAbs(qRed(ours[x]) - qRed(theirs[x])) + qAbs(qGreen(ours[x]) - qGreen(theirs[x]))
                          + qAbs(qBlue(ours[x]) - qBlue(theirs[x]));
    }
    // Mean difference per colour channel. 1200 x 900 pixels with 3 channels are 3,240,000 samples,
    // so a limit of 2 out of 255 levels lets the differences add up to just under 6,480,000.
    const double mean = double(difference) / (3.0 * written.width() * written.height());
    QVERIFY2(mean < 2, qPrintable(QString::number(mean)));
}

// An empty log text means that no message is checked for that row.
void TestImages::failedWriteLeavesTheOldFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("logText");
    QTest::newRow("plain save") << "plain" << "importImageFile can't save ";
    QTest::newRow("progressive save") << "progressive" << "can't save writeProgressiveImage ";
    QTest::newRow("progressive save of a null image") << "null" << "can't save writeProgressiveImage ";
    QTest::newRow("fused image") << "fusion" << "";
}

void TestImages::failedWriteLeavesTheOldFile()
{
    QFETCH(QString, kind);
    QFETCH(QString, logText);

    const QString folder = freshFolder(QStringLiteral("failed"));
    const QString target = folder + QStringLiteral("out.png");
    const QByteArray old("the previous file, which must survive");
    // The old content is written before the limit below takes effect, as are the two pictures for
    // the fusion.
    QVERIFY(TestSupport::writeFile(target, old));
    if (kind == QLatin1String("fusion")) {
        QVERIFY(threeBands(300, 200).save(folder + QStringLiteral("back.png")));
        QVERIFY(threeBands(30, 20).save(folder + QStringLiteral("front.png")));
    }

    LogCapture capture;
    // Starts as true, so the test can pass only if the call itself reports the failure.
    bool result = true;
    QString reason;
    {
        // Far below the size of any of the images written.
        const FileSizeLimit limit(200);
        // The limit object lives in this block alone. It has to be gone before the checks that
        // follow, so that they are not run under the same restriction on writing.
        if (kind == QLatin1String("plain"))
            result = ImageUtils::copyImageFile(mLarge, target, true, QSize(1200, 1200), {}, -1, &reason);
        else if (kind == QLatin1String("progressive"))
            result = ImageUtils::copyImageFile(mLarge, target, true, QSize(1200, 1200),
                                               ImageUtils::OptionProgressive, -1, &reason);
        else if (kind == QLatin1String("null"))
            result = ImageUtils::writeProgressiveImage(QImage(), target, "jpeg", 80);
        else
            result = ImageUtils::fusionImage(folder, QStringLiteral("back.png"),
                                             QStringLiteral("front.png"), Qt::black,
                                             QStringLiteral("out.png"));
    }
    QVERIFY(!result);
    if (!logText.isEmpty())
        QVERIFY2(capture.contains(logText, LogFailure), qPrintable(capture.texts().join('\n')));
    // The copy says the system's reason, not the image writer's "Unknown error".
    if (kind == QLatin1String("plain") || kind == QLatin1String("progressive"))
        QCOMPARE(reason, qt_error_string(EFBIG));
    // Rules out writing straight into the target: opening it for writing would already have
    // emptied it, so a failure part way would lose the old picture.
    QCOMPARE(TestSupport::readFile(target), old);
    // Lists names starting with "out", hidden files included, so a half-written temporary file
    // named after the target would show up as a second entry.
    const QStringList left = QDir(folder).entryList({QStringLiteral("out*")},
                                                    QDir::Files | QDir::Hidden);
    QCOMPARE(left, QStringList{QStringLiteral("out.png")});
}

void TestImages::imageExifRotation_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("rotation");
    // Indexed by orientation minus 1, in degrees clockwise: 3 gives 180, 6 gives 90 and 8 gives
    // -90. The mirrored values 2, 4, 5 and 7 count as no turn, like the upright 1.
    const int rotations[] = {0, 0, 180, 0, 0, 90, 0, -90};
    for (int orientation = 1; orientation <= 8; ++orientation)
        QTest::addRow("orientation %d", orientation) << "exif" << orientation
                                                     << rotations[orientation - 1];
    // Exif defines the orientation as a 16-bit unsigned value. The same 6 stored with another type
    // is not taken as a turn, so the result is 0.
    QTest::newRow("orientation written as a signed long") << "long" << 6 << 0;
    QTest::newRow("jpeg without exif") << "plain" << 0 << 0;
    QTest::newRow("png") << "png" << 0 << 0;
    QTest::newRow("missing file") << "missing" << 0 << 0;
}

void TestImages::imageExifRotation()
{
    QFETCH(QString, kind);
    QFETCH(int, orientation);
    QFETCH(int, rotation);

    // This path stays as it is for the missing row; the other kinds replace it with a real
    // picture.
    QString path = freshFolder(QStringLiteral("rotation")) + QStringLiteral("missing.jpg");
    if (kind == QLatin1String("exif") || kind == QLatin1String("long"))
        path = markedWithOrientation(orientation, QStringLiteral("photo.jpg"));
    else if (kind == QLatin1String("plain"))
        path = mMarked;
    else if (kind == QLatin1String("png"))
        path = mPng;
    QVERIFY(!path.isEmpty());
    // exiftool would write the tag with its proper type, so the odd one is put in through the
    // header class: load, replace the value, save back into the same file.
    if (kind == QLatin1String("long")) {
        QExifImageHeader header;
        QVERIFY(header.loadFromJpeg(path));
        header.setValue(QExifImageHeader::Orientation,
                        QExifValue(QExifValue::SignedLong, {orientation}));
        QVERIFY(header.saveToJpeg(path));
    }

    QCOMPARE(ExifUtils::imageExifRotation(path), rotation);
    // The file and the buffer are handed over unopened, so the function has to open the device
    // itself. The three forms must agree, whether the data comes from a path, a file or memory.
    QFile file(path);
    QCOMPARE(ExifUtils::imageExifRotation(&file), rotation);
    QBuffer buffer;
    buffer.setData(TestSupport::readFile(path));
    QCOMPARE(ExifUtils::imageExifRotation(&buffer), rotation);
}

void TestImages::clearRotation_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("cleared");
    QTest::newRow("orientation 6") << "6" << true;
    QTest::newRow("orientation 8") << "8" << true;
    // The value 0 asks for no turn, yet the tag still has to be rewritten: clearing is judged by
    // the value and type stored, not by whether the picture is turned.
    QTest::newRow("orientation 0 written as a signed long") << "long 0" << true;
    QTest::newRow("jpeg without exif") << "plain" << false;
    QTest::newRow("png") << "png" << false;
    QTest::newRow("missing file") << "missing" << false;
}

void TestImages::clearRotation()
{
    QFETCH(QString, kind);
    QFETCH(bool, cleared);

    const QString folder = freshFolder(QStringLiteral("clear"));
    QString path = folder + QStringLiteral("photo.jpg");
    if (kind == QLatin1String("6") || kind == QLatin1String("8"))
        path = markedWithOrientation(kind.toInt(), QStringLiteral("photo.jpg"));
    else if (kind == QLatin1String("long 0"))
        path = markedWithOrientation(6, QStringLiteral("photo.jpg"));
    else if (kind == QLatin1String("plain"))
        QVERIFY(QFile::copy(mMarked, path));
    else if (kind == QLatin1String("png"))
        QVERIFY(QFile::copy(mPng, path));
    QVERIFY(!path.isEmpty());
    if (kind == QLatin1String("long 0")) {
        QExifImageHeader header;
        QVERIFY(header.loadFromJpeg(path));
        header.setValue(QExifImageHeader::Orientation, QExifValue(QExifValue::SignedLong, {0}));
        QVERIFY(header.saveToJpeg(path));
        // Checks the setup: if the header class had written the usual type, the row would not test
        // what its name says.
        QCOMPARE(orientationFormat(path), QStringLiteral("int32s[1]"));
    }
    // Bytes serve the rows where nothing may change; pixels serve the others, where the header
    // changes and the bytes can't match.
    const QByteArray before = TestSupport::readFile(path);
    const QImage pixelsBefore = decoded(path);

    QCOMPARE(ExifUtils::clearRotation(path), cleared);
    if (!cleared) {
        // When nothing was cleared the file must be untouched, and a missing file must not have
        // been created by the attempt.
        QCOMPARE(TestSupport::readFile(path), before);
        QCOMPARE(QFileInfo::exists(path), kind != QLatin1String("missing"));
        return;
    }
    QCOMPARE(exiftool({QStringLiteral("-n"), QStringLiteral("-s3"), QStringLiteral("-Orientation"),
                       path}),
             QStringLiteral("1"));
    // The tag comes out as a 16-bit unsigned value even where it went in as a signed long, so
    // readers that insist on the standard type accept it.
    QCOMPARE(orientationFormat(path), QStringLiteral("int16u[1]"));
    // The other tags written by markedWithOrientation must outlive the change; a header rebuilt
    // from nothing would lose them.
    QCOMPARE(exiftool({QStringLiteral("-s3"), QStringLiteral("-Make"), QStringLiteral("-Artist"),
                       path}),
             QStringLiteral("Acme\nJane Doe"));
    // An exact match, with no tolerance, because the compressed picture must not be encoded again:
    // a second JPEG pass would shift some pixels.
    QCOMPARE(decoded(path), pixelsBefore);
    QCOMPARE(ExifUtils::imageExifRotation(path), 0);
    // The photo had this folder to itself, so any backup or temporary file left behind shows here.
    QCOMPARE(QFileInfo(path).dir().entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("photo.jpg")});
}

void TestImages::fusionImage_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("fused");
    QTest::newRow("rgb background") << "rgb" << true;
    QTest::newRow("palette background") << "palette" << true;
    QTest::newRow("missing overlay") << "no overlay" << false;
    QTest::newRow("missing background") << "no background" << false;
    QTest::newRow("output folder missing") << "no output folder" << false;
}

void TestImages::fusionImage()
{
    QFETCH(QString, kind);
    QFETCH(bool, fused);

    const QString folder = freshFolder(QStringLiteral("fusion"));
    QImage background(40, 40, QImage::Format_RGB32);
    background.fill(Qt::red);
    // A palette image can't be painted on with QPainter, so this row shows that such a background
    // is handled as well; the expected pixels are the same as for the RGB one.
    if (kind == QLatin1String("palette"))
        background = background.convertToFormat(QImage::Format_Indexed8);
    if (kind != QLatin1String("no background"))
        QVERIFY(background.save(folder + QStringLiteral("back.png")));
    QImage overlay(20, 20, QImage::Format_ARGB32);
    overlay.fill(QColor(0, 0, 255, 255));
    if (kind != QLatin1String("no overlay"))
        QVERIFY(overlay.save(folder + QStringLiteral("front.png")));
    // The folder "none" is not created, so this row fails at the writing step, after both inputs
    // were readable.
    const QString output = kind == QLatin1String("no output folder") ? QStringLiteral("none/out.png")
                                                                      : QStringLiteral("out.png");

    QCOMPARE(ImageUtils::fusionImage(folder, QStringLiteral("back.png"), QStringLiteral("front.png"),
                                     Qt::green, output),
             fused);
    if (!fused) {
        QVERIFY(!QFileInfo::exists(folder + output));
        return;
    }
    const QImage result(folder + output);
    QCOMPARE(QImageReader(folder + output).format(), QByteArray("png"));
    QCOMPARE(result.size(), QSize(40, 40));
    // The overlay is 20 x 20 at the top-left corner without scaling: (19, 19) is its last pixel
    // and (20, 20) the first that belongs to the background. Both pictures are opaque, so the
    // green passed to the call shows in neither.
    QCOMPARE(result.pixel(5, 5), qRgb(0, 0, 255));
    QCOMPARE(result.pixel(19, 19), qRgb(0, 0, 255));
    QCOMPARE(result.pixel(20, 20), qRgb(255, 0, 0));
}

void TestImages::applyOpacity_data()
{
    QTest::addColumn<double>("opacity");
    QTest::addColumn<int>("alpha");
    QTest::addColumn<int>("expectedAlpha");
    // 0.5 x 255 is 127.5, which rounds to 128. The test allows a difference of 1, so 127 passes
    // too.
    QTest::newRow("half of opaque") << 0.5 << 255 << 128;
    QTest::newRow("half of translucent") << 0.5 << 200 << 100;
    QTest::newRow("zero") << 0.0 << 255 << 0;
    QTest::newRow("below zero counts as zero") << -0.3 << 255 << 0;
    QTest::newRow("one leaves it") << 1.0 << 200 << 200;
    QTest::newRow("above one leaves it") << 1.5 << 200 << 200;
}

void TestImages::applyOpacity()
{
    QFETCH(double, opacity);
    QFETCH(int, alpha);
    QFETCH(int, expectedAlpha);

    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(QColor(250, 40, 10, alpha));
    QImage changed = image;
    QVERIFY(ImageUtils::applyOpacity(changed, opacity));
    QCOMPARE(changed.size(), image.size());
    // At full opacity the image must come back identical, its format and colours included, not
    // merely close.
    if (opacity >= 1)
        QCOMPARE(changed, image);
    // The result may be in another format; converting makes the alpha and colour reads below
    // comparable.
    changed = changed.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            QVERIFY2(qAbs(qAlpha(changed.pixel(x, y)) - expectedAlpha) <= 1,
                     qPrintable(QString::number(qAlpha(changed.pixel(x, y)))));
    // Colour is checked only where some alpha is left, as a fully transparent pixel need not keep
    // one. The margin covers rounding when colours are multiplied by alpha and divided back.
    if (expectedAlpha > 0)
        QVERIFY(qAbs(qRed(changed.pixel(0, 0)) - 250) <= 3);

    QPixmap pixmap = QPixmap::fromImage(image);
    QVERIFY(ImageUtils::applyOpacity(pixmap, opacity));
    QVERIFY(qAbs(qAlpha(pixmap.toImage().pixel(2, 1)) - expectedAlpha) <= 1);

    // An image with no pixels counts as success, since there is nothing to change, and it stays
    // null.
    QImage empty;
    QVERIFY(ImageUtils::applyOpacity(empty, opacity));
    QVERIFY(empty.isNull());
}

void TestImages::createTransparentPixmap_data()
{
    QTest::addColumn<bool>("withImage");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<int>("percent");
    // Expected pixels of the left (opaque green) and right (transparent) halves.
    QTest::addColumn<QColor>("left");
    QTest::addColumn<QColor>("right");

    const QColor blue(0, 0, 255);
    QTest::newRow("100 shows the image on the colour")
        << true << blue << 100 << QColor(0, 255, 0) << blue;
    // The percentage applies to picture and colour together: 50 percent of alpha 255 is about 128
    // on both halves.
    QTest::newRow("50 halves the alpha")
        << true << blue << 50 << QColor(0, 255, 0, 128) << QColor(0, 0, 255, 128);
    // An invalid colour paints nothing, so the transparent half of the picture stays transparent.
    QTest::newRow("invalid colour is transparent")
        << true << QColor() << 100 << QColor(0, 255, 0) << QColor(0, 0, 0, 0);
    QTest::newRow("without image the colour alone") << false << blue << 50 << QColor(0, 0, 255, 128)
                                                    << QColor(0, 0, 255, 128);
    // The allowed range is 1 to 100 as these rows bound it. An invalid expected colour stands for
    // a null result.
    QTest::newRow("0 gives nothing") << true << blue << 0 << QColor() << QColor();
    QTest::newRow("101 gives nothing") << true << blue << 101 << QColor() << QColor();
}

void TestImages::createTransparentPixmap()
{
    QFETCH(bool, withImage);
    QFETCH(QColor, color);
    QFETCH(int, percent);
    QFETCH(QColor, left);
    QFETCH(QColor, right);

    QImage image;
    if (withImage) {
        image = QImage(8, 4, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter(&image).fillRect(0, 0, 4, 4, Qt::green);
    }
    const QImage result = ImageUtils::createTransparentPixmap(image, color, percent)
                              .convertToFormat(QImage::Format_ARGB32);
    if (!left.isValid()) {
        QVERIFY(result.isNull());
        return;
    }
    // Without a picture there is no size to take over, and the result is a 20 x 20 tile of the
    // colour.
    QCOMPARE(result.size(), withImage ? QSize(8, 4) : QSize(20, 20));
    // Compares with small margins for rounding. When no alpha is expected the colour is ignored,
    // as it can't be seen and may have been lost.
    const auto near = [](QRgb actual, const QColor &expected) {
        const QColor a = QColor::fromRgba(actual);
        return qAbs(a.alpha() - expected.alpha()) <= 1
               && (expected.alpha() == 0
                   || (qAbs(a.red() - expected.red()) <= 2 && qAbs(a.green() - expected.green()) <= 2
                       && qAbs(a.blue() - expected.blue()) <= 2));
    };
    // Column 1 lies in the green half, columns 0 to 3, and the last column in the half that was
    // transparent. The value is printed in hexadecimal as alpha, red, green, blue.
    QVERIFY2(near(result.pixel(1, 1), left), qPrintable(QString::number(result.pixel(1, 1), 16)));
    QVERIFY2(near(result.pixel(result.width() - 1, 2), right),
             qPrintable(QString::number(result.pixel(result.width() - 1, 2), 16)));
}

void TestImages::colorize_data()
{
    QTest::addColumn<QColor>("color");
    // Alphas of the opaque, the half-transparent and the transparent pixel afterwards.
    QTest::addColumn<QList<int>>("alphas");
    QTest::newRow("opaque colour keeps each alpha") << QColor(0, 200, 0) << QList<int>{255, 128, 0};
    // Alphas multiply as fractions of 255: 128 x 128 / 255 is about 64, and a transparent pixel
    // stays at 0.
    QTest::newRow("translucent colour multiplies each alpha")
        << QColor(0, 200, 0, 128) << QList<int>{128, 64, 0};
}

void TestImages::colorize()
{
    QFETCH(QColor, color);
    QFETCH(QList<int>, alphas);

    QImage image(3, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(255, 0, 0, 255));
    image.setPixel(1, 0, qRgba(255, 255, 255, 128));
    image.setPixel(2, 0, qRgba(0, 0, 0, 0));
    const QPixmap original = QPixmap::fromImage(image);

    const QPixmap tinted = ImageUtils::colorized(original, color);
    // Pixmaps share their data until one is changed, so this makes sure the tint went into a copy
    // and the caller's pixmap kept its pixels.
    QCOMPARE(original.toImage().convertToFormat(QImage::Format_ARGB32), image);
    const QImage result = tinted.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int x = 0; x < 3; ++x) {
        const QRgb pixel = result.pixel(x, 0);
        QVERIFY2(qAbs(qAlpha(pixel) - alphas.at(x)) <= 2, qPrintable(QString::number(pixel, 16)));
        // Red and white sources must both come out as the tint colour: the old colour is replaced,
        // not mixed in. Where the alpha is 0 there is no colour to compare.
        if (alphas.at(x) > 0) {
            QVERIFY2(qRed(pixel) <= 3 && qAbs(qGreen(pixel) - 200) <= 3 && qBlue(pixel) <= 3,
                     qPrintable(QString::number(pixel, 16)));
        }
    }

    // The copy shares its data with the original. The in-place form has to give exactly what the
    // copying form gave.
    QPixmap inPlace = original;
    ImageUtils::colorize(inPlace, color);
    QCOMPARE(inPlace.toImage(), tinted.toImage());
    // A null pixmap has to pass through without harm, since painting on one is not possible.
    QPixmap null;
    ImageUtils::colorize(null, color);
    QVERIFY(null.isNull());
}

void TestImages::hasTransparentPixel_data()
{
    QTest::addColumn<QImage>("image");
    QTest::addColumn<bool>("expected");

    // Alpha runs through 1 to 255 and then starts again at 1: pixel 254 gets 255 and pixel 255
    // gets 1. Even the faintest alpha is not transparent; only 0 counts.
    QImage faint(16, 16, QImage::Format_ARGB32);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            faint.setPixel(x, y, qRgba(10, 20, 30, 1 + (y * 16 + x) % 255));
    QTest::newRow("alphas 1 to 255") << faint << false;
    // The single transparent pixel is the last one, so a scan that stops a row or a column early
    // would miss it.
    QImage lastPixel = faint;
    lastPixel.setPixel(15, 15, qRgba(10, 20, 30, 0));
    QTest::newRow("last pixel transparent") << lastPixel << true;
    QImage opaque(8, 8, QImage::Format_RGB32);
    opaque.fill(Qt::black);
    QTest::newRow("no alpha channel") << opaque << false;
    QImage palette(4, 4, QImage::Format_Indexed8);
    palette.setColorTable({qRgba(0, 0, 0, 0), qRgb(255, 0, 0)});
    // Filled with the opaque entry, then one pixel is set to the transparent one. The alpha sits
    // in the colour table, so the index has to be looked up there.
    palette.fill(1);
    palette.setPixel(3, 0, 0);
    QTest::newRow("palette with a transparent entry") << palette << true;
    QTest::newRow("null") << QImage() << false;
}

void TestImages::hasTransparentPixel()
{
    QFETCH(QImage, image);
    QFETCH(bool, expected);
    QCOMPARE(ImageUtils::hasTransparentPixel(image), expected);
}

void TestImages::resizeImageToSquare_data()
{
    QTest::addColumn<QSize>("imageSize");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QSize>("expected");

    // The longer side is cropped to 200 x 200 around the centre, then scaled down to 100 x 100.
    QTest::newRow("landscape cropped and scaled")
        << QSize(300, 200) << QSize(100, 100) << true << QSize(100, 100);
    // The crop to 200 x 200 still happens, so the image counts as changed, but it is not enlarged
    // to 400.
    QTest::newRow("portrait cropped, larger size does not enlarge")
        << QSize(200, 300) << QSize(400, 400) << true << QSize(200, 200);
    // A requested size that is not square is reduced to its smaller side, here 80 out of 150 x 80.
    QTest::newRow("smaller side of the size") << QSize(300, 200) << QSize(150, 80) << true
                                              << QSize(80, 80);
    QTest::newRow("square scaled down") << QSize(200, 200) << QSize(100, 100) << true
                                        << QSize(100, 100);
    QTest::newRow("square with a larger size") << QSize(200, 200) << QSize(300, 300) << false
                                               << QSize(200, 200);
    // A default QSize is invalid, with both sides at -1. For a square image that leaves nothing to
    // do, so the call reports no change.
    QTest::newRow("square with an empty size") << QSize(200, 200) << QSize() << false
                                               << QSize(200, 200);
}

void TestImages::resizeImageToSquare()
{
    QFETCH(QSize, imageSize);
    QFETCH(QSize, size);
    QFETCH(bool, changed);
    QFETCH(QSize, expected);

    // The outer sixths are blue and green: a centred crop keeps only red.
    QImage image = imageSize.width() == imageSize.height()
                       ? QImage(imageSize, QImage::Format_ARGB32)
                       : threeBands(imageSize.width(), imageSize.height());
    if (imageSize.width() == imageSize.height())
        image.fill(Qt::red);
    QCOMPARE(ImageUtils::resizeImageToSquare(image, size), changed);
    // Checked before the pixels, because allPixels accepts an image that has none.
    QCOMPARE(image.size(), expected);
    QVERIFY(allPixels(image, isRed));
}

void TestImages::resizePixmapToSquare_data()
{
    QTest::addColumn<QSize>("pixmapSize");
    QTest::addColumn<bool>("transparentBackground");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QSize>("expected");
    QTest::newRow("landscape") << QSize(300, 200) << false << true << QSize(200, 200);
    QTest::newRow("portrait on transparent") << QSize(200, 300) << true << true << QSize(200, 200);
    QTest::newRow("square left alone") << QSize(50, 50) << false << false << QSize(50, 50);
}

void TestImages::resizePixmapToSquare()
{
    QFETCH(QSize, pixmapSize);
    QFETCH(bool, transparentBackground);
    QFETCH(bool, changed);
    QFETCH(QSize, expected);

    QImage image = threeBands(pixmapSize.width(), pixmapSize.height());
    // The square case is not cropped, so its coloured edges are painted over.
    if (!changed)
        image.fill(Qt::red);
    // A transparent hole in the middle shows the background of the square.
    QPainter painter(&image);
    // With the default mode, painting a transparent colour changes nothing. The source mode
    // replaces the pixels, alpha included, which makes the hole.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // The hole is 10 x 10 around the centre. In a 300 x 200 picture the centre is (149, 99), so it
    // spans columns 144 to 153 and rows 94 to 103, and it stays in the middle after a centred
    // crop.
    painter.fillRect(QRect(QPoint(0, 0), QSize(10, 10)).translated(image.rect().center() - QPoint(5, 5)),
                     Qt::transparent);
    // The painter has to finish before the image is copied into a pixmap.
    painter.end();
    QPixmap pixmap = QPixmap::fromImage(image);

    QCOMPARE(ImageUtils::resizeImageToSquare(pixmap, transparentBackground), changed);
    QCOMPARE(pixmap.size(), expected);
    const QImage result = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    if (!changed) {
        QCOMPARE(result, image.convertToFormat(QImage::Format_ARGB32));
        return;
    }
    const QPoint centre = result.rect().center();
    // Points near the corners show whether the crop is centred: in the landscape case (2, 2) comes
    // from column 52 of the source, which is red, while a crop starting at the left edge would
    // show blue.
    for (const QPoint &p : {QPoint(2, 2), QPoint(result.width() - 3, result.height() - 3),
                            QPoint(2, result.height() - 3)})
        QVERIFY2(isRed(result.pixel(p)), qPrintable(QString::number(result.pixel(p), 16)));
    const QRgb hole = result.pixel(centre);
    // With a transparent background the hole survives; otherwise the square is laid on opaque
    // white, which shows through it.
    if (transparentBackground)
        QCOMPARE(qAlpha(hole), 0);
    else
        QVERIFY2(isWhite(hole) && qAlpha(hole) == 255, qPrintable(QString::number(hole, 16)));
}

void TestImages::webImageNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("web");
    QTest::addColumn<bool>("vector");
    QTest::newRow("JPG") << "photo.JPG" << true << false;
    QTest::newRow("jpeg") << "photo.jpeg" << true << false;
    QTest::newRow("png") << "logo.Png" << true << false;
    QTest::newRow("gif") << "anim.gif" << true << false;
    QTest::newRow("svg") << "icon.SVG" << true << true;
    // Only the part after the last dot decides, so an svg inside the name doesn't count. Case is
    // ignored, as the rows above show.
    QTest::newRow("last suffix counts") << "archive.svg.zip" << false << false;
    QTest::newRow("several dots") << "my.holiday.svg" << true << true;
    QTest::newRow("webp") << "photo.webp" << false << false;
    // The bare word is a name without a suffix, so it must not match even though it equals a known
    // extension.
    QTest::newRow("no dot") << "svg" << false << false;
    QTest::newRow("empty") << "" << false << false;
}

void TestImages::webImageNames()
{
    QFETCH(QString, name);
    QFETCH(bool, web);
    QFETCH(bool, vector);
    QCOMPARE(ImageUtils::filenameHasWebImageExtension(name), web);
    QCOMPARE(ImageUtils::imageNameIsVectoriel(name), vector);
}

void TestImages::imageExtensionsAccordingImageFormat_data()
{
    QTest::addColumn<QStringList>("formats");
    QTest::addColumn<QStringList>("expected");
    // The result has a fixed order, whatever the order of the input, and the jpeg format yields
    // two extensions. The lists are compared with their order.
    QTest::newRow("PNG and jpeg") << QStringList{"PNG", "jpeg"} << QStringList{"jpeg", "jpg", "png"};
    QTest::newRow("all in another order")
        << QStringList{"svg", "Gif", "png", "JPEG"} << QStringList{"jpeg", "jpg", "gif", "png", "svg"};
    // The format is known as "jpeg"; "jpg" is an extension and not a format name here, so it is
    // ignored like the unsupported ones.
    QTest::newRow("others ignored") << QStringList{"bmp", "jpg", "webp"} << QStringList{};
    QTest::newRow("none") << QStringList{} << QStringList{};
}

void TestImages::imageExtensionsAccordingImageFormat()
{
    QFETCH(QStringList, formats);
    QFETCH(QStringList, expected);
    QCOMPARE(ImageUtils::imageExtensionsAccordingImageFormat(formats), expected);
}

void TestImages::resizeKeepingRatio_data()
{
    QTest::addColumn<bool>("byWidth");
    QTest::addColumn<int>("length");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("expected");
    // 10 x 3 / 4 is 7.5 and becomes 8, where cutting off the fraction would give 7.
    QTest::newRow("width, half rounds up") << true << 10 << QSize(4, 3) << QSize(10, 8);
    QTest::newRow("width, rounds down") << true << 100 << QSize(3, 1) << QSize(100, 33);
    QTest::newRow("height, rounds up") << false << 8 << QSize(4, 3) << QSize(11, 8);
    QTest::newRow("height, half rounds up") << false << 3 << QSize(1, 2) << QSize(2, 3);
    // Both sides are -1, so their ratio is 1 and the result is a square of the requested height.
    QTest::newRow("height of an invalid size") << false << 5 << QSize(-1, -1) << QSize(5, 5);
    // 282 x 3 / 2000 is 0.423, which would round to 0 and make the picture vanish; the shorter
    // side is held at 1.
    QTest::newRow("width of a very wide picture keeps a pixel") << true << 282 << QSize(2000, 3) << QSize(282, 1);
    QTest::newRow("height of a very tall picture keeps a pixel") << false << 40 << QSize(3, 2000) << QSize(1, 40);
    // The minimum of one pixel applies only to a positive length and a picture that has a size: a
    // length of 0 gives 0 x 0, and an empty picture keeps a height of 0 in the next row.
    QTest::newRow("no width, no height") << true << 0 << QSize(2000, 3) << QSize(0, 0);
    QTest::newRow("width of an empty picture") << true << 10 << QSize(0, 0) << QSize(10, 0);
}

void TestImages::scaledKeepingRatio_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("box");
    QTest::addColumn<QSize>("expected");
    QTest::newRow("fits as QSize::scaled gives it") << QSize(4000, 3000) << QSize(400, 400) << QSize(400, 300);
    // The huge height stands for no limit, so the width alone decides. QSize::scaled would give a
    // height of 0 here, because 282 x 3 / 2000 is below 1.
    QTest::newRow("very wide, width bound") << QSize(2000, 3) << QSize(282, 99999999) << QSize(282, 1);
    QTest::newRow("very tall, height bound") << QSize(3, 2000) << QSize(99999999, 40) << QSize(1, 40);
}

void TestImages::scaledKeepingRatio()
{
    QFETCH(QSize, size);
    QFETCH(QSize, box);
    QFETCH(QSize, expected);
    QCOMPARE(ImageUtils::scaledKeepingRatio(size, box), expected);
}

void TestImages::resizeKeepingRatio()
{
    QFETCH(bool, byWidth);
    QFETCH(int, length);
    QFETCH(QSize, size);
    QFETCH(QSize, expected);
    QCOMPARE(byWidth ? ImageUtils::resizeImageToWidthKeepingRatio(length, size)
                     : ImageUtils::resizeImageToHeightKeepingRatio(length, size),
             expected);
}

void TestImages::imageSize_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QSize>("expected");
    QTest::newRow("jpeg") << "large" << QSize(4000, 3000);
    QTest::newRow("gif") << "gif" << QSize(30, 20);
    // A file that is no image and one that doesn't exist both give an invalid size of -1 x -1, not
    // 0 x 0, so callers can test the result with isValid.
    QTest::newRow("text") << "text" << QSize(-1, -1);
    QTest::newRow("missing") << "missing" << QSize(-1, -1);
}

void TestImages::imageSize()
{
    QFETCH(QString, kind);
    QFETCH(QSize, expected);
    QString path = freshFolder(QStringLiteral("size")) + kind;
    if (kind == QLatin1String("large"))
        path = mLarge;
    else if (kind == QLatin1String("gif"))
        path = mGif;
    else if (kind == QLatin1String("text"))
        QVERIFY(TestSupport::writeFile(path, "no image here"));
    QCOMPARE(ImageUtils::imageSize(path), expected);
}

void TestImages::smallPixmapHelpers()
{
    QCOMPARE(ImageUtils::defaultJpegCompression(), 80);
    // The rectangle is half the pixmap's size, with halves rounded up: 2.5 becomes 3 and 1.5
    // becomes 2.
    QCOMPARE(ImageUtils::retinaRect(QPixmap(5, 3)), QRect(0, 0, 3, 2));
    QCOMPARE(ImageUtils::retinaRect(QPixmap(40, 20)), QRect(0, 0, 20, 10));

    QImage colour(2, 1, QImage::Format_ARGB32);
    colour.setPixel(0, 0, qRgba(200, 100, 50, 128));
    colour.setPixel(1, 0, qRgba(255, 255, 255, 255));
    const QImage gray = ImageUtils::toGray(colour);
    // The grey level is the one qGray gives: (200 x 11 + 100 x 16 + 50 x 5) / 32 is 126 after
    // dropping the fraction. Alpha is kept, so the pixel stays half transparent.
    QCOMPARE(gray.pixel(0, 0), qRgba(126, 126, 126, 128));
    QCOMPARE(gray.pixel(1, 0), qRgba(255, 255, 255, 255));
    // The source must keep its colours; the grey version is a separate image.
    QCOMPARE(colour.pixel(0, 0), qRgba(200, 100, 50, 128));
    const QImage grayPixmap = ImageUtils::toGray(QPixmap::fromImage(colour)).toImage()
                                  .convertToFormat(QImage::Format_ARGB32);
    // The pixmap form may store colours multiplied by their alpha. At alpha 128 the way back is
    // not exact, so a difference of 2 is allowed, while the alpha itself must match.
    QVERIFY(qAbs(qRed(grayPixmap.pixel(0, 0)) - 126) <= 2);
    QCOMPARE(qAlpha(grayPixmap.pixel(0, 0)), 128);

    QLabel label;
    QPixmap wide(400, 200);
    wide.fill(Qt::blue);
    ImageUtils::setLabelPixmap(&label, 100, wide);
    // Equal minimum and maximum sizes fix the label at 100 x 50, the height following the 2:1
    // ratio of the pixmap.
    QCOMPARE(label.minimumSize(), QSize(100, 50));
    QCOMPARE(label.maximumSize(), QSize(100, 50));
    // The stored pixmap has twice the label's width and height, so it stays sharp on dense
    // screens; the label has to scale its contents, or it would show just a part of it.
    QCOMPARE(label.pixmap(Qt::ReturnByValue).size(), QSize(200, 100));
    QVERIFY(label.hasScaledContents());
}

// Supplies the main function with the application object that pixmaps and the label need. The
// generated moc code is included after it because the class with Q_OBJECT is declared in a source
// file, not in a header.
QTEST_MAIN(TestImages)
#include "tst_images.moc"
