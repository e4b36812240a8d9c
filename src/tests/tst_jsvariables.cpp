/*
 * These tests run EntityGlobalJsVariables, which writes one JavaScript file of messages, URLs and
 * selectors for each site language. Fixture messages are copied and loaded once for the whole
 * class; each test and data row then gets its own French and English project and an empty output
 * folder. The checks go from the unit's key and file list, through real files that node parses and
 * runs, to the exact bytes of the message table and the stop after a failed write. A test that
 * writes needs a SynchronizationContext in publication mode, and finds its files under that
 * context's root path.
 */
#include "ProjectTestHelpers.h"
#include "src/Core/Entities/EntitySynchronisable/EntityGlobalJsVariables.h"
#include "src/Core/Project/ProjectLocalizationProperties.h"
#include "src/Core/Settings/AppSettings.h"
#include "src/WebSynchronization/SynchronizationContext.h"
#include "testsupport/TestSupport.h"
#include "zarncommon/Application/ApplicationUtils.h"
#include "zarnkit/MessagesLocalization/LocalizedMessage.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QString webMessagesFolder()
{
    return ApplicationUtils::pathLanguages() + QStringLiteral("web_messages/");
}

// Loads the script in node and prints what the site scripts read from it.
const QByteArray Reader = QByteArrayLiteral(
    "const vm = require('vm');\n"
    "vm.runInThisContext(require('fs').readFileSync(process.argv[2], 'utf8'));\n"
    "console.log(JSON.stringify({\n"
    "  zz: SlTranslator.tr('ZZ'), greeting: SlTranslator.tr('GREETING'),\n"
    "  quoted: SlTranslator.tr('quoted reply'), untranslated: SlTranslator.tr('untranslated label'),\n"
    "  post: SlJsVariable.form_post_url, search: SlJsVariable.search_index_filename,\n"
    "  selectors: [slImageGalleryClassSelector, slImageGalleryNoIndicatior, slImageGalleryIdLinkSelectorPattern,\n"
    "              slCarouselIdLinkSelectorPattern, slCarouselIdSelectorPattern]}));\n");

} // namespace

class TestJsVariables : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void keyFollowsTheLanguages_data();
    void keyFollowsTheLanguages();
    void filesReadInNode_data();
    void filesReadInNode();
    void messagesTableEndsWithAComma();
    void firstUnwritableFileFailsTheUnit();

private:
    // One scratch folder serves all the tests, so whatever is put in it needs a name of its own.
    // It is declared before the project and so is destroyed after it.
    QTemporaryDir mScratch;
    std::unique_ptr<Project> mProject;
};

void TestJsVariables::initTestCase()
{
    // Test mode moves the QStandardPaths locations away from the user's real ones, so it has to be
    // on before any path is asked for.
    QStandardPaths::setTestModeEnabled(true);
    const QString source = TestSupport::fixturesDir(QStringLiteral("src")) + QStringLiteral("web_messages_for_scripts/");
    QVERIFY(QDir().mkpath(webMessagesFolder()));
    for (const QString &name : QDir(source).entryList(QDir::Files)) {
        // QFile::copy refuses to overwrite, so a file left by an interrupted run would make the
        // next line fail.
        QFile::remove(webMessagesFolder() + name);
        QVERIFY(QFile::copy(source + name, webMessagesFolder() + name));
    }
    // Loading comes after the copies because the fixture messages must already be on disk.
    QVERIFY(LocalizedMessage::load());
}

void TestJsVariables::cleanupTestCase()
{
    QDir(webMessagesFolder()).removeRecursively();
    LocalizedMessage::clear();
}

void TestJsVariables::init()
{
    // The project name joins the test function and the row tag without its spaces, for example
    // keyFollowsTheLanguagesfranden. Tests without data rows have no tag and use the function name
    // alone.
    mProject = openNewProject(mScratch, QString::fromLatin1(QTest::currentTestFunction())
                                            + QString::fromLatin1(QTest::currentDataTag()).remove(QLatin1Char(' ')));
    QVERIFY(mProject);
    ProjectLocalizationProperties *languages = mProject->localizationProperties();
    // The order matters: French is added first, which makes it the default language and puts it
    // first in keys and file lists.
    languages->reset();
    languages->addLang(QStringLiteral("fr"), QStringLiteral("fr"));
    languages->addLang(QStringLiteral("en"), QStringLiteral("en"));
    languages->setMultiLangEnabled(true);
}

void TestJsVariables::cleanup()
{
    // The project is released before its output is deleted, so nothing it holds outlives the
    // folder.
    mProject.reset();
    // Output roots live under the test's own synchronisation folder: each test starts without one.
    QDir(AppSettings::synchroRootFolder()).removeRecursively();
}

void TestJsVariables::keyFollowsTheLanguages_data()
{
    QTest::addColumn<bool>("multiLang");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("files");
    QTest::newRow("fr and en") << true << "sl_js/slVariables_fr-en"
                               << QStringList{"sl_js/slVariables_fr.js", "sl_js/slVariables_en.js"};
    // With multilingual mode off, English stays in the project but drops out of both the key and
    // the file list.
    QTest::newRow("default language only") << false << "sl_js/slVariables_fr"
                                           << QStringList{"sl_js/slVariables_fr.js"};
}

void TestJsVariables::keyFollowsTheLanguages()
{
    QFETCH(bool, multiLang);
    QFETCH(QString, key);
    QFETCH(QStringList, files);
    // This overrides the value set in init() and comes before the unit is built and asked for its
    // key.
    mProject->localizationProperties()->setMultiLangEnabled(multiLang);
    EntityGlobalJsVariables unit(mProject.get());
    QCOMPARE(unit.key(), key);
    // The version is pinned, so a change of it in the unit has to be repeated here.
    QCOMPARE(unit.version(), 31);
    // The paths are relative to the output root, and listing them works with a null context.
    QCOMPARE(unit.targetFiles(nullptr), files);
}

void TestJsVariables::filesReadInNode_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("greeting");
    QTest::addColumn<QString>("quoted");
    // The quoted texts mix double quotes, a closing script tag and the U+2028 line separator, the
    // characters that need escaping inside a JavaScript string.
    QTest::newRow("fr") << "fr" << "Bonjour" << QStringLiteral("Dites \"oui\" </script> fin\u2028ligne");
    QTest::newRow("en") << "en" << "Hello" << QStringLiteral("Say \"yes\" </script> end\u2028line");
}

void TestJsVariables::filesReadInNode()
{
    QFETCH(QString, lang);
    QFETCH(QString, greeting);
    QFETCH(QString, quoted);
    SL_REQUIRE_PROGRAM(node, "node");

    SynchronizationContext context(mProject.get());
    context.setMode(SynchronizationContext::PublicationMode);
    EntityGlobalJsVariables unit(mProject.get());
    QVERIFY(unit.synchronize(&context));
    const QString file = context.rootPath() + EntityGlobalJsVariables::fileName(lang);

    // With --check node parses the file without running it, so a syntax error shows up separately
    // from a failure while reading values.
    const TestSupport::ProcessResult check = TestSupport::run(node, {QStringLiteral("--check"), file});
    QVERIFY2(check.exitCode == 0, check.err.constData());
    const QString text = QString::fromUtf8(TestSupport::readFile(file));
    QVERIFY(text.startsWith(QLatin1String("var SlJsVariable = {};\n")));
    // Neither ends an inline script nor a line in older engines.
    QVERIFY(!text.contains(QLatin1String("</script>")));
    QVERIFY(!text.contains(QChar(0x2028)));

    const QString reader = mScratch.filePath(QStringLiteral("reader.js"));
    QVERIFY(TestSupport::writeFile(reader, Reader));
    // The script sees the generated file as process.argv[2], after node and its own path. It runs
    // that file in the global context, so the top-level variables become visible to the reader.
    const TestSupport::ProcessResult read = TestSupport::run(node, {reader, file});
    QVERIFY2(read.exitCode == 0, read.err.constData());
    const QJsonObject got = QJsonDocument::fromJson(read.out).object();
    QCOMPARE(got.value("zz").toString(), QStringLiteral("*zz*"));
    // The reader asks for GREETING while the file stores the key as greeting, so this passes only
    // if the lookup ignores case.
    QCOMPARE(got.value("greeting").toString(), greeting);
    // The raw text above holds neither sequence, yet the value read back has both: they must be
    // escaped, not dropped.
    QCOMPARE(got.value("quoted").toString(), quoted);
    QCOMPARE(got.value("untranslated").toString(), QStringLiteral("untranslated label"));
    // The {{slId}} and {{lang}} markers must reach the file unreplaced, even though the file
    // belongs to one language.
    QCOMPARE(got.value("post").toString(), QStringLiteral("sl_php/comp/{{slId}}/form_post.php"));
    QCOMPARE(got.value("search").toString(), QStringLiteral("sl_js/slSearchIndex_{{lang}}.js"));
    // The order is that of the selectors array in the reader script.
    QCOMPARE(got.value("selectors").toArray().toVariantList(),
             (QVariantList{"sl-image-gallery-tobind", "sl-image-gallery-no-thumbs", "sl-gal-link",
                           "sl-compcarousel-link", "sl-compcarousel"}));
}

void TestJsVariables::messagesTableEndsWithAComma()
{
    SynchronizationContext context(mProject.get());
    context.setMode(SynchronizationContext::PublicationMode);
    EntityGlobalJsVariables unit(mProject.get());
    QVERIFY(unit.writeLanguageFile(&context, QStringLiteral("fr")));
    const QByteArray text = TestSupport::readFile(context.rootPath() + QStringLiteral("sl_js/slVariables_fr.js"));
    QVERIFY2(text.contains("\"greeting\":\"Bonjour\",\n"), text.constData());
    // The last message keeps its comma before the closing brace, which JavaScript accepts in an
    // object literal.
    QVERIFY2(text.contains(",\n};\n\n//Selectors\n"), text.constData());
    QVERIFY(text.endsWith("var slCarouselIdSelectorPattern = \"sl-compcarousel\";\n"));
}

void TestJsVariables::firstUnwritableFileFailsTheUnit()
{
    SynchronizationContext context(mProject.get());
    context.setMode(SynchronizationContext::PublicationMode);
    // A directory is created where the French file should go, so opening that path for writing
    // fails whatever the user's permissions.
    QVERIFY(QDir().mkpath(context.rootPath() + QStringLiteral("sl_js/slVariables_fr.js")));
    EntityGlobalJsVariables unit(mProject.get());
    QVERIFY(!unit.synchronize(&context));
    // Writing stops at the first failure.
    QVERIFY(!QFile::exists(context.rootPath() + QStringLiteral("sl_js/slVariables_en.js")));
}

QTEST_GUILESS_MAIN(TestJsVariables)
#include "tst_jsvariables.moc"
