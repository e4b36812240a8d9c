/*
 * Builds menus in memory, has them write their HTML and CSS, and compares the output with golden
 * files or expected fragments. Most tests fill a DataCompMenu and pass it to write(), which sets
 * up an editor context for a screen of 0 or more and a publication context for -1, then check the
 * returned text and declared files. Slots ending in _data supply the rows that the slot of the
 * same name fetches. initTestCase has to come first, because it installs the resolver that turns
 * page keys into link targets. One test publishes a whole copied project instead and queries the
 * resulting pages with xmllint.
 */
#include "src/ComponentHtmlGeneration/CompHtmlWriterContext.h"
#include "src/Components/Menu/DataCompMenu.h"
#include "src/Components/Menu/LocalizedMenuItemData.h"
#include "src/Components/Menu/MenuObject.h"
#include "src/Components/Menu/MenuObjectItem.h"
#include "src/Core/Entities/EntityLink.h"
#include "src/Core/Entities/EntityRefImage.h"
#include "src/Core/Entities/EntityRefPage.h"
#include "src/Core/Page/Page.h"
#include "src/Elements/DataPageLayout.h"
#include "src/Core/Project/Project.h"
#include "src/WebSynchronization/PageSynchroContext.h"
#include "src/WebSynchronization/SynchronizationContext.h"
#include "SynchroTestDriver.h"
#include "testsupport/TestSupport.h"

#include <QDomDocument>
#include <QImage>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace SynchroTestDriver;

namespace {

// write() presents this as the current page in both modes, so an item linked to this key is linked
// to the page it appears on.
const QString PageBeingWritten = QStringLiteral("pages/home.xml");

// Resolver for page links. Only the key counts: its folder and last suffix are dropped, so
// "pages/about.xml" becomes "about.html" whatever the project, the language or the flag.
QString pageFileName(Project *, const QString &pageKey, const QString &, bool)
{
    return QFileInfo(pageKey).completeBaseName() + QStringLiteral(".html");
}

// Makes one item with an English label and appends the children in the order given. Arguments are
// built before the call, so nested calls spell out a tree from the leaves up.
MenuObjectItem *entry(const QString &label, const QList<MenuObjectItem *> &children = {})
{
    auto *item = new MenuObjectItem;
    // The result is used without a null check on a brand-new item, so the call with true has to
    // yield a record. labels() skips this call to get an item with no English record.
    static_cast<LocalizedMenuItemData *>(item->getLangData(QStringLiteral("en"), true))->setLabel(label);
    for (MenuObjectItem *child : children)
        item->appendItem(child);
    return item;
}

// An empty anchor makes a link to the page as a whole; with an anchor the link goes to a place
// inside it.
void linkToPage(MenuObjectItem *item, const QString &pageKey, const QString &anchor = QString())
{
    auto *target = new EntityRefPage;
    target->setKey(pageKey);
    target->setAnchor(anchor);
    item->link()->setType(EntityLink::PageLink);
    item->link()->setTarget(target);
}

// Outputs are compared with fixed ids: the element id comes from the page file.
void setElementId(DataCompMenu *menu, const QString &id)
{
    // The menu is dumped to XML, the "val" of its sl_id element is replaced, and the text is read
    // back into the same menu. Callers therefore finish their other settings first, and those
    // settings have to survive the round trip. QDom escapes quotes and markup in the attribute, so
    // an id may hold any such characters.
    QDomDocument doc;
    // QVERIFY leaves the function it stands in when it fails, so a failure ends this helper and is
    // recorded, while the calling test goes on.
    QVERIFY(doc.setContent(menu->toString(QStringLiteral("dump"))));
    doc.documentElement().firstChildElement(QStringLiteral("sl_id")).setAttribute(QStringLiteral("val"), id);
    QVERIFY(menu->fromString(doc.toString(), QStringLiteral("dump")));
}

// What one run of write() produced. Each entry of files joins a resource's name and its placement
// number, as in "sl_menu/sl_menu.js:1", so one comparison covers name, placement and order.
struct Written
{
    QString html;
    QString css;
    // In the order of declaration.
    QStringList files;
};

// Site generation (screen -1) writes for the page being written; the editor one screen.
Written write(DataCompMenu *menu, int screen, const QString &logoPath = QString())
{
    // Declared before the contexts that receive its address, so it is destroyed after them. No
    // project is opened: the menu is written against an empty one.
    Project project;
    Written out;
    // In the editor branch the screen, language and page go straight to the component context, and
    // the declared files are read back from that same context.
    if (screen >= 0) {
        CompHtmlWriterContext context(menu, &project, screen, QStringLiteral("en"), PageBeingWritten);
        menu->writeComponent(&context);
        out.html = context.html;
        out.css = context.css;
        for (const WebResource &resource : context.usedWebResources())
            out.files << resource.file + QLatin1Char(':') + QString::number(resource.placement);
        return out;
    }
    SynchronizationContext run(&project);
    run.setMode(SynchronizationContext::PublicationMode);
    // No publication takes place here, so the published path of the logo is registered by hand
    // under the logo's key. Callers that only look at the CSS can leave the path empty.
    if (!logoPath.isEmpty())
        run.setPublishedImagePath(menu->logo()->entityKey(), logoPath);
    // The component context below is given just the menu and the run, so the language and page key
    // can reach it only through this object. It also collects the declared files, which is why
    // they are read from page and not from the component context.
    PageSynchroContext page;
    page.lang = QStringLiteral("en");
    page.pageKey = PageBeingWritten;
    run.setPageSynchroContext(&page);
    CompHtmlWriterContext context(menu, &run);
    menu->writeComponent(&context);
    out.html = context.html;
    out.css = context.css;
    for (const WebResource &resource : page.webResources())
        out.files << resource.file + QLatin1Char(':') + QString::number(resource.placement);
    return out;
}

// Byte for byte; a difference leaves the written text beside the test to compare.
bool sameAsGolden(const QString &actual, const QString &name, QString *why)
{
    // The golden files lie in the menuoutput folder of the fixtures, and the name is used
    // unchanged.
    const QString path = TestSupport::fixturesDir(QStringLiteral("src")) + QStringLiteral("menuoutput/") + name;
    // The comparison is made on the UTF-8 bytes, so a changed line end or trailing blank counts as
    // a difference.
    if (TestSupport::readFile(path) == actual.toUtf8())
        return true;
    // For "rules_default.css" the text goes to "menuoutput-rules_default.css" beside the test
    // program. The golden file itself is never rewritten, and the reason is set only on this
    // failing path.
    const QString written = QCoreApplication::applicationDirPath() + QStringLiteral("/menuoutput-") + name;
    TestSupport::writeFile(written, actual.toUtf8());
    *why = QStringLiteral("differs from %1; this run wrote %2").arg(path, written);
    return false;
}

// The brand and three bar entries.
void fillSmallMenu(DataCompMenu *menu)
{
    // Position gives the role: the first item of a menu is written as the brand and the later ones
    // as bar entries, so the brand has to be appended first.
    menu->menuData()->appendItem(entry(QStringLiteral("Brand")));
    menu->menuData()->appendItem(entry(QStringLiteral("Home")));
    menu->menuData()->appendItem(entry(QStringLiteral("About")));
    menu->menuData()->appendItem(entry(QStringLiteral("Contact")));
}

// The menus of the golden files, by file name.
void buildGoldenMenu(const QString &name, DataCompMenu *menu)
{
    // The name of the golden file selects the menu. Names without a branch of their own, such as
    // "editor_xs.html", get the small menu, while "no_item.html" leaves the menu empty. A new
    // golden file with a special menu needs its own branch here, or it silently gets the small
    // one.
    MenuObject *items = menu->menuData();
    if (name == QLatin1String("brand_only.html")) {
        items->appendItem(entry(QStringLiteral("Brand")));
    } else if (name == QLatin1String("dropdown_entry_group_entry.html")) {
        // The brand's child and the child of a sub-entry are kept, never written.
        items->appendItem(entry(QStringLiteral("Brand"), {entry(QStringLiteral("Under the brand"))}));
        // The group Tools stands between two plain entries. Hammer has a child one level deeper
        // than the menu writes, and goldenBars checks that its label stays out.
        items->appendItem(entry(QStringLiteral("Products"),
                                {entry(QStringLiteral("Alpha")),
                                 entry(QStringLiteral("Tools"), {entry(QStringLiteral("Hammer"), {entry(QStringLiteral("Too deep"))}),
                                                                 entry(QStringLiteral("Saw"))}),
                                 entry(QStringLiteral("Omega"))}));
        items->appendItem(entry(QStringLiteral("Contact")));
    } else if (name == QLatin1String("dropdown_group_group.html")) {
        // Two groups follow each other with no plain entry before, between or after them.
        items->appendItem(entry(QStringLiteral("Brand")));
        items->appendItem(entry(QStringLiteral("Products"),
                                {entry(QStringLiteral("Tools"), {entry(QStringLiteral("Hammer"))}),
                                 entry(QStringLiteral("Paint"), {entry(QStringLiteral("Red")), entry(QStringLiteral("Blue"))})}));
    } else if (name == QLatin1String("dropdown_entry_group.html")) {
        // Here a group comes last, after a plain entry.
        items->appendItem(entry(QStringLiteral("Brand")));
        items->appendItem(entry(QStringLiteral("Products"),
                                {entry(QStringLiteral("Alpha")), entry(QStringLiteral("Tools"), {entry(QStringLiteral("Hammer"))})}));
    } else if (name == QLatin1String("logo_hide_flags_search.html")) {
        fillSmallMenu(menu);
        menu->logo()->setKey(QStringLiteral("sl_images/logo.png"));
        menu->setHideBrandSmallMenu(true);
        menu->setHideBrandLogoSmallMenu(true);
        menu->setLogoSize(40);
        // The search flag belongs to the menu data, unlike the logo and hide settings above, which
        // belong to the component.
        items->setHasSearchEngine(true);
    } else if (name != QLatin1String("no_item.html")) {
        fillSmallMenu(menu);
    }
}

// The page of the key takes the layout of the fixture; its snapshot and image index follow.
bool placeLayout(Project *project, const QString &key, const QString &fixture)
{
    // Opens the page, swaps its layout and saves it, returning false at the first step that fails.
    // A fixture that can't be parsed leaves the stored page as it was, since the save comes last.
    Page page;
    if (!page.openByKey(project, key))
        return false;
    const QString text = QString::fromUtf8(
        TestSupport::readFile(TestSupport::fixturesDir(QStringLiteral("src")) + QStringLiteral("menuoutput/") + fixture));
    if (!page.layout()->fromString(text, QStringLiteral("PAGE")))
        return false;
    // The layout has just been filled from text, so the parent links of its elements are brought
    // up to date before the page is saved.
    page.layout()->updateChildrenParent(true);
    if (!page.save(project))
        return false;
    // Cleared after the save, so that a snapshot made from now on comes from the new layout.
    project->clearSnapshotCache();
    return true;
}

// QString::count also counts overlapping matches. None of the parts searched for here can overlap
// itself, so the result is the plain number of occurrences.
int countOf(const QString &text, const QString &part)
{
    return text.count(part);
}

} // namespace

// Qt Test runs the private slots in the order of declaration, with initTestCase ahead of all
// tests. A slot ending in _data is not a test itself: it is called to fill the table for its
// partner.
class TestMenuOutput : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void goldenBars_data();
    void goldenBars();
    void goldenRules_data();
    void goldenRules();
    void declaredFiles_data();
    void declaredFiles();
    void fixedAndAlignmentClasses_data();
    void fixedAndAlignmentClasses();
    void optionalRules_data();
    void optionalRules();
    void activeOnlyOnBarEntryOfThisPage();
    void labels_data();
    void labels();
    void hostileValuesStayInPlace();
    void hostileElementIdStaysInPlace();
};

void TestMenuOutput::initTestCase()
{
    // Test mode sends the standard paths to separate test locations, so a run does not touch the
    // user's own settings and data.
    QStandardPaths::setTestModeEnabled(true);
    // Set once through a static call, so it holds for every test below.
    EntityRefPage::setPageFileNameResolver(&pageFileName);
}

void TestMenuOutput::goldenBars_data()
{
    // The column serves twice: buildGoldenMenu picks the menu by it, and sameAsGolden opens the
    // file of that name.
    QTest::addColumn<QString>("golden");
    QTest::addColumn<int>("screen");

    QTest::newRow("no item") << QStringLiteral("no_item.html") << -1;
    QTest::newRow("brand only") << QStringLiteral("brand_only.html") << -1;
    QTest::newRow("entry, group, entry") << QStringLiteral("dropdown_entry_group_entry.html") << -1;
    QTest::newRow("group, group") << QStringLiteral("dropdown_group_group.html") << -1;
    QTest::newRow("entry, group") << QStringLiteral("dropdown_entry_group.html") << -1;
    QTest::newRow("logo, hide flags, search") << QStringLiteral("logo_hide_flags_search.html") << -1;
    // Always on top and extended are on by default: only site generation writes them.
    QTest::newRow("site generation") << QStringLiteral("generation_always_on_top_fluid.html") << -1;
    // These two rows use the same menu as the site generation row, so what differs between the
    // three files comes from the screen alone.
    QTest::newRow("editor Xs") << QStringLiteral("editor_xs.html") << 0;
    QTest::newRow("editor Md") << QStringLiteral("editor_md.html") << 2;
}

void TestMenuOutput::goldenBars()
{
    QFETCH(QString, golden);
    QFETCH(int, screen);
    DataCompMenu menu;
    buildGoldenMenu(golden, &menu);
    // The element's HTML id is "sl-compmenu-" followed by this value, so it has to be fixed before
    // writing for the bytes to be repeatable.
    setElementId(&menu, QStringLiteral("m1"));
    // The golden files rely on both defaults being on. Checking after setElementId also shows that
    // they survive the dump and reload.
    QVERIFY(menu.alwaysOnTop() && menu.aotFluid());

    const Written out = write(&menu, screen, QStringLiteral("sl_images/logo.png"));
    QString why;
    QVERIFY2(sameAsGolden(out.html, golden, &why), qPrintable(why));
    QVERIFY(!out.html.contains(QStringLiteral("Under the brand")));
    QVERIFY(!out.html.contains(QStringLiteral("Too deep")));
}

void TestMenuOutput::goldenRules_data()
{
    QTest::addColumn<QString>("golden");
    QTest::addColumn<bool>("custom");

    QTest::newRow("defaults") << QStringLiteral("rules_default.css") << false;
    QTest::newRow("logo, colour at the top, font family") << QStringLiteral("rules_all.css") << true;
}

void TestMenuOutput::goldenRules()
{
    QFETCH(QString, golden);
    QFETCH(bool, custom);
    DataCompMenu menu;
    fillSmallMenu(&menu);
    if (custom) {
        menu.logo()->setKey(QStringLiteral("sl_images/logo.png"));
        menu.setLogoSpacer(12);
        menu.setCustomTopColor(true);
        // The fourth value is the alpha, 128 of 255, so this golden file covers a colour that is
        // partly transparent.
        menu.setBackgroundColorAlwaysTop(QColor(0x20, 0x40, 0x60, 0x80));
        menu.setFontFamily(QStringLiteral("Georgia, serif"));
    }
    setElementId(&menu, QStringLiteral("m1"));
    QString why;
    // The custom row sets a logo key but passes no published path, as only the rules are compared.
    QVERIFY2(sameAsGolden(write(&menu, -1).css, golden, &why), qPrintable(why));
    // The rules are the same for every screen.
    QCOMPARE(write(&menu, 0).css, write(&menu, -1).css);
}

void TestMenuOutput::declaredFiles_data()
{
    QTest::addColumn<int>("screen");
    QTest::addColumn<bool>("search");
    QTest::addColumn<QStringList>("files");

    // The number after the colon is the placement. Both scripts have placement 1 in every row; the
    // style sheet has 1 in site generation and 0 in the editor.
    const QString menuJs = QStringLiteral("sl_menu/sl_menu.js:1");
    const QString searchJs = QStringLiteral("sl_menu/sl_search.js:1");
    QTest::newRow("site generation") << -1 << true << QStringList{QStringLiteral("sl_menu/menu.css:1"), menuJs, searchJs};
    // The search script is declared with or without a search box.
    QTest::newRow("site generation, no search")
        << -1 << false << QStringList{QStringLiteral("sl_menu/menu.css:1"), menuJs, searchJs};
    // The editor's list is in file-name order.
    QTest::newRow("editor Xs") << 0 << false << QStringList{QStringLiteral("sl_menu/$menu-editor-xs.css:0"), menuJs, searchJs};
    // Screens 1 to 3 share one editor style sheet; screen 0 has its own. In both lists the style
    // sheet comes first because "$" sorts before "s".
    for (int screen = 1; screen <= 3; ++screen)
        QTest::newRow(qPrintable(QStringLiteral("editor %1").arg(screen)))
            << screen << false << QStringList{QStringLiteral("sl_menu/$menu-editor.css:0"), menuJs, searchJs};
}

void TestMenuOutput::declaredFiles()
{
    QFETCH(int, screen);
    QFETCH(bool, search);
    QFETCH(QStringList, files);
    DataCompMenu menu;
    fillSmallMenu(&menu);
    menu.menuData()->setHasSearchEngine(search);
    const Written out = write(&menu, screen);
    // The whole list is compared, so an extra file, a missing one or another order fails.
    QCOMPARE(out.files, files);
    QCOMPARE(out.html.contains(QStringLiteral("sl-srch-input")), search);

    // Each declared file is one of the program's web resources, and the scripts parse.
    SL_REQUIRE_PROGRAM(node, "node");
    // The placement is cut off before the name is used as a path: "sl_menu/sl_menu.js:1" gives
    // "sl_menu/sl_menu.js".
    for (const QString &declared : files) {
        const QString path = TestSupport::programDataDir() + QStringLiteral("web_resources/all/")
                             + declared.section(QLatin1Char(':'), 0, 0);
        QVERIFY2(QFileInfo::exists(path), qPrintable(path));
        if (!path.endsWith(QLatin1String(".js")))
            continue;
        // With --check node parses the script without running it, so no browser objects are
        // needed.
        const TestSupport::ProcessResult check = TestSupport::run(node, {QStringLiteral("--check"), path});
        QVERIFY2(check.exitCode == 0, check.err.constData());
    }
}

void TestMenuOutput::fixedAndAlignmentClasses_data()
{
    QTest::addColumn<int>("screen");
    QTest::addColumn<bool>("onTop");
    QTest::addColumn<bool>("fluid");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QString>("navClass");

    // The rows fix these rules: the on-top class appears only in site generation, the fluid class
    // only together with it, and an alignment of 1 or 2 adds its class on an editor screen as
    // well. The alignment class comes last.
    QTest::newRow("generation, on top, fluid") << -1 << true << true << 0
                                               << QStringLiteral("navbar navbar-default sl-always-on-top sl-aot-fluid");
    QTest::newRow("generation, on top") << -1 << true << false << 0
                                        << QStringLiteral("navbar navbar-default sl-always-on-top");
    QTest::newRow("generation, fluid alone") << -1 << false << true << 0 << QStringLiteral("navbar navbar-default");
    QTest::newRow("editor Lg, on top, fluid") << 3 << true << true << 0 << QStringLiteral("navbar navbar-default");
    QTest::newRow("editor Xs, on top, fluid") << 0 << true << true << 0 << QStringLiteral("navbar navbar-default");
    QTest::newRow("centred") << -1 << false << false << 1 << QStringLiteral("navbar navbar-default sl-menu-centered");
    QTest::newRow("right") << -1 << false << false << 2 << QStringLiteral("navbar navbar-default sl-menu-alignright");
    QTest::newRow("on top, centred") << -1 << true << false << 1
                                     << QStringLiteral("navbar navbar-default sl-always-on-top sl-menu-centered");
    QTest::newRow("editor, right") << 1 << true << true << 2 << QStringLiteral("navbar navbar-default sl-menu-alignright");
}

void TestMenuOutput::fixedAndAlignmentClasses()
{
    QFETCH(int, screen);
    QFETCH(bool, onTop);
    QFETCH(bool, fluid);
    QFETCH(int, alignment);
    QFETCH(QString, navClass);
    DataCompMenu menu;
    fillSmallMenu(&menu);
    menu.setAlwaysOnTop(onTop);
    menu.setAotFluid(fluid);
    menu.setCenteredAdvanced(alignment);
    const QString html = write(&menu, screen).html;
    // The match runs from the opening quote of the class to the style after it, so one class too
    // many fails as surely as one missing.
    QVERIFY2(html.contains(QStringLiteral("<nav class=\"") + navClass + QStringLiteral("\" style=\"margin:0px;\">")),
             qPrintable(html));
}

void TestMenuOutput::optionalRules_data()
{
    QTest::addColumn<bool>("logo");
    QTest::addColumn<bool>("customTop");
    QTest::addColumn<int>("rules");

    // Eleven rules are always written. A logo adds one and a custom colour at the top adds one, so
    // both together give 11 + 1 + 1 = 13.
    QTest::newRow("neither") << false << false << 11;
    QTest::newRow("logo") << true << false << 12;
    QTest::newRow("colour at the top") << false << true << 12;
    QTest::newRow("both") << true << true << 13;
}

void TestMenuOutput::optionalRules()
{
    QFETCH(bool, logo);
    QFETCH(bool, customTop);
    QFETCH(int, rules);
    DataCompMenu menu;
    fillSmallMenu(&menu);
    if (logo)
        menu.logo()->setKey(QStringLiteral("sl_images/logo.png"));
    menu.setCustomTopColor(customTop);
    // A colour alone does not make the rule.
    menu.setBackgroundColorAlwaysTop(Qt::red);
    const Written out = write(&menu, -1, logo ? QStringLiteral("sl_images/logo.png") : QString());
    // Rules are counted by an opening brace that ends its line.
    QCOMPARE(countOf(out.css, QStringLiteral("{\n")), rules);
    QCOMPARE(out.css.contains(QStringLiteral(" .sl-brand-logo{")), logo);
    QCOMPARE(out.html.contains(QStringLiteral("<img ")), logo);
    // Qt::red is written as #ff0000. The colour is set in every row, so this rule may depend only
    // on the custom colour flag.
    QCOMPARE(out.css.contains(QStringLiteral(".navbar-fixed-top .navbar{\n\tbackground-color:#ff0000;")), customTop);
}

void TestMenuOutput::activeOnlyOnBarEntryOfThisPage()
{
    // Five items link to the page being written: the brand, Here, the anchored entry, the child in
    // the drop-down and the one in its group. Only Here, a bar entry linked without an anchor, may
    // be marked active.
    DataCompMenu menu;
    MenuObject *items = menu.menuData();
    MenuObjectItem *brand = entry(QStringLiteral("Brand"));
    linkToPage(brand, PageBeingWritten);
    items->appendItem(brand);
    MenuObjectItem *here = entry(QStringLiteral("Here"));
    linkToPage(here, PageBeingWritten);
    items->appendItem(here);
    MenuObjectItem *elsewhere = entry(QStringLiteral("Elsewhere"));
    linkToPage(elsewhere, QStringLiteral("pages/about.xml"));
    items->appendItem(elsewhere);
    MenuObjectItem *anchor = entry(QStringLiteral("Anchor here"));
    linkToPage(anchor, PageBeingWritten, QStringLiteral("intro"));
    items->appendItem(anchor);
    MenuObjectItem *child = entry(QStringLiteral("Child here"));
    linkToPage(child, PageBeingWritten);
    MenuObjectItem *sub = entry(QStringLiteral("Sub here"));
    linkToPage(sub, PageBeingWritten);
    items->appendItem(entry(QStringLiteral("Drop"), {child, entry(QStringLiteral("Group"), {sub})}));

    // Site generation and an editor screen have to agree on the active entry.
    for (const int screen : {-1, 2}) {
        const QString html = write(&menu, screen).html;
        QCOMPARE(countOf(html, QStringLiteral("class=\"active\"")), 1);
        // The count alone would not tell which entry is marked, so the line holding the class is
        // picked out and its label checked.
        const QStringList lines = html.split(QLatin1Char('\n'));
        const QStringList active = lines.filter(QStringLiteral("class=\"active\""));
        QCOMPARE(active.size(), 1);
        QVERIFY2(active.first().trimmed().startsWith(QStringLiteral("<li class=\"active\"><a ")), qPrintable(active.first()));
        QVERIFY(active.first().endsWith(QStringLiteral(">Here</a></li>")));
        // A link to the page itself keeps only its anchor.
        QVERIFY(html.contains(QRegularExpression(QStringLiteral("href=\"#[^\"]*intro\""))));
        // "pages/about.xml" has become "about.html" through pageFileName.
        QVERIFY(html.contains(QStringLiteral("href=\"about.html\"")));
    }
}

void TestMenuOutput::labels_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("hasRecord");
    QTest::addColumn<bool>("logo");
    QTest::addColumn<QString>("written");

    // Characters with a meaning in HTML come out as decimal references: 60 is "<", 34 is the
    // double quote and 38 is "&".
    QTest::newRow("markup") << QStringLiteral("A<B") << true << false << QStringLiteral("A&#60;B");
    QTest::newRow("quote and ampersand") << QStringLiteral("\"R&D\"") << true << false << QStringLiteral("&#34;R&#38;D&#34;");
    // Without a logo, a label that is blank, empty or lacks a record is written as "***". With a
    // logo it is written as it stands, so two blanks stay two blanks and a missing record gives
    // empty text. labels() expects this for every item, not just the brand.
    QTest::newRow("two blanks") << QStringLiteral("  ") << true << false << QStringLiteral("***");
    QTest::newRow("two blanks with a logo") << QStringLiteral("  ") << true << true << QStringLiteral("  ");
    QTest::newRow("empty") << QString() << true << false << QStringLiteral("***");
    QTest::newRow("no record") << QString() << false << false << QStringLiteral("***");
    QTest::newRow("no record with a logo") << QString() << false << true << QString();
}

void TestMenuOutput::labels()
{
    QFETCH(QString, label);
    QFETCH(bool, hasRecord);
    QFETCH(bool, logo);
    QFETCH(QString, written);
    DataCompMenu menu;
    if (logo)
        menu.logo()->setKey(QStringLiteral("sl_images/logo.png"));
    auto makeItem = [&](const QList<MenuObjectItem *> &children = {}) {
        auto *item = new MenuObjectItem;
        // The record is stored under "EN" while the page is written for "en", so the rows with a
        // visible label also require the language to be matched regardless of case.
        if (hasRecord)
            static_cast<LocalizedMenuItemData *>(item->getLangData(QStringLiteral("EN"), true))->setLabel(label);
        // Another language's label is never taken.
        static_cast<LocalizedMenuItemData *>(item->getLangData(QStringLiteral("fr"), true))->setLabel(QStringLiteral("autre"));
        for (MenuObjectItem *child : children)
            item->appendItem(child);
        return item;
    };
    MenuObject *items = menu.menuData();
    items->appendItem(makeItem());
    items->appendItem(makeItem());
    // The third item is a drop-down holding a plain entry and a group with one entry, so the same
    // label passes through each place where the menu writes one.
    items->appendItem(makeItem({makeItem(), makeItem({makeItem()})}));
    const QString html = write(&menu, -1).html;
    // The four checks look in turn at the brand, a linked entry, the drop-down's toggle and the
    // group's header.
    QVERIFY(html.contains(QStringLiteral("<span >") + written + QStringLiteral("</span>")));
    QVERIFY(html.contains(QStringLiteral(" >") + written + QStringLiteral("</a></li>")));
    QVERIFY(html.contains(QStringLiteral("aria-expanded=\"false\">") + written + QStringLiteral(" <span class=\"caret\"></span></a>")));
    QVERIFY(html.contains(QStringLiteral("<li class=\"dropdown-header\">") + written + QStringLiteral("</li>")));
    // The three links are the second bar item, the entry in the drop-down and the entry in its
    // group. The brand, toggle and header use other markup and are not counted.
    QCOMPARE(countOf(html, QStringLiteral(" >") + written + QStringLiteral("</a></li>")), 3);
    QVERIFY(!html.contains(QStringLiteral("autre")));
}

void TestMenuOutput::hostileValuesStayInPlace()
{
    SL_REQUIRE_PROGRAM(xmllint, "xmllint");
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const QString folder = scratch.filePath(QStringLiteral("site"));
    // placeLayout saves into the project, so the test works on a copy and the fixture stays
    // unchanged.
    QVERIFY(copyTree(TestSupport::fixturesDir(QStringLiteral("src")) + QStringLiteral("site_project"), folder));
    // The logo exists, so that the run publishes it under its own name.
    QImage logo(4, 2, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    // The file is named a" onerror="x().png. Written unescaped into src, the first quote would end
    // the attribute and the rest would become a new one.
    QVERIFY(logo.save(folder + QStringLiteral("/resources/a\" onerror=\"x().png"), "PNG"));
    Project project;
    QVERIFY(project.openProject(folder, true));
    // The layout is replaced before the page units are queued below, so the published pages
    // contain this menu.
    QVERIFY(placeLayout(&project, QStringLiteral("pages/home.xml"), QStringLiteral("page_hostile_menu.xml")));

    SynchronizationContext context(&project);
    context.setMode(SynchronizationContext::PublicationMode);
    // The local settings name the target folder, so they are made before rootPath() is used to
    // create it and, later, to read the pages.
    context.setLocalPublicationSettings(true, scratch.filePath(QStringLiteral("published/")));
    QDir().mkpath(context.rootPath());
    context.logger()->load(context.logFilePath());
    addPageUnits(context);
    QVERIFY(writeQueue(context) > 0);

    // The exact count keeps the loop below from passing without having looked at a page.
    const QStringList pages = QDir(context.rootPath()).entryList({QStringLiteral("index*.html")}, QDir::Files);
    QCOMPARE(pages.size(), 2);
    for (const QString &name : pages) {
        const QString page = context.rootPath() + name;
        // Runs an XPath expression through xmllint's HTML parser, so the checks see elements and
        // attributes as parsed, not raw text. The result is text even for count(), hence the
        // comparisons with "1" and "0".
        const auto query = [&](const QString &xpath) {
            const TestSupport::ProcessResult result =
                TestSupport::run(xmllint, {QStringLiteral("--html"), QStringLiteral("--xpath"), xpath, page});
            return QString::fromUtf8(result.out).trimmed();
        };
        const QString logo = QStringLiteral("//img[contains(@class,'sl-brand-logo')]");
        // One logo image, no image with an onerror attribute and the full file name inside src
        // together show that the quotes stayed within the attribute's value.
        QCOMPARE(query(QStringLiteral("count(%1)").arg(logo)), QStringLiteral("1"));
        QCOMPARE(query(QStringLiteral("count(//img[@onerror])")), QStringLiteral("0"));
        QVERIFY2(query(QStringLiteral("string(%1/@src)").arg(logo)).contains(QStringLiteral("a\" onerror=\"x().png")),
                 qPrintable(query(QStringLiteral("string(%1/@src)").arg(logo))));
        QCOMPARE(query(QStringLiteral("count(//script[contains(., 'x()')])")), QStringLiteral("0"));

        // The menu's rules reach the page's style sheet: the family is one declaration of rule 5,
        // a string that holds what would have ended it.
        const QString sheet = query(QStringLiteral("string(//link[contains(@href,'sl_css/')]/@href)"));
        QVERIFY(!sheet.isEmpty());
        // Rules may stand in the page or in the linked sheet, so both are joined. The part from
        // "?" on is cut from the link to leave a file name.
        const QString css = query(QStringLiteral("string(//style)"))
                            + QString::fromUtf8(TestSupport::readFile(context.rootPath() + sheet.section(QLatin1Char('?'), 0, 0)));
        QVERIFY2(!css.contains(QStringLiteral("<")), qPrintable(css));
        // This is the family Arial;}</style><script>x()</script> as a CSS string. Each special
        // character is a backslash and its hex code, such as \3b for the semicolon, and the blank
        // after the code ends the escape and is not part of the text.
        const QString family = QStringLiteral("font-family:'Arial\\3b \\7d \\3c \\2f style\\3e \\3c script\\3e x()\\3c \\2f script\\3e ';");
        // The two groups catch the declarations before and after the family. They exclude braces
        // and single quotes, so a match can't reach beyond one rule.
        const QRegularExpression rule5(QStringLiteral("\\.navbar-brand,[^{}]*\\{([^{}']*)") + QRegularExpression::escape(family)
                                       + QStringLiteral("([^{}']*)\\}"));
        const QRegularExpressionMatch match = rule5.match(css);
        QVERIFY2(match.hasMatch(), qPrintable(css));
        // With the family taken out, the rest of the rule must hold no second font-family and
        // still exactly one 14px size, so the neighbouring declarations are intact.
        const QStringList declarations =
            (match.captured(1) + match.captured(2)).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        QVERIFY(declarations.filter(QStringLiteral("font-family")).isEmpty());
        QVERIFY(declarations.filter(QStringLiteral("font-size:14px")).size() == 1);
    }
}

void TestMenuOutput::hostileElementIdStaysInPlace()
{
    DataCompMenu menu;
    fillSmallMenu(&menu);
    // The id holds a character to end a quoted attribute, an attribute selector, a rule and a
    // style element.
    setElementId(&menu, QStringLiteral("a\"]{}</style><script>x()</script>"));
    const Written out = write(&menu, -1);
    QVERIFY(!out.css.contains(QLatin1Char('<')));
    QVERIFY(!out.css.contains(QLatin1Char('"')));
    // Eleven rules, each opened once and closed once.
    QCOMPARE(countOf(out.css, QStringLiteral("{")), 11);
    // Eleven is the count of the "neither" row in optionalRules. A brace of the id written
    // unescaped would raise it.
    QCOMPARE(countOf(out.css, QStringLiteral("}")), 11);
    // The same id needs two encodings. In the selector the quote, brackets, braces, slash and
    // angle brackets become CSS escapes; in the HTML below only the quote and angle brackets
    // become references, and "]{}" stays as it is.
    QVERIFY(out.css.startsWith(QStringLiteral("[id^=sl-compmenu-a\\22 \\5d \\7b \\7d \\3c \\2f style\\3e ")));
    QVERIFY(!out.html.contains(QStringLiteral("<script")));
    QVERIFY(out.html.startsWith(QStringLiteral("<div id=\"sl-compmenu-a&#34;]{}&#60;/style&#62;&#60;script&#62;")));
    // The id is used again, behind a prefix, as the target of the collapse button, and has to be
    // escaped there too.
    QVERIFY(out.html.contains(QStringLiteral("data-target=\"#sl-collapse-sl-compmenu-a&#34;]{}&#60;")));
}

// Supplies main() and runs the slots. The include after it is needed because a class with Q_OBJECT
// is declared in a .cpp file, so its moc output has to be compiled along with it.
QTEST_MAIN(TestMenuOutput)
#include "tst_menuoutput.moc"
