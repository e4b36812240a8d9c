/*
 * Builds a project with a shop page, publishes it once with two languages and once with one, and
 * serves both published trees from a loopback HTTP server. For each request the server applies the
 * component's own rewriting rules and then looks up the resulting file. Headless Chromium loads
 * the address of each data row, and the test compares the base URL that the page's script left in
 * the DOM with the expected one. The per-site maps must be filled before the server starts,
 * because the request handler reads them without a lock; the list of missing addresses has its own
 * mutex.
 */
#include "src/Components/HtmlCode/HtmlCode.h"
#include "src/Components/Shop/DataCompShop.h"
#include "src/Core/Page/Page.h"
#include "src/Core/Page/SnapshotElement.h"
#include "src/Core/Project/Project.h"
#include "src/Core/Project/ProjectLocalizationProperties.h"
#include "src/Elements/BasicProperties/BlocBootstrapProperties.h"
#include "src/Elements/DataContainer.h"
#include "src/Elements/DataPageLayout.h"
#include "src/Elements/DataRow.h"
#include "SynchroTestDriver.h"
#include "testsupport/ChromiumPeer.h"
#include "testsupport/LoopbackServing.h"
#include "testsupport/TestSupport.h"
#include "zarncommon/Application/ApplicationUtils.h"
#include "zarncommon/Application/CoreApplicationUtils.h"

#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <mutex>

using namespace SynchroTestDriver;

namespace {

// Stands in for the storefront code: once the page's scripts ran, it shows the base URL that
// the component's configuration script set.
const char StorefrontCode[] = R"(<div id="shop-probe"></div>
<script>
document.addEventListener('DOMContentLoaded', function () {
    document.getElementById('shop-probe').setAttribute('data-base', String(window.ec.config.baseUrl));
});
</script>)";

// The project's shop page: one storefront with clean addresses rewritten by the server.
bool addStorefrontShopPage(Project *project)
{
    Page page;
    auto *container = new DataContainer;
    page.layout()->containerList().append(container);
    container->setParentGeneric(page.layout());
    DataRow *row = container->addRow();
    auto *shop = new DataCompShop;
    shop->blocBootstrapProperties()->setAllWeights(12);
    shop->htmlCode()->setCode(QString::fromUtf8(StorefrontCode));
    shop->setTypeUrlCleaning(DataCompShop::CleaningWithHtaccess);
    row->elementList().append(shop);
    shop->setParentGeneric(row);
    if (!page.save(project->path(Project::ElementsFolder) + QStringLiteral("pages/@shop.xml")))
        return false;
    // The page was written straight to its file, so snapshots cached before that know nothing of
    // it.
    project->clearSnapshotCache();
    return true;
}

// The rewriting block's condition-and-rule pairs, applied as the web server applies them.
class ShopRewriting
{
public:
    // Reads the rules line by line: a condition line is remembered in pending, and the rule line
    // after it closes the pair. Lines of any other form are skipped.
    explicit ShopRewriting(const QString &rules)
    {
        static const QRegularExpression condition(QStringLiteral("^RewriteCond %\\{REQUEST_URI\\} (\\S+) \\[NC\\]$"));
        // The %1 in a rule stands for the first capture of its condition, so only the part after
        // "%1/" is stored; apply() puts the capture back in front.
        static const QRegularExpression rule(QStringLiteral("^RewriteRule \\^ %1/(\\S+)$"));
        QRegularExpression pending;
        for (const QString &line : rules.split(QLatin1Char('\n'))) {
            const QRegularExpressionMatch isCondition = condition.match(line);
            if (isCondition.hasMatch()) {
                pending = QRegularExpression(isCondition.captured(1), QRegularExpression::CaseInsensitiveOption);
                continue;
            }
            const QRegularExpressionMatch isRule = rule.match(line);
            if (isRule.hasMatch() && pending.isValid())
                mPairs.append({pending, isRule.captured(1)});
        }
    }

    // initTestCase() compares this with the number of languages, so a rule written in a form that
    // the two patterns above don't recognise fails there and not later as a puzzling 404.
    int size() const { return mPairs.size(); }

    // The path served for an address path: that of the first rule whose condition matches.
    QString apply(const QString &path) const
    {
        // Order matters, since the first match wins. If a condition captures "/two" and its rule
        // names ".shop_content_en.php", the result is "/two/.shop_content_en.php"; the rest of the
        // address is dropped.
        for (const auto &pair : mPairs) {
            const QRegularExpressionMatch match = pair.first.match(path);
            if (match.hasMatch())
                return match.captured(1) + QLatin1Char('/') + pair.second;
        }
        return path;
    }

private:
    QList<QPair<QRegularExpression, QString>> mPairs;
};

// Chooses the type by suffix, case-sensitively. Everything else is sent as HTML, which includes
// the .php pages: their bytes go out as they are, no PHP runs, and the browser must still treat
// them as a document.
QByteArray contentType(const QString &path)
{
    if (path.endsWith(QLatin1String(".js")))
        return "application/javascript";
    if (path.endsWith(QLatin1String(".css")))
        return "text/css";
    if (path.endsWith(QLatin1String(".png")))
        return "image/png";
    if (path.endsWith(QLatin1String(".jpg")))
        return "image/jpeg";
    return "text/html; charset=utf-8";
}

} // namespace

// The project's shop page holding a storefront with server-rewritten clean addresses, published
// with one and with two languages, loaded by headless Chromium from the page's address and from
// a storefront address that the site's rewriting rules send to the shop-content file.
class TestShopChromium : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void storefrontConfigurationRuns_data();
    void storefrontConfigurationRuns();

private:
    // Writes the whole site into a folder of the scratch folder; its root.
    QString publish(const QString &folder);
    void serve(const httplib::Request &request, httplib::Response &response);

    // Declared first so that it is destroyed last: the folder outlives the project and the server
    // that use files in it.
    QTemporaryDir mScratch;
    std::unique_ptr<Project> mProject;
    ChromiumPeer mChromium;
    httplib::Server mServer;
    LoopbackServing mServing;
    int mPort = -1;
    // Per site folder of the address ("one", "two"): its root and its rewriting.
    QMap<QString, QString> mRoots;
    QMap<QString, QSharedPointer<ShopRewriting>> mRewriting;
    // Page file names per site, in the order of the site's languages: for "two", index 0 is fr and
    // index 1 is en. The "page" column of the test data is an index into this list.
    QMap<QString, QStringList> mShopPages;
    // Guards mMissing, which the server's threads append to while the test thread clears and reads
    // it.
    std::mutex mMissingLock;
    QStringList mMissing;
};

void TestShopChromium::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    CoreApplicationUtils::setApplicationName(QStringLiteral("tst_sitelune_shopchromium"));
    QVERIFY(mScratch.isValid());
    QString why;
    QVERIFY2(mChromium.isAvailable(&why), qPrintable(why));
    SL_REQUIRE_PROGRAM(convert, "convert");

    const QString folder = mScratch.filePath(QStringLiteral("site"));
    QVERIFY(prepareSiteProject(TestSupport::fixturesDir(QStringLiteral("src")) + QStringLiteral("site_project"),
                               folder, convert));
    mProject = std::make_unique<Project>();
    QVERIFY(mProject->openProject(folder, true));
    QVERIFY(addStorefrontShopPage(mProject.get()));

    ProjectLocalizationProperties *languages = mProject->localizationProperties();
    QVERIFY(languages->isMultiLangEnabled());
    QCOMPARE(languages->langs(), QStringList({QStringLiteral("fr"), QStringLiteral("en")}));
    // langs() depends on the multilingual switch, so the root, rules and page names of each site
    // are collected inside the loop, while the switch has that site's value. The project is left
    // with one language.
    for (const bool multilingual : {true, false}) {
        languages->setMultiLangEnabled(multilingual);
        // Snapshots built under the previous value of the switch would give the file names of the
        // other site.
        mProject->clearSnapshotCache();
        const QString site = multilingual ? QStringLiteral("two") : QStringLiteral("one");
        mRoots[site] = publish(site);
        QVERIFY(!mRoots[site].isEmpty());
        mRewriting[site].reset(new ShopRewriting(DataCompShop::urlRewritingRules(languages->langs())));
        QCOMPARE(mRewriting[site]->size(), languages->langs().size());
        SnapshotElement *snapshot = mProject->getPageSnapshot(QStringLiteral("pages/@shop.xml"));
        QVERIFY(snapshot);
        for (const QString &lang : languages->langs()) {
            const QString page = snapshot->htmlFilename(mProject.get(), lang, false);
            QVERIFY2(QFileInfo::exists(mRoots[site] + page), qPrintable(page));
            QVERIFY(QFileInfo::exists(mRoots[site] + QStringLiteral(".shop_content_%1.php").arg(lang)));
            mShopPages[site] << page;
        }
    }

    mServer.Get(".*", [this](const httplib::Request &request, httplib::Response &response) {
        serve(request, response);
    });
    // Started only now, when the loop has finished writing the maps that serve() reads.
    mPort = mServing.start(mServer);
    QVERIFY(mPort > 0);

    // Optional: a picture of the first "two" page is taken only when the variable names a folder.
    const QString shots = qEnvironmentVariable("SITELUNE_SCREENSHOTS");
    if (!shots.isEmpty()) {
        const QString url =
            QStringLiteral("http://127.0.0.1:%1/two/").arg(mPort) + mShopPages[QStringLiteral("two")].first();
        QVERIFY2(mChromium.screenshot(url, QSize(1200, 900), shots + QStringLiteral("/shop_page_site.png"), 5000, &why),
                 qPrintable(why));
    }
}

void TestShopChromium::cleanupTestCase()
{
    // The server stops first, so that no request is still running while the rest is torn down.
    // This function also runs when initTestCase() failed early, hence the null check on the
    // project.
    mServing.stop();
    const QString synchro = mProject ? mProject->path(Project::SynchroFolder) : QString();
    // An empty path must not reach QDir, which takes it as the current directory and would delete
    // that.
    if (!synchro.isEmpty())
        QDir(synchro).removeRecursively();
    mProject.reset();
}

// Returns the root folder of the published site, or an empty string when the pass reports zero or
// less. Callers append file names directly to the root, so it has to end with a slash.
QString TestShopChromium::publish(const QString &folder)
{
    SynchronizationContext context(mProject.get());
    context.setMode(SynchronizationContext::PublicationMode);
    context.setLocalPublicationSettings(true,
                                        mScratch.filePath(QStringLiteral("published-") + folder + QLatin1Char('/')));
    const QString webResources = ApplicationUtils::pathDatas() + QStringLiteral("web_resources");
    if (runSitePass(context, webResources) <= 0)
        return QString();
    return context.rootPath();
}

// "/<site>/<path>": the file of that site's root after its rewriting rules.
void TestShopChromium::serve(const httplib::Request &request, httplib::Response &response)
{
    const QString address = QString::fromStdString(request.path);
    // Section 0 is the empty text before the leading slash, so "/two/en/store/Dress-p42" gives
    // "two" here. Below, section 2 onwards of the rewritten path is what follows the site folder.
    const QString site = address.section(QLatin1Char('/'), 1, 1);
    QString file;
    if (mRoots.contains(site)) {
        const QString path = mRewriting.value(site)->apply(address);
        file = mRoots.value(site) + path.section(QLatin1Char('/'), 2);
    }
    // A folder address such as "/two/" counts as missing too. The favicon is left out of the list
    // because the browser asks for it by itself, without any link in the page.
    if (file.isEmpty() || !QFileInfo(file).isFile()) {
        if (!address.endsWith(QLatin1String("/favicon.ico"))) {
            const std::lock_guard<std::mutex> lock(mMissingLock);
            mMissing << address;
        }
        response.status = 404;
        return;
    }
    const QByteArray bytes = TestSupport::readFile(file);
    response.set_content(bytes.constData(), size_t(bytes.size()), contentType(file).constData());
}

// A page index of 0 or more selects a published page; -1 means that the storefront address is
// loaded instead. No such file as "Dress-p42" is expected on disk, so those rows depend on the
// rewriting.
void TestShopChromium::storefrontConfigurationRuns_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("storefront");
    QTest::addColumn<QString>("baseUrl");

    QTest::newRow("one language, the page") << "one" << 0 << QString() << "/one/store";
    QTest::newRow("one language, a storefront address") << "one" << -1 << "/one/store/Dress-p42" << "/one/store";
    QTest::newRow("two languages, first") << "two" << 0 << QString() << "/two/fr/store";
    QTest::newRow("two languages, second") << "two" << 1 << QString() << "/two/en/store";
    QTest::newRow("two languages, a storefront address")
        << "two" << -1 << "/two/en/store/Dress-p42" << "/two/en/store";
}

void TestShopChromium::storefrontConfigurationRuns()
{
    QFETCH(QString, site);
    QFETCH(int, page);
    QFETCH(QString, storefront);
    QFETCH(QString, baseUrl);

    const QString path =
        page >= 0 ? QLatin1Char('/') + site + QLatin1Char('/') + mShopPages[site].at(page) : storefront;
    {
        // Drops what earlier rows, or the screenshot, have left, so that the check below covers
        // this load only.
        const std::lock_guard<std::mutex> lock(mMissingLock);
        mMissing.clear();
    }
    const QString url = QStringLiteral("http://127.0.0.1:%1").arg(mPort) + path;
    const TestSupport::ProcessResult result = mChromium.dumpDom(url, QSize(1200, 900), 5000);
    QVERIFY2(result.started && result.exitCode == 0, result.err.constData());
    const QString dom = QString::fromUtf8(result.out);
    QVERIFY2(dom.contains(QStringLiteral("</html>")), result.err.constData());

    const QStringList console = TestSupport::chromiumConsoleLines(result.err);
    QVERIFY2(console.isEmpty(), qPrintable(console.join(QLatin1Char('\n'))));
    {
        const std::lock_guard<std::mutex> lock(mMissingLock);
        QVERIFY2(mMissing.isEmpty(), qPrintable(QStringLiteral("not found: ") + mMissing.join(QStringLiteral(", "))));
    }
    // The pattern relies on attribute order: id comes from the markup and data-base is added after
    // it by the script. If the script never ran there is no match, the capture is empty and the
    // comparison fails.
    static const QRegularExpression probe(QStringLiteral("id=\"shop-probe\" data-base=\"([^\"]*)\""));
    QCOMPARE(probe.match(dom).captured(1), baseUrl);
}

QTEST_MAIN(TestShopChromium)
#include "tst_shopchromium.moc"
