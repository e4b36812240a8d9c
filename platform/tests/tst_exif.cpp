/*
 * Tests QExifImageHeader on JPEG files that Qt draws and exiftool tags, so that reading and
 * writing are each checked against another program. The usual path is jpegWithTags to make a file,
 * QExifImageHeader to load, change and save it, then exiftool, orientationFormat and decoded to
 * see what the file holds. The temporary folder and the path of exiftool are shared by the tests
 * and set up in initTestCase, which QtTest runs first. Functions ending in _data supply the rows
 * for the test of the same name.
 */
#include "platform/exif/QExifImageHeader.h"
#include "testsupport/FileSizeLimit.h"
#include "testsupport/TestSupport.h"

#include <QtTest>

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>

namespace {

// A white picture, 64 by 48, with a red square of 16 by 16 in the top left corner only: any turn
// or mirroring moves the red, so it shows in a comparison.
QImage testPattern()
{
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            image.setPixel(x, y, qRgb(255, 0, 0));
    return image;
}

QImage decoded(const QString &path)
{
    QImageReader reader(path);
    // The pixels are wanted as stored. Turned by the orientation tag, the picture would differ
    // after a save that changes only the tag.
    reader.setAutoTransform(false);
    return reader.read();
}

} // namespace

// Lets a QExifValue be a column of test data and be fetched from it.
Q_DECLARE_METATYPE(QExifValue)

class TestExif : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void readsTheOrientationOfAJpeg_data();
    void readsTheOrientationOfAJpeg();
    void dataWithoutExifHeaderDoesNotLoad_data();
    void dataWithoutExifHeaderDoesNotLoad();
    void toShortTakesOneByteOrOneShortOnly_data();
    void toShortTakesOneByteOrOneShortOnly();
    void savedValueKeepsItsTypeAndTheRestOfTheFile_data();
    void savedValueKeepsItsTypeAndTheRestOfTheFile();
    void failedSaveLeavesTheFileAsItWas_data();
    void failedSaveLeavesTheFileAsItWas();

private:
    QString exiftool(const QStringList &arguments);
    // TIFF type and count of the orientation as exiftool reads them ("int16u[1]").
    QString orientationFormat(const QString &path);
    QString jpegWithTags(const QString &name, const QStringList &exiftoolAssignments);

    // Removed with its files when the test object goes. Tests must not rely on a file of another
    // row, since names such as saved.jpg are used again.
    QTemporaryDir mDir;
    QString mExiftool;
};

// A failure here keeps QtTest from running the tests, which need both the folder and exiftool.
void TestExif::initTestCase()
{
    QVERIFY(mDir.isValid());
    SL_REQUIRE_PROGRAM(exiftoolPath, "exiftool");
    mExiftool = exiftoolPath;
}

QString TestExif::exiftool(const QStringList &arguments)
{
    const TestSupport::ProcessResult result = TestSupport::run(mExiftool, arguments);
    // The failure is returned as text, so it appears as the actual value in the comparison that
    // fails.
    if (!result.started || result.exitCode != 0)
        return QStringLiteral("exiftool failed: ") + QString::fromUtf8(result.err);
    // Drops the line end after the last value, so that results compare with plain texts.
    return QString::fromUtf8(result.out).trimmed();
}

QString TestExif::orientationFormat(const QString &path)
{
    const QString dump = exiftool({QStringLiteral("-v2"), path});
    // 0x0112 is 274, the Orientation tag. For one 16-bit number the group catches int16u[1];
    // without the tag nothing matches and the result is empty, which the removed row expects.
    const QRegularExpression format(QStringLiteral("Tag 0x0112 \\(\\d+ bytes, (\\w+\\[\\d+\\])\\)"));
    return format.match(dump).captured(1);
}

// Saves the test picture as a JPEG file and sets the tags with exiftool; an empty path tells the
// caller that a step failed. Without assignments exiftool is not run and the file stays as Qt
// wrote it.
QString TestExif::jpegWithTags(const QString &name, const QStringList &exiftoolAssignments)
{
    const QString path = mDir.filePath(name);
    if (!testPattern().save(path, "JPEG", 90))
        return QString();
    if (!exiftoolAssignments.isEmpty()) {
        // Without this option exiftool would leave a backup copy beside the file.
        const QString out = exiftool(QStringList{QStringLiteral("-overwrite_original")}
                                     + exiftoolAssignments + QStringList{path});
        // The count in exiftool's summary shows that the tags were really written.
        if (!out.contains(QLatin1String("1 image files updated")))
            return QString();
    }
    return path;
}

void TestExif::readsTheOrientationOfAJpeg_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<bool>("fromDevice");
    // Four orientations, each loaded in two ways, make eight rows.
    for (const int orientation : {1, 3, 6, 8}) {
        QTest::addRow("orientation %d from path", orientation) << orientation << false;
        QTest::addRow("orientation %d from device", orientation) << orientation << true;
    }
}

void TestExif::readsTheOrientationOfAJpeg()
{
    QFETCH(int, orientation);
    QFETCH(bool, fromDevice);
    const QString path = jpegWithTags(
        QStringLiteral("oriented_%1.jpg").arg(orientation),
        {QStringLiteral("-Orientation#=%1").arg(orientation), QStringLiteral("-Make=Acme")});
    QVERIFY(!path.isEmpty());

    QExifImageHeader header;
    if (fromDevice) {
        QBuffer buffer;
        // The buffer is left closed on purpose: the load has to open it, and the check below wants
        // it closed again.
        buffer.setData(TestSupport::readFile(path));
        QVERIFY(header.loadFromJpeg(&buffer));
        QVERIFY(!buffer.isOpen());
    } else {
        QVERIFY(header.loadFromJpeg(path));
    }
    QVERIFY(!header.isEmpty());
    const QExifValue value = header.value(QExifImageHeader::Orientation);
    // Type and count are checked as well, because toShort would give the same number for a single
    // byte.
    QCOMPARE(value.type(), QExifValue::Short);
    QCOMPARE(value.count(), 1);
    QCOMPARE(int(value.toShort()), orientation);
    // A tag that was not written reads as a null value, not as a number 0.
    QVERIFY(header.value(0x9999).isNull());
}

void TestExif::dataWithoutExifHeaderDoesNotLoad_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("jpeg without exif") << "jpeg";
    QTest::newRow("png") << "png";
    QTest::newRow("text") << "text";
    QTest::newRow("empty file") << "empty";
    QTest::newRow("missing file") << "missing";
}

void TestExif::dataWithoutExifHeaderDoesNotLoad()
{
    QFETCH(QString, kind);
    // The name has no suffix, so the format is passed to each save. The missing kind matches no
    // branch below and leaves no file.
    const QString path = mDir.filePath(QStringLiteral("plain_") + kind);
    if (kind == QLatin1String("jpeg"))
        QVERIFY(testPattern().save(path, "JPEG"));
    else if (kind == QLatin1String("png"))
        QVERIFY(testPattern().save(path, "PNG"));
    else if (kind == QLatin1String("text"))
        QVERIFY(TestSupport::writeFile(path, "Orientation 6\n"));
    else if (kind == QLatin1String("empty"))
        QVERIFY(TestSupport::writeFile(path, QByteArray()));

    QExifImageHeader header;
    QVERIFY(!header.loadFromJpeg(path));
    // A failed load must leave an empty header, whose missing orientation then reads as 0.
    QVERIFY(header.isEmpty());
    QVERIFY(header.value(QExifImageHeader::Orientation).isNull());
    QCOMPARE(header.value(QExifImageHeader::Orientation).toShort(), quint16(0));

    // The device is handed over closed; in the missing row it cannot even be opened.
    QFile device(path);
    QVERIFY(!header.loadFromJpeg(&device));
    QVERIFY(!header.loadFromJpeg(static_cast<QIODevice *>(nullptr)));
}

void TestExif::toShortTakesOneByteOrOneShortOnly_data()
{
    QTest::addColumn<QExifValue>("value");
    QTest::addColumn<int>("expected");
    QTest::newRow("one short") << QExifValue(quint16(6)) << 6;
    // The top of the 16-bit range, which must come through uncut.
    QTest::newRow("largest short") << QExifValue(quint16(65535)) << 65535;
    QTest::newRow("one byte") << QExifValue(QExifValue::Byte, {8}) << 8;
    // Two components are ambiguous, so the result is 0 and not the first one, 6.
    QTest::newRow("two shorts") << QExifValue(QExifValue::Short, {6, 1}) << 0;
    // With no component there is no first number to read: the count has to be looked at before it.
    QTest::newRow("no component") << QExifValue(QExifValue::Short, {}) << 0;
    QTest::newRow("one long") << QExifValue(QExifValue::Long, {6}) << 0;
    // The number 3 would fit into 16 bits; the type alone decides here.
    QTest::newRow("one signed long") << QExifValue(QExifValue::SignedLong, {3}) << 0;
    QTest::newRow("one signed short") << QExifValue(QExifValue::SignedShort, {3}) << 0;
    QTest::newRow("null") << QExifValue() << 0;
}

void TestExif::toShortTakesOneByteOrOneShortOnly()
{
    QFETCH(QExifValue, value);
    QFETCH(int, expected);
    QCOMPARE(int(value.toShort()), expected);
}

void TestExif::savedValueKeepsItsTypeAndTheRestOfTheFile_data()
{
    QTest::addColumn<QExifValue>("value");
    QTest::addColumn<QString>("exiftoolFormat");
    QTest::addColumn<QString>("exiftoolValue");
    QTest::newRow("short 1") << QExifValue(quint16(1)) << "int16u[1]" << "1";
    QTest::newRow("short 8") << QExifValue(quint16(8)) << "int16u[1]" << "8";
    // A type other than the file's own SHORT must be written as given, not turned back into a
    // SHORT.
    QTest::newRow("signed long 0") << QExifValue(QExifValue::SignedLong, {0}) << "int32s[1]" << "0";
    // A null value takes the tag out, so exiftool prints neither a format nor a value.
    QTest::newRow("removed") << QExifValue() << "" << "";
}

void TestExif::savedValueKeepsItsTypeAndTheRestOfTheFile()
{
    QFETCH(QExifValue, value);
    QFETCH(QString, exiftoolFormat);
    QFETCH(QString, exiftoolValue);
    // The file starts with orientation 6, which no row saves, so a save that changes nothing is
    // noticed. Artist and Make lie beside the changed tag; the XMP title lies outside the EXIF
    // header.
    const QString path = jpegWithTags(
        QStringLiteral("saved.jpg"),
        {QStringLiteral("-Orientation#=6"), QStringLiteral("-Make=Acme"),
         QStringLiteral("-Artist=Jane Doe"), QStringLiteral("-XMP:Title=Harbour")});
    QVERIFY(!path.isEmpty());
    const QImage before = decoded(path);

    QExifImageHeader header;
    QVERIFY(header.loadFromJpeg(path));
    header.setValue(QExifImageHeader::Orientation, value);
    QVERIFY(header.saveToJpeg(path));

    QCOMPARE(orientationFormat(path), exiftoolFormat);
    // With -n the value is printed as a number, with -s3 without its name: 8 and not a description
    // of the turn.
    QCOMPARE(exiftool({QStringLiteral("-n"), QStringLiteral("-s3"), QStringLiteral("-Orientation"),
                       path}),
             exiftoolValue);
    // One value per line, in the order asked for; all three must have outlived the save.
    QCOMPARE(exiftool({QStringLiteral("-s3"), QStringLiteral("-Make"), QStringLiteral("-Artist"),
                       QStringLiteral("-XMP:Title"), path}),
             QStringLiteral("Acme\nJane Doe\nHarbour"));
    // The same pixels before and after show that the image data was not touched.
    QCOMPARE(decoded(path), before);

    QExifImageHeader reloaded;
    QVERIFY(reloaded.loadFromJpeg(path));
    const QExifValue read = reloaded.value(QExifImageHeader::Orientation);
    // In the removed row both sides are null: type Invalid and no numbers.
    QCOMPARE(read.type(), value.type());
    QCOMPARE(read.numbers(), value.numbers());
}

void TestExif::failedSaveLeavesTheFileAsItWas_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("target is not a jpeg") << "png";
    QTest::newRow("target missing") << "missing";
    QTest::newRow("write fails half way") << "limit";
}

// Each kind makes the save fail in its own way; afterwards the target must hold the same bytes and
// nothing may lie beside it.
void TestExif::failedSaveLeavesTheFileAsItWas()
{
    QFETCH(QString, kind);
    const QString source = jpegWithTags(QStringLiteral("header_source.jpg"),
                                        {QStringLiteral("-Orientation#=6")});
    QVERIFY(!source.isEmpty());
    QExifImageHeader header;
    QVERIFY(header.loadFromJpeg(source));
    // Differs from the 6 in the file, so in the limit row a save that went through would change
    // the bytes.
    header.setValue(QExifImageHeader::Orientation, QExifValue(quint16(1)));

    const QString target = mDir.filePath(QStringLiteral("target_") + kind);
    if (kind == QLatin1String("png"))
        QVERIFY(testPattern().save(target, "PNG"));
    else if (kind == QLatin1String("limit"))
        QVERIFY(QFile::copy(source, target));
    // Read before the save, to be compared after it.
    const QByteArray bytes = TestSupport::readFile(target);

    if (kind == QLatin1String("limit")) {
        // Half of the present size: a file of 2000 bytes gets a limit of 1000, too little for the
        // whole image. The limit object lives for this one save only.
        const FileSizeLimit limit(bytes.size() / 2);
        QVERIFY(!header.saveToJpeg(target));
    } else {
        QVERIFY(!header.saveToJpeg(target));
    }
    // A missing target must not be created by the failed save.
    QCOMPARE(QFileInfo::exists(target), kind != QLatin1String("missing"));
    QCOMPARE(TestSupport::readFile(target), bytes);
    // The star also finds a temporary file named after the target, and Hidden one whose name
    // starts with a dot.
    const QStringList left = QDir(mDir.path()).entryList({QStringLiteral("target_") + kind + '*'},
                                                         QDir::Files | QDir::Hidden);
    // Only the target itself may be there, or nothing when it was missing from the start.
    QCOMPARE(left.size(), kind == QLatin1String("missing") ? 0 : 1);
}

QTEST_GUILESS_MAIN(TestExif)
#include "tst_exif.moc"
