/*
 * Checks menu bars as a browser really shows them. The first slot builds a site project in a
 * scratch folder, gives the home and contact pages a menu, publishes the site and writes copies of
 * both pages with a probe script before the closing body tag. A probe works the page and leaves
 * its findings on the body as data-probe attributes; the tests dump the DOM through ChromiumPeer
 * and read those attributes back with probe(). Two of the tests need the published site and the
 * running PHP server, while the editor test writes its own page and opens it from disk.
 */
#include "src/ComponentHtmlGeneration/CompHtmlWriterContext.h"
#include "src/Components/Menu/DataCompMenu.h"
#include "src/Components/Menu/LocalizedMenuItemData.h"
#include "src/Components/Menu/MenuObject.h"
#include "src/Components/Menu/MenuObjectItem.h"
#include "src/Core/Entities/EntityLink.h"
#include "src/Core/Entities/EntityMail.h"
#include "src/Core/Entities/EntityRefFile.h"
#include "src/Core/Entities/EntityRefLang.h"
#include "src/Core/Entities/EntityRefPage.h"
#include "src/Core/Entities/EntityUrl_www.h"
#include "src/Core/Languages/PageLocalizationProperties.h"
#include "src/Core/Page/Page.h"
#include "src/Elements/DataContainer.h"
#include "src/Elements/DataPageLayout.h"
#include "src/Elements/DataRow.h"
#include "src/FrameGalleryManager/EntityRefGallery.h"
#include "src/FrameGalleryManager/GalleryObject.h"
#include "src/FrameGalleryManager/ImageGallery.h"
#include "src/Elements/Localized/PageLocalizedInfos.h"
#include "MenuSitePages.h"
#include "SynchroTestDriver.h"
#include "testsupport/ChromiumPeer.h"
#include "testsupport/PhpPeer.h"
#include "testsupport/TestSupport.h"

#include <QImage>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace SynchroTestDriver;

namespace {

// Runs in the generated page once it has loaded: opens the collapsed bar, searches, opens the
// drop-down and notes what it sees on the body; then scrolls a long page and back.
const char ProbeScript[] = R"(<script>
(function () {
    function note(name, value) { document.body.setAttribute('data-probe-' + name, String(value)); }
    function later(ms, next) { setTimeout(next, ms); }
    function reachable(element) {
        var box = element.getBoundingClientRect();
        return box.width > 0 && box.height > 0 && box.left >= 0 && box.right <= window.innerWidth;
    }
    window.addEventListener('load', function () {
        var root = document.querySelector('.sl-menu-init');
        var toggle = root.querySelector('.navbar-toggle');
        var collapse = root.querySelector('.navbar-collapse');
        note('toggle-shown', toggle.offsetParent !== null);
        if (toggle.offsetParent !== null)
            toggle.click();
        later(600, function () {
            note('collapse-shown', collapse.offsetHeight > 0);
            root.querySelector('.sl-srch-input').value = 'Lighthouse';
            root.querySelector('.sl-srch-button').click();
            later(800, function () {
                var results = root.querySelector('.sl-srch-results');
                note('results-open', results.classList.contains('sl-srch-open'));
                note('results', Array.prototype.map.call(results.querySelectorAll('a'), function (link) {
                    return link.textContent + '=' + link.getAttribute('href');
                }).join('|'));
                var drop = root.querySelector('.dropdown-toggle');
                drop.click();
                later(400, function () {
                    note('dropdown-open', drop.parentNode.classList.contains('open'));
                    var entries = root.querySelectorAll('.navbar-nav > li > a, .dropdown-menu a');
                    note('entries', entries.length);
                    note('reachable', Array.prototype.filter.call(entries, reachable).length);
                    note('bar-tops', Array.prototype.map.call(root.querySelectorAll('.navbar-nav > li > a'), function (link) {
                        return Math.round(link.getBoundingClientRect().top);
                    }).join(','));
                    var filler = document.createElement('div');
                    filler.style.height = '3000px';
                    document.body.appendChild(filler);
                    // Headless Chromium tells of scrolling on its next frame: say it at once.
                    window.scrollTo(0, 400);
                    window.dispatchEvent(new Event('scroll'));
                    later(300, function () {
                        note('held', root.classList.contains('navbar-fixed-top'));
                        note('held-top', Math.round(root.getBoundingClientRect().top));
                        window.scrollTo(0, 0);
                        window.dispatchEvent(new Event('scroll'));
                        later(300, function () {
                            note('released', !root.classList.contains('navbar-fixed-top'));
                            note('done', true);
                        });
                    });
                });
            });
        });
    });
})();
</script>
)";

// Notes whether the toggle shows and where the bar's entries are, in the editor's rendering.
const char EditorProbeScript[] = R"(<script>
window.addEventListener('load', function () {
    var root = document.querySelector('.sl-menu-init');
    document.body.setAttribute('data-probe-toggle-shown', root.querySelector('.navbar-toggle').offsetParent !== null);
    document.body.setAttribute('data-probe-collapse-shown', root.querySelector('.navbar-collapse').offsetHeight > 0);
    document.body.setAttribute('data-probe-brand-top', Math.round(root.querySelector('.navbar-brand').getBoundingClientRect().top));
    document.body.setAttribute('data-probe-bar-tops', Array.prototype.map.call(root.querySelectorAll('.navbar-nav > li > a'),
        function (link) { return Math.round(link.getBoundingClientRect().top); }).join(','));
});
</script>
)";

// Clicks each entry of the bar in turn. A listener on the window hears the click after the
// page's own scripts, notes whether they took it, and keeps the page where it is; the entry's
// address is then fetched from the server, and an open lightbox is noted.
const char KindsProbeScript[] = R"js(<script>
window.addEventListener('load', function () {
    var links = Array.prototype.slice.call(document.querySelectorAll('.sl-menu-init .navbar-nav > li > a'));
    var heard = null;
    var rows = [];
    window.addEventListener('click', function (event) {
        heard = event.defaultPrevented;
        event.preventDefault();
    });
    function finish() {
        document.body.setAttribute('data-probe-kinds', rows.join('|'));
        document.body.setAttribute('data-probe-done', 'true');
    }
    function next() {
        var link = links.shift();
        if (!link)
            return finish();
        heard = null;
        link.click();
        var href = link.getAttribute('href') || '';
        var row = [link.textContent.trim(), href, heard ? 'taken' : 'followed'];
        var waited = 0;
        function shown() {
            var box = document.getElementById('sl-gallery');
            if (!box || getComputedStyle(box).display === 'none')
                return 'no-lightbox';
            var photo = box.querySelector('.slide[data-index="0"] img.slide-content');
            return photo && photo.complete && photo.naturalWidth > 0 ? 'lightbox-photo' : 'lightbox-empty';
        }
        // A link that the page took may still be loading its album's list and first photo.
        function settled() {
            var now = shown();
            if (row[2] === 'taken' && now !== 'lightbox-photo' && (waited += 200) < 4000)
                return setTimeout(settled, 200);
            row.push(now);
            if (link.getAttribute('data-gal'))
                href = link.getAttribute('data-gal');
            if (/^(mailto:|https?:|#|$)/.test(href)) {
                rows.push(row.join(';'));
                return next();
            }
            fetch(href).then(function (response) {
                return response.text().then(function (text) {
                    var lang = /<html[^>]* lang="([^"]*)"/.exec(text);
                    row.push(response.status, lang ? 'lang=' + lang[1] : text.slice(0, 8).trim());
                });
            }).catch(function (error) {
                row.push('fetch failed ' + error);
            }).then(function () {
                rows.push(row.join(';'));
                next();
            });
        }
        setTimeout(settled, 700);
    }
    next();
});
</script>
)js";

// Used for the album's folder on disk, for saving its record and for the menu entry that points to
// it. The three must agree, or the entry has no album to open.
const QString AlbumKey = QStringLiteral("p_menu_album");

// Makes a menu entry with the given link kind and target. The label is the same in French and
// English, so the test can look an entry up by its label whichever of the two languages the page
// is published in. A null target is passed for the kind that does nothing.
MenuObjectItem *kindEntry(const QString &label, int kind, EntityRef *target)
{
    auto *item = new MenuObjectItem;
    // Passing true makes the record for a language that the new item does not have yet. The cast
    // is unchecked: it relies on a menu item keeping LocalizedMenuItemData records.
    for (const char *lang : {"fr", "en"})
        static_cast<LocalizedMenuItemData *>(item->getLangData(QString::fromLatin1(lang), true))->setLabel(label);
    item->link()->setType(kind);
    item->link()->setTarget(target);
    return item;
}

// Saves a temporary at each call below: the new target can be made and given its key inside the
// argument list. It suits the classes with a setKey(); the language target is filled through
// setLng() and is made by hand.
template<typename Ref>
Ref *reference(const QString &key)
{
    auto *ref = new Ref;
    ref->setKey(key);
    return ref;
}

// The contact page gets a menu whose entries each have a link of another kind.
bool placeEveryKindMenuOnContact(Project *project)
{
    Page contact;
    if (!contact.openByKey(project, QStringLiteral("pages/contact.xml")))
        return false;
    // A new menu's default content brings entries of its own, so they are cleared. What remains is
    // the list built here, which the test compares label by label.
    auto *menu = new DataCompMenu;
    menu->initDefaultContent();
    menu->menuData()->clearItems();
    MenuObject *entries = menu->menuData();
    // The first entry becomes the brand of the bar and not one of its list entries. Eight entries
    // are added here, but the probe, which selects the links of the navbar-nav list, reports
    // seven; without this one, the entry after it would drop out of the report.
    entries->appendItem(kindEntry(QStringLiteral("Brand"), EntityLink::PageLink, reference<EntityRefPage>(project->homePage())));
    // No target at all: the published link must then hold just a hash, and a click on it must not
    // leave the page.
    entries->appendItem(kindEntry(QStringLiteral("Nothing"), EntityLink::NoAction, nullptr));
    entries->appendItem(kindEntry(QStringLiteral("About"), EntityLink::PageLink, reference<EntityRefPage>(QStringLiteral("pages/about.xml"))));
    entries->appendItem(kindEntry(QStringLiteral("Web"), EntityLink::UrlLink, reference<EntityUrl_www>(QStringLiteral("https://example.org/"))));
    entries->appendItem(kindEntry(QStringLiteral("Mail"), EntityLink::MailLink, reference<EntityMail>(QStringLiteral("keeper@example.org"))));
    entries->appendItem(kindEntry(QStringLiteral("Brochure"), EntityLink::FileLink, reference<EntityRefFile>(QStringLiteral("sl_files/brochure.pdf"))));
    auto *language = new EntityRefLang;
    language->setLng(QStringLiteral("en"));
    entries->appendItem(kindEntry(QStringLiteral("English"), EntityLink::LangLink, language));
    // Last: its lightbox stays open.
    auto *album = reference<EntityRefGallery>(AlbumKey);
    // The test expects the page's script to take the click on this entry and to open the lightbox,
    // unlike the other entries, whose links are followed.
    album->setLinkToGallery(true);
    album->setSizeThumbs(-1);
    entries->appendItem(kindEntry(QStringLiteral("Album"), EntityLink::GalleryLink, album));

    // The new content is put together in a layout of its own and handed to the page as text. The
    // container and the menu are appended straight to their parents' lists, so their parent links
    // are set by hand here.
    DataPageLayout built;
    auto *container = new DataContainer;
    built.containerList().append(container);
    container->setParentGeneric(&built);
    DataRow *row = container->addRow();
    row->elementList().append(menu);
    menu->setParentGeneric(row);
    // Reading the text gives the page its own objects, independent of the ones built above. A text
    // that cannot be read ends the function before anything is saved.
    if (!contact.layout()->fromString(built.toString()))
        return false;
    // The objects just read are linked to their parents before the page is saved.
    contact.layout()->updateChildrenParent(true);
    return contact.save(project);
}

// Writes a real photo and the album record that lists it. The photo has to be a decodable image:
// the probe reports lightbox-photo only when the browser gives it a natural width above zero, and
// lightbox-empty otherwise.
bool writeAlbum(Project *project)
{
    // The closing slash matters, because the file name is appended directly to this path below.
    const QString folder = project->path(Project::AlbumsFolder) + AlbumKey + QLatin1Char('/');
    QImage photo(QSize(400, 300), QImage::Format_RGB32);
    photo.fill(Qt::darkCyan);
    // The folder is made first since saving an image does not create missing folders. When mkpath
    // fails, the short circuit skips the save.
    if (!QDir().mkpath(folder) || !photo.save(folder + QStringLiteral("one.jpg"), "JPG", 90))
        return false;
    GalleryObject album;
    // The record holds the bare file name, the same one the photo was saved under in the album's
    // folder.
    album.appendImage(new ImageGallery(QStringLiteral("one.jpg")));
    return album.save(AlbumKey, project);
}

// A label in English alone is enough here: the editor test writes its menu with "en" as the
// language.
MenuObjectItem *entry(const QString &label)
{
    auto *item = new MenuObjectItem;
    static_cast<LocalizedMenuItemData *>(item->getLangData(QStringLiteral("en"), true))->setLabel(label);
    return item;
}

// Returns what a probe noted under that name. A note that was never written and one that is empty
// both give an empty string, which is why the tests check the "done" note or compare with a full
// value. The name goes into the pattern unescaped, so it must hold no special characters. The
// value is cut from the markup as it stands: entities in it are not decoded.
QString probe(const QString &dom, const QString &name)
{
    const QRegularExpression attribute(QStringLiteral("data-probe-%1=\"([^\"]*)\"").arg(name));
    return attribute.match(dom).captured(1);
}

} // namespace

// A generated page with a menu (logo, drop-down with a group, search box, held at the top) and
// the pinned Bootstrap and jQuery, served by php -S and driven in headless Chromium.
class TestMenuChromium : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this slot before the others and cleanupTestCase() after them. A slot whose name
    // ends in _data supplies the rows for the test of the same name.
    void initTestCase();
    void cleanupTestCase();
    void barOpensAndStaysReachable_data();
    void barOpensAndStaysReachable();
    void editorSheetsKeepTheirScreen_data();
    void editorSheetsKeepTheirScreen();
    void everyLinkKindFromTheBar();

private:
    // Declared first and so destroyed last: the project and the two peers are gone before the
    // folder they work in is removed.
    QTemporaryDir mScratch;
    std::unique_ptr<Project> mProject;
    // The root folder of the published site, as the publication context gives it. File names are
    // appended to it directly, so it has to end with a slash.
    QString mRoot;
    PhpPeer mServer;
    ChromiumPeer mChromium;
};

// Prepares what the tests share, in an order that matters: tools and web assets are checked, the
// project is prepared and changed, the site is published, the probes are added to copies of its
// pages, and the server starts last. A failed check here keeps the test functions from running.
void TestMenuChromium::initTestCase()
{
    // Moves the standard paths to Qt's test locations, so it comes before a project is opened.
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(mScratch.isValid());
    QString why;
    QVERIFY2(mChromium.isAvailable(&why), qPrintable(why));
    // The macro also supplies the variable named convert, which is handed to prepareSiteProject()
    // below.
    SL_REQUIRE_PROGRAM(convert, "convert");

    const QString webResources = TestSupport::programDataDir() + QStringLiteral("web_resources");
    // Checked before the long work. A missing sheet or script would otherwise show up later as a
    // wrong position or a menu that does not open, with nothing to say which file is absent.
    for (const char *file : {"all/sl_bootstrap/css/bootstrap.min.css", "all/sl_bootstrap/js/bootstrap.min.js",
                             "all/sl_bootstrap/js/jquery.min.js", "all/sl_menu/menu.css"}) {
        const QString path = webResources + QLatin1Char('/') + QLatin1String(file);
        QVERIFY2(QFileInfo::exists(path), qPrintable(QStringLiteral("web assets missing from the build's data folder "
                                                                    "(npm ci, then build sitelune_web_assets): ")
                                                     + path));
    }

    const QString folder = mScratch.filePath(QStringLiteral("site"));
    QVERIFY(prepareSiteProject(TestSupport::fixturesDir(QStringLiteral("src")) + QStringLiteral("site_project"), folder,
                               convert));
    mProject = std::make_unique<Project>();
    QVERIFY(mProject->openProject(folder, true));
    // These four steps change the project on disk and must come before the pass, which generates
    // the pages from it. The search test expects the about page under the title "The lighthouse
    // keeper", and the contact page's last entry needs the album.
    QVERIFY(placeMenuOnHome(mProject.get()));
    QVERIFY(titleAboutPage(mProject.get()));
    QVERIFY(writeAlbum(mProject.get()));
    QVERIFY(placeEveryKindMenuOnContact(mProject.get()));
    mProject->clearSnapshotCache();

    SynchronizationContext context(mProject.get());
    context.setMode(SynchronizationContext::PublicationMode);
    context.setLocalPublicationSettings(true, mScratch.filePath(QStringLiteral("published/")));
    // The pass must report more than zero. With zero, there would be nothing under the root for
    // the checks below to read.
    QVERIFY(runSitePass(context, webResources) > 0);
    mRoot = context.rootPath();

    // The home page with the probe at the end of its body.
    const QByteArray home = TestSupport::readFile(mRoot + QStringLiteral("index.html"));
    // These two checks tell a page generated without its menu, or without the search script, apart
    // from a menu that misbehaves in the browser.
    QVERIFY(home.contains("sl-menu-init"));
    QVERIFY(home.contains("sl_menu/sl_search.js"));
    // The probe goes into a copy under another name, so the published page stays as generated. If
    // the closing body tag were absent, the replacement would change nothing and the test would
    // later fail on the missing "done" note.
    QByteArray probed = home;
    probed.replace("</body>", QByteArray(ProbeScript) + "</body>");
    QVERIFY(TestSupport::writeFile(mRoot + QStringLiteral("menu_probe.html"), probed));
    QByteArray contact = TestSupport::readFile(mRoot + QStringLiteral("contact.html"));
    QVERIFY(contact.contains("sl-menu-init"));
    contact.replace("</body>", QByteArray(KindsProbeScript) + "</body>");
    QVERIFY(TestSupport::writeFile(mRoot + QStringLiteral("kinds_probe.html"), contact));
    // The server is given the published root, so relative addresses in the probed copies resolve
    // as they do on the pages they were copied from.
    QVERIFY2(mServer.start(mRoot, &why), qPrintable(why));
}

void TestMenuChromium::cleanupTestCase()
{
    mServer.stop();
    mProject.reset();
}

void TestMenuChromium::barOpensAndStaysReachable_data()
{
    // One row for each side of the width at which the bar collapses. The flag decides whether the
    // toggle must show and whether the entries stand below one another or side by side.
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("collapsed");

    QTest::newRow("desktop 1200") << 1200 << false;
    QTest::newRow("phone 375") << 375 << true;
}

// Loads the probed home page at the row's width and lets the script do the clicking, typing and
// scrolling. The checks here run afterwards on the notes it left, so a failure points to a step in
// ProbeScript.
void TestMenuChromium::barOpensAndStaysReachable()
{
    QFETCH(int, width);
    QFETCH(bool, collapsed);

    const QString url = mServer.url(QStringLiteral("menu_probe.html"));
    // After the load event the probe waits 600 + 800 + 400 + 300 + 300 = 2400 ms before it writes
    // "done". The DOM must not be dumped sooner, so a longer wait in the script has to fit here
    // and in the screenshot below.
    const TestSupport::ProcessResult result = mChromium.dumpDom(url, QSize(width, 800), 8000);
    QVERIFY2(result.started && result.exitCode == 0, result.err.constData());
    const QString dom = QString::fromUtf8(result.out);
    // "done" is the last note written. A script error halfway leaves it out, and this check then
    // fails before the single notes are compared.
    QVERIFY2(probe(dom, QStringLiteral("done")) == QLatin1String("true"), result.err.constData());
    const QStringList console = TestSupport::chromiumConsoleLines(result.err);
    QVERIFY2(console.isEmpty(), qPrintable(console.join(QLatin1Char('\n'))));

    // Under the small-screen width the bar collapses behind its toggle, which opens it.
    QCOMPARE(probe(dom, QStringLiteral("toggle-shown")), collapsed ? QStringLiteral("true") : QStringLiteral("false"));
    // Must be true at both widths: the wide bar is open from the start, and in the narrow one the
    // probe has clicked the toggle by then.
    QCOMPARE(probe(dom, QStringLiteral("collapse-shown")), QStringLiteral("true"));
    // Bootstrap adds the class "in" to a collapsible part once it is opened. The wide bar must not
    // have it, hence the comparison with the flag. Either order of the other two class names is
    // accepted.
    QVERIFY(dom.contains(QRegularExpression(QStringLiteral("class=\"navbar-collapse collapse in\"|class=\"collapse navbar-collapse in\"")))
            == collapsed);
    QCOMPARE(probe(dom, QStringLiteral("dropdown-open")), QStringLiteral("true"));
    QVERIFY(dom.contains(QStringLiteral("<li class=\"dropdown open\">")));

    // Every entry of the bar and of the open drop-down is on screen: three bar entries, two
    // entries and a sub-entry in the list.
    QCOMPARE(probe(dom, QStringLiteral("entries")), QStringLiteral("6"));
    // The probe counts a link as reachable when it has a size and lies between the left and right
    // edges of the window. The vertical position is not looked at, so an entry below the lower
    // edge still counts.
    QCOMPARE(probe(dom, QStringLiteral("reachable")), QStringLiteral("6"));
    const QStringList tops = probe(dom, QStringLiteral("bar-tops")).split(QLatin1Char(','));
    QCOMPARE(tops.size(), 3);
    // The positions come as whole pixels. In the collapsed bar they must grow strictly from entry
    // to entry, and are compared as numbers, since as text "100" would sort before "50". In the
    // wide bar they must be equal, for which the text will do.
    if (collapsed)
        QVERIFY2(tops.at(0).toInt() < tops.at(1).toInt() && tops.at(1).toInt() < tops.at(2).toInt(), qPrintable(tops.join(',')));
    else
        QVERIFY2(tops.at(0) == tops.at(1) && tops.at(1) == tops.at(2), qPrintable(tops.join(',')));

    // The search box finds the page whose title holds the word, through the site's index.
    QCOMPARE(probe(dom, QStringLiteral("results-open")), QStringLiteral("true"));
    // Each result is noted as title=address, with a bar between results, so this value also proves
    // that there is just one. The probe typed "Lighthouse" and the title has a small l: the search
    // ignores case.
    QCOMPARE(probe(dom, QStringLiteral("results")), QStringLiteral("The lighthouse keeper=about.html"));

    // Scrolled past, the bar is held at the top of the window, and let go when back.
    QCOMPARE(probe(dom, QStringLiteral("held")), QStringLiteral("true"));
    // By now the probe has made the page 3000 pixels longer and scrolled down by 400. A bar that
    // merely carried the class but scrolled along would not be at 0.
    QCOMPARE(probe(dom, QStringLiteral("held-top")), QStringLiteral("0"));
    QCOMPARE(probe(dom, QStringLiteral("released")), QStringLiteral("true"));

    // For a person to look at: the bar with its drop-down open.
    const QString shot = QCoreApplication::applicationDirPath() + QStringLiteral("/menuchromium-%1.png").arg(width);
    QString why;
    // The page is loaded anew for the picture, so the probe runs again and has to reach the same
    // state in time.
    QVERIFY2(mChromium.screenshot(url, QSize(width, 800), shot, 8000, &why), qPrintable(why));
    qInfo().noquote() << "screenshot:" << shot;
}

void TestMenuChromium::editorSheetsKeepTheirScreen_data()
{
    QTest::addColumn<int>("screen");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("collapsed");

    // The editor shows the screen being edited whatever the width of the component.
    QTest::newRow("Xs in a wide view") << 0 << 1000 << true;
    // The expected state follows the screen and not the width: screen 0 is collapsed at 1000
    // pixels as well as at 360, and screen 2 stays open at 500, narrower than the first row.
    QTest::newRow("Xs in a narrow view") << 0 << 360 << true;
    QTest::newRow("Md in a narrow view") << 2 << 500 << false;
    QTest::newRow("Lg in a wide view") << 3 << 1000 << false;
}

// Writes the component the way the editor gets it, wraps its markup and styles in a small page and
// opens that from disk. No server and no published site take part.
void TestMenuChromium::editorSheetsKeepTheirScreen()
{
    QFETCH(int, screen);
    QFETCH(int, width);
    QFETCH(bool, collapsed);

    // The menu gets no default content, so these four labels are its whole list: the first is the
    // brand and the other three stand in the bar.
    DataCompMenu menu;
    for (const char *label : {"Brand", "Home", "About", "Contact"})
        menu.menuData()->appendItem(entry(QString::fromLatin1(label)));
    Project project;
    CompHtmlWriterContext context(&menu, &project, screen, QStringLiteral("en"), QStringLiteral("pages/home.xml"));
    menu.writeComponent(&context);
    const QString web = TestSupport::programDataDir() + QStringLiteral("web_resources/all/");
    QString head;
    // The style sheets are linked and the scripts are left out. The bar is therefore seen as the
    // styles alone put it, and nothing can open it.
    for (const WebResource &resource : context.usedWebResources()) {
        if (resource.isCss())
            head += QStringLiteral("<link rel=\"stylesheet\" href=\"%1\">\n").arg(QUrl::fromLocalFile(web + resource.file).toString());
    }
    // The order of the styles counts, because of two rules of equal weight the later one wins:
    // Bootstrap first, then the component's sheets, then the css written for this menu. The five
    // texts go in through a single arg() call; with chained calls, a percent sign followed by a
    // digit in the css or markup could be taken for a placeholder.
    const QString page = QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">\n"
                                        "<link rel=\"stylesheet\" href=\"%1\">\n%2<style>\n%3</style></head>\n<body>\n%4%5</body></html>\n")
                             .arg(QUrl::fromLocalFile(web + QStringLiteral("sl_bootstrap/css/bootstrap.min.css")).toString(),
                                  head, context.css, context.html, QLatin1String(EditorProbeScript));
    // Screen and width together differ in each row, so no row overwrites the page of another.
    const QString path = mScratch.filePath(QStringLiteral("editor-%1-%2.html").arg(screen).arg(width));
    QVERIFY(TestSupport::writeFile(path, page.toUtf8()));

    const TestSupport::ProcessResult result = mChromium.dumpDom(QUrl::fromLocalFile(path).toString(), QSize(width, 400), 2000);
    QVERIFY2(result.started && result.exitCode == 0, result.err.constData());
    const QString dom = QString::fromUtf8(result.out);
    QCOMPARE(probe(dom, QStringLiteral("toggle-shown")), collapsed ? QStringLiteral("true") : QStringLiteral("false"));
    // The opposite of the toggle: this probe clicks nothing, so a collapsed bar stays shut.
    QCOMPARE(probe(dom, QStringLiteral("collapse-shown")), collapsed ? QStringLiteral("false") : QStringLiteral("true"));
    // With the brand at 15, for example, the three entries must read "15,15,15". In a collapsed
    // bar the entries are not displayed and have no position worth comparing.
    if (!collapsed) {
        // The entries on one line with the brand.
        const QString top = probe(dom, QStringLiteral("brand-top"));
        QCOMPARE(probe(dom, QStringLiteral("bar-tops")), QStringList({top, top, top}).join(QLatin1Char(',')));
    }
    const QString shot = QCoreApplication::applicationDirPath() + QStringLiteral("/menuchromium-editor-%1-%2.png").arg(screen).arg(width);
    QString why;
    QVERIFY2(mChromium.screenshot(QUrl::fromLocalFile(path).toString(), QSize(width, 400), shot, 2000, &why), qPrintable(why));
}

// KindsProbeScript clicks the seven bar entries one after another and writes a row for each; this
// test sorts the rows by label and compares them with what each kind of link has to do.
void TestMenuChromium::everyLinkKindFromTheBar()
{
    const QString url = mServer.url(QStringLiteral("kinds_probe.html"));
    // The probe waits 700 ms after each click, 4900 ms for the seven entries. For a link that the
    // page took, it may wait up to 3800 ms more for the photo, in steps of 200. The fetches come
    // on top of that.
    const TestSupport::ProcessResult result = mChromium.dumpDom(url, QSize(1200, 800), 10000);
    QVERIFY2(result.started && result.exitCode == 0, result.err.constData());
    const QString dom = QString::fromUtf8(result.out);
    QVERIFY2(probe(dom, QStringLiteral("done")) == QLatin1String("true"), result.err.constData());
    const QStringList console = TestSupport::chromiumConsoleLines(result.err);
    QVERIFY2(console.isEmpty(), qPrintable(console.join(QLatin1Char('\n'))));

    const QStringList rows = probe(dom, QStringLiteral("kinds")).split(QLatin1Char('|'));
    qInfo().noquote() << "entries:" << rows.join(QStringLiteral(" | "));
    // A map, so the order of the rows does not matter and the keys come out sorted, as the
    // expected list below is written. Two entries with the same label would leave one row.
    QMap<QString, QStringList> byLabel;
    for (const QString &row : rows) {
        const QStringList fields = row.split(QLatin1Char(';'));
        // What stays under the label is the address, then "taken" or "followed", then the state of
        // the lightbox. Where the address was fetched, the status and the page's language follow,
        // or the first eight characters of the reply when it has no html tag with a language.
        byLabel.insert(fields.first(), fields.mid(1));
    }
    QCOMPARE(byLabel.keys(), QStringList({"About", "Album", "Brochure", "English", "Mail", "Nothing", "Web"}));
    // Page, file and language entries lead to what the server holds.
    QCOMPARE(byLabel.value("About").mid(1), QStringList({"followed", "no-lightbox", "200", "lang=fr"}));
    QCOMPARE(byLabel.value("About").first(), QStringLiteral("about.html"));
    // The eight characters kept from the reply are just long enough for the PDF signature with its
    // version, which shows that the file itself was served and not an error page.
    QCOMPARE(byLabel.value("Brochure").mid(1), QStringList({"followed", "no-lightbox", "200", "%PDF-1.4"}));
    QCOMPARE(byLabel.value("English").mid(1), QStringList({"followed", "no-lightbox", "200", "lang=en"}));
    // The exact file name of the English page is left open; it must merely differ from the page
    // the click came from.
    QVERIFY(byLabel.value("English").first() != QLatin1String("contact.html"));
    // The address and the e-mail are followed as written.
    QCOMPARE(byLabel.value("Web"), QStringList({"https://example.org/", "followed", "no-lightbox"}));
    // The probe does not fetch absolute web addresses or mailto links, so these rows end after the
    // third field and the test needs no outside server.
    QCOMPARE(byLabel.value("Mail"), QStringList({"mailto:keeper@example.org", "followed", "no-lightbox"}));
    // The album opens in the page's lightbox with its photo; its photo list is on the server.
    QCOMPARE(byLabel.value("Album").mid(1, 3), QStringList({"taken", "lightbox-photo", "200"}));
    // An entry that does nothing stays on the page.
    QCOMPARE(byLabel.value("Nothing").first(), QStringLiteral("#"));

    // For a person to look at: the page once every entry was clicked, the album last.
    const QString shot = QCoreApplication::applicationDirPath() + QStringLiteral("/menuchromium-kinds.png");
    QString why;
    // A fresh load in which the probe clicks through the entries again. The album comes last in
    // the menu so that its lightbox does not lie over the other checks.
    QVERIFY2(mChromium.screenshot(url, QSize(1200, 800), shot, 10000, &why), qPrintable(why));
    qInfo().noquote() << "screenshot:" << shot;
}

// Supplies main(). The moc output is included below it because the class with Q_OBJECT is declared
// in this source file and not in a header.
QTEST_MAIN(TestMenuChromium)
#include "tst_menuchromium.moc"
