/*
 * Asks two client libraries, each linked against another serialization build, for the build's
 * name, the text it writes and the classes it can create, and checks that the answers do not mix.
 */
#include "Serializable/tests/binding/BindingClient.h"

#include <QtTest>

// Both serialization builds are loaded in this process; each client must reach the build it
// was linked against, not the first one the loader found.
class TestBinding : public QObject
{
    Q_OBJECT
private slots:
    void eachClientBindsToItsOwnBuild()
    {
        QCOMPARE(serializableClientBuildName(), QStringLiteral("Serializable"));
        QCOMPARE(modelcoreClientBuildName(), QStringLiteral("Modelcore"));
    }

    void eachBuildWritesItsOwnShapes()
    {
        const QString document = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                                "<BindingShapes>\n"
                                                "    <point val=\"%1\"/>\n"
                                                "    <rect val=\"%2\"/>\n"
                                                "</BindingShapes>");
        // The same point and rectangle are written with brackets and commas by one build, with
        // parentheses and blanks by the other, so a call that lands in the wrong build shows in
        // the text.
        QCOMPARE(serializableClientShapesText(), document.arg("[1,2]", "[1,2,30,40]"));
        QCOMPARE(modelcoreClientShapesText(), document.arg("(1 2)", "(1 2 30 40)"));
    }

    void eachBuildKeepsItsOwnRegistry()
    {
        QVERIFY(serializableClientKnowsClass("SerializableClientItem"));
        // The foreign name must fail: one registry shared by both builds would know both classes.
        QVERIFY(!serializableClientKnowsClass("ModelcoreClientItem"));
        QVERIFY(modelcoreClientKnowsClass("ModelcoreClientItem"));
        QVERIFY(!modelcoreClientKnowsClass("SerializableClientItem"));
    }
};

QTEST_GUILESS_MAIN(TestBinding)
#include "tst_binding.moc"
