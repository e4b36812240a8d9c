/*
 * Compares the flag pictures in two resource folders with a fixed list of codes, by name, size and
 * proportion. It then checks that the language fr_CA leads to the Québec picture, first by path
 * and then by a few sampled pixels, so that a wrong image under the right name is caught too. The
 * last test only makes sure that a placeholder picture loads. The pictures are read from resource
 * paths, so the resources have to be linked into the test.
 */
#include "zarnkit/Choosers/CountryChooserDialog.h"
#include "zarnkit/Choosers/LangChooserDialog.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QtTest>

namespace {

const QStringList &flagCodes()
{
    // Each piece but the last ends in a space. Without it two codes would run together, and a
    // doubled space would give an empty code and expect a file named ".png".
    static const QStringList codes = QStringLiteral(
        "ad ae af ag al am ao ar at au az ba bb bd be bf bg bh bi bj bn bo br bs bt bw by bz "
        "ca cd cf cg ch ci cl cm cn co cr cu cv cy cz de dj dk dm do dz ec ee eg eh er es et "
        "fi fj fm fr ga gb gd ge gh gm gn gq gr gt gw gy hn hr ht hu id ie il in iq ir is it "
        "jm jo jp ke kg kh ki km kn kp kr ks kw kz la lb lc li lk lr ls lt lu lv ly ma mc md "
        "me mg mh mk ml mm mn mr mt mu mv mw mx my mz na ne ng ni nl no np nr nz om pa pe pg "
        "ph pk pl pt pw py qa qc ro rs ru rw sa sb sc sd se sg si sk sl sm sn so sr st sv sy "
        "sz td tg th tj tl tm tn to tr tt tv tw tz ua ug us uy uz va vc ve vn vu ws ye za zm "
        "zw").split(QLatin1Char(' '));
    return codes;
}

bool isBlue(QRgb c)
{
    return qBlue(c) > 128 && qRed(c) < 64 && qGreen(c) < 128;
}

bool isWhite(QRgb c)
{
    return qRed(c) > 230 && qGreen(c) > 230 && qBlue(c) > 230;
}

} // namespace

class TestFlags : public QObject
{
    Q_OBJECT
private slots:
    void folders_data();
    void folders();
    void quebecForFrenchCanada();
    void photoCameraPlaceholder();
};

void TestFlags::folders_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<int>("width");
    QTest::newRow("mini") << ":/zarnkit/flags-mini" << 50;
    QTest::newRow("normal") << ":/zarnkit/flags-normal" << 550;
}

// Each folder holds exactly one picture per code, all of the folder's width and 4:3.
void TestFlags::folders()
{
    QFETCH(QString, folder);
    QFETCH(int, width);

    // Guards the list itself, since the folders are judged by it below.
    QCOMPARE(flagCodes().size(), 197);
    QStringList expected;
    for (const QString &code : flagCodes())
        expected << code + QStringLiteral(".png");
    expected.sort();
    const QDir dir(folder);
    // Both sides are sorted by name, and extra files or subfolders fail as well as absent ones.
    QCOMPARE(dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name), expected);

    // 50 gives 37.5, rounded to 38, and 550 gives 412.5, rounded to 413; one pixel either way is
    // accepted.
    const int height = qRound(width * 3.0 / 4.0);
    for (const QString &name : expected) {
        const QImage image(dir.filePath(name));
        QVERIFY2(!image.isNull(), qPrintable(name));
        QVERIFY2(image.width() == width && qAbs(image.height() - height) <= 1,
                 qPrintable(QStringLiteral("%1 is %2x%3")
                                .arg(name).arg(image.width()).arg(image.height())));
    }
}

// fr_CA names the Québec picture: blue quarters on both sides, a white cross in the middle
// (France's flag would be red on the right).
void TestFlags::quebecForFrenchCanada()
{
    const QString path = LangChooserDialog::pixmapFlagFromLang(QStringLiteral("fr_CA"));
    // The code goes in as upper case, the file name comes out in lower case.
    QCOMPARE(path, CountryChooserDialog::pixmapFlag(QStringLiteral("QC")));
    QCOMPARE(path, QStringLiteral(":/zarnkit/flags-normal/qc.png"));

    const QPixmap pixmap(path);
    QVERIFY(!pixmap.isNull());
    const QImage image = pixmap.toImage();
    const int w = image.width();
    const int h = image.height();
    QVERIFY(isBlue(image.pixel(5, 5)));
    // w - 6 mirrors 5: both leave five pixels to the edge.
    QVERIFY(isBlue(image.pixel(w - 6, 5)));
    QVERIFY(isBlue(image.pixel(w - 6, h - 6)));
    QVERIFY(isWhite(image.pixel(w / 2, h / 2)));
    // The top and left samples show that the arms of the cross reach the edges, which the centre
    // alone would not.
    QVERIFY(isWhite(image.pixel(w / 2, 5)));
    QVERIFY(isWhite(image.pixel(5, h / 2)));

    QVERIFY(!QPixmap(QStringLiteral(":/zarnkit/flags-mini/qc.png")).isNull());
}

void TestFlags::photoCameraPlaceholder()
{
    QVERIFY(!QPixmap(QStringLiteral(":/widgetry/image_picker/photo_camera.png")).isNull());
}

QTEST_MAIN(TestFlags)
#include "tst_flags.moc"
