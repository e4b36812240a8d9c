/*
 * Checks the records that hold an element's Bootstrap settings: hidden flags, column weights,
 * cascading limit and row breaks. The first group of tests sends them through XML by way of small
 * host objects, older keys included, and checks their accessors. The second group sets a screen
 * preset on a project and compares the CSS class strings generated for it, and the last ones cover
 * the page file writer and the designer's current screen. Screens are indexes 0 to 3 for xs, sm,
 * md and lg throughout, and -1 stands for no screen or no limit.
 */
#include "MObject/MObject.h"
#include "MObject/MObjectContext.h"
#include "src/Core/Project/Project.h"
#include "src/Elements/BasicProperties/BlocBootstrapProperties.h"
#include "src/Elements/BasicProperties/BoostrapCascadingProperties.h"
#include "src/Elements/BasicProperties/ContainerBootstrapProperties.h"
#include "src/Elements/BasicProperties/RowBootstrapProperties.h"
#include "src/Elements/BasicProperties/RowJumpScreenProperties.h"
#include "src/Elements/BasicProperties/ScreenProperties.h"
#include "src/Elements/DataRowJump.h"
#include "src/Elements/ItemGenericExplorer.h"
#include "src/FramePageEditor/BSLayoutDesigner/BScreenDefinition.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutScene.h"
#include "src/WebSynchronization/PageSynchroContext.h"
#include "src/WebSynchronization/SynchronizationContext.h"
#include "testsupport/LogCapture.h"

#include <QDomDocument>
#include <QStandardPaths>
#include <QtTest>

// Elements that hold a record inline, as the page elements do.
class BlocHost : public MObject
{
    Q_OBJECT
public:
    // Forwards to the record, so that toString and fromString of the host write and read the
    // record's keys as if they were its own.
    void sync(MObjectContext *context) override { props.sync(context); }
    BlocBootstrapProperties props;
};

class RowHost : public MObject
{
    Q_OBJECT
public:
    // Through the cascading base, as a caller that only knows that base would.
    void sync(MObjectContext *context) override
    {
        // The call has to be virtual: if it stopped at the base, the row's own mod_w keys would be
        // missing from the XML, and rowRecordThroughItsCascadingBase would fail.
        BoostrapCascadingProperties *cascading = &props;
        cascading->sync(context);
    }
    RowBootstrapProperties props;
};

class ContainerHost : public MObject
{
    Q_OBJECT
public:
    void sync(MObjectContext *context) override { props.sync(context); }
    ContainerBootstrapProperties props;
};

class JumpHost : public MObject
{
    Q_OBJECT
public:
    void sync(MObjectContext *context) override { props.sync(context); }
    RowJumpScreenProperties props;
};

namespace {

using Flags = QVector<bool>;
using Weights = QVector<int>;

Flags hiddenFlags(const BootstrapVisibilityProperties &props)
{
    return {props.isHidden(0), props.isHidden(1), props.isHidden(2),
            props.isHidden(3)};
}

Weights weights(const BlocBootstrapProperties &props)
{
    return {props.weight(0), props.weight(1), props.weight(2), props.weight(3)};
}

// The element names of a host's XML, in order.
QStringList writtenKeys(const MObject &host)
{
    // Looks at direct children of the root, in document order. XML that does not parse gives an
    // empty list, so a comparison with the expected keys fails.
    QDomDocument document;
    document.setContent(host.toString());
    QStringList keys;
    for (QDomElement e = document.documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        keys << e.tagName();
    return keys;
}

QString writtenValue(const MObject &host, const QString &key)
{
    // A missing element gives an empty string, the same as an element without a val attribute.
    QDomDocument document;
    document.setContent(host.toString());
    return document.documentElement().firstChildElement(key).attribute(QStringLiteral("val"));
}

QString dump(const QString &members)
{
    // An XML document needs a single root, while the test rows list bare sibling elements or
    // nothing at all.
    return QStringLiteral("<dump>") + members + QStringLiteral("</dump>");
}

// The project's screen properties.
ScreenProperties *screenPropertiesOf(Project *project)
{
    return ScreenProperties::ofProject(project);
}

// A generation context whose project publishes the screens of a preset.
struct GenerationRun
{
    // The project is declared before the context, so it is already constructed when its address is
    // passed on, and it is destroyed after the context. The preset is set last, on the project the
    // context already points to.
    explicit GenerationRun(const QString &preset)
        : context(&project)
    {
        screenPropertiesOf(&project)->setConfiguration(preset);
    }

    Project project;
    SynchronizationContext context;
};

} // namespace

class TestBootstrap : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the slots in the order of their declaration, except for initTestCase, which
    // comes first wherever it stands.
    void rowBreakAllowedUnlessDesignerShowsLg();
    void initTestCase();
    void visibilityKeysRoundTrip();
    void legacyHideScreen_data();
    void legacyHideScreen();
    void legacyHideScreenIsWrittenInTheNewKeys();
    void screensOutsideTheGrid();
    void weightsRead_data();
    void weightsRead();
    void weightsWrittenAsOneList();
    void weightAccessors();
    void weightsMapCascades();
    void copyScreen();
    void cascading();
    void rowRecordThroughItsCascadingBase();
    void containerRecord();
    void rowJumpRecord();
    void rowJumpActive_data();
    void rowJumpActive();

    void columnClasses_data();
    void columnClasses();
    void classesWithinOnePageFollowEachBloc_data();
    void classesWithinOnePageFollowEachBloc();
    void hiddenAndVisibleClasses_data();
    void hiddenAndVisibleClasses();
    void rowJumpClasses_data();
    void rowJumpClasses();
    void classesWithoutProjectUseTheDefaults();

    void writtenIntoThePageFile();
};

void TestBootstrap::initTestCase()
{
    // Projects and log lines reach for the application folders.
    QStandardPaths::setTestModeEnabled(true);
}

void TestBootstrap::visibilityKeysRoundTrip()
{
    BlocHost written;
    written.props.setHiddenFlags({true, false, true, false});
    // The weight comes first and the screen second: 4 columns on md. The other three screens stay
    // at their initial weight, so the comparison of weights below covers those too.
    written.props.setWeight(4, 2);
    QCOMPARE(writtenKeys(written), QStringList({"h_xs", "h_sm", "h_md", "h_lg", "weight"}));
    QCOMPARE(writtenValue(written, "h_md"), QStringLiteral("true"));

    BlocHost read;
    QVERIFY(read.fromString(written.toString()));
    QCOMPARE(hiddenFlags(read.props), Flags({true, false, true, false}));
    QVERIFY(read.props == written.props);
    QCOMPARE(weights(read.props), weights(written.props));
}

void TestBootstrap::legacyHideScreen_data()
{
    QTest::addColumn<QString>("members");
    QTest::addColumn<Flags>("hidden");

    // The old key holds one number, the largest hidden screen: 1 hides xs and sm. Numbers above 3
    // hide all four screens, and negative ones hide none.
    QTest::newRow("up to sm") << "<hide_screen val=\"1\"/>" << Flags({true, true, false, false});
    QTest::newRow("xs") << "<hide_screen val=\"0\"/>" << Flags({true, false, false, false});
    QTest::newRow("up to lg") << "<hide_screen val=\"3\"/>" << Flags({true, true, true, true});
    QTest::newRow("beyond lg") << "<hide_screen val=\"9\"/>" << Flags({true, true, true, true});
    QTest::newRow("none") << "<hide_screen val=\"-1\"/>" << Flags({false, false, false, false});
    QTest::newRow("below -1") << "<hide_screen val=\"-5\"/>" << Flags({false, false, false, false});
    QTest::newRow("flags already set stay set")
        << "<h_md val=\"true\"/><hide_screen val=\"0\"/>" << Flags({true, false, true, false});
    QTest::newRow("new keys only") << "<h_lg val=\"true\"/>" << Flags({false, false, false, true});
}

void TestBootstrap::legacyHideScreen()
{
    QFETCH(QString, members);
    QFETCH(Flags, hidden);

    // A fresh host has no hidden flags, so the flags found afterwards come from the XML alone.
    BlocHost host;
    QVERIFY(host.fromString(dump(members)));
    QCOMPARE(hiddenFlags(host.props), hidden);
}

void TestBootstrap::legacyHideScreenIsWrittenInTheNewKeys()
{
    BlocHost host;
    QVERIFY(host.fromString(dump(QStringLiteral("<hide_screen val=\"1\"/>"))));
    // Reading turns the old number into flags, and writing knows just the flags. A document with
    // hide_screen 1 therefore comes out with h_xs and h_sm true and without the old key.
    const QStringList keys = writtenKeys(host);
    QVERIFY(!keys.contains(QStringLiteral("hide_screen")));
    QCOMPARE(writtenValue(host, "h_xs"), QStringLiteral("true"));
    QCOMPARE(writtenValue(host, "h_sm"), QStringLiteral("true"));
    QCOMPARE(writtenValue(host, "h_md"), QStringLiteral("false"));
    QCOMPARE(writtenValue(host, "h_lg"), QStringLiteral("false"));
}

void TestBootstrap::screensOutsideTheGrid()
{
    BootstrapVisibilityProperties props;
    props.setHiddenFlags({true, true, true, true});
    // Outside of 0 to 3 there is no flag to look up, and the answer is visible, even though all
    // four real screens are hidden here.
    QVERIFY(props.isVisibleOnScreen(-1));
    QVERIFY(props.isVisibleOnScreen(4));
    QVERIFY(!props.isHidden(-1));
    QVERIFY(!props.isHidden(4));
    QVERIFY(!props.isVisibleOnScreen(2));
    QCOMPARE(props.hiddenFlagsMap(), (QMap<int, bool>{{0, true}, {1, true}, {2, true}, {3, true}}));

    BootstrapVisibilityProperties other;
    // Equality goes by the flags: the two differ while one hides everything, and match once both
    // do.
    QVERIFY(props != other);
    other.setHiddenFlags({true, true, true, true});
    QVERIFY(props == other);
}

void TestBootstrap::weightsRead_data()
{
    QTest::addColumn<QString>("members");
    QTest::addColumn<Weights>("read");

    // The bloc holds xs 1, sm 2, md 3, lg 4 before reading.
    QTest::newRow("four items lg first") << "<weight val=\"3 4 6 12\"/>" << Weights({12, 6, 4, 3});
    QTest::newRow("three items keep the weights") << "<weight val=\"3 4 6\"/>" << Weights({1, 2, 3, 4});
    QTest::newRow("five items keep the weights") << "<weight val=\"3 4 6 12 1\"/>" << Weights({1, 2, 3, 4});
    // A weight read as 0 spans the whole row.
    QTest::newRow("not numbers") << "<weight val=\"a b c d\"/>" << Weights({12, 12, 12, 12});
    // The list starts with lg, so "0 0 6 0" means lg 0, md 0, sm 6 and xs 0. After the zeros
    // become 12, this reads 12, 6, 12, 12 from xs to lg.
    QTest::newRow("zeros") << "<weight val=\"0 0 6 0\"/>" << Weights({12, 6, 12, 12});
    QTest::newRow("missing") << "" << Weights({1, 2, 3, 4});
    QTest::newRow("older keys win when weight_lg is there")
        << "<weight val=\"3 4 6 12\"/><weight_lg val=\"5\"/><weight_md val=\"7\"/>" << Weights({12, 6, 7, 5});
    QTest::newRow("older keys alone")
        << "<weight_lg val=\"0\"/><weight_md val=\"6\"/><weight_sm val=\"12\"/><weight_xs val=\"12\"/>"
        << Weights({12, 12, 6, 12});
    // weight_lg decides whether the older keys count at all. Without it, a lone weight_md is
    // skipped and the list stands; with it, as two rows above, each older key present replaces its
    // screen and the others keep the value of the list.
    QTest::newRow("older keys ignored without weight_lg")
        << "<weight val=\"3 4 6 12\"/><weight_md val=\"7\"/>" << Weights({12, 6, 4, 3});
    // Zero in weight_lg still counts as present, but a negative number is treated like a missing
    // key.
    QTest::newRow("negative weight_lg ignores older keys")
        << "<weight_lg val=\"-1\"/><weight_md val=\"7\"/>" << Weights({1, 2, 3, 4});
}

void TestBootstrap::weightsRead()
{
    QFETCH(QString, members);
    QFETCH(Weights, read);

    BlocHost host;
    // Four different weights, 1 to 4, show whether a screen was left alone, overwritten or swapped
    // with another.
    for (int screen = 0; screen < 4; ++screen)
        host.props.setWeight(screen + 1, screen);
    QVERIFY(host.fromString(dump(members)));
    QCOMPARE(weights(host.props), read);
}

void TestBootstrap::weightsWrittenAsOneList()
{
    BlocHost host;
    host.props.setWeight(12, 0);
    host.props.setWeight(6, 1);
    host.props.setWeight(4, 2);
    host.props.setWeight(3, 3);
    // The weights were set from xs to lg, but the list is written from lg to xs, the order the
    // reading side expects.
    QCOMPARE(writtenValue(host, "weight"), QStringLiteral("3 4 6 12"));
    for (const QString &key : writtenKeys(host))
        QVERIFY2(!key.startsWith(QLatin1String("weight_")), qPrintable(key));
}

void TestBootstrap::weightAccessors()
{
    BlocBootstrapProperties props;
    props.setAllWeights(6);
    // With parentheses this is a vector of four elements that are all 6; braces would make a
    // vector of the two numbers 4 and 6.
    QCOMPARE(weights(props), Weights(4, 6));
    QCOMPARE(props.weight(-1), 0);
    QCOMPARE(props.weight(4), 0);
    // Screens 4 and -1 do not exist: writing there is ignored and must not spill into a
    // neighbouring screen, and reading gives 0.
    props.setWeight(5, 4);
    props.setWeight(5, -1);
    QCOMPARE(weights(props), Weights(4, 6));
}

void TestBootstrap::weightsMapCascades()
{
    BlocBootstrapProperties props;
    props.setWeight(6, 0);
    props.setWeight(4, 1);
    props.setWeight(3, 2);
    props.setWeight(2, 3);
    // The argument is the cascading limit. Screens up to and including it take the full 12
    // columns, and larger ones keep their weight: with limit 1, the 6 on xs and the 4 on sm become
    // 12. A limit beyond lg acts like 3.
    QCOMPARE(props.weightsMap(-1), (QMap<int, int>{{0, 6}, {1, 4}, {2, 3}, {3, 2}}));
    QCOMPARE(props.weightsMap(1), (QMap<int, int>{{0, 12}, {1, 12}, {2, 3}, {3, 2}}));
    QCOMPARE(props.weightsMap(3), (QMap<int, int>{{0, 12}, {1, 12}, {2, 12}, {3, 12}}));
    QCOMPARE(props.weightsMap(7), props.weightsMap(3));

    // A bloc that never got weights spans the whole row on every screen.
    BlocBootstrapProperties unset;
    QCOMPARE(unset.weightsMap(-1), (QMap<int, int>{{0, 12}, {1, 12}, {2, 12}, {3, 12}}));
    // A negative weight counts as unset, so sm still spans 12 in the map while md gets its 4.
    unset.setWeight(-2, 1);
    unset.setWeight(4, 2);
    QCOMPARE(unset.weightsMap(-1), (QMap<int, int>{{0, 12}, {1, 12}, {2, 4}, {3, 12}}));
}

void TestBootstrap::copyScreen()
{
    BlocBootstrapProperties props;
    props.setHiddenFlags({false, true, false, false});
    props.setWeight(12, 0);
    props.setWeight(6, 1);
    // The target comes first and the source second: xs takes over both the hidden flag and the
    // weight of sm, and sm stays as it is.
    props.copyScreen(0, 1);
    QVERIFY(props.isHidden(0));
    QCOMPARE(props.weight(0), 6);
    QVERIFY(props.isHidden(1));
    QCOMPARE(props.weight(1), 6);

    // Through the visibility base the bloc's own copy runs too.
    props.setWeight(3, 3);
    BootstrapVisibilityProperties *base = &props;
    // copyScreen must be virtual. If the base version ran alone, only the flag would be copied,
    // and the weight on md would not become 3.
    base->copyScreen(2, 3);
    QCOMPARE(props.weight(2), 3);
    QVERIFY(!props.isHidden(2));

    // An unknown target and then an unknown source: both calls are ignored, so sm keeps its 6.
    props.copyScreen(4, 1);
    props.copyScreen(1, -1);
    QCOMPARE(props.weight(1), 6);
}

void TestBootstrap::cascading()
{
    BoostrapCascadingProperties props;
    QCOMPARE(props.cascading(), -1);
    // With no cascading the limit is -1, and a plain "screen <= limit" would say yes to screen -1;
    // the answer has to be no.
    QVERIFY(!props.cascadesOn(-1));
    QVERIFY(!props.cascadesOn(0));
    props.setCascading(1);
    QVERIFY(props.cascadesOn(0));
    QVERIFY(props.cascadesOn(1));
    QVERIFY(!props.cascadesOn(2));

    QCOMPARE(BoostrapCascadingProperties::cascadingMap(-1),
             (QMap<int, bool>{{0, false}, {1, false}, {2, false}, {3, false}}));
    // The static map answers for all four screens what cascadesOn answers for one: true from xs up
    // to the limit.
    QCOMPARE(BoostrapCascadingProperties::cascadingMap(1),
             (QMap<int, bool>{{0, true}, {1, true}, {2, false}, {3, false}}));
}

void TestBootstrap::rowRecordThroughItsCascadingBase()
{
    RowHost written;
    written.props.setHiddenFlags({false, false, true, false});
    written.props.setWidthModified(1, true);
    // The record has no key for lg, so this mark is lost in the XML and reads back as false
    // further down.
    written.props.setWidthModified(3, true);
    written.props.setCascading(0);
    // The mixed case of mod_w_xs, mod_w_Sm and mod_w_Md belongs to the stored format. XML names
    // are case-sensitive, so changing one would make existing documents lose that value.
    QCOMPARE(writtenKeys(written), QStringList({"h_xs", "h_sm", "h_md", "h_lg", "mod_w_xs", "mod_w_Sm",
                                                "mod_w_Md", "cascading"}));

    RowHost read;
    QVERIFY(read.fromString(written.toString()));
    QVERIFY(read.props.isHidden(2));
    QVERIFY(read.props.isWidthModified(1));
    QVERIFY(!read.props.isWidthModified(0));
    QVERIFY(!read.props.isWidthModified(3));
    QCOMPARE(read.props.cascading(), 0);
}

void TestBootstrap::containerRecord()
{
    ContainerHost host;
    // A new container has a fixed width until setFluid is called.
    QCOMPARE(host.props.containerClass(), QStringLiteral("container"));
    host.props.setFluid(true);
    host.props.setCascading(2);
    QCOMPARE(host.props.containerClass(), QStringLiteral("container-fluid"));
    // The container writes the four flags first, then its own key and the cascading limit last,
    // and it has no width marks as a row does.
    QCOMPARE(writtenKeys(host), QStringList({"h_xs", "h_sm", "h_md", "h_lg", "fluid", "cascading"}));

    ContainerHost read;
    QVERIFY(read.fromString(host.toString()));
    QVERIFY(read.props.isFluid());
    QCOMPARE(read.props.cascading(), 2);
}

void TestBootstrap::rowJumpRecord()
{
    JumpHost host;
    QCOMPARE(host.props.initScreen(), -1);
    host.props.setInitScreen(2);
    // Just one of the two flags is set, so mixing up hidden_sm and hidden_xs on reading would
    // show.
    host.props.setHiddenXs(true);
    QCOMPARE(writtenKeys(host), QStringList({"init_screen", "hidden_sm", "hidden_xs"}));

    JumpHost read;
    QVERIFY(read.fromString(host.toString()));
    QCOMPARE(read.props.initScreen(), 2);
    QVERIFY(read.props.isHiddenXs());
    QVERIFY(!read.props.isHiddenSm());
}

void TestBootstrap::rowJumpActive_data()
{
    QTest::addColumn<int>("init");
    QTest::addColumn<bool>("hiddenSm");
    QTest::addColumn<bool>("hiddenXs");
    QTest::addColumn<Flags>("active"); // on screens -1, 0, 1, 2, 3

    // Without a break on any real screen, the answer for screen -1 is still true, as in every row
    // here.
    QTest::newRow("no break") << -1 << false << false << Flags({true, false, false, false, false});
    QTest::newRow("made on lg") << 3 << false << false << Flags({true, true, true, true, true});
    QTest::newRow("made on lg, hidden on sm") << 3 << true << false << Flags({true, true, false, true, true});
    // A break holds on the screen it was made on and on smaller ones. Here it reaches md, sm and
    // xs, and the two flags then take sm and xs away, while lg is out of reach.
    QTest::newRow("made on md, hidden on both") << 2 << true << true << Flags({true, false, false, true, false});
    // The hidden_xs flag has no effect here: on the very screen it was made on, the break stays
    // active.
    QTest::newRow("made on xs") << 0 << true << true << Flags({true, true, false, false, false});
}

void TestBootstrap::rowJumpActive()
{
    QFETCH(int, init);
    QFETCH(bool, hiddenSm);
    QFETCH(bool, hiddenXs);
    QFETCH(Flags, active);

    RowJumpScreenProperties props;
    props.setInitScreen(init);
    props.setHiddenSm(hiddenSm);
    props.setHiddenXs(hiddenXs);
    // Starts at -1, so the expected value for a screen sits one place further along in the list.
    for (int screen = -1; screen < 4; ++screen)
        QCOMPARE(props.isActiveOnScreen(screen), active.at(screen + 1));
}

void TestBootstrap::columnClasses_data()
{
    QTest::addColumn<QString>("preset");
    QTest::addColumn<int>("cascading");
    QTest::addColumn<QString>("classes");

    // Each class ends with a space, so that strings can be joined directly; the space is part of
    // the expected text.
    QTest::newRow("four screens") << "sc_4" << -1 << "col-xs-12 col-sm-6 col-md-4 col-lg-3 ";
    QTest::newRow("four screens, cascading on sm") << "sc_4" << 1 << "col-xs-12 col-sm-12 col-md-4 col-lg-3 ";
    // Three screens merge md into lg, so md shows the 3 of lg and not its own 4. With two screens,
    // sm follows lg as well.
    QTest::newRow("three screens") << "sc_3" << -1 << "col-xs-12 col-sm-6 col-md-3 col-lg-3 ";
    QTest::newRow("two screens") << "sc_2" << -1 << "col-xs-12 col-sm-3 col-md-3 col-lg-3 ";
    // The limit 3 covers all four screens, so even the weight taken over from lg becomes 12.
    QTest::newRow("two screens, cascading on lg") << "sc_2" << 3 << "col-xs-12 col-sm-12 col-md-12 col-lg-12 ";
}

void TestBootstrap::columnClasses()
{
    QFETCH(QString, preset);
    QFETCH(int, cascading);
    QFETCH(QString, classes);

    GenerationRun run(preset);
    BlocBootstrapProperties props;
    props.setWeight(12, 0);
    props.setWeight(6, 1);
    props.setWeight(4, 2);
    props.setWeight(3, 3);
    QCOMPARE(props.columnClasses(cascading, &run.context), classes);
}

void TestBootstrap::classesWithinOnePageFollowEachBloc_data()
{
    QTest::addColumn<QString>("preset");
    QTest::newRow("four screens") << "sc_4";
    QTest::newRow("two screens") << "sc_2";
}

// While a page is written its blocs share what they compute: every weight, cascading and
// hidden combination still gets the classes it gets alone, and a weight out of the grid too.
void TestBootstrap::classesWithinOnePageFollowEachBloc()
{
    QFETCH(QString, preset);
    GenerationRun alone(preset);
    GenerationRun paged(preset);
    // Only one of the two runs gets a page context. The other computes each string afresh and
    // serves as the reference.
    PageSynchroContext page;
    paged.context.setPageSynchroContext(&page);

    // Some entries differ in a single screen, or have two weights swapped, so a stored result
    // looked up by too little would show up as a wrong class. The first entry comes back later in
    // the list, and 16 and -1 lie outside of the grid.
    const QList<QVector<int>> weights = {{12, 6, 4, 3}, {12, 6, 4, 4}, {6, 12, 4, 3}, {12, 12, 12, 12},
                                         {0, 0, 0, 0},  {12, 6, 4, 3}, {16, 6, 4, 3}, {12, 6, -1, 3}};
    // In the second round each combination has been asked for before, so stored results are
    // compared as well as fresh ones.
    for (int round = 0; round < 2; ++round) {
        for (const QVector<int> &weight : weights) {
            BlocBootstrapProperties props;
            for (int screen = 0; screen < 4; ++screen)
                props.setWeight(weight.at(screen), screen);
            for (int cascading = -1; cascading < 4; ++cascading) {
                QCOMPARE(props.columnClasses(cascading, &paged.context), props.columnClasses(cascading, &alone.context));
            }
        }
        // Each bit stands for one screen, from xs in bit 0 to lg in bit 3, so 0 to 15 covers all
        // combinations: 5 is binary 0101 and sets xs and md.
        for (int bits = 0; bits < 16; ++bits) {
            QMap<int, bool> flags;
            for (int screen = 0; screen < 4; ++screen)
                flags.insert(screen, bits & (1 << screen));
            QCOMPARE(BootstrapVisibilityProperties::hiddenClassesFor(flags, &paged.context),
                     BootstrapVisibilityProperties::hiddenClassesFor(flags, &alone.context));
            QCOMPARE(BootstrapVisibilityProperties::visibleClassesFor(flags, &paged.context),
                     BootstrapVisibilityProperties::visibleClassesFor(flags, &alone.context));
        }
    }
}

void TestBootstrap::hiddenAndVisibleClasses_data()
{
    QTest::addColumn<QString>("preset");
    QTest::addColumn<Flags>("hidden");
    QTest::addColumn<QString>("hiddenClasses");
    QTest::addColumn<QString>("visibleClasses");

    QTest::newRow("four screens") << "sc_4" << Flags({true, false, true, false}) << "hidden-xs hidden-md "
                                  << "visible-xs visible-md ";
    // With two screens, the flag of lg decides for sm, md and lg together. Hiding lg alone
    // therefore gives three classes, and the row below shows that a flag on md alone gives none.
    QTest::newRow("two screens follow lg") << "sc_2" << Flags({false, false, false, true})
                                           << "hidden-sm hidden-md hidden-lg "
                                           << "visible-sm visible-md visible-lg ";
    QTest::newRow("two screens, md alone is dropped") << "sc_2" << Flags({false, false, true, false}) << " "
                                                      << " ";
    // With no class to write the result is a single space, not an empty string.
    QTest::newRow("nothing hidden") << "sc_4" << Flags({false, false, false, false}) << " " << " ";
}

void TestBootstrap::hiddenAndVisibleClasses()
{
    QFETCH(QString, preset);
    QFETCH(Flags, hidden);
    QFETCH(QString, hiddenClasses);
    QFETCH(QString, visibleClasses);

    GenerationRun run(preset);
    BootstrapVisibilityProperties props;
    props.setHiddenFlags({hidden.at(0), hidden.at(1), hidden.at(2), hidden.at(3)});
    QCOMPARE(props.hiddenClasses(&run.context), hiddenClasses);
    // The member function and the static one fed with the flags map must give the same text.
    QCOMPARE(BootstrapVisibilityProperties::hiddenClassesFor(props.hiddenFlagsMap(), &run.context), hiddenClasses);
    QCOMPARE(BootstrapVisibilityProperties::visibleClassesFor(props.hiddenFlagsMap(), &run.context), visibleClasses);
}

void TestBootstrap::rowJumpClasses_data()
{
    QTest::addColumn<QString>("preset");
    QTest::addColumn<int>("init");
    QTest::addColumn<bool>("hiddenSm");
    QTest::addColumn<bool>("hiddenXs");
    QTest::addColumn<QString>("classes");

    // No break gives an empty string, whereas a break made on lg gives a single space, even with
    // both hidden flags set.
    QTest::newRow("no break") << "sc_4" << -1 << false << false << "";
    QTest::newRow("made on lg") << "sc_4" << 3 << true << true << " ";
    // Screens up to the one the break was made on get a class each: sm and md visible, xs hidden
    // because of its flag. lg gets none.
    QTest::newRow("made on md") << "sc_4" << 2 << false << true
                                << "hidden-xs-block visible-sm-block visible-md-block ";
    QTest::newRow("made on sm") << "sc_4" << 1 << false << false << "visible-xs-block visible-sm-block ";
    QTest::newRow("made on xs") << "sc_4" << 0 << true << true << "visible-xs-block ";
    // With two screens only xs gets a class, and with three only xs and sm: the screens that
    // follow lg are left out, although the break was made on md.
    QTest::newRow("made on md, two screens") << "sc_2" << 2 << false << false << "visible-xs-block ";
    QTest::newRow("made on md, three screens") << "sc_3" << 2 << true << false
                                               << "visible-xs-block hidden-sm-block ";
}

void TestBootstrap::rowJumpClasses()
{
    QFETCH(QString, preset);
    QFETCH(int, init);
    QFETCH(bool, hiddenSm);
    QFETCH(bool, hiddenXs);
    QFETCH(QString, classes);

    GenerationRun run(preset);
    RowJumpScreenProperties props;
    props.setInitScreen(init);
    props.setHiddenSm(hiddenSm);
    props.setHiddenXs(hiddenXs);
    QCOMPARE(props.visibilityClasses(&run.context), classes);
}

void TestBootstrap::classesWithoutProjectUseTheDefaults()
{
    // Starts capturing before the first call, so that both messages are counted.
    LogCapture log;
    SynchronizationContext context(nullptr);
    BlocBootstrapProperties props;
    // With the same weight everywhere, the expected text does not depend on which screens follow
    // another.
    props.setAllWeights(6);
    QCOMPARE(props.columnClasses(-1, &context), QStringLiteral("col-xs-6 col-sm-6 col-md-6 col-lg-6 "));
    QCOMPARE(props.columnClasses(-1, nullptr), QStringLiteral("col-xs-6 col-sm-6 col-md-6 col-lg-6 "));
    // One message for the context without a project and one for the null context; neither case
    // stops the classes from being generated.
    QCOMPARE(log.texts(LogProgrammingError).size(), 2);
}

void TestBootstrap::writtenIntoThePageFile()
{
    BlocBootstrapProperties bloc;
    bloc.setHiddenFlags({false, true, false, false});
    bloc.setAllWeights(6);
    RowJumpScreenProperties jump;
    jump.setInitScreen(1);

    QString text;
    {
        // The inner block destroys the explorer before the text is compared, so nothing can still
        // be written to it afterwards.
        ItemGenericExplorer explorer;
        explorer.openString(&text);
        // A plain tag carries just its name, while openObject writes an OBJECT element with the
        // class as an attribute. Every open call needs its matching close, from the inside out.
        explorer.openTagNoClass(QStringLiteral("blocs"));
        explorer.openObject(QStringLiteral("DataBlocContainer"));
        explorer.writeRecord(bloc);
        explorer.closeObject();
        explorer.openObject(QStringLiteral("DataRowJump"));
        explorer.writeRecord(jump);
        explorer.closeObject();
        explorer.closeTag(QStringLiteral("blocs"));
    }
    const QString expected = QStringLiteral(
        "<blocs>\n"
        "  <OBJECT class=\"DataBlocContainer\">\n"
        "    <h_xs val=\"false\"/>\n"
        "    <h_sm val=\"true\"/>\n"
        "    <h_md val=\"false\"/>\n"
        "    <h_lg val=\"false\"/>\n"
        "    <weight val=\"6 6 6 6\"/>\n"
        "  </OBJECT>\n"
        "  <OBJECT class=\"DataRowJump\">\n"
        "    <init_screen val=\"1\"/>\n"
        "    <hidden_sm val=\"false\"/>\n"
        "    <hidden_xs val=\"false\"/>\n"
        "  </OBJECT>\n"
        "</blocs>\n");
    // Compares the whole text, so the order of the keys and the indentation of two spaces per
    // level count too.
    QCOMPARE(text, expected);

    // The page file reads back as the element's own XML.
    QString fragment = text.section(QStringLiteral("<OBJECT class=\"DataBlocContainer\">"), 1).section(
        QStringLiteral("</OBJECT>"), 0, 0);
    // The fragment is what stands between the opening tag of the first object and its closing tag,
    // five elements without a root, hence the call to dump.
    BlocHost host;
    QVERIFY(host.fromString(dump(fragment)));
    QVERIFY(host.props.isHidden(1));
    QCOMPARE(weights(host.props), Weights(4, 6));

    // Without pretty output the explorer adds no indentation and no line break of its own.
    QString compact;
    {
        ItemGenericExplorer explorer;
        explorer.openString(&compact);
        explorer.setPretty(false);
        explorer.openTagNoClass(QStringLiteral("blocs"));
        explorer.writeRecord(jump);
        explorer.closeTag(QStringLiteral("blocs"));
    }
    // The line breaks and indentation between the three elements come from the record itself, so
    // they remain; nothing separates them from the surrounding blocs tags.
    QCOMPARE(compact, QStringLiteral("<blocs><init_screen val=\"1\"/>\n  <hidden_sm val=\"false\"/>\n"
                                     "  <hidden_xs val=\"false\"/></blocs>"));
}

void TestBootstrap::rowBreakAllowedUnlessDesignerShowsLg()
{
    PageLayoutScene scene;
    // The signal has overloads, and qOverload<> picks the one without arguments.
    QSignalSpy changed(&scene, qOverload<>(&PageLayoutScene::bscrenChanged));
    QCOMPARE(scene.bScreen(), -1);
    // The check is static and gets no scene, so the screen chosen in the designer reaches it
    // through shared state. Before a screen is chosen, a row break is allowed.
    QVERIFY(DataRowJump::isAllowedOnCurrentScreen());
    scene.setBScreen(BScreenDefinition::Lg);
    QVERIFY(!DataRowJump::isAllowedOnCurrentScreen());
    scene.setBScreen(BScreenDefinition::Md);
    QVERIFY(DataRowJump::isAllowedOnCurrentScreen());
    // -1 is no screen: nothing changes, nothing is announced.
    scene.setBScreen(-1);
    // QCOMPARE wants both sides in the same type, hence the conversion of the enum value to int.
    QCOMPARE(scene.bScreen(), int(BScreenDefinition::Md));
    // One signal for Lg and one for Md; the ignored -1 adds none.
    QCOMPARE(changed.count(), 2);
}

// The .moc file included below holds the generated code for the Q_OBJECT classes declared in this
// source file; without it the program would not link.
QTEST_MAIN(TestBootstrap)
#include "tst_bootstrap.moc"
