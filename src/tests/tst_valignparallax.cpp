/*
 * Checks how vertical alignment and parallax records turn into CSS classes and HTML attributes,
 * and that these records, custom CSS classes and animation settings survive copying. A project is
 * opened once in a scratch folder holding a 40 x 30 image, and the parallax tests read that
 * image's size through it. They also share one background object, which coverImage() puts back
 * into a known state before a test changes it. The record tests at the end need neither the
 * project nor the background.
 */
#include "src/Core/Entities/EntityRefImage.h"
#include "src/Core/Project/Project.h"
#include "src/Elements/BasicProperties/AnimationProperty.h"
#include "src/Elements/BasicProperties/ComponentBackground.h"
#include "src/Elements/BasicProperties/ComponentCssCustom.h"
#include "src/Elements/BasicProperties/ComponentVerticalAlign.h"
#include "src/Elements/BasicProperties/ParallaxBackground.h"
#include "src/WebSynchronization/SynchronizationContext.h"
#include "testsupport/TestSupport.h"

#include <QtTest>

#include <QImage>

class TestValignParallax : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void verticalAlignClasses_data();
    void verticalAlignClasses();
    void parallaxAttributes_data();
    void parallaxAttributes();
    void parallaxSizeComesFromSourceImage();
    void recordsRoundTrip();
    void animationCopiedThroughXml();

private:
    ComponentBackground *coverImage();

    // Holds the site folder for the whole run; QTemporaryDir deletes it when the test object is
    // destroyed.
    QTemporaryDir mScratch;
    // Null until initTestCase() has run; the parallax tests build their synchronization contexts
    // on it.
    Project *mProject = nullptr;
    ComponentBackground mBackground;
};

void TestValignParallax::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(mScratch.isValid());
    // The trailing slash matters, because the project file name is appended to this string
    // directly.
    const QString folder = mScratch.path() + QStringLiteral("/site/");
    // QFile::copy and QImage::save create no folders, so this one call has to come first: it makes
    // the site folder as well as the image folder.
    QVERIFY(QDir().mkpath(folder + QStringLiteral("resources/sl_images")));
    QVERIFY(QFile::copy(TestSupport::fixturesDir(QStringLiteral("src")) + QStringLiteral("project_site/project.xml"),
                        folder + Project::projectFileName()));
    mProject = Project::createUnopened();
    QVERIFY(mProject->openProject(folder, false));

    // The parallax tests expect these dimensions as data-naturalWidth and data-naturalHeight, so a
    // change here has to be made there too.
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QVERIFY(image.save(mProject->path(Project::ResourcesFolder) + QStringLiteral("sl_images/sky.png")));
}

// Resets the shared background and returns it. The tests change its type, display mode and image
// key, so each one that uses it calls this first; otherwise a key emptied by one test would reach
// the next. The caller does not own the pointer.
ComponentBackground *TestValignParallax::coverImage()
{
    mBackground.setEnabled(true);
    mBackground.setType(ComponentBackground::ImageBackground);
    mBackground.setDisplayMode(ComponentBackground::Cover);
    mBackground.setPosition(7);
    mBackground.image()->setKey(QStringLiteral("sl_images/sky.png"));
    return &mBackground;
}

void TestValignParallax::verticalAlignClasses_data()
{
    QTest::addColumn<int>("align");
    QTest::addColumn<QString>("cssClass");
    QTest::newRow("top") << 0 << "";
    QTest::newRow("middle") << 1 << "sl-valign-middle";
    QTest::newRow("bottom") << 2 << "sl-valign-bottom";
    QTest::newRow("full height") << 3 << "sl-valign-full";
    // A value outside 0 to 3 gives no class, the same result as top.
    QTest::newRow("unknown") << 9 << "";
}

void TestValignParallax::verticalAlignClasses()
{
    QFETCH(int, align);
    QFETCH(QString, cssClass);
    ComponentVerticalAlign record;
    record.setAlign(align);
    QCOMPARE(record.cssClass(), cssClass);
}

void TestValignParallax::parallaxAttributes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("displayMode");
    QTest::addColumn<int>("intensity");
    QTest::addColumn<bool>("published");
    QTest::addColumn<QString>("expected");

    // The expected text also fixes two conversions: the space in the published path becomes %20,
    // and position 7 from coverImage() becomes "center bottom". The trailing space is part of the
    // comparison.
    const QString head = QStringLiteral("data-parallax=\"scroll\" data-naturalWidth=\"40\" data-naturalHeight=\"30\" "
                                        "data-image-src=\"img/sky%20800.png\" data-position=\"center bottom\" ");
    QTest::newRow("fast") << 2 << 0 << 20 << true << head + "data-speed=\"0.20\" ";
    QTest::newRow("medium") << 2 << 0 << 50 << true << head + "data-speed=\"0.50\" ";
    QTest::newRow("fixed") << 2 << 0 << 0 << true << head + "data-speed=\"0.00\" ";
    // Intensity is written as a fraction of 100, so 20 gives 0.20, but 100 itself switches the
    // effect off and yields no attributes.
    QTest::newRow("no effect") << 2 << 0 << 100 << true << "";
    QTest::newRow("colour background") << 1 << 0 << 20 << true << "";
    QTest::newRow("contained image") << 2 << 1 << 20 << true << "";
    QTest::newRow("image not published") << 2 << 0 << 20 << false << "";
}

void TestValignParallax::parallaxAttributes()
{
    QFETCH(int, type);
    QFETCH(int, displayMode);
    QFETCH(int, intensity);
    QFETCH(bool, published);
    QFETCH(QString, expected);

    ComponentBackground *background = coverImage();
    background->setType(type);
    background->setDisplayMode(displayMode);
    ParallaxBackground parallax;
    parallax.setIntensity(intensity);

    // Built anew for each row, so that the unpublished row starts from a context on which no path
    // was set.
    SynchronizationContext run(mProject);
    if (published)
        run.setPublishedImagePath(background->image()->entityKey(), QStringLiteral("img/sky 800.png"));
    QCOMPARE(parallax.htmlAttributes(&run, background), expected);
    // Activity depends on the record and the background, not on publishing: the unpublished row is
    // still active (type 2, mode 0, 20 < 100) although its attributes are empty.
    QCOMPARE(parallax.isActive(background), type == 2 && displayMode == 0 && intensity < 100);
}

void TestValignParallax::parallaxSizeComesFromSourceImage()
{
    // The published name exists nowhere below the resources folder; reading the size from it
    // would give -1 x -1.
    ComponentBackground *background = coverImage();
    ParallaxBackground parallax;
    parallax.setIntensity(80);
    SynchronizationContext run(mProject);
    run.setPublishedImagePath(background->image()->entityKey(), QStringLiteral("sky_5f2a.png"));
    const QString attributes = parallax.htmlAttributes(&run, background);
    QVERIFY2(attributes.contains(QLatin1String("data-naturalWidth=\"40\" data-naturalHeight=\"30\"")),
             qPrintable(attributes));
    QVERIFY(!ParallaxBackground::isPossible(nullptr));

    // An image background without a key cannot have parallax either. This comes last because it
    // alters the shared background.
    background->image()->setKey(QString());
    QVERIFY(!ParallaxBackground::isPossible(background));
}

void TestValignParallax::recordsRoundTrip()
{
    ComponentVerticalAlign align;
    align.setAlign(2);
    ComponentVerticalAlign alignCopy;
    QVERIFY(alignCopy.fromString(align.toString()));
    QCOMPARE(alignCopy.align(), 2);

    ParallaxBackground parallax;
    // A new record starts at 100, the value that means no effect.
    QCOMPARE(parallax.intensity(), 100);
    parallax.setIntensity(50);
    ParallaxBackground parallaxCopy;
    parallaxCopy.copyFrom(&parallax);
    QCOMPARE(parallaxCopy.intensity(), 50);

    ComponentCssCustom custom;
    custom.setClasses(QStringLiteral("hero  dark-mode"));
    ComponentCssCustom customCopy;
    QVERIFY(customCopy.fromString(custom.toString()));
    // Compared with the source record rather than the literal, so the test does not settle what
    // happens to the double space.
    QCOMPARE(customCopy.classes(), custom.classes());

    for (const char *name : {"ComponentVerticalAlign", "ParallaxBackground"}) {
        // The factory must know both classes by name; the unique_ptr deletes the object it
        // returns.
        std::unique_ptr<MObject> object(MObject::newInstance(QLatin1String(name)));
        QVERIFY2(object, name);
    }
}

void TestValignParallax::animationCopiedThroughXml()
{
    AnimationProperty animation;
    QVERIFY(!animation.isEnabled());
    QCOMPARE(animation.name(), QStringLiteral("fadeIn"));
    QCOMPARE(animation.duration(), 1000);

    animation.setEnabled(true);
    animation.setName(QStringLiteral("bounceInLeft"));
    animation.setDuration(2500);
    AnimationProperty copy;
    // The direct copy declines this type, so copyFrom() has to carry the values another way. All
    // three differ from the defaults checked above, so a value left behind would show.
    QVERIFY(!copy.copyDirect(&animation));
    copy.copyFrom(&animation);
    QVERIFY(copy.isEnabled());
    QCOMPARE(copy.name(), QStringLiteral("bounceInLeft"));
    QCOMPARE(copy.duration(), 2500);
}

// QImage can be filled and saved without a GUI application, so the run needs no display.
QTEST_GUILESS_MAIN(TestValignParallax)
#include "tst_valignparallax.moc"
