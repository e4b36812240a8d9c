/*
 * Exercises the owning object lists: adding and removing items, ownership, copying, and the trip
 * through XML in both directions. Most tests build a small model object, read XML text or a file
 * into it, then compare the captions, counts and captured log lines that result. Helpers generate
 * folder chains of a chosen depth as text or in memory and measure how deep a loaded chain goes,
 * which is how the nesting limits are checked. Two extra factories are registered at program
 * start, and one of them counts its calls in a variable shared by the whole program, so a test has
 * to reset it before measuring.
 */
#include "MObject/MObjectContext.h"
#include "MObject/MObjectListSerializer.h"
#include "Serializable/XmlDocument.h"
#include "TestModel.h"
#include "testsupport/LogCapture.h"
#include "testsupport/TestSupport.h"

#include <QBuffer>
#include <QDomDocument>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

int sCountedSwatches = 0;

// Tells whether the registry built an object or turned the class down beforehand. Returns a plain
// Swatch, so the registered name differs from the class of the result.
MObject *countedSwatch()
{
    ++sCountedSwatches;
    return new Swatch;
}

// Makes the same object as countedSwatch, but is registered without a meta-object, so the
// registration alone does not reveal that the result is a Swatch.
MObject *swatchWithoutMetaObject()
{
    return new Swatch;
}

// Initialising this constant runs the registrations before the tests need the names. The && means
// the second name is registered only if the first call returns true. Nothing reads the constant
// afterwards, hence maybe_unused.
[[maybe_unused]] const bool testClassesRegistered =
    MObject::initClassId("CountedSwatch", &countedSwatch, &Swatch::staticMetaObject)
    && MObject::initClassId("SwatchWithoutMetaObject", &swatchWithoutMetaObject);

// Folders in folders, each the only item of its parent's list.
QString nestedFolders(int nesting)
{
    // A nesting of n gives n OBJECT elements but n + 1 folders elements, the innermost empty. The
    // elements therefore nest 2 + 2n deep: 514 for n = 256, and 1202 for n = 600.
    QString text = QStringLiteral("<dump class=\"Folder\"><name val=\"top\"/><folders>");
    for (int i = 0; i < nesting; ++i)
        text += QStringLiteral("<OBJECT class=\"Folder\"><name val=\"f%1\"/><folders>").arg(i);
    for (int i = 0; i < nesting; ++i)
        text += QStringLiteral("</folders></OBJECT>");
    return text + QStringLiteral("</folders></dump>");
}

// Follows only the first item of each list, so it measures one chain and not the deepest branch.
// Each list on the way must start with a Folder, because the typed at() gives null for an item of
// another class.
int folderNesting(const Folder &top)
{
    int nesting = 0;
    for (const Folder *folder = &top; folder->folders.count(); folder = folder->folders.at(0))
        ++nesting;
    return nesting;
}

// A chain of folders built in memory, owned by the top one.
void buildChain(Folder *top, int nesting)
{
    Folder *folder = top;
    for (int i = 0; i < nesting; ++i) {
        // The number is padded to four digits so that each level writes a name of the same length,
        // f0000 to f1499. The exact size comparison in savingGrowsInProportionToDepth depends on
        // this.
        auto *inner = new Folder(QStringLiteral("f%1").arg(i, 4, 10, QLatin1Char('0')));
        // Appending before stepping down hands each folder to its parent's list at once, so
        // destroying the top frees the whole chain.
        folder->folders.append(inner);
        folder = inner;
    }
}

// Takes the untyped base list on purpose: items that are not a Tile show up as their class name in
// angle brackets, where a typed list() would silently leave them out.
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

// Qt Test runs the private slots in the order declared. A slot ending in _data is not a test
// itself: it runs first and fills the rows for the slot of the same name, so the two must be
// renamed together.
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
    void readingKeepsOnlyItemsOfTheItemType_data();
    void readingKeepsOnlyItemsOfTheItemType();
    void foreignClassesAreNotMadeWhenTheRegistryKnowsThem();
    void deepListsAreRefusedAndChangeNothing_data();
    void deepListsAreRefusedAndChangeNothing();
    void deepListBehindShallowItemsIsRefused();
    void contextStopsReadingPastTheNestingLimit();
    void savingGrowsInProportionToDepth();
};

void TestMObjectLists::appendRefusesNullDuplicatesAndForeignItems()
{
    MObjectContainer<Tile> first;
    MObjectContainer<Tile> second;
    auto *tile = new Tile(QStringLiteral("t"));

    LogCapture log;
    // Null and an item already in this list are refused by the return value alone. The empty log
    // below separates these quiet refusals from the logged one for an item of another list.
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
    // The message holds the item's address, which changes from run to run, so only the text before
    // and after it is compared.
    QVERIFY2(record.text().startsWith(QStringLiteral("DEV error: MObjectBasicContainer::append 0x")), qPrintable(record.text()));
    QVERIFY(record.text().endsWith(QStringLiteral(" already has another container")));

    QVERIFY(!second.remove(nullptr));
    QVERIFY(first.remove(tile));
    // A second removal reports false, because the item no longer belongs to the list. Its owning
    // container is then null, which is what lets the other list accept it.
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
    // Deleting an item directly takes it out of its list, so no dangling pointer stays behind and
    // the neighbours close up.
    delete b;
    QCOMPARE(captions(list), (QStringList{"a", "c"}));
    QVERIFY(a->removeFromContainer());
    QCOMPARE(list.count(), 1);
    // This tile has already left the list, so its destruction must not change the count again.
    delete a;
    QCOMPARE(list.count(), 1);
}

void TestMObjectLists::clearDeletesOnlyItemsWithoutParent()
{
    QObject owner;
    MObjectContainer<Tile> list;
    // A QPointer turns null when its object is destroyed, so the test can ask whether an item
    // survived without touching freed memory.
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
    // The tile still has a QObject parent, which deletes it at the end of the test. The list gives
    // it up first.
    other.remove(parented);
}

void TestMObjectLists::destroyingTheOwnerDeletesTheItems()
{
    // Covers both kinds of ownership at once: the appended tile belongs to the list, while the
    // header is a nested object of the board. Both must go when the board does.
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
    // The qualified call reaches the base class append, which takes any model object and so gets
    // round the item type of the template.
    tiles.MObjectBasicContainer::append(swatch);
    tiles.append(wide);

    QCOMPARE(tiles.count(), 3);
    QCOMPARE(tiles.MObjectBasicContainer::at(1), swatch);
    QVERIFY(!tiles.MObjectBasicContainer::at(-1));
    QVERIFY(!tiles.MObjectBasicContainer::at(3));
    QCOMPARE(tiles.list(), (QList<Tile *>{tile, wide}));
    // The typed at() keeps the positions of the full list, while list() closes the gaps: the wide
    // tile is at(2) but has index 1 in list(). A loop up to count() therefore has to expect null,
    // as at(1) shows.
    QCOMPARE(tiles.at(2), wide);
    QVERIFY(!tiles.at(1));
    QVERIFY(!tiles.at(3));
}

void TestMObjectLists::emptyListIsAnEmptyElement()
{
    Board board;
    // An empty list is still written as an element, because reading tells the two cases apart: an
    // empty element clears the target's items, while an absent one leaves them alone.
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
    // Items that were read have the list as their container but no QObject parent, and still
    // report the global context set on the board.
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
    // Dropping an item of an unregistered class does not end the reading: the tile after it is
    // kept and moves up, so "three" is at index 1.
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
    // The OBJECT element without a class attribute yields no item either. The tiles loaded earlier
    // are gone too, as this text has a tiles element of its own.
    QCOMPARE(captions(board.tiles), QStringList{"kept"});
}

void TestMObjectLists::readingWithoutTheListElementKeepsTheItems()
{
    Board board;
    auto *kept = new Tile(QStringLiteral("kept"));
    board.tiles.append(kept);
    QVERIFY(board.fromString(QStringLiteral("<dump class=\"Board\"><title val=\"t\"/></dump>")));
    QCOMPARE(board.title, QStringLiteral("t"));
    // Compares pointers, so the very same tile must still be there, not an equal one made anew.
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
    // "Gadget" is only a registered name, and the object made from it is a Gadget_MObject. Reading
    // accepts the alias, but writing uses the real class name, so a saved file need not match the
    // one loaded.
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
    QVERIFY(copy.copyFrom(source));
    QVERIFY(!old);
    QCOMPARE(copy.count(), 3);
    for (int i = 0; i < 3; ++i) {
        // Each clone must be a separate object with equal content, held by the new list, while the
        // source keeps its own items. The WideTile and DirectTile entries check that subclasses
        // pass through the copy as well.
        QVERIFY(copy.at(i) != source.at(i));
        QVERIFY(copy.at(i)->equals(source.at(i)));
        QCOMPARE(copy.at(i)->owningContainer(), &copy);
        QCOMPARE(source.at(i)->owningContainer(), &source);
    }

    // Unregistered classes are left out, with the clone's log line, and the copy says so.
    source.append(new LooseTile(QStringLiteral("loose")));
    LogCapture log;
    // False here means an incomplete copy, not an untouched target: the three registered items are
    // still cloned and only the LooseTile is left out.
    QVERIFY(!copy.copyFrom(source));
    QCOMPARE(captions(copy), (QStringList{"a", "b", "c"}));
    QCOMPARE(log.texts(LogProgrammingError).size(), 1);

    // A list copied onto itself keeps its items.
    QVERIFY(copy.copyFrom(copy));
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
    // elementsByTagName searches at every depth, so a count of two also shows that the board's
    // nested objects are not written as OBJECT elements.
    QCOMPARE(list.elementsByTagName(QStringLiteral("OBJECT")).size(), 2);

    // The class attribute of the root element decides which type is made. The caller owns the
    // result, hence the unique_ptr.
    std::unique_ptr<MObject> read(MObject::newInstanceFromXmlData(dump));
    auto *readCarrier = qobject_cast<MObjectListSerializer *>(read.get());
    QVERIFY(readCarrier);
    QCOMPARE(readCarrier->objects().count(), 2);
    QVERIFY(readCarrier->objects().at(0)->equals(carrier.objects().at(0)));
    QVERIFY(readCarrier->objects().at(1)->equals(board));
    QVERIFY(readCarrier->equals(&carrier));
}

void TestMObjectLists::readingKeepsOnlyItemsOfTheItemType_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<bool>("kept");

    QTest::newRow("the item type") << "Tile" << true;
    QTest::newRow("a subclass") << "WideTile" << true;
    QTest::newRow("another model class") << "Swatch" << false;
    QTest::newRow("another class under another name") << "Gadget" << false;
    // Here the registration says nothing about the type, yet the item must still be left out of
    // the list.
    QTest::newRow("another class registered without meta-object") << "SwatchWithoutMetaObject" << false;
    QTest::newRow("a list of any class") << "MObjectListSerializer" << false;
}

// A list read keeps what its class can hold, and so writes back only that.
void TestMObjectLists::readingKeepsOnlyItemsOfTheItemType()
{
    QFETCH(QString, className);
    QFETCH(bool, kept);

    Board board;
    LogCapture log;
    QVERIFY(board.fromString(QStringLiteral("<dump class=\"Board\"><tiles>"
                                            "<OBJECT class=\"Tile\"><caption val=\"first\"/></OBJECT>"
                                            "<OBJECT class=\"%1\"><caption val=\"second\"/></OBJECT>"
                                            "</tiles></dump>")
                                 .arg(className)));
    QCOMPARE(board.tiles.count(), kept ? 2 : 1);
    // The typed list() hides foreign items while count() includes them, so equal numbers prove
    // that none was kept unseen.
    QCOMPARE(board.tiles.list().size(), board.tiles.count());
    const QString written = board.toString(QStringLiteral("dump"));
    QCOMPARE(written.contains(QStringLiteral("second")), kept);
    if (!kept) {
        // The message names the class as the document wrote it, so the row for "Gadget" expects
        // that name and not Gadget_MObject.
        QCOMPARE(log.texts(LogInfo),
                 QStringList{QStringLiteral("An item of class %1 is left out of a list of Tile").arg(className)});
    }

    // A list of any model class keeps every registered one.
    MObjectListSerializer any;
    QVERIFY(any.fromString(QStringLiteral("<dump><list><OBJECT class=\"%1\"/></list></dump>").arg(className)));
    QCOMPARE(any.objects().count(), 1);
}

void TestMObjectLists::foreignClassesAreNotMadeWhenTheRegistryKnowsThem()
{
    sCountedSwatches = 0;
    Board board;
    QVERIFY(board.fromString(QStringLiteral("<dump><tiles><OBJECT class=\"CountedSwatch\"/></tiles></dump>")));
    QCOMPARE(board.tiles.count(), 0);
    // The class was registered with its meta-object, so the list can see that a Swatch is no Tile
    // and turn it down without calling the factory. The second load, into a list of any class,
    // shows that the counter does react when an object is made.
    QCOMPARE(sCountedSwatches, 0);

    MObjectListSerializer any;
    QVERIFY(any.fromString(QStringLiteral("<dump><list><OBJECT class=\"CountedSwatch\"/></list></dump>")));
    QCOMPARE(sCountedSwatches, 1);
}

void TestMObjectLists::deepListsAreRefusedAndChangeNothing_data()
{
    QTest::addColumn<int>("nesting");
    QTest::addColumn<QString>("message");

    QTest::newRow("at the limit") << MObjectBasicContainer::MaximumNesting << QString();
    QTest::newRow("one level more") << MObjectBasicContainer::MaximumNesting + 1
                                    << QStringLiteral("The lists of the document nest deeper than 256 levels");
    // Two limits apply. Each folder adds two element levels, so 257 folders reach only 516
    // elements and fail on the lists, while 600 folders reach 1202 and are reported for passing
    // 1024 elements.
    QTest::newRow("deeper than the reader takes") << 600 << QStringLiteral("The elements nest deeper than 1024 levels");
    QTest::newRow("twenty thousand levels") << 20000 << QStringLiteral("The elements nest deeper than 1024 levels");
}

// A file whose lists nest without end is refused as a file that is not XML, before anything
// of it is read; up to the limit it reads whole.
void TestMObjectLists::deepListsAreRefusedAndChangeNothing()
{
    QFETCH(int, nesting);
    QFETCH(QString, message);

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("folders.xml"));
    const QByteArray bytes = nestedFolders(nesting).toUtf8();
    QVERIFY(TestSupport::writeFile(path, bytes));

    Folder target(QStringLiteral("kept"));
    target.folders.append(new Folder(QStringLiteral("inner")));
    // The written form of the target serves as a snapshot: a refused load must leave its name and
    // its inner folder exactly as they were.
    const QString before = target.toString();
    QString err;
    const bool read = target.load(path, QStringLiteral("dump"), &err);
    QCOMPARE(TestSupport::readFile(path), bytes);
    // An empty message marks the row that has to succeed. The checks after this block are for
    // refused documents only.
    if (message.isEmpty()) {
        QVERIFY2(read, qPrintable(err));
        QCOMPARE(target.name, QStringLiteral("top"));
        QCOMPARE(folderNesting(target), nesting);
        return;
    }
    QVERIFY(!read);
    QVERIFY2(err.startsWith(message), qPrintable(err));
    QCOMPARE(target.toString(), before);
    // A refused load must not leave the path behind as the object's file name.
    QVERIFY(target.fileName().isEmpty());

    // The same through a text.
    QVERIFY(!target.fromString(QString::fromUtf8(bytes), QString(), &err));
    QVERIFY2(err.startsWith(message), qPrintable(err));
    QCOMPARE(target.toString(), before);
}

// The depth counts in every branch: a deep list behind shallow items and other members.
void TestMObjectLists::deepListBehindShallowItemsIsRefused()
{
    for (const int nesting : {MObjectBasicContainer::MaximumNesting, MObjectBasicContainer::MaximumNesting + 1}) {
        QString text = QStringLiteral("<dump class=\"Folder\"><name val=\"top\"/><folders>"
                                      "<OBJECT class=\"Folder\"><name val=\"a\"/><folders/></OBJECT>"
                                      "<OBJECT class=\"Folder\"><name val=\"b\"/><folders>");
        // Folder b is already the first level, so the loop starts at 2: for a nesting of 256 it
        // adds 255 folders below b.
        for (int i = 2; i <= nesting; ++i)
            text += QStringLiteral("<OBJECT class=\"Folder\"><name val=\"f%1\"/><folders>").arg(i);
        for (int i = 2; i <= nesting; ++i)
            text += QStringLiteral("</folders></OBJECT>");
        text += QStringLiteral("</folders></OBJECT></folders></dump>");

        Folder target(QStringLiteral("kept"));
        QString err;
        QByteArray bytes = text.toUtf8();
        QBuffer buffer(&bytes);
        const bool read = target.fromDevice(&buffer, QStringLiteral("dump"), &err);
        QCOMPARE(read, nesting <= MObjectBasicContainer::MaximumNesting);
        QCOMPARE(target.name, read ? QStringLiteral("top") : QStringLiteral("kept"));
        if (read)
            QCOMPARE(folderNesting(*target.folders.at(1)) + 1, nesting);
        else
            QVERIFY2(err.startsWith(QStringLiteral("The lists of the document nest deeper than 256 levels")), qPrintable(err));
    }
}

// A pass made on an element directly stops at the limit too.
void TestMObjectLists::contextStopsReadingPastTheNestingLimit()
{
    XmlDocument document;
    QVERIFY(document.setContent(nestedFolders(MObjectBasicContainer::MaximumNesting + 10)));
    Folder target;
    LogCapture log;
    MObjectContext reading(document.documentElement(), MObjectContext::ReadMode);
    // Unlike load and fromString, this pass does not refuse the document: of 266 nested folders it
    // keeps the first 256 and drops the rest. One log line names the list where reading stopped.
    target.syncObject(&reading);
    QCOMPARE(folderNesting(target), MObjectBasicContainer::MaximumNesting);
    QCOMPARE(log.texts(LogInfo), QStringList{QStringLiteral("Lists nested deeper than 256 levels are not read: folders")});
}

// Past the indented depth, each level adds the same bytes: the size of a saved document follows
// its content, however deep.
void TestMObjectLists::savingGrowsInProportionToDepth()
{
    QList<int> sizes;
    // Writing is not held to the reading limit, so these chains can go far beyond 256 levels.
    for (const int nesting : {500, 1000, 1500}) {
        Folder top(QStringLiteral("top"));
        buildChain(&top, nesting);
        sizes << top.toString().toUtf8().size();
    }
    // Two equal steps of 500 levels must add exactly the same number of bytes. Indentation that
    // kept growing would make the second step larger.
    QCOMPARE(sizes.at(2) - sizes.at(1), sizes.at(1) - sizes.at(0));
    // The bound allows 200 bytes a level. If the five lines of each level went on gaining 8
    // spaces, 1500 levels would need about 45 million bytes for indentation alone.
    QVERIFY2(sizes.at(2) < 300 * 1000, qPrintable(QString::number(sizes.at(2))));

    // A shallow tree keeps its indented layout, and a deep one reads back as written.
    Folder shallow(QStringLiteral("top"));
    buildChain(&shallow, 2);
    QCOMPARE(shallow.toString(QStringLiteral("dump")),
             QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                            "<dump class=\"Folder\">\n"
                            "    <name val=\"top\"/>\n"
                            "    <folders>\n"
                            "        <OBJECT class=\"Folder\">\n"
                            "            <name val=\"f0000\"/>\n"
                            "            <folders>\n"
                            "                <OBJECT class=\"Folder\">\n"
                            "                    <name val=\"f0001\"/>\n"
                            "                    <folders/>\n"
                            "                </OBJECT>\n"
                            "            </folders>\n"
                            "        </OBJECT>\n"
                            "    </folders>\n"
                            "</dump>\n"));
    Folder deep(QStringLiteral("top"));
    // This is the deepest chain that reading accepts, so the round trip covers the limit and the
    // layout without further indentation together.
    buildChain(&deep, MObjectBasicContainer::MaximumNesting);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("deep.xml"));
    QVERIFY(deep.save(path));
    Folder read;
    QString err;
    QVERIFY2(read.load(path, QString(), &err), qPrintable(err));
    QVERIFY(read.equals(&deep));
}

// Supplies a main() with a QCoreApplication, so the tests need no display. The moc output is
// included afterwards because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestMObjectLists)
#include "tst_mobjectlists.moc"
