/*
 * Checks how the twelve columns of a line are shared out when blocs are added, hidden, shown,
 * equalized or split by a jump. WeightRow builds a page, a container and a row in a scene of its
 * own; a test then puts probe blocs into that row, acts on them and reads the weights back through
 * weightsOf. Screens are indexes 0 to 3 for Xs, Sm, Md and Lg, and the scene shows Md. The Project
 * instance is shared by the tests, so its cascading setting is switched off once, before the first
 * of them runs.
 */
#include "src/Core/Project/Project.h"
#include "src/Elements/BasicProperties/BlocBootstrapProperties.h"
#include "src/Elements/BasicProperties/ScreenProperties.h"
#include "src/Elements/DataComponent.h"
#include "src/Elements/DataContainer.h"
#include "src/Elements/DataRow.h"
#include "src/FramePageEditor/BSLayoutDesigner/BlocWeightTools.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemComponent.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemContainer.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemPageLayout.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemRow.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemRowJump.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutScene.h"

#include <QtTest>

// The two probes create each other: the data class makes this item, and newData leads back to the
// data class. newData is defined further down because it needs DataCompWeightProbe as a complete
// type.
class ItemCompWeightProbe : public ItemComponent
{
    Q_OBJECT
public:
    DataComponent *newData() const override;
};

class DataCompWeightProbe : public DataComponent
{
    Q_OBJECT
public:
    ItemGeneric *newItem() override { return new ItemCompWeightProbe; }
};
MOBJECT_REGISTER(DataCompWeightProbe)

DataComponent *ItemCompWeightProbe::newData() const
{
    return new DataCompWeightProbe;
}

namespace {

// A row of component blocs in a scene of its own, on Md.
struct WeightRow {
    PageLayoutScene scene;
    ItemRow *row;

    // Works from the outside in: page into scene, container into page, row into container, and
    // then the widths in the same order. The data objects are locals, so the items built from them
    // have to keep working once those are gone.
    WeightRow()
    {
        scene.setBScreen(2);
        scene.setExplodedView(false);
        auto *page = new ItemPageLayout;
        scene.addItem(page);
        DataContainer containerData;
        auto *container = qobject_cast<ItemContainer *>(containerData.buildItem());
        page->appendContainer(container);
        DataRow rowData;
        row = qobject_cast<ItemRow *>(rowData.buildItem());
        container->appendRow(row);
        page->setWidth(970);
        container->setWidth(970);
        row->setWidth(970);
    }

    // Blocs of these weights on every screen, appended as they are.
    QList<ItemBloc *> append(const QList<int> &weights)
    {
        QList<ItemBloc *> blocs;
        for (int weight : weights)
            blocs << appendOne(weight);
        return blocs;
    }

    // The weight goes to all four screens at once. The bloc outlives the local data it was built
    // from, so its weights must be its own by the time this returns.
    ItemBloc *appendOne(int weight)
    {
        DataCompWeightProbe data;
        data.blocBootstrapProperties()->setAllWeights(weight);
        auto *bloc = qobject_cast<ItemBloc *>(data.buildItem());
        row->appendElement(bloc);
        return bloc;
    }

    // Leaves the bloc outside of a row, so that a test can hand it to insertElement and watch the
    // weights change at that moment.
    static ItemBloc *newBloc(int weight)
    {
        DataCompWeightProbe data;
        data.blocBootstrapProperties()->setAllWeights(weight);
        return qobject_cast<ItemBloc *>(data.buildItem());
    }
};

QList<int> weightsOf(const QList<ItemBloc *> &blocs, int screen)
{
    return BlocWeightTools::weightsOfLine(blocs, screen);
}

QList<int> repeated(int count, int value)
{
    QList<int> list;
    for (int i = 0; i < count; ++i)
        list << value;
    return list;
}

} // namespace

class TestBlocWeights : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void normalize_data();
    void normalize();
    void listsOfDifferentSizesWriteNothing();
    void hidingGivesTheColumnsToTheNeighbours();
    void hidingTheOnlyBlocTakesTheWholeLine();
    void showingTakesNothingFromANarrowNeighbour();
    void newBlocSharesWithItsNeighbours();
    void jumpBalancesBothLines();
    void blocsHiddenOnLgNeverGetAWeightBelowOne();
    void equalize_data();
    void equalize();
};

void TestBlocWeights::initTestCase()
{
    Project::instance()->screenProperties()->setAutoCascadingOnMobile(false);
}

void TestBlocWeights::normalize_data()
{
    QTest::addColumn<QList<int>>("weights");
    QTest::addColumn<QList<int>>("normalized");

    QTest::newRow("already 12") << QList<int>{5, 7} << QList<int>{5, 7};
    // The sum is 5: 2 * 12 / 5 rounds down to 4, and the last bloc gets the remaining 8.
    QTest::newRow("too few columns") << QList<int>{2, 3} << QList<int>{4, 8};
    QTest::newRow("one too many") << QList<int>{3, 4, 6} << QList<int>{3, 4, 5};
    QTest::newRow("a whole bloc beside one") << QList<int>{1, 12} << QList<int>{1, 11};
    QTest::newRow("three halves") << QList<int>{6, 6, 6} << QList<int>{4, 4, 4};
    // A bloc cannot go below one column, so with more than twelve blocs the total stays above 12.
    QTest::newRow("fourteen single columns") << repeated(14, 1) << repeated(14, 1);
    // The parentheses append 3 to the list; without them it would be streamed into the test row as
    // a column of its own.
    QTest::newRow("thirteen blocs, one wider") << (repeated(12, 1) << 3) << repeated(13, 1);
    QTest::newRow("twelve single columns") << repeated(12, 1) << repeated(12, 1);
}

void TestBlocWeights::normalize()
{
    QFETCH(QList<int>, weights);
    QFETCH(QList<int>, normalized);
    QCOMPARE(BlocWeightTools::normalizeBlocWeights(weights), normalized);
}

void TestBlocWeights::listsOfDifferentSizesWriteNothing()
{
    WeightRow grid;
    const QList<ItemBloc *> blocs = grid.append({6, 6});
    // Three weights for two blocs: the call reports false and must leave both blocs as they were,
    // not write the first two.
    QVERIFY(!BlocWeightTools::applyWeightToElements({4, 4, 4}, blocs, 2));
    QCOMPARE(weightsOf(blocs, 2), (QList<int>{6, 6}));
    QVERIFY(BlocWeightTools::applyWeightToElements({4, 8}, blocs, 2));
    QCOMPARE(weightsOf(blocs, 2), (QList<int>{4, 8}));
}

void TestBlocWeights::hidingGivesTheColumnsToTheNeighbours()
{
    WeightRow grid;
    const QList<ItemBloc *> blocs = grid.append({3, 5, 4});
    // The 5 freed columns go 2 to the left and 3 to the right, so 3 and 4 become 5 and 7. The
    // hidden bloc keeps its own 5, which no longer counts in the line.
    blocs.at(1)->setHiddenOnScreen(2, true);
    QCOMPARE(weightsOf(blocs, 2), (QList<int>{5, 5, 7}));
    QVERIFY(!blocs.at(1)->isVisible());
    // Other screens keep their weights; hiding again changes nothing.
    QCOMPARE(weightsOf(blocs, 1), (QList<int>{3, 5, 4}));
    blocs.at(1)->setHiddenOnScreen(2, true);
    QCOMPARE(weightsOf(blocs, 2), (QList<int>{5, 5, 7}));

    // Shown again, it takes its share back.
    blocs.at(1)->setHiddenOnScreen(2, false);
    QCOMPARE(weightsOf(blocs, 2), (QList<int>{4, 4, 4}));
    QVERIFY(blocs.at(1)->isVisible());
}

void TestBlocWeights::hidingTheOnlyBlocTakesTheWholeLine()
{
    WeightRow grid;
    const QList<ItemBloc *> blocs = grid.append({4, 6});
    // The flag is put straight into the properties, not through setHiddenOnScreen, so no columns
    // move yet and bloc 0 is the last one visible on Md.
    bool hidden[4] = {false, false, true, false};
    blocs.at(1)->blocProperties()->setHiddenFlags(hidden);
    blocs.at(0)->setHiddenOnScreen(2, true);
    QCOMPARE(weightsOf(blocs, 2), (QList<int>{12, 6}));
}

void TestBlocWeights::showingTakesNothingFromANarrowNeighbour()
{
    WeightRow grid;
    const QList<ItemBloc *> blocs = grid.append({1, 5, 11});
    // With the middle bloc hidden, the visible line is 1 + 11 = 12. Showing it needs 5 columns,
    // and all of them come from the right: 11 - 5 = 6.
    bool hidden[4] = {false, false, true, false};
    blocs.at(1)->blocProperties()->setHiddenFlags(hidden);
    blocs.at(1)->setHiddenOnScreen(2, false);
    QCOMPARE(weightsOf(blocs, 2), (QList<int>{1, 5, 6}));
}

void TestBlocWeights::newBlocSharesWithItsNeighbours()
{
    WeightRow grid;
    const QList<ItemBloc *> blocs = grid.append({6, 6});
    // Weight 0 claims no columns, so the share of 4 comes from the insertion itself.
    ItemBloc *added = WeightRow::newBloc(0);
    QVERIFY(grid.row->insertElement(1, added));
    for (int screen = 0; screen < 4; ++screen)
        QCOMPARE(weightsOf({blocs.at(0), added, blocs.at(1)}, screen), (QList<int>{4, 4, 4}));

    // Alone in its row a bloc takes the whole line.
    WeightRow empty;
    ItemBloc *single = WeightRow::newBloc(3);
    QVERIFY(empty.row->insertElement(0, single));
    QCOMPARE(single->weight(0), 12);
}

void TestBlocWeights::jumpBalancesBothLines()
{
    WeightRow grid;
    const QList<ItemBloc *> blocs = grid.append({6, 6});
    // The jump puts each bloc on a line of its own, so each grows from 6 to 12 there.
    QVERIFY(grid.row->insertJump(1, new ItemRowJump));
    for (int screen = 0; screen < 3; ++screen)
        QCOMPARE(weightsOf(blocs, screen), (QList<int>{12, 12}));
    // The jump does not exist on Lg.
    QCOMPARE(weightsOf(blocs, 3), (QList<int>{6, 6}));
}

void TestBlocWeights::blocsHiddenOnLgNeverGetAWeightBelowOne()
{
    // Twelve blocs shown on Lg make the row full; two more hidden there show on Sm.
    WeightRow grid;
    const QList<ItemBloc *> blocs = grid.append(repeated(14, 1));
    bool hiddenOnLg[4] = {false, false, false, true};
    blocs.at(12)->blocProperties()->setHiddenFlags(hiddenOnLg);
    blocs.at(13)->blocProperties()->setHiddenFlags(hiddenOnLg);
    QVERIFY(grid.row->isFull());
    blocs.at(0)->setWeight(2, 1);

    // Fourteen blocs on twelve columns would get 12 / 14 each, which is 0 in whole numbers; the
    // weights must stop at 1 on Sm, while the twelve shown on Lg still add up to 12.
    grid.row->relayout();
    QCOMPARE(weightsOf(blocs, 1), repeated(14, 1));
    QCOMPARE(weightsOf(blocs.mid(0, 12), 3), repeated(12, 1));
}

void TestBlocWeights::equalize_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("weights");
    // 12 / 5 gives 2 for each bloc, and the last one also takes the 2 columns left over.
    QTest::newRow("five") << 5 << QList<int>{2, 2, 2, 2, 4};
    QTest::newRow("seven") << 7 << (repeated(6, 1) << 6);
    QTest::newRow("four") << 4 << QList<int>{3, 3, 3, 3};
    QTest::newRow("thirteen get one each") << 13 << repeated(13, 1);
}

void TestBlocWeights::equalize()
{
    QFETCH(int, count);
    QFETCH(QList<int>, weights);
    WeightRow grid;
    const QList<ItemBloc *> blocs = grid.append(repeated(count, 5));
    // The result tells whether a weight changed: true here, since the blocs start at 5, and false
    // for equalizeRow below, which finds the row already equal.
    QVERIFY(BlocWeightTools::equalizeLine(blocs, 2));
    QCOMPARE(weightsOf(blocs, 2), weights);
    QVERIFY(!BlocWeightTools::equalizeRow(grid.row, 2));
}

QTEST_MAIN(TestBlocWeights)
#include "tst_blocweights.moc"
