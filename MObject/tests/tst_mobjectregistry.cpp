/*
 * Checks the registry that turns class names into MObject instances, and the reading of a single
 * object from XML text that rests on it. The slots ask for an object by name or by a dump and
 * examine what comes back; where reading fails, they also expect given log messages. The registry
 * is shared by the whole process, so a name registered in one slot stays there for the slots that
 * run after it. Qt Test runs the slots in declaration order.
 */
#include "MObject/MObjectListSerializer.h"
#include "TestModel.h"
#include "testsupport/LogCapture.h"

#include <QtTest>

#include <memory>

namespace {

// Names whose factory makes a class of another name.
const QMap<QString, QString> &otherClassNames()
{
    // Keys are registry names, values are what classNameLowLevel() gives for the object made. Only
    // differing pairs are listed: the lookup takes the name itself as default for the rest.
    static const QMap<QString, QString> names{
        {QStringLiteral("PublicationSettings"), QStringLiteral("PublicationSettings_MObject")},
        {QStringLiteral("Gadget"), QStringLiteral("Gadget_MObject")},
        {QStringLiteral("ReplacedTile"), QStringLiteral("Tile")}, // registered by a test below
    };
    return names;
}

// Only ever incremented, so the expected count of 1 holds as long as no ReplacedTile was created
// before the slot that compares it.
int sReplacedFactoryCalls = 0;

MObject *countingTileFactory()
{
    ++sReplacedFactoryCalls;
    return new Tile(QStringLiteral("from the second factory"));
}

} // namespace

class TestMObjectRegistry : public QObject
{
    Q_OBJECT

private slots:
    void everyNameCreatesItsClass();
    void namesRegisteredHere();
    void objectsRegisteredUnderAnotherName();
    void unknownNamesGiveNull();
    void registeringTwiceKeepsTheLastFactory();
    void classNameOfXmlDatas_data();
    void classNameOfXmlDatas();
    void newInstanceFromXmlData();
    void newInstanceFromXmlDataWithoutClass();
    void newInstanceFromXmlDataUnreadable();
};

void TestMObjectRegistry::everyNameCreatesItsClass()
{
    const QStringList names = MObject::registeredClassNames();
    QVERIFY(!names.isEmpty());
    for (const QString &name : names) {
        std::unique_ptr<MObject> object(MObject::newInstance(name));
        QVERIFY2(object, qPrintable(name));
        // A registered factory must return an object without parent: the caller, here the
        // unique_ptr, is its sole owner.
        QVERIFY2(!object->parent(), qPrintable(name));
        // Board has no entry, so "Board" itself is expected; for Gadget the map gives
        // "Gadget_MObject".
        const QString expected = otherClassNames().value(name, name);
        QCOMPARE(QString::fromUtf8(object->classNameLowLevel()), expected);
        // Cloning and list reading work for the class.
        if (expected == name) {
            // clone() needs a factory under the object's own class name, so a name like Gadget,
            // whose object has another class name, is left out here.
            std::unique_ptr<MObject> clone(object->clone());
            QVERIFY2(clone && clone->equals(object.get()), qPrintable(name));
        }
    }
}

void TestMObjectRegistry::namesRegisteredHere()
{
    const QStringList names = MObject::registeredClassNames();
    QVERIFY(names.contains(QStringLiteral("MObjectListSerializer")));
    QVERIFY(names.contains(QStringLiteral("Board")));
    QVERIFY(names.contains(QStringLiteral("Gadget")));
    // The class behind Gadget is not itself a registry name; the failing clone in the next slot
    // depends on that.
    QVERIFY(!names.contains(QStringLiteral("Gadget_MObject")));
    QVERIFY(!names.contains(QStringLiteral("LooseTile")));
}

void TestMObjectRegistry::objectsRegisteredUnderAnotherName()
{
    std::unique_ptr<MObject> object(MObject::newInstance(QStringLiteral("Gadget")));
    auto *gadget = qobject_cast<Gadget_MObject *>(object.get());
    QVERIFY(gadget);
    gadget->label = QStringLiteral("g");

    // No factory under its own class name: cloning fails and logs.
    LogCapture log;
    QVERIFY(!gadget->clone());
    QCOMPARE(log.texts(LogProgrammingError),
             QStringList{QStringLiteral("MObject clone==null : ajouter macros instanciation dynamique Gadget_MObject")});
    const QString dump = QStringLiteral("<dump class=\"Gadget_MObject\"/>");
    // Messages must be announced before the call that logs them, and the slot fails if one does
    // not come: first the reason, then the text that was given.
    QTest::ignoreMessage(QtWarningMsg, "DEV : MObject::newInstanceFromXmlData \n can't create newObjInstance of Gadget_MObject");
    QTest::ignoreMessage(QtWarningMsg, qPrintable(dump));
    QVERIFY(!MObject::newInstanceFromXmlData(dump));
}

void TestMObjectRegistry::unknownNamesGiveNull()
{
    // Kept to show that a failed lookup adds nothing: a map read through an inserting operator[]
    // would leave the asked names in the list.
    const QStringList before = MObject::registeredClassNames();
    QVERIFY(!MObject::newInstance(QStringLiteral("LooseTile")));
    QVERIFY(!MObject::newInstance(QString()));
    QVERIFY(!MObject::newInstance(QStringLiteral("tile"))); // case counts
    QCOMPARE(MObject::registeredClassNames(), before);
}

// If the Swatch factory were still in place, the cast to Tile would give null. The count of 1
// shows that registering calls no factory and that newInstance calls the current one once. The
// name is not removed afterwards, hence its entry in otherClassNames().
void TestMObjectRegistry::registeringTwiceKeepsTheLastFactory()
{
    QVERIFY(MObject::initClassId("ReplacedTile", &countingTileFactory));
    QVERIFY(MObject::initClassId("ReplacedTile", []() -> MObject * { return new Swatch; }));
    QVERIFY(MObject::initClassId("ReplacedTile", &countingTileFactory));
    std::unique_ptr<MObject> object(MObject::newInstance(QStringLiteral("ReplacedTile")));
    QVERIFY(qobject_cast<Tile *>(object.get()));
    QCOMPARE(sReplacedFactoryCalls, 1);
}

// Fills the table for classNameOfXmlDatas(), which Qt Test pairs with it by the _data suffix and
// runs once per row.
void TestMObjectRegistry::classNameOfXmlDatas_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QString>("className");
    QTest::addColumn<bool>("warns");

    QTest::newRow("dump") << "<?xml version=\"1.0\"?><dump class=\"Board\"><title val=\"x\"/></dump>" << "Board"
                          << false;
    // Readable XML without a class attribute is no error: an empty name and no warning. The two
    // rows after it cannot be parsed and give the empty name with warnings.
    QTest::newRow("root without class") << "<dump><title val=\"x\"/></dump>" << "" << false;
    QTest::newRow("not XML") << "class=\"Board\"" << "" << true;
    QTest::newRow("empty text") << "" << "" << true;
}

void TestMObjectRegistry::classNameOfXmlDatas()
{
    QFETCH(QString, xml);
    QFETCH(QString, className);
    QFETCH(bool, warns);

    if (warns) {
        // The parser's wording is left open, but some text must follow "errorMsg=". The second
        // message is the input itself, so the "empty text" row expects an empty one.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^DEV : MObject::classNameOfXmlDatas errorMsg=.+")));
        QTest::ignoreMessage(QtWarningMsg, qPrintable(xml));
    }
    QCOMPARE(MObject::classNameOfXmlDatas(xml), className);
}

void TestMObjectRegistry::newInstanceFromXmlData()
{
    Board board;
    board.setIdentifier(QStringLiteral("b"));
    board.title = QStringLiteral("dumped");
    board.tiles.append(new WideTile(QStringLiteral("w")));
    QObject context;
    // Set on the source only: the object read back must have the same members but neither this
    // context nor a parent.
    board.setGlobalContext(&context);

    std::unique_ptr<MObject> object(MObject::newInstanceFromXmlData(board.toString(QStringLiteral("dump"))));
    auto *read = qobject_cast<Board *>(object.get());
    QVERIFY(read);
    QVERIFY(read->equals(&board));
    QVERIFY(!read->parent());
    QVERIFY(!read->globalContext(true));
}

void TestMObjectRegistry::newInstanceFromXmlDataWithoutClass()
{
    const QString xml = QStringLiteral("<dump><title val=\"x\"/></dump>");
    QTest::ignoreMessage(QtWarningMsg,
                         "DEV : MObject::newInstanceFromXmlData \n newInstanceFromXmlData must be given a "
                         "string that holds the class name !!");
    // The lookup still goes on with the empty name, so this message ends right after "of ".
    QTest::ignoreMessage(QtWarningMsg, "DEV : MObject::newInstanceFromXmlData \n can't create newObjInstance of ");
    QTest::ignoreMessage(QtWarningMsg, qPrintable(xml));
    QVERIFY(!MObject::newInstanceFromXmlData(xml));
}

void TestMObjectRegistry::newInstanceFromXmlDataUnreadable()
{
    // Named by its class but not a dump: warned about, returned with its constructor's values.
    const QString xml = QStringLiteral("<ROOT_MOBJECT class=\"Tile\"><caption val=\"not read\"/></ROOT_MOBJECT>");
    QTest::ignoreMessage(QtWarningMsg, "DEV : MObject::newInstanceFromXmlData \n can't read :");
    QTest::ignoreMessage(QtWarningMsg, qPrintable(xml));
    QTest::ignoreMessage(QtWarningMsg, "ERROR=No root element node or nodeName mismatch");
    std::unique_ptr<MObject> object(MObject::newInstanceFromXmlData(xml));
    auto *tile = qobject_cast<Tile *>(object.get());
    QVERIFY(tile);
    // The object is not null although reading failed, so a caller can't tell from the pointer
    // alone; the caption in the text never reached it.
    QVERIFY(tile->caption.isEmpty());
}

// Runs on a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestMObjectRegistry)
#include "tst_mobjectregistry.moc"
