/*
 * Writes a small site's home page in preview and publication mode and checks the files that come
 * out, along with the CSS writer, page units and social bar behind them. Each test starts from its
 * own project in a temporary folder, whose home page holds two probe components with known output.
 * Tests change page properties or project settings, then synchronize either one page unit through
 * writeHome or a whole site through runPass. Page changes must go through saveHome before writing,
 * because units are written from the project's snapshot; settings held by the project itself need
 * no save.
 */
#include "src/ComponentHtmlGeneration/CompHtmlWriterContext.h"
#include "src/ComponentHtmlGeneration/HTMLFormatingUtils.h"
#include "src/Components/HtmlCode/HtmlCode.h"
#include "src/Core/Entities/EntityRefImage.h"
#include "src/Core/Entities/EntitySynchronisable/EntityPage.h"
#include "src/Core/Languages/PageLocalizationProperties.h"
#include "src/Core/Page/Page.h"
#include "src/Core/Page/PageProperties.h"
#include "src/Core/Page/SnapshotElement.h"
#include "src/Core/Project/Project.h"
#include "src/Elements/BasicProperties/ComponentBorder.h"
#include "src/Elements/BasicProperties/ComponentMargin.h"
#include "src/Elements/BasicProperties/ScreenProperties.h"
#include "src/Elements/DataComponent.h"
#include "src/Elements/DataContainer.h"
#include "src/Elements/DataContainer_nr.h"
#include "src/Elements/DataPageLayout.h"
#include "src/Elements/DataRow.h"
#include "src/Elements/DataRow_nr.h"
#include "src/Elements/Localized/PageLocalizedInfos.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemComponent.h"
#include "src/FrameSocial/SocialGenericData.h"
#include "src/FrameSocial/SocialSettings.h"
#include "src/WebSynchronization/CookieBanner/CookieBannerSettings.h"
#include "src/WebSynchronization/PageSynchroContext.h"
#include "src/WebSynchronization/PublicationSettings/PublicationSettings.h"
#include "SynchroTestDriver.h"
#include "testsupport/LogCapture.h"
#include "testsupport/TestSupport.h"
#include "zarncommon/Application/CoreApplicationUtils.h"

#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

#include <memory>

using namespace SynchroTestDriver;

class ItemCompPageProbe : public ItemComponent
{
    Q_OBJECT
public:
    // Defined after DataCompPageProbe, since the two classes create each other and this one needs
    // the other's full definition to call new on it.
    DataComponent *newData() const override;
};

// A component that writes a paragraph, one plain rule and one rule with an image URL, and
// needs the form script at the end of the body.
class DataCompPageProbe : public DataComponent
{
    Q_OBJECT
public:
    ItemGeneric *newItem() override { return new ItemCompPageProbe; }
    void writeComponent(CompHtmlWriterContext *context) override
    {
        // The language in the text tells one variant from the other: underConstruction looks for
        // "probe fr" to know whether the page content was written.
        context->write(QStringLiteral("<p class=\"probe\">probe ") + context->lang() + QStringLiteral("</p>"));
        context->newLine();
        CompCSSWriter &css = context->cssWriter();
        css.setPrefix(QStringLiteral(".sl-probe"));
        // With no suffix the rule applies to the prefix itself, giving .sl-probe; the later
        // block's suffix starts with a blank and so gives the descendant selector .sl-probe .bg.
        css.beginBlock(QString());
        css.writeProperty(QStringLiteral("color"), QStringLiteral("red"));
        css.endBlock();
        css.beginBlock(QStringLiteral(" .bg"));
        // The url() decides where this rule ends up: urlRulesSplitBetweenStyleAndFile expects it
        // in the document's style element and the colour rule in the CSS file.
        css.writeProperty(QStringLiteral("background-image"), QStringLiteral("url('sl_images/logo.png')"));
        css.endBlock();
        // Both probes on the page ask for this script, which lets goldenDocuments check that it is
        // still written once.
        context->useWebResource(QStringLiteral("sl_js/sl_form.js"), WebResource::BodyEnd, WebResource::BySuffix);
    }
};
// buildProbeLayout hands the probes to the page as XML, so reading that XML has to be able to
// create this class.
MOBJECT_REGISTER(DataCompPageProbe)

DataComponent *ItemCompPageProbe::newData() const
{
    return new DataCompPageProbe;
}

namespace {

const QString homeKey = QStringLiteral("pages/home.xml");

// Container "c1", row "r1", two probes; generated ids renumbered so that output is stable.
void buildProbeLayout(Page *page)
{
    // A scratch layout: the page never holds these objects, only the ones read back from their XML
    // at the end.
    DataPageLayout built;
    auto *container = new DataContainer;
    built.containerList().append(container);
    container->setParentGeneric(&built);
    container->containerData()->setElementId(QStringLiteral("c1"));
    DataRow *row = container->addRow();
    row->rowData()->setElementId(QStringLiteral("r1"));
    for (int i = 0; i < 2; ++i) {
        auto *probe = new DataCompPageProbe;
        row->elementList().append(probe);
        probe->setParentGeneric(row);
        BlocBootstrapProperties *weights = probe->blocBootstrapProperties();
        // On screen 0 each probe takes 12 columns and so a full row; on the other three screens 6
        // + 6 = 12 puts both on one row.
        for (int screen = 0; screen < 4; ++screen)
            weights->setWeight(screen == 0 ? 12 : 6, screen);
    }
    QString xml = built.toString();
    // Shared by both tags, so no number is given twice: the sl_id values are numbered first and
    // unid_comp carries on from there.
    int next = 0;
    for (const char *key : {"sl_id", "unid_comp"}) {
        // Both %1 markers take the tag name. At least six characters are required, so a replaced
        // value such as t1 no longer matches; without that minimum the loop below would not end.
        const QRegularExpression generated(QStringLiteral("<%1>([0-9a-z-]{6,})</%1>").arg(QLatin1String(key)));
        QRegularExpressionMatch match;
        // The search starts again from the beginning after each replacement, because the shorter
        // id shifts the positions of the text behind it.
        while ((match = generated.match(xml)).hasMatch())
            xml.replace(match.capturedStart(1), match.capturedLength(1), QStringLiteral("t%1").arg(++next));
    }
    page->layout()->fromString(xml);
    // Reading the XML made new objects, so the parents set on the scratch layout above say nothing
    // about them.
    page->layout()->updateChildrenParent(true);
}

// Changes only the Page in memory. A caller that then writes the page must call saveHome first, or
// the document is made from the earlier texts.
void setInfos(Page *page, const QString &lang, const QString &title, const QString &description)
{
    auto *infos = qobject_cast<PageLocalizedInfos *>(page->localizationProperties()->getLangData(lang, true));
    infos->setTitle(title);
    infos->setDescription(description);
    // The quotes oblige the writer to escape the keywords wherever they land in an attribute.
    infos->setKeywords(QStringLiteral("a, \"b\""));
}

// Tells whether a file was replaced: one swapped for a new file under the same name gets another
// inode, while one left alone keeps its own. A file rewritten in place would go unnoticed. Returns
// 0 when stat fails, for example on a missing path.
ino_t inode(const QString &path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

} // namespace

// Component writing context, page units and page documents.
class TestPageWriter : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this once, then init and cleanup around each test function and again around
    // each row of its data, so a row never sees the project another row changed.
    void initTestCase();
    void init();
    void cleanup();

    void webResourcesFirstDeclarationWins();
    void cssBlocksKeptOncePerKey();
    void cssWriterOutput();
    void cssWriterEditorScreen();
    void replaceLangPlaceholder();

    void unitKeyAndTargets();
    void missingPageFailsTheUnit();

    // Qt Test pairs a slot with the one of the same name ending in _data, which supplies the rows
    // that QFETCH reads.
    void goldenDocuments_data();
    void goldenDocuments();
    void robots_data();
    void robots();
    void urlRulesSplitBetweenStyleAndFile();
    void projectTextsAreEscaped_data();
    void projectTextsAreEscaped();
    void protectedPage();
    void faviconDeclaresTheTypeWritten_data();
    void faviconDeclaresTheTypeWritten();
    void underConstruction();
    void socialBar();
    void socialBarShownOnlyWithEntriesAndFlag();
    void socialNetworkTable_data();
    void socialNetworkTable();

    void secondPassAndSavedPage();
    void unwritableTargetFailsUnrecorded();

private:
    Page *openHome();
    void saveHome(Page *page);
    // Writes the home page alone; its document text.
    QString writeHome(int mode, const QString &lang, bool *ok = nullptr);
    // Root for local publication. It ends with a slash so that a relative file name can be
    // appended directly.
    QString localRoot() const { return mScratch->filePath(QStringLiteral("local/")); }

    // Declared ahead of the project and the page: members are destroyed in reverse order, so both
    // are gone before the folder they use is deleted.
    std::unique_ptr<QTemporaryDir> mScratch;
    std::unique_ptr<Project> mProject;
    // Folder given to runPass as the source of web resources; init puts the probe's script there.
    QString mResources;
    QString mConvert;
    std::unique_ptr<Page> mHome;
};

void TestPageWriter::initTestCase()
{
    // Sends the standard writable locations to test folders, so a run leaves the user's own
    // settings and caches alone.
    QStandardPaths::setTestModeEnabled(true);
    // A fixed revision, so that text depending on it does not differ from one build to the next.
    CoreApplicationUtils::setApplicationRevision(QStringLiteral("0123abcde"));
    // The macro declares the variable convert. It is kept in a member because init needs it again
    // for each test.
    SL_REQUIRE_PROGRAM(convert, "convert");
    mConvert = convert;
}

// Builds the state each test starts from. The order matters: the project must be open before its
// paths and pages can be used, and the page is saved last so that its snapshot includes the layout
// and texts. A failed check leaves init at once, which is why the members may still be null in
// cleanup.
void TestPageWriter::init()
{
    mScratch = std::make_unique<QTemporaryDir>();
    const QString folder = mScratch->filePath(QStringLiteral("site"));
    QVERIFY(prepareSiteProject(TestSupport::fixturesDir(QStringLiteral("src")) + QStringLiteral("site_project"),
                               folder, mConvert));
    mResources = mScratch->filePath(QStringLiteral("web_resources"));
    QVERIFY(TestSupport::writeFile(mResources + QStringLiteral("/sl_js/sl_form.js"), "/* */"));
    mProject = std::make_unique<Project>();
    QVERIFY(mProject->openProject(folder, true));
    // Drops whatever earlier synchronization output the project folder holds, so that the first
    // pass of a test has everything to write. A folder that does not exist counts as removed.
    QVERIFY(QDir(mProject->path(Project::SynchroFolder)).removeRecursively());

    mHome.reset(new Page);
    QVERIFY(mHome->openByKey(mProject.get(), homeKey));
    buildProbeLayout(mHome.get());
    // The two languages cover different cases: French has a title with tags in it, English has no
    // title at all.
    setInfos(mHome.get(), QStringLiteral("fr"), QStringLiteral("Accueil <b>chez</b> nous"), QStringLiteral("Le site"));
    setInfos(mHome.get(), QStringLiteral("en"), QString(), QStringLiteral("The site"));
    saveHome(mHome.get());
}

// Goes from the inside out: the page, then the project, then the temporary folder, whose
// destructor deletes the files. Resetting a null pointer does nothing, so this also works after an
// init that stopped halfway.
void TestPageWriter::cleanup()
{
    mHome.reset();
    mProject.reset();
    mScratch.reset();
}

// The cache has to be cleared after saving, since writeHome asks the project for a snapshot and
// could otherwise be given the one taken before the change. A failed QVERIFY returns from this
// helper only; the calling test is marked as failed but goes on.
void TestPageWriter::saveHome(Page *page)
{
    QVERIFY(page->save(mProject.get()));
    mProject->clearSnapshotCache();
}

// Runs a single page unit with one language through its own context and reads the result back from
// disk, so the returned text is what was really written. Callers that need to prepare the context,
// as the favicon test does, have to build the unit themselves.
QString TestPageWriter::writeHome(int mode, const QString &lang, bool *ok)
{
    SynchronizationContext context(mProject.get());
    context.setMode(mode);
    // Publication goes to a folder in the scratch directory instead of a server; preview keeps the
    // root the project gives it.
    if (mode == SynchronizationContext::PublicationMode)
        context.setLocalPublicationSettings(true, localRoot());
    SnapshotElement *snapshot = mProject->getPageSnapshot(homeKey);
    // Asked for after setMode, because the file name may differ between preview and publication.
    const QString target = snapshot->htmlFilename(mProject.get(), lang, context.isPreview());
    EntityPage unit({EntityPage::Variant(target, lang)});
    unit.setPageInfo(homeKey, snapshot->htmlName());
    const bool written = unit.synchronize(&context);
    if (ok)
        *ok = written;
    return QString::fromUtf8(TestSupport::readFile(context.rootPath() + target));
}

// Besides the rule in its name, this checks the order of the list: resources come back sorted by
// file name, not in the order of declaration, so a.CSS precedes b.js although it was declared
// third.
void TestPageWriter::webResourcesFirstDeclarationWins()
{
    LogCapture log;
    CompHtmlWriterContext context(nullptr, mProject.get(), 1, QStringLiteral("fr"), homeKey);
    context.useWebResource(QStringLiteral("b.js"), WebResource::BodyEnd, WebResource::BySuffix);
    // Same file, other placement: the call must change nothing, and b.js is still expected at the
    // end of the body below.
    context.useWebResource(QStringLiteral("b.js"), WebResource::Head, WebResource::BySuffix);
    context.useWebResource(QStringLiteral("a.CSS"), WebResource::Head, WebResource::BySuffix);
    // The suffix gives no type here. The resource is still listed, but it is neither CSS nor
    // script, its tag is empty and one programming error is logged.
    context.useWebResource(QStringLiteral("font.woff"), WebResource::Head, WebResource::BySuffix);
    // The two flags come out as async and defer, in that order, in the tag checked below.
    const bool flags[2] = {true, true};
    // The suffix php says nothing about the content, so the type is given outright.
    context.useWebResource(QStringLiteral("c.php"), WebResource::BodyEnd, WebResource::JavaScript, flags);

    const QList<WebResource> used = context.usedWebResources();
    QCOMPARE(used.size(), 4);
    QCOMPARE(used.at(0).file, QStringLiteral("a.CSS"));
    QVERIFY(used.at(0).isCss());
    QCOMPARE(used.at(1).file, QStringLiteral("b.js"));
    QCOMPARE(used.at(1).placement, int(WebResource::BodyEnd));
    QCOMPARE(used.at(2).file, QStringLiteral("c.php"));
    QCOMPARE(used.at(2).tag(111), QStringLiteral("<script src=\"c.php?v=125&\" async defer ></script>"));
    QCOMPARE(used.at(3).file, QStringLiteral("font.woff"));
    QVERIFY(!used.at(3).isCss() && !used.at(3).isJs());
    QVERIFY(used.at(3).tag(111).isEmpty());
    QVERIFY(log.contains(QStringLiteral("a type must be given for font.woff"), LogProgrammingError));
    // Exactly one message: the repeated b.js, the upper-case suffix and the explicit type must all
    // pass without complaint.
    QCOMPARE(log.texts(LogProgrammingError).size(), 1);
}

// Components hand the same rules again and again: a block is kept once for its kind, text and
// order, in the order it first came.
void TestPageWriter::cssBlocksKeptOncePerKey()
{
    const auto block = [](int kind, const QString &text, int order) {
        CssBlock made;
        made.kind = kind;
        made.text = text;
        made.order = order;
        return made;
    };
    PageSynchroContext page;
    // Eight blocks go in and five stay. The third repeats the first, the seventh repeats the sixth
    // and the eighth repeats the second; another kind or another order makes the same text a new
    // block. An empty block counts like the others.
    page.addCssBlock(block(1, QStringLiteral("#b{x:1;}"), 0));
    page.addCssBlock(block(1, QStringLiteral("#a{x:1;}"), 0));
    page.addCssBlock(block(1, QStringLiteral("#b{x:1;}"), 0));
    page.addCssBlock(block(2, QStringLiteral("#b{x:1;}"), 0));
    page.addCssBlock(block(1, QStringLiteral("#b{x:1;}"), 1));
    page.addCssBlock(block(1, QString(), 0));
    page.addCssBlock(block(1, QString(), 0));
    page.addCssBlock(block(1, QStringLiteral("#a{x:1;}"), 0));

    QStringList kept;
    for (const CssBlock &each : page.cssBlocks())
        kept << QStringLiteral("%1 %2 %3").arg(each.kind).arg(each.text).arg(each.order);
    // The last entry has two blanks because its text is empty: "1", nothing, "0".
    QCOMPARE(kept, QStringList({QStringLiteral("1 #b{x:1;} 0"), QStringLiteral("1 #a{x:1;} 0"),
                                QStringLiteral("2 #b{x:1;} 0"), QStringLiteral("1 #b{x:1;} 1"),
                                QStringLiteral("1  0")}));
}

void TestPageWriter::cssWriterOutput()
{
    // The third argument is -1 for the site's own output; a number from 0 up selects one screen,
    // as in the editor.
    CompHtmlWriterContext context(nullptr, mProject.get(), -1, QStringLiteral("fr"), homeKey);
    CompCSSWriter &css = context.cssWriter();
    css.setPrefix(QStringLiteral("#c1"));
    // An empty value writes nothing, not even with the flag that adds !important.
    css.writeProperty(QStringLiteral("color"), QString(), true);
    QVERIFY(context.css.isEmpty());
    css.beginBlock(QStringLiteral(" p"));
    css.writePropertyPx(QStringLiteral("margin-top"), 4);
    css.writeProperty(QStringLiteral("color"), QStringLiteral("red"), true);
    css.endBlock();
    QCOMPARE(context.css, QStringLiteral("#c1 p{\n\tmargin-top:4px;\n\tcolor:red !important;\n}\n"));

    // A line break in a selector or a value is indented like any line written.
    CompHtmlWriterContext broken(nullptr, mProject.get(), -1, QStringLiteral("fr"), homeKey);
    // The second line of the prefix is written outside a block and gets no tab, while the second
    // line of the value is inside one: "1\n2" becomes 1, a line break, a tab and 2.
    broken.cssWriter().setPrefix(QStringLiteral("#a\n#b"));
    broken.cssWriter().beginBlock(QStringLiteral(" p"));
    broken.cssWriter().writeProperty(QStringLiteral("x"), QStringLiteral("1\n2"));
    broken.cssWriter().endBlock();
    QCOMPARE(broken.css, QStringLiteral("#a\n#b p{\n\tx:1\n\t2;\n}\n"));

    // Indentation is applied when a line's first text is written, not at the line break. So indent
    // still affects the paragraph although the break came before it, and unindent brings the
    // closing tag back to the margin.
    context.write(QStringLiteral("<div>"));
    context.newLine();
    context.indent();
    context.write(QStringLiteral("<p/>\n"));
    context.unindent();
    context.write(QStringLiteral("</div>"));
    QCOMPARE(context.html, QStringLiteral("<div>\n\t<p/>\n</div>"));
}

// Gives each screen its own border width and compares the two ways of writing: the editor gets
// plain rules for the one screen it shows, the site gets rules for every screen, told apart by
// media queries.
void TestPageWriter::cssWriterEditorScreen()
{
    mProject->screenProperties()->setLinks(false, false, false);
    ComponentBorder border;
    border.width()->setGlobal(false);
    for (int screen = 0; screen < 4; ++screen)
        border.setWidthValues(screen, {screen + 1, screen + 1, screen + 1, screen + 1});
    border.setGlobalRadiusValues({0, 0, 0, 0});
    ComponentMargin padding;
    // One value for every screen, so the editor finds 5px whichever screen it shows.
    padding.resetGlobal(5);

    CompHtmlWriterContext editor(nullptr, mProject.get(), 2, QStringLiteral("fr"), homeKey);
    editor.cssWriter().setPrefix(QStringLiteral("#e"));
    editor.cssWriter().writeBorder(&border);
    editor.cssWriter().writePadding(&padding);
    QVERIFY(editor.css.contains(QStringLiteral("#e{border-width:3px 3px 3px 3px;}")));
    QVERIFY(!editor.css.contains(QStringLiteral("@media")));
    QVERIFY(!editor.css.contains(QStringLiteral("border-width:1px")));
    QVERIFY(editor.css.contains(QStringLiteral("#e{padding:5px 5px 5px 5px;}")));

    CompHtmlWriterContext site(nullptr, mProject.get(), -1, QStringLiteral("fr"), homeKey);
    site.cssWriter().setPrefix(QStringLiteral("#e"));
    site.cssWriter().writeBorder(&border);
    // Four different widths but three media queries: the remaining screen is served by the plain
    // rules at the top.
    QCOMPARE(site.css.count(QStringLiteral("@media")), 3);
    QVERIFY(site.css.startsWith(QStringLiteral("#e{\n\tborder-style:solid;\n\tborder-color:")));
}

// The text is changed in place, and the placeholder is matched by case: {{lang}} becomes fr while
// {{LANG}} stays as it is.
void TestPageWriter::replaceLangPlaceholder()
{
    CompHtmlWriterContext context(nullptr, mProject.get(), -1, QStringLiteral("fr"), homeKey);
    QString text = QStringLiteral("page_{{lang}}.html {{LANG}}");
    context.replaceLangPlaceholder(text);
    QCOMPARE(text, QStringLiteral("page_fr.html {{LANG}}"));
}

void TestPageWriter::unitKeyAndTargets()
{
    EntityPage unit({EntityPage::Variant(QStringLiteral("index.html"), QStringLiteral("fr")),
                     EntityPage::Variant(QStringLiteral("index_en.html"), QStringLiteral("en"))});
    unit.setPageInfo(homeKey, QStringLiteral("index"));
    // The key is the page key followed by each target with its language, joined by a slash. Adding
    // or renaming a variant therefore changes the key.
    QCOMPARE(unit.key(), QStringLiteral("pages/home.xml_index.html_fr/index_en.html_en"));
    QCOMPARE(unit.version(), 191);
    // Each variant lists its document, then its style sheet. The sheet is named after the page
    // key: pages/home.xml loses its suffix, the slash becomes a dash and the language is added,
    // giving pages-home_fr.css.
    QCOMPARE(unit.targetFiles(nullptr),
             QStringList({"index.html", "sl_css/pages-home_fr.css", "index_en.html", "sl_css/pages-home_en.css"}));
    // Shop content adds one file per variant, 4 + 2 = 6, placed after that variant's style sheet
    // and hence at index 2 for French.
    unit.setHasShopContent(true);
    QCOMPARE(unit.targetFiles(nullptr).size(), 6);
    QCOMPARE(unit.targetFiles(nullptr).at(2), QStringLiteral(".shop_content_fr.php"));
    QCOMPARE(EntityPage::pageCssFileName(QStringLiteral("pages/home.xml"), QString()), QStringLiteral("sl_css/pages-home.css"));
}

void TestPageWriter::missingPageFailsTheUnit()
{
    LogCapture log;
    SynchronizationContext context(mProject.get());
    context.setMode(SynchronizationContext::PreviewMode);
    EntityPage missing({EntityPage::Variant(QStringLiteral("gone.html"), QStringLiteral("fr"))});
    missing.setPageInfo(QStringLiteral("pages/gone.xml"), QStringLiteral("gone"));
    QVERIFY(!missing.synchronize(&context));
    QVERIFY(log.contains(QStringLiteral("can't read page pages/gone.xml"), LogInfo));
    // A failed unit must not leave its page context behind in the synchronization context.
    QVERIFY(!context.pageSynchroContext());
}

void TestPageWriter::goldenDocuments_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("golden");
    // The mode is cast because the column was declared as int and Qt Test checks the type of each
    // value. Plain string literals are stored as QString.
    QTest::newRow("fr preview") << int(SynchronizationContext::PreviewMode) << "fr" << "home_fr_preview.html";
    QTest::newRow("en preview") << int(SynchronizationContext::PreviewMode) << "en" << "home_en_preview.html";
    QTest::newRow("fr publication") << int(SynchronizationContext::PublicationMode) << "fr" << "home_fr_publication.html";
    QTest::newRow("en publication") << int(SynchronizationContext::PublicationMode) << "en" << "home_en_publication.html";
}

void TestPageWriter::goldenDocuments()
{
    QFETCH(int, mode);
    QFETCH(QString, lang);
    QFETCH(QString, golden);
    bool ok = false;
    const QString document = writeHome(mode, lang, &ok);
    QVERIFY(ok);
    const QString goldenPath = TestSupport::fixturesDir(QStringLiteral("src")) + QStringLiteral("pagewriter/") + golden;
    // With the variable set, the golden file in the fixtures folder is overwritten by the current
    // output and the comparison then holds by itself. Set it only to accept an intended change,
    // and read the difference afterwards; the checks further down still apply.
    if (qEnvironmentVariableIsSet("SL_WRITE_GOLDEN"))
        QVERIFY(TestSupport::writeFile(goldenPath, document.toUtf8()));
    QCOMPARE(document, QString::fromUtf8(TestSupport::readFile(goldenPath)));
    QVERIFY(document.endsWith(QStringLiteral("</html>")));
    // The page has two probes that both need the script.
    QCOMPARE(document.count(QStringLiteral("sl_js/sl_form.js?v=125")), 1);
    const int wow = document.indexOf(QStringLiteral("sl_animate/wow.min.js"));
    const int form = document.indexOf(QStringLiteral("sl_js/sl_form.js"));
    const int validator = document.indexOf(QStringLiteral("sl_js/validator.min.js"));
    // indexOf gives -1 for a missing script, and the chain fails in that case too: wow must be
    // above 0 and each later script must come after the one before it.
    QVERIFY(wow > 0 && wow < form && form < validator);
}

void TestPageWriter::robots_data()
{
    QTest::addColumn<bool>("ignore");
    QTest::addColumn<bool>("noFollow");
    QTest::addColumn<bool>("construction");
    QTest::addColumn<QString>("robots");
    QTest::newRow("ignore and no follow") << true << true << false << "noindex, nofollow";
    QTest::newRow("ignore") << true << false << false << "noindex, follow";
    QTest::newRow("no follow") << false << true << false << "index, nofollow";
    // Construction alone keeps the page out of the index, just as ignoring does, but links are
    // still followed.
    QTest::newRow("under construction") << false << false << true << "noindex, follow";
    QTest::newRow("neither") << false << false << false << "";
}

void TestPageWriter::robots()
{
    QFETCH(bool, ignore);
    QFETCH(bool, noFollow);
    QFETCH(bool, construction);
    QFETCH(QString, robots);
    // The three properties are set on each row, false ones included, so the result does not depend
    // on what the fixture page holds.
    mHome->properties()->setIgnoreSearchEngine(ignore);
    mHome->properties()->setNoFollow(noFollow);
    mHome->properties()->setUnderConstruction(construction);
    saveHome(mHome.get());
    const QString document = writeHome(SynchronizationContext::PreviewMode, QStringLiteral("fr"));
    // With nothing to restrict, the meta element is left out altogether instead of saying "index,
    // follow".
    if (robots.isEmpty())
        QVERIFY(!document.contains(QStringLiteral("\"robots\"")));
    else
        QVERIFY(document.contains(QStringLiteral("<meta name=\"robots\" content=\"%1\"/>").arg(robots)));
}

void TestPageWriter::urlRulesSplitBetweenStyleAndFile()
{
    // Used only for its root path; writeHome makes another context of the same mode, which writes
    // to the same place.
    SynchronizationContext context(mProject.get());
    context.setMode(SynchronizationContext::PreviewMode);
    const QString document = writeHome(SynchronizationContext::PreviewMode, QStringLiteral("fr"));
    // The first call keeps what follows the first <style>, the second cuts it at the next
    // </style>, so a later style element is not looked at.
    const QString style = document.section(QStringLiteral("<style>"), 1).section(QStringLiteral("</style>"), 0, 0);
    QVERIFY(style.contains(QStringLiteral(".sl-probe .bg")));
    QVERIFY(!style.contains(QStringLiteral("color:red")));
    const QByteArray file = TestSupport::readFile(context.rootPath() + QStringLiteral("sl_css/pages-home_fr.css"));
    const QString css = QString::fromUtf8(file);
    // The document names the file by its bytes.
    QVERIFY(document.contains(QStringLiteral("href=\"")
                              + HTMLFormatingUtils::contentStampedPath(QStringLiteral("sl_css/pages-home_fr.css"), file)
                              + QStringLiteral("\"")));
    QVERIFY(css.contains(QStringLiteral("color:red")));
    QVERIFY(!css.contains(QStringLiteral("url(")));
    QVERIFY(!css.contains(QStringLiteral("sl_to_the_top")));
}

namespace {

// Returns the entry so that a test can go on to change it. Setting the type also sets the
// network's default link, so a link of one's own has to be set afterwards, as socialBar does.
SocialGenericData *addNetwork(SocialSettings *social, int code)
{
    auto *entry = new SocialGenericData;
    entry->setType(code);
    social->components().append(entry);
    return entry;
}

// Cuts the bar out of a document, closing tag included (the 5 is the length of </ul>). An empty
// result means that there is no bar.
QString sharebarOf(const QString &document)
{
    const int begin = document.indexOf(QStringLiteral("<ul class=\"sl-sharebar\""));
    const int end = document.indexOf(QStringLiteral("</ul>"), begin);
    if (begin < 0 || end < 0)
        return QString();
    return document.mid(begin, end + 5 - begin);
}

} // namespace

// Entries are added in the order 2, 9, 1, 1 but come out by code, as Facebook, Twitter and mail,
// with the second Facebook entry after them: a repeated network goes to the end. The icon set on
// the mail entry becomes an inline background image.
void TestPageWriter::socialBar()
{
    SocialSettings *social = mProject->socialSettings();
    addNetwork(social, 2);
    SocialGenericData *mail = addNetwork(social, 9);
    mail->image()->setKey(QStringLiteral("sl_images/logo.png"));
    addNetwork(social, 1);
    addNetwork(social, 1)->setLink(QStringLiteral("https://x.test/second"));
    social->setBarOnAllSite(true);
    social->setBarIconSize(32);
    social->setBarIconSpacing(5);

    const QString document = writeHome(SynchronizationContext::PublicationMode, QStringLiteral("fr"));
    const QString bar = sharebarOf(document);
    QVERIFY2(!bar.isEmpty(), qPrintable(document));
    const QString address = mProject->publicationSettings().serverSettings().publicFullAdress();
    // Builds the address expected in place of {{CURRENT_URL}}: a slash is put between address and
    // file name only if the address is not empty and does not already end with one.
    QString page = address + (address.isEmpty() || address.endsWith(QLatin1Char('/')) ? "" : "/") + "index.html";
    page = page.toHtmlEscaped();
    const QString expected =
        QStringLiteral("<ul class=\"sl-sharebar\" data-sl-size=\"32px\" data-sl-spacing=\"5px\" style=\"z-index:100;\">\n"
                       "\t\t<li class=\"facebook sl-button-sharebar\" data-sl-url=\"https://www.facebook.com/sharer/sharer.php?title=Check this out&#38;u=%1\" title=\"Facebook\">facebook</li>\n"
                       "\t\t<li class=\"twitter sl-button-sharebar\" data-sl-url=\"https://twitter.com/home?status=%1\" title=\"Twitter\">twitter</li>\n"
                       "\t\t<li style=\"background-image: url(sl_images/logo.png);\" class=\"mail sl-button-sharebar\" data-sl-url=\"mailto:?subject=Check This out&#38;body=%1\" title=\"Email\">mail</li>\n"
                       "\t\t<li class=\"facebook sl-button-sharebar\" data-sl-url=\"https://x.test/second\" title=\"Facebook\">facebook</li>\n"
                       "\t</ul>")
            .arg(page);
    QCOMPARE(bar, expected);
}

// Goes through three states on one project: flag without entries, flag with an entry, entry
// without flag. Only the second shows a bar. The settings are read from the project object, so
// nothing has to be saved in between.
void TestPageWriter::socialBarShownOnlyWithEntriesAndFlag()
{
    SocialSettings *social = mProject->socialSettings();
    social->setBarOnAllSite(true);
    QVERIFY(sharebarOf(writeHome(SynchronizationContext::PreviewMode, QStringLiteral("fr"))).isEmpty());
    addNetwork(social, 3);
    QVERIFY(!sharebarOf(writeHome(SynchronizationContext::PreviewMode, QStringLiteral("fr"))).isEmpty());
    social->setBarOnAllSite(false);
    QVERIFY(sharebarOf(writeHome(SynchronizationContext::PreviewMode, QStringLiteral("fr"))).isEmpty());
}

void TestPageWriter::socialNetworkTable_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("link");
    QTest::newRow("instagram, home page") << 3 << "Instagram" << "instagram" << "https://www.instagram.com/";
    // The link is stored with its placeholder and a bare ampersand; the replacement and the
    // escaping happen when the bar is written, as socialBar shows.
    QTest::newRow("mail") << 9 << "Email" << "mail" << "mailto:?subject=Check This out&body={{CURRENT_URL}}";
    QTest::newRow("last") << 13 << "Vimeo" << "vimeo" << "https://vimeo.com/";
    // Codes run from 1 to 13, so 0 and 14 check both edges. The expected "" also matches a null
    // QString, as Qt treats the two as equal in comparisons.
    QTest::newRow("none") << 0 << "" << "" << "";
    QTest::newRow("past the table") << 14 << "" << "" << "";
}

void TestPageWriter::socialNetworkTable()
{
    QFETCH(int, code);
    QFETCH(QString, label);
    QFETCH(QString, key);
    QFETCH(QString, link);
    QCOMPARE(SocialBaseData::networkInfo(code, SocialBaseData::NetworkLabel), label);
    QCOMPARE(SocialBaseData::networkInfo(code, SocialBaseData::NetworkKey), key);
    QCOMPARE(SocialBaseData::networkInfo(code, 1), QString());
    SocialGenericData entry;
    // Set first so that setType has something to replace: the old link must go even for a code
    // outside the table, where the new link is empty, although the code itself is kept.
    entry.setLink(QStringLiteral("old"));
    entry.setType(code);
    QCOMPARE(entry.type(), code);
    QCOMPARE(entry.link(), link);

    SocialSettings social;
    if (!key.isEmpty()) {
        // Another network comes first, so the lookup has to pass over an entry that does not
        // match. The key is searched in upper case to check that case is ignored.
        addNetwork(&social, 2);
        SocialGenericData *found = addNetwork(&social, code);
        QCOMPARE(social.findByKey(key.toUpper()), found);
    }
    QCOMPARE(social.findByKey(QStringLiteral("nothing")), nullptr);
}

void TestPageWriter::projectTextsAreEscaped_data()
{
    // Holds a quote that would end the script's string and a tag that would end the script element
    // itself.
    const QString analytics = QStringLiteral("UA-1');alert('x</script>");
    // The %3%4 would be taken for place markers if the link became part of a text later filled in
    // by QString::arg; it must come out unchanged. The quote, the tag and the line break each try
    // to leave the attribute.
    const QString link = QStringLiteral("https://x.test/?u={{CURRENT_URL}}&t=%3%4\" onmouseover=\"alert(3)\">"
                                        "<script>alert(4)</script>\nnext");
    const QString socialBar = QStringLiteral("<social_setting><components><OBJECT class=\"SocialGenericData\">"
                                             "<type val=\"2\"/><link val=\"%1\"/></OBJECT></components>"
                                             "<place_social_bar_on_all_site val=\"true\"/></social_setting>");

    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("description");
    // Added to the project record.
    QTest::addColumn<QString>("record");
    // Fragments that must each occur somewhere in the document. Several are used where the text
    // between them depends on the project, such as the page's address.
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("description meta")
        << "T" << "\"><script>alert(1)</script>" << ""
        << QStringList{"content=\"&#34;&#62;&#60;script&#62;alert(1)&#60;/script&#62;\""};
    // Tags are stripped before the rest is escaped. From the first < to the next > goes "< 2 &
    // </title>", then "<script>" goes, which leaves "1 alert(2)". The closing "</script" has no >,
    // so it is no tag and stays, with its < escaped.
    QTest::newRow("page title")
        << "1 < 2 & </title><script>alert(2)</script" << "d" << ""
        << QStringList{"<title>1 alert(2)&#60;/script</title>"};
    QTest::newRow("analytics code")
        << "T" << "d"
        << QStringLiteral("<google_analytics_code val=\"%1\"/>").arg(analytics.toHtmlEscaped())
        << QStringList{"ga('create', 'UA-1\\u0027);alert(\\u0027x\\u003c/script>', 'auto');"};
    // The link is cut in two around {{CURRENT_URL}}, whose replacement depends on the server
    // settings.
    QTest::newRow("social-bar link")
        // As the project's writer stores it: a raw line break in an attribute reads as a blank.
        << "T" << "d" << socialBar.arg(link.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("&#10;")))
        << QStringList{"data-sl-url=\"https://x.test/?u=",
                       "&#38;t=%3%4&#34; onmouseover=&#34;alert(3)&#34;&#62;&#60;script&#62;alert(4)&#60;/script&#62;"
                       "&#10;next\" title=\"Twitter\">twitter</li>"};
}

void TestPageWriter::projectTextsAreEscaped()
{
    QFETCH(QString, title);
    QFETCH(QString, description);
    QFETCH(QString, record);
    QFETCH(QStringList, expected);

    setInfos(mHome.get(), QStringLiteral("fr"), title, description);
    saveHome(mHome.get());
    // These settings are put into the project file as text, ahead of its home_page element, and
    // the project is opened again so that they pass through its own reader.
    if (!record.isEmpty()) {
        const QString folder = mProject->folder();
        QString text = QString::fromUtf8(TestSupport::readFile(folder + Project::projectFileName()));
        text.replace(QStringLiteral("<home_page"), record + QStringLiteral("\n    <home_page"));
        QVERIFY(TestSupport::writeFile(folder + Project::projectFileName(), text.toUtf8()));
        QVERIFY(mProject->openProject(folder, true));
    }

    const QString document = writeHome(SynchronizationContext::PublicationMode, QStringLiteral("fr"));
    for (const QString &fragment : expected)
        QVERIFY2(document.contains(fragment), qPrintable(fragment));

    // Each text stays inside its element or attribute: no new tag, no new attribute.
    QCOMPARE(document.count(QStringLiteral("</script>")), document.count(QStringLiteral("<script")));
    QVERIFY(!document.contains(QStringLiteral("<script>alert(")));
    // In multiline mode ^ and $ match at each line, so the title must sit on a line of its own
    // with no < or > inside it.
    const QRegularExpression titleElement(QStringLiteral("^\\t<title>[^<>]*</title>$"),
                                          QRegularExpression::MultilineOption);
    QVERIFY(titleElement.match(document).hasMatch());
    const QRegularExpression descriptionMeta(QStringLiteral("^\\t<meta name=\"description\" content=\"[^\"<>]*\"/>$"),
                                             QRegularExpression::MultilineOption);
    QVERIFY(descriptionMeta.match(document).hasMatch());
    const QRegularExpression shareEntry(QStringLiteral("<li [^\\n]*</li>"));
    // Allows exactly three attributes. A style attribute, as written for an entry with an icon,
    // would not match, and no row here sets one. Rows without a bar have no entries to go through.
    const QRegularExpression wellFormedEntry(
        QStringLiteral("^<li class=\"[a-z]+ sl-button-sharebar\" data-sl-url=\"[^\"<>\\n]*\" title=\"[^\"<>]*\">[a-z]+</li>$"));
    QRegularExpressionMatchIterator entries = shareEntry.globalMatch(document);
    while (entries.hasNext()) {
        const QString entry = entries.next().captured();
        QVERIFY2(wellFormedEntry.match(entry).hasMatch(), qPrintable(entry));
    }
}

void TestPageWriter::protectedPage()
{
    mHome->properties()->setPhpExtensionEnabled(true);
    saveHome(mHome.get());
    const QString preview = writeHome(SynchronizationContext::PreviewMode, QStringLiteral("fr"));
    QVERIFY(preview.startsWith(QStringLiteral("<!DOCTYPE html>")));
    QVERIFY(!preview.contains(QStringLiteral("<?php")));

    const QString published = writeHome(SynchronizationContext::PublicationMode, QStringLiteral("fr"));
    // Must be the very first bytes: PHP sends whatever stands before the opening tag as output
    // before the code runs.
    QVERIFY(published.startsWith(QStringLiteral("<?php")));
    QVERIFY(published.contains(QStringLiteral("hash_equals(")));
    QVERIFY(published.indexOf(QStringLiteral("?>")) < published.indexOf(QStringLiteral("<!DOCTYPE html>")));
    // Comes after the text checks, so that those do not depend on PHP being installed. The -l
    // option only parses the file and does not run it.
    SL_REQUIRE_PROGRAM(php, "php");
    const QString path = mScratch->filePath(QStringLiteral("protected.php"));
    QVERIFY(TestSupport::writeFile(path, published.toUtf8()));
    const TestSupport::ProcessResult lint = TestSupport::run(php, {QStringLiteral("-l"), path});
    QVERIFY2(lint.exitCode == 0, lint.out.constData());
}

void TestPageWriter::faviconDeclaresTheTypeWritten_data()
{
    QTest::addColumn<QString>("published");
    QTest::addColumn<QString>("type");
    QTest::newRow("png") << "sl_images/icon.png" << "image/png";
    QTest::newRow("jpeg") << "sl_images/icon.jpg" << "image/jpeg";
    // The suffix is compared without regard to case, while the path keeps its spelling in the
    // link.
    QTest::newRow("jpeg, upper case") << "sl_images/ICON.JPEG" << "image/jpeg";
    QTest::newRow("gif") << "sl_images/icon.gif" << "image/gif";
}

// The icon keeps the format of its source: a JPEG is not announced as a PNG.
void TestPageWriter::faviconDeclaresTheTypeWritten()
{
    QFETCH(QString, published);
    QFETCH(QString, type);
    // The source key and the published path differ in folder, so the link checked below can only
    // come from the path registered in the context.
    mProject->favicon()->setKey(QStringLiteral("img/") + QFileInfo(published).fileName());
    SynchronizationContext context(mProject.get());
    context.setMode(SynchronizationContext::PreviewMode);
    // Takes the place of an earlier image unit by telling the context where the icon was
    // published. It has to be the same context that the page unit uses, which is why writeHome
    // does not serve here.
    context.setPublishedImagePath(mProject->favicon()->entityKey(), published);
    SnapshotElement *snapshot = mProject->getPageSnapshot(homeKey);
    const QString target = snapshot->htmlFilename(mProject.get(), QStringLiteral("fr"), true);
    EntityPage unit({EntityPage::Variant(target, QStringLiteral("fr"))});
    unit.setPageInfo(homeKey, snapshot->htmlName());
    QVERIFY(unit.synchronize(&context));
    const QString html = QString::fromUtf8(TestSupport::readFile(context.rootPath() + target));
    const QString link = QStringLiteral("<link rel=\"shortcut icon\" type=\"%1\" href=\"%2\" />").arg(type, published);
    QVERIFY2(html.contains(link), qPrintable(html.left(3000)));
}

// The page stays visible in preview so that work on it can go on; in publication its content is
// replaced by a notice.
void TestPageWriter::underConstruction()
{
    mHome->properties()->setUnderConstruction(true);
    saveHome(mHome.get());
    const QString preview = writeHome(SynchronizationContext::PreviewMode, QStringLiteral("fr"));
    QVERIFY(preview.contains(QStringLiteral("probe fr")));
    QVERIFY(!preview.contains(QStringLiteral("*Page under construction*")));
    const QString published = writeHome(SynchronizationContext::PublicationMode, QStringLiteral("fr"));
    QVERIFY(!published.contains(QStringLiteral("probe fr")));
    QVERIFY(published.contains(QStringLiteral("<div style=\"padding:50px 100px\">")));
}

// First, for each mode, a second pass over an unchanged project must find nothing to do. Then one
// text of one page is changed, and the inodes of the published files show exactly which of them
// were replaced.
void TestPageWriter::secondPassAndSavedPage()
{
    for (const int mode : {int(SynchronizationContext::PreviewMode), int(SynchronizationContext::PublicationMode)}) {
        SynchronizationContext first(mProject.get());
        first.setMode(mode);
        first.setLocalPublicationSettings(mode == SynchronizationContext::PublicationMode, localRoot());
        QVERIFY(runPass(first, mResources, true) > 4);
        const QString root = first.rootPath();
        QVERIFY(QFileInfo::exists(root + QStringLiteral("index.html")));
        QVERIFY(QFileInfo::exists(root + QStringLiteral("index_en.html")));
        QVERIFY(QFileInfo::exists(root + QStringLiteral("sl_css/pages-about_en.css")));

        SynchronizationContext second(mProject.get());
        second.setMode(mode);
        second.setLocalPublicationSettings(mode == SynchronizationContext::PublicationMode, localRoot());
        // A new context, so what the first pass did is known only through what it left on disk.
        QCOMPARE(runPass(second, mResources, true), 0);
    }

    // Used only to learn the publication root whose files are listed next; no pass is run with it.
    SynchronizationContext probe(mProject.get());
    probe.setMode(SynchronizationContext::PublicationMode);
    probe.setLocalPublicationSettings(true, localRoot());
    const QString root = probe.rootPath();
    QStringList files;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    // Taken before the change. The later comparison goes through this same list, so it reports
    // replaced files but not newly added ones.
    QHash<QString, ino_t> before;
    for (const QString &file : files)
        before.insert(file, inode(file));

    // Only the English title and description change, yet both languages of the home page are
    // rewritten below: they are variants of a single unit, which is written as a whole. That is
    // also why the pass counts 1.
    setInfos(mHome.get(), QStringLiteral("en"), QStringLiteral("Home"), QString());
    saveHome(mHome.get());
    SynchronizationContext after(mProject.get());
    after.setMode(SynchronizationContext::PublicationMode);
    after.setLocalPublicationSettings(true, localRoot());
    QCOMPARE(runPass(after, mResources, true), 1);
    QStringList rewritten;
    for (const QString &file : files) {
        if (inode(file) != before.value(file))
            rewritten << QDir(root).relativeFilePath(file);
    }
    // The directory iterator promises no order, so the list is sorted before it is compared.
    rewritten.sort();
    QCOMPARE(rewritten, QStringList({SynchroLogger::fileName(), "index.html", "index_en.html",
                                     "sl_css/pages-home_en.css", "sl_css/pages-home_fr.css"}));
    QVERIFY(TestSupport::readFile(root + QStringLiteral("index_en.html")).contains("<title>Home</title>"));
}

void TestPageWriter::unwritableTargetFailsUnrecorded()
{
    // Tests run as root: a file where the CSS folder belongs makes the target unwritable.
    QVERIFY(TestSupport::writeFile(localRoot() + QStringLiteral("sl_css"), "not a folder"));
    // Started before the pass so that the failure it logs is caught.
    LogCapture log;
    SynchronizationContext context(mProject.get());
    context.setMode(SynchronizationContext::PublicationMode);
    context.setLocalPublicationSettings(true, localRoot());
    QCOMPARE(runPass(context, mResources, true), -1);
    QVERIFY(!log.texts(LogFailure).isEmpty());
    // Read back from disk, as the next pass would do. A failed page that stood in this record
    // would be taken for up to date and not be tried again.
    SynchroLogger written;
    written.load(context.logFilePath());
    for (EntitySynchronisable *unit : context.entities()) {
        // Other kinds of unit do not all write to the blocked folder and may well have succeeded,
        // so only page units are checked.
        if (qobject_cast<EntityPage *>(unit))
            QVERIFY2(!written.isSynchronized(unit), qPrintable(unit->key()));
    }
}

// Supplies main. The moc output is included below because the classes with Q_OBJECT are declared
// in a source file, not in a header.
QTEST_MAIN(TestPageWriter)
#include "tst_pagewriter.moc"
