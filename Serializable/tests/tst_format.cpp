/*
 * Tests the text that serializable objects write and read, and the XmlDocument tree that reading
 * is built on. The first part sends single values, whole objects and smart lists through
 * toString() and fromString() and looks at the text, the members, the log and the number of living
 * notes. The second part feeds XML, whole or damaged, to XmlDocument and holds the result against
 * QDomDocument or QXmlStreamReader. Many expectations depend on the build under test, which
 * isModelcore() tells apart. Tables of rows drive most tests, so a new case is mostly a new row.
 */
#include "Serializable/SContext.h"
#include "Serializable/SerializableBuild.h"
#include "Serializable/SExplorer.h"
#include "Serializable/XmlDocument.h"
#include "TestObjects.h"
#include "testsupport/LogCapture.h"
#include "testsupport/TestSupport.h"

#include <QColor>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QDomDocument>
#include <QPolygon>
#include <QRect>
#include <QTemporaryDir>
#include <QUrl>
#include <QXmlStreamReader>
#include <QtTest>

#include <functional>
#include <limits>
#include <memory>

// One member of the kind named by the test row, under the key "m".
class Holder : public Serializable
{
public:
    // The kind must be one that forKind() knows, and the value must convert to its type, as sync()
    // unpacks it that way.
    Holder(const QString &kind, const QVariant &value)
        : Serializable(false)
        , kind(kind)
        , value(value)
    {
    }

    void sync() override;

    // Picks the C++ type in forKind().
    QString kind;
    // Carries the member between passes: sync() takes it out and puts back what the pass left.
    QVariant value;
};

namespace {

// Calls f with a default value of the member type that the kind names.
template<typename F>
auto forKind(const QString &kind, F &&f)
{
    // The branches call f with different types, so f has to be a generic lambda, and it must
    // return the same type for all of them, or the one return type of this function cannot be
    // deduced.
    if (kind == QLatin1String("int")) return f(int());
    if (kind == QLatin1String("double")) return f(double());
    if (kind == QLatin1String("string")) return f(QString());
    if (kind == QLatin1String("ints")) return f(QList<int>());
    if (kind == QLatin1String("strings")) return f(QList<QString>());
    if (kind == QLatin1String("bytes")) return f(QByteArray());
    if (kind == QLatin1String("color")) return f(QColor());
    if (kind == QLatin1String("date")) return f(QDate());
    if (kind == QLatin1String("datetime")) return f(QDateTime());
    if (kind == QLatin1String("point")) return f(QPoint());
    if (kind == QLatin1String("pointf")) return f(QPointF());
    if (kind == QLatin1String("polygon")) return f(QPolygon());
    if (kind == QLatin1String("rect")) return f(QRect());
    if (kind == QLatin1String("size")) return f(QSize());
    if (kind == QLatin1String("sizef")) return f(QSizeF());
    if (kind == QLatin1String("url")) return f(QUrl());
    if (kind == QLatin1String("int64")) return f(qint64());
    if (kind == QLatin1String("uint64")) return f(quint64());
    // The last kind is reached by elimination. A new kind needs a line of its own above, else this
    // assertion stops the test.
    Q_ASSERT(kind == QLatin1String("bool"));
    return f(bool());
}

bool sameValue(const QString &kind, const QVariant &a, const QVariant &b)
{
    // Both variants are unpacked to the type of the kind and compared with that type's own
    // operator, so a variant that holds a convertible type does not count as different.
    return forKind(kind, [&](auto tag) {
        using T = decltype(tag);
        return a.value<T>() == b.value<T>();
    });
}

QString describe(const QVariant &value)
{
    QString text;
    // The temporary QDebug ends with this statement, so everything it holds back has reached text
    // before the return.
    QDebug(&text) << value;
    return text;
}

bool isModelcore()
{
    return SerializableBuild::hasObjectModel();
}

// The text is parsed with QDomDocument, so that a check of what was written does not lean on the
// reader under test. A missing child gives a null element and thus an empty text, the same as an
// empty val.
QString childVal(const QString &xml, const QString &key)
{
    QDomDocument document;
    document.setContent(xml);
    return document.documentElement().firstChildElement(key).attribute(QStringLiteral("val"));
}

// For types that QVariant has no constructor for, such as a QList of int.
template<typename T>
QVariant v(const T &value)
{
    return QVariant::fromValue(value);
}

} // namespace

void Holder::sync()
{
    forKind(kind, [this](auto tag) {
        using T = decltype(tag);
        // One body serves both directions: a writing pass leaves member as it was, a reading pass
        // changes it, and in both cases it goes back into value. The local copy is needed because
        // the pass wants a variable of the real type, not a variant.
        T member = value.value<T>();
        context()->sync(QStringLiteral("m"), member);
        value = QVariant::fromValue(member);
        return true;
    });
}

// Records what an object sees of its pass while the pass runs.
class Probe : public Serializable
{
public:
    explicit Probe(int version = 1)
        : Serializable(false)
    {
        setVersion(version);
    }

    void sync() override
    {
        // These queries give their answer only while a pass runs, so they are stored here for the
        // test to look at afterwards. Each pass overwrites all three.
        writing = isWritingMode();
        reading = isReadingMode();
        olderThan2 = readingObjectWithVersionLowerThan(2);
    }

    bool writing = false;
    bool reading = false;
    bool olderThan2 = false;
};

// Collects the objects an explore pass reaches, in order.
class Collector : public SExplorer
{
public:
    void handle(Serializable *object) override { reached << object; }
    QList<Serializable *> reached;
};

// The slots run in the order of their declaration. One whose name ends in _data fills a table for
// the slot it is named after, which then runs once for each row and fetches the columns by name.
class TestFormat : public QObject
{
    Q_OBJECT
private slots:
    void writtenText_data();
    void writtenText();
    void readText_data();
    void readText();
    void documentLayoutAndRoundTrip();
    void versionAndUidAttributes();
    void modeQueriesOnlyDuringPass();
    void tolerantReading();
    void failedSaveIsLoggedWithItsReason_data();
    void failedSaveIsLoggedWithItsReason();
    void smartListReadSkipsUnknownAndForeignClasses();
    void smartListWriteSkipsNonPolyItems();
    void smartListOwnership();
    void smartListAppendNewList();
    void exploreReachesEveryObjectInOrder();
    void xmlDocumentReadsWhatQDomReads_data();
    void xmlDocumentReadsWhatQDomReads();
    void xmlDocumentReadsTheTreeFilesAsQDom();
    void xmlDocumentRefusesDamageThatQDomLetsThrough_data();
    void xmlDocumentRefusesDamageThatQDomLetsThrough();
    void xmlDocumentRefusesWhatNoFileHolds_data();
    void xmlDocumentRefusesWhatNoFileHolds();
    void xmlDocumentReadsUpToTheMaximumDepth();
    void xmlDocumentReadsAttributeValues_data();
    void xmlDocumentReadsAttributeValues();
    void xmlDocumentRefusesLoneSurrogates_data();
    void xmlDocumentRefusesLoneSurrogates();
    void xmlDocumentCopiesABoundedDom();
    void xmlDocumentReadsBytesAsTheStreamReader_data();
    void xmlDocumentReadsBytesAsTheStreamReader();
    void xmlDocumentKeepsNoViewOfBorrowedBytes();
};

namespace {

// Expected text in both builds, or per build when they differ.
void addRow(const char *name, const QString &kind, const QVariant &value, const QString &text,
            const QVariant &readBack = QVariant())
{
    // An invalid variant means that the value comes back as it was. A null date or a null string
    // is still a valid variant, so it can be given as readBack; a row whose text loses something
    // has to give it.
    QTest::newRow(name) << kind << value << text << (readBack.isValid() ? readBack : value);
}

void addBuildRow(const char *name, const QString &kind, const QVariant &value, const QString &serializableText,
                 const QString &modelcoreText)
{
    addRow(name, kind, value, isModelcore() ? modelcoreText : serializableText);
}

} // namespace

void TestFormat::writtenText_data()
{
    // The names and types of the columns must agree with the QFETCH lines of the test, and
    // addRow() must fill them in this order.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariant>("readBack");

    addRow("int", "int", 42, "42");
    addRow("int negative", "int", -7, "-7");
    addRow("double tenth", "double", 0.1, "0.1");
    // This sum is not the double nearest to 0.3: it takes seventeen digits to read back the same
    // number, so a writer that rounds to fewer fails here.
    addRow("double keeps every digit", "double", 0.1 + 0.2, "0.30000000000000004");
    addRow("double third", "double", 1.0 / 3, "0.3333333333333333");
    addRow("double pi", "double", 3.14159265358979, "3.14159265358979");
    addRow("double whole", "double", 800.0, "800");
    addRow("double huge", "double", 1e300, "1e+300");
    addRow("string with markup", "string", QStringLiteral("a \"b\" <c> & 'd'\té"),
           QStringLiteral("a \"b\" <c> & 'd'\té"));
    addRow("string with line breaks and tab", "string", QStringLiteral("a\nb\r\nc\td  e"),
           QStringLiteral("a\nb\r\nc\td  e"));
    addRow("string beyond the basic plane", "string", QStringLiteral("\U0001F600 ok"), QStringLiteral("\U0001F600 ok"));
    addRow("string empty", "string", QString(), QString());
    addRow("ints", "ints", v(QList<int>{1, -2, 3}), "[1,-2,3]");
    addRow("ints empty", "ints", v(QList<int>()), "");
    // The comma separates items, so one inside an item is written as &sep: "a,b" and "c" become
    // [a&sepb,c], not a list of three.
    addRow("strings with comma", "strings", v(QList<QString>{"a,b", "c"}), "[a&sepb,c]");
    addRow("strings empty", "strings", v(QList<QString>()), "");
    // One empty text and no text at all are both written as an empty val, so the list of one comes
    // back as an empty list.
    addRow("strings one empty text", "strings", v(QList<QString>{""}), "", v(QList<QString>()));
    addRow("strings one text of a dropped character", "strings", v(QList<QString>{"\u0001"}), "",
           v(QList<QString>()));
    addRow("strings leading empty text", "strings", v(QList<QString>{"", "x"}), "[,x]");
    // U+0001 is no XML character and is dropped in writing, which leaves an empty text. Before a
    // second item that text keeps its place, as the comma still marks it.
    addRow("strings leading text of a dropped character", "strings", v(QList<QString>{"\u0001", "x"}), "[,x]",
           v(QList<QString>{"", "x"}));
    // U+000B and, in the next row, U+000C are replaced by a blank instead of being dropped, so the
    // words on both sides stay apart, but the original character does not come back.
    addRow("strings item of U+000B", "strings", v(QList<QString>{"a\u000Bb", "c"}), "[a b,c]",
           v(QList<QString>{"a b", "c"}));
    addRow("strings item of U+000C", "strings", v(QList<QString>{"a", "b\u000Cc"}), "[a,b c]",
           v(QList<QString>{"a", "b c"}));
    // The length is given because the first byte is zero and would end the text at once. The bytes
    // are written in Base64, three of them as four characters: 00 ff 20 gives AP8g.
    addRow("bytes", "bytes", QByteArray("\x00\xff abc", 6), "AP8gYWJj");
    // The alpha comes first: 128 is 80 in hexadecimal, before ff0000. An opaque colour is written
    // without that part, as the next row shows.
    addRow("color with alpha", "color", QColor(255, 0, 0, 128), "#80ff0000");
    addRow("color opaque", "color", QColor(0, 128, 255), "#0080ff");
    addRow("color invalid", "color", QColor(), "");
    addRow("date", "date", QDate(2024, 2, 29), "2024-02-29");
    addRow("date null", "date", QDate(), "");
    addRow("datetime utc", "datetime", QDateTime(QDate(2024, 2, 29), QTime(13, 14, 15, 678), Qt::UTC),
           "2024-02-29T13:14:15.678Z");
    addRow("url", "url", QUrl("https://example.org/a b?x=1&y=2"), "https://example.org/a b?x=1&y=2");
    addRow("int64 minimum", "int64", std::numeric_limits<qint64>::min(), "-9223372036854775808");
    // This number has no exact double: a detour through one would give 18446744073709551616.
    addRow("uint64 maximum", "uint64", std::numeric_limits<quint64>::max(), "18446744073709551615");
    addRow("bool true", "bool", true, "true");
    addRow("bool false", "bool", false, "false");
    // The points are written as one flat list of coordinates, x before y, in both builds.
    addRow("polygon", "polygon", QPolygon(QVector<QPoint>{QPoint(1, 2), QPoint(3, -4)}), "[1,2,3,-4]");
    addRow("polygon empty", "polygon", QPolygon(), "");
    // From here on the builds write different texts, and the row takes the one of the build under
    // test.
    addBuildRow("point", "point", QPoint(1, -2), "[1,-2]", "(1 -2)");
    addBuildRow("pointf", "pointf", QPointF(0.5, 2.25), "[0.5,2.25]", "(0.5 2.25)");
    addBuildRow("pointf keeps every digit", "pointf", QPointF(0.1, 1.0 / 3), "[0.1,0.3333333333333333]",
           "(0.1 0.3333333333333333)");
    addBuildRow("rect", "rect", QRect(1, 2, 30, 40), "[1,2,30,40]", "(1 2 30 40)");
    addBuildRow("size", "size", QSize(30, 40), "[30,40]", "(30 40)");
    addBuildRow("sizef", "sizef", QSizeF(1.5, 2.5), "[1.5,2.5]", "(1.5 2.5)");
}

void TestFormat::writtenText()
{
    QFETCH(QString, kind);
    QFETCH(QVariant, value);
    QFETCH(QString, text);
    QFETCH(QVariant, readBack);

    Holder writer(kind, value);
    const QString xml = writer.toString();
    QCOMPARE(childVal(xml, QStringLiteral("m")), text);

    // The reader starts from the default value of the kind, not from the written one, so a member
    // that reading left alone is not mistaken for one read back.
    Holder reader(kind, forKind(kind, [](auto tag) { return QVariant::fromValue(tag); }));
    QVERIFY(reader.fromString(xml));
    QVERIFY2(sameValue(kind, reader.value, readBack),
             qPrintable(describe(reader.value) + QStringLiteral(" != ") + describe(readBack)));
    // What is read back writes as its original.
    QCOMPARE(childVal(reader.toString(), QStringLiteral("m")), text);
}

void TestFormat::readText_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QVariant>("initial");
    QTest::addColumn<QString>("memberXml");
    QTest::addColumn<QVariant>("expected");

    auto row = [](const char *name, const QString &kind, const QVariant &initial, const QString &xml,
                  const QVariant &expected) { QTest::newRow(name) << kind << initial << xml << expected; };
    // The text goes into the markup as it stands, so a row that needs an ampersand has to write
    // the reference itself.
    auto val = [](const QString &text) { return QStringLiteral("<m val=\"%1\"/>").arg(text); };

    // The initial values are mostly not the default of their type, which tells a value that was
    // kept from one that was read as nothing: here 5 stays 5, while the text "abc" further down
    // gives 0.
    row("missing element keeps the value", "int", 5, "", 5);
    row("element without val keeps the value", "string", "kept", "<m/>", "kept");
    // Two elements of one key: the later one is passed over, so the result is 1 and not 2.
    row("first element of the key is read", "int", 5, val("1") + val("2"), 1);
    row("int not a number", "int", 5, val("abc"), 0);
    row("double not a number", "double", 2.5, val("x"), 0.0);
    row("double of six digits", "double", 0.0, val("3.14159"), 3.14159);
    // An empty text says nothing about a flag, so the flag stays. For a list the same empty text
    // means no items, and the old ones go.
    row("bool empty keeps the value", "bool", true, val(""), true);
    row("bool TRUE", "bool", false, val("TRUE"), true);
    row("bool True", "bool", false, val("True"), true);
    row("bool 1", "bool", false, val("1"), true);
    row("bool yes", "bool", true, val("yes"), false);
    row("bool 0", "bool", true, val("0"), false);
    row("ints [] empties", "ints", v(QList<int>{1, 2}), val("[]"), v(QList<int>()));
    row("ints empty text empties", "ints", v(QList<int>{1, 2}), val(""), v(QList<int>()));
    // The place between two commas is an item of its own: 0 in a list of numbers, the empty text
    // in a list of strings.
    row("ints empty part", "ints", v(QList<int>{}), val("[1,,3]"), v(QList<int>{1, 0, 3}));
    row("strings &sep and empty part", "strings", v(QList<QString>()), val("[a&amp;sepb,,c]"),
        v(QList<QString>{"a,b", "", "c"}));
    // The numbers are taken in pairs: 1 and 2 make a point, and the 3 has no partner. The old
    // point (9, 9) is gone, as the list is replaced and not added to.
    row("polygon drops unpaired number", "polygon", QPolygon(QVector<QPoint>{QPoint(9, 9)}), val("[1,2,3]"),
        QPolygon(QVector<QPoint>{QPoint(1, 2)}));
    row("color not a colour", "color", QColor(Qt::red), val("nonsense"), QColor());
    row("color without alpha is opaque", "color", QColor(), val("#ff0000"), QColor(255, 0, 0));
    row("date not a date", "date", QDate(2020, 1, 1), val("2024-13-01"), QDate());
    row("int64 not a number", "int64", qint64(5), val("x"), qint64(0));
    row("uint64 negative", "uint64", quint64(5), val("-1"), quint64(0));
    // Plain numbers and flags are read straight from the file's bytes, the others as text:
    // both ways give the same values.
    row("int of leading zeros", "int", 5, val("007"), 7);
    row("int negative", "int", 5, val("-120"), -120);
    // Any nine digits fit an int of 32 bits, ten need not, so this row and the next stand on
    // either side of the length where an overflow becomes possible.
    row("int of nine digits", "int", 5, val("999999999"), 999999999);
    row("int of ten digits", "int", 5, val("1000000000"), 1000000000);
    row("int with a plus", "int", 5, val("+12"), 12);
    row("int of a minus alone", "int", 5, val("-"), 0);
    row("int with a decimal point", "int", 5, val("1.5"), 0);
    row("double whole", "double", 0.5, val("800"), 800.0);
    row("double negative whole", "double", 0.5, val("-3"), -3.0);
    row("bool tRuE", "bool", false, val("tRuE"), true);
    row("bool true and more", "bool", true, val("truex"), false);
    row("bool 11", "bool", true, val("11"), false);
    // The reference stands for the letter t, so the value has to be decoded first and the file's
    // bytes cannot be compared directly.
    row("bool true after a reference", "bool", false, val("&#116;rue"), true);

    // Each build reads its own form and leaves the value alone when the text is in the form of the
    // other. The number of parts decides: with too few or too many, nothing is changed.
    if (isModelcore()) {
        row("point", "point", QPoint(5, 5), val("(7 8)"), QPoint(7, 8));
        // The closing parenthesis may be missing: both numbers still count in full, so the 0 of 20
        // must not be cut off in its place.
        row("point without closing parenthesis", "point", QPoint(5, 5), val("(10 20"), QPoint(10, 20));
        row("point of one part keeps the value", "point", QPoint(5, 5), val("(10)"), QPoint(5, 5));
        row("point of three parts keeps the value", "point", QPoint(5, 5), val("(1 2 3)"), QPoint(5, 5));
        row("point empty text keeps the value", "point", QPoint(5, 5), val(""), QPoint(5, 5));
        row("point in list form keeps the value", "point", QPoint(5, 5), val("[1,2]"), QPoint(5, 5));
        row("rect of three parts keeps the value", "rect", QRect(1, 1, 1, 1), val("(1 2 30)"), QRect(1, 1, 1, 1));
        row("sizef of six digits", "sizef", QSizeF(), val("(0.333333 2)"), QSizeF(0.333333, 2));
        row("size", "size", QSize(), val("(3 4)"), QSize(3, 4));
        row("size negative", "size", QSize(), val("(-1 -1)"), QSize(-1, -1));
        // What stands in the place of the opening parenthesis does not matter, so the x is dropped
        // and 3 is read.
        row("size without opening parenthesis", "size", QSize(), val("x3 4)"), QSize(3, 4));
        // Each blank separates, so two in a row enclose an empty part. That makes three parts, and
        // the size stays (5, 5); the trailing blank below does the same.
        row("size of two blanks", "size", QSize(5, 5), val("(3  4)"), QSize(5, 5));
        // With the right number of parts the size is replaced, even when a part is no whole
        // number: 3.5 gives 0 and 4 is still read.
        row("size of decimals", "size", QSize(5, 5), val("(3.5 4)"), QSize(0, 4));
        row("size of a trailing blank", "size", QSize(5, 5), val("(3 4 )"), QSize(5, 5));
    } else {
        row("point", "point", QPoint(5, 5), val("[7,8]"), QPoint(7, 8));
        row("point of three items keeps the value", "point", QPoint(5, 5), val("[1,2,3]"), QPoint(5, 5));
        row("point in parenthesis form keeps the value", "point", QPoint(5, 5), val("(1 2)"), QPoint(5, 5));
        row("rect of three items keeps the value", "rect", QRect(1, 1, 1, 1), val("[1,2,30]"), QRect(1, 1, 1, 1));
        // Two items are the right number, so the point is replaced, and items that are no numbers
        // give 0.
        row("pointf items not numbers", "pointf", QPointF(5, 5), val("[a,b]"), QPointF(0, 0));
        row("size", "size", QSize(), val("[3,4]"), QSize(3, 4));
    }
}

void TestFormat::readText()
{
    QFETCH(QString, kind);
    QFETCH(QVariant, initial);
    QFETCH(QString, memberXml);
    QFETCH(QVariant, expected);

    Holder holder(kind, initial);
    // Reading succeeds in all rows, also where the member's text makes no sense: a bad value is
    // not an error of the document. An empty memberXml leaves an element without children.
    QVERIFY(holder.fromString(QStringLiteral("<Holder>%1</Holder>").arg(memberXml)));
    QVERIFY2(sameValue(kind, holder.value, expected),
             qPrintable(describe(holder.value) + QStringLiteral(" != ") + describe(expected)));
}

void TestFormat::documentLayoutAndRoundTrip()
{
    Notebook notebook;
    // The uids are set by hand so that the expected text below can name them.
    notebook.forceUID("nb");
    notebook.title = "Recipes";
    notebook.cover = Note("Cover", 1);
    // Set after the assignment above, so it does not matter what that does to the uid.
    notebook.cover.forceUID("c");
    notebook.label.text = "blue";
    notebook.pages << Note("First", 2);
    notebook.pages[0].forceUID("p1");
    notebook.pinned.append(new Note("Pinned", 3));
    notebook.pinned[0]->forceUID("n1");
    notebook.pinned.append(new Reminder("Buy", QDate(2024, 3, 1)));
    notebook.pinned[1]->forceUID("r1");

    const QString expected = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<Notebook id=\"nb\" v=\"2\">\n"
        "    <title val=\"Recipes\"/>\n"
        "    <cover id=\"c\">\n"
        "        <text val=\"Cover\"/>\n"
        "        <rank val=\"1\"/>\n"
        "    </cover>\n"
        "    <label>\n"
        "        <text val=\"blue\"/>\n"
        "    </label>\n"
        "    <pages type=\"List[Note]\">\n"
        "        <ITEM id=\"p1\">\n"
        "            <text val=\"First\"/>\n"
        "            <rank val=\"2\"/>\n"
        "        </ITEM>\n"
        "    </pages>\n"
        "    <pinned type=\"SmartList[Note*]\">\n"
        "        <ITEM class=\"Note\" id=\"n1\">\n"
        "            <text val=\"Pinned\"/>\n"
        "            <rank val=\"3\"/>\n"
        "        </ITEM>\n"
        "        <ITEM class=\"Reminder\" id=\"r1\">\n"
        "            <text val=\"Buy\"/>\n"
        "            <rank val=\"0\"/>\n"
        "            <due val=\"2024-03-01\"/>\n"
        "        </ITEM>\n"
        "    </pinned>\n"
        "</Notebook>");
    QCOMPARE(notebook.toString(), expected);
    QCOMPARE(notebook.toString("BOOK").section('\n', 1, 1), QStringLiteral("<BOOK id=\"nb\" v=\"2\">"));

    Notebook read;
    QVERIFY(read.fromString(expected));
    QCOMPARE(read.toString(), expected);
    QCOMPARE(read.readVersion(), 2);
    QCOMPARE(read.getUID(), QStringLiteral("nb"));
    QCOMPARE(read.pages.size(), 1);
    QCOMPARE(read.pinned.size(), 2);
    // The list is declared for notes, but an item has to become the class that its class attribute
    // names. As a plain Note it would have no due date to read.
    auto *reminder = dynamic_cast<Reminder *>(read.pinned.at(1));
    QVERIFY(reminder);
    QCOMPARE(reminder->due, QDate(2024, 3, 1));
    for (Note *note : qAsConst(read.pinned)) {
        // The cast gives the address of the base part of the list, which is what an item holds;
        // the two sides would otherwise have different types.
        QCOMPARE(note->smartListParent(), static_cast<SmartListBase *>(&read.pinned));
        QVERIFY(note->hasValidSmartListParent());
    }
    QVERIFY(read.equals(notebook));
}

void TestFormat::versionAndUidAttributes()
{
    Probe version1;
    const QString text1 = version1.toString();
    // Version 1 is not written, and neither is a uid for an object that was constructed without
    // uids.
    QVERIFY(!text1.contains(" v=\""));
    QVERIFY(!text1.contains(" id=\""));
    Probe version3(3);
    QVERIFY(version3.toString().contains("<Probe v=\"3\"/>"));

    Probe reader(3);
    QVERIFY(reader.fromString("<Probe id=\"given\"/>"));
    // A text without a v attribute counts as version 1. readVersion() is the version of the text,
    // while version() stays the 3 that the object itself has.
    QCOMPARE(reader.readVersion(), 1);
    QVERIFY(reader.reading);
    QVERIFY(reader.olderThan2);
    QCOMPARE(reader.version(), 3);
    // An object without uids takes a read id but still writes none.
    QCOMPARE(reader.getUID(), QStringLiteral("given"));
    QVERIFY(!reader.hasUID());
    QVERIFY(!reader.toString().contains("given"));

    QVERIFY(reader.fromString("<Probe v=\"2\"/>"));
    // The version follows the text read last, and the query is strict: 2 is not lower than 2.
    QCOMPARE(reader.readVersion(), 2);
    QVERIFY(!reader.olderThan2);

    // An empty id keeps the uid.
    Note note;
    const QString uid = note.getUID();
    QVERIFY(note.fromString("<Note id=\"\"/>"));
    QCOMPARE(note.getUID(), uid);
}

void TestFormat::modeQueriesOnlyDuringPass()
{
    Probe probe;
    probe.toString();
    // The fields hold what sync() saw during the pass; the direct calls below ask an object whose
    // pass is over, and all of them must say no.
    QVERIFY(probe.writing);
    QVERIFY(!probe.reading);
    QVERIFY(!probe.isWritingMode());
    QVERIFY(!probe.isReadingMode());
    QVERIFY(!probe.readingObjectWithVersionLowerThan(2));

    QVERIFY(probe.fromString("<Probe/>"));
    QVERIFY(probe.reading);
    QVERIFY(!probe.writing);
    QVERIFY(!probe.isReadingMode());
}

void TestFormat::tolerantReading()
{
    Notebook notebook;
    notebook.cover = Note("kept", 4);
    notebook.pages << Note("old page");
    notebook.pinned.append(new Note("old pin"));
    // Three notes belong to the notebook here: the cover, one page and one pin. Reading replaces
    // the page by another and deletes the pin, so two are left.
    const int liveBefore = Note::live;

    // No cover, no lists, an unknown element and text and comments among the items.
    QVERIFY(notebook.fromString("<Other><title val=\"T\"/><unknown val=\"1\"/>"
                                "<pages>text<!-- c --><ITEM><text val=\"p\"/></ITEM></pages></Other>"));
    // The root is called Other and is read all the same: its name is not compared with the class.
    QCOMPARE(notebook.title, QStringLiteral("T"));
    // A missing object keeps its content, while a missing list is emptied: the cover stays as it
    // was and the pin goes.
    QCOMPARE(notebook.cover.text, QStringLiteral("kept"));
    QCOMPARE(notebook.cover.rank, 4);
    QCOMPARE(notebook.pages.size(), 1);
    QCOMPARE(notebook.pages.at(0).text, QStringLiteral("p"));
    QVERIFY(notebook.pinned.isEmpty());
    QCOMPARE(Note::live, liveBefore - 1);

    QVERIFY(notebook.fromString("<Notebook/>"));
    QVERIFY(notebook.pages.isEmpty());

    // Not XML: false and nothing changes.
    notebook.title = "unchanged";
    QVERIFY(!notebook.fromString("title=broken"));
    QCOMPARE(notebook.title, QStringLiteral("unchanged"));
}

void TestFormat::failedSaveIsLoggedWithItsReason_data()
{
    QTest::addColumn<QString>("relativePath");
    QTest::addColumn<QString>("reason");
    // The first reason is the system's own text for a path that leads through a plain file, so the
    // row expects a Unix system with English messages.
    QTest::newRow("folder under a file") << "plain-file/sub/settings.xml" << "Not a directory";
    QTest::newRow("folder in the file's place") << "a-folder.xml" << "Filename refers to a directory";
}

// A settings file that cannot be written is left as it is, and the log says which and why, once.
void TestFormat::failedSaveIsLoggedWithItsReason()
{
    QFETCH(QString, relativePath);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    // Both obstacles are made for each row: a file where the path needs a folder, and a folder
    // where it needs a file.
    QVERIFY(TestSupport::writeFile(dir.filePath(QStringLiteral("plain-file")), "x"));
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("a-folder.xml"))));
    const QString path = dir.filePath(relativePath);

    Settings settings;
    QString err;
    // Set up before save(), so that the line logged by the failure is among those captured.
    LogCapture capture;
    QVERIFY(!settings.save(path, &err));
    QVERIFY(!err.isEmpty());
    const QStringList lines = capture.texts(LogProjectFailure);
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().contains(path) && lines.first().contains(reason), qPrintable(lines.first()));
    // Neither obstacle may be cleared out of the way to make room for the new file.
    QCOMPARE(TestSupport::readFile(dir.filePath(QStringLiteral("plain-file"))), QByteArray("x"));
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("a-folder.xml"))).isDir());
}

void TestFormat::smartListReadSkipsUnknownAndForeignClasses()
{
    LogCapture capture;
    Notebook notebook;
    QVERIFY(notebook.fromString("<Notebook><pinned>"
                                "<ITEM class=\"Ghost\"><text val=\"g\"/></ITEM>"
                                "<ITEM class=\"Reminder\"><text val=\"r\"/></ITEM>"
                                "<ITEM class=\"Stranger\"><value val=\"1\"/></ITEM>"
                                "<ITEM><text val=\"no class\"/></ITEM>"
                                "</pinned></Notebook>"));
    // Of the four items only the Reminder is left. Ghost names no registered class, Stranger can
    // be created but does not fit a list of notes, and the last item names no class at all.
    QCOMPARE(notebook.pinned.size(), 1);
    QCOMPARE(notebook.pinned.at(0)->text, QStringLiteral("r"));
    QVERIFY(dynamic_cast<Reminder *>(notebook.pinned.at(0)));

    const QStringList lines = capture.texts(LogProgrammingError);
    // The lines come in the order of the items and hold the class name between blanks, so the item
    // without a class leaves two blanks at the start.
    QCOMPARE(lines, QStringList({" Ghost is not POLY_USE", " Stranger is not a Note*", "  is not POLY_USE"}));
}

void TestFormat::smartListWriteSkipsNonPolyItems()
{
    // A list of the base class can hold a Label, which is no Note and is not registered.
    class Mixed : public Serializable
    {
    public:
        Mixed() : Serializable(false) {}
        void sync() override { context()->sync(QStringLiteral("items"), items); }
        SmartList<Serializable *> items;
    };

    Mixed mixed;
    mixed.items.append(new Label("loose"));
    mixed.items.append(new Note("kept"));
    LogCapture capture;
    const QString text = mixed.toString();
    // A class that is not registered could not be created again from its name, so the item is left
    // out of the text and reported, and the items after it are still written.
    QVERIFY(!text.contains("loose"));
    QVERIFY(text.contains("<ITEM class=\"Note\""));
    QVERIFY(text.contains("type=\"SmartList[Serializable*]\""));
    QCOMPARE(capture.texts(LogProgrammingError), QStringList(" Label is not POLY_USE"));
}

void TestFormat::smartListOwnership()
{
    // Taken before the lists exist. The inner block ends before the last comparison, so that the
    // destructors of the lists have run by then.
    const int liveBefore = Note::live;
    {
        SmartList<Note *> first;
        SmartList<Note *> second;
        Note *a = new Note("a");
        Note *b = new Note("b");
        first.append(a);
        first.append(b);

        LogCapture capture;
        // The list deletes its items, so an item entered twice would be deleted twice. The second
        // append changes nothing and logs an error.
        first.append(a);
        QCOMPARE(first.size(), 2);
        QVERIFY(capture.contains("Attempt to add a duplicate to a smartlist", LogProgrammingError));

        // An item belongs to one list at a time: appending it here takes it out of first and makes
        // second its parent.
        second.append(a);
        // The cast to the plain list gives both sides of QCOMPARE the same type.
        QCOMPARE(static_cast<const QList<Note *> &>(first), QList<Note *>({b}));
        QCOMPARE(static_cast<const QList<Note *> &>(second), QList<Note *>({a}));
        QCOMPARE(a->smartListParent(), static_cast<SmartListBase *>(&second));

        // A copy of a member is no member: deleting it leaves the list alone.
        auto copy = std::make_unique<Note>(*b);
        QVERIFY(!copy->hasValidSmartListParent());
        copy.reset();
        QCOMPARE(first.size(), 1);

        // A member deleted elsewhere leaves its list.
        delete b;
        QVERIFY(first.isEmpty());

        second.append(new Note("c"));
        // Deletes a and c. As b was deleted by hand and its copy is gone, the count is back where
        // it began.
        second.clear();
        QVERIFY(second.isEmpty());
        QCOMPARE(Note::live, liveBefore);

        // These two are left in the list, so that its destructor has to delete them.
        first.append(new Note("d"));
        first.append(new Note("e"));
    }
    QCOMPARE(Note::live, liveBefore);
}

void TestFormat::smartListAppendNewList()
{
    Reminder reminder("r", QDate(2024, 5, 6));
    Note note("n", 9);
    class Unregistered : public Note
    {
    public:
        // The class inherits the answers of Note, which is registered. Both overrides together
        // make it look like a class that is not.
        QString classNameForInstMap() const override { return QStringLiteral("NOT_POLY_USE"); }
        bool isPolyUse() const override { return false; }
    } unregistered;

    SmartList<Note *> list;
    LogCapture capture;
    // The objects passed live on the stack, so the list has to hold copies: it deletes its items,
    // and these are not its own to delete.
    list.appendNewList({&reminder, &unregistered, &note});

    QCOMPARE(list.size(), 2);
    // The copy has to be made as the real class of the object. Copied as a Note, the reminder
    // would lose its due date.
    auto *copied = dynamic_cast<Reminder *>(list.at(0));
    QVERIFY(copied);
    QVERIFY(copied != &reminder);
    QCOMPARE(copied->text, QStringLiteral("r"));
    QCOMPARE(copied->due, QDate(2024, 5, 6));
    // The copy keeps the uid of its original, but only the copy belongs to the list.
    QCOMPARE(copied->getUID(), reminder.getUID());
    QVERIFY(copied->hasValidSmartListParent());
    QCOMPARE(list.at(1)->rank, 9);
    QVERIFY(!reminder.hasValidSmartListParent());
    QCOMPARE(capture.texts(LogProgrammingError).size(), 1);
    QVERIFY(capture.texts(LogProgrammingError).at(0).endsWith(" is not POLY_USE"));
}

void TestFormat::exploreReachesEveryObjectInOrder()
{
    Notebook notebook;
    notebook.pages << Note("p1") << Note("p2");
    notebook.pinned.append(new Note("n1"));
    notebook.pinned.append(new Reminder("r1"));

    Collector collector;
    collector.explore(&notebook);
    // The notebook comes before its members, and these follow in the order of Notebook::sync().
    // The title is a plain value and is not reached. Addresses are compared, so the pages met have
    // to be the items themselves and not copies.
    const QList<Serializable *> expected = {&notebook, &notebook.cover, &notebook.label, &notebook.pages[0],
                                            &notebook.pages[1], notebook.pinned.at(0), notebook.pinned.at(1)};
    QCOMPARE(collector.reached, expected);
    QCOMPARE(notebook.pages.at(0).text, QStringLiteral("p1"));
}

namespace {

// Every node under the element, one line each: elements with their attributes in name order,
// other nodes as "#".
void dumpTree(const XmlElement &element, int depth, QStringList &lines)
{
    // The depth becomes leading blanks, so the same nodes nested in another way give other lines.
    // Other nodes have no tag name and are not told apart by kind.
    if (!element.isElement()) {
        lines << QString(depth, QLatin1Char(' ')) + QLatin1Char('#');
        return;
    }
    lines << QString(depth, QLatin1Char(' ')) + element.tagName();
    for (XmlElement child = element.firstChild(); !child.isNull(); child = child.nextSibling())
        dumpTree(child, depth + 1, lines);
}

bool holdsLoneSurrogate(const QString &text)
{
    for (int i = 0; i < text.size(); ++i) {
        // A high surrogate followed by a low one is a single character, and the extra step passes
        // over its second half. The length is tested before the next place is read.
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (text.at(i).isSurrogate())
            return true;
    }
    return false;
}

// Reads the text both ways and compares: whether it reads, and the tree and attributes read.
void compareWithDom(const QByteArray &bytes, const QString &what)
{
    QDomDocument dom;
    const bool domRead = dom.setContent(bytes);
    XmlDocument light;
    QString message;
    const bool lightRead = light.setContent(bytes, &message);
    // The one difference allowed between the readers. It counts only when the DOM really holds a
    // lone surrogate, so a text refused for another reason still fails at the comparison below.
    if (domRead && !lightRead && holdsLoneSurrogate(dom.toString())) {
        // Damage that QDomDocument lets through.
        QVERIFY2(message.contains(QStringLiteral("lone surrogate")), qPrintable(what + QStringLiteral(": ") + message));
        return;
    }
    QVERIFY2(lightRead == domRead, qPrintable(what + QStringLiteral(": ") + message));
    if (!domRead) {
        QVERIFY2(!message.isEmpty(), qPrintable(what));
        return;
    }
    const XmlElement root = light.documentElement();
    QCOMPARE(root.tagName(), dom.documentElement().tagName());
    QStringList lightLines;
    dumpTree(root, 0, lightLines);
    // The DOM is copied into the same kind of tree, so that one dump serves both sides, and
    // fromDom() is tested along the way.
    const XmlDocument copied = XmlDocument::fromDom(dom.documentElement());
    QStringList domLines;
    dumpTree(copied.documentElement(), 0, domLines);
    QCOMPARE(lightLines, domLines);
    // Every attribute QDom reads, the light tree reads with the same value.
    std::function<void(const XmlElement &, const QDomElement &)> walk = [&](const XmlElement &mine,
                                                                         const QDomElement &theirs) {
        // The map need not keep the order of the document, so attributes are looked up by name and
        // not by position.
        const QDomNamedNodeMap map = theirs.attributes();
        for (int i = 0; i < map.count(); ++i) {
            const QDomAttr attribute = map.item(i).toAttr();
            // The default is a text that no row uses as a value, which tells a missing attribute
            // from an empty one.
            QCOMPARE(mine.attribute(attribute.name(), QStringLiteral("<none>")), attribute.value());
        }
        // Both chains of children are stepped together. The dumps were found equal above, so they
        // hold the same elements in the same order.
        XmlElement child = mine.firstChildElement();
        for (QDomElement domChild = theirs.firstChildElement(); !domChild.isNull();
             domChild = domChild.nextSiblingElement(), child = child.nextSiblingElement())
            walk(child, domChild);
    };
    walk(root, dom.documentElement());
}

} // namespace

void TestFormat::xmlDocumentReadsWhatQDomReads_data()
{
    // The rows give no expected result: what QDomDocument makes of the text is the answer, whether
    // it reads it or refuses it.
    QTest::addColumn<QByteArray>("xml");
    QTest::newRow("elements and values") << QByteArray("<r><a val=\"1\"/><b val='x &amp; y'><c/></b></r>");
    QTest::newRow("declaration and blanks") << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r>\n  <a val=\"\"/>\n</r>\n");
    // The byte e9 is a letter in ISO-8859-1 but not valid UTF-8 in this place, so the declared
    // encoding has to be heeded.
    QTest::newRow("other encoding") << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r a=\"\xe9t\xe9\"/>");
    QTest::newRow("byte-order mark") << QByteArray("\xef\xbb\xbf<r a=\"\xc3\xa9\"/>");
    QTest::newRow("references") << QByteArray("<r a=\"&lt;&gt;&quot;&apos;&#233;&#x41;&#10;\"/>");
    QTest::newRow("comments and text") << QByteArray("<!-- c --><r><!-- in -->text<a/> more </r><!-- after -->");
    QTest::newRow("text with a reference") << QByteArray("<r>a &amp; b<a/></r>");
    QTest::newRow("cdata") << QByteArray("<r><![CDATA[<x>]]><a/></r>");
    QTest::newRow("doctype") << QByteArray("<!DOCTYPE r><r/>");
    QTest::newRow("instruction") << QByteArray("<r><?pi x?><a/></r>");
    QTest::newRow("names with colon, dash and dot") << QByteArray("<a:r x-y.z=\"1\"><b.c/></a:r>");
    QTest::newRow("name of other letters") << QByteArray("<r><\xc3\xa9t\xc3\xa9 a=\"1\"/></r>");
    QTest::newRow("spaces around equals and in end tags") << QByteArray("<r a = \"1\" ><a></a ></r >");
    QTest::newRow("truncated") << QByteArray("<r><a val=\"1\"/><b>");
    QTest::newRow("mismatched end") << QByteArray("<r><a></b></r>");
    QTest::newRow("two roots") << QByteArray("<r/><s/>");
    QTest::newRow("text after the root") << QByteArray("<r/>x");
    QTest::newRow("less-than in a value") << QByteArray("<r a=\"<\"/>");
    QTest::newRow("garbled") << QByteArray("<r><a val=\"1\"/>\x01<</>&\xff</r>");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("blanks only") << QByteArray("  \n");
    QTest::newRow("doctype with an entity") << QByteArray("<!DOCTYPE r [<!ENTITY e \"x\">]><r a=\"&e;\"><b/></r>");
    QTest::newRow("declaration without version") << QByteArray("<?xml encoding=\"UTF-8\"?><r/>");
    QTest::newRow("declaration with a misspelt version") << QByteArray("<?xml versio=\"1.0\"?><r/>");
    QTest::newRow("declaration with a stray word") << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" junk?><r/>");
    QTest::newRow("declaration with an unquoted version") << QByteArray("<?xml version=1.0?><r/>");
    QTest::newRow("declaration not closed") << QByteArray("<?xml version=\"1.0\" <r/>");
    QTest::newRow("declaration after blanks") << QByteArray(" <?xml version=\"1.0\"?><r/>");
    QTest::newRow("byte-order mark in a value") << QByteArray("<r a=\"\xef\xbb\xbfx\" b=\"&#233;\xef\xbb\xbf\"/>");
}

// The light tree reads what QDomDocument reads, and refuses what it refuses.
void TestFormat::xmlDocumentReadsWhatQDomReads()
{
    QFETCH(QByteArray, xml);
    compareWithDom(xml, QString::fromLatin1(QTest::currentDataTag()));
    XmlDocument fromText;
    QDomDocument dom;
    // Handed over as text, only the success is compared; the tree has been compared from the
    // bytes.
    QCOMPARE(fromText.setContent(QString::fromUtf8(xml)), dom.setContent(QString::fromUtf8(xml)));
}

void TestFormat::xmlDocumentReadsTheTreeFilesAsQDom()
{
    int files = 0;
    for (const char *folder : {"src/tests/fixtures", "MObject/tests/fixtures", "Serializable/tests/fixtures",
                               "zarnkit/tests/fixtures", "fetchwire/tests/fixtures", "zarncommon/tests/fixtures"}) {
        QDirIterator it(TestSupport::sourcePath(QString::fromLatin1(folder)), {QStringLiteral("*.xml")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            compareWithDom(TestSupport::readFile(path), path);
            ++files;
        }
    }
    // With a wrong source path the loop would find no file and pass without comparing anything.
    QVERIFY(files > 10);
}

void TestFormat::xmlDocumentRefusesDamageThatQDomLetsThrough_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::newRow("unknown entity") << QByteArray("<r a=\"&nbsp;\"/>");
    QTest::newRow("control character") << QByteArray("<r>\x01<a/></r>");
    QTest::newRow("control character in a value") << QByteArray("<r a=\"\x02\"/>");
    QTest::newRow("invalid utf-8") << QByteArray("<r a=\"\xff\"/>");
    QTest::newRow("duplicate attribute") << QByteArray("<r a=\"1\" a=\"2\"/>");
    QTest::newRow("attributes without a blank") << QByteArray("<r a=\"1\"b=\"2\"/>");
    QTest::newRow("lone surrogate in UTF-7") << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-7\"?><r a=\"+2AA-\"/>");
}

// Text that is not XML, which no writer of ours makes: a damaged file is set aside, not read
// as QDomDocument would guess it.
void TestFormat::xmlDocumentRefusesDamageThatQDomLetsThrough()
{
    QFETCH(QByteArray, xml);
    QDomDocument dom;
    // QDomDocument must accept the row, as this is what sets these texts apart from those that
    // both refuse.
    QVERIFY(dom.setContent(xml));
    XmlDocument document;
    QString error;
    QVERIFY(!document.setContent(xml, &error));
    QVERIFY(!error.isEmpty());
    // A refused text leaves no half-read tree behind, even when the fault comes after the root's
    // start tag.
    QVERIFY(document.documentElement().isNull());
}

namespace {

QByteArray nested(int depth, const QByteArray &prolog = QByteArray())
{
    // The innermost element is empty: a depth of 2 gives one element inside another, two start
    // tags followed by two end tags.
    return prolog + QByteArray("<a>").repeated(depth) + QByteArray("</a>").repeated(depth);
}

} // namespace

void TestFormat::xmlDocumentRefusesWhatNoFileHolds_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("message");

    // The number is written out here, so the text must be changed together with MaximumDepth.
    const QString tooDeep = QStringLiteral("The elements nest deeper than 1024 levels");
    QTest::newRow("one level too deep") << nested(XmlDocument::MaximumDepth + 1) << tooDeep;
    QTest::newRow("two hundred thousand levels") << nested(200000) << tooDeep;
    QTest::newRow("doctype and fifty thousand levels") << nested(50000, "<!DOCTYPE a>") << tooDeep;
    // The text itself nests one level deep; the other 2000 would come from expanding the entity.
    // The empty message means that any wording will do.
    QTest::newRow("levels brought by an entity")
        << QByteArray("<!DOCTYPE a [<!ENTITY e \"" + nested(2000) + "\">]><a>&e;</a>") << QString();
    QByteArray laughs = "<!DOCTYPE r [<!ENTITY l0 \"lol\">";
    // Each entity refers ten times to the one before it, so l1 stands for ten times "lol" and l9
    // for 10 to the power of 9 times, three billion characters out of a short text.
    for (int i = 1; i < 10; ++i)
        laughs += QStringLiteral("<!ENTITY l%1 \"%2\">").arg(i).arg(QStringLiteral("&l%1;").arg(i - 1).repeated(10)).toLatin1();
    QTest::newRow("entities that expand a billion times") << laughs + "]><r a=\"&l9;\">&l9;</r>" << QString();
    QTest::newRow("entity referring to itself")
        << QByteArray("<!DOCTYPE r [<!ENTITY e \"&e;\">]><r>&e;</r>") << QString();
    QTest::newRow("declaration with a stray word")
        << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" junk?><r/>") << QString();
    QTest::newRow("declaration with a misspelt version") << QByteArray("<?xml versio=\"1.0\"?><r/>") << QString();
    QTest::newRow("declaration with an unknown standalone")
        << QByteArray("<?xml version=\"1.0\" standalone=\"maybe\"?><r/>") << QString();
}

// Refused with the reader's message and position, without a stack that grows with the text.
void TestFormat::xmlDocumentRefusesWhatNoFileHolds()
{
    QFETCH(QByteArray, xml);
    QFETCH(QString, message);

    XmlDocument document;
    QString error;
    int line = 0;
    int column = 0;
    QVERIFY(!document.setContent(xml, &error, &line, &column));
    QVERIFY(document.documentElement().isNull());
    QVERIFY(!error.isEmpty());
    // Lines count from one, so a value above the initial 0 shows that the position was filled in.
    QVERIFY(line > 0);
    if (!message.isEmpty())
        QCOMPARE(error, message);
    // A fresh document gets the same content as text, so the refusal does not hang on the bytes
    // overload.
    QVERIFY(!XmlDocument().setContent(QString::fromUtf8(xml)));
}

void TestFormat::xmlDocumentReadsUpToTheMaximumDepth()
{
    XmlDocument document;
    QString error;
    QVERIFY2(document.setContent(nested(XmlDocument::MaximumDepth, "<!DOCTYPE a>"), &error), qPrintable(error));
    int depth = 0;
    // Each element holds one child, so following the first child counts the levels, the root as
    // the first.
    for (XmlElement element = document.documentElement(); !element.isNull(); element = element.firstChildElement())
        ++depth;
    QCOMPARE(depth, XmlDocument::MaximumDepth);
}

void TestFormat::xmlDocumentReadsAttributeValues_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("asQDom");

    // As bytes in UTF-8 this character is ef bb bf. At the start of a document it is a mark and
    // not content, but inside a value it is a character like others and has to stay.
    const QChar mark(0xFEFF);
    QTest::newRow("start of a value") << QByteArray("<r a=\"\xef\xbb\xbfkey\"/>") << QString(mark) + "key" << true;
    QTest::newRow("value of the mark alone") << QByteArray("<r a=\"\xef\xbb\xbf\"/>") << QString(mark) << true;
    QTest::newRow("after a character reference") << QByteArray("<r a=\"&#233;\xef\xbb\xbfkey\"/>")
                                                  << QString(QChar(0xE9)) + mark + "key" << true;
    QTest::newRow("after a predefined reference") << QByteArray("<r a=\"&amp;\xef\xbb\xbf\"/>")
                                                   << QStringLiteral("&") + mark << true;
    QTest::newRow("as a reference") << QByteArray("<r a=\"&#xFEFF;key\"/>") << QString(mark) + "key" << true;
    // The first mark belongs to the document and goes, the second belongs to the value and stays.
    QTest::newRow("after the document's own mark") << QByteArray("\xef\xbb\xbf<r a=\"\xef\xbb\xbf\"/>")
                                                    << QString(mark) << true;
    // Line breaks and tabs written as such are blanks to an XML reader; written as references
    // they stay what they are.
    QTest::newRow("line break and tab written as such") << QByteArray("<r a=\"one\ntwo\ttab\"/>")
                                                        << QStringLiteral("one two tab") << false;
    QTest::newRow("line break and tab as references") << QByteArray("<r a=\"one&#10;two&#9;tab\"/>")
                                                      << QStringLiteral("one\ntwo\ttab") << true;
}

// A key that starts with a byte-order mark stays the same key through every save and load.
void TestFormat::xmlDocumentReadsAttributeValues()
{
    QFETCH(QByteArray, xml);
    QFETCH(QString, value);
    QFETCH(bool, asQDom);

    XmlDocument document;
    QString error;
    QVERIFY2(document.setContent(xml, &error), qPrintable(error));
    QCOMPARE(document.documentElement().attribute(QStringLiteral("a")), value);
    QCOMPARE(document.documentElement().attribute(QStringLiteral("a")).size(), value.size());
    // The row of blanks written as such gives its own expected value and is not asked of
    // QDomDocument.
    if (!asQDom)
        return;
    QDomDocument dom;
    QVERIFY(dom.setContent(xml));
    QCOMPARE(dom.documentElement().attribute(QStringLiteral("a")), value);
}

void TestFormat::xmlDocumentRefusesLoneSurrogates_data()
{
    QTest::addColumn<QByteArray>("xml");
    // The value of "a" when read, null when refused.
    QTest::addColumn<QString>("value");

    // UTF-7 can write a single surrogate, as it encodes units of 16 bits: +2AA- is D800, a high
    // surrogate without its low one.
    const QByteArray utf7("<?xml version=\"1.0\" encoding=\"UTF-7\"?>");
    QTest::newRow("high surrogate alone in a value") << utf7 + "<r a=\"+2AA-x\"/>" << QString();
    QTest::newRow("low surrogate alone in a text") << utf7 + "<r a=\"1\">+3AA-</r>" << QString();
    QTest::newRow("surrogate alone in a comment") << utf7 + "<r a=\"1\"><!--x+2AA-y--></r>" << QString();
    // The halves are D83D and DE00, which together would be a character. The element between them
    // makes two texts, and neither half may count on the other.
    QTest::newRow("surrogates apart in two texts") << utf7 + "<r a=\"1\">+2D0-<b/>+3gA-</r>" << QString();
    QTest::newRow("surrogate pair") << utf7 + "<r a=\"+2D3eAA-\"/>" << QString::fromUcs4(U"\U0001F600");
}

// A lone surrogate is no XML character: a document in UTF-7 that holds one is refused like
// any text that is not XML, as no writer could write that value back.
void TestFormat::xmlDocumentRefusesLoneSurrogates()
{
    QFETCH(QByteArray, xml);
    QFETCH(QString, value);

    XmlDocument document;
    QString error;
    const bool read = document.setContent(xml, &error);
    QCOMPARE(read, !value.isNull());
    if (!read) {
        QVERIFY2(error.contains(QStringLiteral("lone surrogate")), qPrintable(error));
        QVERIFY(document.documentElement().isNull());
        return;
    }
    QCOMPARE(document.documentElement().attribute(QStringLiteral("a")), value);
}

// A tree handed over as a QDomDocument is copied without recursion, and not past the bound.
void TestFormat::xmlDocumentCopiesABoundedDom()
{
    // The last depth allowed and the first one refused.
    for (const int depth : {XmlDocument::MaximumDepth, XmlDocument::MaximumDepth + 1}) {
        QDomDocument dom;
        QDomElement element = dom.createElement(QStringLiteral("a"));
        dom.appendChild(element);
        // The root is the first level, so the loop adds one child less than the depth.
        for (int i = 1; i < depth; ++i) {
            QDomElement child = dom.createElement(QStringLiteral("a"));
            child.setAttribute(QStringLiteral("level"), i);
            // Each level gets a comment before its child and an element after it, so the copy has
            // to keep the order of siblings and come back for the later ones after going down.
            element.appendChild(dom.createComment(QStringLiteral("before")));
            element.appendChild(child);
            element.appendChild(dom.createElement(QStringLiteral("after")));
            element = child;
        }
        const XmlDocument copy = XmlDocument::fromDom(dom.documentElement());
        // Past the bound the copy is empty as a whole and not cut off at the last level allowed.
        QCOMPARE(copy.documentElement().isNull(), depth > XmlDocument::MaximumDepth);
        if (depth > XmlDocument::MaximumDepth)
            continue;
        int levels = 0;
        for (XmlElement at = copy.documentElement(); !at.isNull(); at = at.firstChildElement(QStringLiteral("a"))) {
            // The root was given no level attribute, so the default 0 stands in for it, and the
            // numbers go up by one from there.
            QCOMPARE(at.attribute(QStringLiteral("level"), QStringLiteral("0")).toInt(), levels);
            ++levels;
            // The deepest element has no children, so the siblings are checked on the levels above
            // it only.
            if (levels < depth) {
                QVERIFY(!at.firstChild().isElement());
                QCOMPARE(at.firstChildElement().nextSiblingElement().tagName(), QStringLiteral("after"));
            }
        }
        QCOMPARE(levels, depth);
    }
}

// Names and values are views into the text read: a text the caller only lends is copied first.
void TestFormat::xmlDocumentKeepsNoViewOfBorrowedBytes()
{
    QByteArray owned("<root><member val=\"value\" other=\"a long value of more than twenty-four bytes\"/></root>");
    XmlDocument document;
    // This byte array only points at the buffer of owned. A document that kept it as it is would
    // see the fill below.
    QVERIFY(document.setContent(QByteArray::fromRawData(owned.constData(), owned.size())));
    // Overwrites the buffer in place, as nothing else shares it. A view into it would now read as
    // a row of x.
    owned.fill('x');
    const XmlElement member = document.documentElement().firstChildElement(QStringLiteral("member"));
    QCOMPARE(document.documentElement().tagName(), QStringLiteral("root"));
    QCOMPARE(member.attribute(QStringLiteral("val")), QStringLiteral("value"));
    QCOMPARE(member.attribute(QStringLiteral("other")), QStringLiteral("a long value of more than twenty-four bytes"));
}

// Only a core application is started: the colours, points and polygons used here are plain values
// and need no display.
QTEST_GUILESS_MAIN(TestFormat)
#include "tst_format.moc"

void TestFormat::xmlDocumentReadsBytesAsTheStreamReader_data()
{
    QTest::addColumn<QByteArray>("xml");
    const QByteArray declaration("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    QTest::newRow("written by our writers") << QByteArray(declaration + "<ROOT class=\"C\">\n    <a val=\"1\"/>\n    <list>\n"
                                                                       "        <OBJECT class=\"D\"><b val=\"x\"/></OBJECT>\n    </list>\n</ROOT>\n");
    QTest::newRow("blanks around equals, before the end and in end tags")
        << QByteArray("<r a = '1'\n\tb\r\n=\"2\" ><c /><d></d ></r >");
    QTest::newRow("names of letters, digits, dash, dot and underscore") << QByteArray("<_r.1-x a_b.c-2=\"1\"/>");
    // To XML a carriage return with a line feed is one line break and gives one blank, and so does
    // each of them alone. Written as references, in the next row, they are kept.
    QTest::newRow("blanks written as such") << QByteArray("<r a=\"one\r\ntwo\rthree\nfour\tfive\" b=\"\r\n\"/>");
    QTest::newRow("blanks as references") << QByteArray("<r a=\"&#13;&#xD;&#10;&#9;&#x20;\"/>");
    QTest::newRow("predefined references") << QByteArray("<r a=\"&lt;&gt;&amp;&quot;&apos;\" b='\"' c=\"'>\"/>");
    QTest::newRow("character references") << QByteArray("<r a=\"&#233;&#x41;&#x1F600;&#xFEFF;&#65533;\"/>");
    // Characters of two, three and four bytes. The one of four takes two places in a QString, and
    // the no-break space at the end is not a blank to be changed.
    QTest::newRow("UTF-8 of every length") << QByteArray("<r a=\"\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\xef\xbb\xbf\xc2\xa0\"/>");
    QTest::newRow("empty values") << QByteArray("<r a=\"\" b=''><c d=\"\"/></r>");
    // Short names and values seen before are shared; longer ones are read each time.
    QTest::newRow("names and values of 24 and 25 characters")
        << QByteArray("<r><" + QByteArray(24, 'n') + " " + QByteArray(24, 'a') + "=\"" + QByteArray(24, 'v') + "\" "
                      + QByteArray(25, 'a') + "=\"" + QByteArray(25, 'v') + "\"/><" + QByteArray(25, 'n') + " "
                      + QByteArray(24, 'a') + "=\"" + QByteArray(24, 'v') + "\"/></r>");
    // Neighbours differ by one digit, by a blank or in their spelling alone, so a value wrongly
    // taken for the one before shows. In the last two, a name and a value change places.
    QTest::newRow("values alike one after the other")
        << QByteArray("<r><a val=\"0\"/><a val=\"0\"/><a val=\"00\"/><a val=\"0 \"/><a val=\"\"/><a val=\"&#48;\"/>"
                      "<a val=\"a\"/><val a=\"val\"/></r>");
    // Plain bytes go sixteen at a time: what stops them lies at every place in a run.
    QByteArray longValues("<r>");
    // Lengths from 0 to 34 cover two blocks of sixteen and the start of a third, so each kind of
    // stop falls on each place of a block, also right at its edges.
    for (int plain = 0; plain <= 34; ++plain) {
        const QByteArray run(plain, 'p');
        longValues += "<a v=\"" + run + "&amp;" + run + "\xc3\xa9" + run + "\t" + run + "\r\n" + run + "\" w=\"" + run + "\"/>";
    }
    QTest::newRow("references, UTF-8 and blanks after plain runs of every length") << longValues + "</r>";
    QTest::newRow("text of a page")
        << QByteArray("<r><txt val=\"&lt;p&gt;l'\xc3\xa9t\xc3\xa9 ch\xc3\xa2teau &amp;amp; co &amp;quot;quiet&amp;quot; for\xc3\xaat "
                      "\xc3\xa9vasion lumi\xc3\xa8re &amp;lt;b&amp;gt; summer river village garden&lt;/p&gt;\"/></r>");
    QByteArray indentation("<r>");
    // Widths up to 18 go past one block of sixteen by two.
    for (int width = 0; width <= 18; ++width)
        indentation += "\n" + QByteArray(width, ' ') + "<a/>";
    QTest::newRow("indentation of every width") << indentation + "\n\t \t  \r\n        \t</r>";
    // Two full blocks and five bytes come first, so the bad byte lies in the remainder.
    QTest::newRow("control character after a long plain run") << QByteArray("<r a=\"" + QByteArray(37, 'p') + "\x01\"/>");
    QTest::newRow("less-than after a long plain run") << QByteArray("<r a=\"" + QByteArray(21, 'p') + "<" + QByteArray(20, 'p') + "\"/>");
    // XML 1.0 allows the character 7f, unlike the control characters below the blank, so a test
    // for bad bytes must not take in both.
    QTest::newRow("delete after a long plain run") << QByteArray("<r a=\"" + QByteArray(17, 'p') + "\x7f" + QByteArray(20, 'p') + "\"/>");
    // The byte c3 opens a character of two bytes, but the closing quote follows it.
    QTest::newRow("UTF-8 cut short at the end of a long value") << QByteArray("<r a=\"" + QByteArray(31, 'p') + "\xc3\"/>");
    // The second name begins with the whole of the first and is still another one; the third
    // repeats the first. Comparing only the leading characters would not tell these cases apart.
    QTest::newRow("duplicate attribute among long names")
        << QByteArray("<r " + QByteArray(30, 'a') + "=\"1\" " + QByteArray(30, 'a') + "b=\"2\" " + QByteArray(30, 'a') + "=\"3\"/>");
    QTest::newRow("text among elements") << QByteArray("<r>x<a/>y &amp; z</r>");
    QTest::newRow("comment, instruction and cdata") << QByteArray("<r><!--c--><?p?><![CDATA[x]]><a/></r><!--e-->");
    QTest::newRow("byte-order mark") << QByteArray("\xef\xbb\xbf<r a=\"1\"/>");
    QTest::newRow("namespace attribute and prefixed names") << QByteArray("<p:r xmlns:p=\"u\" xml:lang=\"en\"><p:a/></p:r>");
    QTest::newRow("name of other letters") << QByteArray("<r><\xc3\xa9 a=\"1\"/></r>");
    QTest::newRow("other declaration") << QByteArray("<?xml version='1.0'?><r a=\"1\"/>");
    QTest::newRow("duplicate attribute") << QByteArray("<r a=\"1\" a=\"1\"/>");
    QTest::newRow("attributes without a blank") << QByteArray("<r a=\"1\"b=\"2\"/>");
    QTest::newRow("less-than in a value") << QByteArray("<r a=\"<\"/>");
    QTest::newRow("unknown entity") << QByteArray("<r a=\"&nbsp;\"/>");
    QTest::newRow("reference without semicolon") << QByteArray("<r a=\"&amp\"/>");
    // Zero, a surrogate and the number after 10FFFF, the last character there is.
    QTest::newRow("reference to no character") << QByteArray("<r a=\"&#0;&#xD800;&#x110000;\"/>");
    QTest::newRow("control characters") << QByteArray("<r a=\"\x01\x7f\"/>");
    // A slash in two bytes and a zero in three, where UTF-8 demands the shortest form.
    QTest::newRow("overlong UTF-8") << QByteArray("<r a=\"\xc0\xaf\xe0\x80\x80\"/>");
    QTest::newRow("UTF-8 of a surrogate") << QByteArray("<r a=\"\xed\xa0\x80\"/>");
    // These four bytes would be 110000, one past the last character.
    QTest::newRow("UTF-8 past the last character") << QByteArray("<r a=\"\xf4\x90\x80\x80\"/>");
    QTest::newRow("UTF-8 cut short") << QByteArray("<r a=\"\xe2\x82\"/>");
    // This is FFFE, which UTF-8 can write but XML leaves out of its characters.
    QTest::newRow("not a character") << QByteArray("<r a=\"\xef\xbf\xbe\"/>");
    QTest::newRow("value not closed") << QByteArray("<r a=\"1/>");
    QTest::newRow("mismatched end") << QByteArray("<r><a></b></r>");
    QTest::newRow("blank before an end tag's name") << QByteArray("<r></ r>");
    QTest::newRow("two roots") << QByteArray("<r/><s/>");
    QTest::newRow("truncated") << QByteArray(declaration + "<r><a val=\"1\"/>");
    QTest::newRow("blanks before the declaration") << QByteArray(" " + declaration + "<r/>");
    QTest::newRow("declaration only") << declaration;
    QTest::newRow("deepest nesting") << QByteArray("<a>").repeated(XmlDocument::MaximumDepth)
                                            + QByteArray("</a>").repeated(XmlDocument::MaximumDepth);
}

// Read from its bytes, a document gives the tree and values that QXmlStreamReader reads in it,
// and is refused when that reader refuses it.
void TestFormat::xmlDocumentReadsBytesAsTheStreamReader()
{
    QFETCH(QByteArray, xml);
    XmlDocument document;
    QString error;
    const bool read = document.setContent(xml, &error);

    QXmlStreamReader reader(xml);
    // Without it names keep their prefix and a namespace declaration is reported as an ordinary
    // attribute, which is how the tree is asked for them here.
    reader.setNamespaceProcessing(false);
    // Holds the elements whose end tag has not come yet, while next is the element due at the
    // coming start tag. For a root with children a and b, next goes from the root to a, to null
    // inside a, and to b when a ends.
    QList<XmlElement> open;
    XmlElement next = document.documentElement();
    bool sawRoot = false;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement) {
            sawRoot = true;
            // When the document was refused there is no tree to follow, but the reader still has
            // to run to its end to show whether it refuses the text too.
            if (!read)
                continue;
            QVERIFY(!next.isNull());
            QCOMPARE(next.tagName(), reader.qualifiedName().toString());
            for (const QXmlStreamAttribute &attribute : reader.attributes()) {
                const QString value = next.attribute(attribute.qualifiedName().toString(), QStringLiteral("<none>"));
                QCOMPARE(value, attribute.value().toString());
                QCOMPARE(value.size(), attribute.value().size());
            }
            open << next;
            next = next.firstChildElement();
        } else if (reader.isEndElement() && read) {
            QVERIFY(!open.isEmpty());
            // An end tag while another child is due would mean that the tree holds an element the
            // reader did not report.
            QVERIFY(next.isNull());
            // The element just closed leads on to its sibling, or to null when its parent ends
            // next.
            next = open.takeLast().nextSiblingElement();
        }
    }
    // A text without a root element counts as refused, whatever the reader says about errors.
    QCOMPARE(read, !reader.hasError() && sawRoot);
    QCOMPARE(error.isEmpty(), read);
    if (read)
        QVERIFY(next.isNull());
}
