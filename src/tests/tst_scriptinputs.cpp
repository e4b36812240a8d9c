/*
 * Checks the small data objects that are read from XML dumps and used for links and project
 * options: a table of named values, the generation options and the file reference. Most tests put
 * text or values in and compare what comes out, including the fallbacks for missing, unreadable or
 * surplus input. A log capture separates the two kinds of failed read, since a missing name is
 * reported and an unreadable number is not. The file name shortening is compared with a hash that
 * the test computes by itself.
 */
#include "src/Core/Entities/EntityRefFile.h"
#include "src/Core/Entities/EntitySynchronisable/EntitySynchronisable.h"
#include "src/Core/Entities/LinkGenerationContext.h"
#include "src/Elements/ScriptInput/DataScriptInput.h"
#include "src/Elements/ScriptInput/ProjectGenerationOptions.h"
#include "src/Elements/ScriptInput/ProjectImportationOptions.h"
#include "testsupport/LogCapture.h"

#include <QColor>
#include <QtTest>

namespace {

// Both texts are inserted in a single arg() call, so a percent sign in the names can't be taken
// for a placeholder. They are not escaped, so callers must avoid quotes and other XML markup.
QString tableXml(const QString &names, const QString &values)
{
    return QStringLiteral("<dump class=\"DataScriptInput\"><names val=\"%1\"/><values val=\"%2\"/></dump>")
        .arg(names, values);
}

} // namespace

// The tests use no fixture; each one builds the objects it reads, so they can be changed one at a
// time.
class TestScriptInputs : public QObject
{
    Q_OBJECT

private slots:
    void readingTable_data();
    void readingTable();
    void missingNamesAreReportedAndKeepTargets();
    void convertedReads();
    void galleryPhotoSize_data();
    void galleryPhotoSize();
    void generationOptionsConstantsAndFile();
    void fileReferenceLinks_data();
    void fileReferenceLinks();
    void fileReferenceStorageAndCopy();
    void shortenFileName_data();
    void shortenFileName();
};

void TestScriptInputs::readingTable_data()
{
    QTest::addColumn<QString>("names");
    QTest::addColumn<QString>("values");
    QTest::addColumn<QStringList>("expectedNames");
    QTest::addColumn<QStringList>("expectedValues");

    // Names and values are split at spaces and paired by position. A name without a value still
    // enters the table.
    QTest::newRow("fewer values than names") << "a b c" << "1 2" << QStringList{"a", "b", "c"}
                                             << QStringList{"1", "2", ""};
    QTest::newRow("as many values as names") << "a b" << "x y" << QStringList{"a", "b"} << QStringList{"x", "y"};
    // One value too many discards the whole table, not just the surplus, although reading the XML
    // still succeeds.
    QTest::newRow("more values than names") << "a b" << "1 2 3" << QStringList() << QStringList();
    // The pairs are a=1, b=2, a=3. The later a replaces the earlier one, which leaves two entries
    // with a=3.
    QTest::newRow("a name twice keeps its last value") << "a b a" << "1 2 3" << QStringList{"a", "b"}
                                                       << QStringList{"3", "2"};
}

void TestScriptInputs::readingTable()
{
    QFETCH(QString, names);
    QFETCH(QString, values);
    QFETCH(QStringList, expectedNames);
    QFETCH(QStringList, expectedValues);

    DataScriptInput table;
    QVERIFY(table.fromString(tableXml(names, values)));
    // For the row with surplus values this is the real check, because the loop below then has
    // nothing to go through.
    QCOMPARE(table.isEmpty(), expectedNames.isEmpty());
    for (int i = 0; i < expectedNames.size(); ++i) {
        QVERIFY(table.contains(expectedNames.at(i)));
        // The start value occurs in no row, so a read that leaves its target alone is noticed.
        QString value = QStringLiteral("untouched");
        table.readString(expectedNames.at(i), &value);
        QCOMPARE(value, expectedValues.at(i));
    }

    // Reading again replaces the whole content.
    QVERIFY(table.fromString(tableXml(QStringLiteral("z"), QStringLiteral("9"))));
    QVERIFY(!table.contains(QStringLiteral("a")));
    QCOMPARE(table.value(QStringLiteral("z")), QStringLiteral("9"));
}

void TestScriptInputs::missingNamesAreReportedAndKeepTargets()
{
    DataScriptInput table;
    // The surplus value empties the table, so a and b are missing below even though the XML names
    // them.
    QVERIFY(table.fromString(tableXml(QStringLiteral("a b"), QStringLiteral("1 2 3"))));
    QVERIFY(table.isEmpty());

    // Created just before the reads, so that it captures their messages.
    LogCapture log;
    int number = 7;
    QString text = QStringLiteral("keep");
    QColor colour(Qt::blue);
    table.readInt(QStringLiteral("a"), &number);
    table.readString(QStringLiteral("b"), &text);
    table.readColor(QStringLiteral("menu_color"), &colour);
    // A missing name leaves the target as it was. Callers can therefore put their default into the
    // variable before reading.
    QCOMPARE(number, 7);
    QCOMPARE(text, QStringLiteral("keep"));
    QCOMPARE(colour, QColor(Qt::blue));
    QVERIFY(log.contains(QStringLiteral("Compatibility issues DataCompMenu : a"), 4));
    QVERIFY(log.contains(QStringLiteral("Compatibility issues DataCompMenu : b"), 4));
    QVERIFY(log.contains(QStringLiteral("Compatibility issues DataCompMenu : menu_color"), 4));
}

void TestScriptInputs::convertedReads()
{
    DataScriptInput table;
    QVERIFY(table.fromString(tableXml(QStringLiteral("width label colour"), QStringLiteral("12px text #ff0000"))));
    LogCapture log;
    int width = 5;
    table.readInt(QStringLiteral("width"), &width);
    // Text that isn't a whole number gives 0: 12px is not cut down to 12. The name exists, so the
    // 5 is overwritten, unlike the target of a missing name.
    QCOMPARE(width, 0);
    int asText = 5;
    table.readInt(QStringLiteral("label"), &asText);
    QCOMPARE(asText, 0);
    QColor colour;
    table.readColor(QStringLiteral("colour"), &colour);
    QCOMPARE(colour, QColor(255, 0, 0));
    // Failed conversions are silent, so a 0 read from the table may stand for unreadable text.
    QVERIFY(log.texts(4).isEmpty());

    table.clear();
    QVERIFY(table.isEmpty());
}

void TestScriptInputs::galleryPhotoSize_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QSize>("expected");

    QTest::newRow("zero falls back to 1920") << 0 << QSize(1920, 1080);
    QTest::newRow("negative falls back to 1920") << -5 << QSize(1920, 1080);
    // The height is width * 9 / 16 in integers, with the multiplication first: 9000 / 16 gives
    // 562, the half being cut off. Dividing first would give 62 * 9 = 558.
    QTest::newRow("integer division") << 1000 << QSize(1000, 562);
    // The same rounding makes the height 0 for very small widths, here 9 / 16. Only a width of
    // zero or less is replaced by 1920.
    QTest::newRow("one pixel") << 1 << QSize(1, 0);
}

void TestScriptInputs::galleryPhotoSize()
{
    QFETCH(int, width);
    QFETCH(QSize, expected);

    ProjectGenerationOptions options;
    options.setGalleryMaxPhotoSize(width);
    QCOMPARE(options.galleryPhotoMaxSize(), expected);
}

void TestScriptInputs::generationOptionsConstantsAndFile()
{
    ProjectGenerationOptions options;
    // An unusual instance value shows that the static limits and defaults below don't depend on
    // the object.
    options.setGalleryMaxPhotoSize(10);
    QCOMPARE(ProjectGenerationOptions::maxImageImportSize(), QSize(4000, 4000));
    QCOMPARE(ProjectGenerationOptions::maxGalleryImportSize(), QSize(3840, 3840));
    QCOMPARE(ProjectGenerationOptions::defaultImageSize(), QSize(2000, 2000));
    QCOMPARE(ProjectGenerationOptions::galleryPhotoRatio(), QSize(16, 9));
    QCOMPARE(ProjectGenerationOptions::thumbnailSize(), 200);
    QCOMPARE(ProjectGenerationOptions::defaultJpegQuality(), 85);
    QCOMPARE(ProjectGenerationOptions::defaultGalleryMaxPhotoSize(), 1920);

    ProjectGenerationOptions defaults;
    QCOMPARE(defaults.galleryMaxPhotoSize(), 1920);
    QCOMPARE(defaults.jpegCompression(), -1);
    QVERIFY(!defaults.highDpiImages());

    const QString xml = options.toString();
    // The key is spelled this way in stored projects as the class writes them, so correcting it
    // here alone would not match the output. The order of the three keys is checked as well.
    QVERIFY(xml.indexOf(QStringLiteral("hight_dpi_images")) < xml.indexOf(QStringLiteral("gallery_max_photo_size")));
    QVERIFY(xml.indexOf(QStringLiteral("gallery_max_photo_size")) < xml.indexOf(QStringLiteral("jpeg_compression")));
    ProjectGenerationOptions read;
    QVERIFY(read.fromString(xml));
    QCOMPARE(read.galleryMaxPhotoSize(), 10);

    // Looks the class up by its name as text; a null result would mean that it isn't known under
    // that name.
    QVERIFY(MObject::newInstance(QStringLiteral("ProjectImportationOptions")));
    delete MObject::newInstance(QStringLiteral("ProjectImportationOptions"));
}

void TestScriptInputs::fileReferenceLinks_data()
{
    QTest::addColumn<bool>("openWindow");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("expected");

    // The mode chooses which part of the link is returned. Mode 0 gives the path whatever the
    // window flag says, mode 1 gives the target, which depends on the flag.
    QTest::newRow("url") << false << 0 << "files/report.pdf";
    QTest::newRow("target, new window") << true << 1 << "_blank";
    QTest::newRow("target, same window") << false << 1 << "";
    QTest::newRow("unknown mode") << true << 7 << "";
}

void TestScriptInputs::fileReferenceLinks()
{
    QFETCH(bool, openWindow);
    QFETCH(int, mode);
    QFETCH(QString, expected);

    EntityRefFile file;
    file.setKey(QStringLiteral("files/report.pdf"));
    file.setOpenInNewWindow(openWindow);
    LinkGenerationContext context(nullptr, false);
    context.mode = mode;
    QCOMPARE(file.generateLink(context), expected);
}

void TestScriptInputs::fileReferenceStorageAndCopy()
{
    EntityRefFile file;
    file.setKey(QStringLiteral("files/a-very-long-document-name-for-print.pdf"));
    file.setOpenInNewWindow(true);
    QVERIFY(file.openWindow());

    LinkGenerationContext attributes(nullptr, false);
    attributes.mode = LinkGenerationContext::AttributesMode;
    // In this mode one string holds both attributes, the href with the full key and the target for
    // a new window.
    const QString link = file.generateLink(attributes);
    QVERIFY(link.contains(QStringLiteral("href=\"files/a-very-long-document-name-for-print.pdf\"")));
    QVERIFY(link.contains(QStringLiteral("target=\"_blank\"")));

    LinkGenerationContext preview(nullptr, true);
    // With the flag set to true the link is the published path, which for this long name differs
    // from the key. With false, above, the key was used as it stands.
    QCOMPARE(file.generateLink(preview), file.publishedPath(true));
    QVERIFY(file.publishedPath(true) != file.key());

    EntityRefFile read;
    QVERIFY(read.fromString(file.toString()));
    QVERIFY(file.toString().contains(QStringLiteral("open_window")));
    // The key comes back in its original long form, so the published name doesn't replace it in
    // storage.
    QCOMPARE(read.key(), file.key());
    QVERIFY(read.openWindow());

    EntityRefFile copy;
    QVERIFY(copy.copyDirect(&file));
    QVERIFY(copy.openWindow());
    QCOMPARE(copy.key(), file.key());
    // Copying from null reports success and leaves the earlier content alone, so the return value
    // doesn't tell whether anything was copied.
    QVERIFY(copy.copyDirect(nullptr));
    QCOMPARE(copy.key(), file.key());
}

void TestScriptInputs::shortenFileName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("shorten");
    QTest::addColumn<QString>("expected");

    const QString base = QStringLiteral("a-very-long-document-name");
    // MD5 of the base name, each byte as two base-32 digits.
    QString hash;
    // The cast to quint8 keeps bytes above 127 from turning negative where char is signed. Padding
    // keeps two digits per byte, so 5 becomes 05 and 255 becomes 7v, and the 16 bytes give 32
    // characters.
    for (const char byte : QCryptographicHash::hash(base.toUtf8(), QCryptographicHash::Md5))
        hash += QString::number(quint8(byte), 32).rightJustified(2, QLatin1Char('0'));
    QTest::newRow("flag off") << "files/" + base + ".pdf" << false << "files/" + base + ".pdf";
    QTest::newRow("short name") << "files/short.pdf" << true << "files/short.pdf";
    // Only the base name is hashed. The folder and the suffix stay, and so does a query after the
    // suffix.
    QTest::newRow("long name") << "files/" + base + ".pdf" << true << "files/" + hash + ".pdf";
    QTest::newRow("query kept") << "files/" + base + ".pdf?v=2" << true << "files/" + hash + ".pdf?v=2";
    // Without a suffix the name is returned unchanged, however long it is.
    QTest::newRow("no suffix") << "files/" + base + "-without-suffix" << true << "files/" + base + "-without-suffix";
}

void TestScriptInputs::shortenFileName()
{
    QFETCH(QString, name);
    QFETCH(bool, shorten);
    QFETCH(QString, expected);
    QCOMPARE(EntitySynchronisable::shortenFileName(name, shorten), expected);
}

// No test opens a window, so a core application is enough and the run needs no display. QColor is
// a plain value and works without a GUI application.
QTEST_GUILESS_MAIN(TestScriptInputs)
#include "tst_scriptinputs.moc"
