/*
 * Checks the .htaccess and the sitemap written for a site, at several levels. Some tests compare
 * the generated text, others start an Apache server on the folder the file was written to and look
 * at its answers. The units are run through a SynchronizationContext, whose mode and settings
 * decide the target folder and file name. The sitemap tests work on a copy of a fixture project
 * with a public address, and the last test covers the dialog that edits the .htaccess settings.
 * The local time zone is fixed before the tests, because expected dates are computed from it.
 */
#include "fetchwire/HTTP/HTTPCurl.h"
#include "fetchwire/Settings/FTPSettingsSerializable.h"
#include "Hostkit/ServerSettings.h"
#include "ProjectTestHelpers.h"
#include "src/Components/Shop/DataCompShop.h"
#include "src/Core/Entities/EntitySynchronisable/EntityHtaccess.h"
#include "src/Core/Entities/EntitySynchronisable/EntitySitemap.h"
#include "src/Core/Page/SnapshotElement.h"
#include "src/Core/Project/Project.h"
#include "src/Core/Project/ProjectLocalizationProperties.h"
#include "src/WebSynchronization/Htaccess/Htaccess.h"
#include "src/WebSynchronization/Htaccess/HtaccessEdition.h"
#include "src/WebSynchronization/PublicationSettings/PublicationSettings.h"
#include "src/WebSynchronization/PublicationSettings/PublicationSettingsMgr.h"
#include "src/WebSynchronization/SynchronizationContext.h"
#include "SynchroTestDriver.h"
#include "testsupport/ApachePeer.h"
#include "testsupport/TestSupport.h"

#include <QCheckBox>
#include <QDomDocument>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <ctime>

namespace {

// The marker holds no line feed of its own; the expected texts below add it.
const QString Marker = QString::fromLatin1(Htaccess::GeneratedMarkerLine);

// Fills the inherited host and public address directly, so that a project can have a public
// address without a server being reached.
class PublicUrlSettings : public FTPSettingsSerializable
{
public:
    explicit PublicUrlSettings(const QString &url)
    {
        mHost = QStringLiteral("127.0.0.1");
        mPublicUrl = url;
    }
};

// Answer code and headers of a GET, or -1.
int httpGet(const QString &url, QByteArray *headers = nullptr)
{
    // The headers go to the standard output and the body is dropped, so the output holds headers
    // alone. The server is told that gzip is accepted, since without this it would not compress
    // and the Content-Encoding check could not succeed.
    const TestSupport::ProcessResult result =
        TestSupport::run(QStringLiteral("curl"), {QStringLiteral("-s"), QStringLiteral("-D"), QStringLiteral("-"),
                                                  QStringLiteral("-o"), QStringLiteral("/dev/null"),
                                                  QStringLiteral("-H"), QStringLiteral("Accept-Encoding: gzip"), url});
    // curl ends with 0 for answers such as 403 and 404 too, because it is not told to fail on
    // them. So -1 means that no proper answer came, and the headers of the caller are then left as
    // they were.
    if (result.exitCode != 0)
        return -1;
    if (headers)
        *headers = result.out;
    // The first line reads like "HTTP/1.1 200 OK", whose second word is the code. value() gives an
    // empty text when a part is missing, and the result is then 0 instead of a crash.
    const QList<QByteArray> status = result.out.split('\n').value(0).split(' ');
    return status.value(1).toInt();
}

} // namespace

// The .htaccess and sitemap units, their texts and an Apache server applying the .htaccess.
class TestHtaccessSitemap : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void markers();
    void htaccessContent_data();
    void htaccessContent();
    void htaccessRefusesAnUnsafeLanguage();
    void apacheSendsStoreAddressesToTheContentFiles();
    void previewHtaccessHasAnotherName();
    void ecwidRules_data();
    void ecwidRules();
    void apacheAppliesTheHtaccess_data();
    void apacheAppliesTheHtaccess();
    void formatDate_data();
    void formatDate();
    void sitemapListsSearchablePages();
    void sitemapOfOneLanguageHasNoAlternates();
    void editionWritesBackOnlyWhenAccepted();

private:
    // Gives null when a step of the preparation fails, so callers check the result before using
    // it.
    std::unique_ptr<Project> openSiteProject(QTemporaryDir &scratch);
    QString writeHtaccess(Project *project, int mode);
};

void TestHtaccessSitemap::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    // Dates must come out in UTC whatever the local zone.
    qputenv("TZ", "Asia/Tokyo");
    // The C library takes a changed TZ into account here. Tokyo is nine hours ahead of UTC and has
    // no summer time, so a date written in local time by mistake would differ from the expected
    // one on whatever machine the test runs.
    tzset();
}

void TestHtaccessSitemap::markers()
{
    // The leading '#' makes the line a comment for Apache. The lengths are fixed here, so a change
    // to either marker shows up in this test.
    QCOMPARE(Marker.size(), 18);
    QVERIFY(Marker.startsWith(QLatin1Char('#')));
    QCOMPARE(QString::fromLatin1(Htaccess::ShopMarker).size(), 12);
}

// Runs the unit in the given mode and returns the text it wrote. A failed run returns a text that
// no table row expects, so the comparison in the caller fails and shows the reason.
QString TestHtaccessSitemap::writeHtaccess(Project *project, int mode)
{
    SynchronizationContext context(project);
    context.setMode(mode);
    EntityHtaccess unit;
    if (!unit.synchronize(&context))
        return QStringLiteral("<failed>");
    return QString::fromUtf8(TestSupport::readFile(context.rootPath() + unit.firstTargetFile(&context)));
}

void TestHtaccessSitemap::htaccessContent_data()
{
    QTest::addColumn<bool>("cache");
    QTest::addColumn<bool>("ecwid");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected");
    // The cache block and the rewriting rules are taken from the functions that make them, so this
    // table checks which parts are joined and in what order. The text of the rules is checked by
    // ecwidRules, and the effect of the block by the Apache test.
    const QString block = EntityHtaccess::cacheOptimizationBlock();
    const QString ecwid = DataCompShop::urlRewritingRules({QStringLiteral("en")});
    const QString own = QStringLiteral("  ErrorDocument 404 /404.html\n");
    QTest::newRow("defaults") << false << false << QString() << Marker + QStringLiteral("\nOptions -Indexes");
    // A value of blanks and line feeds counts as empty and brings the default line back.
    QTest::newRow("blank value") << false << false << QStringLiteral(" \n ") << Marker + QStringLiteral("\nOptions -Indexes");
    // A value of its own replaces the default line, and its leading blanks are kept.
    QTest::newRow("value only") << false << false << own << Marker + QLatin1Char('\n') + own;
    QTest::newRow("cache") << true << false << QString() << Marker + QLatin1Char('\n') + block + QLatin1Char('\n');
    // The user's value comes last, after the generated parts.
    QTest::newRow("cache, ecwid, value") << true << true << own
                                         << Marker + QLatin1Char('\n') + block + QLatin1Char('\n') + ecwid + own;
    // The rules alone do not replace the default line. No line feed is needed between them,
    // because the rules begin with one.
    QTest::newRow("ecwid only") << false << true << QString()
                                << Marker + QStringLiteral("\nOptions -Indexes") + ecwid;
}

void TestHtaccessSitemap::htaccessContent()
{
    QFETCH(bool, cache);
    QFETCH(bool, ecwid);
    QFETCH(QString, value);
    QFETCH(QString, expected);
    QTemporaryDir scratch;
    auto project = openNewProject(scratch);
    QVERIFY(project);
    // The project must have the same language as the list given to urlRewritingRules in the table,
    // otherwise the rules would differ.
    project->localizationProperties()->addLang(QStringLiteral("en"), QStringLiteral("en"));
    QCOMPARE(project->langs(), QStringList{QStringLiteral("en")});
    Htaccess *settings = project->htaccess();
    settings->setCacheServerOptimization(cache);
    settings->setEcwidRewriting(ecwid);
    settings->setValue(value);
    QCOMPARE(writeHtaccess(project.get(), SynchronizationContext::PublicationMode), expected);
    // The synchronization folder lies in the application's data folder, so removing the scratch
    // directory does not clear it.
    QDir(project->path(Project::SynchroFolder)).removeRecursively();
}

void TestHtaccessSitemap::htaccessRefusesAnUnsafeLanguage()
{
    QTemporaryDir scratch;
    auto project = openNewProject(scratch);
    QVERIFY(project);
    project->localizationProperties()->setMultiLangEnabled(true);
    project->localizationProperties()->addLang(QStringLiteral("fr"), QStringLiteral("fr"));
    project->localizationProperties()->addLang(QStringLiteral("x y"), QStringLiteral("en"));
    // The language codes enter the file through the rewriting rules, so the rules must be on for
    // the code with a blank to matter.
    project->htaccess()->setEcwidRewriting(true);
    SynchronizationContext context(project.get());
    context.setMode(SynchronizationContext::PublicationMode);
    EntityHtaccess unit;
    // urlRewritingRules gives an empty text for such a code. The unit must report a failure
    // instead of writing a file without its rules, and must leave no file behind.
    QVERIFY(!unit.synchronize(&context));
    QVERIFY(!QFileInfo::exists(context.rootPath() + unit.firstTargetFile(&context)));
    QDir(project->path(Project::SynchroFolder)).removeRecursively();
}

void TestHtaccessSitemap::previewHtaccessHasAnotherName()
{
    QTemporaryDir scratch;
    auto project = openNewProject(scratch);
    QVERIFY(project);
    SynchronizationContext context(project.get());
    context.setMode(SynchronizationContext::PreviewMode);
    EntityHtaccess unit;
    // Apache looks for .htaccess by default, so under this name the file can be looked at in a
    // preview without taking effect.
    QCOMPARE(unit.targetFiles(&context), QStringList{QStringLiteral("_.htaccess")});
    QVERIFY(unit.synchronize(&context));
    QVERIFY(QFileInfo::exists(context.rootPath() + QStringLiteral("_.htaccess")));
    QVERIFY(!QFileInfo::exists(context.rootPath() + QStringLiteral(".htaccess")));
    // The version is fixed here on purpose: whoever changes it has to change this number too.
    QCOMPARE(unit.version(), 17);
    QDir(project->path(Project::SynchroFolder)).removeRecursively();
}

void TestHtaccessSitemap::ecwidRules_data()
{
    QTest::addColumn<QStringList>("langs");
    QTest::addColumn<QString>("expected");
    // The block begins with a line feed, because it may follow a line that has none.
    const QString head = QStringLiteral("\n# Url rewriting for ECWID and Sitelune Grid\nRewriteEngine On\n");
    // With one language the address has no language part. %1 is the first group of the condition,
    // the path before the store: /shop/store/a leads to /shop/.shop_content_fr.php.
    QTest::newRow("one language") << QStringList{QStringLiteral("fr")}
                                  << head + QStringLiteral("RewriteCond %{REQUEST_URI} (.*)\\/store\\/(.*)$ [NC]\n"
                                                           "RewriteRule ^ %1/.shop_content_fr.php\n");
    // With several languages the code becomes part of the address. A RewriteCond applies to the
    // next RewriteRule alone, so the two lines of a language must stay together and in this order.
    QTest::newRow("two languages") << QStringList{QStringLiteral("fr"), QStringLiteral("en")}
                                   << head + QStringLiteral("RewriteCond %{REQUEST_URI} (.*)\\/fr/store\\/(.*)$ [NC]\n"
                                                            "RewriteRule ^ %1/.shop_content_fr.php\n"
                                                            "RewriteCond %{REQUEST_URI} (.*)\\/en/store\\/(.*)$ [NC]\n"
                                                            "RewriteRule ^ %1/.shop_content_en.php\n");
    // A code that is not plain would add or bend rules: no block at all.
    QTest::newRow("blank in a code") << QStringList{QStringLiteral("fr"), QStringLiteral("x y")} << QString();
    // The line feed would end the condition, and the rest of the code would be read as a directive
    // of its own.
    QTest::newRow("line feed in a code") << QStringList{QStringLiteral("en\nRewriteRule ^ /etc")} << QString();
    QTest::newRow("path in a code") << QStringList{QStringLiteral("../x")} << QString();
    QTest::newRow("empty code") << QStringList{QString()} << QString();
}

void TestHtaccessSitemap::ecwidRules()
{
    QFETCH(QStringList, langs);
    QFETCH(QString, expected);
    QCOMPARE(DataCompShop::urlRewritingRules(langs), expected);
}

void TestHtaccessSitemap::apacheAppliesTheHtaccess_data()
{
    QTest::addColumn<bool>("cache");
    QTest::addColumn<bool>("headersAndDeflate");
    QTest::newRow("default file") << false << true;
    QTest::newRow("cache block") << true << true;
    // Without these modules their directives are unknown to Apache, so the block must still load
    // and simply have no effect on headers and compression.
    QTest::newRow("cache block, no mod_headers nor mod_deflate") << true << false;
}

void TestHtaccessSitemap::apacheAppliesTheHtaccess()
{
    QFETCH(bool, cache);
    QFETCH(bool, headersAndDeflate);
    SL_REQUIRE_PROGRAM(curl, "curl");
    QTemporaryDir scratch;
    auto project = openNewProject(scratch);
    QVERIFY(project);
    project->htaccess()->setCacheServerOptimization(cache);
    const QString site = scratch.filePath(QStringLiteral("site/"));
    SynchronizationContext context(project.get());
    context.setMode(SynchronizationContext::PublicationMode);
    // The unit writes straight into the folder that Apache serves below, so the server reads the
    // very file that was generated.
    context.setLocalPublicationSettings(true, site);
    EntityHtaccess unit;
    QVERIFY(unit.synchronize(&context));
    QVERIFY(TestSupport::writeFile(site + QStringLiteral("index.html"), "<html><body>home</body></html>\n"));
    // A long run of one letter compresses well. The folder gets no index file, which the request
    // for a listing further down relies on.
    QVERIFY(TestSupport::writeFile(site + QStringLiteral("sl_css/site.css"), QByteArray(4000, 'a')));

    QStringList modules = ApachePeer::defaultModules();
    // The list of modules has to be final before the start, as the server loads them then.
    if (!headersAndDeflate) {
        modules.removeAll(QStringLiteral("headers"));
        modules.removeAll(QStringLiteral("deflate"));
    }
    ApachePeer apache;
    QString why;
    QVERIFY2(apache.start(scratch.filePath(QStringLiteral("apache")), site, modules, &why), qPrintable(why));

    // The second request overwrites the headers of the first, so the checks below concern the
    // style sheet.
    QByteArray headers;
    QCOMPARE(httpGet(apache.baseUrl(), &headers), 200);
    QCOMPARE(httpGet(apache.baseUrl() + QStringLiteral("sl_css/site.css"), &headers), 200);
    // Both are needed: the block has to be in the file and the modules have to be loaded. In the
    // other rows the headers must be absent.
    const bool cacheHeaders = cache && headersAndDeflate;
    // 2592000 seconds are 30 days of 86400 seconds.
    QCOMPARE(headers.contains("Cache-Control: max-age=2592000, public"), cacheHeaders);
    QCOMPARE(headers.contains("Content-Encoding: gzip"), cacheHeaders);
    // No folder listing, and the file itself is not served when the block protects it.
    QCOMPARE(httpGet(apache.baseUrl() + QStringLiteral("sl_css/")), 403);
    if (cache)
        QCOMPARE(httpGet(apache.baseUrl() + QStringLiteral(".htaccess")), 403);
    // Apache reads .htaccess while it answers a request, so the log is looked at after the
    // requests. It reports "Invalid command" for a directive whose module is not loaded.
    QVERIFY2(!apache.errorLogText().contains(QStringLiteral("Invalid command")), qPrintable(apache.errorLogText()));
    QDir(project->path(Project::SynchroFolder)).removeRecursively();
}

void TestHtaccessSitemap::apacheSendsStoreAddressesToTheContentFiles()
{
    // The macro also gives the variable curl, which is passed to run below.
    SL_REQUIRE_PROGRAM(curl, "curl");
    QTemporaryDir scratch;
    auto project = openNewProject(scratch);
    QVERIFY(project);
    // Two languages are needed to get addresses with a language part such as /fr/store/.
    project->localizationProperties()->setMultiLangEnabled(true);
    project->localizationProperties()->addLang(QStringLiteral("fr"), QStringLiteral("fr"));
    project->localizationProperties()->addLang(QStringLiteral("en"), QStringLiteral("en"));
    project->htaccess()->setEcwidRewriting(true);
    const QString site = scratch.filePath(QStringLiteral("site/"));
    SynchronizationContext context(project.get());
    context.setMode(SynchronizationContext::PublicationMode);
    context.setLocalPublicationSettings(true, site);
    EntityHtaccess unit;
    QVERIFY(unit.synchronize(&context));
    // The two files hold different texts, so the body shows which rule was applied, which a code
    // of 200 alone would not.
    QVERIFY(TestSupport::writeFile(site + QStringLiteral(".shop_content_en.php"), "english store\n"));
    QVERIFY(TestSupport::writeFile(site + QStringLiteral(".shop_content_fr.php"), "boutique\n"));

    ApachePeer apache;
    QString why;
    QVERIFY2(apache.start(scratch.filePath(QStringLiteral("apache")), site, ApachePeer::defaultModules(), &why),
             qPrintable(why));
    auto body = [&](const QString &path) {
        return TestSupport::run(curl, {QStringLiteral("-s"), apache.baseUrl() + path}).out;
    };
    // For /en/store/x the part before the language is empty, so the rule leads to
    // /.shop_content_en.php.
    QCOMPARE(body(QStringLiteral("en/store/x")), QByteArray("english store\n"));
    QCOMPARE(body(QStringLiteral("fr/store/category/shoes")), QByteArray("boutique\n"));
    // "de" is not a language of the project: no rule applies, and no such file exists.
    QCOMPARE(httpGet(apache.baseUrl() + QStringLiteral("de/store/x")), 404);
    QDir(project->path(Project::SynchroFolder)).removeRecursively();
}

void TestHtaccessSitemap::formatDate_data()
{
    QTest::addColumn<QDateTime>("time");
    QTest::addColumn<QString>("expected");
    QTest::newRow("utc") << QDateTime(QDate(2024, 1, 15), QTime(9, 30, 5), Qt::UTC)
                         << QStringLiteral("2024-01-15T09:30:05+00:00");
    // 18:30 in Tokyo is 09:30 in UTC, the same moment as in the row above.
    QTest::newRow("local Tokyo") << QDateTime(QDate(2024, 1, 15), QTime(18, 30, 5), Qt::LocalTime)
                                 << QStringLiteral("2024-01-15T09:30:05+00:00");
    // 01:00 on 1 March at +05:00 is 20:00 of the day before, and 2024 is a leap year, so the date
    // becomes 29 February.
    QTest::newRow("offset across midnight") << QDateTime(QDate(2024, 3, 1), QTime(1, 0), Qt::OffsetFromUTC, 5 * 3600)
                                            << QStringLiteral("2024-02-29T20:00:00+00:00");
}

void TestHtaccessSitemap::formatDate()
{
    QFETCH(QDateTime, time);
    QFETCH(QString, expected);
    QCOMPARE(EntitySitemap::formatDate(time), expected);
}

std::unique_ptr<Project> TestHtaccessSitemap::openSiteProject(QTemporaryDir &scratch)
{
    const QString folder = scratch.filePath(QStringLiteral("site_project"));
    // The tests change the project, so they work on a copy and leave the fixture as it is.
    if (!SynchroTestDriver::copyTree(TestSupport::fixturesDir(QStringLiteral("src")) + QStringLiteral("site_project"),
                                     folder))
        return nullptr;
    auto project = std::make_unique<Project>();
    if (!project->openProject(folder, false))
        return nullptr;
    PublicationSettings settings;
    ServerSettings server;
    // The "&" in the address is there to check that it is escaped in the XML.
    server.setFtpSettings(PublicUrlSettings(QStringLiteral("https://example.org/a&b/")));
    settings.setServerSettings(server);
    // Saved through the opened project, so that the sitemap finds its public address there.
    if (!PublicationSettingsMgr(project.get()).save(settings))
        return nullptr;
    return project;
}

void TestHtaccessSitemap::sitemapListsSearchablePages()
{
    SL_REQUIRE_PROGRAM(xmllint, "xmllint");
    QTemporaryDir scratch;
    auto project = openSiteProject(scratch);
    QVERIFY(project);
    QVERIFY(project->isMultiLang());
    const QStringList langs = project->langs();
    // With fewer than two languages the check of the alternate links would show little.
    QVERIFY(langs.size() >= 2);
    const QString home = QStringLiteral("pages/home.xml");
    // The summaries are changed before the unit runs. One page gets a known time, and two others
    // are each given a different reason to be left out.
    project->getPageSnapshot(home)->setModification(QDateTime(QDate(2024, 1, 15), QTime(18, 30), Qt::LocalTime));
    project->getPageSnapshot(QStringLiteral("pages/about.xml"))->setUnderConstruction(true);
    project->getPageSnapshot(QStringLiteral("pages/contact.xml"))->setIgnoreSearchEngine(true);

    SynchronizationContext context(project.get());
    context.setMode(SynchronizationContext::PublicationMode);
    EntitySitemap unit;
    QCOMPARE(unit.version(), 16);
    QVERIFY(unit.synchronize(&context));
    const QString path = context.rootPath() + QStringLiteral("sitemap.xml");
    // xmllint refuses a text that is not well formed, for example one with a bare "&" in an
    // address.
    const TestSupport::ProcessResult lint = TestSupport::run(xmllint, {QStringLiteral("--noout"), path});
    QVERIFY2(lint.exitCode == 0, lint.err.constData());

    const QString text = QString::fromUtf8(TestSupport::readFile(path));
    QVERIFY(QRegularExpression(QStringLiteral("Generated by Sitelune at \\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\+00:00 -->"))
                .match(text).hasMatch());
    QDomDocument document;
    // Namespace processing has to be switched on here, or elementsByTagNameNS below would not find
    // the links.
    QVERIFY(document.setContent(text, true));
    const QDomNodeList urls = document.documentElement().elementsByTagName(QStringLiteral("url"));
    QStringList locations;
    const QString base = QStringLiteral("https://example.org/a&b/");
    for (int i = 0; i < urls.size(); ++i) {
        const QDomElement url = urls.at(i).toElement();
        // text() gives the address with its "&" unescaped, so it is compared with the plain base
        // address.
        const QString loc = url.firstChildElement(QStringLiteral("loc")).text();
        locations << loc;
        QVERIFY(loc.startsWith(base));
        QVERIFY(url.firstChildElement(QStringLiteral("lastmod")).text().endsWith(QStringLiteral("+00:00")));
        const QDomNodeList links = url.elementsByTagNameNS(QStringLiteral("http://www.w3.org/1999/xhtml"),
                                                           QStringLiteral("link"));
        // A page carries a link for each language, its own included, in the order of the project's
        // list.
        QCOMPARE(links.size(), langs.size());
        for (int l = 0; l < links.size(); ++l)
            QCOMPARE(links.at(l).toElement().attribute(QStringLiteral("hreflang")), langs.at(l));
    }
    const SnapshotElement *homeSummary = project->getPageSnapshot(home);
    // The address of an entry uses the page's file name in the default language.
    const QString homeLoc = base + homeSummary->htmlFilename(project.get(), project->defaultLang(), false);
    QVERIFY2(locations.contains(homeLoc), qPrintable(locations.join(QLatin1Char(' '))));
    // There is one entry per page, not one per language, and the two pages set aside above are
    // missing.
    QCOMPARE(locations.size(), project->pageKeys().size() - 2);
    // The count alone would also be right if two other pages had been left out, so the addresses
    // are checked as well.
    for (const QString &excluded : {QStringLiteral("pages/about.xml"), QStringLiteral("pages/contact.xml")}) {
        const QString loc = base + project->getPageSnapshot(excluded)->htmlFilename(project.get(),
                                                                                     project->defaultLang(), false);
        QVERIFY(!locations.contains(loc));
    }
    // The home page was found among the addresses above, so this loop meets it. 18:30 in Tokyo
    // must come out as 09:30 in UTC.
    for (int i = 0; i < urls.size(); ++i) {
        const QDomElement url = urls.at(i).toElement();
        if (url.firstChildElement(QStringLiteral("loc")).text() == homeLoc)
            QCOMPARE(url.firstChildElement(QStringLiteral("lastmod")).text(), QStringLiteral("2024-01-15T09:30:00+00:00"));
    }
    QDir(project->path(Project::SynchroFolder)).removeRecursively();
}

void TestHtaccessSitemap::sitemapOfOneLanguageHasNoAlternates()
{
    QTemporaryDir scratch;
    auto project = openSiteProject(scratch);
    QVERIFY(project);
    // The fixture has several languages, so the setting alone must make the links disappear.
    project->localizationProperties()->setMultiLangEnabled(false);
    SynchronizationContext context(project.get());
    context.setMode(SynchronizationContext::PublicationMode);
    const QString text = EntitySitemap::buildSitemap(&context, QDateTime::currentDateTime());
    // Without this check an empty text would pass the two tests for absence that follow.
    QVERIFY(text.contains(QStringLiteral("<url>")));
    QVERIFY(!text.contains(QStringLiteral("xhtml:link")));
    // No place marker of the template may be left in the result.
    QVERIFY(!text.contains(QStringLiteral("<$SL_")));
}

void TestHtaccessSitemap::editionWritesBackOnlyWhenAccepted()
{
    Htaccess settings;
    settings.setEnabled(true);
    settings.setValue(QStringLiteral("Options -Indexes\n"));
    {
        HtaccessEdition dialog(nullptr, &settings);
        QCOMPARE(dialog.valueEditor()->toPlainText(), QStringLiteral("Options -Indexes\n"));
        dialog.valueEditor()->setPlainText(QStringLiteral("ErrorDocument 404 /404.html"));
        dialog.cacheCheckBox()->setChecked(true);
        dialog.reject();
    }
    QCOMPARE(settings.value(), QStringLiteral("Options -Indexes\n"));
    QVERIFY(!settings.cacheServerOptimization());

    // The same edits as before, now accepted: the three values have to reach the settings in
    // accept().
    HtaccessEdition dialog(nullptr, &settings);
    dialog.valueEditor()->setPlainText(QStringLiteral("ErrorDocument 404 /404.html"));
    dialog.cacheCheckBox()->setChecked(true);
    dialog.ecwidCheckBox()->setChecked(true);
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(settings.value(), QStringLiteral("ErrorDocument 404 /404.html"));
    QVERIFY(settings.cacheServerOptimization());
    QVERIFY(settings.ecwidRewriting());
    // The dialog must leave the enabled state, set at the start, as it was.
    QVERIFY(settings.isEnabled());
}

// The moc output is included after the class, because its Q_OBJECT declaration is in this .cpp.
QTEST_MAIN(TestHtaccessSitemap)
#include "tst_htaccess_sitemap.moc"
