/*
 * Checks how pages are read from XML files that are too deep, hold items in the wrong list, or use
 * UTF-7. Each case writes bytes into a temporary folder, opens them with Page::open, and looks at
 * the page, the log and the file left on disk. A refused page must leave the object as it was,
 * without a file name, and log one failure. An accepted one is checked for its content and,
 * outside the depth cases, saved to see what is written back.
 */
#include "src/Core/Page/Page.h"
#include "src/Elements/DataBlocContainer.h"
#include "src/Elements/DataContainer.h"
#include "src/Elements/DataGeneric_nr.h"
#include "src/Elements/DataPageLayout.h"
#include "src/Elements/DataRow.h"
#include "testsupport/LogCapture.h"
#include "testsupport/TestSupport.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// A page whose container's row holds a sub-container bloc, whose container's row holds one,
// and so on, as a damaged or hostile file may hold them.
QByteArray nestedPage(int depth)
{
    // The outer container is opened here, and each turn of the first loop opens a row and a
    // sub-container inside it. The second loop closes them in reverse, so the text is well-formed
    // XML at any depth and only its nesting can get it refused.
    QByteArray text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PAGE class=\"Page\"><version val=\"3\"/>"
                      "<layout class=\"DataPageLayout\"><containers><OBJECT class=\"DataContainer\">";
    for (int i = 0; i < depth; ++i)
        text += "<rows><OBJECT class=\"DataRow\"><blocs><OBJECT class=\"DataBlocContainer\"><cont>";
    for (int i = 0; i < depth; ++i)
        text += "</cont></OBJECT></blocs></OBJECT></rows>";
    return text + "</OBJECT></containers></layout></PAGE>\n";
}

// Walks down the first bloc of the first row and counts the containers that have rows. The
// innermost container has none, which ends the walk: nestedPage(2) gives 2. A row or bloc of
// another class also ends it, after being counted.
int containerNesting(const Page &page)
{
    int depth = 0;
    DataContainer *container = page.layout()->containers().value(0);
    while (container && !container->rows().isEmpty()) {
        auto *row = qobject_cast<DataRow *>(container->rows().first());
        auto *bloc = row ? qobject_cast<DataBlocContainer *>(row->elements().value(0)) : nullptr;
        container = bloc ? bloc->container() : nullptr;
        ++depth;
    }
    return depth;
}

} // namespace

class TestPageReading : public QObject
{
    Q_OBJECT

private slots:
    void deepPagesAreRefusedAndNothingIsOverwritten_data();
    void deepPagesAreRefusedAndNothingIsOverwritten();
    void itemsOfAnotherKindAreLeftOutOfThePage();
    void utf7PagesOpenOnlyWhatSavesBack_data();
    void utf7PagesOpenOnlyWhatSavesBack();
};

void TestPageReading::deepPagesAreRefusedAndNothingIsOverwritten_data()
{
    QTest::addColumn<int>("depth");
    QTest::addColumn<bool>("reads");

    // Each sub-container nests two lists: a row list and a bloc list.
    QTest::newRow("sub-containers a hundred deep") << 100 << true;
    // A hundred sub-containers make two hundred nested lists and are read; a hundred and fifty
    // make three hundred and are refused, so the limit lies between the two.
    QTest::newRow("lists nested past the limit") << 150 << false;
    QTest::newRow("five thousand sub-containers") << 5000 << false;
    QTest::newRow("twenty thousand sub-containers") << 20000 << false;
}

void TestPageReading::deepPagesAreRefusedAndNothingIsOverwritten()
{
    QFETCH(int, depth);
    QFETCH(bool, reads);

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("pages/deep.xml"));
    const QByteArray bytes = nestedPage(depth);
    QVERIFY(TestSupport::writeFile(path, bytes));

    Page page;
    // The page gets a container and a version of its own first, so that a refused read that had
    // changed either of them would show below.
    page.layout()->containerList().append(new DataContainer);
    page.setVersion(9);
    const QString layoutBefore = page.layout()->toString();
    LogCapture log;
    QCOMPARE(page.open(path), reads);
    QCOMPARE(TestSupport::readFile(path), bytes);
    if (reads) {
        QCOMPARE(page.version(), quint64(3));
        QCOMPARE(containerNesting(page), depth);
        return;
    }
    QCOMPARE(page.version(), quint64(9));
    QCOMPARE(page.layout()->toString(), layoutBefore);
    QVERIFY(page.fileName().isEmpty());
    const QStringList failures = log.texts(LogProjectFailure);
    // One failure for the whole file, however many levels lie past the limit.
    QCOMPARE(failures.size(), 1);
    QVERIFY2(failures.first().contains(QStringLiteral("nest deeper than")), qPrintable(failures.first()));
}

// A class of the program that a list cannot hold is not read, and so not saved again.
void TestPageReading::itemsOfAnotherKindAreLeftOutOfThePage()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("pages/mixed.xml"));
    // Both lists hold strangers: a container among the rows, and a row and a page among the
    // containers. One valid item stands beside them, so dropping the strangers must not drop it.
    QVERIFY(TestSupport::writeFile(path, "<PAGE class=\"Page\"><layout class=\"DataPageLayout\"><containers>"
                                         "<OBJECT class=\"DataContainer\"><rows>"
                                         "<OBJECT class=\"DataContainer\"/><OBJECT class=\"DataRow\"/>"
                                         "</rows></OBJECT>"
                                         "<OBJECT class=\"DataRow\"/><OBJECT class=\"Page\"/>"
                                         "</containers></layout></PAGE>"));
    Page page;
    QVERIFY(page.open(path));
    QCOMPARE(page.layout()->containers().size(), 1);
    const QList<DataRowCommon *> rows = page.layout()->containers().first()->rows();
    QCOMPARE(rows.size(), 1);
    QVERIFY(qobject_cast<DataRow *>(rows.first()));

    // The qualified call takes the base class's save, which is given a path and no project.
    QVERIFY(page.MObject::save(path));
    const QString saved = QString::fromUtf8(TestSupport::readFile(path));
    QCOMPARE(saved.count(QStringLiteral("class=\"DataContainer\"")), 1);
    QCOMPARE(saved.count(QStringLiteral("class=\"DataRow\"")), 1);
    // The one left is the root element; the page nested in the containers list is gone.
    QCOMPARE(saved.count(QStringLiteral("class=\"Page\"")), 1);
}

void TestPageReading::utf7PagesOpenOnlyWhatSavesBack_data()
{
    QTest::addColumn<QString>("fixture");
    // The container's id once read; null when the page is refused.
    QTest::addColumn<QString>("id");

    QTest::newRow("accented letter and a surrogate pair")
        << QStringLiteral("page_utf7_accented_and_emoji.xml") << QStringLiteral("caf\u00e9 ") + QString::fromUcs4(U"\U0001F600");
    QTest::newRow("lone surrogate") << QStringLiteral("page_utf7_lone_surrogate.xml") << QString();
}

// A page in an encoding that can carry a lone surrogate, which no XML file can hold: refused
// as damaged when it holds one, else read, saved (as UTF-8) and read again unchanged.
void TestPageReading::utf7PagesOpenOnlyWhatSavesBack()
{
    QFETCH(QString, fixture);
    QFETCH(QString, id);

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("pages/utf7.xml"));
    // Works on a copy, since the save below writes over the file that was opened.
    const QByteArray bytes = TestSupport::readFile(TestSupport::fixturesDir(QStringLiteral("src"))
                                                   + QStringLiteral("pagereading/") + fixture);
    QVERIFY(TestSupport::writeFile(path, bytes));

    Page page;
    LogCapture log;
    QCOMPARE(page.open(path), !id.isNull());
    // Null, not merely empty, is what stands for a refusal: an empty id would still mean a page
    // that reads.
    if (id.isNull()) {
        QVERIFY(page.fileName().isEmpty());
        QVERIFY(page.layout()->containers().isEmpty());
        const QStringList failures = log.texts(LogProjectFailure);
        QCOMPARE(failures.size(), 1);
        QVERIFY2(failures.first().contains(QStringLiteral("lone surrogate")), qPrintable(failures.first()));
        QCOMPARE(TestSupport::readFile(path), bytes);
        return;
    }
    QCOMPARE(page.layout()->containers().size(), 1);
    QCOMPARE(page.layout()->containers().first()->dataNr()->elementId(), id);

    // Without a project the page is written to the file it was opened from, which is read back
    // next.
    QVERIFY(page.save(nullptr));
    const QByteArray saved = TestSupport::readFile(path);
    QVERIFY2(saved.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"), saved.constData());
    Page again;
    QVERIFY(again.open(path));
    QCOMPARE(again.layout()->containers().first()->dataNr()->elementId(), id);
    // The text dump is a second road out of the page, and must carry the same characters as the
    // file.
    Page fromDump;
    QVERIFY(fromDump.fromString(page.toString(), page.rootName()));
    QCOMPARE(fromDump.layout()->containers().first()->dataNr()->elementId(), id);
}

QTEST_GUILESS_MAIN(TestPageReading)
#include "tst_pagereading.moc"
