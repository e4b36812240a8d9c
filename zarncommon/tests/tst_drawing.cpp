/*
 * Checks colour conversion, painting helpers, widget helpers and small list and key tests, using
 * real Qt objects throughout. The painting tests draw on an in-memory image of a known plain
 * colour, then find what changed by scanning its pixels, so they need no reference pictures.
 * Several of them also check that the painter gets back its pen, font, hints or clipping. Widget
 * tests read geometry, palettes and flags back from live widgets, and force pending layouts,
 * animations and deferred deletions to finish at once instead of waiting for them.
 */
#include "zarncommon/Drawing/ColorUtils.h"
#include "zarncommon/Drawing/DrawUtils.h"
#include "zarncommon/Drawing/EventUtils.h"
#include "zarncommon/Drawing/ListUtils.h"
#include "zarncommon/Drawing/WidgetUtils.h"

#include <QBoxLayout>
#include <QDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QPainter>
#include <QPointer>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QtTest>

#include <cstdlib>

// Lets the enum be stored in a QVariant, as a test table column requires. The macro has to stand
// at global scope, ahead of the first use of the type in a table.
Q_DECLARE_METATYPE(ColorUtils::NotificationType)

namespace {

QImage blankImage(const QSize &size, const QColor &fill = Qt::white)
{
    // This format has no alpha channel, so pixels read back as opaque and can be compared directly
    // with qRgb() values.
    QImage image(size, QImage::Format_RGB32);
    image.fill(fill);
    return image;
}

// A tile whose top-left pixel is blue and the rest red, so each drawn tile leaves one marker.
QPixmap markedTile()
{
    // The side of 10 pixels is the step between the marker positions listed in tiledPixmap_data().
    QImage tile = blankImage(QSize(10, 10), Qt::red);
    tile.setPixel(0, 0, qRgb(0, 0, 255));
    return QPixmap::fromImage(tile);
}

// Scans row by row from the top, and left to right within a row. Expected lists must use that
// order, for example (5, 5), (15, 5), (5, 15), (15, 15).
QList<QPoint> pixelsOf(const QImage &image, QRgb color)
{
    QList<QPoint> found;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == color)
                found << QPoint(x, y);
        }
    }
    return found;
}

// The smallest rectangle holding every pixel that satisfies the predicate.
template<typename Predicate>
QRect boundsOf(const QImage &image, Predicate predicate)
{
    // A null rectangle united with another gives the other one, so the first match sets the
    // bounds. With no match the result stays null, which tiledPixmapNothingToDraw() relies on.
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (predicate(QColor(image.pixel(x, y))))
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

bool isWhite(const QColor &color)
{
    return color.rgb() == qRgb(255, 255, 255);
}

// A palette holds separate colours for each group, so a setter that changed just the active one
// would leave the widget in its old colours when inactive or disabled. A failing QCOMPARE returns
// from this helper only; the calling test still runs on, though it is marked as failed.
void checkAllGroups(const QPalette &palette, QPalette::ColorRole role, const QColor &expected)
{
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        QCOMPARE(palette.color(group, role), expected);
}

} // namespace

class TestDrawing : public QObject
{
    Q_OBJECT

private slots:
    void colorFromCss_data();
    void colorFromCss();
    void colorToCssRoundTrip();
    void bootstrapColors_data();
    void bootstrapColors();
    void grayColor_data();
    void grayColor();
    void randomColor();

    void roundedShapeClampsRadius();
    void roundedShapeGeometry_data();
    void roundedShapeGeometry();
    void roundedShapeFromVector_data();
    void roundedShapeFromVector();

    void tiledPixmap_data();
    void tiledPixmap();
    void tiledPixmapNothingToDraw();
    void smoothPixmap_data();
    void smoothPixmap();
    void undefinedRectStraight_data();
    void undefinedRectStraight();
    void undefinedRectOblique();
    void informativeMessage();
    void informativeMessageWraps();
    void sharedMutexStartsUnlocked();

    void widgetColors();
    void widgetFont();

    void animatedShowAndHide();
    void centerOnParent();
    void restoreDialogSize_data();
    void restoreDialogSize();
    void saveDialogSize();
    void screenAndMainWindowLookup();
    void globalRects();
    void roundedMask();
    void windowAttributes();
    void findParentLayout();
    void parentsList();

    void listTests_data();
    void listTests();
    void keyDelete_data();
    void keyDelete();
};

void TestDrawing::colorFromCss_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QRgb>("rgba");

    // Half of 255 is 127.5, which must come out as 128.
    QTest::newRow("rgba half alpha") << "rgba(255, 0, 0, 0.5)" << true << qRgba(255, 0, 0, 128);
    QTest::newRow("rgba upper case, spaces") << "RGBA( 4 , 5 , 6 , 0 )" << true << qRgba(4, 5, 6, 0);
    QTest::newRow("rgb upper case") << "RGB(0,128,0)" << true << qRgba(0, 128, 0, 255);
    // The wrong number of parts, or no closing bracket, makes the whole colour invalid.
    QTest::newRow("rgba with three parts") << "rgba(1,2,3)" << false << QRgb(0);
    QTest::newRow("rgb with two parts") << "rgb(1,2)" << false << QRgb(0);
    QTest::newRow("rgb without closing") << "rgb(1,2,3" << false << QRgb(0);
    // A part that is not a number does not spoil the colour: it counts as 0 and the other parts
    // are kept.
    QTest::newRow("part not a number") << "rgba(10, x, 30, 1)" << true << qRgba(10, 0, 30, 255);
    QTest::newRow("hex 6") << "#ff8800" << true << qRgba(255, 136, 0, 255);
    // Each digit of the short form is doubled, so f80 means ff8800.
    QTest::newRow("hex 3") << "#f80" << true << qRgba(255, 136, 0, 255);
    // Alpha comes first, as QColor reads eight digits: 80 is alpha 128. CSS itself would put alpha
    // last.
    QTest::newRow("hex 8 with alpha") << "#80ff8800" << true << qRgba(255, 136, 0, 128);
    QTest::newRow("svg name") << "steelblue" << true << qRgba(70, 130, 180, 255);
    QTest::newRow("unknown name") << "notacolour" << false << QRgb(0);
    QTest::newRow("empty") << "" << false << QRgb(0);
}

void TestDrawing::colorFromCss()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(QRgb, rgba);

    const QColor color = ColorUtils::colorFromCss(text);
    QCOMPARE(color.isValid(), valid);
    // For invalid colours the table's value is a filler, so it is not compared.
    if (valid)
        QCOMPARE(color.rgba(), rgba);
}

void TestDrawing::colorToCssRoundTrip()
{
    QCOMPARE(ColorUtils::colorToCss(QColor(255, 0, 0)), QStringLiteral("#ff0000"));
    // 128 / 255 written with six digits. Multiplied by 255 again it rounds back to 128, which is
    // what lets the round trip below be exact.
    QCOMPARE(ColorUtils::colorToCss(QColor(255, 0, 0, 128)),
             QStringLiteral("rgba(255,0,0,0.501961)"));

    // The three colours cover the hex form used for an opaque colour and the rgba form, for which
    // alpha 0 is the extreme case.
    for (const QColor &color : {QColor(12, 34, 56), QColor(200, 100, 50, 128), QColor(0, 0, 0, 0)}) {
        const QString css = ColorUtils::colorToCss(color);
        QCOMPARE(ColorUtils::colorFromCss(css).rgba(), color.rgba());
    }
}

void TestDrawing::bootstrapColors_data()
{
    QTest::addColumn<ColorUtils::NotificationType>("type");
    QTest::addColumn<QString>("background");
    QTest::addColumn<QString>("text");

    QTest::newRow("information") << ColorUtils::Information << "#bde5f8" << "#00529b";
    QTest::newRow("success") << ColorUtils::Success << "#dff2bf" << "#4f8a10";
    QTest::newRow("warning") << ColorUtils::Warning << "#feefb3" << "#9f6000";
    QTest::newRow("error") << ColorUtils::Error << "#ffbaba" << "#d8000c";
    // name() prints #000000 for black and for an invalid QColor alike, so this row accepts either.
    QTest::newRow("out of range") << ColorUtils::NotificationType(7) << "#000000" << "#000000";
}

void TestDrawing::bootstrapColors()
{
    QFETCH(ColorUtils::NotificationType, type);
    QFETCH(QString, background);
    QFETCH(QString, text);

    QCOMPARE(ColorUtils::bootstrapColorBackground(type).name(), background);
    QCOMPARE(ColorUtils::bootstrapColorText(type).name(), text);
}

void TestDrawing::grayColor_data()
{
    QTest::addColumn<QColor>("color");
    QTest::addColumn<int>("gray");

    // The expected greys are (11 * red + 16 * green + 5 * blue) / 32 in whole numbers, the weights
    // of qGray(). Pure red gives 2805 / 32, cut to 87.
    QTest::newRow("white") << QColor(255, 255, 255) << 255;
    QTest::newRow("red") << QColor(255, 0, 0) << 87;
    QTest::newRow("green") << QColor(0, 255, 0) << 127;
    QTest::newRow("blue") << QColor(0, 0, 255) << 39;
    // (110 + 320 + 150) / 32 is 580 / 32, cut to 18. The alpha of 77 must pass through unchanged.
    QTest::newRow("translucent mix") << QColor(10, 20, 30, 77) << 18;
}

void TestDrawing::grayColor()
{
    QFETCH(QColor, color);
    QFETCH(int, gray);

    const QColor result = ColorUtils::grayColor(color);
    QCOMPARE(result.rgba(), qRgba(gray, gray, gray, color.alpha()));
}

void TestDrawing::randomColor()
{
    // Blue comes from the first draw, red from the third.
    std::srand(1234);
    // Each draw has a statement of its own because C++ does not fix the order in which function
    // arguments are evaluated; three rand() calls inside qRgba() would leave open which channel
    // got which number.
    const int blue = std::rand() % 255;
    const int green = std::rand() % 255;
    const int red = std::rand() % 255;
    // Seeding again with the same number makes randomColor() see the very draws just recorded.
    std::srand(1234);
    QCOMPARE(ColorUtils::randomColor().rgba(), qRgba(red, green, blue, 255));

    for (int i = 0; i < 500; ++i) {
        const QColor color = ColorUtils::randomColor();
        // The remainder by 255 runs from 0 to 254, so a channel never reaches 255.
        QVERIFY(color.red() <= 254 && color.green() <= 254 && color.blue() <= 254);
        QCOMPARE(color.alpha(), 255);
    }
}

void TestDrawing::roundedShapeClampsRadius()
{
    const QRectF rect(0, 0, 100, 30);
    // The height of 30 leaves room for a radius of at most 15, so the 20 asked for must act as 15
    // at each corner.
    const QPainterPath path = DrawUtils::makePathRoundedShape(rect, 20, 20, 20, 20);

    QCOMPARE(path, DrawUtils::makePathRoundedShape(rect, 15, 15, 15, 15));
    QCOMPARE(path.boundingRect(), rect);
    // The path starts on the top edge where the top-left arc ends, so its x equals the radius
    // really used.
    QCOMPARE(path.elementAt(0).x, 15.0);
    // Inside a corner of radius 15 (centre 15, 15) but outside one of radius 20 (centre 20, 20).
    QVERIFY(path.contains(QPointF(4, 6)));
    // (3, 3) is about 17 from the centre (15, 15), so it is cut off. (4, 6) is about 14.2 from
    // that centre but 21.3 from (20, 20), which is how it tells the two radii apart.
    QVERIFY(!path.contains(QPointF(3, 3)));
    QVERIFY(path.contains(QPointF(50, 1)));
    QVERIFY(path.contains(QPointF(50, 29)));
}

void TestDrawing::roundedShapeGeometry_data()
{
    QTest::addColumn<QRectF>("rect");
    // Radii run clockwise from the top-left corner: top-left, top-right, bottom-right,
    // bottom-left.
    QTest::addColumn<QVector<int>>("radii");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<bool>("inside");

    const QRectF placed(10, 20, 100, 50);
    QTest::newRow("centre") << placed << QVector<int>{10, 10, 10, 10} << QPointF(60, 45) << true;
    // The corner is at (10, 20) and the arc's centre at (20, 30). The point (11, 21) is about 12.7
    // from that centre, beyond the radius of 10. The other cut corners mirror this case.
    QTest::newRow("rounded top-left cut") << placed << QVector<int>{10, 0, 0, 0}
                                          << QPointF(11, 21) << false;
    QTest::newRow("sharp top-left kept") << placed << QVector<int>{0, 10, 10, 10}
                                         << QPointF(10.5, 20.5) << true;
    QTest::newRow("rounded top-right cut") << placed << QVector<int>{0, 10, 0, 0}
                                           << QPointF(109, 21) << false;
    QTest::newRow("rounded bottom-right cut") << placed << QVector<int>{0, 0, 10, 0}
                                              << QPointF(109, 69) << false;
    // Three corners are rounded and the one under test is not, so radii assigned to the wrong
    // corners would show up here.
    QTest::newRow("sharp bottom-right kept") << placed << QVector<int>{10, 10, 0, 10}
                                             << QPointF(109.5, 69.5) << true;
    QTest::newRow("rounded bottom-left cut") << placed << QVector<int>{0, 0, 0, 10}
                                             << QPointF(11, 69) << false;
    QTest::newRow("outside the rect") << placed << QVector<int>{0, 0, 0, 0}
                                      << QPointF(5, 45) << false;
    // A size of 40.9 by 20.9 is cut to 40 by 20, so x 40.5 falls just outside.
    QTest::newRow("fractional size cut to integers")
        << QRectF(0, 0, 40.9, 20.9) << QVector<int>{0, 0, 0, 0} << QPointF(40.5, 10) << false;
}

void TestDrawing::roundedShapeGeometry()
{
    QFETCH(QRectF, rect);
    QFETCH(QVector<int>, radii);
    QFETCH(QPointF, point);
    QFETCH(bool, inside);

    const QPainterPath path = DrawUtils::makePathRoundedShape(rect, radii);
    QCOMPARE(path.contains(point), inside);
    // Just the width and height are cut to integers; the top-left position is used as given.
    QCOMPARE(path.boundingRect(),
             QRectF(rect.topLeft(), QSizeF(int(rect.width()), int(rect.height()))));
    // Starts after the top-left corner and ends where it started.
    const QPointF start(path.elementAt(0).x, path.elementAt(0).y);
    QCOMPARE(start, rect.topLeft() + QPointF(radii.at(0), 0));
    QCOMPARE(path.currentPosition(), start);
}

void TestDrawing::roundedShapeFromVector_data()
{
    QTest::addColumn<QVector<int>>("radii");
    QTest::addColumn<QVector<int>>("corners");

    QTest::newRow("empty") << QVector<int>{} << QVector<int>{0, 0, 0, 0};
    QTest::newRow("one for all") << QVector<int>{7} << QVector<int>{7, 7, 7, 7};
    // Values that are not given count as zero once there are two or more. CSS would instead repeat
    // two values on the opposite corners.
    QTest::newRow("two, rest zero") << QVector<int>{3, 9} << QVector<int>{3, 9, 0, 0};
    QTest::newRow("css order") << QVector<int>{1, 4, 8, 12} << QVector<int>{1, 4, 8, 12};
    QTest::newRow("extra ignored") << QVector<int>{1, 4, 8, 12, 16} << QVector<int>{1, 4, 8, 12};
}

void TestDrawing::roundedShapeFromVector()
{
    QFETCH(QVector<int>, radii);
    QFETCH(QVector<int>, corners);

    const QRectF rect(5, 5, 80, 60);
    // The four-radius call supplies the expected path, so this test covers only how the vector is
    // spread over the corners. The shape itself is checked in roundedShapeGeometry().
    QCOMPARE(DrawUtils::makePathRoundedShape(rect, radii),
             DrawUtils::makePathRoundedShape(rect, corners.at(0), corners.at(1), corners.at(2),
                                             corners.at(3)));
}

void TestDrawing::tiledPixmap_data()
{
    QTest::addColumn<QRect>("area");
    QTest::addColumn<bool>("across");
    QTest::addColumn<bool>("down");
    QTest::addColumn<QList<QPoint>>("tiles");

    const QRect square(0, 0, 35, 35);
    // 35 pixels take tiles at 0, 10, 20 and 30; the last one is cut after five pixels.
    QTest::newRow("across only") << square << true << false
                                 << QList<QPoint>{{0, 0}, {10, 0}, {20, 0}, {30, 0}};
    QTest::newRow("down only") << square << false << true
                               << QList<QPoint>{{0, 0}, {0, 10}, {0, 20}, {0, 30}};
    QTest::newRow("no repeat") << square << false << false << QList<QPoint>{{0, 0}};
    // Tiling starts from the area's own corner, not from the image's origin.
    QTest::newRow("both, offset area") << QRect(5, 5, 20, 20) << true << true
                                       << QList<QPoint>{{5, 5}, {15, 5}, {5, 15}, {15, 15}};
    // The last tile starts on the area's last pixel column; without it that column stays empty.
    QTest::newRow("tile on last column") << QRect(0, 0, 31, 10) << true << false
                                         << QList<QPoint>{{0, 0}, {10, 0}, {20, 0}, {30, 0}};
}

void TestDrawing::tiledPixmap()
{
    QFETCH(QRect, area);
    QFETCH(bool, across);
    QFETCH(bool, down);
    QFETCH(QList<QPoint>, tiles);

    QImage image = blankImage(QSize(60, 60));
    QPainter painter(&image);
    DrawUtils::drawTiledPixmap(&painter, markedTile(), QRect(), area, across, down);
    // Clipping left on would cut whatever the caller paints next.
    QVERIFY(!painter.hasClipping());
    painter.end();

    QCOMPARE(pixelsOf(image, qRgb(0, 0, 255)), tiles);
    const QRect painted = boundsOf(image, [](const QColor &c) { return !isWhite(c); });
    QVERIFY2(area.contains(painted), "tiles drawn outside the area");
    // A repeated direction must be filled right up to the area's edge. Without repeating, a single
    // tile ends after its own 10 pixels, so there is no edge to check.
    if (across)
        QCOMPARE(painted.right(), area.right());
    if (down)
        QCOMPARE(painted.bottom(), area.bottom());
}

void TestDrawing::tiledPixmapNothingToDraw()
{
    QImage image = blankImage(QSize(30, 30));
    QPainter painter(&image);
    // A null pixmap has no width or height, so a loop stepping by its size would never advance. It
    // must be turned away first, and so must an area with no width.
    DrawUtils::drawTiledPixmap(&painter, QPixmap(), QRect(), QRect(0, 0, 30, 30), true, true);
    DrawUtils::drawTiledPixmap(&painter, markedTile(), QRect(), QRect(5, 5, 0, 10), true, true);
    DrawUtils::drawTiledPixmap(&painter, markedTile(), QRect(), QRect(), true, true);
    painter.end();

    QVERIFY(boundsOf(image, [](const QColor &c) { return !isWhite(c); }).isNull());
}

void TestDrawing::smoothPixmap_data()
{
    QTest::addColumn<QSize>("pixmapSize");
    QTest::addColumn<QRect>("target");

    QTest::newRow("small pixmap, small target") << QSize(20, 20) << QRect(5, 5, 10, 10);
    QTest::newRow("large pixmap, small target") << QSize(200, 200) << QRect(5, 5, 10, 10);
    // This row also changes the proportions: 200 by 100 has to be stretched to fill the whole 60
    // by 60 square.
    QTest::newRow("large pixmap, large target") << QSize(200, 100) << QRect(5, 5, 60, 60);
}

void TestDrawing::smoothPixmap()
{
    QFETCH(QSize, pixmapSize);
    QFETCH(QRect, target);

    QPixmap pixmap(pixmapSize);
    pixmap.fill(Qt::red);
    QImage image = blankImage(QSize(80, 80));
    QPainter painter(&image);
    DrawUtils::drawSmoothPixmap(&painter, target, pixmap);
    // The hint is off on a new painter and must be off again after the call.
    QVERIFY(!painter.testRenderHint(QPainter::SmoothPixmapTransform));
    painter.end();

    const QRect painted = boundsOf(image, [](const QColor &c) { return !isWhite(c); });
    QCOMPARE(painted, target);
    // Checking corners as well as the centre shows that scaling did not blend the edges with the
    // white around them.
    QCOMPARE(image.pixel(target.center()), qRgb(255, 0, 0));
    QCOMPARE(image.pixel(target.topLeft()), qRgb(255, 0, 0));
    QCOMPARE(image.pixel(target.bottomRight()), qRgb(255, 0, 0));
}

void TestDrawing::undefinedRectStraight_data()
{
    QTest::addColumn<bool>("black");
    QTest::addColumn<QColor>("expected");

    // 90 % of black or red over white.
    QTest::newRow("black") << true << QColor(26, 26, 26);
    // White keeps a tenth of its 255, which is 25.5 and rounds to 26. Red stays at 255 because it
    // is full in both colours.
    QTest::newRow("red") << false << QColor(255, 26, 26);
}

void TestDrawing::undefinedRectStraight()
{
    QFETCH(bool, black);
    QFETCH(QColor, expected);

    QImage image = blankImage(QSize(60, 40));
    QPainter painter(&image);
    // Switched on deliberately: the line has to come out crisp all the same, and the hint must
    // still be set afterwards.
    painter.setRenderHint(QPainter::Antialiasing, true);
    // left 10, width 40, top 10, height 20: the line runs at y 20 over 15..28 and 32..44.
    DrawUtils::drawUndefinedRectStraight(&painter, QRect(10, 10, 40, 20), black);
    QVERIFY(painter.testRenderHint(QPainter::Antialiasing));
    painter.end();

    // Allows a difference of 2 per channel for rounding in the blend.
    auto near = [&expected](QRgb pixel) {
        const QColor c(pixel);
        return qAbs(c.red() - expected.red()) <= 2 && qAbs(c.green() - expected.green()) <= 2
            && qAbs(c.blue() - expected.blue()) <= 2;
    };
    // Takes both ends and the middle of each dash; the loop below takes the pixels just beyond the
    // ends and the gap from 29 to 31.
    for (int x : {15, 20, 28, 32, 40, 44})
        QVERIFY2(near(image.pixel(x, 20)), qPrintable(QString::number(x)));
    for (int x : {14, 29, 30, 31, 45})
        QVERIFY2(isWhite(image.pixel(x, 20)), qPrintable(QString::number(x)));
    // Crisp one-pixel line even on an antialiasing painter.
    const QRect painted = boundsOf(image, [](const QColor &c) { return !isWhite(c); });
    // Built from two corner points, both included, so the rectangle is 30 pixels wide and one
    // high.
    QCOMPARE(painted, QRect(QPoint(15, 20), QPoint(44, 20)));
}

void TestDrawing::undefinedRectOblique()
{
    QImage image = blankImage(QSize(50, 50));
    QPainter painter(&image);
    // An unusual pen, so that leaving the painter's pen changed could not go unnoticed.
    const QPen pen(Qt::green, 3);
    painter.setPen(pen);
    DrawUtils::drawUndefinedRectOblique(&painter, QRect(5, 5, 40, 40));
    QCOMPARE(painter.pen(), pen);
    QVERIFY(!painter.testRenderHint(QPainter::Antialiasing));
    painter.end();

    // From (7, 7) to (42, 42): grey along the diagonal, nothing near the other corners.
    for (int p : {10, 25, 40}) {
        // Smoothing mixes the line with white by an amount that varies, so the test asks for a
        // neutral colour clearly darker than white, not for an exact shade.
        const QColor c(image.pixel(p, p));
        QVERIFY2(c.red() < 200 && c.red() == c.green() && c.green() == c.blue(),
                 qPrintable(QString::number(p)));
    }
    const QRect painted = boundsOf(image, [](const QColor &c) { return !isWhite(c); });
    // The rectangle covers 6 to 43, one pixel more on each side than the line's ends, to leave
    // room for its smoothed edge.
    QVERIFY(QRect(6, 6, 38, 38).contains(painted));
    QVERIFY(isWhite(image.pixel(7, 42)));
    QVERIFY(isWhite(image.pixel(42, 7)));
}

void TestDrawing::informativeMessage()
{
    const QRect area(0, 0, 400, 200);
    // On black, both the grey box and the pale letters stand out. A white ground would hide the
    // letters' brightest pixels.
    QImage image = blankImage(area.size(), Qt::black);
    QPainter painter(&image);
    const QFont font = painter.font();
    painter.setPen(Qt::red);
    DrawUtils::drawInformativeMessage(&painter, nullptr, QStringLiteral("Nothing here"), area);
    QCOMPARE(painter.pen().color(), QColor(Qt::red));
    QCOMPARE(painter.font(), font);
    painter.end();

    const QRect box = boundsOf(image, [](const QColor &c) { return c.rgb() != qRgb(0, 0, 0); });
    // Qt::lightGray is 192 in each channel, so asking for more than 230 in both red and blue
    // leaves out the box and picks just the bright parts of the letters.
    const QRect ink = boundsOf(image, [](const QColor &c) { return qMin(c.red(), c.blue()) > 230; });
    QVERIFY(!ink.isEmpty());
    QVERIFY(box.contains(ink));
    // One pixel of slack, because centring an odd size in an even one cannot come out exactly.
    QVERIFY2(qAbs(box.center().x() - area.center().x()) <= 1
                 && qAbs(box.center().y() - area.center().y()) <= 1,
             "the box is not centred on the area");
    // The grey box reaches 10 pixels beyond the text box, which holds the ink.
    QVERIFY(ink.left() - box.left() >= 10 && box.right() - ink.right() >= 10);
    QVERIFY(ink.top() - box.top() >= 10 && box.bottom() - ink.bottom() >= 10);
    // Five pixels in from the left lies inside the 10-pixel margin, so no letter can be hit here.
    QCOMPARE(image.pixel(box.left() + 5, box.center().y()), QColor(Qt::lightGray).rgb());
    // Rounded corners leave the box's corner pixel unfilled.
    QCOMPARE(image.pixel(box.topLeft()), qRgb(0, 0, 0));

    // The overload for real-valued rectangles must draw the same picture pixel for pixel, so the
    // origin (0.2, 0.3) has to end up at (0, 0).
    QImage fromRectF = blankImage(area.size(), Qt::black);
    QPainter other(&fromRectF);
    DrawUtils::drawInformativeMessage(&other, nullptr, QStringLiteral("Nothing here"),
                                      QRectF(0.2, 0.3, 400, 200));
    other.end();
    QCOMPARE(fromRectF, image);
}

void TestDrawing::informativeMessageWraps()
{
    const QRect area(0, 0, 300, 300);
    QImage image = blankImage(area.size(), Qt::black);
    QPainter painter(&image);
    DrawUtils::drawInformativeMessage(
        &painter, nullptr,
        QStringLiteral("This view holds nothing yet: add an element to start filling it with content"),
        area);
    painter.end();

    const QRect box = boundsOf(image, [](const QColor &c) { return c.rgb() != qRgb(0, 0, 0); });
    // Text wrapped within the area less 40 pixels, plus the box's 10-pixel margins.
    QVERIFY2(box.width() <= area.width() - 40 + 20, qPrintable(QString::number(box.width())));
    // Three lines of 16 pixels plus two margins make 68. The height proves that the text was
    // wrapped onto several lines instead of being cut at the width limit.
    QVERIFY2(box.height() >= 3 * 16 + 20, qPrintable(QString::number(box.height())));
}

void TestDrawing::sharedMutexStartsUnlocked()
{
    // tryLock() returns at once, where lock() would hang the whole run if the mutex were held. It
    // is released straight away because other users share it.
    QVERIFY(DrawUtils::mutex.tryLock());
    DrawUtils::mutex.unlock();
}

void TestDrawing::widgetColors()
{
    QLabel label(QStringLiteral("Saved"));
    label.resize(80, 30);
    DrawUtils::setBootstrapColor(&label, ColorUtils::Warning);

    // A label does not fill its own background, so the palette colour would stay invisible without
    // this flag.
    QVERIFY(label.autoFillBackground());
    const QColor background(QStringLiteral("#FEEFB3"));
    const QColor text(QStringLiteral("#9F6000"));
    checkAllGroups(label.palette(), QPalette::Window, background);
    checkAllGroups(label.palette(), QPalette::Button, background);
    checkAllGroups(label.palette(), QPalette::WindowText, text);
    checkAllGroups(label.palette(), QPalette::Text, text);
    checkAllGroups(label.palette(), QPalette::ButtonText, text);
    // Reads a pixel near the corner, away from the text, to show that the background is really
    // painted and not merely stored in the palette.
    QCOMPARE(label.grab().toImage().pixelColor(1, 1), background);

    // A null widget must be ignored; these two calls pass simply by returning.
    DrawUtils::setWidgetColorBackground(nullptr, Qt::red);
    DrawUtils::setWidgetColorText(nullptr, Qt::red);
}

void TestDrawing::widgetFont()
{
    QLabel label;
    DrawUtils::setWidgetTextPixelSize(&label, 21);
    DrawUtils::setWidgetTextBold(&label, true);
    QCOMPARE(label.font().pixelSize(), 21);
    QVERIFY(label.font().bold());
    // Size and weight are set by separate calls, and each must keep what the other has set. That
    // is why the pixel size is compared again after bold is switched off.
    DrawUtils::setWidgetTextBold(&label, false);
    QVERIFY(!label.font().bold());
    QCOMPARE(label.font().pixelSize(), 21);
}

void TestDrawing::animatedShowAndHide()
{
    QWidget widget;
    widget.resize(50, 50);

    WidgetUtils::showAnimated(&widget, 200);
    QVERIFY(widget.isVisible());
    // The animation is found as a child of the widget. QPointer turns null when the object is
    // deleted, which makes the later check possible.
    QPointer<QPropertyAnimation> fadeIn = widget.findChild<QPropertyAnimation *>();
    QVERIFY(fadeIn);
    QCOMPARE(fadeIn->propertyName(), QByteArray("windowOpacity"));
    QCOMPARE(fadeIn->targetObject(), static_cast<QObject *>(&widget));
    QCOMPARE(fadeIn->startValue().toDouble(), 0.0);
    QCOMPARE(fadeIn->endValue().toDouble(), 1.0);
    QCOMPARE(fadeIn->duration(), 200);
    QCOMPARE(fadeIn->easingCurve().type(), QEasingCurve::Linear);
    QCOMPARE(fadeIn->state(), QAbstractAnimation::Running);

    // Jumping to the full duration ends the animation at once, so the test need not wait for it.
    fadeIn->setCurrentTime(200);
    QCOMPARE(widget.windowOpacity(), 1.0);
    // Deferred deletions normally wait for control to return to the event loop. Asking for this
    // event type explicitly carries them out here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY2(!fadeIn, "the animation did not delete itself when it stopped");

    WidgetUtils::hideAnimated(&widget, 300);
    QVERIFY(widget.isHidden());
    // The fade-in is gone by now, so the animation found here can only be the fade-out.
    QPointer<QPropertyAnimation> fadeOut = widget.findChild<QPropertyAnimation *>();
    QVERIFY(fadeOut);
    QCOMPARE(fadeOut->startValue().toDouble(), 1.0);
    QCOMPARE(fadeOut->endValue().toDouble(), 0.0);
    QCOMPARE(fadeOut->duration(), 300);
    QCOMPARE(fadeOut->state(), QAbstractAnimation::Running);
    fadeOut->setCurrentTime(300);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!fadeOut);
}

void TestDrawing::centerOnParent()
{
    QWidget parent;
    parent.setGeometry(100, 80, 400, 300);
    // Worked out with QRect::center() like the values it is compared with, so both round the same
    // way: (299, 229).
    const QPoint parentCentre = QRect(100, 80, 400, 300).center();

    // A dialog is a window even when it has a parent, so its geometry is in screen coordinates and
    // compares directly with the parent's centre.
    auto *dialog = new QDialog(&parent);
    dialog->resize(100, 50);
    QVERIFY(WidgetUtils::moveDialogToCenterOfParent(dialog));
    QCOMPARE(dialog->geometry().center(), parentCentre);

    // A plain child is placed in its parent's coordinates.
    auto *child = new QWidget(&parent);
    child->resize(60, 40);
    QVERIFY(WidgetUtils::moveDialogToCenterOfParent(child));
    QCOMPARE(WidgetUtils::rectToGlobal(child).center(), parentCentre);

    QDialog orphan;
    orphan.setGeometry(10, 20, 100, 50);
    // Without a parent there is nothing to centre on: the call returns false and must leave the
    // dialog where it was.
    QVERIFY(!WidgetUtils::moveDialogToCenterOfParent(&orphan));
    QCOMPARE(orphan.pos(), QPoint(10, 20));
}

void TestDrawing::restoreDialogSize_data()
{
    QTest::addColumn<QSize>("requested");
    QTest::addColumn<bool>("fits");

    // The sizes are derived from the real screen so that the rows mean the same on whichever
    // display the test runs.
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    QTest::newRow("smaller") << QSize(300, 200) << true;
    // A size equal to the screen in one direction already counts as not fitting; both sides must
    // be strictly smaller.
    QTest::newRow("screen width") << QSize(screen.width(), 200) << false;
    QTest::newRow("screen height") << QSize(300, screen.height()) << false;
    QTest::newRow("larger") << screen + QSize(100, 100) << false;
}

void TestDrawing::restoreDialogSize()
{
    QFETCH(QSize, requested);
    QFETCH(bool, fits);

    QDialog dialog;
    const QRect screen = WidgetUtils::widgetScreen(&dialog)->geometry();
    // The call returns false whether or not the size fits, so the outcome has to be read from the
    // dialog itself. A size that does not fit is replaced by the full screen size, and the dialog
    // is centred in both cases.
    QVERIFY(!WidgetUtils::restoreDialogSize(&dialog, requested));
    QCOMPARE(dialog.size(), fits ? requested : screen.size());
    QCOMPARE(dialog.geometry().center(), screen.center());
}

void TestDrawing::saveDialogSize()
{
    QWidget widget;
    widget.resize(123, 45);
    QSize saved;
    // The size comes back through the second argument. The return value is false even though it
    // has been filled in.
    QVERIFY(!WidgetUtils::saveDialogSize(&widget, saved));
    QCOMPARE(saved, QSize(123, 45));
}

void TestDrawing::screenAndMainWindowLookup()
{
    QWidget plain;
    QCOMPARE(WidgetUtils::widgetScreen(&plain), QGuiApplication::screens().first());
    QVERIFY(!WidgetUtils::topLevelMainWindow());

    QWidget host;
    auto *embedded = new QMainWindow(&host);
    // QMainWindow makes itself a window even when given a parent. Setting its type to Qt::Widget
    // turns it into a true child, which the lookup for a top-level main window must pass over.
    embedded->setWindowFlags(Qt::Widget);
    QVERIFY(!WidgetUtils::topLevelMainWindow());

    QMainWindow mainWindow;
    // This window is never shown, so the lookup must not depend on visibility.
    QCOMPARE(WidgetUtils::topLevelMainWindow(), &mainWindow);
}

void TestDrawing::globalRects()
{
    QWidget window;
    window.setGeometry(100, 50, 300, 200);
    auto *child = new QWidget(&window);
    child->setGeometry(10, 20, 50, 40);

    // The child's offset (10, 20) is added to the window's position (100, 50). A rectangle at (5,
    // 5) inside the child then lands at (115, 75), with its size unchanged.
    QCOMPARE(WidgetUtils::rectToGlobal(child), QRect(110, 70, 50, 40));
    QCOMPARE(WidgetUtils::rectToGlobal(&window), QRect(100, 50, 300, 200));
    QCOMPARE(WidgetUtils::mapToGlobal(child, QRect(5, 5, 10, 12)), QRect(115, 75, 10, 12));
}

void TestDrawing::roundedMask()
{
    QWidget widget;
    widget.resize(100, 60);
    WidgetUtils::createWidgetRoundedMask(&widget, 10);

    const QRegion mask = widget.mask();
    QCOMPARE(mask.boundingRect(), QRect(0, 0, 100, 60));
    // The middle of the widget and of each edge must stay visible. Pixel positions run from 0 to
    // 99 and from 0 to 59.
    for (const QPoint &p : {QPoint(50, 30), QPoint(0, 30), QPoint(99, 30), QPoint(50, 0), QPoint(50, 59)})
        QVERIFY2(mask.contains(p), qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
    // The corners are cut, and so is (1, 1): it lies about 12.7 from the arc's centre (10, 10),
    // beyond the radius of 10.
    for (const QPoint &p : {QPoint(0, 0), QPoint(99, 0), QPoint(0, 59), QPoint(99, 59), QPoint(1, 1)})
        QVERIFY2(!mask.contains(p), qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
}

void TestDrawing::windowAttributes()
{
    QTableView table;
    WidgetUtils::customizeHeaderViewOnWindows(table.horizontalHeader());
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const QBrush brush = table.horizontalHeader()->palette().brush(group, QPalette::ButtonText);
        // A brush can hold the right colour and still paint nothing if its style is Qt::NoBrush,
        // so the style is checked too.
        QCOMPARE(brush.style(), Qt::SolidPattern);
        QCOMPARE(brush.color(), QColor(QStringLiteral("#3399FF")).darker(200));
    }

    QDialog dialog(nullptr, Qt::Dialog | Qt::WindowContextHelpButtonHint | Qt::WindowTitleHint);
    WidgetUtils::removeHelpToolBarButtonOnWindows(&dialog);
    QVERIFY(!dialog.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
    // Window flags are replaced as a whole, so clearing one can easily lose others. The title hint
    // and the dialog type must both survive.
    QVERIFY(dialog.windowFlags().testFlag(Qt::WindowTitleHint));
    QCOMPARE(dialog.windowType(), Qt::Dialog);

    // A hidden widget that retains its size keeps its neighbour in place.
    QWidget row;
    auto *layout = new QHBoxLayout(&row);
    auto *first = new QPushButton(QStringLiteral("first"), &row);
    auto *second = new QPushButton(QStringLiteral("second"), &row);
    layout->addWidget(first);
    layout->addWidget(second);
    WidgetUtils::RetainSizeWhenHidden(first);
    QVERIFY(first->sizePolicy().retainSizeWhenHidden());
    row.resize(300, 50);
    row.show();
    // Applies the layout now instead of on a later event, so that x() is settled both before and
    // after the first button is hidden.
    layout->activate();
    const int secondX = second->x();
    first->hide();
    layout->activate();
    QCOMPARE(second->x(), secondX);

    // On the heap and without a parent, because closing deletes the widget; one on the stack would
    // be destroyed a second time. The deletion is deferred, so it has to be forced below.
    QPointer<QWidget> closing = new QWidget;
    WidgetUtils::setDeleteOnClose(closing);
    closing->show();
    closing->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!closing);
}

void TestDrawing::findParentLayout()
{
    // The layouts nest: top holds a and row, row holds a stretch, b and grid, and grid holds c.
    // The labels all have the same parent widget, so the search must go through the layouts' items
    // to tell where each one sits.
    QWidget parent;
    auto *top = new QVBoxLayout(&parent);
    auto *a = new QLabel(&parent);
    top->addWidget(a);
    auto *row = new QHBoxLayout;
    top->addLayout(row);
    row->addStretch();
    auto *b = new QLabel(&parent);
    row->addWidget(b);
    auto *grid = new QGridLayout;
    row->addLayout(grid);
    auto *c = new QLabel(&parent);
    grid->addWidget(c, 1, 1);
    QLabel stranger;

    // Fixes the parameter as a QLayout pointer, so that a plain nullptr picks the overload that
    // starts from a layout.
    auto find = [](QLayout *layout, QWidget *widget) {
        return WidgetUtils::findParentLayout(layout, widget);
    };
    // The cast is needed because QCOMPARE wants both sides to have the same type.
    QCOMPARE(find(top, a), static_cast<QLayout *>(top));
    QCOMPARE(find(top, b), static_cast<QLayout *>(row));
    QCOMPARE(find(top, c), static_cast<QLayout *>(grid));
    QCOMPARE(find(row, c), static_cast<QLayout *>(grid));
    // The search goes downwards only: a sits in a layout above grid, so starting from grid does
    // not find it.
    QVERIFY(!find(grid, a));
    QVERIFY(!find(top, &stranger));
    QVERIFY(!find(nullptr, a));
    // The stretch item has no widget: a null widget must not match it.
    QVERIFY(!find(top, nullptr));

    // The overload that takes a widget starts from that widget's own layout. A widget without a
    // layout, or a null one, gives null.
    QCOMPARE(WidgetUtils::findParentLayout(&parent, c), static_cast<QLayout *>(grid));
    QVERIFY(!WidgetUtils::findParentLayout(&stranger, c));
    QVERIFY(!WidgetUtils::findParentLayout(static_cast<QWidget *>(nullptr), c));
}

void TestDrawing::parentsList()
{
    QWidget root;
    auto *frame = new QFrame(&root);
    auto *label = new QLabel(frame);
    auto *leaf = new QObject(label);

    // Class names run from the nearest parent outwards, and the starting object itself is left
    // out.
    QCOMPARE(WidgetUtils::parentsList(leaf),
             QStringList({QStringLiteral("QLabel"), QStringLiteral("QFrame"), QStringLiteral("QWidget")}));
    QCOMPARE(WidgetUtils::parentsList(frame), QStringList{QStringLiteral("QWidget")});
    QVERIFY(WidgetUtils::parentsList(&root).isEmpty());
    QVERIFY(WidgetUtils::parentsList(nullptr).isEmpty());
}

void TestDrawing::listTests_data()
{
    QTest::addColumn<QStringList>("classes");
    QTest::addColumn<QByteArray>("inherits");
    QTest::addColumn<bool>("allInherit");
    QTest::addColumn<bool>("sameClass");

    // An empty list answers false to both questions, although a plain loop looking for a mismatch
    // would find none and say true.
    QTest::newRow("empty") << QStringList() << QByteArray("QObject") << false << false;
    QTest::newRow("same class") << QStringList{"QLabel", "QLabel"} << QByteArray("QFrame") << true
                                << true;
    // Sharing a base class satisfies the first question but not the second, which needs the very
    // same class.
    QTest::newRow("common base") << QStringList{"QLabel", "QPushButton"} << QByteArray("QWidget")
                                 << true << false;
    QTest::newRow("one outside") << QStringList{"QLabel", "QObject"} << QByteArray("QWidget")
                                 << false << false;
    // One object always matches its own class, yet a plain QObject is not a QWidget.
    QTest::newRow("single") << QStringList{"QObject"} << QByteArray("QWidget") << false << true;
}

void TestDrawing::listTests()
{
    QFETCH(QStringList, classes);
    QFETCH(QByteArray, inherits);
    QFETCH(bool, allInherit);
    QFETCH(bool, sameClass);

    QList<QObject *> objects;
    for (const QString &name : classes) {
        if (name == QLatin1String("QLabel"))
            objects << new QLabel;
        else if (name == QLatin1String("QPushButton"))
            objects << new QPushButton;
        else
            objects << new QObject;
    }
    QCOMPARE(ListUtils::allObjectInherits(objects, inherits.constData()), allInherit);
    QCOMPARE(ListUtils::allObjectIsSameClass(objects), sameClass);
    // The objects have no parent, so nothing else would delete them.
    qDeleteAll(objects);
}

void TestDrawing::keyDelete_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("matches");

    QTest::newRow("delete") << int(Qt::Key_Delete) << int(Qt::NoModifier) << true;
    // The keypad sets a modifier of its own, which must not stop Delete from matching.
    QTest::newRow("keypad delete") << int(Qt::Key_Delete) << int(Qt::KeypadModifier) << true;
    QTest::newRow("backspace") << int(Qt::Key_Backspace) << int(Qt::NoModifier) << true;
    // Backspace counts as delete only without modifiers; with Shift or Ctrl held it must not
    // match.
    QTest::newRow("shift backspace") << int(Qt::Key_Backspace) << int(Qt::ShiftModifier) << false;
    QTest::newRow("ctrl backspace") << int(Qt::Key_Backspace) << int(Qt::ControlModifier) << false;
    QTest::newRow("letter") << int(Qt::Key_A) << int(Qt::NoModifier) << false;
}

void TestDrawing::keyDelete()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, matches);

    // The event is built here and handed straight to the function, so no widget or keyboard focus
    // is involved.
    const QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(EventUtils::match_KeyDelete(&event), matches);
}

// Widgets, pixmaps and fonts need a full QApplication, which this macro creates.
QTEST_MAIN(TestDrawing)
#include "tst_drawing.moc"
