/*
 * Checks the CSS and the saved XML that component backgrounds and their gradients produce.
 * Gradients are tested on their own first; the background tests then set a type, a display mode
 * and an image key, and ask for CSS through a component context, a synchronisation run or the
 * editor. The image address depends on that context: a run supplies the published path registered
 * for the image's key, while the editor uses the source file in the project. Further tests cover
 * reading a separate colour element, copying, the images a walk meets and the limit on picture
 * size.
 */
#include "MObject/MObjectExplorer.h"
#include "ProjectTestHelpers.h"
#include "src/ComponentHtmlGeneration/CompHtmlWriterContext.h"
#include "src/ComponentHtmlGeneration/HTMLFormatingUtils.h"
#include "src/Core/Entities/EntityRefImage.h"
#include "src/Elements/BasicProperties/ComponentBackground.h"
#include "src/Elements/BasicProperties/GradientProperties.h"
#include "src/WebSynchronization/SynchronizationContext.h"
#include "zarncommon/Text/HTMLUtils.h"

#include <QtTest>

namespace {

// Goes through the shared colour converter, so the rows below don't fix how a translucent colour
// is spelt.
QString rgba(int red, int green, int blue, int alpha)
{
    return HTMLUtils::colorToCss(QColor(red, green, blue, alpha));
}

// A background with an image, as the inspector leaves it.
void makeImageBackground(ComponentBackground &background, int displayMode, bool fixed)
{
    background.setType(ComponentBackground::ImageBackground);
    background.setDisplayMode(displayMode);
    background.setFixedBackground(fixed);
    // Position 4 is the middle of the three by three grid, which is why the expected CSS in the
    // image tests says "center center".
    background.setPosition(4);
    background.image()->setKey(QStringLiteral("sl_images/sky.jpg"));
}

// The XML of a default background with the given text in place of its gradient element.
QString backgroundXml(const QString &gradientAndColor)
{
    // The default XML must hold both an opening and a closing gradient tag, or the cut positions
    // are meaningless. The length of the closing tag, 11 characters, is added so that the cut
    // takes that tag too.
    QString xml = ComponentBackground().toString();
    const int start = xml.indexOf(QLatin1String("<gradient"));
    const int end = xml.indexOf(QLatin1String("</gradient>")) + int(qstrlen("</gradient>"));
    return xml.replace(start, end - start, gradientAndColor);
}

// Collects the image references a walk meets.
class ImageCollector : public MObjectExplorer
{
public:
    // qobject_cast gives null for an object of another type, so only EntityRefImage objects and
    // those derived from it are counted.
    void handle(MObject *object) override
    {
        if (qobject_cast<EntityRefImage *>(object))
            ++images;
    }
    // Left empty, so whatever arrives through this overload doesn't change the count.
    void handle(Serializable *) override {}

    int images = 0;
};

} // namespace

// Slots ending in _data supply rows to the slot they are named after. Each test builds the objects
// it needs, so the order of the tests doesn't matter.
class TestBackgrounds : public QObject
{
    Q_OBJECT

private slots:
    void gradientCss_data();
    void gradientCss();
    void gradientCssLeavesRecordAlone();
    void snapToAxis_data();
    void snapToAxis();
    void gradientEquality();

    void backgroundDefaults();
    void backgroundCss_data();
    void backgroundCss();
    void reducedImageInGeneratedCss();
    void unpublishedPictureWritesNoUrl();
    void visitorsSeeImageOnlyWhenShown_data();
    void visitorsSeeImageOnlyWhenShown();
    void reducedImageUrlCreatesNothing();
    void legacyColor_data();
    void legacyColor();
    void imageTypeAlwaysOne();
    void copyTakesEveryMember();
    void positionsAndModeNames();
    void fitToMaxPixels_data();
    void fitToMaxPixels();
};

void TestBackgrounds::gradientCss_data()
{
    QTest::addColumn<QPointF>("start");
    QTest::addColumn<QPointF>("end");
    QTest::addColumn<QColor>("color1");
    QTest::addColumn<QColor>("color2");
    QTest::addColumn<bool>("hasGradient");
    QTest::addColumn<QString>("expected");

    const QColor red(255, 0, 0);
    const QColor blue(0, 0, 255);
    // The end lies 40 to the right and 40 below the start. That tie counts as horizontal, so the x
    // values 10 and 50 become the stops and the angle is 90deg.
    QTest::newRow("default points") << QPointF(10, 10) << QPointF(50, 50) << red << blue << true
                                    << "background:linear-gradient(90deg,#ff0000 10%,#0000ff 50%);";
    // Upward and leftward gradients measure their stops from the far edge: the start y of 80 gives
    // 100 - 80 = 20%, and the end y of 10 gives 90%.
    QTest::newRow("upwards") << QPointF(20, 80) << QPointF(20, 10) << red << blue << true
                             << "background:linear-gradient(0deg,#ff0000 20%,#0000ff 90%);";
    // y changes by 60 and x by 5, so the gradient is vertical and the y values 10 and 70 are the
    // stops as they stand.
    QTest::newRow("downwards") << QPointF(30, 10) << QPointF(35, 70) << red << blue << true
                               << "background:linear-gradient(180deg,#ff0000 10%,#0000ff 70%);";
    QTest::newRow("leftwards") << QPointF(80, 40) << QPointF(10, 45) << red << blue << true
                               << "background:linear-gradient(270deg,#ff0000 20%,#0000ff 90%);";
    // Equal colours give a plain background whether the gradient is on or off. With different
    // colours and the gradient off, the first colour goes into background-color instead.
    QTest::newRow("same colours with gradient") << QPointF(10, 10) << QPointF(50, 50) << red << red << true
                                                << "background:#ff0000;";
    QTest::newRow("same colours without gradient") << QPointF(10, 10) << QPointF(50, 50) << red << red << false
                                                   << "background:#ff0000;";
    QTest::newRow("no gradient") << QPointF(10, 10) << QPointF(50, 50) << red << blue << false
                                 << "background-color:#ff0000;";
    // A fully transparent end takes the colour of the opposite end with alpha 0. Here transparent
    // black becomes transparent red, so the fade doesn't pass through a darker tone.
    QTest::newRow("transparent start fades the end colour")
        << QPointF(10, 10) << QPointF(50, 50) << QColor(0, 0, 0, 0) << red << true
        << "background:linear-gradient(90deg," + rgba(255, 0, 0, 0) + " 10%,#ff0000 50%);";
    // The same rule at the other end: the yellow of the transparent colour is dropped and blue
    // with alpha 0 is written.
    QTest::newRow("transparent end fades the start colour")
        << QPointF(10, 10) << QPointF(50, 50) << blue << QColor(255, 255, 0, 0) << true
        << "background:linear-gradient(90deg,#0000ff 10%," + rgba(0, 0, 255, 0) + " 50%);";
    // Whether a stop is written depends on the value before rounding: 0.4 is above zero, so it
    // appears, as 0%. An exact 0, as in the next row, is left out.
    QTest::newRow("stop below one is written") << QPointF(0.4, 5) << QPointF(50, 5) << red << blue << true
                                               << "background:linear-gradient(90deg,#ff0000 0%,#0000ff 50%);";
    QTest::newRow("stop of zero is not written") << QPointF(0, 5) << QPointF(100, 5) << red << blue << true
                                                 << "background:linear-gradient(90deg,#ff0000,#0000ff 100%);";
}

void TestBackgrounds::gradientCss()
{
    QFETCH(QPointF, start);
    QFETCH(QPointF, end);
    QFETCH(QColor, color1);
    QFETCH(QColor, color2);
    QFETCH(bool, hasGradient);
    QFETCH(QString, expected);

    GradientProperties gradient;
    gradient.setStartPoint(start);
    gradient.setEndPoint(end);
    gradient.setColor1(color1);
    gradient.setColor2(color2);
    gradient.setHasGradient(hasGradient);
    QCOMPARE(gradient.css(), expected);
}

// Snapping overwrites the points; done on this record it would leave (10, 0) and (50, 0). css()
// also has to settle on an axis, so this checks that asking for CSS doesn't change what would be
// saved.
void TestBackgrounds::gradientCssLeavesRecordAlone()
{
    GradientProperties gradient;
    gradient.setColor1(Qt::red);
    gradient.setHasGradient(true);
    gradient.css();
    QCOMPARE(gradient.startPoint(), QPointF(10, 10));
    QCOMPARE(gradient.endPoint(), QPointF(50, 50));
}

// The ranges include their lower bound and exclude their upper one: from 45 up to 135 and from 225
// up to 315 degrees the result is vertical, otherwise horizontal. The rows sit on or just beside
// these bounds.
void TestBackgrounds::snapToAxis_data()
{
    QTest::addColumn<QPointF>("end");
    QTest::addColumn<bool>("horizontal");

    // From (50, 50); y grows downwards, angles counter-clockwise.
    QTest::newRow("0") << QPointF(90, 50) << true;
    // 40 to the right and 39.9 up, just short of the diagonal. The next row is 40 and 40, which
    // already counts as vertical.
    QTest::newRow("44.9") << QPointF(90, 10.1) << true;
    QTest::newRow("45") << QPointF(90, 10) << false;
    QTest::newRow("134.9") << QPointF(10.1, 10) << false;
    QTest::newRow("135") << QPointF(10, 10) << true;
    QTest::newRow("224.9") << QPointF(10, 89.9) << true;
    QTest::newRow("225") << QPointF(10, 90) << false;
    QTest::newRow("315") << QPointF(90, 90) << true;
    // Two equal points have no direction and are treated as horizontal.
    QTest::newRow("same point") << QPointF(50, 50) << true;
}

void TestBackgrounds::snapToAxis()
{
    QFETCH(QPointF, end);
    QFETCH(bool, horizontal);

    GradientProperties gradient;
    gradient.setStartPoint(QPointF(50, 50));
    gradient.setEndPoint(end);
    gradient.snapToAxis();
    // Snapping keeps the coordinates along the chosen axis and sets the other one to 0 in both
    // points. An end of (90, 10.1) gives (50, 0) and (90, 0); an end of (90, 10) gives (0, 50) and
    // (0, 10).
    if (horizontal) {
        QCOMPARE(gradient.startPoint(), QPointF(50, 0));
        QCOMPARE(gradient.endPoint(), QPointF(end.x(), 0));
    } else {
        QCOMPARE(gradient.startPoint(), QPointF(0, 50));
        QCOMPARE(gradient.endPoint(), QPointF(0, end.y()));
    }
}

void TestBackgrounds::gradientEquality()
{
    GradientProperties a;
    GradientProperties b;
    QVERIFY(a.equals(&b));
    // Points are compared with a tolerance: a difference of 1e-13 is absorbed, while one of 1e-9
    // makes the records unequal.
    b.setEndPoint(QPointF(50, 50 + 1e-13));
    QVERIFY(a.equals(&b));
    b.setEndPoint(QPointF(50, 50 + 1e-9));
    QVERIFY(!a.equals(&b));
    // Putting the end point back leaves the colour as the only difference. A single step of alpha
    // is enough to make the records unequal.
    b.setEndPoint(a.endPoint());
    b.setColor2(QColor(0, 0, 0, 1));
    QVERIFY(!a.equals(&b));
    QVERIFY(!a.equals(static_cast<const GradientProperties *>(nullptr)));

    // The text form must carry the fraction in 12.5 and the alpha of 1, or the record read back
    // would differ from the one written.
    GradientProperties reread;
    b.setStartPoint(QPointF(12.5, 80));
    b.setHasGradient(true);
    QVERIFY(reread.fromString(b.toString()));
    QVERIFY(reread.equals(&b));
}

void TestBackgrounds::backgroundDefaults()
{
    const ComponentBackground background;
    QVERIFY(background.isEnabled());
    QVERIFY(background.isNone());
    QCOMPARE(background.gradient()->color1(), QColor(QStringLiteral("#c7c7c7")));
    QCOMPARE(background.gradient()->color2(), QColor(0, 0, 0, 0));
    QCOMPARE(background.image()->type(), 1);
    // A background of no type gives empty CSS even without a context, so null is accepted here.
    QCOMPARE(background.css(nullptr), QString());
}

void TestBackgrounds::backgroundCss_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("displayMode");
    QTest::addColumn<bool>("fixed");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("none");
    QTest::addColumn<QString>("expected");

    const QString image = QStringLiteral("sl_images/sky.jpg");
    // The shared end of the image rows: position first, then address. Any size or attachment
    // declaration comes before it.
    const QString tail = QStringLiteral("background-position:center center;background-image : url('img/sky.jpg');");
    // The colour rows carry an image key too, which shows that the type decides what is written
    // and a leftover image is ignored.
    QTest::newRow("colour") << true << 1 << 0 << false << image << false << "background-color:#c7c7c7;";
    QTest::newRow("colour, disabled") << false << 1 << 0 << false << image << false << "";
    // The none column follows the type and not the enabled flag: a disabled colour is still not
    // none.
    QTest::newRow("none, disabled") << false << 0 << 0 << false << image << true << "";
    QTest::newRow("image without key") << true << 2 << 2 << true << "" << false << "";
    QTest::newRow("image, disabled") << false << 2 << 0 << false << image << false << "";
    QTest::newRow("cover") << true << 2 << 0 << true << image << false << "background-size:cover;" + tail;
    QTest::newRow("contain") << true << 2 << 1 << true << image << false << "background-size:contain;" + tail;
    // The fixed flag has an effect in constant mode. The cover and contain rows set it as well,
    // yet no attachment is expected there.
    QTest::newRow("constant, fixed") << true << 2 << 2 << true << image << false
                                     << "background-attachment: fixed;" + tail;
    QTest::newRow("constant") << true << 2 << 2 << false << image << false << tail;
    // A mode outside the known ones adds neither size nor attachment, but the position and the
    // image are still written.
    QTest::newRow("unknown mode") << true << 2 << 7 << true << image << false << tail;
}

void TestBackgrounds::backgroundCss()
{
    QFETCH(bool, enabled);
    QFETCH(int, type);
    QFETCH(int, displayMode);
    QFETCH(bool, fixed);
    QFETCH(QString, key);
    QFETCH(bool, none);
    QFETCH(QString, expected);

    // The helper fills in a complete image background first; the row's enabled flag, type and key
    // then replace its values.
    ComponentBackground background;
    makeImageBackground(background, displayMode, fixed);
    background.setEnabled(enabled);
    background.setType(type);
    background.image()->setKey(key);
    QCOMPARE(background.isNone(), none);

    SynchronizationContext run(nullptr);
    run.setMode(SynchronizationContext::PublicationMode);
    // The path is stored under the key the image holds at this moment, so this has to come after
    // setKey().
    run.setPublishedImagePath(background.image()->entityKey(), QStringLiteral("img/sky.jpg"));
    CompHtmlWriterContext component(nullptr, &run);
    // The component context wraps the same run, so both ways of asking must give the same CSS. The
    // false in the second call asks for the full-size picture.
    QCOMPARE(background.css(&component), expected);
    QCOMPARE(background.css(&run, false), expected);
}

void TestBackgrounds::reducedImageInGeneratedCss()
{
    ComponentBackground background;
    makeImageBackground(background, ComponentBackground::Cover, false);
    SynchronizationContext run(nullptr);
    run.setPublishedImagePath(background.image()->entityKey(), QStringLiteral("img/sky.jpg"));
    // With true the address points to the reduced picture: img/sky.jpg becomes img/XS/sky.jpg, and
    // the other declarations stay as they are.
    QCOMPARE(background.css(&run, true), QStringLiteral("background-size:cover;background-position:center center;"
                                                        "background-image : url('img/XS/sky.jpg');"));

    // In the editor the component refers to the source file of the project's resources.
    QTemporaryDir scratch;
    // The scratch folder is declared before the project, so the project is destroyed first and its
    // folder is deleted afterwards.
    const std::unique_ptr<Project> project = openNewProject(scratch);
    QVERIFY(project);
    CompHtmlWriterContext editor(nullptr, project.get(), 2, QStringLiteral("fr"), QString());
    const QString source = project->keyPath(Project::ResourcesFolder, QStringLiteral("sl_images/sky.jpg"));
    QVERIFY(source.startsWith(QLatin1Char('/')));
    QVERIFY(background.css(&editor).endsWith(QStringLiteral("url('file://") + source + QStringLiteral("');")));
}

// A picture that has no published copy (its source is gone) gives no declaration at all, never
// an empty url().
void TestBackgrounds::unpublishedPictureWritesNoUrl()
{
    QTemporaryDir scratch;
    const std::unique_ptr<Project> project = openNewProject(scratch);
    QVERIFY(project);
    ComponentBackground background;
    makeImageBackground(background, ComponentBackground::Cover, false);
    // No published path is registered with this run. The size and position declarations must then
    // vanish along with the address, for the full and the reduced picture alike.
    SynchronizationContext run(project.get());
    run.setMode(SynchronizationContext::PublicationMode);
    QCOMPARE(background.css(&run, false), QString());
    QCOMPARE(background.css(&run, true), QString());
    CompHtmlWriterContext component(nullptr, &run);
    QCOMPARE(background.css(&component), QString());
}

void TestBackgrounds::visitorsSeeImageOnlyWhenShown_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("images");
    QTest::newRow("none") << 0 << 0;
    QTest::newRow("colour") << 1 << 0;
    QTest::newRow("image") << 2 << 1;
}

void TestBackgrounds::visitorsSeeImageOnlyWhenShown()
{
    QFETCH(int, type);
    QFETCH(int, images);
    ComponentBackground background;
    // The key is set in all rows and only the type changes, so a count of 0 shows that a leftover
    // image is not passed to the walk.
    makeImageBackground(background, ComponentBackground::Cover, false);
    background.setType(type);
    ImageCollector collector;
    background.sync(&collector);
    QCOMPARE(collector.images, images);
}

void TestBackgrounds::reducedImageUrlCreatesNothing()
{
    // XS is inserted as a folder just before the file name, and the query stays at the end.
    QCOMPARE(HTMLFormatingUtils::reducedImageUrl(QStringLiteral("a/b/c.jpg?v=2")), QStringLiteral("a/b/XS/c.jpg?v=2"));
    QCOMPARE(HTMLFormatingUtils::reducedImageUrl(QStringLiteral("c.jpg")), QStringLiteral("XS/c.jpg"));
    // A folder made from a relative address would appear in the working directory, so that is
    // where the test looks.
    QVERIFY(!QDir(QStringLiteral("XS")).exists());

    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const QString url = scratch.path() + QStringLiteral("/img/big.jpg");
    QCOMPARE(HTMLFormatingUtils::reducedImageUrl(url), scratch.path() + QStringLiteral("/img/XS/big.jpg"));
    // Computing the path creates nothing; the image unit makes its folders when it writes.
    QVERIFY(!QDir(scratch.path() + QStringLiteral("/img/XS")).exists());
}

void TestBackgrounds::legacyColor_data()
{
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QColor>("expected");

    // The replacement may hold a gradient with its first colour, a separate colour element, or
    // both. Each row states which of them must end up as the first colour.
    const QString gradient = QStringLiteral("<gradient><col1 val=\"#112233\"/></gradient>");
    QTest::newRow("colour only") << "<color val=\"#ff8800\"/>" << QColor(QStringLiteral("#ff8800"));
    QTest::newRow("colour wins over gradient") << gradient + "<color val=\"#ff8800\"/>"
                                               << QColor(QStringLiteral("#ff8800"));
    // QColor doesn't accept "none" as a colour, so the element is passed over and the gradient's
    // #112233 remains.
    QTest::newRow("invalid colour is ignored") << gradient + "<color val=\"none\"/>" << QColor(QStringLiteral("#112233"));
    QTest::newRow("gradient only") << gradient << QColor(QStringLiteral("#112233"));
}

void TestBackgrounds::legacyColor()
{
    QFETCH(QString, replacement);
    QFETCH(QColor, expected);

    ComponentBackground background;
    QVERIFY(background.fromString(backgroundXml(replacement)));
    QCOMPARE(background.gradient()->color1(), expected);
    // Once read, the colour lives in the gradient, and the separate element is not written again.
    // The search text doesn't match the gradient's own col1 element.
    QVERIFY(!background.toString().contains(QLatin1String("<color")));
}

void TestBackgrounds::imageTypeAlwaysOne()
{
    ComponentBackground background;
    // Writing keeps whatever type is set, 5 here, while reading brings it back to 1. The check on
    // the XML makes sure that the 5 really was in the text.
    background.image()->setType(5);
    const QString xml = background.toString();
    QVERIFY(xml.contains(QLatin1String("<type val=\"5\"/>")));
    ComponentBackground reread;
    QVERIFY(reread.fromString(xml));
    QCOMPARE(reread.image()->type(), 1);
}

void TestBackgrounds::copyTakesEveryMember()
{
    ComponentBackground background;
    makeImageBackground(background, ComponentBackground::Constant, true);
    // Members are changed at several levels, in the background itself, its gradient and its image,
    // so a copy that stopped at the top level would not compare equal.
    background.setEnabled(false);
    background.setLazyLoad(true);
    background.gradient()->setColor2(Qt::green);
    background.gradient()->setHasGradient(true);
    background.image()->transformation().setRotation(90);

    ComponentBackground copy;
    copy.copyFrom(&background);
    QVERIFY(copy.equals(&background));
    QVERIFY(copy.gradient()->equals(background.gradient()));
    QCOMPARE(copy.image()->entityKey(), background.image()->entityKey());

    // A null source is accepted: the call reports success and leaves the copy as it was.
    QVERIFY(copy.copyDirect(nullptr));
    QVERIFY(copy.equals(&background));
}

void TestBackgrounds::positionsAndModeNames()
{
    // Positions count row by row: the column is position % 3 and the row is position / 3. Position
    // 5 gives column 2 and row 1, "right center".
    const QStringList expected = {"left top",    "center top",    "right top",
                                  "left center", "center center", "right center",
                                  "left bottom", "center bottom", "right bottom"};
    ComponentBackground background;
    for (int position = 0; position < expected.size(); ++position) {
        background.setPosition(position);
        QCOMPARE(background.positionCss(), expected.at(position));
    }
    // Values beyond either end of the table fall back to the first entry, so the CSS still gets a
    // usable position.
    background.setPosition(9);
    QCOMPARE(background.positionCss(), QStringLiteral("left top"));
    background.setPosition(-1);
    QCOMPARE(background.positionCss(), QStringLiteral("left top"));

    QCOMPARE(ComponentBackground::displayModeName(0), QStringLiteral("cover"));
    QCOMPARE(ComponentBackground::displayModeName(1), QStringLiteral("contain"));
    QCOMPARE(ComponentBackground::displayModeName(2), QStringLiteral("constant"));
    // An unknown mode gives a visible marker, not an empty name or one of the valid ones.
    QCOMPARE(ComponentBackground::displayModeName(3), QStringLiteral("*DisplayMode?*"));
}

void TestBackgrounds::fitToMaxPixels_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("tooLarge");
    QTest::addColumn<QSize>("fitted");

    // 2500 x 2000 is 5,000,000 pixels, which is still accepted. When nothing has to be reduced the
    // output must stay untouched, so these rows expect the (7, 7) that the test put there.
    QTest::newRow("exactly the limit") << QSize(2500, 2000) << false << QSize(7, 7);
    // 12,000,000 pixels are too many. Scaling both sides by the square root of 5/12 gives about
    // 2581.99 x 1936.49, and the expected 2581 x 1936 makes 4,996,816 pixels.
    QTest::newRow("landscape") << QSize(4000, 3000) << true << QSize(2581, 1936);
    QTest::newRow("portrait") << QSize(3000, 4000) << true << QSize(1935, 2580);
    // An invalid size, such as that of a picture that couldn't be read, is not reported as too
    // large.
    QTest::newRow("no image") << QSize(-1, -1) << false << QSize(7, 7);
    // The height stays at 1 and is not scaled down to 0, which would leave no picture.
    QTest::newRow("a strip far wider than high") << QSize(20000000, 1) << true << QSize(9999999, 1);
}

void TestBackgrounds::fitToMaxPixels()
{
    QFETCH(QSize, size);
    QFETCH(bool, tooLarge);
    QFETCH(QSize, fitted);

    QSize out(7, 7);
    QCOMPARE(ComponentBackground::fitToMaxPixels(size, &out), tooLarge);
    QCOMPARE(out, fitted);
    // The output argument is optional, and the answer must be the same without it.
    QCOMPARE(ComponentBackground::fitToMaxPixels(size), tooLarge);
}

// Starts a QCoreApplication only, so tests added here can't use widgets or pixmaps, which need a
// GUI application object.
QTEST_GUILESS_MAIN(TestBackgrounds)
#include "tst_backgrounds.moc"
