/*
 * Checks how MObject classes write themselves as XML, read themselves back, copy, compare, pass on
 * a global context and leave their lists. The usual path is to build an object in code, write it
 * with save() or toString(), read the result into a second object with load(), fromString() or
 * fromDevice(), and compare the two by field and with equals(). A slot ending in _data fills a
 * table, and Qt Test runs the slot of the same name once per row. Files go into one temporary
 * folder shared by the whole run, so different tests use different file names there. Table rows
 * name a Swatch member by its XML key, which setMember(), member() and valText() turn into the C++
 * field or the written text.
 */
#include "MObject/MObjectContext.h"
#include "Serializable/XmlDocument.h"
#include "TestModel.h"
#include "testsupport/LogCapture.h"
#include "testsupport/ReadOnlyFile.h"
#include "testsupport/TestSupport.h"

#include <QBuffer>
#include <QDomDocument>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <limits>
#include <memory>
#include <unistd.h>

// Registered here only: the registry's own test clones every registered class.
MOBJECT_REGISTER(Blot)

namespace {

// The name is joined on without a separator, so fixturesDir() has to return a folder that ends in
// a slash.
QString fixture(const QString &name)
{
    return TestSupport::fixturesDir(QStringLiteral("MObject")) + name;
}

// The board of the golden file: every member kind, a nested object, a list of two classes.
std::unique_ptr<Board> makeBoard()
{
    // savesTheGoldenFile() compares the written text of this board with
    // board_all_member_kinds.xml, so a changed value, an added tile or a new order of tiles here
    // needs the same change in that fixture. Other tests rely on single values too, such as the
    // count of -7 and the two tiles.
    auto board = std::make_unique<Board>();
    board->setIdentifier(QStringLiteral("board-1"));
    board->title = QStringLiteral("Spring & <summer> café");
    Swatch *s = board->swatch;
    s->count = -7;
    s->ratio = 0.123456789;
    s->title = QStringLiteral("a \"quoted\" title");
    s->colour = QColor(255, 0, 0, 128);
    // UTC keeps the written text independent of the time zone of the machine that runs the test.
    s->when = QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30), Qt::UTC);
    s->point = QPoint(12, -3);
    s->pointF = QPointF(0.5, 2.25);
    s->size = QSize(640, 480);
    s->tags = QStringList{QStringLiteral("a b"), QStringLiteral("x&y")};
    s->big = -5;
    // 18446744073709551615 does not fit a signed 64-bit integer, so a writer or reader that went
    // through qint64 would be caught by this member.
    s->huge = std::numeric_limits<quint64>::max();
    s->flag = true;
    board->header->caption = QStringLiteral("Header");
    board->header->weight = 3;
    auto *first = new Tile(QStringLiteral("first"));
    first->setIdentifier(QStringLiteral("t-1"));
    board->tiles.append(first);
    // A second class in the same list means that reading cannot create one fixed type for the
    // items: it has to follow what the file says of each. loadsTheGoldenFileBackEqual() checks
    // this with a cast of the item at index 1.
    auto *second = new WideTile(QStringLiteral("second"));
    second->span = 4;
    board->tiles.append(second);
    return board;
}

// Keys are the element names in the XML, not the C++ names: "point_f" stands for pointF. QFAIL
// records the failure and returns from this helper, so the calling test still runs on to its own
// checks.
void setMember(Swatch &s, const QString &key, const QVariant &v)
{
    if (key == QLatin1String("count")) s.count = v.toInt();
    else if (key == QLatin1String("ratio")) s.ratio = v.toDouble();
    else if (key == QLatin1String("title")) s.title = v.toString();
    else if (key == QLatin1String("colour")) s.colour = v.value<QColor>();
    else if (key == QLatin1String("when")) s.when = v.toDateTime();
    else if (key == QLatin1String("point")) s.point = v.toPoint();
    else if (key == QLatin1String("point_f")) s.pointF = v.toPointF();
    else if (key == QLatin1String("size")) s.size = v.toSize();
    else if (key == QLatin1String("tags")) s.tags = v.toStringList();
    else if (key == QLatin1String("big")) s.big = v.toLongLong();
    else if (key == QLatin1String("huge")) s.huge = v.toULongLong();
    else if (key == QLatin1String("flag")) s.flag = v.toBool();
    else QFAIL(qPrintable("unknown member " + key));
}

// Returns the field in its own type, so two results for the same key can be compared as QVariants.
// An unknown key gives an invalid QVariant without a report; the tests call setMember() with the
// same key first, and that one fails on it.
QVariant member(const Swatch &s, const QString &key)
{
    if (key == QLatin1String("count")) return s.count;
    if (key == QLatin1String("ratio")) return s.ratio;
    if (key == QLatin1String("title")) return s.title;
    if (key == QLatin1String("colour")) return s.colour;
    if (key == QLatin1String("when")) return s.when;
    if (key == QLatin1String("point")) return s.point;
    if (key == QLatin1String("point_f")) return s.pointF;
    if (key == QLatin1String("size")) return s.size;
    if (key == QLatin1String("tags")) return s.tags;
    if (key == QLatin1String("big")) return s.big;
    if (key == QLatin1String("huge")) return s.huge;
    if (key == QLatin1String("flag")) return s.flag;
    return QVariant();
}

// The "val" text the member's element carries in the object's dump; null when absent.
QString valText(const MObject &object, const QString &key)
{
    // Parsing with Qt's DOM removes the XML escapes, so callers see the text as the member itself
    // formed it. A title of <a href="x"> comes back with its plain brackets and quotes, while the
    // &nbsp; of a text list, which belongs to the list format, stays visible.
    QDomDocument document;
    if (!document.setContent(object.toString(QStringLiteral("dump"), false, true)))
        return QStringLiteral("<not XML>");
    // Looks at direct children of the root alone, so an element of the same name inside a nested
    // object is not taken for the member.
    const QDomElement element = document.documentElement().firstChildElement(key);
    return element.isNull() ? QString() : element.attribute(QStringLiteral("val"));
}

// Lets a separate parser judge the file, so a mistake shared by the library's writer and reader
// cannot hide. The error output goes to *out in both outcomes, ready for the failure message, and
// a program that did not start counts as not well-formed.
bool wellFormed(const QString &path, QString *out)
{
    const QString xmllint = TestSupport::findProgram(QStringLiteral("xmllint"));
    // With --noout xmllint prints no copy of the document, and its exit code is zero when the file
    // parses.
    const TestSupport::ProcessResult result = TestSupport::run(xmllint, {QStringLiteral("--noout"), path});
    *out = QString::fromUtf8(result.err);
    return result.started && result.exitCode == 0;
}

} // namespace

// Qt Test finds the tests through the private slots and runs them in the order declared here.
// Slots ending in _data are not tests of their own, and init() is a reserved name called before
// each test function and again before each row of a table.
class TestMObject : public QObject
{
    Q_OBJECT

private slots:
    void init();

    // XML document format, files.
    void savesTheGoldenFile();
    void loadsTheGoldenFileBackEqual();
    void cloneIsEqualAndIndependent();
    void cloneOfUnregisteredClassIsNull();
    void toStringForms();
    void identifierIsWrittenFirstOnlyWhenSet();
    void loadChecksTheRootName_data();
    void loadChecksTheRootName();
    void loadFailuresChangeNothing_data();
    void loadFailuresChangeNothing();
    void saveNeedsAFileName();
    void saveCreatesMissingFolders();
    void saveFailureLeavesTheOldFile();
    void fileThatMayNotBeReplacedGivesTheCauseOnly();
    void saveReplacesTheFileWhole();
    void readingIsTolerant();
    void membersReadInAnyOrder_data();
    void membersReadInAnyOrder();

    // Copy and compare.
    void equalsComparesDumps();
    void copyFromNullOrSelfChangesNothing();
    void copyFromKeepsMembersTheOtherClassLacks();
    void copyFromPrefersCopyDirect();
    void aFailedWriterIsNeverTakenForTheObject();
    void isSameClassAs();

    // Typed member texts.
    void memberTexts_data();
    void memberTexts();
    void memberReads_data();
    void memberReads();
    void negativeZeroKeepsItsSign();
    void scalarSyncTellsWhetherTheElementWasFound();

    // Global context and detaching.
    void globalContextIsHandedDown();
    void deleteLaterDetachesAtOnce();

    // Both serialization libraries in one document.
    void serializableMembersInOneDocument();
    void serializableHoldingAModelObject();
    void charactersXmlCannotHoldLeaveTheDocumentWhole_data();
    void charactersXmlCannotHoldLeaveTheDocumentWhole();
    void textListItemsKeepTheirBounds_data();
    void textListItemsKeepTheirBounds();
    void identifierOfCharactersNoFileHoldsIsLeftOut();

private:
    // Lives as long as the test object and removes its folder when destroyed. Files of earlier
    // tests and rows are still there when later ones run, so a new test needs names that are not
    // in use yet.
    QTemporaryDir mDir;
};

// A failure here stops the test function from running, so nothing is written to paths built from a
// folder that could not be created.
void TestMObject::init()
{
    QVERIFY(mDir.isValid());
}

// Fixes the format itself: element order, indentation, escapes and number texts must all match the
// stored file. A round trip alone would not notice a format change made to writer and reader
// together.
void TestMObject::savesTheGoldenFile()
{
    const auto board = makeBoard();
    const QString path = mDir.filePath(QStringLiteral("golden/board.xml"));
    QString err;
    QVERIFY2(board->save(path, QString(), &err), qPrintable(err));

    const QByteArray saved = TestSupport::readFile(path);
    const QByteArray golden = TestSupport::readFile(fixture(QStringLiteral("board_all_member_kinds.xml")));
    // Two empty arrays would compare equal, so an empty golden text has to fail by itself before
    // the comparison.
    QVERIFY(!golden.isEmpty());
    QCOMPARE(QString::fromUtf8(saved), QString::fromUtf8(golden));
    // Saving does not make the file the object's own.
    QVERIFY(board->fileName().isEmpty());
}

// Reads the stored fixture and not the file saved by the test before it, so a broken writer and a
// broken reader show up in different tests.
void TestMObject::loadsTheGoldenFileBackEqual()
{
    const auto board = makeBoard();
    const QString path = fixture(QStringLiteral("board_all_member_kinds.xml"));
    Board read;
    QString err;
    QVERIFY2(read.load(path, QStringLiteral("BOARD"), &err), qPrintable(err));
    // equals() compares dumps, so a member missing from both dumps would go unnoticed by it. The
    // checks below look at the fields themselves for that reason.
    QVERIFY(read.equals(board.get()));
    QCOMPARE(read.fileName(), path);
    QCOMPARE(read.identifier(), QStringLiteral("board-1"));
    QCOMPARE(read.swatch->huge, std::numeric_limits<quint64>::max());
    // Needs all nine decimals: a text cut to six digits would read back as 0.123457 and fail the
    // comparison.
    QCOMPARE(read.swatch->ratio, 0.123456789);
    QCOMPARE(read.tiles.count(), 2);
    QVERIFY(qobject_cast<WideTile *>(read.tiles.at(1)));
    // Items made while reading must know their list just as items appended by hand do, and the
    // list meant is the member of this board, compared by address.
    QCOMPARE(read.tiles.at(1)->owningContainer(), &read.tiles);
}

void TestMObject::cloneIsEqualAndIndependent()
{
    const auto board = makeBoard();
    // clone() hands a plain pointer to the caller, who has to delete it. The smart pointer does
    // that even when a check below returns early.
    std::unique_ptr<MObject> copy(board->clone());
    auto *clone = qobject_cast<Board *>(copy.get());
    QVERIFY(clone);
    QVERIFY(clone->equals(board.get()));
    // A copy with a parent would have two owners, the parent and the smart pointer.
    QVERIFY(!clone->parent());

    // New objects, not shared pointers.
    QVERIFY(clone->swatch != board->swatch);
    QVERIFY(clone->header && clone->header != board->header);
    QCOMPARE(clone->tiles.count(), 2);
    QVERIFY(clone->tiles.at(0) != board->tiles.at(0));
    QCOMPARE(clone->tiles.at(0)->owningContainer(), &clone->tiles);

    // Changes one value in a list item and one in a nested object. Had the copy shared either of
    // them, the board would show the new value in the checks at the end.
    clone->tiles.at(0)->caption = QStringLiteral("changed");
    clone->swatch->count = 1;
    QVERIFY(!clone->equals(board.get()));
    QCOMPARE(board->tiles.at(0)->caption, QStringLiteral("first"));
    QCOMPARE(board->swatch->count, -7);
}

void TestMObject::cloneOfUnregisteredClassIsNull()
{
    LooseTile loose(QStringLiteral("x"));
    // The silent call has to come first: the log must still be empty after tryClone() returns
    // null, and clone() then returns null as well but adds one programming error. The message and
    // the reporting function are compared word for word, so a change to either breaks this test.
    LogCapture log;
    QVERIFY(!loose.tryClone());
    QVERIFY(log.texts().isEmpty());
    QVERIFY(!loose.clone());
    QCOMPARE(log.texts(LogProgrammingError),
             QStringList{QStringLiteral("MObject clone==null : ajouter macros instanciation dynamique LooseTile")});
    QCOMPARE(log.records().first().function, QStringLiteral("MObject::clone"));
}

void TestMObject::toStringForms()
{
    Tile tile(QStringLiteral("t"));
    // Without arguments the root is ROOT_MOBJECT, the text is indented by four spaces and the
    // declaration is written. The further arguments used below are the root name, whether to
    // format, and whether to write the declaration.
    QCOMPARE(tile.toString(),
             QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                            "<ROOT_MOBJECT class=\"Tile\">\n"
                            "    <caption val=\"t\"/>\n"
                            "    <weight val=\"1\"/>\n"
                            "</ROOT_MOBJECT>\n"));
    // The line end after the root goes with the declaration and not with the formatting: this
    // unformatted text still ends in a line break, while the next one, without a declaration, ends
    // right at its closing tag.
    QCOMPARE(tile.toString(QStringLiteral("dump"), false, true),
             QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                            "<dump class=\"Tile\"><caption val=\"t\"/><weight val=\"1\"/></dump>\n"));
    QCOMPARE(tile.toString(QStringLiteral("OBJECT"), false, false),
             QStringLiteral("<OBJECT class=\"Tile\"><caption val=\"t\"/><weight val=\"1\"/></OBJECT>"));
    // Without declaration the text ends with the root's end tag.
    const QString formatted = tile.toString(QStringLiteral("dump"), true, false);
    QVERIFY2(formatted.contains(QStringLiteral("<dump class=\"Tile\">\n    <caption val=\"t\"/>\n")),
             qPrintable(formatted));
    QVERIFY(formatted.endsWith(QStringLiteral("\n</dump>")));
}

void TestMObject::identifierIsWrittenFirstOnlyWhenSet()
{
    Tile tile(QStringLiteral("t"));
    QVERIFY(!tile.toString().contains(QStringLiteral("identifier")));

    tile.setIdentifier(QStringLiteral("id-9"));
    // The place matters as well as the presence: the identifier comes before caption, the first
    // member of a Tile.
    QVERIFY(tile.toString(QStringLiteral("dump"), false, false)
                .startsWith(QStringLiteral("<dump class=\"Tile\"><identifier val=\"id-9\"/><caption")));

    // A document without one leaves the identifier as it was.
    QVERIFY(tile.fromString(QStringLiteral("<dump class=\"Tile\"><caption val=\"u\"/></dump>")));
    QCOMPARE(tile.identifier(), QStringLiteral("id-9"));
    QCOMPARE(tile.caption, QStringLiteral("u"));
}

void TestMObject::loadChecksTheRootName_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("rootName");
    QTest::addColumn<bool>("loaded");

    // An empty root name accepts whatever root the file has. Any other name must match exactly,
    // which the last row shows with "project" against PROJECT.
    QTest::newRow("any root when none given") << "project_root.xml" << "" << true;
    QTest::newRow("the root it carries") << "project_root.xml" << "PROJECT" << true;
    QTest::newRow("project read as a page") << "project_root.xml" << "PAGE" << false;
    QTest::newRow("page read as a project") << "page_root.xml" << "PROJECT" << false;
    QTest::newRow("case counts") << "project_root.xml" << "project" << false;
}

void TestMObject::loadChecksTheRootName()
{
    QFETCH(QString, file);
    QFETCH(QString, rootName);
    QFETCH(bool, loaded);

    // The caption is set to a text the fixture does not hold, so each outcome is visible: "from
    // file" after a load that succeeded, "before" after one that was refused.
    Tile tile(QStringLiteral("before"));
    QString err;
    QCOMPARE(tile.load(fixture(file), rootName, &err), loaded);
    if (loaded) {
        QCOMPARE(tile.caption, QStringLiteral("from file"));
        QCOMPARE(tile.fileName(), fixture(file));
        return;
    }
    // A wrong root is refused before any member is read, and the refused file does not become the
    // object's own file either.
    QCOMPARE(err, QStringLiteral("No root element node or nodeName mismatch"));
    QCOMPARE(tile.caption, QStringLiteral("before"));
    QVERIFY(tile.fileName().isEmpty());
}

void TestMObject::loadFailuresChangeNothing_data()
{
    QTest::addColumn<QByteArray>("content"); // null: no file
    QTest::addColumn<QString>("error");      // empty: the parser's message, whatever it is

    // %1 is filled in by the test with the path of the row's file, because the temporary folder is
    // not known here.
    QTest::newRow("missing file") << QByteArray() << "The file '%1' doesn't exists.";
    QTest::newRow("not XML") << QByteArray("caption=before") << "";
    QTest::newRow("cut short") << QByteArray("<dump class=\"Tile\"><caption val=\"x\"/>") << "";
    // QByteArray("") is empty but not null, so this row writes a file of zero bytes. The null
    // QByteArray() of the first row writes none. The two must stay different for the isNull()
    // check in the test.
    QTest::newRow("empty file") << QByteArray("") << "";
}

void TestMObject::loadFailuresChangeNothing()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, error);

    // The row's tag becomes the file name, for example "load/cut short.xml", so no row finds the
    // content of another one.
    const QString path = mDir.filePath(QStringLiteral("load/%1.xml").arg(QTest::currentDataTag()));
    if (!content.isNull())
        QVERIFY(TestSupport::writeFile(path, content));

    // Remembers a first file, which a failed load keeps.
    const QString first = fixture(QStringLiteral("project_root.xml"));
    // The caption is changed after the first load so that it differs from the first file as well.
    // A failed load that emptied the object, or went back to the remembered file, would lose
    // "unsaved".
    Tile tile;
    QVERIFY(tile.load(first));
    tile.caption = QStringLiteral("unsaved");

    QString err;
    QVERIFY(!tile.load(path, QString(), &err));
    if (error.isEmpty())
        QVERIFY(!err.isEmpty());
    else
        QCOMPARE(err, error.arg(path));
    QCOMPARE(tile.caption, QStringLiteral("unsaved"));
    QCOMPARE(tile.fileName(), first);
}

void TestMObject::saveNeedsAFileName()
{
    Tile tile;
    QString err;
    // Nothing has been loaded into this tile yet, so there is no remembered file to fall back on
    // and the save must refuse.
    QVERIFY(!tile.save(QString(), QString(), &err));
    QCOMPARE(err, QStringLiteral("Can't save object 'Tile' fileName is Empty"));

    // After a load, an empty name stands for the loaded file.
    const QString path = mDir.filePath(QStringLiteral("back.xml"));
    // The test writes back to the file it loads, so it works on a copy and leaves the fixture
    // alone.
    QVERIFY(QFile::copy(fixture(QStringLiteral("project_root.xml")), path));
    // QFile::copy() carries the permissions over. If the fixtures are read-only the copy would be
    // too, and the save below would fail for a reason this test is not about.
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
    QVERIFY(tile.load(path));
    tile.caption = QStringLiteral("written back");
    // Both names are empty. The file name is taken from the load, but the root name is not
    // remembered: the file came in with the root PROJECT and goes out with ROOT_MOBJECT.
    QVERIFY2(tile.save(QString(), QString(), &err), qPrintable(err));

    Tile read;
    QVERIFY(read.load(path));
    QCOMPARE(read.caption, QStringLiteral("written back"));
    // The root name given then, or the class's own.
    QVERIFY(TestSupport::readFile(path).contains("<ROOT_MOBJECT class=\"Tile\">"));
}

void TestMObject::saveCreatesMissingFolders()
{
    Tile tile(QStringLiteral("deep"));
    // None of the folders a, b and c exists yet, so the save has to create the whole chain before
    // it can open the file.
    const QString path = mDir.filePath(QStringLiteral("a/b/c/tile.xml"));
    QString err;
    QVERIFY2(tile.save(path, QStringLiteral("PAGE"), &err), qPrintable(err));
    Tile read;
    QVERIFY(read.load(path, QStringLiteral("PAGE")));
    QCOMPARE(read.caption, QStringLiteral("deep"));
}

// A failed save is logged once, as a project file's, with the file and the system's reason,
// whether or not the caller asks for the error text.
void TestMObject::saveFailureLeavesTheOldFile()
{
    // A plain file where a folder is needed makes the creation of "sub" fail for any user. Missing
    // permissions would not do, as they do not stop a test that runs as root.
    const QString notAFolder = mDir.filePath(QStringLiteral("plain-file"));
    QVERIFY(TestSupport::writeFile(notAFolder, "x"));
    Tile tile;
    QString err;
    const QString underAFile = notAFolder + QStringLiteral("/sub/tile.xml");
    LogCapture log;
    QVERIFY(!tile.save(underAFile, QString(), &err));
    QCOMPARE(err, QStringLiteral("Can't create path: %1/sub").arg(notAFolder));
    QCOMPARE(TestSupport::readFile(notAFolder), QByteArray("x"));
    QCOMPARE(log.texts(LogProjectFailure).size(), 1);
    QVERIFY(log.contains(underAFile, LogProjectFailure));
    QVERIFY2(log.contains(QStringLiteral("Not a directory"), LogProjectFailure),
             qPrintable(log.texts().join(QLatin1Char('\n'))));

    // A folder in place of the file: it cannot be opened, nothing else is touched.
    const QString folder = mDir.filePath(QStringLiteral("a-folder.xml"));
    QVERIFY(QDir().mkpath(folder));
    // Emptied so that the count below covers the second save alone. With the first record still
    // there it would be two.
    log.clear();
    // Called without an error pointer, which must neither crash nor keep the failure out of the
    // log.
    QVERIFY(!tile.save(folder));
    QVERIFY(QFileInfo(folder).isDir());
    QCOMPARE(log.texts(LogProjectFailure).size(), 1);
    QVERIFY(log.contains(folder, LogProjectFailure));
    QVERIFY2(log.contains(QStringLiteral("Filename refers to a directory"), LogProjectFailure),
             qPrintable(log.texts().join(QLatin1Char('\n'))));
}

// The error text is the cause, for callers that name the file themselves: the file is not in it
// again; the log line names it.
void TestMObject::fileThatMayNotBeReplacedGivesTheCauseOnly()
{
    const QString path = mDir.filePath(QStringLiteral("kept.xml"));
    Tile tile(QStringLiteral("old"));
    QVERIFY(tile.save(path));
    const QByteArray before = TestSupport::readFile(path);
    // Made after the first save, which needs the file to be writable. holds() is checked because a
    // protection that did not take effect would let the save through and make the test fail with a
    // misleading message.
    ReadOnlyFile readOnly(path);
    QVERIFY2(readOnly.holds(), "the file could not be made read-only");

    tile.caption = QStringLiteral("new");
    QString err;
    LogCapture log;
    QVERIFY(!tile.save(path, QString(), &err));
    QVERIFY2(!err.contains(path), qPrintable(err));
    // Either of two system reasons is accepted, as the wording depends on the way the file is
    // protected. QVERIFY2 shows the text that came instead.
    QVERIFY2(err.contains(QRegularExpression(QStringLiteral("Permission denied|Operation not permitted"))), qPrintable(err));
    QVERIFY(log.contains(path, LogProjectFailure));
    readOnly.release();
    QCOMPARE(TestSupport::readFile(path), before);
}

void TestMObject::saveReplacesTheFileWhole()
{
    // A hard link keeps the old content when the file is replaced, not when it is rewritten
    // in place: a save interrupted half-way can never leave half a file.
    const QString path = mDir.filePath(QStringLiteral("whole.xml"));
    const QString link = mDir.filePath(QStringLiteral("whole-link.xml"));
    Tile tile(QStringLiteral("old"));
    QVERIFY(tile.save(path));
    const QByteArray before = TestSupport::readFile(path);
    // Both names now stand for the same file on disk. link() returns 0 on success and fails if the
    // second name already exists. After the next save the first name must lead to a new file,
    // while the link still leads to the old bytes.
    QCOMPARE(::link(QFile::encodeName(path).constData(), QFile::encodeName(link).constData()), 0);

    tile.caption = QStringLiteral("new");
    QVERIFY(tile.save(path));
    QCOMPARE(TestSupport::readFile(link), before);
    QVERIFY(TestSupport::readFile(path).contains("<caption val=\"new\"/>"));
}

void TestMObject::readingIsTolerant()
{
    // The fixture lacks the swatch's "title" and "flag", the header and the tile list, and
    // holds elements no member asks for.
    Board board;
    // These values are set so that a reader which reset members to their defaults for want of an
    // element would be noticed. The same holds for the list: a missing list element must leave its
    // one tile in place, not empty it.
    board.swatch->title = QStringLiteral("kept");
    board.swatch->flag = true;
    board.header->caption = QStringLiteral("kept header");
    board.tiles.append(new Tile(QStringLiteral("kept tile")));

    QString err;
    QVERIFY2(board.load(fixture(QStringLiteral("board_missing_members.xml")), QString(), &err), qPrintable(err));
    QCOMPARE(board.title, QStringLiteral("partial"));
    QCOMPARE(board.swatch->count, 12);
    QCOMPARE(board.swatch->title, QStringLiteral("kept"));
    QCOMPARE(board.swatch->flag, true);
    QCOMPARE(board.header->caption, QStringLiteral("kept header"));
    QCOMPARE(board.tiles.count(), 1);
    QCOMPARE(board.tiles.at(0)->caption, QStringLiteral("kept tile"));
}

void TestMObject::membersReadInAnyOrder_data()
{
    QTest::addColumn<QString>("members");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("flag");

    // The rows rest on the start values of the test's Swatch: title is set to "kept", count starts
    // at 0 and flag at false. Wherever one of these is expected, the member has no element of its
    // own in that row.
    QTest::newRow("in the order written") << "<count val=\"3\"/><title val=\"t\"/><flag val=\"true\"/>" << 3 << "t" << true;
    QTest::newRow("backwards") << "<flag val=\"true\"/><title val=\"t\"/><count val=\"3\"/>" << 3 << "t" << true;
    QTest::newRow("among unknown elements")
        << "<x/><flag val=\"true\"/><y val=\"1\"/><count val=\"3\"/><z/><title val=\"t\"/><w/>" << 3 << "t" << true;
    // The search for title finds nothing after count. It must not use up the rest of the document,
    // or flag, which stands there, would be missed.
    QTest::newRow("one missing, the next found after it") << "<count val=\"3\"/><flag val=\"true\"/>" << 3 << "kept" << true;
    QTest::newRow("only the last") << "<flag val=\"true\"/>" << 0 << "kept" << true;
    // Names are compared whole. "counts" and "coun" share a beginning with count, and "title_"
    // with title, yet none of their values may be taken.
    QTest::newRow("names alike") << "<counts val=\"9\"/><coun val=\"8\"/><count val=\"3\"/><title_ val=\"u\"/><title val=\"t\"/>"
                                 << 3 << "t" << false;
    // Of two elements with the same name the first one counts, so 3 is read. The second must not
    // disturb the search for title.
    QTest::newRow("written twice, in order") << "<count val=\"3\"/><count val=\"4\"/><title val=\"t\"/>" << 3 << "t" << false;
    // The count of 7 belongs to the nested OBJECT. Only children of the root are members here, so
    // 3 is the value read although it comes later in the text.
    QTest::newRow("nested member of the same name")
        << "<OBJECT><count val=\"7\"/></OBJECT><title val=\"t\"/><count val=\"3\"/>" << 3 << "t" << false;
}

// Members are looked for after the one read last, then from the start: the order of the
// elements in the file does not change what is read.
void TestMObject::membersReadInAnyOrder()
{
    QFETCH(QString, members);
    QFETCH(int, count);
    QFETCH(QString, title);
    QFETCH(bool, flag);

    Swatch swatch;
    swatch.title = QStringLiteral("kept");
    QString err;
    QVERIFY2(swatch.fromString(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<dump class=\"Swatch\">")
                                   + members + QStringLiteral("</dump>"),
                               QStringLiteral("dump"), &err),
             qPrintable(err));
    QCOMPARE(swatch.count, count);
    QCOMPARE(swatch.title, title);
    QCOMPARE(swatch.flag, flag);

    // The same through the byte reader, as a file is read.
    Swatch fromBytes;
    fromBytes.title = QStringLiteral("kept");
    // The buffer is passed on without being opened, so fromDevice() has to open it. The text is
    // the same as above, turned into UTF-8, and must give the same three values.
    QBuffer buffer;
    buffer.setData(QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<dump class=\"Swatch\">") + members.toUtf8()
                   + "</dump>");
    QVERIFY2(fromBytes.fromDevice(&buffer, QStringLiteral("dump"), &err), qPrintable(err));
    QCOMPARE(fromBytes.count, count);
    QCOMPARE(fromBytes.title, title);
    QCOMPARE(fromBytes.flag, flag);
}

void TestMObject::equalsComparesDumps()
{
    const auto board = makeBoard();
    // Null is not an error for equals(), it simply is not equal. An object is equal to itself as
    // long as its dump can be written, which the Blot test shows from the other side.
    QVERIFY(!board->equals(nullptr));
    QVERIFY(board->equals(board.get()));

    // Same members, other class: the class attribute differs.
    Tile tile(QStringLiteral("a"));
    // Caption and weight are the same in both objects, so the class name is the one thing left to
    // tell them apart.
    DirectTile direct(QStringLiteral("a"));
    QVERIFY(!tile.equals(&direct));

    Tile same(QStringLiteral("a"));
    QVERIFY(tile.equals(&same));
    same.weight = 2;
    QVERIFY(!tile.equals(&same));
}

void TestMObject::copyFromNullOrSelfChangesNothing()
{
    const auto board = makeBoard();
    // Destroyed before the board, as it is declared after it. That is harmless because the board
    // holds a weak reference to its context.
    QObject context;
    board->setGlobalContext(&context);
    const QString before = board->toString();
    // The address is kept because the text alone proves too little: a self copy that cleared the
    // list and built it again would give the same dump but different tiles.
    MObject *firstTile = board->tiles.at(0);

    board->copyFrom(nullptr);
    board->copyFrom(board.get());
    QCOMPARE(board->toString(), before);
    QCOMPARE(board->tiles.at(0), firstTile);
    QCOMPARE(board->globalContext(true), &context);
}

void TestMObject::copyFromKeepsMembersTheOtherClassLacks()
{
    Tile tile(QStringLiteral("from tile"));
    tile.weight = 5;
    QObject context;
    tile.setGlobalContext(&context);

    // A Tile's dump has no span element, and reading leaves a member without an element as it was,
    // so 9 stays while caption and weight are replaced. The global context is no part of the dump
    // and has to be copied separately.
    WideTile wide(QStringLiteral("wide"));
    wide.span = 9;
    wide.copyFrom(&tile);
    QCOMPARE(wide.caption, QStringLiteral("from tile"));
    QCOMPARE(wide.weight, 5);
    QCOMPARE(wide.span, 9);
    QCOMPARE(wide.globalContext(true), &context);
}

void TestMObject::copyFromPrefersCopyDirect()
{
    Tile tile(QStringLiteral("direct"));
    // A weight of 5 tells the two ways of copying apart. Through the dump the target would get 5,
    // while the direct copy of this class takes the caption and leaves the weight at its start
    // value of 1.
    tile.weight = 5;
    QObject context;
    tile.setGlobalContext(&context);

    DirectTile direct;
    direct.copyFrom(&tile);
    QCOMPARE(direct.caption, QStringLiteral("direct"));
    QCOMPARE(direct.weight, 1); // not through the dump
    QCOMPARE(direct.globalContext(true), &context);
}

// Its text, its copy, its comparison and its file: none takes what a failed writer gave.
void TestMObject::aFailedWriterIsNeverTakenForTheObject()
{
    Blot blot(QStringLiteral("source"));
    LogCapture log;
    // Starts as true, so a false afterwards must have been set by the call.
    bool written = true;
    QCOMPARE(blot.toString(QString(), true, true, &written), QString());
    QVERIFY(!written);
    QVERIFY(log.contains(QStringLiteral("cannot write the object as text")));

    // Even a comparison with itself fails, although both sides are the same object. Two failed
    // dumps are both empty texts and would otherwise count as equal.
    QVERIFY(!blot.equals(&blot));
    QVERIFY(!blot.clone());
    Blot target(QStringLiteral("target"));
    // A refused copy reports false and leaves the target whole: its caption is still its own, not
    // empty and not "source".
    QVERIFY(!target.copyFrom(&blot));
    QCOMPARE(target.caption, QStringLiteral("target"));

    const QString path = mDir.filePath(QStringLiteral("blot.xml"));
    // Gives the failing save something to lose. The old content must still be there, so the text
    // has to be complete before the file is replaced.
    QVERIFY(TestSupport::writeFile(path, "<old/>"));
    QString err;
    QVERIFY(!blot.save(path, QString(), &err));
    QCOMPARE(TestSupport::readFile(path), QByteArray("<old/>"));
}

void TestMObject::isSameClassAs()
{
    Tile a;
    Tile b;
    WideTile wide;
    // The class must match exactly. A WideTile can sit in a list of tiles, yet it is not of the
    // same class as a Tile, whichever of the two is asked.
    QVERIFY(a.isSameClassAs(&b));
    QVERIFY(!a.isSameClassAs(&wide));
    QVERIFY(!wide.isSameClassAs(&a));
    QVERIFY(!a.isSameClassAs(nullptr));
    QCOMPARE(QByteArray(wide.classNameLowLevel()), QByteArray("WideTile"));
}

void TestMObject::memberTexts_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("int") << "count" << QVariant(-42) << "-42";
    // Doubles are written with as many digits as are needed to read the same value back, and no
    // more: 0.1 stays "0.1", a third gets sixteen digits further down, and 800.0 loses its
    // decimals.
    QTest::newRow("double keeps every digit") << "ratio" << QVariant(3.14159265) << "3.14159265";
    QTest::newRow("double shortest") << "ratio" << QVariant(0.1) << "0.1";
    QTest::newRow("double large") << "ratio" << QVariant(1e300) << "1e+300";
    QTest::newRow("double whole") << "ratio" << QVariant(800.0) << "800";
    QTest::newRow("text with markup") << "title" << QVariant("<a href=\"x\">&</a>\n") << "<a href=\"x\">&</a>\n";
    // Alpha comes first in the text: 128 is 80 in hexadecimal, followed by ff0000 for red. An
    // opaque colour carries its alpha as well, as ff, and an invalid one becomes an empty text.
    QTest::newRow("colour with alpha") << "colour" << QVariant(QColor(255, 0, 0, 128)) << "#80ff0000";
    QTest::newRow("opaque colour") << "colour" << QVariant(QColor(0, 128, 255)) << "#ff0080ff";
    QTest::newRow("invalid colour") << "colour" << QVariant(QColor()) << "";
    QTest::newRow("date-time") << "when" << QVariant(QDateTime(QDate(2023, 12, 31), QTime(23, 59, 58), Qt::UTC))
                               << "2023-12-31T23:59:58Z";
    QTest::newRow("point") << "point" << QVariant(QPoint(12, -3)) << "(12 -3)";
    QTest::newRow("floating point") << "point_f" << QVariant(QPointF(0.5, 2.25)) << "(0.5 2.25)";
    QTest::newRow("floating point, full digits") << "point_f" << QVariant(QPointF(1.0 / 3, -2)) << "(0.3333333333333333 -2)";
    QTest::newRow("size") << "size" << QVariant(QSize(640, 480)) << "(640 480)";
    // A blank separates the items, so a blank inside an item is written as &nbsp; and an ampersand
    // as &amp;. The items "a b" and "x&y" therefore give two words with one blank between them.
    QTest::newRow("text list") << "tags" << QVariant(QStringList{"a b", "x&y"}) << "a&nbsp;b x&amp;y";
    // Items that look like escapes must survive. The ampersand of "&nbsp;" becomes &amp;, giving
    // "&amp;nbsp;", so it cannot be mistaken for the item of two blanks, which is written
    // "&nbsp;&nbsp;".
    QTest::newRow("text list of escapes") << "tags" << QVariant(QStringList{"&nbsp;", "&amp;", "  "})
                                          << "&amp;nbsp; &amp;amp; &nbsp;&nbsp;";
    QTest::newRow("empty text list") << "tags" << QVariant(QStringList()) << "";
    QTest::newRow("qint64") << "big" << QVariant(qint64(-5)) << "-5";
    QTest::newRow("qint64 min") << "big" << QVariant(std::numeric_limits<qint64>::min()) << "-9223372036854775808";
    QTest::newRow("quint64 max") << "huge" << QVariant(std::numeric_limits<quint64>::max()) << "18446744073709551615";
    QTest::newRow("true") << "flag" << QVariant(true) << "true";
    QTest::newRow("false") << "flag" << QVariant(false) << "false";
}

void TestMObject::memberTexts()
{
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    QFETCH(QString, text);

    Swatch written;
    setMember(written, key, value);
    QCOMPARE(valText(written, key), text);

    // And back, through a file-like dump.
    Swatch read;
    QVERIFY(read.fromString(written.toString(QStringLiteral("dump")), QStringLiteral("dump")));
    // Both sides come from member() and so have the field's own type, whatever type of QVariant
    // the row was given.
    QCOMPARE(member(read, key), member(written, key));
}

void TestMObject::memberReads_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("before");
    QTest::addColumn<QString>("element"); // the member's element as it stands in the file
    QTest::addColumn<QVariant>("after");

    // A flag is true for "true" in any mix of capitals and for "1"; the other texts tried here
    // give false, the empty one included. Each flag row starts from the opposite value, so a
    // reader that left the flag alone would fail.
    QTest::newRow("TRUE") << "flag" << QVariant(false) << "<flag val=\"TRUE\"/>" << QVariant(true);
    QTest::newRow("True") << "flag" << QVariant(false) << "<flag val=\"True\"/>" << QVariant(true);
    QTest::newRow("1") << "flag" << QVariant(false) << "<flag val=\"1\"/>" << QVariant(true);
    QTest::newRow("yes") << "flag" << QVariant(true) << "<flag val=\"yes\"/>" << QVariant(false);
    QTest::newRow("empty bool") << "flag" << QVariant(true) << "<flag val=\"\"/>" << QVariant(false);
    QTest::newRow("colour without alpha") << "colour" << QVariant(QColor()) << "<colour val=\"#ff0000\"/>"
                                          << QVariant(QColor(255, 0, 0));
    QTest::newRow("empty colour") << "colour" << QVariant(QColor(Qt::blue)) << "<colour val=\"\"/>" << QVariant(QColor());
    QTest::newRow("older six-digit double") << "ratio" << QVariant(0.0) << "<ratio val=\"3.14159\"/>" << QVariant(3.14159);
    // A text that is no number, or an element without a text, sets the member to 0. This differs
    // from a missing element, which leaves the 5 in place.
    QTest::newRow("int not a number") << "count" << QVariant(5) << "<count val=\"abc\"/>" << QVariant(0);
    QTest::newRow("no val attribute") << "count" << QVariant(5) << "<count/>" << QVariant(0);
    QTest::newRow("missing element") << "count" << QVariant(5) << "" << QVariant(5);
    // The closing bracket may be missing, but the number of parts must be right: with one or three
    // parts, or none, the point keeps its old value and is not set to zero.
    QTest::newRow("point without ')'") << "point" << QVariant(QPoint(1, 1)) << "<point val=\"(10 20\"/>" << QVariant(QPoint(10, 20));
    QTest::newRow("point of one part") << "point" << QVariant(QPoint(1, 1)) << "<point val=\"(10)\"/>" << QVariant(QPoint(1, 1));
    QTest::newRow("point of three parts") << "point" << QVariant(QPoint(1, 1)) << "<point val=\"(1 2 3)\"/>" << QVariant(QPoint(1, 1));
    QTest::newRow("empty point") << "point" << QVariant(QPoint(1, 1)) << "<point val=\"\"/>" << QVariant(QPoint(1, 1));
    QTest::newRow("size") << "size" << QVariant(QSize()) << "<size val=\"(3 4)\"/>" << QVariant(QSize(3, 4));
    // The XML reader first turns &amp; into an ampersand, which gives "a&nbsp;b x&amp;y " with a
    // blank at the end. Splitting at blanks yields two items and an empty rest, the rest is
    // dropped, and the list's own escapes are undone last.
    QTest::newRow("text list drops empty items") << "tags" << QVariant(QStringList{"old"})
                                                 << "<tags val=\"a&amp;nbsp;b x&amp;amp;y \"/>"
                                                 << QVariant(QStringList{"a b", "x&y"});
    // Leading zeros do not make the number octal, and a sign of either kind is accepted. These are
    // the plain forms a fast number reader could get wrong.
    QTest::newRow("int of leading zeros") << "count" << QVariant(5) << "<count val=\"007\"/>" << QVariant(7);
    QTest::newRow("int negative") << "count" << QVariant(5) << "<count val=\"-45\"/>" << QVariant(-45);
    QTest::newRow("int of ten digits") << "count" << QVariant(5) << "<count val=\"1234567890\"/>" << QVariant(1234567890);
    QTest::newRow("int with a plus") << "count" << QVariant(5) << "<count val=\"+3\"/>" << QVariant(3);
    QTest::newRow("tRuE") << "flag" << QVariant(false) << "<flag val=\"tRuE\"/>" << QVariant(true);
    QTest::newRow("true and more") << "flag" << QVariant(true) << "<flag val=\"truer\"/>" << QVariant(false);
    QTest::newRow("double whole") << "ratio" << QVariant(0.5) << "<ratio val=\"800\"/>" << QVariant(800.0);
    QTest::newRow("double negative whole") << "ratio" << QVariant(0.5) << "<ratio val=\"-7\"/>" << QVariant(-7.0);
    // Either case of hexadecimal digits is accepted: 80 is alpha 128, FF is red 255, 00 is green
    // and aa is blue 170.
    QTest::newRow("colour in capitals") << "colour" << QVariant(QColor()) << "<colour val=\"#80FF00aa\"/>"
                                        << QVariant(QColor(255, 0, 170, 128));
    // One wrong digit makes the whole colour invalid. The blue from before is not kept, unlike a
    // point that cannot be read.
    QTest::newRow("colour of a bad digit") << "colour" << QVariant(QColor(Qt::blue)) << "<colour val=\"#80ff00ag\"/>"
                                           << QVariant(QColor());
    QTest::newRow("colour by name") << "colour" << QVariant(QColor()) << "<colour val=\"red\"/>" << QVariant(QColor(Qt::red));
    QTest::newRow("whole floating point") << "point_f" << QVariant(QPointF()) << "<point_f val=\"(3 -4)\"/>"
                                          << QVariant(QPointF(3, -4));
    QTest::newRow("floating point of decimals") << "point_f" << QVariant(QPointF()) << "<point_f val=\"(0.5 2)\"/>"
                                                << QVariant(QPointF(0.5, 2));
    // Parts are separated by exactly one blank. Two blanks, or the trailing one in the size row
    // below, make the text unreadable and the old value stays.
    QTest::newRow("floating point of two blanks") << "point_f" << QVariant(QPointF(1, 1)) << "<point_f val=\"(3  4)\"/>"
                                                  << QVariant(QPointF(1, 1));
    QTest::newRow("size negative") << "size" << QVariant(QSize()) << "<size val=\"(-1 -1)\"/>" << QVariant(QSize(-1, -1));
    QTest::newRow("size of a trailing blank") << "size" << QVariant(QSize(2, 2)) << "<size val=\"(3 4 )\"/>"
                                              << QVariant(QSize(2, 2));
    // Starts from a valid time to show that an unreadable text replaces it with an invalid one.
    QTest::newRow("date-time not ISO") << "when" << QVariant(QDateTime::currentDateTimeUtc()) << "<when val=\"yesterday\"/>"
                                       << QVariant(QDateTime());
}

void TestMObject::memberReads()
{
    QFETCH(QString, key);
    QFETCH(QVariant, before);
    QFETCH(QString, element);
    QFETCH(QVariant, after);

    const QString text = QStringLiteral("<dump class=\"Swatch\">%1</dump>").arg(element);
    // The expected value goes through setMember() into a Swatch of its own, so it gets the same
    // conversion to the field's type as the start value.
    Swatch expected;
    setMember(expected, key, after);

    Swatch swatch;
    setMember(swatch, key, before);
    QVERIFY(swatch.fromString(text));
    QCOMPARE(member(swatch, key), member(expected, key));

    // The bytes of a file take the other reader, which keeps plain values as they stand.
    Swatch fromBytes;
    setMember(fromBytes, key, before);
    // QBuffer works on this array directly and makes no copy, so the array must exist before the
    // buffer and outlive it.
    QByteArray bytes = text.toUtf8();
    QBuffer buffer(&bytes);
    QVERIFY(fromBytes.fromDevice(&buffer));
    QCOMPARE(member(fromBytes, key), member(expected, key));
}

void TestMObject::negativeZeroKeepsItsSign()
{
    // Zero and negative zero compare equal, so the checks need signbit() to tell them apart. A
    // reader that took "-0" for a whole number and converted it afterwards would lose the sign.
    QByteArray bytes("<dump class=\"Swatch\"><ratio val=\"-0\"/><point_f val=\"(5 -0)\"/></dump>");
    QBuffer buffer(&bytes);
    Swatch swatch;
    QVERIFY(swatch.fromDevice(&buffer));
    QVERIFY(std::signbit(swatch.ratio));
    QCOMPARE(swatch.pointF.x(), 5.0);
    QVERIFY(std::signbit(swatch.pointF.y()));
}

void TestMObject::scalarSyncTellsWhetherTheElementWasFound()
{
    XmlDocument document;
    QVERIFY(document.setContent(QStringLiteral("<r><a val=\"7\"/><b/></r>")));
    MObjectContext reading(document.documentElement(), MObjectContext::ReadMode);
    int value = 1;
    // The result tells whether the element exists, not whether its text was usable: a gives true
    // and 7, b has no text and gives true and 0, c is missing and gives false with the value
    // untouched.
    QVERIFY(reading.sync(QStringLiteral("a"), value));
    QCOMPARE(value, 7);
    QVERIFY(reading.sync(QStringLiteral("b"), value));
    QCOMPARE(value, 0);
    value = 3;
    QVERIFY(!reading.sync(QStringLiteral("c"), value));
    QCOMPARE(value, 3);

    // An explicit element is read instead of the key's child.
    const XmlElement explicitElement = document.documentElement().firstChildElement(QStringLiteral("a"));
    // The key has no element of its own in this document, so the 7 can only come from the element
    // passed in, and its presence is what makes the result true.
    QVERIFY(reading.sync(QStringLiteral("c"), value, explicitElement));
    QCOMPARE(value, 7);

    // A context made for another purpose than reading or writing finds nothing: sync() returns
    // false and leaves the value alone.
    MObjectContext other(MObjectContext::GlobalContextMode);
    QVERIFY(!other.sync(QStringLiteral("a"), value));
    QCOMPARE(value, 7);
}

void TestMObject::globalContextIsHandedDown()
{
    const auto board = makeBoard();
    // Held by a smart pointer so that the test can destroy the context while the board still
    // lives.
    auto context = std::make_unique<QObject>();
    board->setGlobalContext(context.get());
    QCOMPARE(board->globalContext(), context.get());
    QCOMPARE(board->swatch->globalContext(), context.get());
    QCOMPARE(board->header->globalContext(), context.get());
    QCOMPARE(board->tiles.globalContext(), context.get());
    for (MObject *tile : board->tiles.list())
        QCOMPARE(tile->globalContext(), context.get());

    // Appended later: takes the list's.
    auto *late = new Tile(QStringLiteral("late"));
    // The list now holds three tiles, which is why the copy below is checked at index 2. That tile
    // was made by the copy, so it shows that new items get the context too.
    QVERIFY(board->tiles.append(late));
    QCOMPARE(late->globalContext(), context.get());

    // A copy takes the other's.
    Board copy;
    copy.copyFrom(board.get());
    QCOMPARE(copy.tiles.at(2)->globalContext(), context.get());

    // A weak reference: gone with its object; reported unless silent.
    context.reset();
    // Started after the context is gone, so the log holds what these two questions produce. With
    // true as argument the null result is silent, without it one programming error names the class
    // that was asked.
    LogCapture log;
    QVERIFY(!board->swatch->globalContext(true));
    QVERIFY(log.texts().isEmpty());
    QVERIFY(!board->swatch->globalContext());
    QCOMPARE(log.texts(LogProgrammingError),
             QStringList{QStringLiteral("globalContext is not set for the MObject Swatch")});
}

void TestMObject::deleteLaterDetachesAtOnce()
{
    Board board;
    // A QPointer becomes null when its object is destroyed. It can therefore show the state in
    // between, where the tile has left the list but still exists.
    QPointer<Tile> tile = new Tile(QStringLiteral("gone"));
    board.tiles.append(tile);
    // The list has to let go within this call. If it waited for the real deletion, its count would
    // still be 1 here and code running in between could meet a dying tile.
    tile->deleteLater();
    QCOMPARE(board.tiles.count(), 0);
    QVERIFY(!tile->owningContainer());
    QVERIFY(tile);
    // No event loop runs in the test, so the deferred deletion has to be sent by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!tile);

    // Deleting an object that sits in a list removes it from the list.
    auto *other = new Tile;
    board.tiles.append(other);
    board.tiles.append(new Tile);
    delete other;
    QCOMPARE(board.tiles.count(), 1);
}

void TestMObject::serializableMembersInOneDocument()
{
    SL_REQUIRE_PROGRAM(xmllint, "xmllint");

    // Mixes both libraries in both directions: the envelope, a model object, holds the values
    // album, stamp and parcel, and the parcel in turn holds a board, which is a model object with
    // a list of its own.
    Envelope envelope;
    envelope.setIdentifier(QStringLiteral("env-1"));
    envelope.album.name = QStringLiteral("Birds & <fish>");
    envelope.album.stamps = {Stamp(QStringLiteral("heron"), 3), Stamp(QStringLiteral("trout"), 4)};
    envelope.note = QStringLiteral("between");
    envelope.stamp = Stamp(QStringLiteral("single"), 8);
    // A fixed id makes the attribute in the file predictable. The stamps of the album get none
    // here, so their ids are later compared with those of the original.
    envelope.stamp.forceUID(QStringLiteral("s-1"));
    envelope.pocket->stamp = Stamp(QStringLiteral("in pocket"), 5);
    envelope.pocket->depth = 2;
    envelope.parcel.label = QStringLiteral("parcel");
    envelope.parcel.board.title = QStringLiteral("board in a parcel");
    envelope.parcel.board.tiles.append(new WideTile(QStringLiteral("inner")));

    // Every way the object model writes a document, with and without formatting.
    const QString path = mDir.filePath(QStringLiteral("envelope.xml"));
    QString err;
    QVERIFY2(envelope.save(path, QString(), &err), qPrintable(err));
    QString lint;
    QVERIFY2(wellFormed(path, &lint), qPrintable(lint + QString::fromUtf8(TestSupport::readFile(path))));
    for (const bool formatted : {true, false}) {
        const QString dumpPath = mDir.filePath(QStringLiteral("envelope-dump-%1.xml").arg(formatted));
        QVERIFY(TestSupport::writeFile(dumpPath, envelope.toString(QStringLiteral("dump"), formatted, true).toUtf8()));
        QVERIFY2(wellFormed(dumpPath, &lint), qPrintable(lint + QString::fromUtf8(TestSupport::readFile(dumpPath))));
    }

    // The value's attributes land on its own element.
    QDomDocument document;
    // The raw file is examined as well, since a round trip would also succeed if the attributes
    // had been written to a wrong element and read back from there.
    QVERIFY(document.setContent(TestSupport::readFile(path)));
    const QDomElement stampElement = document.documentElement().firstChildElement(QStringLiteral("stamp"));
    QCOMPARE(stampElement.attribute(QStringLiteral("id")), QStringLiteral("s-1"));
    QCOMPARE(stampElement.attribute(QStringLiteral("v")), QStringLiteral("2"));

    Envelope read;
    QVERIFY2(read.load(path, QString(), &err), qPrintable(err));
    QVERIFY(read.equals(&envelope));
    QCOMPARE(read.identifier(), QStringLiteral("env-1"));
    QCOMPARE(read.album.name, QStringLiteral("Birds & <fish>"));
    QCOMPARE(read.album.stamps.size(), 2);
    QCOMPARE(read.album.stamps.at(1).text, QStringLiteral("trout"));
    QCOMPARE(read.album.stamps.at(1).getUID(), envelope.album.stamps.at(1).getUID());
    QCOMPARE(read.note, QStringLiteral("between"));
    QCOMPARE(read.stamp.text, QStringLiteral("single"));
    QCOMPARE(read.stamp.value, 8);
    QCOMPARE(read.stamp.getUID(), QStringLiteral("s-1"));
    QCOMPARE(read.pocket->stamp.text, QStringLiteral("in pocket"));
    QCOMPARE(read.pocket->depth, 2);
    QCOMPARE(read.parcel.label, QStringLiteral("parcel"));
    // The board inside the parcel is compared separately, with its own equals(), and the cast
    // below shows that the class of its tile survived two levels of nesting.
    QVERIFY(read.parcel.board.equals(&envelope.parcel.board));
    QCOMPARE(read.parcel.board.tiles.count(), 1);
    QVERIFY(qobject_cast<WideTile *>(read.parcel.board.tiles.at(0)));
}

void TestMObject::charactersXmlCannotHoldLeaveTheDocumentWhole_data()
{
    // An index that must mean the same in three places: the names in places, and the arrays of
    // texts written and texts read in the test.
    QTest::addColumn<int>("where");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");

    // This character lies outside the first 65536, so a QString stores it as a high and a low
    // surrogate. Lone surrogates have to go, but a proper pair must stay, even right after a lone
    // one as in the first row.
    const QString pair = QString::fromUcs4(U"\U0001F600");
    const struct {
        const char *name;
        QString typed;
        QString kept;
    } characters[] = {
        {"lone surrogates", QStringLiteral("a") + QChar(0xd800) + QStringLiteral("b") + QChar(0xdc00) + pair,
         QStringLiteral("ab") + pair},
        {"U+0002", QStringLiteral("a\u0002b"), QStringLiteral("ab")},
        {"U+000B", QStringLiteral("a\u000Bb"), QStringLiteral("a b")},
        {"U+000C", QStringLiteral("a\u000Cb"), QStringLiteral("a b")},
        {"U+FFFF", QStringLiteral("a") + QChar(0xffff) + QStringLiteral("b"), QStringLiteral("ab")},
    };
    const char *const places[] = {"in a member of the object", "in a member of a value of the serialization library",
                                  "in an object of a list held by such a value"};
    // Five kinds of characters in three places give fifteen rows.
    for (const auto &character : characters) {
        for (int where = 0; where < 3; ++where) {
            QTest::addRow("%s %s", character.name, places[where]) << where << character.typed << character.kept;
        }
    }
}

// A character that XML 1.0 cannot carry is left out (a vertical tab or form feed becomes a
// space), and every other name and value is written as ever, in the file and in the dump.
void TestMObject::charactersXmlCannotHoldLeaveTheDocumentWhole()
{
    QFETCH(int, where);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    SL_REQUIRE_PROGRAM(xmllint, "xmllint");

    const QString pair = QString::fromUcs4(U"\U0001F600");
    Envelope envelope;
    envelope.note = QStringLiteral("note");
    envelope.album.name = QStringLiteral("album");
    // A neighbour that holds a valid pair and is not changed by any row. Its text and value must
    // arrive intact whatever was dropped elsewhere.
    envelope.stamp = Stamp(QStringLiteral("after ") + pair, 8);
    envelope.parcel.board.tiles.append(new Tile(QStringLiteral("tile")));
    // The order is that of the where column. One of the three texts is replaced by the row's text
    // and the other two keep the values given above.
    QString *const texts[] = {&envelope.note, &envelope.album.name,
                              &qobject_cast<Tile *>(envelope.parcel.board.tiles.at(0))->caption};
    *texts[where] = typed;

    const QString path = mDir.filePath(QStringLiteral("kept-%1.xml").arg(where));
    QString err;
    QVERIFY2(envelope.save(path, QString(), &err), qPrintable(err));
    QString lint;
    QVERIFY2(wellFormed(path, &lint), qPrintable(lint + QString::fromUtf8(TestSupport::readFile(path))));
    Envelope read;
    QVERIFY2(read.load(path, QString(), &err), qPrintable(err));
    for (const bool formatted : {true, false}) {
        bool written = false;
        const QString dump = envelope.toString(QStringLiteral("dump"), formatted, true, &written);
        QVERIFY(written);
        // A blank right after an opening bracket or right before an equals sign would mean that
        // the name of an element or attribute was lost.
        QVERIFY2(!dump.contains(QStringLiteral("< ")) && !dump.contains(QStringLiteral(" =\"")), qPrintable(dump));
        Envelope fromDump;
        QVERIFY2(fromDump.fromString(dump, QStringLiteral("dump"), &err), qPrintable(err + dump));
        // Compared with the object read from the file, not with the envelope, whose text still
        // holds the dropped characters. Dump and file must keep the same.
        QVERIFY(fromDump.equals(&read));
    }
    const QString *const readTexts[] = {&read.note, &read.album.name,
                                        read.parcel.board.tiles.count() == 0 ? nullptr
                                            : &qobject_cast<Tile *>(read.parcel.board.tiles.at(0))->caption};
    // The pointer is null when the list came back empty. Failing here keeps the loop below from
    // following it.
    QVERIFY(readTexts[2]);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(*readTexts[i], i == where ? kept : *texts[i]);
    QCOMPARE(read.stamp.text, QStringLiteral("after ") + pair);
    QCOMPARE(read.stamp.value, 8);

    // A copy holds what a save keeps.
    std::unique_ptr<MObject> copy(envelope.clone());
    QVERIFY(copy);
    QVERIFY(copy->equals(&read));
}

void TestMObject::textListItemsKeepTheirBounds_data()
{
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QStringList>("kept");

    // The character becomes a blank, and a blank is also what separates items. The change has to
    // happen before the blanks of an item are escaped, or "a b" would read back as two items.
    QTest::newRow("U+000B inside an item") << QStringList{"a\u000Bb", "c"} << QStringList{"a b", "c"};
    QTest::newRow("U+000C inside an item") << QStringList{"a", "b\u000Cc"} << QStringList{"a", "b c"};
    QTest::newRow("U+000B alone") << QStringList{"\u000B"} << QStringList{" "};
    // Reading drops stray empty items, as the trailing blank in memberReads_data() shows, so an
    // item that really is empty needs a mark in the text. The next row shows that a list of one
    // empty item is not the same as an empty list.
    QTest::newRow("empty item between two") << QStringList{"a", "", "b"} << QStringList{"a", "", "b"};
    QTest::newRow("one empty item") << QStringList{""} << QStringList{""};
    // The item is not empty in memory but becomes so once its character is dropped. It still has
    // to be marked as empty, or the list would shrink to one item.
    QTest::newRow("item of a dropped character only") << QStringList{"\u0001", "b"} << QStringList{"", "b"};
    // An item may hold the very text of the mark. It has to be escaped like any other ampersand so
    // that it does not read back as an empty item.
    QTest::newRow("item spelling the empty mark") << QStringList{"&empty;", "&nbsp;"}
                                                  << QStringList{"&empty;", "&nbsp;"};
}

// Each item of a text list reads back as one item, whatever it holds, and a copy writes as its
// original.
void TestMObject::textListItemsKeepTheirBounds()
{
    QFETCH(QStringList, typed);
    QFETCH(QStringList, kept);

    Swatch written;
    written.tags = typed;
    bool ok = false;
    const QString dump = written.toString(QStringLiteral("dump"), true, true, &ok);
    QVERIFY(ok);
    Swatch read;
    QVERIFY(read.fromString(dump, QStringLiteral("dump")));
    QCOMPARE(read.tags, kept);
    std::unique_ptr<MObject> copy(written.clone());
    QVERIFY(copy);
    // In memory the two lists may differ, as the copy was read from text without the dropped
    // characters. equals() still holds because both write the same text.
    QVERIFY2(copy->equals(&written), qPrintable(dump));
}

// An identifier of characters no file holds is left out as an empty one is: the copy, read
// without it, writes as its original.
void TestMObject::identifierOfCharactersNoFileHoldsIsLeftOut()
{
    Tile tile(QStringLiteral("t"));
    // Not empty in memory, so a test for an empty identifier alone would not leave it out. What
    // counts is what remains after the characters XML cannot carry are gone.
    tile.setIdentifier(QString(QChar(0x0001)));
    QVERIFY(!tile.toString().contains(QLatin1String("identifier")));
    std::unique_ptr<MObject> copy(tile.clone());
    QVERIFY(copy);
    QVERIFY(copy->equals(&tile));
}

void TestMObject::serializableHoldingAModelObject()
{
    Parcel parcel;
    parcel.label = QStringLiteral("p");
    parcel.board.setIdentifier(QStringLiteral("b-1"));
    // The board is stored as text inside an attribute, so this title is escaped twice. The line
    // break is the delicate part: XML turns a bare one in an attribute into a blank, so it has to
    // be written as a character reference at both levels.
    parcel.board.title = QStringLiteral("quoted \" and\nnew line");
    parcel.board.tiles.append(new Tile(QStringLiteral("one")));
    parcel.board.tiles.append(new WideTile(QStringLiteral("two")));

    const QString text = parcel.toString();
    QDomDocument document;
    QVERIFY(document.setContent(text));
    // The attribute holds a complete document of its own, with declaration and root, and is
    // formatted although it sits inside another element.
    const QString dump = document.documentElement().firstChildElement(QStringLiteral("board")).attribute(QStringLiteral("val"));
    QVERIFY2(dump.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<dump class=\"Board\">\n")),
             qPrintable(dump));

    Parcel read;
    QVERIFY(read.fromString(text));
    QCOMPARE(read.label, QStringLiteral("p"));
    QVERIFY(read.board.equals(&parcel.board));
    // Checks the quotes and the line break in the field itself, apart from the comparison of dumps
    // above.
    QCOMPARE(read.board.title, parcel.board.title);
    QCOMPARE(read.board.tiles.count(), 2);

    // The value's own file round trip goes through the same member.
    const QString path = mDir.filePath(QStringLiteral("parcel.xml"));
    QVERIFY(parcel.write(path));
    Parcel fromFile;
    QVERIFY(fromFile.read(path));
    QVERIFY(fromFile.board.equals(&parcel.board));
}

// Creates a QCoreApplication, so the tests need no display. The moc file is included below because
// the class with Q_OBJECT is declared in a source file, not in a header.
QTEST_GUILESS_MAIN(TestMObject)
#include "tst_mobject.moc"
