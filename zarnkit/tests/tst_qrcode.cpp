/*
 * Checks the QR engine by holding its two outputs, an SVG document and a QImage, against known
 * sizes, against modules computed directly with qrcodegen, and against what the external programs
 * zbarimg and xmllint make of them. Both outputs come from static calls, so the tests share no
 * object of their own. Checks with several inputs take them from the matching _data function,
 * whose columns QFETCH reads by name. Expected sides count one unit per module plus a white border
 * of 4 units on every edge.
 */
#include "testsupport/TestSupport.h"
#include "zarnkit/QrCode/QrCodeEngine.h"

#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include <qrcodegen.hpp>

class TestQrCode : public QObject
{
    Q_OBJECT

private slots:
    void imageSize_data();
    void imageSize();
    void svgDocument();
    void whiteSpaceIsSimplified();
    void outsideLatin1BecomesQuestionMark();
    void imagePixelsFollowTheModules_data();
    void imagePixelsFollowTheModules();
    void scannerReadsTheTextBack_data();
    void scannerReadsTheTextBack();
    void largestSymbolAndBeyond_data();
    void largestSymbolAndBeyond();
    void svgIsWellFormedXml_data();
    void svgIsWellFormedXml();
};

void TestQrCode::imageSize_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("side");

    // An empty text still yields the smallest symbol: version 1 has 21 modules per side, and 21 +
    // 4 + 4 = 29. Version 2 has 25 modules, which gives 33. White space alone is simplified to
    // nothing and ends up the same.
    QTest::newRow("empty") << QString() << 29;
    QTest::newRow("white space only") << QStringLiteral(" \t\n ") << 29;
    QTest::newRow("30 digits fit version 1") << QStringLiteral("123456789012345678901234567890") << 29;
    // Digits are packed in numeric mode, so 30 of them stay in version 1. Letters in lower case
    // take a byte each, and 30 bytes are more than version 1 holds.
    QTest::newRow("30 letters need version 2") << QStringLiteral("abcdefghijklmnopqrstuvwxyzabcd") << 33;
}

void TestQrCode::imageSize()
{
    QFETCH(QString, text);
    QFETCH(int, side);
    const QImage image = QrCodeEngine::getImageSvgFromTextString(text);
    QVERIFY(!image.isNull());
    QCOMPARE(image.size(), QSize(side, side));
    // The closing quote belongs to the searched text, so a side of 29 cannot match a longer number
    // such as 290.
    const QByteArray viewBox = QByteArray("viewBox=\"0 0 ") + QByteArray::number(side) + ' '
        + QByteArray::number(side) + '"';
    QVERIFY(QrCodeEngine::getSvgCodeFromTextString(text).contains(viewBox));
}

void TestQrCode::svgDocument()
{
    const QByteArray svg = QrCodeEngine::getSvgCodeFromTextString(QStringLiteral("hello"));
    QVERIFY(svg.startsWith("<?xml"));
    QVERIFY(svg.contains("<!DOCTYPE svg"));
    QVERIFY(svg.contains("fill=\"#FFFFFF\""));
    QVERIFY(svg.contains("fill=\"#000000\""));
    QVERIFY(svg.contains("stroke=\"none\""));
    const int svgTag = svg.indexOf("<svg");
    // Only the opening svg tag is searched, as inner elements may well have a width and a height.
    // The leading space in the searched names keeps an attribute such as stroke-width from
    // matching.
    const QByteArray svgElement = svg.mid(svgTag, svg.indexOf('>', svgTag) - svgTag);
    QVERIFY(!svgElement.contains(" width="));
    QVERIFY(!svgElement.contains(" height="));
}

void TestQrCode::whiteSpaceIsSimplified()
{
    const QByteArray plain = QrCodeEngine::getSvgCodeFromTextString(QStringLiteral("a b c"));
    QCOMPARE(QrCodeEngine::getSvgCodeFromTextString(QStringLiteral("  a \t b\n\nc  ")), plain);
    // Runs of white space shrink to one space but never vanish: "a  bc" becomes "a bc", which
    // still differs from "a b c".
    QVERIFY(QrCodeEngine::getSvgCodeFromTextString(QStringLiteral("a  bc")) != plain);
}

void TestQrCode::outsideLatin1BecomesQuestionMark()
{
    // The three escaped bytes are the UTF-8 form of one character, the euro sign, so a single
    // question mark stands in for it.
    QCOMPARE(QrCodeEngine::getSvgCodeFromTextString(QString::fromUtf8("price \xe2\x82\xac")),
             QrCodeEngine::getSvgCodeFromTextString(QStringLiteral("price ?")));
    // Latin-1 letters are kept as their own byte.
    QVERIFY(QrCodeEngine::getSvgCodeFromTextString(QString::fromUtf8("caf\xc3\xa9"))
            != QrCodeEngine::getSvgCodeFromTextString(QStringLiteral("caf?")));
}

void TestQrCode::imagePixelsFollowTheModules_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("address") << QStringLiteral("https://example.org/page?id=42");
    // Tens of thousands of path commands: all of them must reach the picture.
    QTest::newRow("largest symbol") << QString(2953, QLatin1Char('q'));
}

// The reference symbol is encoded from the text as it stands, without simplifying white space.
// Rows must therefore hold text that simplification leaves unchanged.
void TestQrCode::imagePixelsFollowTheModules()
{
    QFETCH(QString, text);
    const qrcodegen::QrCode code =
        qrcodegen::QrCode::encodeText(text.toLatin1().constData(), qrcodegen::QrCode::Ecc::LOW);
    const QImage image = QrCodeEngine::getImageSvgFromTextString(text);
    const int size = code.getSize();
    QCOMPARE(image.width(), size + 8);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The border shifts the symbol by 4. With 25 modules, x runs from 4 to 28 inside the
            // symbol and pixel 4 shows module 0; everything outside must be white.
            const bool inSymbol = x >= 4 && y >= 4 && x < size + 4 && y < size + 4;
            const bool dark = inSymbol && code.getModule(x - 4, y - 4);
            const QRgb expected = dark ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
            // qRgb() sets full alpha, so a transparent pixel fails as well. QFAIL leaves at the
            // first wrong pixel of up to 185 x 185 = 34225.
            if (image.pixel(x, y) != expected)
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
        }
    }
}

void TestQrCode::scannerReadsTheTextBack_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("decoded");

    QTest::newRow("address") << QStringLiteral("https://example.org/contact?x=1")
                             << QStringLiteral("https://example.org/contact?x=1");
    QTest::newRow("spaces simplified") << QStringLiteral("  Call   us\ttoday ")
                                       << QStringLiteral("Call us today");
    QTest::newRow("digits") << QStringLiteral("0123456789") << QStringLiteral("0123456789");
}

void TestQrCode::scannerReadsTheTextBack()
{
    QFETCH(QString, text);
    QFETCH(QString, decoded);
    SL_REQUIRE_PROGRAM(zbarimg, "zbarimg");

    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("code.png"));
    const QImage image = QrCodeEngine::getImageSvgFromTextString(text);
    // The image has one pixel per module, so it is enlarged to 8 pixels per module for the
    // scanner. The default fast scaling keeps the edges hard.
    QVERIFY(image.scaled(image.size() * 8).save(png));
    const TestSupport::ProcessResult result =
        TestSupport::run(zbarimg, {QStringLiteral("--quiet"), QStringLiteral("--raw"), png});
    QCOMPARE(result.exitCode, 0);
    // The program ends its output with a line break, which trimmed() removes before the
    // comparison.
    QCOMPARE(QString::fromUtf8(result.out).trimmed(), decoded);
}

void TestQrCode::largestSymbolAndBeyond_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("side");

    // Version 40 at the lowest correction level holds 2953 bytes or 7089 digits; 0 = no symbol.
    QTest::newRow("2953 letters fill version 40") << QString(2953, QLatin1Char('a')) << 185;
    QTest::newRow("3000 letters are too many") << QString(3000, QLatin1Char('a')) << 0;
    QTest::newRow("7089 digits fill version 40") << QString(7089, QLatin1Char('7')) << 185;
    QTest::newRow("7090 digits are too many") << QString(7090, QLatin1Char('7')) << 0;
}

void TestQrCode::largestSymbolAndBeyond()
{
    QFETCH(QString, text);
    QFETCH(int, side);

    const QByteArray svg = QrCodeEngine::getSvgCodeFromTextString(text);
    const QImage image = QrCodeEngine::getImageSvgFromTextString(text);
    // Text that fits no symbol must give an empty document and a null image, not a truncated code.
    if (side == 0) {
        QCOMPARE(svg, QByteArray());
        QVERIFY(image.isNull());
        return;
    }
    // The side is written out here, so each row with a symbol must be of version 40: 177 + 8 =
    // 185.
    QVERIFY(svg.contains("viewBox=\"0 0 185 185\""));
    QCOMPARE(image.size(), QSize(side, side));
}

void TestQrCode::svgIsWellFormedXml_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("smallest symbol") << QString();
    // These characters would break the XML if the text were copied into the document unescaped.
    QTest::newRow("markup characters") << QStringLiteral("<a href=\"x\">&amp;</a>");
    QTest::newRow("largest symbol") << QString(2953, QLatin1Char('z'));
}

void TestQrCode::svgIsWellFormedXml()
{
    QFETCH(QString, text);
    SL_REQUIRE_PROGRAM(xmllint, "xmllint");

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("code.svg"));
    QVERIFY(TestSupport::writeFile(path, QrCodeEngine::getSvgCodeFromTextString(text)));
    const TestSupport::ProcessResult result =
        TestSupport::run(xmllint, {QStringLiteral("--noout"), QStringLiteral("--nonet"), path});
    QVERIFY2(result.exitCode == 0, result.err.constData());
    // Warnings can leave the exit code at 0, so the error output must be empty too.
    QVERIFY2(result.err.isEmpty(), result.err.constData());
}

// No GUI application is created, so the tests have to stay with classes such as QImage that work
// without one.
QTEST_GUILESS_MAIN(TestQrCode)
#include "tst_qrcode.moc"
