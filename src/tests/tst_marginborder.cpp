/*
 * Checks how margins, paddings and borders become CSS declarations, and how those declarations
 * become rules for each screen width. A property is either global, giving one declaration, or per
 * screen, giving four, with index 0 for the smallest screen and 3 for the largest.
 * HTMLFormatingUtils wraps them in a selector and media queries, and either returns the text, when
 * given a project, or adds it to the current page, when given a run's context. PageRun ties a
 * project, a context and a page together so that tests can read back what reached the page. The
 * value classes are also checked for copying and for their XML form.
 */
#include "src/ComponentHtmlGeneration/HTMLFormatingUtils.h"
#include "src/Core/Project/Project.h"
#include "src/Elements/BasicProperties/ComponentBorder.h"
#include "src/Elements/BasicProperties/ComponentMargin.h"
#include "src/Elements/BasicProperties/ScreenProperties.h"
#include "src/Elements/CssBlock.h"
#include "src/WebSynchronization/PageSynchroContext.h"
#include "src/WebSynchronization/SynchronizationContext.h"
#include "testsupport/LogCapture.h"

#include <QStandardPaths>
#include <QtTest>

namespace {

using Ints = QVector<int>;

// The project's screen properties.
ScreenProperties *screenPropertiesOf(Project *project)
{
    return ScreenProperties::ofProject(project);
}

// A generation run writing one page, whose project publishes the screens of a preset.
struct PageRun
{
    // The context receives the project's address in the initializer list, so project has to stay
    // declared before context. The page is attached in the body, once it has been constructed.
    explicit PageRun(const QString &preset)
        : context(&project)
    {
        screenPropertiesOf(&project)->setConfiguration(preset);
        context.setPageSynchroContext(&page);
    }

    // Returns the texts of the blocks of kind 1 in page order and skips the other kinds.
    QStringList cssTexts() const
    {
        QStringList texts;
        for (const CssBlock &block : page.cssBlocks()) {
            if (block.kind == 1)
                texts << block.text;
        }
        return texts;
    }

    Project project;
    SynchronizationContext context;
    PageSynchroContext page;
};

// Each value is the screen index plus one, so a rule shows which line it came from. Later rules
// override earlier ones: at a width of 1000px the first three match and the third wins, giving
// 3px.
const QString FourRules = QStringLiteral("#c{margin:1px 1px 1px 1px;}\n"
                                         "@media (min-width: 768px) {#c{margin:2px 2px 2px 2px;}}\n"
                                         "@media (min-width: 992px) {#c{margin:3px 3px 3px 3px;}}\n"
                                         "@media (min-width: 1200px) {#c{margin:4px 4px 4px 4px;}}\n");

} // namespace

class TestMarginBorder : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void newMarginIsOneZeroDeclaration();
    void perScreenMarginGivesFourDeclarations();
    void marginValues();
    void marginXmlIsThatOfTheIntegerProperty();

    void borderStyleWithDefaultColour();
    void borderCssOfOneScreen();
    void borderSettersOnGlobalProperties();
    void borderCssLists();
    void borderRoundTripAndCopy();

    void mediaQueryRules_data();
    void mediaQueryRules();
    void wrongNumberOfLinesIsLogged();
    void paddingAndBorderReachThePage();
};

void TestMarginBorder::initTestCase()
{
    // Projects and log lines reach for the application folders.
    QStandardPaths::setTestModeEnabled(true);
}

void TestMarginBorder::newMarginIsOneZeroDeclaration()
{
    const ComponentMargin margin;
    QVERIFY(margin.isGlobal());
    QCOMPARE(margin.cssDeclarations(QStringLiteral("margin")), QStringList({"margin:0px 0px 0px 0px;"}));
    // Index -1 asks for the global values. While a margin is global, a screen index such as 2 gets
    // the same answer.
    QVERIFY(margin.isNullOnScreen(-1));
    QVERIFY(margin.isNullOnScreen(2));

    // Reached through the base, the override answers.
    const IntPropertyAccordingScreen &base = margin;
    QCOMPARE(base.cssDeclarations(QStringLiteral("padding")), QStringList({"padding:0px 0px 0px 0px;"}));
}

void TestMarginBorder::perScreenMarginGivesFourDeclarations()
{
    ComponentMargin margin;
    margin.setGlobal(false);
    // Only screen 2 is set, so the other three declarations stay at zero. The four values follow
    // the CSS order of top, right, bottom, left.
    margin.setValues(2, {5, 10, 5, 10});
    const QStringList declarations = margin.cssDeclarations(QStringLiteral("margin"));
    QCOMPARE(declarations, QStringList({"margin:0px 0px 0px 0px;", "margin:0px 0px 0px 0px;",
                                        "margin:5px 10px 5px 10px;", "margin:0px 0px 0px 0px;"}));
    // The property name is an argument, so the same object serves for margin and padding.
    QCOMPARE(margin.cssShorthand(2, QStringLiteral("padding")), QStringLiteral("padding:5px 10px 5px 10px;"));
}

void TestMarginBorder::marginValues()
{
    ComponentMargin margin;
    margin.resetGlobal(3);
    QCOMPARE(margin.values(1), Ints(4, 3));
    QVERIFY(!margin.isNullOnScreen(1));

    margin.setGlobal(false);
    // The fifth value is dropped, as there are only four sides.
    margin.setValues(0, {1, 2, 3, 4, 5});
    QCOMPARE(margin.values(0), Ints({1, 2, 3, 4}));
    // Screen 1 was never set, yet it has the 3 of the earlier global reset: switching to per
    // screen keeps those values on each screen.
    QCOMPARE(margin.values(1), Ints(4, 3));
    margin.setValues(1, {0, 0, 0, 0});
    QVERIFY(margin.isNullOnScreen(1));

    // Goes back to one global value and discards the per-screen ones, so screen 0 no longer gives
    // 1, 2, 3, 4.
    margin.resetGlobal(0);
    QVERIFY(margin.isGlobal());
    QCOMPARE(margin.values(0), Ints(4, 0));
}

void TestMarginBorder::marginXmlIsThatOfTheIntegerProperty()
{
    ComponentMargin margin;
    margin.setGlobal(false);
    margin.setValues(3, {10, 0, 10, 0});
    const QString xml = margin.toString();
    // Screen 3 is saved as the "lg" element, with its four sides in one attribute separated by
    // blanks.
    QVERIFY(xml.contains(QStringLiteral("<lg val=\"10 0 10 0\"/>")));

    ComponentMargin read;
    QVERIFY(read.fromString(xml));
    QVERIFY(!read.isGlobal());
    QCOMPARE(read.values(3), Ints({10, 0, 10, 0}));
    QVERIFY(read.equals(&margin));
}

void TestMarginBorder::borderStyleWithDefaultColour()
{
    const ComponentBorder border;
    QCOMPARE(border.color(), QColor(Qt::black));
    QCOMPARE(border.styleCss(), QStringLiteral("border-style: solid;border-color:#000000;"));
}

void TestMarginBorder::borderCssOfOneScreen()
{
    ComponentBorder border;
    // Radii follow the CSS corner order of top left, top right, bottom right, bottom left, so this
    // rounds only the two upper corners.
    border.setGlobalRadiusValues({4, 4, 0, 0});
    border.setGlobalWidthValues({1, 2, 3, 4});
    QCOMPARE(border.radiusCss(-1), QStringLiteral("border-radius:4px 4px 0px 0px;"));
    QCOMPARE(border.widthCss(2), QStringLiteral("border-width:1px 2px 3px 4px;"));
    // An opaque colour is written as #rrggbb, a translucent one as rgba with alpha scaled to 0..1:
    // 128 / 255 gives 0.501961.
    border.setColor(QColor(255, 0, 0, 128));
    QCOMPARE(border.styleCss(), QStringLiteral("border-style: solid;border-color:rgba(255,0,0,0.501961);"));
}

void TestMarginBorder::borderSettersOnGlobalProperties()
{
    ComponentBorder border;
    // The radius is still global, so the screen index is ignored and the values go to the global
    // set. Screen 3 therefore reads 6 as well.
    border.setRadiusValues(1, {6, 6, 6, 6});
    QVERIFY(border.radius()->isGlobal());
    QCOMPARE(border.radiusValues(-1), Ints(4, 6));
    QCOMPARE(border.radiusValues(3), Ints(4, 6));

    // The global setters leave a per-screen property per screen.
    border.width()->reset(1, false);
    border.setGlobalWidthValues({9, 9, 9, 9});
    QVERIFY(!border.width()->isGlobal());
    QCOMPARE(border.widthValues(0), Ints(4, 1));
    // Global and per-screen values are kept side by side: the 9s stored above had no effect until
    // this switch, which hides the 1s.
    border.width()->setGlobal(true);
    QCOMPARE(border.widthValues(0), Ints(4, 9));
}

void TestMarginBorder::borderCssLists()
{
    ComponentBorder border;
    QCOMPARE(border.widthCssList(), QStringList({"border-width:0px 0px 0px 0px;"}));
    QCOMPARE(border.radiusCssList(), QStringList({"border-radius:0px 0px 0px 0px;"}));

    // Radius and width switch independently, so the radius list grows to four entries while the
    // width list below keeps one.
    border.radius()->reset(0, false);
    border.setRadiusValues(1, {2, 2, 2, 2});
    QCOMPARE(border.radiusCssList(),
             QStringList({"border-radius:0px 0px 0px 0px;", "border-radius:2px 2px 2px 2px;",
                          "border-radius:0px 0px 0px 0px;", "border-radius:0px 0px 0px 0px;"}));
    QCOMPARE(border.widthCssList().size(), 1);
}

void TestMarginBorder::borderRoundTripAndCopy()
{
    ComponentBorder border;
    // Width is per screen and radius global, so the round trip covers both forms in one border.
    border.width()->reset(0, false);
    border.setWidthValues(2, {1, 0, 1, 0});
    border.setGlobalRadiusValues({8, 8, 8, 8});
    border.setColor(QColor(QStringLiteral("#336699")));

    const QString xml = border.toString();
    // The order of the elements in the saved XML is fixed: radius, then width, then color.
    QVERIFY(xml.indexOf(QLatin1String("<radius>")) < xml.indexOf(QLatin1String("<width>")));
    QVERIFY(xml.indexOf(QLatin1String("<width>")) < xml.indexOf(QLatin1String("<color ")));

    ComponentBorder read;
    QVERIFY(read.fromString(xml));
    QCOMPARE(read.widthValues(2), Ints({1, 0, 1, 0}));
    QVERIFY(!read.width()->isGlobal());
    QCOMPARE(read.radiusValues(0), Ints(4, 8));
    QCOMPARE(read.color(), QColor(QStringLiteral("#336699")));

    ComponentBorder copy;
    QVERIFY(copy.copyDirect(&border));
    QVERIFY(copy.equals(&border));
    ComponentMargin margin;
    // Copying from an object of another class is refused with false.
    QVERIFY(!copy.copyDirect(&margin));
}

void TestMarginBorder::mediaQueryRules_data()
{
    QTest::addColumn<QString>("preset");
    QTest::addColumn<QStringList>("lines");
    // "css" is the exact text expected, including the newline after each rule.
    QTest::addColumn<QString>("css");

    const QStringList four = {"margin:1px 1px 1px 1px;", "margin:2px 2px 2px 2px;", "margin:3px 3px 3px 3px;",
                              "margin:4px 4px 4px 4px;"};
    // A single line applies to all widths, so it gives one rule without a media query.
    QTest::newRow("one line") << "sc_4" << QStringList({"margin:0px 0px 0px 0px;"})
                              << "#c{margin:0px 0px 0px 0px;}\n";
    // Outer blanks are trimmed and a missing semicolon is added.
    QTest::newRow("one line gets its semicolon") << "sc_4" << QStringList({"  height:40px  "})
                                                 << "#c{height:40px;}\n";
    QTest::newRow("one blank line") << "sc_4" << QStringList({"  "}) << "";
    QTest::newRow("four screens") << "sc_4" << four << FourRules;
    // With two screens only the first and last lines count: the smallest screen takes 1px and all
    // three wider rules take 4px, while the 2px and 3px lines go unused.
    QTest::newRow("two screens take lg's line")
        << "sc_2" << four
        << "#c{margin:1px 1px 1px 1px;}\n"
           "@media (min-width: 768px) {#c{margin:4px 4px 4px 4px;}}\n"
           "@media (min-width: 992px) {#c{margin:4px 4px 4px 4px;}}\n"
           "@media (min-width: 1200px) {#c{margin:4px 4px 4px 4px;}}\n";
    // With three screens the 992px rule also takes the last line, so only the 3px line goes
    // unused.
    QTest::newRow("three screens") << "sc_3" << four
                                   << "#c{margin:1px 1px 1px 1px;}\n"
                                      "@media (min-width: 768px) {#c{margin:2px 2px 2px 2px;}}\n"
                                      "@media (min-width: 992px) {#c{margin:4px 4px 4px 4px;}}\n"
                                      "@media (min-width: 1200px) {#c{margin:4px 4px 4px 4px;}}\n";
    // The first rule is written even when it is empty, as "#c{}", while empty lines of the larger
    // screens produce no rule.
    QTest::newRow("empty lines of larger screens are left out")
        << "sc_4" << QStringList({"", "a:1px;", "", ""}) << "#c{}\n@media (min-width: 768px) {#c{a:1px;}}\n";
}

void TestMarginBorder::mediaQueryRules()
{
    QFETCH(QString, preset);
    QFETCH(QStringList, lines);
    QFETCH(QString, css);

    PageRun run(preset);
    QCOMPARE(HTMLFormatingUtils::writeMediaQueriesCSSRules(&run.project, QStringLiteral("#c"), lines), css);

    HTMLFormatingUtils::writeMediaQueriesCSSRules(&run.context, QStringLiteral("#c"), lines);
    // The page must receive the same text that the project call returned. For the blank line that
    // is one block with an empty text, not the absence of a block.
    QCOMPARE(run.cssTexts(), QStringList({css}));

    // The same rules from declarations appended in place, where every screen has one.
    if (lines.size() != 4 || lines.contains(QString()))
        return;
    // A fresh run is needed, because the page of the first one already holds this text.
    PageRun appended(preset);
    HTMLFormatingUtils::writePerScreenCSSRules(&appended.context, QStringLiteral("#c"),
                                               [&lines](QString *text, int screen) { text->append(lines.at(screen)); });
    QCOMPARE(appended.cssTexts(), QStringList({css}));
}

void TestMarginBorder::wrongNumberOfLinesIsLogged()
{
    PageRun run(QStringLiteral("sc_4"));
    // Must exist before the calls below, so that their messages are captured.
    LogCapture log;
    // Three lines are neither one for all screens nor one for each of the four, so the result is
    // empty and an error is logged.
    QVERIFY(HTMLFormatingUtils::writeMediaQueriesCSSRules(&run.project, QStringLiteral("#c"), {"a", "b", "c"})
                .isEmpty());
    // An empty list is refused in the same way and adds no block to the page. Together the two
    // calls account for the two log entries expected below.
    HTMLFormatingUtils::writeMediaQueriesCSSRules(&run.context, QStringLiteral("#c"), QStringList());
    QVERIFY(run.page.cssBlocks().isEmpty());
    const QStringList logged = log.texts(LogProgrammingError);
    QCOMPARE(logged.size(), 2);
    QVERIFY(logged.first().contains(QStringLiteral("writeCSSRules: not enough CSS property arguments")));
}

void TestMarginBorder::paddingAndBorderReachThePage()
{
    PageRun run(QStringLiteral("sc_4"));

    ComponentMargin padding;
    padding.setGlobal(false);
    // Screens 0 to 3 get 1 to 4 on every side, which matches FourRules once "margin" is replaced
    // by "padding".
    for (int screen = 0; screen < 4; ++screen)
        padding.setValues(screen, Ints(4, screen + 1));
    HTMLFormatingUtils::writePaddingCSS(&run.context, QStringLiteral("#c"), &padding);
    QString paddingRules = FourRules;
    paddingRules.replace(QStringLiteral("margin"), QStringLiteral("padding"));
    QCOMPARE(run.cssTexts(), QStringList({paddingRules}));

    // A new run keeps the padding block out of the list compared below.
    PageRun borderRun(QStringLiteral("sc_4"));
    ComponentBorder border;
    border.setGlobalWidthValues({1, 1, 1, 1});
    border.radius()->reset(0, false);
    border.setRadiusValues(3, {5, 5, 5, 5});
    HTMLFormatingUtils::writeBorderCSS(&borderRun.context, QStringLiteral("#b"), &border);
    // Style, width and radius each become a block of their own, in that order. Only the radius is
    // per screen and gets media queries; its zero rules are written too, because "0px" is not an
    // empty line.
    QCOMPARE(borderRun.cssTexts(),
             QStringList({"#b{border-style: solid;border-color:#000000;}",
                          "#b{border-width:1px 1px 1px 1px;}\n",
                          "#b{border-radius:0px 0px 0px 0px;}\n"
                          "@media (min-width: 768px) {#b{border-radius:0px 0px 0px 0px;}}\n"
                          "@media (min-width: 992px) {#b{border-radius:0px 0px 0px 0px;}}\n"
                          "@media (min-width: 1200px) {#b{border-radius:5px 5px 5px 5px;}}\n"}));

    // The page keeps one block per text.
    HTMLFormatingUtils::writeBorderCSS(&borderRun.context, QStringLiteral("#b"), &border);
    QCOMPARE(borderRun.cssTexts().size(), 3);
}

// Creates a QCoreApplication without a GUI, which is enough because these tests build only values
// and strings and no widgets.
QTEST_GUILESS_MAIN(TestMarginBorder)
#include "tst_marginborder.moc"
