/*
 * Runs Qt Test checks on how an Errorable raises an ErrorableCode, passes it up to the parents it
 * was linked to, and clears it again. Tests first build a QObject tree, then link children with
 * addErrorableChild, and only then raise, because the recorded call steps come from those links.
 * Codes are mostly checked through their printed text, so expected strings fix the exact output
 * format. Message texts are registered through static functions rather than on a node, so tests
 * that register use separate enums to keep out of one another's entries.
 */
#include "testsupport/LogCapture.h"
#include "zarncommon/Errors/Errorable.h"
#include "zarncommon/Errors/ErrorableCode.h"

#include <QtTest>

#include <thread>
#include <vector>

// Lets ErrorableCode be stored in a QVariant, which QTest::addColumn and QFETCH need for the
// "code" column.
Q_DECLARE_METATYPE(ErrorableCode)

// Error domains are named after these types: kept out of any anonymous namespace.
class Transfer
{
public:
    enum Error { Timeout = 3, NotFound = 12 };
};

namespace Net {
// Undefined has the same number, -1, that a default-constructed code prints, so a data row can
// show that the number alone does not make a code invalid.
enum class Failure { Refused = 7, Undefined = -1 };
}

namespace Keys {
// The names are chosen to collide: "Keys::A" followed by 12 and "Keys::A1" followed by 2 both read
// "Keys::A12".
enum A { A12 = 12 };
enum A1 { A1_2 = 2 };
}

namespace Messages {
enum Registered { Value = 1 };
enum Unregistered { Named = 1, Unnamed = 2 };
enum Overridden { Value0 = 0, Value1 = 1 };
enum Load { First = 0 };
}

namespace {

// Expected text of a code that holds no error; both errorMessage() and the head of toString(true)
// are compared with it.
const QString NoErrorLine = QStringLiteral("ErrorableCode : N0 ERROR: (#-1) ()");
const QString AlreadyRaised = QStringLiteral(
    "###An error was already raised: the parent's interruption should handle it");

// QObject has to be the first base class, as moc requires. The using lines make the raising and
// linking members of Errorable callable from the tests.
class Node : public QObject, public Errorable
{
    Q_OBJECT
public:
    explicit Node(QObject *parent = nullptr)
        : QObject(parent)
    {
    }
    using Errorable::_addErrorableChild;
    using Errorable::_setError;
    using Errorable::addErrorableChild;
};

// A plain QObject ancestor that is no Errorable. Q_OBJECT is needed: without it the meta-object
// would report the base class name, while the expected trails show "P0".
class P0 : public QObject
{
    Q_OBJECT
};

// Like P0, but takes a parent so that it can sit between two other objects in a chain.
class P1 : public QObject
{
    Q_OBJECT
public:
    explicit P1(QObject *parent)
        : QObject(parent)
    {
    }
};

// An Errorable with no QObject base, used to provoke the refusal when linking.
class NotAnObject : public Errorable
{
public:
    using Errorable::_setError;
};

// Builds a code located at client.cpp:10 by default; the expected text in chainRecordsCallSteps
// relies on that location.
ErrorableCode raised(Transfer::Error value, const char *name, int line = 10)
{
    return ErrorableCode(value, QString::fromLatin1(name), QStringLiteral("client.cpp"), line);
}

} // namespace

// Qt Test runs the private slots as tests and pairs a slot with the one of the same name plus
// "_data", which supplies its rows. Renaming one of a pair means renaming both.
class TestErrorable : public QObject
{
    Q_OBJECT

private slots:
    void freshErrorableHasNoError();
    void codeConstructor_data();
    void codeConstructor();
    void toStringWithStack_data();
    void toStringWithStack();
    void chainRecordsCallSteps();
    void intermediateParentsAddTheirNames();
    void secondRaiseKeepsTheFirst();
    void parentInErrorStillRecordsChildErrors();
    void clearErrorClearsRelatives_data();
    void clearErrorClearsRelatives();
    void childThatIsNotAnObjectIsRefused();
    void messageLookup();
    void overriddenMessageFallsThrough();
    void tablesKeyedByDomainAndCodeText();
    void concurrentRegistration();
};

void TestErrorable::freshErrorableHasNoError()
{
    Node node;
    QVERIFY(!node.error().isValid());
    QVERIFY(!node.hasErrorSelfError());
    QVERIFY(node.errorStack().isEmpty());
    QCOMPARE(node.errorMessage(), NoErrorLine);
    QCOMPARE(ErrorableCode().toString(true), NoErrorLine + QStringLiteral("\n#Call Stack empty"));
}

void TestErrorable::codeConstructor_data()
{
    QTest::addColumn<ErrorableCode>("code");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");

    QTest::newRow("nested enum with location")
        << ErrorableCode(Transfer::NotFound, QStringLiteral("NotFound"),
                         QStringLiteral("client.cpp"), 42)
        << "Transfer::Error:NotFound (#12) (client.cpp:42)" << true;
    QTest::newRow("line 0: no location")
        << ErrorableCode(Transfer::Timeout, QStringLiteral("Timeout"), QStringLiteral("client.cpp"), 0)
        << "Transfer::Error:Timeout (#3) ()" << true;
    QTest::newRow("no file: no location")
        << ErrorableCode(Net::Failure::Refused, QStringLiteral("Refused"), QString(), 9)
        << "Net::Failure:Refused (#7) ()" << true;
    QTest::newRow("value -1 of a real domain is an error")
        << ErrorableCode(Net::Failure::Undefined, QString())
        << "Net::Failure: (#-1) ()" << true;
}

void TestErrorable::codeConstructor()
{
    QFETCH(ErrorableCode, code);
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QCOMPARE(code.toString(false), text);
    QCOMPARE(code.isValid(), valid);
}

// Steps print in the order they were added, and those passed to addCallStepsNE follow with an
// "(NE)" suffix. With no steps of either kind, a fixed "empty" line takes their place.
void TestErrorable::toStringWithStack_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("stepsNE");
    QTest::addColumn<QString>("tail");

    QTest::newRow("no steps") << QStringList() << QStringList() << "\n#Call Stack empty";
    QTest::newRow("two steps") << QStringList{"a", "b"} << QStringList() << "\n#Call Stack\n=>a\n=>b";
    QTest::newRow("steps then NE steps")
        << QStringList{"a"} << QStringList{"Frame", "Window"}
        << "\n#Call Stack\n=>a\n=>Frame (NE)\n=>Window (NE)";
}

void TestErrorable::toStringWithStack()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, stepsNE);
    QFETCH(QString, tail);
    ErrorableCode code = raised(Transfer::Timeout, "Timeout");
    for (const QString &step : steps)
        code.addCallStep(step);
    code.addCallStepsNE(stepsNE);
    QCOMPARE(code.toString(true), code.toString(false) + tail);
}

// The linked child and parent contribute one step, the place where they were linked. The ancestors
// above, P1 and then P0, are not Errorable and appear by class name, nearest first.
void TestErrorable::chainRecordsCallSteps()
{
    P0 p0;
    auto *p1 = new P1(&p0);
    auto *parent = new Node(p1);
    auto *child = new Node(parent);
    parent->addErrorableChild(child);
    // Must stay directly below the addErrorableChild call, since it computes that call's line
    // number for the expected step.
    const int line = __LINE__ - 1;

    child->_setError(raised(Transfer::NotFound, "NotFound"));

    const QString expected = QStringLiteral("Transfer::Error:NotFound (#12) (client.cpp:10)"
                                            "\n#Call Stack\n=>%1:%2\n=>P1 (NE)\n=>P0 (NE)")
                                 .arg(QStringLiteral(__FILE__))
                                 .arg(line);
    QCOMPARE(child->error().toString(true), expected);
    QCOMPARE(child->errorStack().size(), 1);
    QCOMPARE(child->errorStack().first().toString(true), expected);
    QVERIFY(child->hasErrorSelfError());

    // The parent holds the same code with the same trail, but not as its own error:
    // hasErrorSelfError() stays false while error() still returns the child's code.
    QCOMPARE(parent->errorStack().size(), 1);
    QCOMPARE(parent->errorStack().first().toString(true), expected);
    QVERIFY(!parent->hasErrorSelfError());
    QCOMPARE(parent->error().toString(true), expected);
}

// With two links in a row, a raise on the leaf collects middle.cpp:8, then top.cpp:5, then P0.
// Even the leaf's own copy ends with the complete trail, so the steps added higher up are visible
// from below.
void TestErrorable::intermediateParentsAddTheirNames()
{
    P0 root;
    auto *top = new Node(&root);
    auto *middle = new Node(top);
    auto *leaf = new Node(middle);
    top->_addErrorableChild(middle, QStringLiteral("top.cpp"), 5);
    middle->_addErrorableChild(leaf, QStringLiteral("middle.cpp"), 8);

    leaf->_setError(raised(Transfer::Timeout, "Timeout"));

    const QString steps = QStringLiteral("\n#Call Stack\n=>middle.cpp:8\n=>top.cpp:5\n=>P0 (NE)");
    for (const Node *node : {leaf, middle, top})
        QVERIFY(node->error().toString(true).endsWith(steps));
}

// A second raise on the same node changes neither error() nor the stack size, and logs exactly one
// programming error. The capture is created before both raises, so it also shows that the first
// one logs nothing of that kind.
void TestErrorable::secondRaiseKeepsTheFirst()
{
    Node node;
    LogCapture log;
    node._setError(raised(Transfer::Timeout, "Timeout"));
    node._setError(raised(Transfer::NotFound, "NotFound"));

    QCOMPARE(node.error(), raised(Transfer::Timeout, "Timeout"));
    QCOMPARE(node.errorStack().size(), 1);
    QCOMPARE(log.texts(LogProgrammingError), QStringList{AlreadyRaised});
}

// The newest entry is first in the stack, so the child's NotFound precedes the parent's earlier
// Timeout. error() still returns Timeout, because the node's own error wins over what its children
// reported.
void TestErrorable::parentInErrorStillRecordsChildErrors()
{
    Node parent;
    auto *child = new Node(&parent);
    parent._addErrorableChild(child, QStringLiteral("p.cpp"), 1);
    parent._setError(raised(Transfer::Timeout, "Timeout"));
    child->_setError(raised(Transfer::NotFound, "NotFound"));

    QCOMPARE(parent.errorStack().size(), 2);
    QCOMPARE(parent.errorStack().first(), raised(Transfer::NotFound, "NotFound"));
    QCOMPARE(parent.error(), raised(Transfer::Timeout, "Timeout"));
}

// The number is an index into the nodes list of the test: 0 is top, 1 is middle, 2 is leaf.
void TestErrorable::clearErrorClearsRelatives_data()
{
    QTest::addColumn<int>("clearedIndex");
    QTest::newRow("on the raising child") << 2;
    QTest::newRow("on the middle") << 1;
    QTest::newRow("on the top") << 0;
}

void TestErrorable::clearErrorClearsRelatives()
{
    QFETCH(int, clearedIndex);
    Node top;
    auto *middle = new Node(&top);
    auto *leaf = new Node(middle);
    auto *sibling = new Node(middle);
    // Has no QObject parent, so the test deletes it by hand after linking. Clearing from top or
    // middle then has to cope with a linked child that no longer exists.
    auto *gone = new Node;
    top._addErrorableChild(middle, QStringLiteral("t.cpp"), 1);
    middle->_addErrorableChild(gone, QStringLiteral("m.cpp"), 1);
    middle->_addErrorableChild(leaf, QStringLiteral("m.cpp"), 2);
    middle->_addErrorableChild(sibling, QStringLiteral("m.cpp"), 3);
    delete gone;

    sibling->_setError(raised(Transfer::Timeout, "Timeout"));
    leaf->_setError(raised(Transfer::NotFound, "NotFound"));
    // Confirms that both errors reached the top, so that the empty stacks checked later result
    // from clearing.
    QCOMPARE(top.errorStack().size(), 2);

    const QList<Node *> nodes{&top, middle, leaf};
    nodes.at(clearedIndex)->clearError();

    for (const Node *node : nodes) {
        QVERIFY(!node->error().isValid());
        QVERIFY(node->errorStack().isEmpty());
        QVERIFY(!node->hasErrorSelfError());
    }
    // Clearing reaches descendants and ancestors only, not a sibling's own error.
    QCOMPARE(sibling->hasErrorSelfError(), clearedIndex == 2);
}

// The refused link leaves no trace: a later raise on the plain object does not reach the parent,
// and its trail stays empty instead of showing p.cpp:1.
void TestErrorable::childThatIsNotAnObjectIsRefused()
{
    Node parent;
    NotAnObject plain;
    LogCapture log;
    parent._addErrorableChild(&plain, QStringLiteral("p.cpp"), 1);
    QVERIFY(log.contains(QStringLiteral("###Try to had Errorable that is not QObject!!###"),
                         LogProgrammingError));

    plain._setError(raised(Transfer::Timeout, "Timeout"));
    QVERIFY(parent.errorStack().isEmpty());
    QCOMPARE(plain.error().toString(true),
             raised(Transfer::Timeout, "Timeout").toString(false)
                 + QStringLiteral("\n#Call Stack empty"));
}

void TestErrorable::messageLookup()
{
    // Registered under the bare code, found for a raised code with texts and location.
    Errorable::registerErrorMessage(ErrorableCode(Messages::Value, QString()),
                                    QStringLiteral("Resource not found"));
    // Registering an empty text must not replace the one already stored; the lookups below still
    // expect "Resource not found".
    Errorable::registerErrorMessage(ErrorableCode(Messages::Value, QString()), QString());
    Node node;
    node._setError(ErrorableCode(Messages::Value, QStringLiteral("Value"),
                                 QStringLiteral("c.cpp"), 4));
    QCOMPARE(node.errorMessage(), QStringLiteral("Resource not found"));
    QCOMPARE(node.error().errorMessage(), QStringLiteral("Resource not found"));

    // Without a registered message the lookup falls back to the code's name, "Named". If the name
    // is empty too, it falls back to the printed form with domain, number and location.
    const ErrorableCode named(Messages::Named, QStringLiteral("Named"));
    QCOMPARE(Errorable::errorMessage(named), QStringLiteral("Named"));
    const ErrorableCode unnamed(Messages::Unnamed, QString(), QStringLiteral("c.cpp"), 7);
    QCOMPARE(Errorable::errorMessage(unnamed), QStringLiteral("Messages::Unregistered: (#2) (c.cpp:7)"));
}

// The overridden lookup prefers its own table and otherwise ends at the code's name, as for
// Value0. The ordinary lookup is unaffected by it: Value1 still gives "ordinary".
void TestErrorable::overriddenMessageFallsThrough()
{
    const ErrorableCode plain(Messages::Value0, QStringLiteral("Value0"));
    const ErrorableCode overridden(Messages::Value1, QStringLiteral("Value1"));
    Errorable::registerErrorMessage(overridden, QStringLiteral("ordinary"));
    Errorable::registerOverriddenErrorMessage(overridden, QStringLiteral("preferred"));

    QCOMPARE(plain.overriddenErrorMessage(), QStringLiteral("Value0"));
    QCOMPARE(overridden.overriddenErrorMessage(), QStringLiteral("preferred"));
    QCOMPARE(overridden.errorMessage(), QStringLiteral("ordinary"));
}

void TestErrorable::tablesKeyedByDomainAndCodeText()
{
    const ErrorableCode a12(Keys::A12, QStringLiteral("A12"));
    const ErrorableCode a1_2(Keys::A1_2, QStringLiteral("A1_2"));
    // Equality tells the two codes apart, but operator< orders neither before the other. A sorted
    // container therefore treats them as one key, which is why a text registered for a1_2 is found
    // through a12.
    QVERIFY(!(a12 == a1_2));
    QVERIFY(!(a12 < a1_2) && !(a1_2 < a12));

    Errorable::registerErrorMessage(a1_2, QStringLiteral("shared"));
    QCOMPARE(a12.errorMessage(), QStringLiteral("shared"));
}

// Threads register and look up the same 32 codes at once. They write identical text for a given
// code, so the final result does not depend on which thread comes last.
void TestErrorable::concurrentRegistration()
{
    const int threadCount = 8;
    const int codes = 32;
    const int rounds = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t) {
        // t is captured by value because the loop goes on changing it. codes and rounds need no
        // capture only because they are constants; making them runtime values would require
        // capturing them.
        threads.emplace_back([t] {
            Node node;
            node._setError(ErrorableCode(static_cast<Messages::Load>(1000 + t), QString()));
            for (int round = 0; round < rounds; ++round) {
                for (int c = 0; c < codes; ++c) {
                    const ErrorableCode code(static_cast<Messages::Load>(c), QString());
                    Errorable::registerErrorMessage(code, QStringLiteral("message %1").arg(c));
                    code.errorMessage();
                }
            }
            // One entry per thread, numbered from 1000 to 1007 and so clear of the shared 0 to 31;
            // an entry lost to another thread's write would show in the last loop.
            Errorable::registerErrorMessage(node.error(), QStringLiteral("thread %1").arg(t));
            node.errorMessage();
        });
    }
    // The comparisons must wait for the joins, so that every registration has finished; destroying
    // a std::thread that is still joinable would also terminate the program.
    for (std::thread &thread : threads)
        thread.join();

    for (int c = 0; c < codes; ++c)
        QCOMPARE(ErrorableCode(static_cast<Messages::Load>(c), QString()).errorMessage(),
                 QStringLiteral("message %1").arg(c));
    for (int t = 0; t < threadCount; ++t)
        QCOMPARE(ErrorableCode(static_cast<Messages::Load>(1000 + t), QString()).errorMessage(),
                 QStringLiteral("thread %1").arg(t));
}

// Starts the tests with a QCoreApplication, as no GUI is needed. The moc output has to be included
// here because the Q_OBJECT classes are defined in a .cpp file.
QTEST_GUILESS_MAIN(TestErrorable)
#include "tst_errorable.moc"
