/*
 * Generates a small site from a fixture project, as preview and as publication, and checks its
 * pages as headless Chromium renders them. initTestCase prepares a project copy with a form,
 * cookie banner and share bar, runs both passes and starts one HTTP server per output; the tests
 * share those roots and servers. Pages are loaded as they stand or as probe pages, whose script
 * writes its findings to data-probe attributes of the body, which the test reads back from the
 * dumped DOM. The password test publishes a third site on first use, after changing the shared
 * project.
 */
#include "src/ComponentHtmlGeneration/CompHtmlWriterContext.h"
#include "src/Core/Entities/EntityLink.h"
#include "src/Core/Entities/EntityUrl_www.h"
#include "src/Core/Page/Page.h"
#include "src/Core/Page/PageProperties.h"
#include "src/Elements/DataComponent.h"
#include "src/Elements/DataContainer.h"
#include "src/Elements/DataPageLayout.h"
#include "src/Elements/DataRow.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemComponent.h"
#include "src/FrameSocial/SocialGenericData.h"
#include "src/FrameSocial/SocialSettings.h"
#include "src/WebSynchronization/CookieBanner/CookieBannerSettings.h"
#include "src/WebSynchronization/Preview/MiniHttpServer.h"
#include "SynchroTestDriver.h"
#include "testsupport/ChromiumPeer.h"
#include "testsupport/PhpPeer.h"
#include "testsupport/TestSupport.h"
#include "zarncommon/Application/ApplicationUtils.h"
#include "zarncommon/Application/CoreApplicationUtils.h"
#include "zarnkit/MessagesLocalization/LocalizedMessage.h"

#include <QJsonDocument>
#include <QJsonValue>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <memory>

using namespace SynchroTestDriver;

// Designer-side counterpart of the form component: each of the two classes creates the other,
// through newData here and newItem there.
class ItemCompFormProbe : public ItemComponent
{
    Q_OBJECT
public:
    // Only declared here, because the body needs DataCompFormProbe as a complete type and that
    // class comes next.
    DataComponent *newData() const override;
};

// A contact form of the kind the form script drives, with the form script at the end of the body.
class DataCompFormProbe : public DataComponent
{
    Q_OBJECT
public:
    ItemGeneric *newItem() override { return new ItemCompFormProbe; }
    void writeComponent(CompHtmlWriterContext *context) override
    {
        context->write(QStringLiteral("<form id=\"sl-form-probe\" data-toggle=\"validator\">"
                                      "<input name=\"email\" type=\"email\" required>"
                                      "<button type=\"submit\">OK</button></form>"
                                      "<a href=\"#sl-anchor-bottom\">bottom</a>"));
        context->newLine();
        // The script is requested through the context instead of being written as a tag here, so
        // its place in the page is the page writer's business.
        context->useWebResource(QStringLiteral("sl_js/sl_form.js"), WebResource::BodyEnd, WebResource::BySuffix);
    }
};
MOBJECT_REGISTER(DataCompFormProbe)

DataComponent *ItemCompFormProbe::newData() const
{
    return new DataCompFormProbe;
}

namespace {

// The ampersand is deliberate: the address has to be escaped in the link's XML and again in the
// generated page, where the test looks for it as "site&amp;lang".
const QString privacyUrl = QStringLiteral("https://example.org/privacy?from=site&lang=fr");

const char BannerMessageKey[] = "CookieBanner:this website use cookie to ensure good experience on our website";
const char BannerDismissKey[] = "CookieBanner:I understand";
const char BannerLinkKey[] = "CookieBanner:Learn more";

// Builds the target from its XML form and hands the heap object to the link; nothing here deletes
// it afterwards.
void setUrlLink(EntityLink *link, const QString &url)
{
    auto *target = new EntityUrl_www;
    // Escaping keeps the XML well formed: a bare "&" or a quote in the address would break the val
    // attribute.
    target->fromString(QStringLiteral("<ROOT_MOBJECT class=\"EntityUrl_www\"><key val=\"%1\"/>"
                                      "<open_window val=\"false\"/></ROOT_MOBJECT>")
                           .arg(url.toHtmlEscaped()));
    link->setType(EntityLink::UrlLink);
    link->setTarget(target);
}

// The home page of the project gets one container, one row and the form.
bool addFormToHome(Project *project)
{
    // The page is opened from the project copy and saved back to it, so this must run before the
    // site passes. It returns false if the page can't be opened or saved.
    Page home;
    if (!home.openByKey(project, QStringLiteral("pages/home.xml")))
        return false;
    DataPageLayout built;
    // The tree is linked by hand in both directions: each appended object also gets its parent
    // set, except the row, which addRow supplies.
    auto *container = new DataContainer;
    built.containerList().append(container);
    container->setParentGeneric(&built);
    DataRow *row = container->addRow();
    auto *form = new DataCompFormProbe;
    row->elementList().append(form);
    form->setParentGeneric(row);
    // The layout crosses over as text, so the home page gets objects of its own and none of those
    // built here. Their parents are then set for the whole tree.
    home.layout()->fromString(built.toString());
    home.layout()->updateChildrenParent(true);
    if (!home.save(project))
        return false;
    project->clearSnapshotCache();
    return true;
}

// Pages are written at the root of the generated site.
QStringList pageFiles(const QString &root)
{
    // Not recursive, so a page in a subfolder such as harness/ is not listed. Sorting by name
    // gives the test rows a stable order.
    return QDir(root).entryList({QStringLiteral("*.html"), QStringLiteral("*.php")}, QDir::Files, QDir::Name);
}

// The local files that script and link elements of the DOM load, without their queries.
QStringList localReferences(const QString &dom)
{
    // Relies on double quotes around attribute values, which is how a browser serializes its DOM.
    static const QRegularExpression tag(QStringLiteral("<(?:script|link)\\b[^>]*\\b(?:src|href)=\"([^\"]*)\""));
    QStringList files;
    auto it = tag.globalMatch(dom);
    while (it.hasNext()) {
        // The dump writes "&" in attributes as "&amp;"; it is turned back before the address is
        // split into path and query.
        const QUrl url(it.next().captured(1).replace(QStringLiteral("&amp;"), QStringLiteral("&")));
        // Keeps site-relative addresses only. A scheme (https:, data:) or a host ("//host/x.js")
        // rules one out, and so does an empty path such as "#top"; "sl_js/a.js?v=1" is kept as
        // "sl_js/a.js".
        if (url.scheme().isEmpty() && url.host().isEmpty() && !url.path().isEmpty())
            files << url.path();
    }
    files.removeDuplicates();
    return files;
}

// A page that shows the protected page in a frame filling the window, posts the password in its
// form once, and notes on its body what the answer shows.
QByteArray passwordProbePage(const QString &page, const QString &password)
{
    // A JSON document has an array or object at its root, so the password travels as a one-element
    // array and the script takes element 0: lantern becomes ["lantern"][0]. JSON also takes care
    // of quotes and backslashes in it.
    const QString quotedPassword = QString::fromUtf8(QJsonDocument::fromVariant(QVariantList{password}).toJson(QJsonDocument::Compact));
    // The frame loads twice: the first load event fills in and submits the form, the second
    // records the answer. The posted flag tells them apart and stops a second submission. Reading
    // contentDocument needs the same origin, so the probe has to be served from the same site as
    // the page. Both arguments go to one arg call, so a "%1" inside the password isn't taken for a
    // placeholder.
    return QStringLiteral(R"(<!DOCTYPE html>
<html><head><meta charset="utf-8">
<style>html, body { margin: 0; height: 100%; } iframe { display: block; border: 0; width: 100%; height: 100%; }</style>
</head><body><iframe id="page" src="%1"></iframe>
<script>
var posted = false;
var frame = document.getElementById('page');
function note(name, value) { document.body.setAttribute('data-probe-' + name, String(value)); }
frame.addEventListener('load', function () {
    var doc = frame.contentDocument;
    if (!posted) {
        posted = true;
        note('told-first', doc.querySelectorAll('.sl_pwd_error').length);
        doc.getElementById('sl_pwd').value = %2[0];
        doc.querySelector('form').submit();
        return;
    }
    var error = doc.querySelector('.sl_pwd_error');
    var label = doc.querySelector('label[for="sl_pwd"]');
    note('told', error ? error.textContent : '');
    note('label', label ? label.textContent : '');
    note('form', !!doc.getElementById('sl_pwd'));
    note('page-lang', doc.documentElement.getAttribute('lang') || '');
    note('done', true);
});
</script></body></html>
)").arg(page.toHtmlEscaped(), quotedPassword).toUtf8();
}

// Returns the value as serialized, with its HTML escapes, so callers escape the text they compare
// with. A missing attribute and an empty one both give an empty string, which is why the tests
// check "done" first. The name must be followed directly by the equals sign: "told" does not match
// "told-first".
QString probeValue(const QString &dom, const QString &name)
{
    const QRegularExpression attribute(QStringLiteral("data-probe-%1=\"([^\"]*)\"").arg(name));
    return attribute.match(dom).captured(1);
}

} // namespace

// Every generated page of the shared site project, loaded by headless Chromium over HTTP.
class TestPageChromium : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void pageLoadsCleanlyWithBanner_data();
    void pageLoadsCleanlyWithBanner();

    void shareBarShowsEachNetworkIcon_data();
    void shareBarShowsEachNetworkIcon();

    void bannerTakesItsLookFromTheSite_data();
    void bannerTakesItsLookFromTheSite();

    void protectedPageTellsAWrongPassword_data();
    void protectedPageTellsAWrongPassword();

    void faultsAreSeen();

private:
    // The site published again with the about page protected, served by its own php -S.
    bool publishProtectedSite(QString *why);
    // Loads the page in headless Chromium; what it printed (DOM on out, log on err).
    TestSupport::ProcessResult load(const QString &url);
    // Callers append file names directly to the result, so both roots have to end in a slash.
    QString root(bool preview) const { return preview ? mPreviewRoot : mPublishedRoot; }
    QString phpLog() const { return mScratch.filePath(QStringLiteral("php-server.log")); }

    // Holds the project copy, the published sites and the PHP log. As the first member it is
    // destroyed last, after the servers and the project that work in it.
    QTemporaryDir mScratch;
    QString mPreviewRoot;
    QString mPublishedRoot;
    std::unique_ptr<Project> mProject;
    MiniHttpServer mPreviewServer;
    PhpPeer mPhpServer;
    PhpPeer mProtectedServer;
    // Empty until the protected site is published and its server runs; publishProtectedSite uses
    // it as its "already done" mark.
    QString mProtectedRoot;
    ChromiumPeer mChromium;
    // How many bytes of the PHP log earlier rows have consumed, so that each published page is
    // judged on what was logged since.
    qint64 mPhpLogRead = 0;
};

// Order matters: the project file is edited before the project is opened, the project is completed
// before the passes, and the servers start once both roots exist. A failed check here makes Qt
// Test skip the test functions, but cleanupTestCase still runs.
void TestPageChromium::initTestCase()
{
    // Moves the standard paths to test locations; it comes first so that nothing looks up the
    // user's real folders before the switch.
    QStandardPaths::setTestModeEnabled(true);
    CoreApplicationUtils::setApplicationRevision(QStringLiteral("0123abcde"));
    QVERIFY(mScratch.isValid());
    QString why;
    QVERIFY2(mChromium.isAvailable(&why), qPrintable(why));
    SL_REQUIRE_PROGRAM(convert, "convert");

    const QString webResources = ApplicationUtils::pathDatas() + QStringLiteral("web_resources");
    const QString jquery = webResources + QStringLiteral("/all/sl_bootstrap/js/jquery.min.js");
    QVERIFY2(QFileInfo::exists(jquery), qPrintable(QStringLiteral("web assets missing from the build's data folder "
                                                                  "(npm ci, then build sitelune_web_assets): ")
                                                   + jquery));
    // Checked up front so that missing messages stop the run once, with a reason, instead of
    // failing on every page.
    QVERIFY2(!LocalizedMessage::translate(QLatin1String(BannerMessageKey), QStringLiteral("fr")).isEmpty(),
             "the program's web messages lack the cookie banner's texts");

    const QString folder = mScratch.filePath(QStringLiteral("site"));
    QVERIFY(prepareSiteProject(TestSupport::fixturesDir(QStringLiteral("src")) + QStringLiteral("site_project"),
                               folder, convert));
    // The copy also turns on what adds the program's own scripts to every page.
    const QString projectFile = folder + QStringLiteral("/project.xml");
    QByteArray projectXml = TestSupport::readFile(projectFile);
    projectXml.replace("</ROOT_MOBJECT>", "    <right_click_disabled val=\"true\"/>\n</ROOT_MOBJECT>");
    QVERIFY(TestSupport::writeFile(projectFile, projectXml));
    mProject = std::make_unique<Project>();
    QVERIFY(mProject->openProject(folder, true));
    // The replace above changes nothing, without a word, if the closing tag isn't found; this
    // shows that the setting really reached the project.
    QVERIFY(mProject->rightClickDisabled());
    // The preview root lives under the settings' generation folder: start from none.
    const QString synchro = mProject->path(Project::SynchroFolder);
    // An empty path must not get to the recursive delete, since a QDir made from an empty string
    // means the current folder.
    QVERIFY(!synchro.isEmpty());
    QVERIFY(QDir(synchro).removeRecursively());
    QVERIFY(addFormToHome(mProject.get()));
    CookieBannerSettings *banner = mProject->cookieBannerSettings();
    banner->setEnabled(true);
    setUrlLink(banner->link(), privacyUrl);
    // The social bar with every network, Google Plus of an older bar included.
    SocialSettings *social = mProject->socialSettings();
    // Codes start at 1 and run up to networkCount inclusive. The bar is filled in code order, and
    // shareBarShowsEachNetworkIcon builds its expected list in that same order.
    for (int code = 1; code <= SocialBaseData::networkCount(); ++code) {
        auto *entry = new SocialGenericData;
        entry->setType(code);
        social->components().append(entry);
    }
    social->setBarOnAllSite(true);

    // Both outputs come from the same project state, so their pages can be held to the same
    // checks. Local publication is switched on for the second pass only, which writes under the
    // scratch folder.
    for (const bool preview : {true, false}) {
        SynchronizationContext context(mProject.get());
        context.setMode(preview ? SynchronizationContext::PreviewMode : SynchronizationContext::PublicationMode);
        context.setLocalPublicationSettings(!preview, mScratch.filePath(QStringLiteral("published/")));
        QVERIFY(runSitePass(context, webResources) > 0);
        (preview ? mPreviewRoot : mPublishedRoot) = context.rootPath();
        QVERIFY(!pageFiles(context.rootPath()).isEmpty());
    }

    QVERIFY2(mPreviewServer.startServer(root(true), &why), qPrintable(why));
    // The published site goes to PHP because its pages may be .php files. The log passed here is
    // what pageLoadsCleanlyWithBanner searches for 404 answers.
    QVERIFY2(mPhpServer.start(root(false), &why, phpLog()), qPrintable(why));
}

// Also runs when initTestCase stopped early, so the project may not exist yet.
void TestPageChromium::cleanupTestCase()
{
    mPreviewServer.stopServer();
    mPhpServer.stop();
    mProtectedServer.stop();
    // The path has to be asked for before the project is released. The folder lies outside the
    // scratch folder, so it doesn't disappear with it.
    const QString synchro = mProject ? mProject->path(Project::SynchroFolder) : QString();
    if (!synchro.isEmpty())
        QDir(synchro).removeRecursively();
    mProject.reset();
}

// Lists what the passes really wrote, one row per file. Run in declared order, it comes before the
// other tests add their probe pages to the same roots, so those get no rows.
void TestPageChromium::pageLoadsCleanlyWithBanner_data()
{
    QTest::addColumn<bool>("preview");
    QTest::addColumn<QString>("page");

    for (const bool preview : {true, false}) {
        for (const QString &page : pageFiles(root(preview)))
            QTest::newRow(qPrintable((preview ? QStringLiteral("preview ") : QStringLiteral("published ")) + page))
                << preview << page;
    }
}

void TestPageChromium::pageLoadsCleanlyWithBanner()
{
    QFETCH(bool, preview);
    QFETCH(QString, page);

    // Both forms of the base end in a slash, ready for the file name.
    const QString base = preview ? QStringLiteral("http://127.0.0.1:%1/").arg(mPreviewServer.port())
                                 : mPhpServer.url();
    const TestSupport::ProcessResult result = load(base + page);
    QVERIFY2(result.started && result.exitCode == 0, result.err.constData());
    const QString dom = QString::fromUtf8(result.out);
    // The closing tag shows that a whole document was dumped; without it the checks below could
    // pass on empty output.
    QVERIFY2(dom.contains(QStringLiteral("</html>")), result.err.constData());

    // Whatever the page reports on the console fails the row; faultsAreSeen proves that such
    // reports do arrive here.
    const QStringList console = TestSupport::chromiumConsoleLines(result.err);
    QVERIFY2(console.isEmpty(), qPrintable(console.join(QLatin1Char('\n'))));

    QStringList missing;
    // Pages lie at the root of the site, so a relative reference can be appended to the root as it
    // is. This also covers the preview, which has no server log to read.
    for (const QString &file : localReferences(dom)) {
        if (!QFileInfo::exists(root(preview) + file))
            missing << file;
    }
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("not in the generated site: ") + missing.join(", ")));

    if (!preview) {
        // php -S logs every answer: nothing the page asked for, from CSS included, may be missing.
        QFile log(phpLog());
        QVERIFY(log.open(QIODevice::ReadOnly));
        // Starts where the previous published row stopped. With 4000 bytes consumed and 4600 in
        // the file, this row sees the last 600 and leaves the mark at 4600.
        log.seek(mPhpLogRead);
        const QByteArray served = log.readAll();
        mPhpLogRead += served.size();
        QStringList notFound;
        for (const QByteArray &line : served.split('\n')) {
            const QString text = QString::fromUtf8(line);
            // Takes the path without its query: "[404]: GET /css/a.css?v=1" gives "css/a.css".
            static const QRegularExpression get(QStringLiteral("\\[404\\]: GET /([^ ?]*)"));
            const QString file = get.match(text).captured(1);
            // Browsers ask for favicon.ico by themselves, so its absence is not the page's fault.
            // A 404 line that the expression can't parse gives an empty name and still counts.
            if (text.contains(QStringLiteral("[404]")) && file != QStringLiteral("favicon.ico")
               )
                notFound << text;
        }
        QVERIFY2(notFound.isEmpty(), qPrintable(notFound.join(QLatin1Char('\n'))));
    }

    // The banner, built by the library on load, in the page's language with its learn-more link.
    static const QRegularExpression htmlLang(QStringLiteral("<html lang=\"([a-z]+)\""));
    const QString lang = htmlLang.match(dom).captured(1);
    QVERIFY(!lang.isEmpty());
    QVERIFY2(dom.contains(QStringLiteral("cc-window")), "no cookie banner in the page");
    for (const char *key : {BannerMessageKey, BannerDismissKey, BannerLinkKey}) {
        // Compared in escaped form, because the dump is markup and not plain text.
        const QString text = LocalizedMessage::translate(QLatin1String(key), lang).toHtmlEscaped();
        QVERIFY2(dom.contains(text), qPrintable(text));
    }
    QVERIFY(dom.contains(QStringLiteral("href=\"") + privacyUrl.toHtmlEscaped() + QLatin1Char('"')));
    // A message key left in the page behind a star would mean that a text was not replaced by its
    // translation.
    QVERIFY(!dom.contains(QStringLiteral("*CookieBanner:")));
}

void TestPageChromium::shareBarShowsEachNetworkIcon_data()
{
    QTest::addColumn<bool>("preview");
    QTest::newRow("preview") << true;
    QTest::newRow("published") << false;
}

// Each button of the social bar shows its network's icon, a file of the site, on the network's
// colour.
void TestPageChromium::shareBarShowsEachNetworkIcon()
{
    QFETCH(bool, preview);
    QByteArray page = TestSupport::readFile(root(preview) + QStringLiteral("index.html"));
    // Without the bar there would be no buttons, the probe would never reach "done", and the
    // failure would say less.
    QVERIFY(page.contains("sl-sharebar"));
    // Each button reports name, icon and colour into the slot of its own index, so the order in
    // which images finish doesn't matter; "done" is set when the countdown reaches zero. Coloured
    // means neither rgb(85, 85, 85) nor fully transparent. The icon address is cut after
    // "sl_share/", so ".../sl_share/icons/x.svg" reads "icons/x.svg". The js delimiter is needed
    // because the script itself contains a parenthesis followed by a quote.
    page.replace("</body>", QByteArray(R"js(<script>
function note(name, value) { document.body.setAttribute('data-probe-' + name, String(value)); }
window.addEventListener('load', function () {
    setTimeout(function () {
        var buttons = document.querySelectorAll('.sl-sharebar .sl-button-sharebar');
        var seen = [];
        var left = buttons.length;
        function told(at, text) {
            seen[at] = text;
            if (--left === 0) {
                note('icons', seen.join(' '));
                note('done', true);
            }
        }
        Array.prototype.forEach.call(buttons, function (button, at) {
            var style = getComputedStyle(button);
            var found = /url\("?([^")]*)"?\)/.exec(style.backgroundImage);
            var coloured = style.backgroundColor !== 'rgb(85, 85, 85)' && style.backgroundColor !== 'rgba(0, 0, 0, 0)';
            var name = button.textContent + '=' + (found ? found[1].replace(/^.*\/sl_share\//, '') : 'none')
                       + (coloured ? ':coloured' : ':grey');
            if (!found)
                return told(at, name);
            var image = new Image();
            image.onload = function () { told(at, name + ':shown'); };
            image.onerror = function () { told(at, name + ':missing'); };
            image.src = found[1];
        });
    }, 300);
});
</script></body>)js"));
    // Saved beside index.html under another name: relative addresses resolve as on the real page,
    // and the generated page stays as it was.
    QVERIFY(TestSupport::writeFile(root(preview) + QStringLiteral("share_probe.html"), page));
    const QString base = preview ? QStringLiteral("http://127.0.0.1:%1/").arg(mPreviewServer.port()) : mPhpServer.url();
    const TestSupport::ProcessResult result = mChromium.dumpDom(base + QStringLiteral("share_probe.html"), QSize(1200, 900), 5000);
    QVERIFY2(result.started && result.exitCode == 0, result.err.constData());
    const QString dom = QString::fromUtf8(result.out);
    QVERIFY2(probeValue(dom, QStringLiteral("done")) == QLatin1String("true"), result.err.constData());
    QStringList expected;
    // A network with key "x" must give "x=icons/x.svg:coloured:shown". The entries are joined by
    // spaces, so a key can't contain one.
    for (int code = 1; code <= SocialBaseData::networkCount(); ++code) {
        const QString key = SocialBaseData::networkInfo(code, SocialBaseData::NetworkKey);
        expected << key + QStringLiteral("=icons/") + key + QStringLiteral(".svg:coloured:shown");
    }
    QCOMPARE(probeValue(dom, QStringLiteral("icons")).split(QLatin1Char(' ')), expected);

    // For a person to look at: the bar on the page's left edge.
    const QString shot = QCoreApplication::applicationDirPath()
                         + QStringLiteral("/pagechromium-sharebar-%1.png").arg(preview ? QStringLiteral("preview") : QStringLiteral("published"));
    QString why;
    QVERIFY2(mChromium.screenshot(base + QStringLiteral("index.html"), QSize(1200, 900), shot, 3000, &why), qPrintable(why));
    qInfo().noquote() << "screenshot:" << shot;
}

void TestPageChromium::bannerTakesItsLookFromTheSite_data()
{
    QTest::addColumn<bool>("preview");
    QTest::newRow("preview") << true;
    QTest::newRow("published") << false;
}

// The banner's style sheet is one of the site's files, as its script is: with no other host to
// reach, the banner lies fixed at the bottom of the window and its button takes it away.
void TestPageChromium::bannerTakesItsLookFromTheSite()
{
    QFETCH(bool, preview);
    QByteArray page = TestSupport::readFile(root(preview) + QStringLiteral("index.html"));
    static const QRegularExpression sheet(QStringLiteral("<link\\b[^>]*\\bhref=\"([^\"]*cookieconsent[^\"]*)\""));
    const QString href = sheet.match(QString::fromUtf8(page)).captured(1);
    QVERIFY2(!href.isEmpty(), page.constData());
    // Both tests are needed: QUrl calls "//host/x.css" relative because it has no scheme, though
    // it names another host.
    QVERIFY2(QUrl(href).isRelative() && !href.startsWith(QLatin1String("//")), qPrintable(href));
    QVERIFY2(QFileInfo::exists(root(preview) + QUrl(href).path()), qPrintable(href));

    // The banner fades out on real time while the probe's clock is virtual: without the fade,
    // the style sheet hides it at once.
    page.replace("</head>", "<style>.cc-window, .cc-window * { transition: none !important; }</style></head>");
    // If there is no banner the script still sets "done", and the test then fails on the empty
    // position. The gap is rounded, so a window 900 high with the banner's edge at 899.6 gives 0.
    // Dismissed counts if the banner was removed, isn't displayed or has opacity 0.
    page.replace("</body>", QByteArray(R"(<script>
function note(name, value) { document.body.setAttribute('data-probe-' + name, String(value)); }
window.addEventListener('load', function () {
    setTimeout(function () {
        var banner = document.querySelector('.cc-window');
        if (!banner) {
            note('done', true);
            return;
        }
        note('position', getComputedStyle(banner).position);
        note('gap-below', Math.round(window.innerHeight - banner.getBoundingClientRect().bottom));
        banner.querySelector('.cc-dismiss').click();
        setTimeout(function () {
            var style = getComputedStyle(banner);
            note('dismissed', !document.body.contains(banner) || style.display === 'none' || style.opacity === '0');
            note('done', true);
        }, 2000);
    }, 300);
});
</script></body>)"));
    QVERIFY(TestSupport::writeFile(root(preview) + QStringLiteral("banner_probe.html"), page));
    const QString base = preview ? QStringLiteral("http://127.0.0.1:%1/").arg(mPreviewServer.port()) : mPhpServer.url();
    // The time allowed has to exceed the script's own timers, 300 ms before the click and 2000 ms
    // after it.
    const TestSupport::ProcessResult result = mChromium.dumpDom(base + QStringLiteral("banner_probe.html"), QSize(1200, 900), 8000);
    QVERIFY2(result.started && result.exitCode == 0, result.err.constData());
    const QString dom = QString::fromUtf8(result.out);
    QVERIFY2(probeValue(dom, QStringLiteral("done")) == QLatin1String("true"), result.err.constData());
    QCOMPARE(probeValue(dom, QStringLiteral("position")), QStringLiteral("fixed"));
    QCOMPARE(probeValue(dom, QStringLiteral("gap-below")), QStringLiteral("0"));
    QCOMPARE(probeValue(dom, QStringLiteral("dismissed")), QStringLiteral("true"));
}

// Publishes on the first call and returns at once on later ones, so the rows share one site. After
// a failure the root stays empty and the next row tries again.
bool TestPageChromium::publishProtectedSite(QString *why)
{
    if (!mProtectedRoot.isEmpty())
        return true;
    // This changes the shared project, not the two sites already generated from it; a pass run
    // later from mProject would include the change.
    Page about;
    if (!about.openByKey(mProject.get(), QStringLiteral("pages/about.xml")))
        return false;
    about.properties()->setPhpExtensionEnabled(true);
    if (!about.save(mProject.get()))
        return false;
    SynchronizationContext context(mProject.get());
    context.setMode(SynchronizationContext::PublicationMode);
    context.setLocalPublicationSettings(true, mScratch.filePath(QStringLiteral("protected/")));
    if (runSitePass(context, ApplicationUtils::pathDatas() + QStringLiteral("web_resources")) <= 0)
        return false;
    if (!mProtectedServer.start(context.rootPath(), why))
        return false;
    // Set last, once the server has started, because a non-empty root makes later calls return
    // true.
    mProtectedRoot = context.rootPath();
    return true;
}

void TestPageChromium::protectedPageTellsAWrongPassword_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("admitted");

    QTest::newRow("wrong password, fr") << QStringLiteral("fr") << QStringLiteral("lantern") << false;
    QTest::newRow("wrong password, en") << QStringLiteral("en") << QStringLiteral("Lanterns") << false;
    QTest::newRow("empty password, en") << QStringLiteral("en") << QString() << false;
    // The right password is read from the project, which is open by the time Qt Test asks for the
    // rows.
    QTest::newRow("right password, fr") << QStringLiteral("fr") << mProject->globalPassword() << true;
}

// A visitor posts a password in the form of a protected page: a wrong one gets the same form
// with a sentence saying so in the page's language, the right one the page.
void TestPageChromium::protectedPageTellsAWrongPassword()
{
    QFETCH(QString, lang);
    QFETCH(QString, password);
    QFETCH(bool, admitted);
    QString why;
    QVERIFY2(publishProtectedSite(&why), qPrintable(why));

    const QString page = Page::htmlFilename(QStringLiteral("pages/about.xml"), mProject.get(), lang, false);
    QVERIFY2(page.endsWith(QStringLiteral(".php")), qPrintable(page));
    // Turns the row's name into part of a file name: "wrong password, fr" becomes
    // "wrong-password-fr". Each row thus has its own probe page and screenshot.
    const QString row = QString::fromLatin1(QTest::currentDataTag()).remove(QLatin1Char(',')).replace(QLatin1Char(' '), QLatin1Char('-'));
    const QString probe = QStringLiteral("password_probe_%1.html").arg(row);
    // Written into the protected site itself, so that the probe shares the page's origin and may
    // reach into the frame.
    QVERIFY(TestSupport::writeFile(mProtectedRoot + probe, passwordProbePage(page, password)));
    const QString url = mProtectedServer.url(probe);
    const TestSupport::ProcessResult result = mChromium.dumpDom(url, QSize(900, 600), 5000);
    QVERIFY2(result.started && result.exitCode == 0, result.err.constData());
    const QString dom = QString::fromUtf8(result.out);
    QVERIFY2(probeValue(dom, QStringLiteral("done")) == QLatin1String("true"), result.err.constData());
    // Before anything is posted the form must not show the error, otherwise the message after the
    // post would prove nothing.
    QCOMPARE(probeValue(dom, QStringLiteral("told-first")), QStringLiteral("0"));

    // Admission shows in three ways: the password field is gone, the page is in the requested
    // language and there is no error sentence.
    if (admitted) {
        QCOMPARE(probeValue(dom, QStringLiteral("form")), QStringLiteral("false"));
        QCOMPARE(probeValue(dom, QStringLiteral("page-lang")), lang);
        QCOMPARE(probeValue(dom, QStringLiteral("told")), QString());
        return;
    }
    const QString told = LocalizedMessage::translate(QStringLiteral("The password is wrong"), lang);
    QVERIFY(!told.isEmpty());
    QCOMPARE(probeValue(dom, QStringLiteral("told")), told.toHtmlEscaped());
    QCOMPARE(probeValue(dom, QStringLiteral("label")),
             LocalizedMessage::translate(QStringLiteral("Enter your password"), lang).toHtmlEscaped());
    QCOMPARE(probeValue(dom, QStringLiteral("form")), QStringLiteral("true"));

    // For a person to look at: the form after the wrong password.
    const QString shot = QCoreApplication::applicationDirPath()
        + QStringLiteral("/pagechromium-%1.png").arg(row);
    // Opens the probe afresh, so its script posts the wrong password again and the picture shows
    // the answer, not the untouched form.
    QVERIFY2(mChromium.screenshot(url, QSize(900, 600), shot, 5000, &why), qPrintable(why));
    qInfo().noquote() << "screenshot:" << shot;
}

// The harness itself: an uncaught exception and a console call are both reported.
void TestPageChromium::faultsAreSeen()
{
    // Placed in a subfolder, out of reach of pageFiles, so that this deliberately broken page
    // can't become a row of the page test.
    QVERIFY(TestSupport::writeFile(root(false) + QStringLiteral("harness/fault.html"),
                                   "<!DOCTYPE html><html><body><script>console.error('probe');"
                                   "notDefinedAnywhere();</script></body></html>"));
    const TestSupport::ProcessResult result =
        load(mPhpServer.url(QStringLiteral("harness/fault.html")));
    QVERIFY2(result.started && result.exitCode == 0, result.err.constData());
    const QStringList console = TestSupport::chromiumConsoleLines(result.err);
    // Exactly two lines, in the order the script causes them. If console reading went silent, the
    // page test would pass for every page; this is where it would show.
    QCOMPARE(console.size(), 2);
    QVERIFY(console.at(0).startsWith(QStringLiteral("\"probe\"")));
    QVERIFY(console.at(1).contains(QStringLiteral("Uncaught ReferenceError: notDefinedAnywhere")));
}

TestSupport::ProcessResult TestPageChromium::load(const QString &url)
{
    // Virtual time lets the load event and the scripts' timers run before the DOM is dumped.
    return mChromium.dumpDom(url, QSize(1200, 900), 5000);
}

QTEST_MAIN(TestPageChromium)
#include "tst_pagechromium.moc"
