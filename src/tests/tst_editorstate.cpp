/*
 * Checks editor state that must survive a reload, and the row and spacer rules of the layout
 * scene. The snapshot test loads a page fixture, builds its graphics items, writes the selection
 * and layout out as text, reads that text back and compares ids, view settings and layout with
 * what went in. The other tests set up small scenes or bare records by hand and check computed
 * heights, positions, painting, logging and reset behaviour. The scene helper takes a page owned
 * by the caller, so each test keeps that page alive longer than the scene built from it.
 */
#include "MObject/MObjectContext.h"
#include "platform/log/Log.h"
#include "src/Core/Page/Page.h"
#include "src/Elements/BasicProperties/IntPropertyAccordingScreen.h"
#include "src/Elements/DataComponent.h"
#include "src/Elements/DataContainer_nr.h"
#include "src/Elements/DataPageLayout.h"
#include "src/Elements/DataRowSpacer_nr.h"
#include "src/Components/Spacer/ItemCompSpacer.h"
#include "src/Components/Text/ItemCompText.h"
#include "src/FramePageEditor/BSLayoutDesigner/BlocPartitionInfo.h"
#include "src/FramePageEditor/BSLayoutDesigner/BSEditorSelection.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemComponent.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemContainer.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemPageLayout.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemRow.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemRowSpacer.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutScene.h"
#include "src/FramePageEditor/BSLayoutDesigner/PersistantEditorSelection.h"
#include "src/FramePageEditor/BSLayoutDesigner/SceneState.h"
#include "src/FramePageEditor/ItemHeights.h"
#include "testsupport/LogCapture.h"
#include "testsupport/TestSupport.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QtTest>

#include <memory>

// Item half of a pair: newData() creates a DataCompTextStandIn, whose newItem() creates this class
// again, so either side can produce its counterpart.
class ItemCompStateProbe : public ItemComponent
{
    Q_OBJECT
public:
    // Only declared here, because the body needs the complete data class, which is defined further
    // down.
    DataComponent *newData() const override;
};

class DataCompTextStandIn : public DataComponent
{
    Q_OBJECT
public:
    ItemGeneric *newItem() override { return new ItemCompStateProbe; }
    void sync(MObjectContext *context) override
    {
        // The base fields go through the context first, then the extra text under its own key.
        DataComponent::sync(context);
        context->sync(QStringLiteral("text"), text);
    }
    QString text;
};
MOBJECT_REGISTER(DataCompTextStandIn)

DataComponent *ItemCompStateProbe::newData() const
{
    return new DataCompTextStandIn;
}

namespace {

// A failed read only logs a warning and the page is returned either way, so that warning is what
// ties a later failure in a test to the fixture.
std::unique_ptr<Page> readSourcePage()
{
    auto page = std::make_unique<Page>();
    QString err;
    const QString file = TestSupport::fixturesDir(QStringLiteral("src"))
        + QStringLiteral("pagefile/page_source_container_row_text_subcontainer.xml");
    // The qualified name selects the MObject version of load directly, whatever Page itself
    // declares under that name.
    if (!page->MObject::load(file, QStringLiteral("PAGE"), &err))
        qWarning() << "fixture not read:" << err;
    return page;
}

// The scene of a page, its layout item added.
struct SceneOfPage
{
    explicit SceneOfPage(Page *page)
        : layout(qobject_cast<ItemPageLayout *>(page->layout()->buildItem()))
    {
        scene.addItem(layout);
    }
    // QGraphicsScene deletes the items it still holds when it is destroyed. Removing the layout
    // first hands ownership back, so the delete here is the only one, and it runs before the scene
    // member goes away.
    ~SceneOfPage() { scene.removeItem(layout); delete layout; }

    // Expects at least one container holding at least one row, since at(0) does not tolerate an
    // empty list. The result is null if that first row is not an ItemRow.
    ItemRow *row() const { return qobject_cast<ItemRow *>(layout->containers().at(0)->rows().at(0)); }

    PageLayoutScene scene;
    ItemPageLayout *layout;
};

// Reads the ids through a fresh PersistantEditorSelection, the same route the snapshot uses, so
// the two lists compare directly.
QStringList selectedIds(PageLayoutScene &scene)
{
    PersistantEditorSelection record;
    record.storeSelection(&scene);
    return record.ids();
}

// Only an exact full red counts, so blended shades from antialiased edges do not match. The scan
// stops at the first hit.
bool hasPureRed(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == qRgb(255, 0, 0))
                return true;
        }
    }
    return false;
}

} // namespace

// Qt Test runs the private slots in declaration order. A slot ending in _data fills a table, and
// the slot of the same name without that ending then runs once per row, so both names must change
// together.
class TestEditorState : public QObject
{
    Q_OBJECT

private slots:
    void newSelectionRecordIsEmpty();
    void snapshotRoundTrip_data();
    void snapshotRoundTrip();
    void positionAt_data();
    void positionAt();
    void writingRowLinksItsComponentsToIt();
    void resetEmptiesThePartitionRecord();
    void spacerHeight_data();
    void spacerHeight();
    void spacerHeightTextFromSixPixels_data();
    void spacerHeightTextFromSixPixels();
    void pressOnARowLogsItsIndex();
    void lineHeightLeavesSpacersOut();
    void rowLineClears();
};

void TestEditorState::newSelectionRecordIsEmpty()
{
    PersistantEditorSelection record;
    QCOMPARE(record.screen(), -1);
    QCOMPARE(record.scrollPos(), QPoint(0, 0));
    QVERIFY(record.ids().isEmpty());
    QVERIFY(MObject::registeredClassNames().contains(QStringLiteral("PersistantEditorSelection")));
    QVERIFY(MObject::registeredClassNames().contains(QStringLiteral("SceneState")));
}

void TestEditorState::snapshotRoundTrip_data()
{
    QTest::addColumn<bool>("withSelection");
    QTest::newRow("text and row selected") << true;
    QTest::newRow("nothing selected") << false;
}

void TestEditorState::snapshotRoundTrip()
{
    QFETCH(bool, withSelection);
    auto page = readSourcePage();
    // Cloned before any item is built or selected, so the final comparison is against the layout
    // as it was loaded.
    std::unique_ptr<MObject> source(page->layout()->clone());
    SceneOfPage before(page.get());
    if (withSelection) {
        before.row()->elements().at(0)->setSelected(true);
        before.row()->setSelected(true);
    }
    // Selection order, not stacking order.
    QCOMPARE(before.scene.selection()->selectedIds(),
             withSelection ? (QStringList{QStringLiteral("text-a"), QStringLiteral("row-a")}) : QStringList());

    SceneState taken;
    taken.selection().storeSelection(&before.scene);
    // Screen 2 and scroll position (10, 250) differ from the defaults of a new record, -1 and (0,
    // 0), so a value lost on the way would show.
    taken.selection().setScreen(2);
    taken.selection().setScrollPos(QPoint(10, 250));
    bool written = false;
    const QString text = SceneState::snapshotText(taken.selection(), before.layout,
                                                  QStringLiteral("<version val=\"7\"/>"), &written);
    QVERIFY(written);
    QVERIFY(text.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n"
                                           "<SCENE_STATE class=\"SceneState\">\n")));

    SceneState restored;
    QString err;
    QVERIFY2(restored.fromString(text, QStringLiteral("SCENE_STATE"), &err), qPrintable(err));
    const QStringList expectedIds = withSelection
        ? QStringList{QStringLiteral("text-a"), QStringLiteral("row-a")}
        : QStringList();
    QCOMPARE(restored.selection().ids(), expectedIds);
    QCOMPARE(restored.selection().screen(), 2);
    QCOMPARE(restored.selection().scrollPos(), QPoint(10, 250));
    QCOMPARE(restored.page().version(), quint64(7));
    QVERIFY(restored.page().layout()->equals(source.get()));

    // The ids select the same elements in a scene rebuilt from the snapshot, in that order.
    SceneOfPage after(&restored.page());
    restored.selection().restoreSelection(&after.scene);
    QCOMPARE(selectedIds(after.scene), expectedIds);
    // Qt returns selectedItems() in no particular order, so only the counts are compared here; the
    // order is covered by the id list above.
    QCOMPARE(after.scene.selection()->selectedIds().size(), expectedIds.size());
    QCOMPARE(after.scene.selectedItems().size(), expectedIds.size());
}

void TestEditorState::positionAt_data()
{
    QTest::addColumn<int>("weight");
    QTest::addColumn<int>("position");
    QTest::newRow("first left") << 1 << 20;
    QTest::newRow("second left") << 2 << 40;
    QTest::newRow("partition") << 3 << 60;
    QTest::newRow("right") << 4 << 90;
    QTest::newRow("beyond") << 5 << -1;
    QTest::newRow("zero") << 0 << -1;
}

void TestEditorState::positionAt()
{
    QFETCH(int, weight);
    QFETCH(int, position);
    BlocPartitionInfo info;
    // Weights count from 1 through the left positions, then the partition, then the right
    // positions. With two on the left, weight 3 gives the partition at 60 and weight 4 the first
    // right position at 90; 0 and 5 fall outside and give -1.
    info.leftPositions = {20, 40};
    info.partition = 60;
    info.rightPositions = {90};
    QCOMPARE(info.positionAt(weight), position);
}

void TestEditorState::writingRowLinksItsComponentsToIt()
{
    auto page = readSourcePage();
    SceneOfPage scene(page.get());
    ItemRow *row = scene.row();
    auto *component = qobject_cast<ItemComponent *>(row->elements().at(0));
    QVERIFY(component && component->dataComponent());
    // Cutting the link first means that only the dump can have restored it by the time it is
    // checked.
    component->dataComponent()->setParentGeneric(nullptr);
    QVERIFY(!row->xmlDump("dump", false, false).isEmpty());
    QCOMPARE(component->dataComponent()->parentLink(), static_cast<QObject *>(row));
}

void TestEditorState::resetEmptiesThePartitionRecord()
{
    BlocPartitionInfo info;
    info.leftPositions = {20};
    info.rightPositions = {90};
    info.partition = 60;
    info.leftTolerance = 5;
    info.rightWeight = 4;
    info.area = QRectF(0, 0, 100, 20);
    info.reset();
    QVERIFY(info.leftPositions.isEmpty() && info.rightPositions.isEmpty());
    QCOMPARE(info.partition, 0);
    QCOMPARE(info.leftTolerance, 0);
    QCOMPARE(info.rightWeight, 0);
    QVERIFY(info.area.isEmpty());
    // With no left positions the partition itself takes weight 1, and its reset value is 0. Weight
    // 2 is then already past the end.
    QCOMPARE(info.positionAt(1), 0);
    QCOMPARE(info.positionAt(2), -1);
}

void TestEditorState::spacerHeight_data()
{
    QTest::addColumn<int>("spacer");
    QTest::addColumn<bool>("exploded");
    QTest::addColumn<double>("height");
    // Exploded view raises a spacer of 4 to 10 but leaves one of 30 as it is; in normal view 4
    // stays 4.
    QTest::newRow("4 normal") << 4 << false << 4.0;
    QTest::newRow("4 exploded") << 4 << true << 10.0;
    QTest::newRow("30 exploded") << 30 << true << 30.0;
}

void TestEditorState::spacerHeight()
{
    QFETCH(int, spacer);
    QFETCH(bool, exploded);
    QFETCH(double, height);
    PageLayoutScene scene;
    scene.setBScreen(2);
    scene.setExplodedView(exploded);
    auto *container = new ItemContainer;
    container->setData(new DataContainer_nr);
    scene.addItem(container);
    auto *row = new ItemRowSpacer;
    auto *data = new DataRowSpacer_nr;
    data->spacerHeight()->reset(spacer, true);
    row->setData(data);
    container->appendRow(row);

    // Computed only once the row hangs in the scene through its container, because the exploded
    // setting is made on the scene and not on the row.
    row->updateItemHeight();
    QCOMPARE(row->height(), height);
    QCOMPARE(row->usualName(), QStringLiteral("Spacer V"));
    // The reported name lacks the _nr suffix of the class that was set as data.
    QCOMPARE(row->dataClassName(), "DataRowSpacer");
}

void TestEditorState::spacerHeightTextFromSixPixels_data()
{
    QTest::addColumn<double>("height");
    QTest::addColumn<bool>("measured");
    // 5 and 6 sit on either side of the threshold: red pixels must be absent at 5 and present from
    // 6 upwards.
    QTest::newRow("5 px") << 5.0 << false;
    QTest::newRow("6 px") << 6.0 << true;
    QTest::newRow("40 px") << 40.0 << true;
}

void TestEditorState::spacerHeightTextFromSixPixels()
{
    QFETCH(double, height);
    QFETCH(bool, measured);
    ItemRowSpacer row;
    row.setWidth(120);
    row.setHeight(height);
    QImage image(200, 80, QImage::Format_RGB32);
    // A white ground ensures that any red found was painted by the row.
    image.fill(Qt::white);
    {
        // The inner scope ends the painter before the image is read. The offset of (20, 10) leaves
        // a margin: a row of 120 by 40 ends at (140, 50), well within 200 by 80.
        QPainter painter(&image);
        painter.translate(20, 10);
        QStyleOptionGraphicsItem option;
        row.paint(&painter, &option, nullptr);
    }
    QCOMPARE(hasPureRed(image), measured);
}

void TestEditorState::pressOnARowLogsItsIndex()
{
    PageLayoutScene scene;
    auto *container = new ItemContainer;
    container->setData(new DataContainer_nr);
    scene.addItem(container);
    auto *first = new ItemRow;
    auto *second = new ItemRowSpacer;
    container->appendRow(first);
    container->appendRow(second);

    LogCapture log;
    QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
    press.setButton(Qt::LeftButton);
    press.setButtons(Qt::LeftButton);
    // Delivered straight to the row, so no mouse position or hit test is involved. The row was
    // appended second, hence index 1 in the expected message.
    scene.sendEvent(second, &press);
    QVERIFY(log.contains(QStringLiteral("clic row 1"), LogInfo));
    // The standard handling would have selected the row.
    QVERIFY(!second->isSelected());
}

// The macro needs only the class declaration above, so test bodies can still follow it.
QTEST_MAIN(TestEditorState)
void TestEditorState::lineHeightLeavesSpacersOut()
{
    ItemCompSpacer spacer;
    spacer.setHeight(500);
    ItemCompText low;
    low.setHeight(40);
    ItemCompText high;
    high.setHeight(120);
    QCOMPARE(maxItemHeightWithoutSpacers({}), 0.0);
    QCOMPARE(maxItemHeightWithoutSpacers({&spacer}), 0.0);
    QCOMPARE(maxItemHeightWithoutSpacers({&spacer, &low}), 40.0);
    // The spacer of 500 is the tallest item but is ignored, leaving the larger of 40 and 120. An
    // empty list, or one holding only spacers, gives 0.
    QCOMPARE(maxItemHeightWithoutSpacers({&low, &spacer, &high}), 120.0);
}

void TestEditorState::rowLineClears()
{
    RowLine line;
    QVERIFY(line.blocs.isEmpty() && !line.jump);
    ItemCompText text;
    // The item lives on the stack, so clear() may only forget the pointer; deleting it would be an
    // error.
    line.blocs << &text;
    line.clear();
    QVERIFY(line.blocs.isEmpty() && !line.jump);

    const RowLines lines;
    QVERIFY(lines.lines.isEmpty() && lines.lineOfBloc.isEmpty());
}

#include "tst_editorstate.moc"
