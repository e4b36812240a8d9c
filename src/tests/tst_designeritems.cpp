/*
 * Qt Test cases for the page designer: building graphics items from page data and writing them
 * back as XML, visibility per screen, row and container geometry, painting, and drops. Data
 * objects become items through buildItem(). The tree cases load a page from an XML fixture, while
 * the layout and drop cases use GridFixture, a scene with one page, container and row. Screens are
 * numbered 0 to 3 for xs, sm, md and lg. The scene's current screen and exploded view influence
 * the results, so tests set them before they measure or paint.
 */
#include "MObject/MObjectContext.h"
#include "src/Components/Spacer/ItemCompSpacer.h"
#include "src/Core/Project/Project.h"
#include "src/Elements/BasicProperties/BlocBootstrapProperties.h"
#include "src/Elements/BasicProperties/ComponentBorder.h"
#include "src/Elements/BasicProperties/ComponentMargin.h"
#include "src/Elements/BasicProperties/IntPropertyAccordingScreen.h"
#include "src/Elements/BasicProperties/ScreenProperties.h"
#include "src/Elements/DataBlocContainer.h"
#include "src/Elements/DataComponent.h"
#include "src/Elements/DataContainer.h"
#include "src/Elements/DataPageLayout.h"
#include "src/Elements/DataRow.h"
#include "src/Elements/DataRow_nr.h"
#include "src/Elements/DataContainer_nr.h"
#include "src/Elements/DataRowJump.h"
#include "src/FramePageEditor/BSLayoutDesigner/DroppingManager.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemBlocContainer.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemComponent.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemContainer.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemPageLayout.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemRow.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemRowJump.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemRowSpacer.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutEditor.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutScene.h"
#include "testsupport/TestSupport.h"
#include "widgetry/Widgets/Dialogs/DialogBase.h"

#include <QMessageBox>
#include <QPainter>
#include <QScrollBar>
#include <QtTest>

#include <memory>

// A component item that adds nothing but the data kind belonging to it. This class and
// DataCompProbe create each other, so the body of newData() has to wait until DataCompProbe is
// complete.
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
    // Decides the item type a build yields; the tests cast the result of buildItem() to
    // ItemCompProbe and would get null for another type.
    ItemGeneric *newItem() override { return new ItemCompProbe; }
};
MOBJECT_REGISTER(DataCompProbe)

DataComponent *ItemCompProbe::newData() const
{
    return new DataCompProbe;
}

// A component kind with a padding, which its item takes as its content margins.
class DataCompPaddedProbe : public DataComponent
{
    Q_OBJECT
public:
    DataCompPaddedProbe()
        : mPadding(new ComponentMargin(this))
    {
    }
    // Shares its item class with DataCompProbe, so newData() on an item built here still makes the
    // kind without padding.
    ItemGeneric *newItem() override { return new ItemCompProbe; }
    // Adds the padding, under its own key, to what the base class passes through the context.
    // Dropping the base call would lose the fields common to components.
    void sync(MObjectContext *context) override
    {
        DataComponent::sync(context);
        context->sync(QStringLiteral("padding"), mPadding);
    }

private:
    ComponentMargin *mPadding;
};
MOBJECT_REGISTER(DataCompPaddedProbe)

namespace {

// One container holding one row, 970 wide, in a scene of its own on Md without exploded view.
struct GridFixture {
    // The scene owns the page once it is added, and the page owns its child items, so the three
    // pointers below are plain references that die with the fixture.
    PageLayoutScene scene;
    ItemPageLayout *page;
    ItemContainer *container;
    ItemRow *row;

    // The default 2 is Md; a case that needs Lg passes 3.
    explicit GridFixture(int screen = 2)
    {
        // Screen and view mode are set first, so the items enter a scene that is already in the
        // wanted state.
        scene.setBScreen(screen);
        scene.setExplodedView(false);
        page = new ItemPageLayout;
        scene.addItem(page);
        // This local and rowData are gone when the constructor ends, yet their items go on being
        // used: an item built from data without a parent doesn't depend on that data object.
        DataContainer containerData;
        container = qobject_cast<ItemContainer *>(containerData.buildItem());
        page->appendContainer(container);
        DataRow rowData;
        row = qobject_cast<ItemRow *>(rowData.buildItem());
        container->appendRow(row);
        // Widths are given by hand from the page down to the row, because no layout of the
        // containers is run here.
        page->setWidth(970);
        container->setWidth(970);
        row->setWidth(970);
    }

    // A component bloc of that weight on every screen, appended without sharing weights.
    ItemComponent *appendBloc(int weight)
    {
        // The weight is put into the data before the build, and the item carries it on after this
        // local is destroyed.
        DataCompProbe data;
        data.blocBootstrapProperties()->setAllWeights(weight);
        auto *bloc = qobject_cast<ItemComponent *>(data.buildItem());
        row->appendElement(bloc);
        return bloc;
    }

    ItemRowJump *appendJump(int initScreen)
    {
        // appendElement takes the jump as it stands, so its init screen is set here. insertJump,
        // which other tests use, sets it from the current screen.
        auto *jump = new ItemRowJump;
        jump->screenProperties().setInitScreen(initScreen);
        row->appendElement(jump);
        return jump;
    }

    void layout()
    {
        // Positions first, height second: the height depends on where the blocs came to lie, for
        // instance 80 when two blocs of 40 are stacked.
        row->layoutChildren();
        row->updateItemHeight();
    }
};

// Turns a layout into one string such as "0,0,470;500,0,470", so a single comparison covers the
// row and a mismatch prints both layouts whole. Values are rounded to full pixels, and an empty
// list gives an empty string.
QString geometryOf(const QList<ItemBloc *> &blocs)
{
    QStringList parts;
    for (ItemBloc *bloc : blocs)
        parts << QStringLiteral("%1,%2,%3").arg(qRound(bloc->x())).arg(qRound(bloc->y())).arg(qRound(bloc->width()));
    return parts.join(QLatin1Char(';'));
}

// fromRgba keeps the alpha, which the QColor constructor taking a QRgb would drop. The frame test
// needs it to tell unpainted pixels, with alpha 0, from painted ones.
QColor pixelAt(const QImage &image, int x, int y)
{
    return QColor::fromRgba(image.pixel(x, y));
}

} // namespace

class TestDesignerItems : public QObject
{
    Q_OBJECT

private slots:
    void spacerArrow_data();
    void spacerArrow();
    // Runs once before the other tests, found by its name and not by its place in this list.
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

    void rowGeometry_data();
    void rowGeometry();
    void thirteenthBlocIsRefused();
    void rowLinesFollowTheJump();
    void fluidContainerGeometry_data();
    void fluidContainerGeometry();
    void fluidContainerFollowsTheView();
    void containerMargins_data();
    void containerMargins();
    void emptyContainerIsFortyHigh_data();
    void emptyContainerIsFortyHigh();
    void classKeys_data();
    void classKeys();
    void toolbarIconsAreResources();
    void plainRowElementDumpsNothing();
    void scaleSizeRoundsHalvesUp();
    void jumpClick_data();
    void jumpClick();
    void placeholderElidesLongNames();
    void marginsLargerThanTheComponent();
    void selectionFrame_data();
    void selectionFrame();
    void dropInRow_data();
    void dropInRow();
    void dropOnEmptyRowAndPage();

private:
    static std::unique_ptr<DataPageLayout> readFixture();
};

void TestDesignerItems::initTestCase()
{
    // Stops the run early when the fixture can't be read, since Qt Test skips the remaining tests
    // once initTestCase fails.
    QVERIFY(readFixture()->containers().size() == 2);
    // Rows cascade only where they say so.
    Project::instance()->screenProperties()->setAutoCascadingOnMobile(false);
}

// Gives a fresh layout on each call, which the tests need because building items empties the
// containers. A failed load only logs a warning and still returns the layout, so callers get a
// page without the expected content rather than null.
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
    // Collected before the build, which takes the rows out of the containers. Afterwards the data
    // tree could no longer supply the pointers that the items' components are compared with.
    QList<DataComponent *> components;
    for (DataContainer *container : layout->containers())
        components << container->components();
    QCOMPARE(components.size(), 3);
    DataContainer *first = layout->containers().at(0);
    auto *blocData = qobject_cast<DataBlocContainer *>(qobject_cast<DataRow *>(first->rows().at(0))->elements().at(2));
    QVERIFY(blocData);
    // Read now, while the bloc data still belongs to the page, and compared with the item's
    // weights after the build.
    QList<int> blocWeights;
    for (int screen = 0; screen < 4; ++screen)
        blocWeights << blocData->weight(screen);

    // This page is in no scene, so the unique_ptr owns it and deletes the item tree with it.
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
    // A container item has a part of its own, unlike the component items below, which take over
    // the very object that was in the page.
    QVERIFY(containerItem->containerData() != first->containerData());
    QCOMPARE(containerItem->elementId(), QStringLiteral("cont-a"));
    QVERIFY(containerItem->containerData()->bootstrapProperties().isFluid());

    QCOMPARE(containerItem->rows().size(), 3);
    auto *row = qobject_cast<ItemRow *>(containerItem->rows().at(0));
    QVERIFY(row);
    QCOMPARE(row->parentGeneric(), containerItem);
    QCOMPARE(row->elementId(), QStringLiteral("row-1"));
    // The rows of a container can be of different kinds; the second one here is a spacer, so a
    // cast to ItemRow would give null.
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
    // If this link were kept, the component would still point into a data tree that no longer
    // holds it.
    QVERIFY(!components.at(0)->parentGeneric());
    QCOMPARE(componentItem->elementId(), QStringLiteral("comp-1"));
    // The hidden flag set in the page for md must arrive with the item.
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
    // value(0) gives null for an empty list, so a missing component fails the check below, where
    // at(0) would run out of range.
    auto *innerComponent = qobject_cast<ItemComponent *>(innerRow->elements().value(0));
    QVERIFY(innerComponent);
    QCOMPARE(innerComponent->dataComponent(), components.at(1));
    QVERIFY(innerComponent->isInsideBlocContainer());

    auto *secondRow = qobject_cast<ItemRow *>(page->containers().at(1)->rows().at(0));
    QCOMPARE(qobject_cast<ItemComponent *>(secondRow->elements().value(0))->dataComponent(), components.at(2));
}

void TestDesignerItems::componentBuiltAloneHoldsACopy()
{
    // A component outside any page: here the item must copy the data, whereas a build of the whole
    // page hands the object over.
    DataCompProbe component;
    // One flag per screen in the order xs, sm, md, lg, so this hides the component on sm.
    bool hidden[4] = {false, true, false, false};
    component.blocBootstrapProperties()->setHiddenFlags(hidden);
    // The weight comes first and the screen second: weight 4 on lg, read back below as weight(3).
    component.blocBootstrapProperties()->setWeight(4, 3);

    std::unique_ptr<ItemGeneric> built(component.buildItem());
    auto *item = qobject_cast<ItemCompProbe *>(built.get());
    QVERIFY(item);
    QVERIFY(item->dataComponent());
    // The component lives on the stack; an item that adopted it would keep a pointer to an object
    // it must not delete.
    QVERIFY(item->dataComponent() != &component);
    // The copy keeps the identifier, so it still counts as the same component.
    QCOMPARE(item->dataComponent()->unidComp(), component.unidComp());
    QVERIFY(item->blocProperties()->isHidden(1));
    QCOMPARE(item->weight(3), 4);
    QCOMPARE(item->dataClassName(), "DataCompProbe");
    QCOMPARE(item->height(), 40.0);
}

void TestDesignerItems::itemTreeWritesThePageBack()
{
    auto layout = readFixture();
    // Taken before the build, because afterwards the containers are empty and the text would lack
    // their rows.
    const QString before = layout->toString(QStringLiteral("PAGE"));
    std::unique_ptr<ItemGeneric> page(layout->buildItem());

    // The second argument turns indentation on. The dump is read into a new layout and written
    // again before comparing, so differences in spacing don't matter, only content does.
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

    // The component is hidden on md by its own flag.
    QVERIFY(!component->isVisibleOnScreen(2));
    QVERIFY(component->isVisibleOnScreen(3));
    // The inner component isn't hidden on xs itself, but the bloc around it is. isVisibleOnScreen
    // looks at the item alone, and the variant with parents also asks the items above it.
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
    // A break applies on the screen it was made on and on the narrower ones, less those where it
    // is hidden.
    QTest::addColumn<int>("initScreen");
    QTest::addColumn<bool>("hiddenSm");
    QTest::addColumn<bool>("hiddenXs");
    QTest::addColumn<QString>("shown");

    // One letter per screen xs, sm, md, lg.
    QTest::newRow("made on md") << 2 << false << false << QStringLiteral("yyyn");
    QTest::newRow("made on md, hidden on sm") << 2 << true << false << QStringLiteral("ynyn");
    // Made on sm, the break doesn't reach md, and with xs hidden only sm is left.
    QTest::newRow("made on sm, hidden on xs") << 1 << false << true << QStringLiteral("nynn");
    // Even an init screen of 3 shows no break on lg, so the letters are the same as for a break
    // made on md.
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
    // The current screen is sm; the steps below hide the component first on another screen and
    // then on this one.
    scene.setBScreen(1);
    auto layout = readFixture();
    // The raw pointer is enough, as the scene takes ownership in the next line.
    auto *page = qobject_cast<ItemPageLayout *>(layout->buildItem());
    scene.addItem(page);
    auto *row = qobject_cast<ItemRow *>(page->containers().at(0)->rows().at(0));
    ItemRowElement *component = row->elements().at(0);
    // Selected beforehand, so that the loss of the selection on hiding can be seen.
    component->setSelected(true);
    QVERIFY(component->isSelected());

    // Hiding on xs while sm is current changes the flag alone: the item stays visible and
    // selected, and isn't listed as hidden.
    component->setHiddenOnScreen(0, true);
    QVERIFY(component->isVisible());
    QVERIFY(component->isSelected());
    QVERIFY(!component->isVisibleOnScreen(0));
    QVERIFY(!scene.hiddenItemsWithVisibleParent().contains(component));

    // Hiding on the current screen also takes the item out of view, drops its selection and puts
    // it in the scene's list of hidden items, provided its parent is visible.
    component->setHiddenOnScreen(1, true);
    QVERIFY(!component->isVisible());
    QVERIFY(!component->isSelected());
    QVERIFY(scene.hiddenItemsWithVisibleParent().contains(component));

    // Showing it again undoes the hiding and removes it from that list.
    component->setHiddenOnScreen(1, false);
    QVERIFY(component->isVisible());
    QVERIFY(!scene.hiddenItemsWithVisibleParent().contains(component));

    // A break on lg is hidden there; updateScreenState follows the current screen.
    auto *jump = qobject_cast<ItemRowJump *>(row->elements().at(1));
    scene.setBScreen(3);
    // The visible state is derived from flags and current screen, so it has to be applied again
    // after the screen has changed.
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
    // The parent of this data object is an item, not data. The component hides itself nowhere, so
    // the answer for md must come from the row's flags. rowItem is declared earlier and so
    // outlives the component that points to it.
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

    // Only the spacer is asked to update; the container and the page must grow without a call of
    // their own.
    spacer->updateItemHeight();
    QCOMPARE(spacer->height(), 50.0);
    QVERIFY(container->height() >= 50.0);
    QVERIFY(page->height() >= container->height());
}

void TestDesignerItems::rowGeometry_data()
{
    // The widths fit (970 + 30) * weight / 12 - 30: weight 6 gives 470, with the next bloc
    // starting at 500, and weight 12 gives the full 970.
    QTest::addColumn<QString>("weights");
    // Index of the bloc that is followed by a jump, or -1 for none. The cascading column holds a
    // screen number, and -1 there leaves the row uncascaded.
    QTest::addColumn<int>("jumpAfter");
    QTest::addColumn<int>("cascading");
    QTest::addColumn<bool>("firstFlat");
    QTest::addColumn<QString>("geometry");
    QTest::addColumn<double>("rowHeight");

    // A row 970 wide with a spacing of 30 on Md; components are 40 high. Blocs as x,y,width.
    QTest::newRow("two halves") << QStringLiteral("6,6") << -1 << -1 << false << QStringLiteral("0,0,470;500,0,470")
                                << 40.0;
    QTest::newRow("one whole bloc has no gap") << QStringLiteral("12") << -1 << -1 << false << QStringLiteral("0,0,970")
                                               << 40.0;
    // Cascading on md, the current screen, gives each bloc the full width on a line of its own:
    // the second starts at 40 and the row is 2 * 40 = 80 high.
    QTest::newRow("cascaded on the current screen") << QStringLiteral("6,6") << -1 << 2 << false
                                                    << QStringLiteral("0,0,970;0,40,970") << 80.0;
    // The first line holds a bloc of height 0 but still takes 30, so the second line starts at 30
    // and the row ends at 30 + 40 = 70.
    QTest::newRow("a flat bloc counts 30 for its line") << QStringLiteral("6,6") << 0 << -1 << true
                                                        << QStringLiteral("0,0,470;0,30,470") << 70.0;
    // A row without blocs keeps a height of 50, which leaves room to drop something on it.
    QTest::newRow("empty row") << QString() << -1 << -1 << false << QString() << 50.0;
}

void TestDesignerItems::rowGeometry()
{
    QFETCH(QString, weights);
    QFETCH(int, jumpAfter);
    QFETCH(int, cascading);
    QFETCH(bool, firstFlat);
    QFETCH(QString, geometry);
    QFETCH(double, rowHeight);

    GridFixture grid;
    grid.row->rowData()->horizontalSpacing()->reset(30, true);
    grid.row->rowData()->bootstrapProperties().setCascading(cascading);
    // For the empty row the split must give no parts. With empty parts kept there would be one,
    // and it would turn into a bloc of weight 0.
    const QStringList parts = weights.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (int i = 0; i < parts.size(); ++i) {
        ItemComponent *bloc = grid.appendBloc(parts.at(i).toInt());
        // Flattened once it is in the row, but before the layout that has to cope with it.
        if (i == 0 && firstFlat)
            bloc->setHeight(0);
        // The jump is appended between this bloc and the next one, since elements keep the order
        // in which they are added.
        if (i == jumpAfter)
            grid.appendJump(2);
    }
    grid.layout();

    QCOMPARE(geometryOf(grid.row->blocsOnScreen(-1)), geometry);
    QCOMPARE(grid.row->height(), rowHeight);
}

void TestDesignerItems::thirteenthBlocIsRefused()
{
    // The row is counted on Lg here. Twelve blocs of weight 1 use up its twelve columns.
    GridFixture grid(3);
    for (int i = 0; i < 12; ++i)
        grid.appendBloc(1);
    QVERIFY(grid.row->isFull());
    DataCompProbe data;
    // The pointer keeps the bloc while the row refuses it, so it is neither lost nor deleted
    // twice.
    std::unique_ptr<ItemGeneric> extra(data.buildItem());
    QVERIFY(!grid.row->insertElement(12, qobject_cast<ItemRowElement *>(extra.get())));
    QCOMPARE(grid.row->elementCount(), 12);

    // With one of them hidden on Lg there is room again.
    grid.row->blocsOnScreen(3).first()->blocProperties()->copyScreen(3, 3);
    // Hidden on lg only, the screen on which the row is full.
    bool hidden[4] = {false, false, false, true};
    grid.row->blocsOnScreen(3).first()->blocProperties()->setHiddenFlags(hidden);
    QVERIFY(!grid.row->isFull());
    // release() passes ownership to the row, which accepts the bloc this time.
    QVERIFY(grid.row->insertElement(12, qobject_cast<ItemRowElement *>(extra.release())));
    // The count includes the hidden bloc, so the row can hold more than twelve elements.
    QCOMPARE(grid.row->elementCount(), 13);
}

void TestDesignerItems::rowLinesFollowTheJump()
{
    GridFixture grid;
    ItemComponent *first = grid.appendBloc(6);
    ItemComponent *second = grid.appendBloc(6);
    auto *jump = new ItemRowJump;
    // insertJump, unlike appendElement, gives the jump the scene's current screen as its init
    // screen, hence the 2 below.
    QVERIFY(grid.row->insertJump(1, jump));
    QCOMPARE(jump->screenProperties().initScreen(), 2);

    // On xs, sm and md the break is active: each line holds one bloc, the first line names the
    // jump that ends it, and the last has none.
    for (int screen = 0; screen < 3; ++screen) {
        const QList<RowLine> lines = grid.row->rowLines(screen);
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.at(0).blocs, QList<ItemBloc *>{first});
        QCOMPARE(lines.at(0).jump, jump);
        QCOMPARE(lines.at(1).blocs, QList<ItemBloc *>{second});
        QVERIFY(!lines.at(1).jump);
    }
    // The break doesn't act on lg, so both blocs share one line there.
    QCOMPARE(grid.row->rowLines(3).size(), 1);
    QCOMPARE(grid.row->rowLines(3).at(0).blocs.size(), 2);

    // Hiding the break on xs joins the lines there and leaves sm as it was.
    jump->screenProperties().setHiddenXs(true);
    QCOMPARE(grid.row->rowLines(0).size(), 1);
    QCOMPARE(grid.row->rowLines(1).size(), 2);
}

void TestDesignerItems::fluidContainerGeometry_data()
{
    QTest::addColumn<int>("viewWidth");
    QTest::addColumn<bool>("scrollBarVisible");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("x");

    // Md on a wide desktop: page 970, at most 1164; a scroll bar 17 wide.
    QTest::newRow("wide view, scroll bar shown") << 1400 << true << 1144.0 << -87.0;
    // min(1400, 1164) less 20 for the margins is 1144, centred on the page by x = -(1144 - 970) /
    // 2 = -87. The 17 for the hidden scroll bar is taken off afterwards, giving 1127, and doesn't
    // move x.
    QTest::newRow("wide view, scroll bar hidden") << 1400 << false << 1127.0 << -87.0;
    // 900 less 20 would be 880, below the page width, so 970 is used and nothing needs shifting.
    QTest::newRow("narrow view keeps the page width") << 900 << true << 970.0 << 0.0;
    // The scroll bar's width comes off here too, 970 - 17 = 953, so the result can be narrower
    // than the page.
    QTest::newRow("narrow view, scroll bar hidden") << 900 << false << 953.0 << 0.0;
}

void TestDesignerItems::fluidContainerGeometry()
{
    QFETCH(int, viewWidth);
    QFETCH(bool, scrollBarVisible);
    QFETCH(double, width);
    QFETCH(double, x);

    // The calculation is static and takes plain numbers: page width, view width, upper limit,
    // margin, whether the bar shows, and its width. It can therefore be checked without a window.
    const ItemPageLayout::FluidGeometry geometry =
        ItemPageLayout::fluidContainerGeometry(970, viewWidth, 1164, PageLayoutScene::pageMargin(), scrollBarVisible, 17);
    QCOMPARE(geometry.width, width);
    QCOMPARE(geometry.x, x);
}

void TestDesignerItems::fluidContainerFollowsTheView()
{
    PageLayoutEditor editor;
    editor.resize(1400, 600);
    editor.show();
    // The viewport's width and the scroll bar's visibility can be relied on only once the window
    // is really shown.
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    PageLayoutScene *scene = editor.scene();
    scene->setBScreen(2);
    scene->setExplodedView(false);
    auto *page = new ItemPageLayout;
    scene->addItem(page);
    DataContainer data;
    data.containerData()->bootstrapProperties().setFluid(true);
    auto *fluid = qobject_cast<ItemContainer *>(data.buildItem());
    // The temporary data object is gone at the end of this statement, while the item it built
    // lives on.
    auto *plain = qobject_cast<ItemContainer *>(DataContainer().buildItem());
    page->appendContainer(fluid);
    page->appendContainer(plain);

    // The offscreen desktop is narrow: Md is 900 wide, at most 1080.
    page->setWidth(900);
    page->layoutContainers(true);
    // Looked up after the layout, and its visibility read below, since laying out the containers
    // may itself bring up the bar.
    const QScrollBar *bar = editor.verticalScrollBar();
    // Same rule as in the table of fluidContainerGeometry, fed with the real viewport, because the
    // platform may not grant the 1400 asked for. The limit is again 1.2 times the page width: 900
    // gives 1080, as 970 gives 1164.
    const double chosen = qMax(qMin(int(editor.viewportWidth()), 1080) - 20.0, 900.0);
    const double expected = bar->isVisible() ? chosen : chosen - bar->sizeHint().width();
    QCOMPARE(fluid->width(), expected);
    // The shift uses the width before the scroll bar is taken off.
    QCOMPARE(fluid->x(), -(chosen - 900) / 2);
    QCOMPARE(plain->width(), 900.0);
    QCOMPARE(plain->x(), 0.0);

    // Inside a sub-container bloc a fluid container is never widened.
    auto *bloc = new ItemBlocContainer;
    DataContainer innerData;
    innerData.containerData()->bootstrapProperties().setFluid(true);
    bloc->setContainer(qobject_cast<ItemContainer *>(innerData.buildItem()));
    QVERIFY(!bloc->container()->isFullWidth());
    // The bloc was added to no row or scene, so nothing else would delete it.
    delete bloc;
}

void TestDesignerItems::containerMargins_data()
{
    QTest::addColumn<bool>("exploded");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("top");

    // Border 2 and inner margin 5 on the left; nothing on the top.
    QTest::newRow("exploded view keeps at least 8") << true << 8.0 << 8.0;
    QTest::newRow("plain view takes border and margin") << false << 7.0 << 0.0;
}

void TestDesignerItems::containerMargins()
{
    QFETCH(bool, exploded);
    QFETCH(double, left);
    QFETCH(double, top);

    GridFixture grid;
    // Replaces the plain view that the fixture has set.
    grid.scene.setExplodedView(exploded);
    DataContainer_nr *part = grid.container->containerData();
    // The first argument is the screen, md. The values run from the top clockwise, so index 3 is
    // the left side: 2 + 5 = 7 there, which the exploded view raises to 8, while the top goes from
    // 0 to 8.
    part->border()->setWidthValues(2, {0, 0, 0, 2});
    part->internalMargin()->setValues(2, {0, 0, 0, 5});
    QCOMPARE(grid.container->margin(3), left);
    QCOMPARE(grid.container->margin(0), top);
}

void TestDesignerItems::emptyContainerIsFortyHigh_data()
{
    QTest::addColumn<bool>("exploded");
    QTest::newRow("exploded") << true;
    QTest::newRow("plain") << false;
}

void TestDesignerItems::emptyContainerIsFortyHigh()
{
    QFETCH(bool, exploded);
    GridFixture grid;
    grid.scene.setExplodedView(exploded);
    auto *empty = qobject_cast<ItemContainer *>(DataContainer().buildItem());
    grid.page->appendContainer(empty);
    empty->updateItemHeight();
    // The result is the same in both views, although the exploded one adds margins of at least 8.
    QCOMPARE(empty->height(), 40.0);
}

void TestDesignerItems::classKeys_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("key");
    QTest::newRow("text data") << QStringLiteral("DataCompText") << QStringLiteral("Text");
    QTest::newRow("sub-container item") << QStringLiteral("ItemBlocContainer") << QStringLiteral("BlocContainer");
    QTest::newRow("image item") << QStringLiteral("ItemCompImage") << QStringLiteral("Image");
    QTest::newRow("row jump data") << QStringLiteral("DataRowJump") << QStringLiteral("RowJump");
    // The word is taken out wherever it occurs, not just at the start of the class name.
    QTest::newRow("data in the middle") << QStringLiteral("MetaDataTool") << QStringLiteral("MetaTool");
}

void TestDesignerItems::classKeys()
{
    QFETCH(QString, className);
    QFETCH(QString, key);
    QCOMPARE(ItemGeneric::classKey(className), key);
    // The icon's file name is the key, so both the data class and the item class of one element
    // lead to the same picture.
    QCOMPARE(ItemGeneric::toolbarIconPath(className), QStringLiteral(":/Components/toolbar/icon_items/") + key + ".png");
}

void TestDesignerItems::toolbarIconsAreResources()
{
    // Every element the hidden-elements list can show has its icon.
    const QStringList items = {QStringLiteral("ItemContainer"), QStringLiteral("ItemRow"),
                               QStringLiteral("ItemRowSpacer"), QStringLiteral("ItemBlocContainer"),
                               QStringLiteral("ItemRowJump"), QStringLiteral("ItemCompText")};
    // A QPixmap for a missing resource is null and raises no error, so a class whose key matches
    // no file would simply show no icon. The message names the class concerned.
    for (const QString &name : items)
        QVERIFY2(!QPixmap(ItemGeneric::toolbarIconPath(name)).isNull(), qPrintable(name));
    // The placeholder's icons, and the designer's own pictures.
    const QStringList pictures = {QStringLiteral(":/Components/toolbar/Image.png"), QStringLiteral(":/Components/toolbar/Video.png"),
                                  QStringLiteral(":/PageEditor/Anchor.png"), QStringLiteral(":/PageEditor/JumpOn.png"),
                                  QStringLiteral(":/PageEditor/JumpOff.png")};
    for (const QString &path : pictures)
        QVERIFY2(!QPixmap(path).isNull(), qPrintable(path));
}

void TestDesignerItems::plainRowElementDumpsNothing()
{
    // A bare row element has no data to write, so its dump is empty, not an empty XML element.
    ItemRowElement element;
    QVERIFY(element.xmlDump().isEmpty());
    ItemPageLayout page;
    // Called without arguments, the dump uses "dump" as the name of its root. The class attribute
    // names the data class, not the item's, and an empty page still writes its list of containers.
    const QString dump = page.xmlDump();
    QVERIFY(dump.contains(QStringLiteral("<dump class=\"DataPageLayout\">")));
    QVERIFY(dump.contains(QStringLiteral("<containers>")));
}

void TestDesignerItems::scaleSizeRoundsHalvesUp()
{
    // 2.5 becomes 3 and -2.5 becomes -2: halves go towards the larger number, where rounding away
    // from zero would give -3.
    QCOMPARE(scaleSize(0.5, QSize(5, -5)), QSize(3, -2));
    QCOMPARE(scaleSize(2.0, QSize(20, 20)), QSize(40, 40));
}

void TestDesignerItems::jumpClick_data()
{
    QTest::addColumn<int>("screen");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("done");
    QTest::addColumn<QString>("question");
    // Two blocs and the jump make 3; a count of 2 means that the jump is gone.
    QTest::addColumn<int>("elementsLeft");
    QTest::addColumn<bool>("hiddenXs");

    // Held as int because the value streamed into a row must have exactly the column's type, and
    // the enum value would not match it.
    const int yes = QMessageBox::Yes;
    const int no = QMessageBox::No;
    // A jump made on Md between two blocs.
    QTest::newRow("yes on its own screen removes it") << 2 << yes << true << QStringLiteral("remove JUMP") << 2 << false;
    QTest::newRow("no on its own screen keeps it") << 2 << no << false << QStringLiteral("remove JUMP") << 3 << false;
    // The jump was made on md, so a click on xs offers to hide it there and leaves it in the row
    // for the other screens.
    QTest::newRow("yes on xs hides it there") << 0 << yes << true << QStringLiteral("hide JUMP in 'Xs'") << 3 << true;
    QTest::newRow("no on xs keeps it shown") << 0 << no << false << QStringLiteral("hide JUMP in 'Xs'") << 3 << false;
}

void TestDesignerItems::jumpClick()
{
    QFETCH(int, screen);
    QFETCH(int, answer);
    QFETCH(bool, done);
    QFETCH(QString, question);
    QFETCH(int, elementsLeft);
    QFETCH(bool, hiddenXs);

    GridFixture grid;
    ItemComponent *first = grid.appendBloc(6);
    grid.appendBloc(6);
    auto *jump = new ItemRowJump;
    grid.row->insertJump(1, jump);
    // Inserting the jump leaves the first bloc alone on its line, and its weight grows from 6 to
    // 12.
    QCOMPARE(first->weight(2), 12);
    // Changed only after the insertion; otherwise the jump would count as made on the clicked
    // screen and the xs rows would ask to remove it.
    grid.scene.setBScreen(screen);

    QStringList asked;
    // Answers the question in place of a user, for whom a modal dialog would wait. The text of
    // message boxes is kept so that the wording and the number of questions can be checked.
    DialogBase::setTestAnswerer([&](QDialog &dialog) {
        if (auto *box = qobject_cast<QMessageBox *>(&dialog))
            asked << box->text();
        return answer;
    });
    const bool result = jump->onClicked();
    // The answerer refers to local variables, so it has to be taken away before they go out of
    // scope.
    DialogBase::setTestAnswerer({});

    QCOMPARE(result, done);
    QCOMPARE(asked.size(), 1);
    QVERIFY2(asked.first().contains(question), qPrintable(asked.first()));
    QCOMPARE(grid.row->elementCount(), elementsLeft);
    // With 3 elements left the jump still exists and can be asked. Otherwise it may have been
    // deleted, so the bloc's weight is checked instead: back from 12 to 6.
    if (elementsLeft == 3)
        QCOMPARE(jump->screenProperties().isHiddenXs(), hiddenXs);
    else
        QCOMPARE(first->weight(2), 6);
}

void TestDesignerItems::placeholderElidesLongNames()
{
    QFont font;
    // A size in pixels keeps the text widths independent of the screen's resolution.
    font.setPixelSize(13);
    const QFontMetricsF metrics(font);
    const QRectF rect(0, 0, 140, 40);
    const QString name = QStringLiteral("A component with a very long name indeed");
    const ItemComponent::PlaceholderLayout layout = ItemComponent::placeholderLayout(rect, name, QSize(64, 64), font);

    QVERIFY(layout.text != name);
    // U+2026 is the ellipsis that marks a shortened name.
    QVERIFY(layout.text.endsWith(QChar(0x2026)));
    QCOMPARE(layout.iconBox.size(), QSizeF(20, 20));
    // Icon and shortened text together leave at least 8 px of the width free.
    QVERIFY(metrics.horizontalAdvance(layout.text) + layout.iconBox.width() <= rect.width() - 8);
    QCOMPARE(layout.textBox.left(), layout.iconBox.right());

    // A short name is kept whole, with a 25 px icon on its left, the pair centred.
    const ItemComponent::PlaceholderLayout shortLayout =
        ItemComponent::placeholderLayout(QRectF(0, 0, 300, 80), QStringLiteral("Text"), QSize(64, 64), font);
    QCOMPARE(shortLayout.text, QStringLiteral("Text"));
    QCOMPARE(shortLayout.iconBox.size(), QSizeF(25, 25));
    // The rectangle's middle is at 150, so an icon starting beyond 100 shows that the pair isn't
    // pushed to the left.
    QVERIFY(shortLayout.iconBox.left() > 100);
    QVERIFY(shortLayout.textBox.left() >= shortLayout.iconBox.right());
}

void TestDesignerItems::marginsLargerThanTheComponent()
{
    DataCompPaddedProbe data;
    // 30 on each side of a component 100 wide and 40 high leaves a width of 40 but a height of 40
    // - 60 = -20, so the content rectangle is invalid.
    data.componentMargin()->resetGlobal(30);
    std::unique_ptr<ItemGeneric> built(data.buildItem());
    auto *item = qobject_cast<ItemComponent *>(built.get());
    item->setWidth(100);
    QCOMPARE(item->height(), 40.0);
    QVERIFY(!item->contentRect().isValid());

    QImage image(100, 40, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    item->paintContent(&painter, QStringLiteral("Text"));
    // Painting must be finished before the image is read.
    painter.end();
    // The samples are the middle of the top edge, the middle of the left edge, the centre, and a
    // point that must stay white, which rules out a plain fill.
    QCOMPARE(pixelAt(image, 50, 0), QColor(Qt::lightGray));
    QCOMPARE(pixelAt(image, 0, 20), QColor(Qt::lightGray));
    QCOMPARE(pixelAt(image, 50, 20), QColor(Qt::red));
    QCOMPARE(pixelAt(image, 80, 10), QColor(Qt::white));

    // With room left the placeholder is painted instead.
    data.componentMargin()->resetGlobal(2);
    // The first item works on its own copy of the data, so the new margin needs a second build. 2
    // on each side leaves 96 by 36.
    std::unique_ptr<ItemGeneric> roomy(data.buildItem());
    auto *padded = qobject_cast<ItemComponent *>(roomy.get());
    padded->setWidth(100);
    QCOMPARE(padded->contentRect(), QRectF(2, 2, 96, 36));
}

void TestDesignerItems::selectionFrame_data()
{
    QTest::addColumn<bool>("exploded");
    QTest::addColumn<bool>("selected");
    // Counted in the item's own coordinates. Together with the pen width it gives the painted
    // columns: -2 to 0 for the first row, -2 and -1 for the second, -1 to 1 for the third.
    QTest::addColumn<int>("outermost");

    // The frame's outermost painted column, left of the item's edge at 0.
    QTest::newRow("selected, plain view: 1 px outside, 3 px pen") << false << true << -2;
    QTest::newRow("highlighted, plain view: 2 px pen") << false << false << -2;
    QTest::newRow("selected, exploded view: on the edge") << true << true << -1;
}

void TestDesignerItems::selectionFrame()
{
    QFETCH(bool, exploded);
    QFETCH(bool, selected);
    QFETCH(int, outermost);

    PageLayoutEditor editor;
    editor.resize(1200, 600);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    PageLayoutScene *scene = editor.scene();
    scene->setBScreen(2);
    scene->setExplodedView(exploded);
    auto *page = new ItemPageLayout;
    scene->addItem(page);
    auto *container = qobject_cast<ItemContainer *>(DataContainer().buildItem());
    page->appendContainer(container);
    // Sized by hand so that the 200 by 100 item leaves a border of 20 px on each side of the 240
    // by 140 image.
    container->setWidth(200);
    container->setHeight(100);

    // Nothing is drawn before the page rectangle is known.
    QImage image(240, 140, QImage::Format_ARGB32);
    // The origin is moved to 20,20, so column c of the item is at x = 20 + c and the parts of the
    // frame outside the item still fall inside the image. The image is cleared each time, so
    // nothing remains from an earlier call.
    auto paint = [&] {
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.translate(20, 20);
        container->paintFrame(&painter, nullptr, nullptr);
    };
    container->setSelected(selected);
    // Exactly one of the two states is on in each row, so the frame found belongs to that state.
    container->setHighlighted(!selected);
    paint();
    // y 70 is half-way down the left edge: 20 plus half of the height of 100.
    QCOMPARE(pixelAt(image, 20, 70).alpha(), 0);

    QVERIFY(scene->computePageRect());
    paint();
    const QColor frame(QStringLiteral("#AD5615"));
    QCOMPARE(pixelAt(image, 20 + outermost, 70), frame);
    // One column further out must be untouched, which proves that the column above really is the
    // outermost.
    QCOMPARE(pixelAt(image, 20 + outermost - 1, 70).alpha(), 0);
    const int penWidth = selected ? 3 : 2;
    // The pen's last column is painted and the second one beyond it is clear. The column in
    // between isn't sampled.
    QCOMPARE(pixelAt(image, 20 + outermost + penWidth - 1, 70), frame);
    QCOMPARE(pixelAt(image, 20 + outermost + penWidth + 1, 70).alpha(), 0);
}

void TestDesignerItems::dropInRow_data()
{
    QTest::addColumn<bool>("jump");
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("insertIndex");

    // Blocs 470 wide at x 0 and 500; the cells meet at 485. -1: the row refuses.
    QTest::newRow("bloc, left half of the first cell") << false << 100.0 << 0;
    // The first cell reaches from 0 to 485, with its middle near 242. 100 lies before it and gives
    // index 0; 300 lies after it and gives 1.
    QTest::newRow("bloc, right half of the first cell") << false << 300.0 << 1;
    // 900 is past the middle of the second cell, near 727, so the bloc goes to the end.
    QTest::newRow("bloc, right half of the last cell") << false << 900.0 << 2;
    // A break at either end of the row would have no blocs on one side, so only the place between
    // the two is accepted.
    QTest::newRow("jump before the first bloc") << true << 100.0 << -1;
    QTest::newRow("jump between the blocs") << true << 300.0 << 1;
    QTest::newRow("jump after the last bloc") << true << 900.0 << -1;
}

void TestDesignerItems::dropInRow()
{
    QFETCH(bool, jump);
    QFETCH(double, x);
    QFETCH(int, insertIndex);

    GridFixture grid;
    // The table's x values assume this spacing and the two blocs of weight 6 below.
    grid.row->rowData()->horizontalSpacing()->reset(30, true);
    grid.appendBloc(6);
    grid.appendBloc(6);
    grid.layout();

    DataRowJump jumpData;
    DataCompProbe blocData;
    // The two branches have different pointer types, so one is cast to the common base to give the
    // expression a type.
    DataGeneric *dragged = jump ? static_cast<DataGeneric *>(&jumpData) : &blocData;
    DroppingManager *manager = grid.scene.droppingManager();
    // The return value says whether the row takes the element; the place and the bar's rectangle
    // are left in the manager's insertIndex and dropRect.
    const bool accepted = manager->computeRowDrop(grid.row, dragged, QPointF(x, 20));
    QCOMPARE(accepted, insertIndex >= 0);
    // After a refusal there is no place or bar to compare.
    if (!accepted)
        return;
    QCOMPARE(manager->insertIndex, insertIndex);
    // In a filled row the bar stands upright, 4 wide and as high as the 40 px blocs.
    QCOMPARE(manager->dropRect.width(), 4.0);
    QCOMPARE(manager->dropRect.height(), 40.0);

    // The bar takes the colour of what lands.
    manager->showIndicator(dragged, manager->dropRect);
    QCOMPARE(manager->lastShownColor(), jump ? QColor(QStringLiteral("#ffb100")) : QColor(QStringLiteral("#357FEB")));
}

void TestDesignerItems::dropOnEmptyRowAndPage()
{
    GridFixture grid;
    grid.layout();
    QCOMPARE(grid.row->height(), 50.0);
    DataCompProbe blocData;
    DroppingManager *manager = grid.scene.droppingManager();
    QVERIFY(manager->computeRowDrop(grid.row, &blocData, QPointF(300, 10)));
    QCOMPARE(manager->insertIndex, 0);
    // In an empty row the bar lies flat across the full width, centred in the height of 50: (50 -
    // 4) / 2 = 23.
    QCOMPARE(manager->dropRect, QRectF(0, 23, 970, 4));

    // A page without container takes the drop at its vertical centre.
    auto *page = new ItemPageLayout;
    grid.scene.addItem(page);
    page->setWidth(970);
    page->setHeight(20);
    QVERIFY(manager->computePageDrop(page, QPointF(100, 5)));
    QCOMPARE(manager->insertIndex, 0);
    // Centred in the same way in a page 20 high: (20 - 4) / 2 = 8. The pointer's y of 5 has no
    // influence.
    QCOMPARE(manager->dropRect, QRectF(0, 8, 970, 4));
}

namespace {

// One pixel of exactly this colour is enough; blended edge pixels don't count. The bounds are
// inclusive because QRect::bottom() and right() name the last row and column inside. The area must
// lie within the image.
bool hasColourIn(const QImage &image, const QRect &area, QRgb colour)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixel(x, y) == colour)
                return true;
        }
    }
    return false;
}

} // namespace

void TestDesignerItems::spacerArrow_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("endBars");
    // Somewhere in this area there must be a fully black pixel, while each pixel of the blank area
    // must stay white.
    QTest::addColumn<QRect>("inked");
    QTest::addColumn<QRect>("blank");
    // Horizontal: shaft on the centre line, bars at both ends when asked, the weight above.
    QTest::newRow("horizontal, bars") << QSize(200, 60) << 1 << QString() << true << QRect(0, 18, 2, 4)
                                      << QRect(40, 0, 120, 26);
    // Rows 29 and 30 are the middle of the 60 px height, where the shaft runs. The blank area at
    // the left edge covers the rows in which the case before finds its end bar.
    QTest::newRow("horizontal, no bars") << QSize(200, 60) << 1 << QString() << false << QRect(90, 29, 20, 2)
                                         << QRect(0, 16, 2, 8);
    // The text's ink is looked for above the shaft, in rows 8 to 25, and the rows from 40 on must
    // stay free.
    QTest::newRow("horizontal, text") << QSize(200, 60) << 1 << QStringLiteral("6 / 12") << false
                                      << QRect(80, 8, 40, 18) << QRect(0, 40, 200, 10);
    // Too narrow for its text: the text is left out.
    QTest::newRow("horizontal, text too wide") << QSize(30, 60) << 1 << QStringLiteral("6 / 12") << false
                                               << QRect(10, 29, 10, 2) << QRect(0, 0, 30, 20);
    // Orientation 0 is vertical. The shaft stands at the middle of the 200 px width, in columns 99
    // and 100, and nothing may be written in the 90 columns on the left.
    QTest::newRow("vertical, text") << QSize(200, 60) << 0 << QStringLiteral("12px") << false
                                    << QRect(99, 10, 2, 40) << QRect(0, 0, 90, 60);
}

// The spacers' double arrow, drawn into an image.
void TestDesignerItems::spacerArrow()
{
    QFETCH(QSize, size);
    QFETCH(int, orientation);
    QFETCH(QString, text);
    QFETCH(bool, endBars);
    QFETCH(QRect, inked);
    QFETCH(QRect, blank);
    // A format without alpha, so pixels compare directly with opaque colours.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // Declared in a block of its own, so the painter is destroyed, and its work finished,
        // before the pixels are read.
        QPainter painter(&image);
        ItemCompSpacer::drawSpacerArrow(&painter, QRectF(QPointF(0, 0), size), orientation, text, Qt::black, endBars);
    }
    QVERIFY(hasColourIn(image, inked, qRgb(0, 0, 0)));
    for (int y = blank.top(); y <= blank.bottom(); ++y) {
        for (int x = blank.left(); x <= blank.right(); ++x)
            QVERIFY2(image.pixel(x, y) == qRgb(255, 255, 255), qPrintable(QStringLiteral("ink at %1,%2").arg(x).arg(y)));
    }
}

// The classes with Q_OBJECT are declared in this source file, so the moc output included after
// them supplies their meta-objects.
QTEST_MAIN(TestDesignerItems)
#include "tst_designeritems.moc"
