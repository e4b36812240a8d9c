/*
 * Paints backgrounds, borders and gradients into off-screen images and compares the pixels, or the
 * values returned by the geometry helpers, with expected results. Tests with a data table run once
 * per row, and the row fixes both input and expectation. The image tests share one path: a blank
 * transparent image goes through paint(), which hands it to paintBackgroundAndBorder(), and the
 * result is probed at chosen points or compared whole. For pictures that may be kept between
 * paints, paintReference() rebuilds the expected image from the file each time, so it holds no
 * state that could hide a stale picture.
 */
#include "src/Core/Entities/EntityRefImage.h"
#include "src/Elements/BasicProperties/ComponentBackground.h"
#include "src/Elements/BasicProperties/ComponentBorder.h"
#include "src/Elements/BasicProperties/GradientProperties.h"
#include "src/Elements/Painting/BackgroundPainting.h"

#include <QBrush>
#include <QImage>
#include <QImageReader>
#include <QLinearGradient>
#include <QPainter>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cmath>

namespace {

using Probe = QPair<QPoint, QColor>;

// The two tones lie 170 apart in red and in blue, far beyond the tolerance of near(), so a probe
// cannot mistake one half of the picture for the other.
const QColor kLeft(200, 30, 30);
const QColor kRight(30, 30, 200);

// Smooth scaling and gradient tables may round a channel by one.
bool near(const QColor &a, const QColor &b)
{
    // Each channel may be off by at most 2: a red of 202 still matches 200, while 203 does not.
    // Alpha is held to the same limit, so a half-transparent pixel never passes for an opaque one.
    return qAbs(a.red() - b.red()) <= 2 && qAbs(a.green() - b.green()) <= 2 && qAbs(a.blue() - b.blue()) <= 2
           && qAbs(a.alpha() - b.alpha()) <= 2;
}

// A macro rather than a function because QVERIFY2 returns from the function it stands in: here a
// failure ends the test itself and is reported at the line of the failed probe. The image and
// coordinates are expanded more than once, so pass expressions without side effects.
#define VERIFY_COLOR(image, x, y, color)                                                                   \
    QVERIFY2(near((image).pixelColor((x), (y)), (color)),                                                 \
             qPrintable(QStringLiteral("(%1, %2) is %3").arg(x).arg(y).arg((image).pixelColor((x), (y)).name(QColor::HexArgb))))

QImage blankImage(const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32);
    // A new QImage holds uninitialised memory. Without the fill, pixels that the painting leaves
    // alone would be random and whole-image comparisons would fail at random.
    image.fill(Qt::transparent);
    return image;
}

QImage paint(const QSize &size, const ComponentBorder *border, const QString &resources,
             const ComponentBackground &background)
{
    QImage image = blankImage(size);
    QPainter painter(&image);
    // The area starts at (0, 0) and covers the whole image, so positions in the area equal pixel
    // coordinates in the result. A null border is passed by the tests that look at the background
    // alone.
    paintBackgroundAndBorder(&painter, QRectF(QPointF(0, 0), size), border, 2, resources, background);
    return image;
}

void setColorBackground(ComponentBackground &background, const QColor &color)
{
    background.setType(ComponentBackground::ColorBackground);
    // Both ends get the same colour, so the fill is uniform even if it is painted as a gradient.
    background.gradient()->setColor1(color);
    background.gradient()->setColor2(color);
}

// Left half kLeft, right half kRight.
bool writeTwoToneImage(const QString &path, const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(kRight);
    // The temporary painter is destroyed at the end of this statement, so drawing is finished
    // before the image is saved. For a width of 40, columns 0 to 19 become kLeft and the rest stay
    // kRight.
    QPainter(&image).fillRect(0, 0, size.width() / 2, size.height(), kLeft);
    return image.save(path);
}

// Smooth and periodic, so that scaling filters and the brush's repetition meet without seams.
QImage wavePicture(const QSize &size, int phase)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            // The angles run over one full turn, so the column after the last would equal the
            // first one: this is what makes the tiles join. The phase, in radians, shifts red and
            // blue sideways and gives a different picture of the same size.
            const double u = 2 * M_PI * x / size.width();
            const double v = 2 * M_PI * y / size.height();
            // The amplitudes keep the channels in range: 128 ± 90 gives 38 to 218 and 128 ± 60
            // gives 68 to 188, so qRgb never has to wrap a value.
            image.setPixel(x, y, qRgb(128 + int(90 * std::sin(u + phase)), 128 + int(90 * std::cos(v)),
                                      128 + int(60 * std::sin(u + v + phase))));
        }
    }
    return image;
}

// Replaced whole, as the program saves files.
bool savePicture(const QImage &image, const QString &file)
{
    QSaveFile out(file);
    // QSaveFile writes to a temporary file, and commit() puts it in the place of the old one. The
    // chain stops at the first failure, so commit() is not reached after a failed save and the old
    // picture stays as it was.
    return out.open(QIODevice::WriteOnly) && image.save(&out, "PNG") && out.commit();
}

// What was painted when every paint read and scaled the picture again, a cover picture being
// scaled by the brush: the reference the kept pictures must match.
QImage paintReference(const QSize &size, const QString &resources, const ComponentBackground &background)
{
    QImage painted = blankImage(size);
    const QRectF area(QPointF(0, 0), size);
    const int mode = background.displayMode();
    const EntityRefImage *ref = background.image();
    const QSize fixedSize = ref->transformation().fixedSize();

    // Folder and key are simply joined, so the folder has to end with a slash.
    QImageReader reader(resources + ref->key());
    const QSize natural = reader.size();
    // Cover keeps the natural size here and leaves the scaling to the brush transform below.
    // Contain shrinks or grows the target to fit: 64x48 in 100x60 becomes 80x60.
    QSize target = natural;
    if (mode == 1)
        target = natural.scaled(size, Qt::KeepAspectRatio);
    else if (mode == 2 && fixedSize.isValid())
        target = fixedSize;
    reader.setScaledSize(target);
    QImage image = reader.read();
    // A fixed size smaller than the target in both directions first reduces the picture, and the
    // next step enlarges it again, which costs detail: with 20x15, a 64x48 cover picture goes down
    // to 20x15 and back to 64x48. In mode 2 the target already equals a valid fixed size, so this
    // is skipped.
    if (fixedSize.isValid() && fixedSize.width() < target.width() && fixedSize.height() < target.height())
        image = image.scaled(fixedSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    image = image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

    QPainter painter(&painted);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QBrush brush(image);
    QSizeF shown;
    if (mode == 0) {
        shown = QSizeF(natural).scaled(area.size(), Qt::KeepAspectRatioByExpanding);
        // The brush enlarges the picture to the covering size. For 64x48 in 100x60 that is 100x75,
        // a factor of 1.5625 both ways.
        brush.setTransform(QTransform::fromScale(shown.width() / image.width(), shown.height() / image.height()));
    } else if (mode == 1) {
        // This size is fractional and serves only for anchoring, while the picture itself was
        // scaled to whole pixels: in a 50x160 area it is 50x37.5 here, but the image is 50x37.
        shown = QSizeF(natural).scaled(area.size(), Qt::KeepAspectRatio);
    } else if (mode == 2) {
        shown = fixedSize;
    }
    // In other modes no shown size is set, so the origin stays at (0, 0) and the picture repeats
    // from there at its natural size.
    if (mode >= 0 && mode <= 2)
        painter.setBrushOrigin(anchoredImageOrigin(area, shown, background));
    QPainterPath path;
    path.addRect(area);
    // A texture brush repeats by itself, so the parts of the area beyond one copy of the picture
    // are filled too.
    painter.fillPath(path, brush);
    return painted;
}

// The largest difference of a channel between the two pictures.
int largestDifference(const QImage &a, const QImage &b)
{
    // Both pictures must have the same size, as the loops follow the first one and read the second
    // at the same coordinates. Zero means identical pixels.
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max({largest, qAbs(qRed(p) - qRed(q)), qAbs(qGreen(p) - qGreen(q)),
                                qAbs(qBlue(p) - qBlue(q)), qAbs(qAlpha(p) - qAlpha(q))});
        }
    }
    return largest;
}

// One set of inputs for a painted picture: what the background is set to, the area to fill and,
// through the phase, which wave picture is on disk. Position 4 is the centre, and a default QSize
// is invalid, which stands for no fixed size.
struct PictureState
{
    int mode = 0;
    int position = 4;
    QSize area;
    QSize fixedSize;
    int phase = 0;
};

} // namespace

// Needed for the type to be used in addColumn and QFETCH. The macro specialises a Qt template, so
// it has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(PictureState)

class TestBgPainting : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the private slots as tests and finds the table of a test by its name plus
    // "_data". Rename both together, or the test runs without its rows and QFETCH fails.
    void clampCornerRadii_data();
    void clampCornerRadii();
    void roundedRectPath_data();
    void roundedRectPath();
    void anchoredImageOrigin_data();
    void anchoredImageOrigin();

    void innerRadiiFollowBorderWidths_data();
    void innerRadiiFollowBorderWidths();
    void textureWithoutImage_data();
    void textureWithoutImage();
    void imageDisplayModes_data();
    void imageDisplayModes();

    void keptPictureChangesWithItsSource_data();
    void keptPictureChangesWithItsSource();
    void gradientBrush_data();
    void gradientBrush();
    void gradientFillPadsBeyondItsPoints();
};

void TestBgPainting::clampCornerRadii_data()
{
    QTest::addColumn<QVector<int>>("radii");
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<bool>("reduced");
    QTest::addColumn<QVector<int>>("expected");

    // A single radius stands for four corners and is written out as four once a reduction is
    // needed: 30 + 30 exceeds the width of 40, so the corners at top and bottom share it as 20 and
    // 20.
    QTest::newRow("30 on 40x100: top and bottom reduced") << QVector<int>{30} << QSizeF(40, 100) << true
                                                          << QVector<int>{20, 20, 20, 20};
    QTest::newRow("fits: list kept") << QVector<int>{10} << QSizeF(40, 100) << false << QVector<int>{10};
    // Only the right side is too short: 60 + 60 exceeds the height of 100, so its two corners drop
    // to 50, while the left ones, with 10 + 10, keep their values.
    QTest::newRow("right side only") << QVector<int>{10, 60, 60, 10} << QSizeF(200, 100) << true
                                     << QVector<int>{10, 50, 50, 10};
    // The width is shared in proportion to the radii: 10 * 20.9 / 30 = 6.97 and 20 * 20.9 / 30 =
    // 13.93, which are cut to 6 and 13. Rounding up could make the sum exceed the side again.
    QTest::newRow("shares cut to integers") << QVector<int>{10, 20, 0, 0} << QSizeF(20.9, 100) << true
                                            << QVector<int>{6, 13, 0, 0};
    // The width of 60 turns each pair of 60s into 30s. The vertical sides then need only 60 of
    // their 100; judged by the original 120, they would have been scaled as well.
    QTest::newRow("later sides use reduced radii") << QVector<int>{60, 60, 60, 60} << QSizeF(60, 100) << true
                                                   << QVector<int>{30, 30, 30, 30};
    QTest::newRow("two entries count as none") << QVector<int>{80, 80} << QSizeF(40, 40) << false
                                               << QVector<int>{80, 80};
}

void TestBgPainting::clampCornerRadii()
{
    QFETCH(QVector<int>, radii);
    QFETCH(QSizeF, size);
    QFETCH(bool, reduced);
    QFETCH(QVector<int>, expected);

    // The leading :: is needed because the test method of the same name hides the function. The
    // call changes the list in place, so the radii are compared after it.
    QCOMPARE(::clampCornerRadii(radii, size), reduced);
    QCOMPARE(radii, expected);
}

void TestBgPainting::roundedRectPath_data()
{
    QTest::addColumn<QVector<int>>("radii");
    // Whether the very corner is cut off: top-left, top-right, bottom-right, bottom-left.
    QTest::addColumn<QVector<bool>>("cut");

    QTest::newRow("one radius, all corners") << QVector<int>{10} << QVector<bool>{true, true, true, true};
    QTest::newRow("two radii, top corners only") << QVector<int>{10, 10} << QVector<bool>{true, true, false, false};
    QTest::newRow("per corner") << QVector<int>{0, 10, 0, 10} << QVector<bool>{false, true, false, true};
    QTest::newRow("none") << QVector<int>{} << QVector<bool>{false, false, false, false};
}

void TestBgPainting::roundedRectPath()
{
    QFETCH(QVector<int>, radii);
    QFETCH(QVector<bool>, cut);

    const QRectF rect(30, 20, 100, 50);
    const QPainterPath path = ::roundedRectPath(rect, radii);
    // Rounding must not shrink the outline: the arcs end on the sides, so the bounding box remains
    // the full rectangle.
    QCOMPARE(path.boundingRect(), rect);
    // The points lie one unit inside each corner, in the order of the "cut" column. With radius 10
    // such a point is 9 * √2 = 12.7 from the centre of the arc, so it falls outside the path.
    const QVector<QPointF> corners = {rect.topLeft() + QPointF(1, 1), rect.topRight() + QPointF(-1, 1),
                                      rect.bottomRight() + QPointF(-1, -1), rect.bottomLeft() + QPointF(1, -1)};
    for (int i = 0; i < 4; ++i)
        QVERIFY2(path.contains(corners.at(i)) != cut.at(i), qPrintable(QStringLiteral("corner %1").arg(i)));
    QVERIFY(path.contains(rect.center()));
}

void TestBgPainting::anchoredImageOrigin_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QPointF>("origin");

    // A 40x20 picture in the area (10, 10, 100, 60).
    QTest::newRow("0 top-left") << 0 << QPointF(10, 10);
    // The free space is 100 - 40 = 60 across and 60 - 20 = 40 down. The left or top edge takes
    // none of it, the middle half and the far edge all of it: x is 10, 40 or 70, and y is 10, 30
    // or 50.
    QTest::newRow("1 top") << 1 << QPointF(40, 10);
    QTest::newRow("2 top-right") << 2 << QPointF(70, 10);
    QTest::newRow("3 left") << 3 << QPointF(10, 30);
    QTest::newRow("4 centre") << 4 << QPointF(40, 30);
    QTest::newRow("5 right") << 5 << QPointF(70, 30);
    QTest::newRow("6 bottom-left") << 6 << QPointF(10, 50);
    QTest::newRow("7 bottom") << 7 << QPointF(40, 50);
    QTest::newRow("8 bottom-right") << 8 << QPointF(70, 50);
    // A position outside 0 to 8 gives the plain origin (0, 0), not the corner of the area at (10,
    // 10).
    QTest::newRow("unknown") << 9 << QPointF(0, 0);
}

void TestBgPainting::anchoredImageOrigin()
{
    QFETCH(int, position);
    QFETCH(QPointF, origin);

    ComponentBackground background;
    background.setPosition(position);
    QCOMPARE(::anchoredImageOrigin(QRectF(10, 10, 100, 60), QSizeF(40, 20), background), origin);
}

void TestBgPainting::innerRadiiFollowBorderWidths_data()
{
    QTest::addColumn<QVector<int>>("widths");
    QTest::addColumn<int>("radius");
    QTest::addColumn<QVector<int>>("innerRadii");

    // Widths top, right, bottom, left; radii top-left, top-right, bottom-right, bottom-left.
    QTest::newRow("left and top 4") << QVector<int>{4, 0, 0, 4} << 10 << QVector<int>{6, 8, 10, 8};
    // At top-left the mean of 3 and 4 is 3.5 and counts as 3, leaving 7. At top-right 1.5 counts
    // as 1, leaving 9.
    QTest::newRow("mean rounded down") << QVector<int>{3, 0, 0, 4} << 10 << QVector<int>{7, 9, 10, 8};
    // 10 - 20 would be negative; the radius stops at 0 and the inner corners are square.
    QTest::newRow("wider than the radius") << QVector<int>{20, 20, 20, 20} << 10 << QVector<int>{0, 0, 0, 0};
}

// The border ring and the fill inside it, painted through the border record, match the same
// shapes drawn from the expected inner radii.
void TestBgPainting::innerRadiiFollowBorderWidths()
{
    QFETCH(QVector<int>, widths);
    QFETCH(int, radius);
    QFETCH(QVector<int>, innerRadii);

    ComponentBorder border;
    border.radius()->setGlobal(true);
    border.width()->setGlobal(true);
    border.setGlobalRadiusValues(QVector<int>(4, radius));
    border.setGlobalWidthValues(widths);
    border.setColor(Qt::red);
    ComponentBackground background;
    setColorBackground(background, Qt::blue);
    const QSize size(100, 80);

    const QImage painted = paint(size, &border, QString(), background);

    const QRectF outer(QPointF(0, 0), size);
    // The widths are listed as top, right, bottom, left, while adjusted() takes left, top, right,
    // bottom, hence the index order 3, 0, 1, 2.
    const QRectF inner = outer.adjusted(widths.at(3), widths.at(0), -widths.at(1), -widths.at(2));
    const QPainterPath outerPath = ::roundedRectPath(outer, QVector<int>(4, radius));
    const QPainterPath innerPath = ::roundedRectPath(inner, innerRadii);
    QImage expected = blankImage(size);
    {
        QPainter painter(&expected);
        // The images are compared exactly, so the hint and the order, fill first and ring over it,
        // matter: other edge blending would change the pixels along the curves.
        painter.setRenderHint(QPainter::HighQualityAntialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::blue);
        painter.drawPath(innerPath);
        painter.fillPath(outerPath.subtracted(innerPath).simplified(), Qt::red);
    }
    QCOMPARE(painted, expected);
}

void TestBgPainting::textureWithoutImage_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("displayMode");
    QTest::addColumn<QPoint>("origin");

    // Area 100x60: the square texture is anchored as if it were 60x60.
    QTest::newRow("top-left") << 0 << 0 << QPoint(0, 0);
    // The free space beside a 60x60 square is 40 across and 0 down, so the centre starts at x = 20
    // and the right edge at x = 40, while y stays 0.
    QTest::newRow("centre") << 4 << 0 << QPoint(20, 0);
    QTest::newRow("bottom-right") << 8 << 0 << QPoint(40, 0);
    QTest::newRow("constant mode is ignored") << 4 << 2 << QPoint(20, 0);
}

void TestBgPainting::textureWithoutImage()
{
    QFETCH(int, position);
    QFETCH(int, displayMode);
    QFETCH(QPoint, origin);

    const QImage texture = QImage(QStringLiteral(":/PageEditor/texture_no_bg_image.png")).convertToFormat(
        QImage::Format_ARGB32);
    // Also guards the loop below: a texture that failed to load has width and height 0, and the
    // remainder by them would be undefined.
    QVERIFY(!texture.isNull());
    // Keeps the size of the texture distinct from the 60x60 square it is anchored by, and makes it
    // repeat within the area.
    QVERIFY(texture.width() < 60 && texture.height() < 60);

    ComponentBackground background;
    background.setType(ComponentBackground::ImageBackground);
    background.setDisplayMode(displayMode);
    background.setPosition(position);
    // No key is set and the folder does not exist, so there is no picture to paint and the texture
    // must appear instead.
    const QImage painted = paint(QSize(100, 60), nullptr, QStringLiteral("/nonexistent/"), background);

    const int w = texture.width();
    const int h = texture.height();
    for (int y = 0; y < painted.height(); y += 3) {
        for (int x = 0; x < painted.width(); x += 3) {
            // In C++ the remainder of a negative number is not positive, so w is added and the
            // remainder taken again to land in 0 to w - 1. With an origin of 20 and, say, a width
            // of 16, x = 0 gives -4 and then column 12.
            const QRgb want = texture.pixel(((x - origin.x()) % w + w) % w, ((y - origin.y()) % h + h) % h);
            if (painted.pixel(x, y) != want)
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) is not the texture's").arg(x).arg(y)));
        }
    }
}

void TestBgPainting::imageDisplayModes_data()
{
    QTest::addColumn<int>("displayMode");
    QTest::addColumn<int>("position");
    QTest::addColumn<QSize>("fixedSize");
    QTest::addColumn<QSize>("area");
    QTest::addColumn<QList<Probe>>("probes");

    // The picture is 40x20, left half kLeft, right half kRight; it repeats over the area.
    QTest::newRow("cover, centred: 200x100 from x -50")
        << 0 << 4 << QSize() << QSize(100, 100)
        << QList<Probe>{{QPoint(2, 50), kLeft}, {QPoint(47, 50), kLeft}, {QPoint(53, 50), kRight},
                        {QPoint(97, 50), kRight}};
    // The picture fits as 100x50 from y = 25 to 75. The probes at y = 10 and y = 80 fall in the
    // repeated copies above and below it.
    QTest::newRow("contain, centred: 100x50 from y 25")
        << 1 << 4 << QSize() << QSize(100, 100)
        << QList<Probe>{{QPoint(10, 30), kLeft}, {QPoint(60, 30), kRight}, {QPoint(10, 80), kLeft},
                        {QPoint(60, 10), kRight}};
    QTest::newRow("constant 100x50 at top-left, repeated")
        << 2 << 0 << QSize(100, 50) << QSize(300, 150)
        << QList<Probe>{{QPoint(10, 10), kLeft}, {QPoint(60, 10), kRight}, {QPoint(110, 10), kLeft},
                        {QPoint(160, 60), kRight}, {QPoint(210, 110), kLeft}};
    // The origin is (130 - 100, 60 - 50) = (30, 10), so the tones change at x = 80. The probe at x
    // = 25 hits the copy to the left, which ends at 30 with its right half.
    QTest::newRow("constant 100x50 at bottom-right")
        << 2 << 8 << QSize(100, 50) << QSize(130, 60)
        << QList<Probe>{{QPoint(35, 30), kLeft}, {QPoint(85, 30), kRight}, {QPoint(25, 30), kRight}};
}

void TestBgPainting::imageDisplayModes()
{
    QFETCH(int, displayMode);
    QFETCH(int, position);
    QFETCH(QSize, fixedSize);
    QFETCH(QSize, area);
    QFETCH(QList<Probe>, probes);

    // The folder is deleted together with this object, so it must live until the painting is done.
    QTemporaryDir resources;
    QVERIFY(writeTwoToneImage(resources.filePath(QStringLiteral("two_tone.png")), QSize(40, 20)));
    ComponentBackground background;
    background.setType(ComponentBackground::ImageBackground);
    background.setDisplayMode(displayMode);
    background.setPosition(position);
    background.image()->setKey(QStringLiteral("two_tone.png"));
    background.image()->transformation().setFixedSize(fixedSize);

    const QImage painted = paint(area, nullptr, resources.path() + QLatin1Char('/'), background);
    for (const Probe &probe : probes)
        VERIFY_COLOR(painted, probe.first.x(), probe.first.y(), probe.second);
}

void TestBgPainting::keptPictureChangesWithItsSource_data()
{
    QTest::addColumn<PictureState>("before");
    QTest::addColumn<PictureState>("after");

    // The arguments are ordered by how often the rows need them, not as the members of
    // PictureState, so the braces put position before area again.
    const auto state = [](int mode, QSize area, int position = 4, QSize fixedSize = QSize(), int phase = 0) {
        return PictureState{mode, position, area, fixedSize, phase};
    };
    // The picture is 64x48.
    QTest::newRow("cover, nothing changes") << state(0, QSize(100, 60)) << state(0, QSize(100, 60));
    QTest::newRow("cover, larger area") << state(0, QSize(100, 60)) << state(0, QSize(150, 150));
    QTest::newRow("cover, smaller area") << state(0, QSize(150, 150)) << state(0, QSize(40, 20));
    // In 100x200 the 64x48 picture covers as about 267x200, so only x has room to move: from about
    // -83 when centred to about -167 at the right edge.
    QTest::newRow("cover, other position") << state(0, QSize(100, 200), 4) << state(0, QSize(100, 200), 8);
    QTest::newRow("cover, new picture") << state(0, QSize(100, 60)) << state(0, QSize(100, 60), 4, QSize(), 2);
    // 20x15 is smaller than the picture both ways, so this row goes through the reduction and
    // enlargement seen in paintReference().
    QTest::newRow("cover with a fixed size below it") << state(0, QSize(90, 70), 0, QSize(20, 15))
                                                      << state(0, QSize(90, 70), 0, QSize(20, 15));
    QTest::newRow("cover to contain") << state(0, QSize(100, 60)) << state(1, QSize(100, 60));
    QTest::newRow("contain to cover") << state(1, QSize(100, 60)) << state(0, QSize(100, 60));
    QTest::newRow("contain, other area") << state(1, QSize(100, 60), 2) << state(1, QSize(50, 160), 2);
    QTest::newRow("contain, new picture") << state(1, QSize(100, 60)) << state(1, QSize(100, 60), 4, QSize(), 3);
    QTest::newRow("constant, other fixed size") << state(2, QSize(100, 60), 0, QSize(30, 20))
                                                << state(2, QSize(100, 60), 0, QSize(50, 10));
    // The scaled picture keeps its 30x20, but its origin at bottom-left moves from y = 40 to y =
    // 70.
    QTest::newRow("constant, other area") << state(2, QSize(100, 60), 6, QSize(30, 20))
                                          << state(2, QSize(130, 90), 6, QSize(30, 20));
    // Mode 5 is none of the three scaled modes: the picture repeats unscaled, so only the content
    // of the file can change the result.
    QTest::newRow("repeated as is, new picture") << state(5, QSize(150, 100)) << state(5, QSize(150, 100), 4, QSize(), 1);
}

// A picture kept from an earlier paint is never painted for another area, mode, fixed size or
// file, and what is painted is what reading and scaling the picture on every paint gave.
void TestBgPainting::keptPictureChangesWithItsSource()
{
    QFETCH(PictureState, before);
    QFETCH(PictureState, after);

    QTemporaryDir resources;
    const QString folder = resources.path() + QLatin1Char('/');
    const QString file = folder + QStringLiteral("wave.png");
    QVERIFY(savePicture(wavePicture(QSize(64, 48), before.phase), file));
    ComponentBackground background;
    background.setType(ComponentBackground::ImageBackground);
    background.image()->setKey(QStringLiteral("wave.png"));
    const auto apply = [&background](const PictureState &state) {
        background.setDisplayMode(state.mode);
        background.setPosition(state.position);
        background.image()->transformation().setFixedSize(state.fixedSize);
    };
    apply(before);
    // The result is dropped on purpose: this paint gives a picture the chance to be kept, and the
    // next one shows what is painted once it has been.
    paint(before.area, nullptr, folder, background);
    const QImage first = paint(before.area, nullptr, folder, background);

    // The new picture has the same name and the same 64x48 pixels, so neither tells it from the
    // old one. It must be written after the first paints and before the next, or no outdated
    // picture could exist.
    if (after.phase != before.phase)
        QVERIFY(savePicture(wavePicture(QSize(64, 48), after.phase), file));
    apply(after);
    const QImage painted = paint(after.area, nullptr, folder, background);
    const QImage again = paint(after.area, nullptr, folder, background);
    const QImage reference = paintReference(after.area, folder, background);

    // Painting from a kept picture must give exactly the pixels of the paint before it, with no
    // tolerance, even in cover mode.
    QCOMPARE(again, painted);
    // Cover pictures are scaled once with a smooth filter rather than by the brush on every
    // paint: a few levels of difference on a smooth picture. The other modes paint as before.
    const int allowed = after.mode == 0 ? 10 : 0;
    const int difference = largestDifference(painted, reference);
    QVERIFY2(difference <= allowed, qPrintable(QStringLiteral("differs by %1").arg(difference)));
    // If any input changed, the result must have changed as well; this catches an earlier picture
    // that is shown again. Rows with equal states skip the check, since there both images should
    // agree.
    if (after.phase != before.phase || after.mode != before.mode || after.area != before.area
        || after.position != before.position || after.fixedSize != before.fixedSize)
        QVERIFY(painted != first);
}

void TestBgPainting::gradientBrush_data()
{
    QTest::addColumn<bool>("hasGradient");
    QTest::addColumn<QColor>("color1");
    QTest::addColumn<int>("opacity");
    QTest::addColumn<QColor>("expected1");
    QTest::addColumn<QColor>("expected2");

    // Opacity is a percentage and the alpha is cut to an integer: 255 * 50 / 100 = 127.5 becomes
    // 127.
    QTest::newRow("gradient at 50%") << true << QColor(255, 0, 0) << 50 << QColor(255, 0, 0, 127)
                                     << QColor(0, 0, 255, 127);
    QTest::newRow("gradient at 100%") << true << QColor(255, 0, 0) << 100 << QColor(255, 0, 0)
                                      << QColor(0, 0, 255);
    // The colour's own alpha is scaled, not replaced: 200 * 50 / 100 = 100. The second expected
    // colour stays empty, as the test returns before reading it when there is no gradient.
    QTest::newRow("plain colour at 50%") << false << QColor(255, 0, 0, 200) << 50 << QColor(255, 0, 0, 100)
                                         << QColor();
    // An invalid colour still yields a brush, one of fully transparent black, and brush() still
    // reports success.
    QTest::newRow("invalid first colour") << false << QColor() << 100 << QColor(0, 0, 0, 0) << QColor();
}

void TestBgPainting::gradientBrush()
{
    QFETCH(bool, hasGradient);
    QFETCH(QColor, color1);
    QFETCH(int, opacity);
    QFETCH(QColor, expected1);
    QFETCH(QColor, expected2);

    GradientProperties gradient;
    gradient.setHasGradient(hasGradient);
    gradient.setColor1(color1);
    gradient.setColor2(QColor(0, 0, 255));
    // The points are percentages of the size passed to brush(): 10% and 50% of a width of 200 give
    // the expected 20 and 100.
    gradient.setStartPoint(QPointF(10, 0));
    gradient.setEndPoint(QPointF(50, 0));

    QBrush brush;
    QVERIFY(gradient.brush(QSizeF(200, 100), opacity, brush));
    if (!hasGradient) {
        QCOMPARE(brush.style(), Qt::SolidPattern);
        QCOMPARE(brush.color(), expected1);
        return;
    }
    QCOMPARE(brush.style(), Qt::LinearGradientPattern);
    // The cast is only valid for a linear gradient. The comparison of the style before it leaves
    // the test on any other brush, for which gradient() may be null.
    const auto *linear = static_cast<const QLinearGradient *>(brush.gradient());
    QCOMPARE(linear->start(), QPointF(20, 0));
    QCOMPARE(linear->finalStop(), QPointF(100, 0));
    QCOMPARE(linear->stops().size(), 2);
    QCOMPARE(linear->stops().first().second, expected1);
    QCOMPARE(linear->stops().last().second, expected2);
}

// A slanted gradient is painted snapped to its nearer axis, from the path's own corner, and
// the area beyond its points takes the colour of the nearer end.
void TestBgPainting::gradientFillPadsBeyondItsPoints()
{
    GradientProperties gradient;
    gradient.setHasGradient(true);
    gradient.setColor1(Qt::red);
    gradient.setColor2(Qt::blue);
    gradient.setStartPoint(QPointF(25, 10));
    gradient.setEndPoint(QPointF(75, 20));

    QImage image = blankImage(QSize(240, 60));
    {
        // The inner block ends the painter before the image is read.
        QPainter painter(&image);
        QPainterPath path;
        // The path is 200 wide from x = 40, so the points at 25% and 75% lie at x = 90 and x =
        // 190. In pixels the slant is 100 across but only 4 down, which makes the horizontal axis
        // the nearer one.
        path.addRect(40, 10, 200, 40);
        gradient.fillPath(&painter, path, 100);
    }
    VERIFY_COLOR(image, 20, 30, QColor(Qt::transparent));
    VERIFY_COLOR(image, 45, 12, QColor(Qt::red));
    // x = 85 is just before the start at 90, and x = 195 just after the end at 190. The first
    // probe, at x = 20, is outside the path and must stay unpainted.
    VERIFY_COLOR(image, 85, 48, QColor(Qt::red));
    VERIFY_COLOR(image, 195, 12, QColor(Qt::blue));
    VERIFY_COLOR(image, 235, 48, QColor(Qt::blue));
    // x = 140 is halfway between 90 and 190, so both colours must show clearly. The limit of 50
    // leaves room for how the gradient is interpolated.
    const QColor middle = image.pixelColor(140, 30);
    QVERIFY(middle.red() > 50 && middle.blue() > 50);
    // Vertical stripes only: the gradient was snapped to the horizontal axis.
    QCOMPARE(image.pixelColor(140, 12), middle);
    QCOMPARE(image.pixelColor(140, 48), middle);

    // A colour background with a gradient is painted as a gradient in the editor.
    ComponentBackground background;
    background.setType(ComponentBackground::ColorBackground);
    background.gradient()->copyFrom(&gradient);
    // Here the area starts at 0, so the points lie at x = 50 and x = 150, and the probes at 5 and
    // 195 fall in the padded ends.
    const QImage painted = paint(QSize(200, 40), nullptr, QString(), background);
    VERIFY_COLOR(painted, 5, 20, QColor(Qt::red));
    VERIFY_COLOR(painted, 195, 20, QColor(Qt::blue));
}

// The class with Q_OBJECT is defined in a source file, so its generated moc code has to be
// included after it; without that the meta-object would be missing when linking.
QTEST_MAIN(TestBgPainting)
#include "tst_bgpainting.moc"
