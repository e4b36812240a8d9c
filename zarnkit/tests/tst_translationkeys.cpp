/*
 * Tests how LangParser collects the keys and contexts of TR(...) calls from the files of a folder.
 * The tests write small sources into a fresh QTemporaryDir, parse that folder and compare the
 * returned ItemLocalizable objects, so nothing carries over from one test to another. found()
 * reduces the result for a single file to strings, which lets callForms() run a whole table of
 * call spellings through one comparison. The remaining tests build their own folders to look at
 * what found() leaves out: file lists, tags and the filename filter.
 */
#include "testsupport/TestSupport.h"
#include "zarncommon/Files/FileUtils.h"
#include "zarnkit/TranslationKeys/LangParser.h"

#include <QTemporaryDir>
#include <QtTest>

class TestTranslationKeys : public QObject
{
    Q_OBJECT

private slots:
    void callForms_data();
    void callForms();
    void firstContextWinsAndFilesInListingOrder();
    void keyTwiceInOneFileListsItTwice();
    void itemsComeSortedByKey();
    void filterMatchesAnyPartOfThePathAndIsKept();
    void missingFolderGivesNothing();
};

// Keys and contexts found in one file, as "key|context" in key order.
static QStringList found(const QByteArray &content)
{
    // The folder and its file are removed when this function returns, so only plain strings leave
    // it. A key without a context still gets the separator: TR("Close") would give "close|".
    QTemporaryDir dir;
    TestSupport::writeFile(dir.filePath(QStringLiteral("page.js")), content);
    LangParser parser(dir.path());
    QStringList result;
    for (const ItemLocalizable &item : parser.parse())
        result << item.key() + QLatin1Char('|') + item.context();
    return result;
}

void TestTranslationKeys::callForms_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("spaces around a mixed-case double-quoted key")
        << QByteArray("x = TR(  \"Save Page\"  );") << QStringList{QStringLiteral("save page|")};
    QTest::newRow("single-quoted key, double-quoted context")
        << QByteArray("TR('Open', \"Menu File\")") << QStringList{QStringLiteral("open|menu file")};
    QTest::newRow("mixed quotes on one key")
        << QByteArray("TR(\"Close')") << QStringList{QStringLiteral("close|")};
    // The bytes C3 89 are a capital E with acute and C3 A9 the small one. The row fails if the
    // file is not read as UTF-8 or if lower-casing covers ASCII only.
    QTest::newRow("non-ASCII key in UTF-8")
        << QByteArray("TR(\"\xc3\x89t\xc3\xa9\")") << QStringList{QString::fromUtf8("\xc3\xa9t\xc3\xa9|")};
    QTest::newRow("lower-case tr is not a call") << QByteArray("tr(\"nope\")") << QStringList();
    QTest::newRow("space before the parenthesis") << QByteArray("TR (\"nope\")") << QStringList();
    // A context that is not a quoted string drops the whole call; the key is not kept with an
    // empty context.
    QTest::newRow("unquoted context") << QByteArray("TR(\"nope\", ctx)") << QStringList();
    QTest::newRow("empty key") << QByteArray("TR(\"\")") << QStringList();
    // The source has b before a, but the result is in key order, so a|c is expected first.
    QTest::newRow("two calls on one line")
        << QByteArray("TR(\"b\") + TR('a','C')")
        << QStringList{QStringLiteral("a|c"), QStringLiteral("b|")};
}

void TestTranslationKeys::callForms()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, expected);
    QCOMPARE(found(content), expected);
}

void TestTranslationKeys::firstContextWinsAndFilesInListingOrder()
{
    QTemporaryDir dir;
    TestSupport::writeFile(dir.filePath(QStringLiteral("one.php")), "TR(\"Key\")");
    TestSupport::writeFile(dir.filePath(QStringLiteral("sub/two.php")), "TR(\"key\", \"Ctx\")");
    QStringList order;
    // The test does not assume which file is listed first. It takes the order from the same folder
    // and derives the expected context and file list from it.
    FileUtils::listFilesInFileSystem(dir.path(), order, true);

    LangParser parser(dir.path());
    const QList<ItemLocalizable> items = parser.parse();
    QCOMPARE(items.size(), 1);
    QCOMPARE(items.first().key(), QStringLiteral("key"));
    // The context of the occurrence met first in listing order stays.
    const QString firstContext = order.first() == QLatin1String("one.php") ? QString()
                                                                           : QStringLiteral("ctx");
    QCOMPARE(items.first().context(), firstContext);
    QCOMPARE(items.first().files(), order);
    QVERIFY(items.first().tags().isEmpty());
}

void TestTranslationKeys::keyTwiceInOneFileListsItTwice()
{
    QTemporaryDir dir;
    TestSupport::writeFile(dir.filePath(QStringLiteral("a.js")), "TR(\"x\"); TR(\"X\");");
    LangParser parser(dir.path());
    const QList<ItemLocalizable> items = parser.parse();
    QCOMPARE(items.size(), 1);
    // The keys x and X become one item, and its file list gets one entry for each occurrence,
    // without removing duplicates.
    QCOMPARE(items.first().files(), QStringList({QStringLiteral("a.js"), QStringLiteral("a.js")}));
}

void TestTranslationKeys::itemsComeSortedByKey()
{
    QTemporaryDir dir;
    TestSupport::writeFile(dir.filePath(QStringLiteral("a.js")),
                           "TR(\"zeta\") TR(\"Alpha\") TR(\"_under\") TR(\"beta\")");
    LangParser parser(dir.path());
    QStringList keys;
    for (const ItemLocalizable &item : parser.parse())
        keys << item.key();
    // The underscore (0x5F) sorts before small letters (0x61 and up) but after capitals. With
    // "_under" ahead of "alpha", the order must come from the lower-cased keys: "Alpha" as written
    // would sort first.
    QCOMPARE(keys, QStringList({QStringLiteral("_under"), QStringLiteral("alpha"),
                                QStringLiteral("beta"), QStringLiteral("zeta")}));
}

void TestTranslationKeys::filterMatchesAnyPartOfThePathAndIsKept()
{
    QTemporaryDir dir;
    TestSupport::writeFile(dir.filePath(QStringLiteral("views/page.txt")), "TR(\"inview\")");
    TestSupport::writeFile(dir.filePath(QStringLiteral("other/page.js")), "TR(\"injs\")");
    // Differs from the filter "views" only in case, so it shows that the match is case-sensitive.
    TestSupport::writeFile(dir.filePath(QStringLiteral("other/Views.txt")), "TR(\"upper\")");

    LangParser parser(dir.path());
    const auto keys = [](const QList<ItemLocalizable> &items) {
        QStringList result;
        for (const ItemLocalizable &item : items)
            result << item.key();
        return result;
    };
    QCOMPARE(keys(parser.parse(QStringLiteral("views"))), QStringList{QStringLiteral("inview")});
    QCOMPARE(parser.filenameFilter(), QStringLiteral("views"));
    // An empty argument keeps the earlier filter.
    QCOMPARE(keys(parser.parse()), QStringList{QStringLiteral("inview")});
    QCOMPARE(keys(parser.parse(QStringLiteral(".js"))), QStringList{QStringLiteral("injs")});
    // parse() treats an empty argument as no change, so the filter has to be cleared through the
    // setter. All three files then count, whatever their extension.
    parser.setFilenameFilter(QString());
    QCOMPARE(keys(parser.parse()).size(), 3);
}

void TestTranslationKeys::missingFolderGivesNothing()
{
    QTemporaryDir dir;
    LangParser parser(dir.filePath(QStringLiteral("absent")));
    QVERIFY(parser.parse().isEmpty());
    // Braces are needed here: with parentheses the line would declare a function that returns a
    // LangParser.
    LangParser unset{QString()};
    QVERIFY(unset.parse().isEmpty());
}

// Runs the tests with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestTranslationKeys)
#include "tst_translationkeys.moc"
