/*
 * Tests that build a tree of layout items from a fixture page and walk it with
 * ItemGenericExplorer, checking the XML it writes, the data it collects, the screen settings it
 * copies and the clipboard text it makes. The usual path is readSourcePage, then buildItem on the
 * page's layout, then an explorer set to one mode. Written text is compared with a golden file or
 * loaded again and compared with the source tree. The tests that need a page read their own copy,
 * so a tree changed in one does not reach the next. The last test skips the items and passes
 * identifier visitors through the layout's sync.
 */
#include "MObject/MObjectContext.h"
#include "MObject/MObjectListSerializer.h"
#include "src/Core/Page/Page.h"
#include "src/Elements/BasicProperties/BlocBootstrapProperties.h"
#include "src/Elements/DataComponent.h"
#include "src/Elements/DataContainer.h"
#include "src/Elements/DataContainer_nr.h"
#include "src/Elements/DataPageLayout.h"
#include "src/Elements/DataRow.h"
#include "src/Elements/DataRow_nr.h"
#include "src/Elements/ItemExplorerBSModifier.h"
#include "src/Elements/ItemGenericExplorer.h"
#include "src/Elements/SlCompUnid_Initializer.h"
#include "src/Elements/SlIdentifiers_Initializer.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemBlocContainer.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemComponent.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemContainer.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemPageLayout.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemRow.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutScene.h"
#include "testsupport/TestSupport.h"

#include <QGraphicsScene>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

class ItemCompStandIn : public ItemComponent
{
    Q_OBJECT
public:
    // Defined further down, because the body needs the complete DataCompTextStandIn, whose newItem
    // in turn needs this class.
    DataComponent *newData() const override;
};

// A text component reduced to its text.
class DataCompTextStandIn : public DataComponent
{
    Q_OBJECT
public:
    ItemGeneric *newItem() override { return new ItemCompStandIn; }
    // The base class syncs its own members first, then the text is added under the name "text".
    // The read-back test depends on this to recover the text from the written page.
    void sync(MObjectContext *context) override
    {
        DataComponent::sync(context);
        context->sync(QStringLiteral("text"), text);
    }
    QString text;
};
// Registration makes the class available by name, which componentItem needs for
// MObject::newInstance.
MOBJECT_REGISTER(DataCompTextStandIn)

DataComponent *ItemCompStandIn::newData() const
{
    // This is text data even for an item that DataCompImageStandIn::newItem made, so newData does
    // not tell which data class an item came from.
    return new DataCompTextStandIn;
}

// Adds no members of its own; it gives singleDataClass a second class to tell apart from the text
// one.
class DataCompImageStandIn : public DataComponent
{
    Q_OBJECT
public:
    ItemGeneric *newItem() override { return new ItemCompStandIn; }
};
MOBJECT_REGISTER(DataCompImageStandIn)

namespace {

// Page-level XML handed to writePage next to the item tree. The read-back test expects this 7 from
// Page::version, so change both together.
const QString pageMembers = QStringLiteral("<version val=\"7\"/>");

QString fixture(const QString &name)
{
    return TestSupport::fixturesDir(QStringLiteral("src")) + QStringLiteral("pagefile/") + name;
}

// A failed load only logs a warning and the page is still returned, so the calling test fails at
// its own checks. The MObject:: qualifier picks that class's load directly, whatever Page declares
// under the same name.
std::unique_ptr<Page> readSourcePage()
{
    auto page = std::make_unique<Page>();
    QString err;
    if (!page->MObject::load(fixture(QStringLiteral("page_source_container_row_text_subcontainer.xml")),
                             QStringLiteral("PAGE"), &err))
        qWarning() << "fixture not read:" << err;
    return page;
}

// The explorer writes into the local string through a pointer, so it is flushed before the string
// is returned.
QString writtenPage(ItemGeneric *layoutItem, bool pretty = true)
{
    QString text;
    ItemGenericExplorer explorer;
    explorer.openString(&text);
    explorer.setPretty(pretty);
    explorer.writePage(layoutItem, pageMembers, true);
    explorer.flush();
    return text;
}

// The caller owns the returned item. The data object is deleted on return, so the item must live
// on without it. className has to name a registered DataComponent class, because the cast result
// is used unchecked.
ItemGeneric *componentItem(const QString &className)
{
    std::unique_ptr<DataComponent> data(qobject_cast<DataComponent *>(MObject::newInstance(className)));
    return data->buildItem();
}

} // namespace

class TestPageFileWriter : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds tests through the meta-object, so each one must stay a private slot; an
    // ordinary method would compile and never run.
    void pageFileEqualsTheGoldenFile();
    void pageFileReadsBackAsTheSourceTree();
    void explorerPrimitivesWithoutPrettyOutput();
    void collectingModeListsDataAndComponents();
    void modifierCopiesScreenSettings();
    void clipboardPutsItemsInSceneOrder();
    // Qt Test pairs this slot with the test by the _data suffix, fills the table from it and runs
    // the test once per row.
    void itemWithoutItsDataIsNotWritten_data();
    void itemWithoutItsDataIsNotWritten();
    void singleDataClass_data();
    void singleDataClass();
    void identifierVisitorsRenewIds();
};

void TestPageFileWriter::pageFileEqualsTheGoldenFile()
{
    auto page = readSourcePage();
    // Stops early when the fixture did not load, before a long text difference hides the cause.
    QVERIFY(page->layout()->containers().size() == 1);
    std::unique_ptr<ItemGeneric> layoutItem(page->layout()->buildItem());
    const QString written = writtenPage(layoutItem.get());
    const QString golden =
        QString::fromUtf8(TestSupport::readFile(fixture(QStringLiteral("page_written_container_row_text_subcontainer.xml"))));
    // QCOMPARE shortens long strings in its message, so the whole text is logged first, unquoted
    // to keep its line breaks.
    if (written != golden)
        qWarning().noquote() << "written:\n" << written;
    QCOMPARE(written, golden);
}

void TestPageFileWriter::pageFileReadsBackAsTheSourceTree()
{
    auto page = readSourcePage();
    // Cloned before the items are built, so the later comparison is with the tree as it was read.
    std::unique_ptr<MObject> source(page->layout()->clone());
    QVERIFY(source);
    std::unique_ptr<ItemGeneric> layoutItem(page->layout()->buildItem());

    QTemporaryDir scratch;
    const QString path = scratch.filePath(QStringLiteral("home.xml"));
    {
        // QSaveFile puts the file at its path only on commit, so the explorer must flush first and
        // the commit must come before xmllint or the reload opens the path.
        QSaveFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        ItemGenericExplorer explorer;
        explorer.openDevice(&file);
        explorer.writePage(layoutItem.get(), pageMembers, true);
        explorer.flush();
        QVERIFY(file.commit());
    }

    SL_REQUIRE_PROGRAM(xmllint, "xmllint");
    // With --noout xmllint only reports errors, so a parser independent of the page reader checks
    // the file first.
    const auto lint = TestSupport::run(xmllint, {QStringLiteral("--noout"), path});
    QVERIFY2(lint.exitCode == 0, lint.err.constData());

    Page reread;
    QString err;
    QVERIFY2(reread.MObject::load(path, QStringLiteral("PAGE"), &err), qPrintable(err));
    QCOMPARE(reread.version(), quint64(7));
    QVERIFY(reread.layout()->equals(source.get()));
    auto *text = qobject_cast<DataCompTextStandIn *>(reread.components().value(0));
    QVERIFY(text);
    // The ampersand tests escaping both ways: written bare, it would fail xmllint; escaped twice,
    // it would read back as "&amp;".
    QCOMPARE(text->text, QStringLiteral("Hello & welcome"));
}

void TestPageFileWriter::explorerPrimitivesWithoutPrettyOutput()
{
    QString text;
    ItemGenericExplorer explorer;
    QCOMPARE(explorer.mode(), int(ItemGenericExplorer::NoMode));
    // With no output open the tag is dropped: the depth stays 0 and "ignored" is absent from the
    // text compared at the end.
    explorer.openTag(QStringLiteral("ignored"));
    QCOMPARE(explorer.depth(), 0);
    explorer.openString(&text);
    QCOMPARE(explorer.mode(), int(ItemGenericExplorer::WritingMode));
    explorer.setPretty(false);
    explorer.startDocument(QStringLiteral("PAGE"), QStringLiteral("Page"));
    explorer.openTagNoClass(QStringLiteral("rows"));
    explorer.openObject(QStringLiteral("DataRow"));
    // Three levels are open here, PAGE, rows and OBJECT, giving six spaces. The indent follows the
    // depth even though nothing is indented when pretty output is off.
    QCOMPARE(explorer.indentString(), QStringLiteral("      "));
    explorer.closeObject();
    explorer.closeTagOnNewLine(QStringLiteral("rows"));
    explorer.endTag(QStringLiteral("PAGE"));
    explorer.flush();
    QCOMPARE(text, QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" ?><PAGE class=\"Page\"><rows>"
                                  "<OBJECT class=\"DataRow\"></OBJECT></rows></PAGE>"));
    QCOMPARE(explorer.depth(), 0);
}

void TestPageFileWriter::collectingModeListsDataAndComponents()
{
    auto page = readSourcePage();
    std::unique_ptr<ItemGeneric> built(page->layout()->buildItem());
    auto *layoutItem = qobject_cast<ItemPageLayout *>(built.get());
    ItemGenericExplorer collector;
    collector.setMode(ItemGenericExplorer::CollectingMode);
    layoutItem->explore(&collector);

    QStringList ids;
    for (MObject *object : collector.dataObjects())
        ids << qobject_cast<DataGeneric_nr *>(object)->elementId();
    // Parents come before their children, down to the nested row. The text component is missing
    // here because components go to a list of their own.
    QCOMPARE(ids, (QStringList{QStringLiteral("cont-a"), QStringLiteral("row-a"), QStringLiteral("inner-cont"),
                               QStringLiteral("inner-row")}));
    QCOMPARE(collector.componentDataObjects().size(), 1);
    QCOMPARE(collector.componentDataObjects().first()->elementId(), QStringLiteral("text-a"));
}

void TestPageFileWriter::modifierCopiesScreenSettings()
{
    auto page = readSourcePage();
    std::unique_ptr<ItemGeneric> built(page->layout()->buildItem());
    auto *layoutItem = qobject_cast<ItemPageLayout *>(built.get());
    auto *row = qobject_cast<ItemRow *>(layoutItem->containers().at(0)->rows().at(0));
    auto *text = qobject_cast<ItemComponent *>(row->elements().at(0));
    auto *bloc = qobject_cast<ItemBlocContainer *>(row->elements().at(1));
    // Weight 3 and the hidden flag are set for screen 3, so finding them on screen 2 after the
    // walk shows they were copied.
    text->blocProperties()->setWeight(3, 3);
    bool hidden[4] = {false, false, false, true};
    text->blocProperties()->setHiddenFlags(hidden);
    // Kept from before the walk, which must leave the row's own screen value alone.
    const int spacingMd = row->rowData()->screenValue(2);

    ItemExplorerBSModifier modifier;
    QCOMPARE(modifier.mode(), int(ItemGenericExplorer::ModifyingMode));
    // The source starts at -1, so both screens are set before exploring.
    QCOMPARE(modifier.sourceScreen(), -1);
    modifier.setTargetScreen(2);
    modifier.setSourceScreen(3);
    layoutItem->explore(&modifier);

    QCOMPARE(text->weight(2), 3);
    QVERIFY(text->blocProperties()->isHidden(2));
    // The sub-container bloc takes the large screen's settings as well: visible there.
    QVERIFY(bloc->blocProperties()->isHidden(0));
    QVERIFY(!bloc->blocProperties()->isHidden(2));
    QCOMPARE(row->rowData()->screenValue(2), spacingMd);
    QVERIFY(modifier.dataObjects().isEmpty());
}

void TestPageFileWriter::clipboardPutsItemsInSceneOrder()
{
    auto page = readSourcePage();
    std::unique_ptr<ItemGeneric> built(page->layout()->buildItem());
    auto *layoutItem = qobject_cast<ItemPageLayout *>(built.get());
    ItemContainer *container = layoutItem->containers().at(0);
    auto *second = new ItemRow;
    second->setData(container->rows().at(0)->data()->clone());
    // The clone carries the first row's id; a new one lets the checks below tell the two rows
    // apart.
    qobject_cast<DataRow_nr *>(second->data())->setElementId(QStringLiteral("row-b"));
    container->appendRow(second);
    PageLayoutScene scene;
    scene.setBScreen(2);
    scene.addItem(layoutItem);
    container->rows().at(0)->setPos(0, 0);
    // Placed below the first row but passed first in the list, so the expected order can only come
    // from the scene positions.
    second->setPos(0, 200);
    auto *row = qobject_cast<ItemRow *>(container->rows().at(0));
    row->setWidth(1000);
    // Lays out the row's children across the 1000 width; the left and right check below needs
    // their positions.
    row->layoutChildren();

    bool written = false;
    const QString rows = ItemGenericExplorer::itemsClipboardXml({second, container->rows().at(0)}, &written);
    QVERIFY(written);
    MObjectListSerializer rowList;
    QString err;
    QVERIFY2(rowList.fromString(rows, QStringLiteral("dump"), &err), qPrintable(err));
    QCOMPARE(rowList.objects().count(), 2);
    QCOMPARE(qobject_cast<DataRow *>(rowList.objects().at(0))->elementId(), QStringLiteral("row-a"));
    QCOMPARE(qobject_cast<DataRow *>(rowList.objects().at(1))->elementId(), QStringLiteral("row-b"));
    QVERIFY(rows.startsWith(QStringLiteral("<dump class=\"MObjectListSerializer\"><list>\n<OBJECT class=\"DataRow\">")));
    QVERIFY(rows.endsWith(QStringLiteral("</list>\n</dump>")));

    // Blocs side by side: the left one first, whatever the list's order.
    QGraphicsItem *left = row->elements().at(0);
    QGraphicsItem *right = row->elements().at(1);
    QVERIFY(left->scenePos().x() < right->scenePos().x());
    const QString blocs = ItemGenericExplorer::itemsClipboardXml({right, left}, &written);
    QVERIFY(written);
    MObjectListSerializer blocList;
    QVERIFY2(blocList.fromString(blocs, QStringLiteral("dump"), &err), qPrintable(err));
    QCOMPARE(blocList.objects().count(), 2);
    QCOMPARE(blocList.objects().at(0)->metaObject()->className(), "DataCompTextStandIn");
    QCOMPARE(blocList.objects().at(1)->metaObject()->className(), "DataBlocContainer");
    // A scene deletes the items it still holds, and built owns this one too, so it is taken out
    // before both go out of scope.
    scene.removeItem(layoutItem);
}

void TestPageFileWriter::itemWithoutItsDataIsNotWritten_data()
{
    QTest::addColumn<QString>("without");
    QTest::newRow("component") << QStringLiteral("component");
    QTest::newRow("row") << QStringLiteral("row");
    QTest::newRow("container") << QStringLiteral("container");
}

// An item left without its data (its copy could not be made) fails the page and the clipboard
// rather than leave its element out.
void TestPageFileWriter::itemWithoutItsDataIsNotWritten()
{
    QFETCH(QString, without);

    auto page = readSourcePage();
    std::unique_ptr<ItemGeneric> built(page->layout()->buildItem());
    auto *layoutItem = qobject_cast<ItemPageLayout *>(built.get());
    ItemContainer *container = layoutItem->containers().at(0);
    auto *row = qobject_cast<ItemRow *>(container->rows().at(0));
    auto *text = qobject_cast<ItemComponent *>(row->elements().at(0));
    // The container is the default, used by the last branch, which does not set bare.
    ItemGeneric *bare = container;
    if (without == QLatin1String("component")) {
        text->setDataComponent(nullptr);
        bare = text;
    } else if (without == QLatin1String("row")) {
        row->setData(nullptr);
        bare = row;
    } else {
        container->setData(nullptr);
    }

    QString pageText;
    ItemGenericExplorer explorer;
    explorer.openString(&pageText);
    explorer.writePage(layoutItem, pageMembers, true);
    // The failure is read from flush, after writePage has walked the whole tree.
    QVERIFY(!explorer.flush());
    // Starts true, so the false checked below must have been set by the call.
    bool written = true;
    QVERIFY(ItemGenericExplorer::itemsClipboardXml({bare}, &written).isEmpty());
    QVERIFY(!written);
}

void TestPageFileWriter::singleDataClass_data()
{
    QTest::addColumn<QStringList>("classes");
    QTest::addColumn<QString>("single");
    QTest::addColumn<int>("count");
    // Mixed classes and an empty list both give no single name; the count tells them apart, 2
    // against 0.
    QTest::newRow("text and image") << QStringList{QStringLiteral("DataCompTextStandIn"), QStringLiteral("DataCompImageStandIn")}
                                    << QString() << 2;
    // The count is of distinct classes, so two text items give 1.
    QTest::newRow("two texts") << QStringList{QStringLiteral("DataCompTextStandIn"), QStringLiteral("DataCompTextStandIn")}
                               << QStringLiteral("DataCompTextStandIn") << 1;
    QTest::newRow("none") << QStringList() << QString() << 0;
}

void TestPageFileWriter::singleDataClass()
{
    QFETCH(QStringList, classes);
    QFETCH(QString, single);
    QFETCH(int, count);
    // Keeps the items alive while the list below holds plain pointers to them.
    std::vector<std::unique_ptr<ItemGeneric>> owned;
    QList<QGraphicsItem *> items;
    for (const QString &className : classes) {
        owned.emplace_back(componentItem(className));
        items << owned.back().get();
    }
    QCOMPARE(ItemGenericExplorer::singleDataClass(items), single);
    QCOMPARE(ItemGenericExplorer::countDataClasses(items), count);
}

void TestPageFileWriter::identifierVisitorsRenewIds()
{
    auto page = readSourcePage();
    DataPageLayout *layout = page->layout();
    const QList<DataComponent *> components = page->components();
    QCOMPARE(components.size(), 1);
    DataContainer *container = layout->containers().at(0);
    const QString unid = components.at(0)->unidComp();

    SlCompUnid_Initializer unids;
    // The visitor goes in as a sync context and reaches the component through the layout. It
    // renews unidComp and leaves the element ids as they were.
    layout->sync(&unids);
    QVERIFY(components.at(0)->unidComp() != unid);
    QCOMPARE(components.at(0)->elementId(), QStringLiteral("text-a"));
    QCOMPARE(container->elementId(), QStringLiteral("cont-a"));

    SlIdentifiers_Initializer ids;
    layout->sync(&ids);
    QStringList renewed;
    for (DataGeneric *element : page->allElements()) {
        // Elements without an id are skipped, since several blanks would look like duplicates in
        // the last check.
        if (!element->elementId().isEmpty())
            renewed << element->elementId();
    }
    QVERIFY(!renewed.contains(QStringLiteral("cont-a")));
    QVERIFY(!renewed.contains(QStringLiteral("text-a")));
    QVERIFY(!renewed.contains(QStringLiteral("inner-cont")));
    // A set drops repeats, so the sizes match only if every id is unique: four ids with one
    // repeated would give 3 against 4.
    QCOMPARE(QSet<QString>(renewed.begin(), renewed.end()).size(), renewed.size());
}

// The Q_OBJECT classes are declared in this .cpp, so the moc output has to be included after them
// for their meta-object code to be built.
QTEST_MAIN(TestPageFileWriter)
#include "tst_pagefilewriter.moc"
