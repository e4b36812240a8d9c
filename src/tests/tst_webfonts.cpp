/*
 * Checks web font style sheets, preview pages, the font catalogue, its download and the font combo
 * boxes. QtTest calls init() and cleanup() around every test row, so a row starts with a newly
 * opened project in its own scratch folder. Download rows fetch over TLS from a loopback server
 * that lives for the whole run; a row puts its answer in mAnswer, and the server's handler reads
 * it under mMutex. The downloaded catalogue is a file shared between tests, so it is removed after
 * each row and the next one starts from the delivered catalogue.
 */
#include "fetchwire/Frame/FetchwireInitializer.h"
#include "fetchwire/HTTP/HTTPCurl.h"
#include "src/Core/Project/Project.h"
#include "src/Core/Styles/TextStyle.h"
#include "src/Core/WebFonts/GoogleFontRetriever/GFontInfos.h"
#include "src/Core/WebFonts/GoogleFontRetriever/GoogleFontRetriever.h"
#include "src/Core/WebFonts/WebFont.h"
#include "src/Core/WebFonts/WebFontManager.h"
#include "src/Core/Settings/AppSettings.h"
#include "testsupport/LogCapture.h"
#include "testsupport/LoopbackServing.h"
#include "testsupport/TestCertificateAuthority.h"
#include "testsupport/TestSupport.h"

#include <httplib.h>

#include <QComboBox>
#include <QIntValidator>
#include <QtTest>

#include <memory>
#include <mutex>

namespace {

// The rule that ends the manager's sheet after any import lines. The line feed counts, because
// whole sheets are compared.
const QString body = QStringLiteral("body{font-family: Arial, Helvetica, 'Liberation Sans', FreeSans, sans-serif;}\n");

// The same fixture serves as the downloaded catalogue, as direct parser input and as the server's
// answer. Changing its families, their order or their variants affects all three uses.
QByteArray threeFamilies()
{
    return TestSupport::readFile(TestSupport::fixturesDir(QStringLiteral("src"))
                                 + QStringLiteral("webfonts_three_families.json"));
}

// Returns a bare heap object. A test either hands it to a manager through addFont() or, when no
// manager is involved, holds it in a unique_ptr.
WebFont *newFont(const QString &name, bool bold = false, bool italic = false, const QStringList &subsets = {})
{
    auto *font = new WebFont;
    font->setName(name);
    font->setVariants(bold, italic);
    font->setSubsets(subsets);
    return font;
}

// Keeps the one result a retriever reports.
class RetrieverProbe : public QObject
{
    Q_OBJECT
public:
    // A list rather than one value, so a second report would also fail the comparison. The results
    // are plain ints to match the int column of the data table.
    QList<int> results;
public slots:
    // The retriever gets this slot as SLOT() text, which is matched at run time, so the signature
    // here and the text in the test must change together.
    void onFinished(GoogleFontRetriever::ResultCheck result) { results << int(result); }
};

} // namespace

class TestWebFonts : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void styleSheetImportsCatalogueFonts();
    void addressOfSubsetsAndOfHostileNames_data();
    void addressOfSubsetsAndOfHostileNames();
    void previewPagesKeepHostileNamesInside_data();
    void previewPagesKeepHostileNamesInside();
    void catalogueQueries();
    void unreadableFontsFileIsSetAside();
    void retrieverReplacesCatalogueOnlyWhole_data();
    void retrieverReplacesCatalogueOnlyWhole();

    void familyComboListsSafeFontsThenWebFonts();
    void familyComboWithoutWebFontsHasNoSeparator();
    void sizeComboOffersPresetsAndRefusesOutOfRange_data();
    void sizeComboOffersPresetsAndRefusesOutOfRange();

private:
    // Held by pointer so that init() can replace it; resetting it deletes the folder with the
    // project inside.
    std::unique_ptr<QTemporaryDir> mScratch;
    // Holds the certificate files for the whole run, unlike mScratch. Declared before the server,
    // it is destroyed after it.
    QTemporaryDir mCertificates;
    TestCertificateAuthority mAuthority;
    // Created in initTestCase(), because the constructor needs certificate files that exist only
    // once the authority has made them.
    std::unique_ptr<httplib::SSLServer> mServer;
    LoopbackServing mServing;
    int mPort = 0;
    // Guards mAnswer, which the test writes and the server's handler reads on another thread.
    std::mutex mMutex;
    std::string mAnswer;
};

void TestWebFonts::initTestCase()
{
    // Comes first so that standard paths looked up later lead to test locations and not to the
    // user's own settings and data.
    QStandardPaths::setTestModeEnabled(true);
    QString why;
    QVERIFY2(mAuthority.create(mCertificates.path(), &why), qPrintable(why));
    mServer = std::make_unique<httplib::SSLServer>(mAuthority.serverCertificate().toLocal8Bit().constData(),
                                                   mAuthority.serverKey().toLocal8Bit().constData());
    // The constructor reports nothing when the certificate or key cannot be loaded; is_valid()
    // shows it.
    QVERIFY(mServer->is_valid());
    // The handler reads mAnswer at request time, so this single route can give a different answer
    // in every data row.
    mServer->Get("/download/webfonts/google.json", [this](const httplib::Request &, httplib::Response &response) {
        const std::lock_guard<std::mutex> locker(mMutex);
        response.set_content(mAnswer, "application/json");
    });
    mPort = mServing.start(*mServer);
    QVERIFY(mPort > 0);
    // Without this authority the client would reject the test server's certificate, and even the
    // valid row would end as Failed.
    HTTPCurl::setCertificateAuthorityFile(mAuthority.caCertificate());
    // The port is known only after the server has started, so the address cannot be set earlier.
    GoogleFontRetriever::setSourceUrl(QStringLiteral("https://127.0.0.1:%1/download/webfonts/google.json").arg(mPort));
}

void TestWebFonts::cleanupTestCase()
{
    // Stopped while the mutex and the answer still exist, since the handler reaches both through
    // the captured this.
    mServing.stop();
    HTTPCurl::setCertificateAuthorityFile(QString());
    QFile::remove(GFontInfos::downloadedCatalogPath());
}

void TestWebFonts::init()
{
    mScratch = std::make_unique<QTemporaryDir>();
    QVERIFY(mScratch->isValid());
    const QString folder = mScratch->path() + QStringLiteral("/site/");
    // mkpath() also creates the site folder above, which must be there before the project file is
    // saved into it.
    QVERIFY(QDir().mkpath(folder + QStringLiteral("elements/pages")));
    // This object only writes the project file. The shared instance then opens it, and the
    // managers in the tests work on that instance.
    Project record;
    QVERIFY(record.saveNewProject(folder + Project::projectFileName()));
    QVERIFY(Project::instance()->openProject(folder, false));
}

void TestWebFonts::cleanup()
{
    Project::instance()->closeProject();
    // Runs pending deleteLater() calls now instead of waiting for an event loop, so those objects
    // are gone before their folder is.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    mScratch.reset();
    QFile::remove(GFontInfos::downloadedCatalogPath());
}

void TestWebFonts::styleSheetImportsCatalogueFonts()
{
    WebFontManager manager(Project::instance());
    QCOMPARE(manager.fontNames(), QStringList({"Open Sans"}));

    // A damaged download gives way to the delivered copy.
    QVERIFY(TestSupport::writeFile(GFontInfos::downloadedCatalogPath(), "not json"));
    LogCapture log;
    QVERIFY(manager.css(false).startsWith(QStringLiteral("@import url(\"//fonts.googleapis.com/css?family=Open Sans:")));
    QVERIFY(log.contains(QStringLiteral("GFonts file parsing error:"), LogFailure));
    QVERIFY(log.contains(QStringLiteral("not retrieved from the server... using the local version, which may be obsolete")));

    // The same manager must pick up the new file at its next css() call, so a catalogue kept from
    // the call above would fail here.
    QVERIFY(TestSupport::writeFile(GFontInfos::downloadedCatalogPath(), threeFamilies()));
    QCOMPARE(manager.css(false),
             QStringLiteral("@import url(\"//fonts.googleapis.com/css?family=Open Sans:regular,700,italic\");\n") + body);

    // An unknown font gives no line, but stays offered to the text.
    manager.addFont(newFont(QStringLiteral("No Such Font")));
    // The catalogue spells it "Lobster". The lookup ignores case, but the address keeps the font's
    // own spelling, hence "family=lobster" below.
    manager.addFont(newFont(QStringLiteral("lobster")));
    QCOMPARE(manager.css(true),
             QStringLiteral("@import url(\"https://fonts.googleapis.com/css?family=Open Sans:regular,700,italic\");\n"
                            "@import url(\"https://fonts.googleapis.com/css?family=lobster:regular\");\n")
                 + body);
    const QStringList families = manager.editorFontFamilies();
    // Ten safe fonts come first, at 0 to 9, then the three web fonts in the order they were added,
    // so "Open Sans" is at 10.
    QCOMPARE(families.size(), 13);
    QCOMPARE(families.at(10), QStringLiteral("'Open Sans', Arial, Helvetica, 'Liberation Sans', FreeSans, sans-serif"));
    QCOMPARE(families.at(11), QStringLiteral("'No Such Font', Arial, Helvetica, 'Liberation Sans', FreeSans, sans-serif"));
}

void TestWebFonts::addressOfSubsetsAndOfHostileNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("subsets");
    QTest::addColumn<QString>("address");

    // With neither bold nor italic the address still names "regular". Subsets are joined by
    // commas, and the space in the name stays as it is.
    QTest::newRow("subsets, no variants") << "Open Sans" << QStringList({"latin", "cyrillic"})
                                          << "//fonts.googleapis.com/css?family=Open Sans:regular&subset=latin,cyrillic";
    // Characters that could end the url() string or its rule are percent-coded: the quote becomes
    // %22, the parenthesis %29, the semicolon %3B and the braces %7D and %7B.
    QTest::newRow("quote and parenthesis") << "a\");}body{x" << QStringList()
                                           << "//fonts.googleapis.com/css?family=a%22%29%3B%7Dbody%7Bx:regular";
    // Subset names are coded one by one as well: the & inside "latin\"&" becomes %26 and cannot
    // start a new parameter, while the & before "subset" stays a real separator.
    QTest::newRow("markup and query") << "x'><script>&y=1" << QStringList({"latin\"&"})
                                      << "//fonts.googleapis.com/css?family=x%27%3E%3Cscript%3E%26y%3D1:regular"
                                         "&subset=latin%22%26";
}

void TestWebFonts::addressOfSubsetsAndOfHostileNames()
{
    QFETCH(QString, name);
    QFETCH(QStringList, subsets);
    QFETCH(QString, address);

    // No manager or catalogue lookup is involved: the address is built from the font alone, so
    // names unknown to the catalogue still get one.
    const std::unique_ptr<WebFont> font(newFont(name, false, false, subsets));
    QCOMPARE(font->cssUrl(false), address);
}

void TestWebFonts::previewPagesKeepHostileNamesInside_data()
{
    QTest::addColumn<QString>("name");

    // The rows go through the nested layers of the page: a plain name, then one that would close
    // the HTML attribute, the CSS string and the style element, and last one with characters that
    // a CSS string cannot hold raw.
    QTest::newRow("catalogue name") << "Open Sans";
    QTest::newRow("attribute end") << "x\"><script>alert(1)</script>";
    QTest::newRow("css string end") << "a';}body{color:red}'";
    QTest::newRow("style element end") << "</style><script>x</script>";
    QTest::newRow("backslash and line") << "a\\\n'b";
}

void TestWebFonts::previewPagesKeepHostileNamesInside()
{
    QFETCH(QString, name);

    // Two subsets put an & into the address, so the href below matches only if the page
    // HTML-escapes it.
    WebFont *font = newFont(name, true, false, {QStringLiteral("latin"), QStringLiteral("greek")});
    WebFontManager::instance()->addFont(font);
    const QString page = font->previewPage(QSize(300, 30));
    // The pattern covers the page from start to end, and neither attribute may contain a quote or
    // an angle bracket. A name that broke out of its attribute would add markup and the match
    // would fail.
    const QRegularExpression shape(QStringLiteral(
        "^<!DOCTYPE html><html><head><meta charset=\"utf-8\"><link rel=\"stylesheet\" href=\"([^\"<>]*)\"></head>"
        "<body style='padding:0px;margin:0px;'><span style=\"([^\"<>]*)\">[^<>]*</span></body></html>$"));
    const QRegularExpressionMatch match = shape.match(page);
    QVERIFY2(match.hasMatch(), qPrintable(page));
    QCOMPARE(match.captured(1), font->cssUrl(true).toHtmlEscaped());
    // Inside the attribute, the family is one CSS string.
    const QString style = match.captured(2).replace(QStringLiteral("&#39;"), QStringLiteral("'"))
                              .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
                              .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
                              .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
                              .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    // Between the quotes, a character is either harmless or written as a backslash, hex digits and
    // a space. The name of the last row fits as a\5c \a \27 b, where the space keeps the b from
    // being read as another hex digit.
    QVERIFY2(QRegularExpression(QStringLiteral("^font-size:24px;vertical-align:middle;height:30px;"
                                               "font-family:'([^'\\\\<\\n]|\\\\[0-9a-f]+ )*',Arial, Helvetica, "
                                               "'Liberation Sans', FreeSans, sans-serif;$"))
                 .match(style)
                 .hasMatch(),
             qPrintable(style));

    // A style in that font: its page links the font and keeps the rule in its style element.
    TextStyle textStyle;
    textStyle.setFont(name, 1);
    const QString stylePage = textStyle.previewPage(QSize(200, 40));
    // Bootstrap and the general sheet of the display page, then the font once.
    QCOMPARE(stylePage.count(QStringLiteral("<link ")), 3);
    // Looked up by name instead of using font: in the first row the new project already has an
    // "Open Sans", so the style's page may link that one.
    const QString linked = WebFontManager::instance()->fontByName(name)->cssUrl(true).toHtmlEscaped();
    QCOMPARE(stylePage.count(QStringLiteral("href=\"") + linked + QStringLiteral("\">")), 1);
    const int open = stylePage.indexOf(QStringLiteral("<style>"));
    // Takes the first closing tag, as a browser would. A raw one inside a name would cut the sheet
    // short and leave its script tag in the page for the last check to find.
    const int close = stylePage.indexOf(QStringLiteral("</style>"));
    QVERIFY(open > 0 && close > open);
    // Seven is the length of the opening style tag, so the sheet starts right after it.
    const QString sheet = stylePage.mid(open + 7, close - open - 7);
    QVERIFY(!sheet.contains(QLatin1Char('<')));
    // Outside the family's string, the sheet holds its two rules.
    const QString rules = QString(sheet).remove(QRegularExpression(QStringLiteral("'([^'\\\\\\n]|\\\\.)*'")));
    QCOMPARE(rules.count(QLatin1Char('{')), 2);
    QCOMPARE(rules.count(QLatin1Char('}')), 2);
    QCOMPARE(stylePage.count(QStringLiteral("<script")), 0);
}

void TestWebFonts::catalogueQueries()
{
    GFontInfos catalogue;
    QVERIFY(catalogue.loadJsonGFontFromBynaryDatas(threeFamilies()));
    // Families keep the order of the file and are not sorted.
    QCOMPARE(catalogue.families(), QStringList({"Open Sans", "Lobster", "Merriweather"}));
    // findFamily() ignores case and returns the catalogue's spelling, or an empty string when the
    // whole name does not match.
    QCOMPARE(catalogue.findFamily(QStringLiteral("OPEN SANS")), QStringLiteral("Open Sans"));
    QCOMPARE(catalogue.findFamily(QStringLiteral("open sans")), QStringLiteral("Open Sans"));
    QVERIFY(catalogue.findFamily(QStringLiteral("Open")).isEmpty());
    // The parenthesis must count as an ordinary character; used as a regular expression, this name
    // would be malformed.
    QVERIFY(catalogue.findFamily(QStringLiteral("Open (")).isEmpty());
    QCOMPARE(catalogue.subsets(QStringLiteral("Open Sans")), QStringList({"latin", "cyrillic", "greek"}));
    // Unlike findFamily(), this lookup is case-sensitive, so a typed name has to go through
    // findFamily() first.
    QVERIFY(catalogue.subsets(QStringLiteral("open sans")).isEmpty());
    // The pair is bold, then italic. An unknown family gives false for both, the same as a known
    // family with neither.
    QCOMPARE(catalogue.boldItalicVariants(QStringLiteral("Open Sans")), qMakePair(true, true));
    QCOMPARE(catalogue.boldItalicVariants(QStringLiteral("Merriweather")), qMakePair(false, true));
    QCOMPARE(catalogue.boldItalicVariants(QStringLiteral("Nothing")), qMakePair(false, false));
    QVERIFY(catalogue.hasRegular(QStringLiteral("Lobster")));
    QVERIFY(!catalogue.hasRegular(QStringLiteral("Merriweather")));

    // The delivered copy is the whole catalogue of the service.
    GFontInfos delivered;
    QVERIFY(delivered.loadJsonGFontFromFilePath(GFontInfos::deliveredCatalogPath()));
    QVERIFY(delivered.families().size() > 1000);
    QCOMPARE(delivered.findFamily(QStringLiteral("open sans")), QStringLiteral("Open Sans"));
    QCOMPARE(delivered.boldItalicVariants(QStringLiteral("Open Sans")), qMakePair(true, true));
}

void TestWebFonts::unreadableFontsFileIsSetAside()
{
    const QString path = Project::instance()->path(Project::ResourcesFolder) + QStringLiteral("webfonts.xml");
    // The elements are left open, so parsing fails partway through.
    const QByteArray damaged("<SL5_WEBFONTS class=\"WebFontManager\"><styles><OBJECT class=\"WebFont\">");
    QVERIFY(TestSupport::writeFile(path, damaged));

    // The generation's manager reads and leaves the file alone.
    {
        LogCapture log;
        // A read-only manager logs the failure and refuses to save, so the damaged file keeps its
        // name and content. The block ends its life before the writable manager opens the same
        // file.
        WebFontManager reader(Project::instance(), TextStyleManager::ReadOnly);
        QVERIFY(log.contains(QStringLiteral("SL5::opening webFonts failed : "), LogFailure));
        QVERIFY(!reader.save());
        QCOMPARE(TestSupport::readFile(path), damaged);
    }

    // Constructing a writable manager is enough to move the damaged file aside; no save is needed.
    WebFontManager manager(Project::instance());
    const QStringList aside = QDir(QFileInfo(path).absolutePath())
                                  .entryList({QStringLiteral("webfonts.xml.unreadable-*")}, QDir::Files);
    QCOMPARE(aside.size(), 1);
    QCOMPARE(TestSupport::readFile(QFileInfo(path).absolutePath() + QLatin1Char('/') + aside.first()), damaged);
    // With the old name free, the save below creates a new file and the damaged data survives in
    // the copy.
    QVERIFY(!QFileInfo::exists(path));
    manager.addFont(newFont(QStringLiteral("Lobster")));
    QVERIFY(manager.save());
    QVERIFY(TestSupport::readFile(path).contains("Lobster"));
}

void TestWebFonts::retrieverReplacesCatalogueOnlyWhole_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("blockedFolder");
    QTest::addColumn<int>("result");

    // Only a catalogue with at least one named family counts as downloaded. The next rows fail on
    // the content, from broken JSON to valid JSON without a family name.
    QTest::newRow("valid") << threeFamilies() << false << int(GoogleFontRetriever::Downloaded);
    QTest::newRow("invalid json") << QByteArray("{\"items\": [") << false << int(GoogleFontRetriever::Failed);
    QTest::newRow("empty object") << QByteArray("{}") << false << int(GoogleFontRetriever::Failed);
    QTest::newRow("empty array") << QByteArray("[]") << false << int(GoogleFontRetriever::Failed);
    QTest::newRow("error object") << QByteArray(R"({"error":{"code":500,"message":"Internal error"}})") << false
                                  << int(GoogleFontRetriever::Failed);
    QTest::newRow("no named family") << QByteArray(R"({"items":[{"kind":"webfonts#webfont"}]})") << false
                                     << int(GoogleFontRetriever::Failed);
    // The answer is valid here, so the failure comes from storing it.
    QTest::newRow("folder cannot be made") << threeFamilies() << true << int(GoogleFontRetriever::Failed);
}

void TestWebFonts::retrieverReplacesCatalogueOnlyWhole()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, blockedFolder);
    QFETCH(int, result);

    {
        // The lock ends with this block. Held during the wait below, it would block the handler
        // and the download could not finish.
        const std::lock_guard<std::mutex> locker(mMutex);
        mAnswer = answer.toStdString();
    }
    // Differs from every answer in the table, so a byte comparison shows whether the old catalogue
    // was kept or replaced.
    const QByteArray previous(R"({"items":[{"family":"Lobster","variants":["regular"]}]})");
    QString target = mScratch->filePath(QStringLiteral("settings/google.json"));
    if (blockedFolder) {
        // The target's folder would be a plain file.
        QVERIFY(TestSupport::writeFile(mScratch->filePath(QStringLiteral("plain")), "x"));
        target = mScratch->filePath(QStringLiteral("plain/sub/google.json"));
    } else {
        QVERIFY(TestSupport::writeFile(target, previous));
    }
    const QDateTime lastCheck = AppSettings::instance()->lastGoogleFontsChecking();

    RetrieverProbe probe;
    // Nothing in the test deletes the retriever. The QPointer turns null once the object is gone,
    // which marks the end of the work, and the wait keeps events running for up to 20 seconds.
    QPointer<GoogleFontRetriever> retriever = new GoogleFontRetriever(
        &probe, SLOT(onFinished(GoogleFontRetriever::ResultCheck)), target);
    QTRY_VERIFY_WITH_TIMEOUT(retriever.isNull(), 20000);
    QCOMPARE(probe.results, QList<int>({result}));
    if (blockedFolder)
        QVERIFY(!QFileInfo::exists(target));
    else
        QCOMPARE(TestSupport::readFile(target), result == GoogleFontRetriever::Downloaded ? answer : previous);
    // Hidden files are counted too, so a temporary file left beside the target would show. The
    // blocked row finds none, as its folder does not exist.
    QVERIFY(QDir(QFileInfo(target).absolutePath()).entryList(QDir::Files | QDir::Hidden).size() <= 1);
    // The retriever does not touch the time of the last check, even after a successful download.
    QCOMPARE(AppSettings::instance()->lastGoogleFontsChecking(), lastCheck);
}

void TestWebFonts::familyComboListsSafeFontsThenWebFonts()
{
    auto *font = new WebFont;
    font->setName(QStringLiteral("Roboto"));
    WebFontManager::instance()->addFont(font);

    QComboBox combo;
    combo.addItem(QStringLiteral("kept"));
    // Appends to what the combo already holds, whereas fillFontSizeCombo() starts by emptying it.
    WebFontManager::fillFontFamilyCombo(&combo);

    // The kept item, ten safe fonts, a separator, "Open Sans" (the new project's) and "Roboto".
    QCOMPARE(combo.count(), 14);
    QCOMPARE(combo.itemText(0), QStringLiteral("kept"));
    QCOMPARE(combo.itemText(1), QStringLiteral("Arial"));
    QCOMPARE(combo.itemData(1).toString(), QStringLiteral("Arial, Helvetica, 'Liberation Sans', FreeSans, sans-serif"));
    QCOMPARE(combo.itemText(10), QStringLiteral("Verdana"));
    // A separator is an item of its own with empty text, so it takes index 11 and moves the web
    // fonts to 12 and 13.
    QVERIFY(combo.itemText(11).isEmpty());
    QCOMPARE(combo.itemData(11, Qt::AccessibleDescriptionRole).toString(), QStringLiteral("separator"));
    QCOMPARE(combo.itemText(12), QStringLiteral("Open Sans"));
    // The web font's name has no quotes in the item data, while editorFontFamilies() puts it in
    // single quotes.
    QCOMPARE(combo.itemData(12).toString(),
             QStringLiteral("Open Sans, Arial, Helvetica, 'Liberation Sans', FreeSans, sans-serif"));
    QCOMPARE(combo.itemText(13), QStringLiteral("Roboto"));
}

void TestWebFonts::familyComboWithoutWebFontsHasNoSeparator()
{
    WebFontManager *manager = WebFontManager::instance();
    for (WebFont *font : manager->fonts()) {
        // The font leaves the manager before it is deleted, so the manager never holds a dangling
        // pointer. Removing it does not delete it.
        manager->removeFont(font);
        delete font;
    }

    QComboBox combo;
    WebFontManager::fillFontFamilyCombo(&combo);
    QCOMPARE(combo.count(), 10);
    // The count alone could hide a separator in place of a font; its empty text would show here.
    for (int i = 0; i < combo.count(); ++i)
        QVERIFY(!combo.itemText(i).isEmpty());
}

void TestWebFonts::sizeComboOffersPresetsAndRefusesOutOfRange_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");

    // The accepted range is wider than the presets: 6 is below the first one, 8, and 176 is far
    // above the last, 50. Both limits are included, and 177 is the first value refused at the top.
    QTest::newRow("smallest") << "6" << true;
    QTest::newRow("not a preset") << "33" << true;
    QTest::newRow("largest") << "176" << true;
    QTest::newRow("above") << "177" << false;
    QTest::newRow("text") << "big" << false;
}

void TestWebFonts::sizeComboOffersPresetsAndRefusesOutOfRange()
{
    QFETCH(QString, typed);
    QFETCH(bool, accepted);

    QComboBox combo;
    // Must be missing from the texts collected below, which shows that filling the size combo
    // clears it first.
    combo.addItem(QStringLiteral("dropped"));
    WebFontManager::fillFontSizeCombo(&combo);

    QStringList texts;
    for (int i = 0; i < combo.count(); ++i) {
        texts << combo.itemText(i);
        QCOMPARE(combo.itemData(i).toInt(), combo.itemText(i).toInt());
    }
    QCOMPARE(texts.join(QLatin1Char(' ')), QStringLiteral("8 10 12 14 16 18 20 25 30 40 50"));
    QVERIFY(combo.isEditable());
    // A typed size such as 33 can be used without being added to the list of presets.
    QCOMPARE(combo.insertPolicy(), QComboBox::NoInsert);

    // validate() takes the cursor position by reference, so it needs a variable.
    int position = 0;
    QVERIFY(combo.validator());
    // A validator may call a refused text Invalid or Intermediate; comparing with Acceptable
    // treats both as refused.
    QCOMPARE(combo.validator()->validate(typed, position) == QValidator::Acceptable, accepted);
}

int main(int argc, char *argv[])
{
    // The combo boxes are widgets, so a QApplication must exist before the tests run and outlive
    // them.
    QApplication app(argc, argv);
    // Declared before the test object and therefore destroyed after it, so it covers every
    // download the tests make.
    FetchwireInitializer curl;
    TestWebFonts test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_webfonts.moc"
