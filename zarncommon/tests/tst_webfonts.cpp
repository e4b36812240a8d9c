/*
 * Checks how Google font families are read from JSON: the weights and labels derived from variant
 * names, the lookup of families by name, and which of two google.json copies the loader takes.
 * Item tests build a family in memory, while loader tests read fixture files, some of them first
 * copied to the retrieved or shipped path. Those two paths are shared by the whole run, so they
 * are emptied around every test and each test sees only the copies it places itself.
 */
#include "testsupport/LogCapture.h"
#include "testsupport/TestSupport.h"
#include "zarncommon/WebFonts/GoogleFontItem.h"
#include "zarncommon/WebFonts/GoogleFontLoader.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QStandardPaths>
#include <QtTest>

using Weights = QMap<int, GoogleFontWeightDetail>;
// Lets the map be a test data column. The alias is needed because the comma between the template
// arguments would split the macro's argument.
Q_DECLARE_METATYPE(Weights)

namespace {

// Gives the tests the settings copy's path.
class Loader : public GoogleFontLoader
{
public:
    using GoogleFontLoader::customFilepath_JsonGoogleFont;
};

QString fixture(const QString &name)
{
    // The pieces are joined as they stand, so fixturesDir() has to end with a separator.
    return TestSupport::fixturesDir(QStringLiteral("zarncommon")) + QStringLiteral("webfonts/") + name;
}

void placeCopy(const QString &fixtureName, const QString &path)
{
    // A failure here returns from this helper only; the calling test is marked as failed but goes
    // on.
    QVERIFY(TestSupport::writeFile(path, TestSupport::readFile(fixture(fixtureName))));
}

// Builds an item from just the family name and the variants, without any file.
GoogleFontItem familyWith(const QStringList &variants)
{
    QJsonObject object;
    object.insert(QStringLiteral("family"), QStringLiteral("Any Family"));
    object.insert(QStringLiteral("variants"), QJsonArray::fromStringList(variants));
    return GoogleFontItem(object);
}

} // namespace

class TestWebFonts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void weightsFromVariants_data();
    void weightsFromVariants();
    void commonVariants();
    void labelFromVariant_data();
    void labelFromVariant();

    void retrievedCopyIsLoaded();
    void validName_data();
    void validName();
    void shippedCopyWhenNoneRetrieved();
    void noCopyAtAll();
    void invalidJsonEmptiesTheList();

private:
    QString retrievedPath() const { return Loader::customFilepath_JsonGoogleFont(); }
    QString shippedPath() const
    {
        return GoogleFontLoader::defaultWebFontsPath() + QStringLiteral("google.json");
    }
};

void TestWebFonts::initTestCase()
{
    // Moves QStandardPaths' writable locations away from the user's real ones. It has to happen
    // before the first init(), which deletes files.
    QStandardPaths::setTestModeEnabled(true);
}

void TestWebFonts::init()
{
    // Removing a file that does not exist just returns false, so the results are ignored.
    QFile::remove(retrievedPath());
    QFile::remove(shippedPath());
}

void TestWebFonts::cleanup()
{
    // Running the same removal afterwards keeps the last test's copies from staying on disk.
    init();
}

void TestWebFonts::weightsFromVariants_data()
{
    QTest::addColumn<QStringList>("variants");
    QTest::addColumn<Weights>("weights");

    // Each pair says whether the upright and the italic style exist. "regular" and "italic"
    // together fill 400, "700" and "700italic" fill 700, and "300" alone gives {true, false}.
    QTest::newRow("the usual five")
        << QStringList{"regular", "italic", "700", "700italic", "300"}
        << Weights{{300, {true, false}}, {400, {true, true}}, {700, {true, true}}};
    // Plain "italic" without "regular" adds no 400 entry, unlike "300italic" below, which does
    // create its weight.
    QTest::newRow("italic alone gives no weight") << QStringList{"italic"} << Weights{};
    QTest::newRow("italic only weight") << QStringList{"300italic"} << Weights{{300, {false, true}}};
    QTest::newRow("any case") << QStringList{"Regular", "700Italic"}
                              << Weights{{400, {true, false}}, {700, {false, true}}};
    QTest::newRow("no variants") << QStringList{} << Weights{};
}

void TestWebFonts::weightsFromVariants()
{
    QFETCH(QStringList, variants);
    QFETCH(Weights, weights);

    const GoogleFontItem item = familyWith(variants);
    // Keys of a QMap come in ascending order, so this checks the order of the weights and also
    // that there are no extra ones.
    QCOMPARE(item.availableWeights(), weights.keys());
    for (auto it = weights.cbegin(); it != weights.cend(); ++it) {
        const GoogleFontWeightDetail detail = item.weights().value(it.key());
        // The message names the weight, since the loop would otherwise not show which one differs.
        QVERIFY2(detail == it.value(), qPrintable(QString::number(it.key())));
    }
}

void TestWebFonts::commonVariants()
{
    // The result is in lower case and has its own order: "regular" comes first although the input
    // lists it third, and 300 and 900 are left out.
    QCOMPARE(familyWith({"300", "700ITALIC", "regular", "900"}).commonVariants(),
             (QStringList{"regular", "700italic"}));
    QCOMPARE(familyWith({"300"}).commonVariants(), QStringList());
}

void TestWebFonts::labelFromVariant_data()
{
    QTest::addColumn<QString>("variant");
    QTest::addColumn<QString>("label");

    // 700 has a word of its own and shows no number, while 300, 500 and 900 are labelled by
    // comparison and keep theirs.
    QTest::newRow("bold italic") << "700italic" << "Bold weight (Italic)";
    QTest::newRow("lighter") << "300" << "Lighter weight (300)";
    QTest::newRow("italic") << "italic" << "Normal weight (Italic)";
    QTest::newRow("bolder") << "900" << "Bolder weight (900)";
    QTest::newRow("regular, any case, blanks") << " Regular " << "Normal weight";
    QTest::newRow("bolder italic") << "500italic" << "Bolder weight (500) (Italic)";
}

void TestWebFonts::labelFromVariant()
{
    QFETCH(QString, variant);
    QFETCH(QString, label);
    QCOMPARE(GoogleFontItem::labelFromVariant(variant), label);
}

void TestWebFonts::retrievedCopyIsLoaded()
{
    // Both copies are in place, so the three names checked below show that the retrieved one wins
    // over the shipped one.
    placeCopy(QStringLiteral("retrieved_three_families.json"), retrievedPath());
    placeCopy(QStringLiteral("shipped_one_family.json"), shippedPath());

    GoogleFontLoader loader;
    QCOMPARE(loader.stringInformations(), QStringLiteral("No google font available !"));
    LogCapture log;
    QVERIFY(loader.load());
    QVERIFY(loader.isLoaded());
    // The same level is read in shippedCopyWhenNoneRetrieved(), where the fallback message
    // appears; here it must stay away.
    QVERIFY(log.texts(16).isEmpty());
    QCOMPARE(loader.fontNames(),
             (QStringList{"Open Sans", "Slant Only", "Open Sans Condensed"}));
    QCOMPARE(loader.stringInformations(), QStringLiteral("3 google font available"));

    GoogleFontItem found;
    // The lookup ignores case and spaces, but needs the whole name: "Open" alone finds nothing
    // further down.
    QVERIFY(loader.findItemByName(QStringLiteral("opensanscondensed"), found));
    QCOMPARE(found.family(), QStringLiteral("Open Sans Condensed"));
    QCOMPARE(found.availableWeights(), (QList<int>{300, 700}));
    // Keys the loader does not read stay in the item's object.
    QVERIFY(loader.findItemByName(QStringLiteral("Open Sans"), found));
    QCOMPARE(found.object().value(QStringLiteral("category")).toString(), QStringLiteral("sans-serif"));
    QVERIFY(!loader.findItemByName(QStringLiteral("Open"), found));
}

void TestWebFonts::validName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("valid");

    // The family's own spelling comes back, not the text passed in; a name without a match gives
    // an empty string.
    QTest::newRow("lower case with blanks around") << " open sans " << "Open Sans";
    QTest::newRow("without spaces") << "OpenSans" << "Open Sans";
    QTest::newRow("longer family") << "OPEN SANS CONDENSED" << "Open Sans Condensed";
    QTest::newRow("unknown") << "Open Serif" << "";
    QTest::newRow("empty") << "" << "";
}

void TestWebFonts::validName()
{
    QFETCH(QString, name);
    QFETCH(QString, valid);

    GoogleFontLoader loader;
    QVERIFY(loader.loadJsonGFontFromFilePath(fixture(QStringLiteral("retrieved_three_families.json"))));
    // Loading a file leaves the loaded flag to load().
    QVERIFY(!loader.isLoaded());
    QCOMPARE(loader.validName(name), valid);
}

void TestWebFonts::shippedCopyWhenNoneRetrieved()
{
    placeCopy(QStringLiteral("shipped_one_family.json"), shippedPath());

    GoogleFontLoader loader;
    LogCapture log;
    QVERIFY(loader.load());
    QVERIFY(loader.isLoaded());
    QCOMPARE(log.texts(16),
             QStringList{"google.json not retrieved from server... use local version (may be obsolete)"});
    QCOMPARE(loader.fontNames(), QStringList{"Shipped Serif"});
}

void TestWebFonts::noCopyAtAll()
{
    GoogleFontLoader loader;
    // Fills the list first, so that the failing load() has something to clear. init() has already
    // removed both copies.
    QVERIFY(loader.loadJsonGFontFromFilePath(fixture(QStringLiteral("retrieved_three_families.json"))));
    QVERIFY(!loader.load());
    QVERIFY(!loader.isLoaded());
    QVERIFY(loader.fontNames().isEmpty());
}

void TestWebFonts::invalidJsonEmptiesTheList()
{
    placeCopy(QStringLiteral("invalid_unclosed.json"), retrievedPath());
    GoogleFontLoader loader;
    QVERIFY(loader.loadJsonGFontFromFilePath(fixture(QStringLiteral("retrieved_three_families.json"))));
    // Makes sure that the list is filled, otherwise the check for an empty one after the error
    // would prove nothing.
    QCOMPARE(loader.fontNames().size(), 3);

    LogCapture log;
    QVERIFY(!loader.loadJsonGFontFromFilePath(retrievedPath()));
    QVERIFY(loader.fontNames().isEmpty());
    QCOMPARE(log.texts(2).size(), 1);
    QVERIFY(log.texts(2).first().startsWith(QStringLiteral("GFonts file parsing error: ")));
    // Longer than the prefix alone, so the message must also carry some detail about the error.
    QVERIFY(log.texts(2).first().size() > int(qstrlen("GFonts file parsing error: ")));

    // Without a shipped copy the invalid retrieved one leaves nothing loaded.
    QVERIFY(!loader.load());
    QVERIFY(!loader.isLoaded());
}

QTEST_GUILESS_MAIN(TestWebFonts)
#include "tst_webfonts.moc"
