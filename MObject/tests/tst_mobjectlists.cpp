#include "MObject/MObjectListSerializer.h"
#include "TestModel.h"
#include "testsupport/LogCapture.h"
#include "testsupport/TestSupport.h"

#include <QDomDocument>
#include <QPointer>
#include <QtTest>

#include <memory>

namespace {

QStringList captions(const MObjectBasicContainer &list)
{
    QStringList out;
    for (MObject *item : list.list()) {
        const auto *tile = qobject_cast<Tile *>(item);
        out << (tile ? tile->caption : QStringLiteral("<%1>").arg(QString::fromUtf8(item->classNameLowLevel())));
    }
    return out;
}

} // namespace

class TestMObjectLists : public QObject
{
    Q_OBJECT

private slots:
    void appendRefusesNullDuplicatesAndForeignItems();
    void itemsLeaveTheirListWhenDestroyed();
    void clearDeletesOnlyItemsWithoutParent();
    void destroyingTheOwnerDeletesTheItems();
    void atAndTypedAccess();
    void emptyListIsAnEmptyElement();
    void readingReplacesTheWholeList();
    void readingSkipsUnregisteredClassesAndStrayNodes();
    void readingWithoutTheListElementKeepsTheItems();
    void itemsReadUnderAnotherNameAreTheirClass();
    void copyFromClonesEveryItem();
    void listSerializerCarriesSeveralObjects();
};

void TestMObjectLists::appendRefusesNullDuplicatesAndForeignItems()
{
    MObjectContainer<Tile> first;
    MObjectContainer<Tile> second;
    auto *tile = new Tile(QStringLiteral("t"));

    LogCapture log;
    QVERIFY(!first.append(nullptr));
    QVERIFY(first.append(tile));
    QCOMPARE(tile->owningContainer(), &first);
    QVERIFY(!first.append(tile));
    QCOMPARE(first.count(), 1);
    QVERIFY(log.texts().isEmpty());

    // Belongs to another list: refused and logged; after leaving it, accepted.
    QVERIFY(!second.append(tile));
    QCOMPARE(second.count(), 0);
    QCOMPARE(log.records().size(), 1);
    const LogRecord record = log.records().first();
    QCOMPARE(record.type, int(LogInfo));
    QCOMPARE(record.function, QStringLiteral("MObjectBasicContainer::append"));
    QVERIFY2(record.text().startsWith(QStringLiteral("DEV error: MObjectBasicContainer::append 0x")), qPrintable(record.text()));
    QVERIFY(record.text().endsWith(QStringLiteral(" a deja un autre container")));

    QVERIFY(!second.remove(nullptr));
    QVERIFY(first.remove(tile));
    QVERIFY(!first.remove(tile));
    QVERIFY(!tile->owningContainer());
    QCOMPARE(first.count(), 0);
    QVERIFY(second.append(tile));
    QCOMPARE(tile->owningContainer(), &second);
}

void TestMObjectLists::itemsLeaveTheirListWhenDestroyed()
{
    MObjectContainer<Tile> list;
    auto *a = new Tile(QStringLiteral("a"));
    auto *b = new Tile(QStringLiteral("b"));
    list.append(a);
    list.append(b);
    list.append(new Tile(QStringLiteral("c")));
    delete b;
    QCOMPARE(captions(list), (QStringList{"a", "c"}));
    QVERIFY(a->removeFromContainer());
    QCOMPARE(list.count(), 1);
    delete a;
    QCOMPARE(list.count(), 1);
}

void TestMObjectLists::clearDeletesOnlyItemsWithoutParent()
{
    QObject owner;
    MObjectContainer<Tile> list;
    QPointer<Tile> owned = new Tile(QStringLiteral("owned"));
    QPointer<Tile> parented = new Tile(QStringLiteral("parented"), &owner);
    list.append(owned);
    list.append(parented);

    list.clear();
    QCOMPARE(list.count(), 0);
    QVERIFY(!owned);
    QVERIFY(parented);
    // Dropped from the list, so free to join another one.
    QVERIFY(!parented->owningContainer());
    MObjectContainer<Tile> other;
    QVERIFY(other.append(parented));
    other.remove(parented);
}

void TestMObjectLists::destroyingTheOwnerDeletesTheItems()
{
    auto board = std::make_unique<Board>();
    QPointer<Tile> item = new Tile(QStringLiteral("item"));
    board->tiles.append(item);
    QPointer<Tile> header = board->header;
    board.reset();
    QVERIFY(!item);
    QVERIFY(!header);
}

void TestMObjectLists::atAndTypedAccess()
{
    // Items of other classes can reach a typed list through the untyped append (as a list
    // read from a file does); the typed views leave them out.
    MObjectContainer<Tile> tiles;
    auto *tile = new Tile(QStringLiteral("tile"));
    auto *swatch = new Swatch;
    auto *wide = new WideTile(QStringLiteral("wide"));
    tiles.append(tile);
    tiles.MObjectBasicContainer::append(swatch);
    tiles.append(wide);

    QCOMPARE(tiles.count(), 3);
    QCOMPARE(tiles.MObjectBasicContainer::at(1), swatch);
    QVERIFY(!tiles.MObjectBasicContainer::at(-1));
    QVERIFY(!tiles.MObjectBasicContainer::at(3));
    QCOMPARE(tiles.list(), (QList<Tile *>{tile, wide}));
    QCOMPARE(tiles.at(2), wide);
    QVERIFY(!tiles.at(1));
    QVERIFY(!tiles.at(3));
}

void TestMObjectLists::emptyListIsAnEmptyElement()
{
    Board board;
    const QString text = board.toString(QStringLiteral("dump"), false, false);
    QVERIFY2(text.contains(QStringLiteral("<tiles/>")), qPrintable(text));

    Board filled;
    filled.tiles.append(new Tile(QStringLiteral("goes")));
    QVERIFY(filled.fromString(text, QStringLiteral("dump")));
    QCOMPARE(filled.tiles.count(), 0);
}

void TestMObjectLists::readingReplacesTheWholeList()
{
    Board source;
    source.tiles.append(new Tile(QStringLiteral("x")));
    source.tiles.append(new WideTile(QStringLiteral("y")));

    Board target;
    QObject context;
    target.setGlobalContext(&context);
    QPointer<Tile> old = new Tile(QStringLiteral("old"));
    target.tiles.append(old);
    QVERIFY(target.fromString(source.toString(QStringLiteral("dump")), QStringLiteral("dump")));
    QVERIFY(!old);
    QCOMPARE(captions(target.tiles), (QStringList{"x", "y"}));
    for (MObject *item : target.tiles.list()) {
        QCOMPARE(item->owningContainer(), &target.tiles);
        QVERIFY(!item->parent());
        QCOMPARE(item->globalContext(true), &context);
    }
}

void TestMObjectLists::readingSkipsUnregisteredClassesAndStrayNodes()
{
    Board board;
    LogCapture log;
    QVERIFY(board.load(TestSupport::fixturesDir(QStringLiteral("MObject")) + "tiles_with_unregistered_class.xml"));
    QCOMPARE(captions(board.tiles), (QStringList{"one", "three"}));
    QCOMPARE(qobject_cast<WideTile *>(board.tiles.at(1))->span, 6);
    QCOMPARE(log.texts(LogProgrammingError),
             QStringList{QStringLiteral("You have to put MACROS to serialize LooseTile in a list")});
    QCOMPARE(log.records().first().function, QStringLiteral("MObjectBasicContainer::unSerializeContainer"));

    // Anything but "OBJECT" elements is skipped with a warning.
    QTest::ignoreMessage(QtWarningMsg, "invalid node");
    QTest::ignoreMessage(QtWarningMsg, "invalid node");
    QTest::ignoreMessage(QtWarningMsg, "invalid node");
    QVERIFY(board.fromString(QStringLiteral("<dump><tiles>"
                                            "<ITEM class=\"Tile\"><caption val=\"not an object\"/></ITEM>"
                                            "<!-- a comment -->"
                                            "<OBJECT class=\"Tile\"><caption val=\"kept\"/></OBJECT>"
                                            "loose text"
                                            "<OBJECT><caption val=\"no class\"/></OBJECT>"
                                            "</tiles></dump>")));
    QCOMPARE(captions(board.tiles), QStringList{"kept"});
}

void TestMObjectLists::readingWithoutTheListElementKeepsTheItems()
{
    Board board;
    auto *kept = new Tile(QStringLiteral("kept"));
    board.tiles.append(kept);
    QVERIFY(board.fromString(QStringLiteral("<dump class=\"Board\"><title val=\"t\"/></dump>")));
    QCOMPARE(board.title, QStringLiteral("t"));
    QCOMPARE(board.tiles.list(), QList<Tile *>{kept});
}

void TestMObjectLists::itemsReadUnderAnotherNameAreTheirClass()
{
    MObjectListSerializer list;
    QVERIFY(list.fromString(QStringLiteral("<dump class=\"MObjectListSerializer\"><list>"
                                           "<OBJECT class=\"Gadget\"><label val=\"g\"/></OBJECT>"
                                           "</list></dump>"),
                            QStringLiteral("dump")));
    QCOMPARE(list.objects().count(), 1);
    auto *gadget = qobject_cast<Gadget_MObject *>(list.objects().at(0));
    QVERIFY(gadget);
    QCOMPARE(gadget->label, QStringLiteral("g"));
    // Written under its own class name.
    QVERIFY(list.toString().contains(QStringLiteral("<OBJECT class=\"Gadget_MObject\">")));
}

void TestMObjectLists::copyFromClonesEveryItem()
{
    MObjectContainer<Tile> source;
    source.append(new Tile(QStringLiteral("a")));
    source.append(new WideTile(QStringLiteral("b")));
    source.append(new DirectTile(QStringLiteral("c")));

    MObjectContainer<Tile> copy;
    QPointer<Tile> old = new Tile(QStringLiteral("old"));
    copy.append(old);
    copy.copyFrom(source);
    QVERIFY(!old);
    QCOMPARE(copy.count(), 3);
    for (int i = 0; i < 3; ++i) {
        QVERIFY(copy.at(i) != source.at(i));
        QVERIFY(copy.at(i)->equals(source.at(i)));
        QCOMPARE(copy.at(i)->owningContainer(), &copy);
        QCOMPARE(source.at(i)->owningContainer(), &source);
    }

    // Unregistered classes are left out, with the clone's log line.
    source.append(new LooseTile(QStringLiteral("loose")));
    LogCapture log;
    copy.copyFrom(source);
    QCOMPARE(captions(copy), (QStringList{"a", "b", "c"}));
    QCOMPARE(log.texts(LogProgrammingError).size(), 1);

    // A list copied onto itself keeps its items.
    copy.copyFrom(copy);
    QCOMPARE(captions(copy), (QStringList{"a", "b", "c"}));
}

void TestMObjectLists::listSerializerCarriesSeveralObjects()
{
    QCOMPARE(MObjectListSerializer().listName(), QStringLiteral("list"));
    QCOMPARE(MObjectListSerializer(QStringLiteral("items")).listName(), QStringLiteral("items"));

    MObjectListSerializer carrier;
    carrier.objects().append(new Tile(QStringLiteral("first")));
    auto *board = new Board;
    board->title = QStringLiteral("second");
    carrier.objects().append(board);

    const QString dump = carrier.toString(QStringLiteral("dump"));
    QDomDocument document;
    QVERIFY(document.setContent(dump));
    const QDomElement root = document.documentElement();
    QCOMPARE(root.tagName(), QStringLiteral("dump"));
    QCOMPARE(root.attribute(QStringLiteral("class")), QStringLiteral("MObjectListSerializer"));
    const QDomElement list = root.firstChildElement();
    QCOMPARE(list.tagName(), QStringLiteral("list"));
    QCOMPARE(list.elementsByTagName(QStringLiteral("OBJECT")).size(), 2);

    std::unique_ptr<MObject> read(MObject::newInstanceFromXmlData(dump));
    auto *readCarrier = qobject_cast<MObjectListSerializer *>(read.get());
    QVERIFY(readCarrier);
    QCOMPARE(readCarrier->objects().count(), 2);
    QVERIFY(readCarrier->objects().at(0)->equals(carrier.objects().at(0)));
    QVERIFY(readCarrier->objects().at(1)->equals(board));
    QVERIFY(readCarrier->equals(&carrier));
}

QTEST_GUILESS_MAIN(TestMObjectLists)
#include "tst_mobjectlists.moc"
