/*
 * Checks how screen codes, from xs at 0 to lg at 3, are stepped, named and turned into widths, and
 * how three link flags decide which screens a project publishes on their own. The table-driven
 * tests read one row per run, so a new case usually means a new row instead of new code. Each test
 * builds its own objects and the slots share no state. One of them does depend on its
 * surroundings: the lookup without a desktop width expects that no top-level widget exists.
 */
#include "MObject/MObjectContext.h"
#include "src/Elements/BasicProperties/ScreenProperties.h"
#include "src/Components/Video/VideoInfo.h"
#include "src/FramePageEditor/BSLayoutDesigner/BScreenDefinition.h"
#include "src/FramePageEditor/BSLayoutDesigner/ContextDisplayLayout.h"

#include <QApplication>
#include <QPixmap>
#include <QtTest>

namespace {

// A bare braced list has no type that the table's operator<< could deduce, and inside QCOMPARE its
// commas would split the macro arguments. Going through a call solves both.
QList<int> screens(std::initializer_list<int> codes)
{
    return QList<int>(codes);
}

} // namespace

// QtTest finds the tests through the meta-object, so a new one has to be declared here as a
// private slot. A slot ending in _data is run first to fill the table for its namesake, and the
// names must match exactly for that.
class TestScreens : public QObject
{
    Q_OBJECT

private slots:
    void steppingStopsAtTheSentinels_data();
    void steppingStopsAtTheSentinels();
    void namesAndIcons_data();
    void namesAndIcons();
    void editorWidthDependsOnTheDesktop_data();
    void editorWidthDependsOnTheDesktop();
    void editorWidthWithoutTopLevelWidgetIsTheNarrowCase();
    void minimumWidths();
    void maximumWidths_data();
    void maximumWidths();
    void videoProportions_data();
    void videoProportions();
    void freshDisplayContextIsExploded();

    void linkCombinations_data();
    void linkCombinations();
    void newPropertiesPublishTwoScreens();
    void presets();
    void keysRoundTrip();
    void publishedScreenAbove();
    void classMerge_data();
    void classMerge();
    void configurationPreviewSize();
};

void TestScreens::steppingStopsAtTheSentinels_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("next");
    QTest::addColumn<int>("previous");

    // Codes -1 and 4 bound the walk: previous() stays at -1 and next() stays at 4. Codes beyond
    // the upper end are treated differently by direction: 17 goes forward to 4 at once, but
    // backward only to 16.
    QTest::newRow("below xs") << -1 << 0 << -1;
    QTest::newRow("xs") << 0 << 1 << -1;
    QTest::newRow("md") << 2 << 3 << 1;
    QTest::newRow("lg") << 3 << 4 << 2;
    QTest::newRow("above lg") << 4 << 4 << 3;
    QTest::newRow("far above") << 17 << 4 << 16;
}

void TestScreens::steppingStopsAtTheSentinels()
{
    QFETCH(int, code);
    QFETCH(int, next);
    QFETCH(int, previous);

    // next() moves the object it is called on as well as returning the new position, which is why
    // code() is read again and the backward step starts from an object of its own.
    BScreenDefinition forward(code);
    QCOMPARE(forward.next().code(), next);
    QCOMPARE(forward.code(), next);

    BScreenDefinition backward(code);
    QCOMPARE(backward.previous().code(), previous);
    // The prefix operator has to agree with previous(). It needs a fresh object because backward
    // has already moved.
    BScreenDefinition decremented(code);
    QCOMPARE((--decremented).code(), previous);
}

void TestScreens::namesAndIcons_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("bigIcon");
    QTest::addColumn<QString>("smallIcon");

    QTest::newRow("xs") << 0 << "Xs" << ":/bootstrap/screen/big/xs.png" << ":/bootstrap/screen/small/xs.png";
    QTest::newRow("md") << 2 << "Md" << ":/bootstrap/screen/big/md.png" << ":/bootstrap/screen/small/md.png";
    QTest::newRow("lg") << 3 << "Lg" << ":/bootstrap/screen/big/lg.png" << ":/bootstrap/screen/small/lg.png";
    // Codes outside the known screens still get a path, made from the placeholder name in lower
    // case. A caller therefore can't recognise an unknown screen by an empty path.
    QTest::newRow("below") << -1 << "?Undef?" << ":/bootstrap/screen/big/?undef?.png"
                           << ":/bootstrap/screen/small/?undef?.png";
    QTest::newRow("above") << 4 << "?Undef?" << ":/bootstrap/screen/big/?undef?.png"
                           << ":/bootstrap/screen/small/?undef?.png";
    QTest::newRow("17") << 17 << "?Undef?" << ":/bootstrap/screen/big/?undef?.png"
                        << ":/bootstrap/screen/small/?undef?.png";
}

void TestScreens::namesAndIcons()
{
    QFETCH(int, code);
    QFETCH(QString, name);
    QFETCH(QString, bigIcon);
    QFETCH(QString, smallIcon);

    const BScreenDefinition screen(code);
    QCOMPARE(screen.name(), name);
    QCOMPARE(bootstrapScreenName(code, false), name);
    // With the second argument true, the placeholder comes back even for the valid codes xs, md
    // and lg.
    QCOMPARE(bootstrapScreenName(code, true), QStringLiteral("?Undef?"));
    QCOMPARE(screen.iconPath(0), bigIcon);
    QCOMPARE(screen.iconPath(1), smallIcon);
    // Index 0 selects the big icon and 1 the small one; 2 is past both and gives an empty string,
    // not a default icon.
    QVERIFY(screen.iconPath(2).isEmpty());
}

void TestScreens::editorWidthDependsOnTheDesktop_data()
{
    QTest::addColumn<int>("desktop");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("maxWidth");

    // A desktop of 1000 still counts as narrow, 1001 as wide. xs keeps 550 in both cases, while md
    // grows from 900 to 970 and lg from 1000 to 1170. The maximum is the width plus one fifth: 970
    // + 194 = 1164.
    QTest::newRow("xs narrow") << 1000 << 0 << 550 << 660;
    QTest::newRow("sm narrow") << 1000 << 1 << 750 << 900;
    QTest::newRow("md narrow") << 1000 << 2 << 900 << 1080;
    QTest::newRow("lg narrow") << 1000 << 3 << 1000 << 1200;
    QTest::newRow("xs wide") << 1001 << 0 << 550 << 660;
    QTest::newRow("md wide") << 1001 << 2 << 970 << 1164;
    QTest::newRow("lg wide") << 1001 << 3 << 1170 << 1404;
    // A code without a screen sets both outputs to -1, so callers must check for that before using
    // the values as sizes.
    QTest::newRow("above lg") << 1920 << 4 << -1 << -1;
    QTest::newRow("below xs") << 1920 << -1 << -1 << -1;
}

void TestScreens::editorWidthDependsOnTheDesktop()
{
    QFETCH(int, desktop);
    QFETCH(int, code);
    QFETCH(int, width);
    QFETCH(int, maxWidth);

    // No row expects 0, so an output that is left unwritten fails the comparison.
    int w = 0;
    int max = 0;
    BScreenDefinition::editorWidthForDesktop(desktop, code, &w, &max);
    QCOMPARE(w, width);
    QCOMPARE(max, maxWidth);

    // Either output may be left out.
    int only = 0;
    BScreenDefinition::editorWidthForDesktop(desktop, code, &only, nullptr);
    QCOMPARE(only, width);
    // The variable still holds the width at this point. In the rows with a real screen that
    // differs from the maximum, so a skipped write would show.
    BScreenDefinition::editorWidthForDesktop(desktop, code, nullptr, &only);
    QCOMPARE(only, maxWidth);
}

void TestScreens::editorWidthWithoutTopLevelWidgetIsTheNarrowCase()
{
    // The expected numbers hold only while the process has no top-level widget. A test that leaves
    // a window alive before this one makes it stop here instead of failing on the widths.
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
    int width = 0;
    int maxWidth = 0;
    // Getting 1000 for lg, not 1170, shows that the narrow figures are used. The call below does
    // the same for md, 900 instead of 970, and shows that a null application is accepted.
    BScreenDefinition::editorWidth(qApp, 3, &width, &maxWidth);
    QCOMPARE(width, 1000);
    QCOMPARE(maxWidth, 1200);
    BScreenDefinition::editorWidth(nullptr, 2, &width, &maxWidth);
    QCOMPARE(width, 900);
    QCOMPARE(maxWidth, 1080);
}

void TestScreens::maximumWidths_data()
{
    QTest::addColumn<int>("screen");
    QTest::addColumn<int>("maxWidth");
    // Each maximum is one less than the next screen's minimum; lg and the codes outside 0..3
    // have no upper bound of their own.
    QTest::newRow("below xs") << -1 << 1200;
    QTest::newRow("xs") << 0 << 767;
    QTest::newRow("sm") << 1 << 991;
    QTest::newRow("md") << 2 << 1199;
    QTest::newRow("lg") << 3 << 1200;
    QTest::newRow("above lg") << 4 << 1200;
}

void TestScreens::maximumWidths()
{
    QFETCH(int, screen);
    QFETCH(int, maxWidth);
    QCOMPARE(BScreenDefinition::maxWidth(screen), maxWidth);
    // Only xs, sm and md have a next screen to meet without a gap, for example 767 + 1 = 768. lg
    // has to be left out, since its maximum of 1200 equals its own minimum.
    if (screen >= 0 && screen < 3)
        QCOMPARE(BScreenDefinition::maxWidth(screen) + 1, BScreenDefinition::minWidth(screen + 1));
}

void TestScreens::videoProportions_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("ratio");
    // One zero or negative side is enough to make the size invalid. ratio() then answers 16:9, so
    // 640 x 0 gives a usable number and not a division by zero.
    QTest::newRow("0 x 0") << QSize(0, 0) << false << 16.0 / 9.0;
    QTest::newRow("640 x 0") << QSize(640, 0) << false << 16.0 / 9.0;
    QTest::newRow("-1 x 360") << QSize(-1, 360) << false << 16.0 / 9.0;
    QTest::newRow("640 x 480") << QSize(640, 480) << true << 4.0 / 3.0;
}

void TestScreens::videoProportions()
{
    QFETCH(QSize, size);
    QFETCH(bool, valid);
    QFETCH(double, ratio);
    VideoInfo info;
    info.size = size;
    QCOMPARE(info.hasSize(), valid);
    // QCOMPARE allows for rounding when it compares doubles, so the computed ratio need not match
    // 4.0 / 3.0 bit for bit.
    QCOMPARE(info.ratio(), ratio);
}

void TestScreens::minimumWidths()
{
    QCOMPARE(BScreenDefinition::minWidth(0), 320);
    QCOMPARE(BScreenDefinition::minWidth(1), 768);
    QCOMPARE(BScreenDefinition::minWidth(2), 992);
    QCOMPARE(BScreenDefinition::minWidth(3), 1200);
    // The code above lg shares the 1200 of lg, unlike the editor width, which answers -1 for it.
    QCOMPARE(BScreenDefinition::minWidth(4), 1200);
}

void TestScreens::freshDisplayContextIsExploded()
{
    ContextDisplayLayout context;
    QVERIFY(context.isExplodedView());
    // Both values are read back only after both have been set, so a setter that disturbed the
    // other's value would be noticed.
    context.setScreen(2);
    context.setExplodedView(false);
    QCOMPARE(context.screen(), 2);
    QVERIFY(!context.isExplodedView());
}

void TestScreens::linkCombinations_data()
{
    QTest::addColumn<bool>("link1");
    QTest::addColumn<bool>("link2");
    QTest::addColumn<bool>("link3");
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("published");
    QTest::addColumn<int>("mdAs");
    QTest::addColumn<int>("smAs");
    QTest::addColumn<QString>("preset");

    // Each link joins two neighbours: link1 md to lg, link2 sm to md, link3 sm to xs. They chain:
    // links 2 and 3 together send md and sm to xs (0), links 1 and 2 send both to lg (3). The
    // count is 4 minus the number of links set.
    QTest::newRow("none") << false << false << false << 4 << screens({3, 2, 1, 0}) << 2 << 1 << "sc_4";
    QTest::newRow("sm as xs") << false << false << true << 3 << screens({3, 2, 0}) << 2 << 0 << "";
    QTest::newRow("sm as md") << false << true << false << 3 << screens({3, 2, 0}) << 2 << 2 << "";
    QTest::newRow("links 2 and 3") << false << true << true << 2 << screens({3, 0}) << 0 << 0 << "";
    QTest::newRow("md as lg") << true << false << false << 3 << screens({3, 1, 0}) << 3 << 1 << "sc_3";
    QTest::newRow("links 1 and 3") << true << false << true << 2 << screens({3, 0}) << 3 << 0 << "";
    QTest::newRow("md and sm as lg") << true << true << false << 2 << screens({3, 0}) << 3 << 3 << "sc_2";
    // With all links set the count is 1, yet xs and lg both stay in the published list, and md and
    // sm resolve to themselves. Count and list can't be derived from each other.
    QTest::newRow("all") << true << true << true << 1 << screens({3, 0}) << 2 << 1 << "";
}

void TestScreens::linkCombinations()
{
    QFETCH(bool, link1);
    QFETCH(bool, link2);
    QFETCH(bool, link3);
    QFETCH(int, count);
    QFETCH(QList<int>, published);
    QFETCH(int, mdAs);
    QFETCH(int, smAs);
    QFETCH(QString, preset);

    ScreenProperties properties;
    properties.setLinks(link1, link2, link3);
    QCOMPARE(properties.screenCount(), count);
    QCOMPARE(properties.publishedScreens(), published);
    QCOMPARE(properties.publishedScreen(2), mdAs);
    QCOMPARE(properties.publishedScreen(1), smAs);
    // xs and lg resolve to themselves under all combinations, and codes outside 0..3 are handed
    // back unchanged.
    QCOMPARE(properties.publishedScreen(0), 0);
    QCOMPARE(properties.publishedScreen(3), 3);
    QCOMPARE(properties.publishedScreen(-1), -1);
    QCOMPARE(properties.publishedScreen(4), 4);
    QCOMPARE(properties.configuration(), preset);
}

void TestScreens::newPropertiesPublishTwoScreens()
{
    // The defaults equal links 1 and 2 set: md and sm both take over the layout of lg, and xs
    // keeps its own.
    const ScreenProperties properties;
    QCOMPARE(properties.configuration(), QStringLiteral("sc_2"));
    QCOMPARE(properties.publishedScreens(), screens({3, 0}));
    QCOMPARE(properties.publishedScreen(2), 3);
    QCOMPARE(properties.publishedScreen(1), 3);
    QVERIFY(properties.autoCascadingOnMobile());
}

void TestScreens::presets()
{
    QCOMPARE(ScreenProperties::configurationCodes(), QStringList({"sc_2", "sc_3", "sc_4"}));

    ScreenProperties properties;
    // Cascading is on by default, so it is switched off first; otherwise a preset that reset it
    // would go unnoticed.
    properties.setAutoCascadingOnMobile(false);
    for (const QString &preset : ScreenProperties::configurationCodes()) {
        properties.setConfiguration(preset);
        QCOMPARE(properties.configuration(), preset);
        QVERIFY(!properties.autoCascadingOnMobile());
    }
    QCOMPARE(properties.screenCount(), 4);

    // Unknown and null codes are ignored. The properties stay at sc_4, where the loop left them,
    // and do not go back to the default sc_2.
    properties.setConfiguration(QStringLiteral("sc_5"));
    properties.setConfiguration(QString());
    QCOMPARE(properties.configuration(), QStringLiteral("sc_4"));

    QCOMPARE(ScreenProperties::configurationLabel(QStringLiteral("sc_2")), QStringLiteral("2 screens"));
    QCOMPARE(ScreenProperties::configurationLabel(QStringLiteral("sc_4")), QStringLiteral("4 screens"));
    // A code without a label is returned as its own label.
    QCOMPARE(ScreenProperties::configurationLabel(QStringLiteral("sc_9")), QStringLiteral("sc_9"));
}

void TestScreens::keysRoundTrip()
{
    ScreenProperties written;
    // The defaults are true, true, false for the links and true for cascading. link1, link3 and
    // cascading are set to the opposite, so they come back right only if they were really read.
    written.setLinks(false, true, true);
    written.setAutoCascadingOnMobile(false);
    const QString xml = written.toString();
    // The space after the key makes sure that the whole element name matches and not just the
    // start of a longer one.
    for (const char *key : {"link_1", "link_2", "link_3", "auto_cascading_on_mobile"})
        QVERIFY2(xml.contains(QLatin1Char('<') + QLatin1String(key) + QLatin1Char(' ')), key);
    QVERIFY(xml.indexOf(QLatin1String("link_3")) < xml.indexOf(QLatin1String("auto_cascading_on_mobile")));

    ScreenProperties read;
    QVERIFY(read.fromString(xml));
    QVERIFY(!read.link1());
    QVERIFY(read.link2());
    QVERIFY(read.link3());
    QVERIFY(!read.autoCascadingOnMobile());

    // Missing keys keep the defaults.
    ScreenProperties partial;
    // Switching off link2 alone leaves link1 from the defaults, and that single link is the sc_3
    // preset.
    QVERIFY(partial.fromString(QStringLiteral("<dump><link_2 val=\"false\"/></dump>")));
    QCOMPARE(partial.configuration(), QStringLiteral("sc_3"));
    QVERIFY(partial.autoCascadingOnMobile());
}

void TestScreens::publishedScreenAbove()
{
    ScreenProperties properties;
    // Default properties publish only xs and lg. The argument itself need not be published: md
    // gets true because lg lies above it, and so does -1.
    QVERIFY(properties.hasLargerScreen(0));
    QVERIFY(properties.hasLargerScreen(2));
    QVERIFY(!properties.hasLargerScreen(3));
    QVERIFY(!properties.hasLargerScreen(4));
    QVERIFY(properties.hasLargerScreen(-1));
}

void TestScreens::classMerge_data()
{
    QTest::addColumn<QString>("preset");
    QTest::addColumn<QStringList>("classes");
    QTest::addColumn<QString>("merged");

    const QStringList columns = {"col-xs-12", "col-sm-6", "col-md-4", "col-lg-3"};
    // The result runs from xs to lg with a space after each class. A screen that follows another
    // gets that screen's class with its own code put in: under sc_2, col-lg-3 becomes col-sm-3 and
    // col-md-3, and the given col-sm-6 and col-md-4 are dropped.
    QTest::newRow("two screens") << "sc_2" << columns << "col-xs-12 col-sm-3 col-md-3 col-lg-3 ";
    QTest::newRow("three screens") << "sc_3" << columns << "col-xs-12 col-sm-6 col-md-3 col-lg-3 ";
    QTest::newRow("four screens") << "sc_4" << columns << "col-xs-12 col-sm-6 col-md-4 col-lg-3 ";
    QTest::newRow("given in any order") << "sc_4" << QStringList({"col-lg-3", "col-xs-12", "col-md-4", "col-sm-6"})
                                        << "col-xs-12 col-sm-6 col-md-4 col-lg-3 ";
    // No classes at all still give one space, so the result can't be tested with isEmpty().
    QTest::newRow("empty list") << "sc_2" << QStringList() << " ";
    // md follows lg, and lg has no class to pass on. The hidden-md that was given is therefore
    // lost and not used as a fallback.
    QTest::newRow("no lg class, md follows lg") << "sc_3" << QStringList({"hidden-xs", "hidden-md"}) << "hidden-xs ";
    // sm and md both take the class over from lg. xs is published on its own, so it stays without
    // one.
    QTest::newRow("only lg, two screens") << "sc_2" << QStringList({"hidden-lg"})
                                          << "hidden-sm hidden-md hidden-lg ";
    QTest::newRow("class naming no screen is dropped") << "sc_4" << QStringList({"clearfix", "hidden-sm"})
                                                       << "hidden-sm ";
    QTest::newRow("later class of a screen wins") << "sc_4" << QStringList({"a-xs", "b-xs"}) << "b-xs ";
}

void TestScreens::classMerge()
{
    QFETCH(QString, preset);
    QFETCH(QStringList, classes);
    QFETCH(QString, merged);

    ScreenProperties properties;
    properties.setConfiguration(preset);
    QCOMPARE(properties.publishedScreenClasses(classes), merged);
}

void TestScreens::configurationPreviewSize()
{
    const QPixmap preview = ScreenProperties::configurationPreview(QStringLiteral("sc_3"));
    QCOMPARE(preview.size(), QSize(185, 50));
    QVERIFY(preview.hasAlphaChannel());
}

QTEST_MAIN(TestScreens)
#include "tst_screens.moc"
