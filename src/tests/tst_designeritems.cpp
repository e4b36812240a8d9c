#include "src/Elements/BasicProperties/BlocBootstrapProperties.h"
#include "src/Elements/DataBlocContainer.h"
#include "src/Elements/DataComponent.h"
#include "src/Elements/DataContainer.h"
#include "src/Elements/DataPageLayout.h"
#include "src/Elements/DataRow.h"
#include "src/Elements/DataRow_nr.h"
#include "src/Elements/DataRowJump.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemBlocContainer.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemComponent.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemContainer.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemPageLayout.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemRow.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemRowJump.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemRowSpacer.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutScene.h"
#include "testsupport/TestSupport.h"

#include <QtTest>

#include <memory>

class ItemCompProbe : public ItemComponent
{
    Q_OBJECT
public:
    DataComponent *newData() const override;
};

// A component kind whose designer item is a plain component item.
class DataCompProbe : public DataComponent
{
    Q_OBJECT
public:
    ItemGeneric *newItem() override { return new ItemCompProbe; }
};
MOBJECT_REGISTER(DataCompProbe)

DataComponent *ItemCompProbe::newData() const
{
    return new DataCompProbe;
}

class TestDesignerItems : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pageBuildHandsTheDataOver();
    void componentBuiltAloneHoldsACopy();
    void itemTreeWritesThePageBack();
    void visibilityFollowsTheParentItems();
    void jumpVisibility_data();
    void jumpVisibility();
    void hidingOnTheCurrentScreenHidesTheItem();
    void dataAboveAnItemAsksTheItem();
    void spacerHeightReachesTheContainer();

private:
    static std::unique_ptr<DataPageLayout> readFixture();
};

void TestDesignerItems::initTestCase()
{
    QVERIFY(readFixture()->containers().size() == 2);
}

std::unique_ptr<DataPageLayout> TestDesignerItems::readFixture()
{
    auto layout = std::make_unique<DataPageLayout>();
    QString err;
    const QString file =
        TestSupport::fixturesDir(QStringLiteral("src")) + QStringLiteral("elementtree_page_three_rows.xml");
    if (!layout->load(file, QStringLiteral("PAGE"), &err))
        qWarning() << "fixture not read:" << err;
    return layout;
}

void TestDesignerItems::pageBuildHandsTheDataOver()
{
    auto layout = readFixture();
    QList<DataComponent *> components;
    for (DataContainer *container : layout->containers())
        components << container->components();
    QCOMPARE(components.size(), 3);
    DataContainer *first = layout->containers().at(0);
    auto *blocData = qobject_cast<DataBlocContainer *>(qobject_cast<DataRow *>(first->rows().at(0))->elements().at(2));
    QVERIFY(blocData);
    QList<int> blocWeights;
    for (int screen = 0; screen < 4; ++screen)
        blocWeights << blocData->weight(screen);

    std::unique_ptr<ItemGeneric> built(layout->buildItem());
    auto *page = qobject_cast<ItemPageLayout *>(built.get());
    QVERIFY(page);

    // The containers stay in the layout, emptied of their rows.
    QCOMPARE(layout->containers().size(), 2);
    for (DataContainer *container : layout->containers())
        QVERIFY(container->rows().isEmpty());

    QCOMPARE(page->containers().size(), 2);
    ItemContainer *containerItem = page->containers().at(0);
    QCOMPARE(containerItem->parentGeneric(), page);
    QCOMPARE(containerItem->parentItem(), page);
    QVERIFY(containerItem->containerData());
    QVERIFY(containerItem->containerData() != first->containerData());
    QCOMPARE(containerItem->elementId(), QStringLiteral("cont-a"));
    QVERIFY(containerItem->containerData()->bootstrapProperties().isFluid());

    QCOMPARE(containerItem->rows().size(), 3);
    auto *row = qobject_cast<ItemRow *>(containerItem->rows().at(0));
    QVERIFY(row);
    QCOMPARE(row->parentGeneric(), containerItem);
    QCOMPARE(row->elementId(), QStringLiteral("row-1"));
    QCOMPARE(qobject_cast<ItemRowSpacer *>(containerItem->rows().at(1))->elementId(), QStringLiteral("spacer-1"));

    QCOMPARE(row->elements().size(), 3);
    auto *componentItem = qobject_cast<ItemCompProbe *>(row->elements().at(0));
    auto *jump = qobject_cast<ItemRowJump *>(row->elements().at(1));
    auto *bloc = qobject_cast<ItemBlocContainer *>(row->elements().at(2));
    QVERIFY(componentItem && jump && bloc);
    for (ItemRowElement *element : row->elements())
        QCOMPARE(element->parentRow(), row);

    // Each component item holds the component object itself, no longer linked to the data, and
    // answers with its id.
    QCOMPARE(componentItem->dataComponent(), components.at(0));
    QVERIFY(!components.at(0)->parentGeneric());
    QCOMPARE(componentItem->elementId(), QStringLiteral("comp-1"));
    QVERIFY(componentItem->blocProperties()->isHidden(2));

    QCOMPARE(jump->screenProperties().initScreen(), 2);

    // The sub-container bloc holds its inner container item, built the same way.
    QVERIFY(bloc->blocProperties()->isHidden(0));
    for (int screen = 0; screen < 4; ++screen)
        QCOMPARE(bloc->weight(screen), blocWeights.at(screen));
    ItemContainer *inner = bloc->container();
    QVERIFY(inner);
    QCOMPARE(inner->parentGeneric(), bloc);
    QVERIFY(inner->isInBlocContainer());
    QVERIFY(!(inner->flags() & QGraphicsItem::ItemIsSelectable));
    QCOMPARE(inner->elementId(), QStringLiteral("inner-cont"));
    QCOMPARE(inner->rows().size(), 1);
    auto *innerRow = qobject_cast<ItemRow *>(inner->rows().at(0));
    auto *innerComponent = qobject_cast<ItemComponent *>(innerRow->elements().value(0));
    QVERIFY(innerComponent);
    QCOMPARE(innerComponent->dataComponent(), components.at(1));
    QVERIFY(innerComponent->isInsideBlocContainer());

    auto *secondRow = qobject_cast<ItemRow *>(page->containers().at(1)->rows().at(0));
    QCOMPARE(qobject_cast<ItemComponent *>(secondRow->elements().value(0))->dataComponent(), components.at(2));
}

void TestDesignerItems::componentBuiltAloneHoldsACopy()
{
    DataCompProbe component;
    bool hidden[4] = {false, true, false, false};
    component.blocBootstrapProperties()->setHiddenFlags(hidden);
    component.blocBootstrapProperties()->setWeight(4, 3);

    std::unique_ptr<ItemGeneric> built(component.buildItem());
    auto *item = qobject_cast<ItemCompProbe *>(built.get());
    QVERIFY(item);
    QVERIFY(item->dataComponent());
    QVERIFY(item->dataComponent() != &component);
    QCOMPARE(item->dataComponent()->unidComp(), component.unidComp());
    QVERIFY(item->blocProperties()->isHidden(1));
    QCOMPARE(item->weight(3), 4);
    QCOMPARE(item->dataClassName(), "DataCompProbe");
    QCOMPARE(item->height(), 40.0);
}

void TestDesignerItems::itemTreeWritesThePageBack()
{
    auto layout = readFixture();
    const QString before = layout->toString(QStringLiteral("PAGE"));
    std::unique_ptr<ItemGeneric> page(layout->buildItem());

    const QString written = page->xmlDump("PAGE", true, true);
    QVERIFY(written.startsWith(QStringLiteral("<?xml")));
    DataPageLayout reread;
    QString err;
    QVERIFY2(reread.fromString(written, QStringLiteral("PAGE"), &err), qPrintable(err));
    QCOMPARE(reread.toString(QStringLiteral("PAGE")), before);

    // The same without indentation.
    DataPageLayout compact;
    QVERIFY(compact.fromString(page->xmlDump("PAGE", false, true), QStringLiteral("PAGE"), &err));
    QCOMPARE(compact.toString(QStringLiteral("PAGE")), before);
}

void TestDesignerItems::visibilityFollowsTheParentItems()
{
    auto layout = readFixture();
    std::unique_ptr<ItemGeneric> built(layout->buildItem());
    auto *page = qobject_cast<ItemPageLayout *>(built.get());
    auto *row = qobject_cast<ItemRow *>(page->containers().at(0)->rows().at(0));
    ItemRowElement *component = row->elements().at(0);
    auto *bloc = qobject_cast<ItemBlocContainer *>(row->elements().at(2));
    ItemGeneric *innerComponent = qobject_cast<ItemRow *>(bloc->container()->rows().at(0))->elements().at(0);

    QVERIFY(!component->isVisibleOnScreen(2));
    QVERIFY(component->isVisibleOnScreen(3));
    QVERIFY(innerComponent->isVisibleOnScreen(0));
    QVERIFY(!innerComponent->isVisibleOnScreenWithParents(0));
    QVERIFY(innerComponent->isVisibleOnScreenWithParents(1));

    // The second container is hidden on lg: its whole content with it.
    ItemContainer *second = page->containers().at(1);
    ItemGeneric *hiddenByContainer = qobject_cast<ItemRow *>(second->rows().at(0))->elements().at(0);
    QVERIFY(hiddenByContainer->isVisibleOnScreen(3));
    QVERIFY(!hiddenByContainer->isVisibleOnScreenWithParents(3));
    QVERIFY(hiddenByContainer->isVisibleOnScreenWithParents(2));
}

void TestDesignerItems::jumpVisibility_data()
{
    QTest::addColumn<int>("initScreen");
    QTest::addColumn<bool>("hiddenSm");
    QTest::addColumn<bool>("hiddenXs");
    QTest::addColumn<QString>("shown");

    // One letter per screen xs, sm, md, lg.
    QTest::newRow("made on md") << 2 << false << false << QStringLiteral("yyyn");
    QTest::newRow("made on md, hidden on sm") << 2 << true << false << QStringLiteral("ynyn");
    QTest::newRow("made on sm, hidden on xs") << 1 << false << true << QStringLiteral("nynn");
    QTest::newRow("made on lg") << 3 << false << false << QStringLiteral("yyyn");
}

void TestDesignerItems::jumpVisibility()
{
    QFETCH(int, initScreen);
    QFETCH(bool, hiddenSm);
    QFETCH(bool, hiddenXs);
    QFETCH(QString, shown);

    DataRowJump data;
    data.screenProperties().setInitScreen(initScreen);
    data.screenProperties().setHiddenSm(hiddenSm);
    data.screenProperties().setHiddenXs(hiddenXs);
    std::unique_ptr<ItemGeneric> item(data.buildItem());
    QVERIFY(qobject_cast<ItemRowJump *>(item.get()));
    QString found;
    for (int screen = 0; screen < 4; ++screen)
        found += item->isVisibleOnScreen(screen) ? QLatin1Char('y') : QLatin1Char('n');
    QCOMPARE(found, shown);
}

void TestDesignerItems::hidingOnTheCurrentScreenHidesTheItem()
{
    PageLayoutScene scene;
    scene.setBScreen(1);
    auto layout = readFixture();
    auto *page = qobject_cast<ItemPageLayout *>(layout->buildItem());
    scene.addItem(page);
    auto *row = qobject_cast<ItemRow *>(page->containers().at(0)->rows().at(0));
    ItemRowElement *component = row->elements().at(0);
    component->setSelected(true);
    QVERIFY(component->isSelected());

    component->setHiddenOnScreen(0, true);
    QVERIFY(component->isVisible());
    QVERIFY(component->isSelected());
    QVERIFY(!component->isVisibleOnScreen(0));
    QVERIFY(!scene.hiddenItems().contains(component));

    component->setHiddenOnScreen(1, true);
    QVERIFY(!component->isVisible());
    QVERIFY(!component->isSelected());
    QVERIFY(scene.hiddenItems().contains(component));

    component->setHiddenOnScreen(1, false);
    QVERIFY(component->isVisible());
    QVERIFY(!scene.hiddenItems().contains(component));

    // A break on lg is hidden there; updateScreenState follows the current screen.
    auto *jump = qobject_cast<ItemRowJump *>(row->elements().at(1));
    scene.setBScreen(3);
    jump->updateScreenState();
    QVERIFY(!jump->isVisible());
    scene.setBScreen(1);
    jump->updateScreenState();
    QVERIFY(jump->isVisible());
}

void TestDesignerItems::dataAboveAnItemAsksTheItem()
{
    ItemRow rowItem;
    auto *part = new DataRow_nr;
    bool hidden[4] = {false, false, true, false};
    part->bootstrapProperties().setHiddenFlags(hidden);
    rowItem.setData(part);

    DataCompProbe component;
    component.setParentGeneric(&rowItem);
    QVERIFY(!component.isShownOnScreen(2));
    QVERIFY(component.isShownOnScreen(3));
}

void TestDesignerItems::spacerHeightReachesTheContainer()
{
    auto layout = readFixture();
    std::unique_ptr<ItemGeneric> built(layout->buildItem());
    auto *page = qobject_cast<ItemPageLayout *>(built.get());
    ItemContainer *container = page->containers().at(0);
    auto *spacer = qobject_cast<ItemRowSpacer *>(container->rows().at(1));
    QVERIFY(spacer);

    spacer->updateItemHeight();
    QCOMPARE(spacer->height(), 50.0);
    QVERIFY(container->height() >= 50.0);
    QVERIFY(page->height() >= container->height());
}

QTEST_MAIN(TestDesignerItems)
#include "tst_designeritems.moc"
