/*
 * Checks how Serializable objects are made from a registered name, given identifiers, and carried
 * to XML and back as text, as files and inside another XML document. Small classes defined here
 * open the registry to the test and supply an object whose factory can be replaced and one that
 * cannot be written. The usual path is to change an object's fields, write it, read it into a
 * second object whose fields differ, and compare the two. Failure cases check the returned flag
 * together with the error text or the captured log, and often that earlier data is still in place.
 */
#include "Serializable/SContext.h"
#include "TestObjects.h"
#include "testsupport/LogCapture.h"
#include "testsupport/TestSupport.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <unistd.h>

// Reaches the protected registry of the build this test is linked against.
class Registry : public Serializable
{
public:
    using Serializable::initClassId;
    using Serializable::newInstance;
};

// The value tells which factory made the object, which its type alone could not.
class Swapped : public Serializable
{
public:
    explicit Swapped(int value = 0) : Serializable(false), value(value) {}
    void sync() override { context()->sync(QStringLiteral("value"), value); }
    int value;
};

// A member named with a lone surrogate: the writer can write no such name and fails.
class Unwritable : public Serializable
{
public:
    Unwritable() : Serializable(false) {}
    void sync() override
    {
        context()->sync(QStringLiteral("text"), text);
        // The valid member comes first, so the failure happens when part of the object has already
        // been written. Callers must then get a failure and no partial text.
        context()->sync(QStringLiteral("bad") + QChar(0xd800), text);
    }
    QString text = QStringLiteral("kept");
};

// Qt Test runs the private slots in the order they are declared, and a slot ending in _data
// supplies the rows for the slot of the same name without that ending.
class TestRegistry : public QObject
{
    Q_OBJECT
private slots:
    void newInstanceByName();
    void newInstanceFromString_data();
    void newInstanceFromString();
    void slowCloneAndEquals();
    void identifiers();
    void renewRecursiveUid();
    void readForcingCreationInMissingFolder();
    void readOfMissingFileFails();
    void fileThatIsNotXmlIsKept_data();
    void fileThatIsNotXmlIsKept();
    void saveAndLoadNeedAFileName();
    void saveRemembersItsFile();
    void writeReplacesTheFileWhole();
    void writeFailureIsReported();
    void toStringAndFromString();
    void charactersXmlCannotHoldAreLeftOut_data();
    void charactersXmlCannotHoldAreLeftOut();
    void aFailedWriterIsNeverTakenForTheObject();
    void toXMLWriterInsideAnotherDocument();

private:
    // One folder serves the whole run, so the test functions use different file names in it. It is
    // deleted with the test object.
    QTemporaryDir mDir;
};

namespace {

QStringList damagedCopies(const QString &folder, const QString &fileName)
{
    // The name filter is a wildcard pattern: "settings.xml" becomes "settings.xml.damaged-*". The
    // result holds bare file names, so callers must join them to the folder again.
    return QDir(folder).entryList({fileName + QStringLiteral(".damaged-*")}, QDir::Files);
}

} // namespace

void TestRegistry::newInstanceByName()
{
    std::unique_ptr<Serializable> note(SContext::newInstance("Note"));
    QVERIFY(dynamic_cast<Note *>(note.get()));
    std::unique_ptr<Serializable> reminder(Registry::newInstance("Reminder"));
    QVERIFY(dynamic_cast<Reminder *>(reminder.get()));
    QVERIFY(!SContext::newInstance("Ghost"));
    QVERIFY(!SContext::newInstance(""));

    // A later registration replaces the factory.
    QVERIFY(Registry::initClassId("Swapped", []() -> Serializable * { return new Swapped(1); }));
    // Registering a name that is already taken also returns true. The object made below must carry
    // 2; a value of 1 would mean the first factory had stayed in place.
    QVERIFY(Registry::initClassId("Swapped", []() -> Serializable * { return new Swapped(2); }));
    std::unique_ptr<Serializable> swapped(SContext::newInstance("Swapped"));
    QCOMPARE(static_cast<Swapped *>(swapped.get())->value, 2);
}

void TestRegistry::newInstanceFromString_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("created");
    QTest::addColumn<QString>("logLine");

    // Qt Test calls this function before it runs the rows, so the name is registered in time. A
    // null factory makes the class known but impossible to create, which gives another log line
    // than the unknown Ghost.
    Registry::initClassId("NoFactory", nullptr);
    QTest::newRow("registered") << "<Note id=\"x\"><text val=\"hello\"/></Note>" << true << "";
    QTest::newRow("unregistered") << "<Ghost/>" << false << " Ghost is not POLY_USE";
    QTest::newRow("registered without factory")
        << "<NoFactory/>" << false
        << " NoFactory is POLY_USE but cannot be instantiated dynamically in this part of the code (dll)";
    // The text is the name of a registered class, but the function expects XML. It yields null and
    // logs no programming error, unlike the two rows above.
    QTest::newRow("not XML") << "Note" << false << "";
}

void TestRegistry::newInstanceFromString()
{
    QFETCH(QString, text);
    QFETCH(bool, created);
    QFETCH(QString, logLine);

    LogCapture capture;
    std::unique_ptr<Serializable> object(Serializable::newInstanceFromString(text));
    QCOMPARE(bool(object), created);
    // The whole list is compared, so an extra line fails the test as well. An empty logLine stands
    // for no lines at all, not for one empty line.
    QCOMPARE(capture.texts(LogProgrammingError), logLine.isEmpty() ? QStringList() : QStringList(logLine));
    // Rows that create nothing leave a null pointer here; dynamic_cast turns null into null, so
    // the block is skipped for them.
    if (auto *note = dynamic_cast<Note *>(object.get())) {
        QCOMPARE(note->text, QStringLiteral("hello"));
        QCOMPARE(note->getUID(), QStringLiteral("x"));
    }
}

void TestRegistry::slowCloneAndEquals()
{
    Notebook notebook;
    notebook.title = "kept";
    notebook.pages << Note("p");
    // The notebook now has a plain member, a list of values and a list of pointers filled in, and
    // the clone has to match it in all three. Equality is checked from both sides below, then
    // broken through the pointer list.
    notebook.pinned.append(new Reminder("r", QDate(2024, 1, 2)));
    std::unique_ptr<Serializable> clone(notebook.slowClone());
    auto *copy = dynamic_cast<Notebook *>(clone.get());
    QVERIFY(copy);
    QCOMPARE(copy->title, QStringLiteral("kept"));
    QVERIFY(copy->equals(notebook));
    QVERIFY(notebook.equals(*copy));
    copy->pinned.clear();
    QVERIFY(!copy->equals(notebook));

    // Unregistered: null and the log line, each time.
    Settings settings;
    LogCapture capture;
    QVERIFY(!settings.slowClone());
    QVERIFY(!settings.slowClone());
    QCOMPARE(capture.texts(LogProgrammingError),
             QStringList({" Settings is not POLY_USE", " Settings is not POLY_USE"}));
}

void TestRegistry::identifiers()
{
    QVERIFY(Serializable::generateUniqueId() != Serializable::generateUniqueId());

    Note withUid;
    const QString first = withUid.getUID();
    QVERIFY(!first.isEmpty());
    withUid.renewUID();
    QVERIFY(withUid.getUID() != first);
    withUid.setEnabledUID(true);
    QVERIFY(withUid.hasUID());

    Label without;
    QVERIFY(!without.hasUID());
    QVERIFY(without.getUID().isEmpty());
    // Renewing replaces an identifier but does not give one to an object that has none. Here that
    // takes forceUID or setEnabledUID(true).
    without.renewUID();
    QVERIFY(without.getUID().isEmpty());

    without.forceUID("forced");
    QVERIFY(without.hasUID());
    QCOMPARE(without.getUID(), QStringLiteral("forced"));
    QVERIFY(without.toString().contains("id=\"forced\""));

    without.clearUID();
    QVERIFY(!without.hasUID());
    QVERIFY(without.getUID().isEmpty());
    QVERIFY(!without.toString().contains("id="));

    without.setEnabledUID(true);
    QVERIFY(without.hasUID());
    QVERIFY(!without.getUID().isEmpty());
    const QString enabled = without.getUID();
    // Enabling an object that already has an identifier keeps it, so references to it still hold.
    // Disabling also drops the identifier itself, not just the flag.
    without.setEnabledUID(true);
    QCOMPARE(without.getUID(), enabled);
    without.setEnabledUID(false);
    QVERIFY(!without.hasUID());
    QVERIFY(without.getUID().isEmpty());
}

void TestRegistry::renewRecursiveUid()
{
    Notebook notebook;
    notebook.pages << Note("p1") << Note("p2");
    notebook.pinned.append(new Reminder("r"));
    // The addresses are taken after the last append, because a growing list may move its elements
    // and leave such pointers dangling.
    QList<Serializable *> withUids = {&notebook, &notebook.cover, &notebook.pages[0], &notebook.pages[1],
                                      notebook.pinned.at(0)};
    QStringList before;
    for (const Serializable *object : withUids)
        before << object->getUID();

    notebook.renewRecursiveUID();

    // A set drops duplicates, so its size equals the number of objects, five here, only if the new
    // identifiers all differ from one another.
    QSet<QString> after;
    for (int i = 0; i < withUids.size(); ++i) {
        QVERIFY(!withUids.at(i)->getUID().isEmpty());
        QVERIFY(withUids.at(i)->getUID() != before.at(i));
        after.insert(withUids.at(i)->getUID());
    }
    QCOMPARE(after.size(), withUids.size());
    // The label had no identifier, and the recursive renewal must not give it one.
    QVERIFY(!notebook.label.hasUID());
    QVERIFY(notebook.label.getUID().isEmpty());
}

void TestRegistry::readForcingCreationInMissingFolder()
{
    SL_REQUIRE_PROGRAM(xmllint, "xmllint");
    const QString path = mDir.filePath("missing/deeper/settings.xml");

    Settings settings;
    QString err;
    QVERIFY2(settings.readForcingCreation(path, &err), qPrintable(err));
    QVERIFY(QFileInfo::exists(path));
    QCOMPARE(settings.getFilepath(), path);

    // A parser other than Qt's confirms that the file is well formed. With --noout it prints
    // errors only, and its exit code is 0 on success.
    const TestSupport::ProcessResult lint = TestSupport::run(xmllint, {"--noout", path});
    QVERIFY2(lint.started && lint.exitCode == 0, lint.err.constData());

    const QByteArray bytes = TestSupport::readFile(path);
    QVERIFY(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Settings id=\""));
    QVERIFY(bytes.endsWith("</Settings>\n"));

    Settings fresh;
    // These fields are moved away from their defaults first; otherwise a read that restored
    // nothing would pass the comparisons below.
    fresh.name = "other";
    fresh.recent.clear();
    fresh.zoom = 0;
    QVERIFY(fresh.read(path));
    const Settings defaults;
    QCOMPARE(fresh.name, defaults.name);
    QCOMPARE(fresh.zoom, defaults.zoom);
    QCOMPARE(fresh.recent, defaults.recent);
    QCOMPARE(fresh.getUID(), settings.getUID());

    // An existing file is read, not rewritten.
    fresh.width = 1;
    // The object holds width 1 and the file 800, so both directions show: a read brings 800 back,
    // while a write of this object would change the bytes.
    QVERIFY(fresh.readForcingCreation(path));
    QCOMPARE(fresh.width, 800);
    QCOMPARE(TestSupport::readFile(path), bytes);
}

void TestRegistry::readOfMissingFileFails()
{
    Settings settings;
    QString err;
    QVERIFY(!settings.read(mDir.filePath("nowhere.xml"), &err));
    QVERIFY(!err.isEmpty());
    QVERIFY(!settings.load(mDir.filePath("nowhere.xml")));
    QCOMPARE(settings.width, 800);
}

void TestRegistry::fileThatIsNotXmlIsKept_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("forcingCreation");

    const QByteArray cut = TestSupport::readFile(TestSupport::fixturesDir("Serializable")
                                                 + "settings_cut_during_write.xml");
    // An unreadable fixture would give empty content and silently turn the two "cut" rows into
    // copies of the "empty" one.
    QVERIFY(!cut.isEmpty());
    QTest::newRow("cut during write, read") << cut << false;
    QTest::newRow("cut during write, readForcingCreation") << cut << true;
    // The length is given because the content ends in two zero bytes: without it QByteArray would
    // stop at the first zero and hold 8 bytes instead of 10.
    QTest::newRow("binary, readForcingCreation") << QByteArray("\x89PNG\r\n\x1a\n\0\0", 10) << true;
    QTest::newRow("empty, read") << QByteArray() << false;
}

void TestRegistry::fileThatIsNotXmlIsKept()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, forcingCreation);

    // Each row gets a folder of its own. In a shared one the damaged copies of earlier rows would
    // add up, and the count of exactly one would fail.
    QTemporaryDir dir;
    const QString path = dir.filePath("settings.xml");
    QVERIFY(TestSupport::writeFile(path, content));

    Settings settings;
    QString err;
    LogCapture capture;
    const bool ok = forcingCreation ? settings.readForcingCreation(path, &err) : settings.read(path, &err);
    QVERIFY(!ok);
    QVERIFY(err.contains("not a valid XML file"));
    QCOMPARE(settings.width, 800);
    QCOMPARE(settings.name, Settings().name);

    // The user's bytes are kept aside, whatever is saved afterwards.
    const QStringList kept = damagedCopies(dir.path(), "settings.xml");
    QCOMPARE(kept.size(), 1);
    QVERIFY(err.contains(kept.at(0)));
    QVERIFY(!capture.texts(LogFailure).isEmpty());
    // No file name is passed, and save() fails when none is set, so the failed read must have
    // remembered the path. Saving must leave the copy set aside as it was.
    QVERIFY(settings.save());
    QCOMPARE(TestSupport::readFile(dir.filePath(kept.at(0))), content);

    QVERIFY(!settings.fromString(QString::fromUtf8(content)));
}

void TestRegistry::saveAndLoadNeedAFileName()
{
    Settings settings;
    LogCapture capture;
    QVERIFY(!settings.save());
    QVERIFY(!settings.load());
    QCOMPARE(capture.texts(LogProgrammingError),
             QStringList({"Serializable::save fileNameNotSet", "Serializable::load fileNameNotSet"}));
}

void TestRegistry::saveRemembersItsFile()
{
    const QString path = mDir.filePath("saved/one/two.xml");
    Settings settings;
    settings.width = 1234;
    QString err;
    QVERIFY2(settings.save(path, &err), qPrintable(err));
    QCOMPARE(settings.getFilepath(), path);

    settings.width = 99;
    QVERIFY(settings.save());
    Settings other;
    // setFileName only names the file; load() then reads it. Getting 99 and not 1234 shows that
    // the save without a name went to the same file.
    other.setFileName(path);
    QVERIFY(other.load());
    QCOMPARE(other.width, 99);
}

void TestRegistry::writeReplacesTheFileWhole()
{
    // A hard link keeps the old content when the file is replaced, not when it is rewritten
    // in place: a save interrupted half-way can never leave half a file.
    const QString path = mDir.filePath("whole.xml");
    const QString link = mDir.filePath("whole-link.xml");
    Settings settings;
    QVERIFY(settings.write(path));
    const QByteArray before = TestSupport::readFile(path);
    // link() returns 0 on success. Both names must lie on one file system, which the shared
    // temporary folder ensures, and encodeName gives the bytes the system call expects.
    QCOMPARE(::link(QFile::encodeName(path).constData(), QFile::encodeName(link).constData()), 0);

    settings.width = 42;
    // The second argument replaces the root tag, which is otherwise the class name. The new tag
    // and width must show up in the file while the link still gives the first version.
    QVERIFY(settings.write(path, "ROOT"));
    QCOMPARE(TestSupport::readFile(link), before);
    QVERIFY(TestSupport::readFile(path).contains("<ROOT id="));
    QVERIFY(TestSupport::readFile(path).contains("<width val=\"42\"/>"));
}

void TestRegistry::writeFailureIsReported()
{
    // Nothing can be created below a path that is a plain file, whatever rights the user has, so
    // these failures do not depend on permissions.
    const QString notAFolder = mDir.filePath("plain-file");
    QVERIFY(TestSupport::writeFile(notAFolder, "x"));
    Settings settings;
    QString err;
    QVERIFY(!settings.write(notAFolder + "/settings.xml", QString(), &err));
    QVERIFY(!err.isEmpty());
    // The error is emptied between calls, so that each one has to fill it itself.
    err.clear();
    QVERIFY(!settings.save(notAFolder + "/sub/settings.xml", &err));
    QVERIFY(!err.isEmpty());
    err.clear();
    QVERIFY(!settings.readForcingCreation(notAFolder + "/settings.xml", &err));
    QVERIFY(!err.isEmpty());
    QCOMPARE(TestSupport::readFile(notAFolder), QByteArray("x"));
}

void TestRegistry::toStringAndFromString()
{
    Settings settings;
    settings.forceUID("s1");
    const QString text = settings.toString();
    QVERIFY(text.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Settings id=\"s1\">\n"));
    // The text ends at the closing tag, whereas a written file has a line feed after it.
    QVERIFY(text.endsWith("</Settings>"));

    Settings read;
    read.width = 1;
    read.name.clear();
    QVERIFY(read.fromString(text));
    QCOMPARE(read.name, settings.name);
    QCOMPARE(read.getUID(), QStringLiteral("s1"));
    QVERIFY(read.equals(settings));
}

void TestRegistry::charactersXmlCannotHoldAreLeftOut_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    // The replacement depends on the character: U+0002 vanishes and "ab" remains, while the
    // vertical tab and the form feed below become a space and give "a b".
    QTest::newRow("U+0002") << QStringLiteral("a\u0002b") << QStringLiteral("ab");
    QTest::newRow("U+000B") << QStringLiteral("a\u000Bb") << QStringLiteral("a b");
    QTest::newRow("U+000C") << QStringLiteral("a\u000Cb") << QStringLiteral("a b");
    QTest::newRow("U+FFFF") << QStringLiteral("a") + QChar(0xffff) + QStringLiteral("b") << QStringLiteral("ab");
    // C++ does not allow a surrogate to be written as a universal character name in a literal, so
    // it is added as a QChar.
    QTest::newRow("lone surrogate") << QStringLiteral("a") + QChar(0xdc00) + QStringLiteral("b") << QStringLiteral("ab");
}

// Left out of the text and the file alike; the members written after it are whole.
void TestRegistry::charactersXmlCannotHoldAreLeftOut()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    Notebook notebook;
    notebook.title = typed;
    notebook.label.text = QStringLiteral("after");

    bool written = false;
    const QString text = notebook.toString(QString(), &written);
    QVERIFY(written);
    Notebook fromText;
    QVERIFY(fromText.fromString(text));
    QCOMPARE(fromText.title, kept);
    QCOMPARE(fromText.label.text, QStringLiteral("after"));

    const QString path = mDir.filePath(QStringLiteral("kept.xml"));
    QString err;
    QVERIFY2(notebook.write(path, QString(), &err), qPrintable(err));
    Notebook fromFile;
    QVERIFY2(fromFile.read(path, &err), qPrintable(err));
    QCOMPARE(fromFile.title, kept);
    QCOMPARE(fromFile.label.text, QStringLiteral("after"));
}

void TestRegistry::aFailedWriterIsNeverTakenForTheObject()
{
    Unwritable object;
    LogCapture log;
    // Starting from true proves that toString itself sets the flag to false on failure.
    bool written = true;
    QCOMPARE(object.toString(QString(), &written), QString());
    QVERIFY(!written);
    QVERIFY(log.contains(QStringLiteral("cannot write the object as text")));
    // Both objects hold the same text, yet they must not count as equal: two failed writings would
    // both give an empty string, and matching those proves nothing.
    QVERIFY(!object.equals(Unwritable()));

    // The bytes, the buffer and the writer are declared in this order because destruction runs
    // backwards: each one must outlive the one that uses it.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter outer(&buffer);
    outer.writeStartElement(QStringLiteral("page"));
    QVERIFY(!object.toXMLWriter(&outer, QStringLiteral("object")));

    const QString path = mDir.filePath(QStringLiteral("unwritable.xml"));
    // The existing content must survive the failed write, so the old file may not be replaced
    // before the new text is complete.
    QVERIFY(TestSupport::writeFile(path, "<old/>"));
    QString err;
    QVERIFY(!object.write(path, QString(), &err));
    QCOMPARE(TestSupport::readFile(path), QByteArray("<old/>"));
}

void TestRegistry::toXMLWriterInsideAnotherDocument()
{
    Settings settings;
    settings.width = 640;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter outer(&buffer);
    outer.setAutoFormatting(true);
    outer.writeStartDocument();
    outer.writeStartElement("page");
    // writeEmptyElement leaves the tag open for attributes until the next write through the same
    // writer. The object is therefore written while "before" is still open, and output that
    // bypassed the writer would land inside that tag.
    outer.writeEmptyElement("before");
    outer.writeAttribute("val", "1");
    QVERIFY(settings.toXMLWriter(&outer, "settings"));
    // This element shows that the object closed exactly what it opened. With one element left open
    // it would be nested too deep, and with one closed too many it would fall outside "page";
    // either way it would not be the root's last child.
    outer.writeEmptyElement("after");
    outer.writeEndDocument();

    QDomDocument document;
    QString message;
    // Parsing also fails if the object wrote an XML declaration of its own, which is allowed only
    // at the start of a document.
    QVERIFY2(document.setContent(bytes, &message), qPrintable(message + "\n" + QString::fromUtf8(bytes)));
    const QDomElement root = document.documentElement();
    QCOMPARE(root.firstChildElement().tagName(), QStringLiteral("before"));
    QCOMPARE(root.lastChildElement().tagName(), QStringLiteral("after"));

    Settings read;
    read.fromDom(root.firstChildElement("settings"));
    QCOMPARE(read.width, 640);
    QCOMPARE(read.getUID(), settings.getUID());

    // A writer with no device has nowhere to put its output, and this must be reported as a
    // failure.
    QXmlStreamWriter withoutDevice;
    QVERIFY(!settings.toXMLWriter(&withoutDevice, "settings"));
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc output is included
// below because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestRegistry)
#include "tst_registry.moc"
