/*
 * Publishes or previews small sites made from a fixture project and has headless Chromium report
 * what it read from them. Each test prepares a project folder, places a text on the home page,
 * runs a site pass and looks for the generated page that holds the text. A script spliced into a
 * copy of that page writes its findings into an attribute of the body, which the test picks out of
 * the dumped DOM. The tests share one Project instance, so each site's project is closed before
 * the next is opened, and they share a scratch directory in which every site has its own folder.
 */
#include "CssFamilyReader.h"
#include "src/Components/Text/DataCompText.h"
#include "src/Components/Text/HTMLToolBox.h"
#include "src/Core/Entities/EntityLink.h"
#include "src/Core/Entities/EntityRefImageTexted.h"
#include "src/Core/Entities/EntityUrl_www.h"
#include "src/Core/WebFonts/WebFont.h"
#include "src/Core/Page/Page.h"
#include "src/Core/Styles/TextStyle.h"
#include "src/Core/Styles/TextStyleManager.h"
#include "src/Core/WebFonts/WebFontManager.h"
#include "src/Elements/DataContainer.h"
#include "src/Elements/DataPageLayout.h"
#include "src/Elements/DataRow.h"
#include "src/Elements/Localized/LocalizedDataText.h"
#include "SynchroTestDriver.h"
#include "testsupport/ChromiumPeer.h"
#include "testsupport/PhpPeer.h"
#include "testsupport/TestSupport.h"
#include "zarncommon/Application/ApplicationUtils.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

using namespace SynchroTestDriver;

namespace {

// Written into the page before it is loaded: the paragraph's computed font lands in the DOM.
const char probeScript[] =
    "<script>window.addEventListener('load',function(){var p=document.querySelector('p.%1');"
    "var s=getComputedStyle(p);document.body.setAttribute('data-probe',s.fontSize+'|'+s.fontFamily);"
    "var n=0;for(var i=0;i<document.styleSheets.length;i++){try{n+=document.styleSheets[i].cssRules.length>0?1:0;}"
    "catch(e){}}document.body.setAttribute('data-sheets',String(n));});</script>";

// The home page of the project gets one container, one row and a text in each language.
bool addTextToHome(Project *project, const QString &html)
{
    Page home;
    if (!home.openByKey(project, QStringLiteral("pages/home.xml")))
        return false;
    // The layout is composed apart from the page and handed over as a string below, so the page
    // ends up with its own objects and none of these.
    DataPageLayout built;
    auto *container = new DataContainer;
    built.containerList().append(container);
    // Adding to the list and setting the parent are separate steps here, for the container as for
    // the text further down.
    container->setParentGeneric(&built);
    DataRow *row = container->addRow();
    auto *text = new DataCompText;
    // Each language of the project has its own record, and all get the same HTML, so the text can
    // be found whichever language's page is read first.
    for (const QString &lang : project->langs()) {
        auto *record = qobject_cast<LocalizedDataText *>(text->getOrCreateLangData(lang, true));
        record->setHtml(html);
    }
    row->elementList().append(text);
    text->setParentGeneric(row);
    home.layout()->fromString(built.toString());
    // The objects just read from the string get their parents here, before the page is saved.
    home.layout()->updateChildrenParent(true);
    if (!home.save(project))
        return false;
    // Done after the save, so that the site pass that follows does not work from a snapshot older
    // than the new text.
    project->clearSnapshotCache();
    return true;
}

// Written into a generated page: every sheet with its count of rules read, every rule's
// font-family as the browser parsed it (inside @media too), the families of the spans.
const char sheetProbeScript[] =
    "<script>window.addEventListener('load',function(){var out={sheets:[],rules:[],spans:[]};"
    "function walk(rules){for(var j=0;j<rules.length;j++){var r=rules[j];"
    "if(r.cssRules&&!r.selectorText)walk(r.cssRules);"
    "if(r.style&&r.selectorText&&r.style.fontFamily)out.rules.push([r.selectorText,r.style.fontFamily]);}}"
    "for(var i=0;i<document.styleSheets.length;i++){var s=document.styleSheets[i];var n=-1;"
    "try{n=s.cssRules.length;walk(s.cssRules);}catch(e){}"
    "out.sheets.push((s.href||'inline').replace(/\\?.*$/,'')+' '+n);}"
    "var spans=document.querySelectorAll('span[style]');"
    "for(var k=0;k<spans.length;k++)out.spans.push(spans[k].style.fontFamily);"
    "document.body.setAttribute('data-sheets',btoa(unescape(encodeURIComponent(JSON.stringify(out)))));});"
    "</script>";

// Written into a generated page: the pictures and links of its texts as the browser read them.
const char textProbeScript[] =
    "<script>window.addEventListener('load',function(){var out={images:[],links:[]};"
    "var images=document.querySelectorAll('.sl-comptext img');"
    "for(var i=0;i<images.length;i++){var m=images[i];out.images.push([m.getAttribute('title'),"
    "m.getAttribute('alt'),m.getAttribute('width'),m.getAttribute('height'),String(m.naturalWidth)]);}"
    "var links=document.querySelectorAll('.sl-comptext a');"
    "for(var j=0;j<links.length;j++){var a=links[j];out.links.push([a.getAttribute('href'),"
    "a.getAttribute('title'),a.textContent]);}"
    "document.body.setAttribute('data-text',btoa(unescape(encodeURIComponent(JSON.stringify(out)))));});"
    "</script>";

// An attribute value as the editor's library writes it: a backtick as a number too.
QString editorEscaped(const QString &text)
{
    // The backtick is replaced last: the other way round, the ampersand of "&#96;" would itself be
    // escaped. "a `code` title" becomes "a &#96;code&#96; title".
    return text.toHtmlEscaped().replace(QLatin1Char('`'), QStringLiteral("&#96;"));
}

// The href is only "#"; the real target travels as encoded XML in data-sl-link, and the published
// address has to come from there. The label goes in unescaped, so it must already be valid HTML.
QString editorLinkTag(const QString &url, const QString &title, const QString &label)
{
    EntityLink link;
    link.setType(EntityLink::UrlLink);
    auto *target = new EntityUrl_www;
    target->setKey(url);
    link.setTarget(target);
    // The arguments go in with one call, which fills all places in a single pass, so a "%2" inside
    // a title would stay as typed.
    return QStringLiteral("<a href=\"#\" title=\"%1\" data-sl-link=\"%2\">%3</a>")
        .arg(editorEscaped(title), HTMLToolBox::base64Xml(&link), label);
}

// The alt is left empty although the published picture is checked to carry the title there. The
// key in the encoded XML identifies the picture, and the size is given both in that XML and in the
// attributes.
QString editorImageTag(const QString &key, const QSize &size, const QString &title)
{
    EntityRefImageTexted image;
    image.setKey(key);
    image.transformation().setFixedSize(size);
    return QStringLiteral("<img title=\"%1\" src=\"file:///r/%2\" alt=\"\" width=\"%3\" height=\"%4\" "
                          "data-sl-image=\"%5\" data-sl-percent-mode=\"false\" />")
        .arg(editorEscaped(title), key, QString::number(size.width()), QString::number(size.height()),
             HTMLToolBox::base64Xml(&image));
}

} // namespace

// A generated page with a text in the project's "Title" style, in headless Chromium.
class TestTextChromium : public QObject
{
    Q_OBJECT

private slots:
    void titleParagraphTakesItsStyle();
    void fontNamesKeepEverySheetWhole_data();
    void fontNamesKeepEverySheetWhole();
    void typedPlaceholdersArePublishedAsTyped_data();
    void typedPlaceholdersArePublishedAsTyped();

private:
    struct SiteProbe
    {
        // One entry per sheet: its address without the query, or "inline", then a blank and its
        // number of rules, or -1 if the browser would not let the rules be read.
        QStringList sheets;
        // Selector and font-family of every rule that sets one.
        QList<QPair<QString, QString>> rules;
        // The font-family of each span with a style attribute, as the browser parsed it, in
        // document order.
        QStringList spans;
        QString styleId;
    };
    // A site whose font list, read from its file, holds the web font name, used by the first
    // style, a text span, a menu, both kinds of button and a form; published into a folder
    // and read by Chromium over HTTP.
    bool probeSite(const QString &name, SiteProbe *probe);

    // The sheets of a site with a plain font name, the measure for every other name. QtTest runs
    // all data rows on one object, so the list is built once and kept.
    QStringList mCleanSheets;
    QTemporaryDir mScratch;
    ChromiumPeer mChromium;
};

void TestTextChromium::titleParagraphTakesItsStyle()
{
    // Moves the standard paths to Qt's test locations, so the user's own settings are left alone.
    // It has to come before the project is opened.
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(mScratch.isValid());
    QString why;
    QVERIFY2(mChromium.isAvailable(&why), qPrintable(why));
    SL_REQUIRE_PROGRAM(convert, "convert");
    const QString webResources = ApplicationUtils::pathDatas() + QStringLiteral("web_resources");

    const QString folder = mScratch.filePath(QStringLiteral("site"));
    QVERIFY(prepareSiteProject(TestSupport::fixturesDir(QStringLiteral("src")) + QStringLiteral("site_project"),
                               folder, convert));
    // The open project: the text keeps only the styles its project knows.
    Project *project = Project::instance();
    QVERIFY(project->openProject(folder, false));
    // The preview root lives under the settings' generation folder: start from none.
    const QString synchro = project->path(Project::SynchroFolder);
    // An empty path would make QDir mean the current directory, and the next line would then
    // delete that.
    QVERIFY(!synchro.isEmpty());
    QVERIFY(QDir(synchro).removeRecursively());
    TextStyleManager *styles = TextStyleManager::instance();
    QVERIFY(styles->save());
    QVERIFY(WebFontManager::instance()->save());
    // value(0) gives a null pointer for an empty list, which the check below reports, where at(0)
    // would assert.
    const TextStyle *title = styles->styles().value(0);
    QVERIFY(title);
    // Ties the fixture to the check on the browser's answer: size "30" here has to come out as
    // "30px" there.
    QCOMPARE(title->fontSize(), QStringLiteral("30"));
    const QString titleId = title->styleId();
    QVERIFY(addTextToHome(project, QStringLiteral("<p class=\"%1\">A title</p>").arg(titleId)));

    SynchronizationContext context(project);
    context.setMode(SynchronizationContext::PreviewMode);
    QVERIFY(runSitePass(context, webResources) > 0);
    const QString root = context.rootPath();
    const QStringList pages = QDir(root).entryList({QStringLiteral("index.html"), QStringLiteral("*.html")},
                                                   QDir::Files, QDir::Name);
    QVERIFY(!pages.isEmpty());
    QString page;
    QString html;
    // The variable page is set only on a match. After a fruitless loop html still holds the last
    // page read, so the name is what tells whether the text was found.
    for (const QString &name : pages) {
        html = QString::fromUtf8(TestSupport::readFile(root + name));
        if (html.contains(QStringLiteral("A title"))) {
            page = name;
            break;
        }
    }
    QVERIFY2(!page.isEmpty(), "no generated page holds the text");
    QVERIFY(html.contains(QStringLiteral("sl_style_global.css")));
    QVERIFY(html.contains(QStringLiteral("sl_webfont_global.css")));
    QVERIFY(html.contains(QStringLiteral("class=\"sl-comptext clearfix\"")));

    html.replace(QStringLiteral("</body>"), QString::fromLatin1(probeScript).arg(titleId) + QStringLiteral("</body>"));
    // The copy lies beside the original, so its relative links to the style sheets still lead to
    // the same files.
    const QString probed = root + QStringLiteral("probe_") + page;
    QVERIFY(TestSupport::writeFile(probed, html.toUtf8()));
    const TestSupport::ProcessResult result =
        mChromium.dumpDom(QUrl::fromLocalFile(probed).toString(), QSize(1200, 900), 3000);
    QVERIFY2(result.started && result.exitCode == 0, result.err.constData());
    const QString dom = QString::fromUtf8(result.out);
    static const QRegularExpression probe(QStringLiteral("data-probe=\"([^\"]*)\""));
    // Quotes inside an attribute are dumped as entities, so the pattern can stop at the first real
    // quote. A value such as 30px|&quot;Open Sans&quot; is turned back here. Without the attribute
    // the result is empty and the next check fails.
    const QString computed = probe.match(dom).captured(1).replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    QVERIFY2(computed.startsWith(QStringLiteral("30px|")), qPrintable(computed));
    QVERIFY2(computed.contains(QStringLiteral("Open Sans")) && computed.contains(QStringLiteral("Arial")),
             qPrintable(computed));

    // Both sheets are there, relative to the page.
    static const QRegularExpression sheet(QStringLiteral("href=\"([^\"]*sl_(?:style|webfont)_global\\.css)[^\"]*\""));
    // The capture ends at ".css" and leaves out anything after it, such as a query, so that it can
    // be looked up as a file.
    auto it = sheet.globalMatch(html);
    int found = 0;
    while (it.hasNext()) {
        const QString href = it.next().captured(1);
        // The address is appended to the site's root, so this holds only for a link that is
        // relative to the page.
        QVERIFY2(QFileInfo::exists(root + QUrl(href).path()), qPrintable(href));
        ++found;
    }
    QCOMPARE(found, 2);
    QDir(synchro).removeRecursively();
    project->closeProject();
}

// Writes the font and the style to their files, reopens the project so that both are read back,
// then publishes, serves and probes the page. The first failed step logs a warning and returns
// false; the probe may then be partly filled, so callers use it only on true.
bool TestTextChromium::probeSite(const QString &name, SiteProbe *probe)
{
    // QtTest's checks return without a value and so cannot be used in a function that returns
    // bool; this logs the reason and gives the false to return.
    const auto fail = [](const char *what) {
        qWarning("%s", what);
        return false;
    };
    const QString convert = TestSupport::findProgram(QStringLiteral("convert"));
    const QString webResources = ApplicationUtils::pathDatas() + QStringLiteral("web_resources");
    // The scratch directory outlives a call, so sites are numbered: "fonts1", "fonts2" and so on,
    // each published into a sibling such as "fonts1-published/".
    static int sites = 0;
    const QString folder = mScratch.filePath(QStringLiteral("fonts%1").arg(++sites));
    if (!prepareSiteProject(TestSupport::fixturesDir(QStringLiteral("src")) + QStringLiteral("site_project"), folder,
                            convert))
        return fail("site project not copied");
    Project *project = Project::instance();
    if (!project->openProject(folder, false))
        return fail("project not opened");
    auto *font = new WebFont;
    font->setName(name);
    WebFontManager::instance()->addFont(font);
    TextStyle *style = TextStyleManager::instance()->styles().value(0);
    if (!style || !WebFontManager::instance()->save())
        return fail("font list not written");
    style->setFont(name, 1);
    probe->styleId = style->styleId();
    if (!TextStyleManager::instance()->save())
        return fail("styles not written");
    // Taken while the project is open; the font pointer is not used after the project is closed.
    const QString family = font->cssFontFamily();
    project->closeProject();

    // Everything below reads the font list and the styles from their files.
    if (!project->openProject(folder, false))
        return fail("project not opened again");
    Page home;
    QString layout = QString::fromUtf8(TestSupport::readFile(TestSupport::fixturesDir(QStringLiteral("src"))
                                                             + QStringLiteral("textchromium/layout_font_uses.xml")));
    // The family goes into XML, where an apostrophe may end an attribute, and toHtmlEscaped()
    // leaves it alone. It is replaced second, so the ampersand of "&apos;" is not escaped again:
    // "Zzq'Zzq" becomes "Zzq&apos;Zzq".
    layout.replace(QStringLiteral("$FAMILY$"), family.toHtmlEscaped().replace(QLatin1Char('\''), QStringLiteral("&apos;")));
    if (!home.openByKey(project, QStringLiteral("pages/home.xml")) || !home.layout()->fromString(layout, QStringLiteral("PAGE")))
        return fail("layout not placed");
    home.layout()->updateChildrenParent(true);
    // The text as the editor hands it over: a paragraph in the style and a span in the font.
    const QString spanFamily = WebFontManager::instance()->editorFontFamilies().constLast();
    const QString html = QStringLiteral("<p class=\"%1\">Styled</p><p><span style=\"font-family: %2;\">Spanned</span></p>")
                             .arg(probe->styleId, spanFamily.toHtmlEscaped());
    // The layout also holds the other users of the font; only its text components get the HTML, in
    // every language.
    for (DataComponent *component : home.components()) {
        if (!qobject_cast<DataCompText *>(component))
            continue;
        for (const QString &lang : project->langs())
            qobject_cast<LocalizedDataText *>(component->getOrCreateLangData(lang, true))->setHtml(html);
    }
    if (!home.save(project))
        return fail("home page not written");
    project->clearSnapshotCache();

    SynchronizationContext context(project);
    context.setMode(SynchronizationContext::PublicationMode);
    context.setLocalPublicationSettings(true, folder + QStringLiteral("-published/"));
    if (runSitePass(context, webResources) <= 0)
        return fail("nothing generated");
    // Copied out before the project is closed, since the context was made for the open project.
    const QString root = context.rootPath();
    project->closeProject();

    QString page;
    QString text;
    for (const QString &each : QDir(root).entryList({QStringLiteral("*.html"), QStringLiteral("*.php")}, QDir::Files)) {
        text = QString::fromUtf8(TestSupport::readFile(root + each));
        if (text.contains(QStringLiteral("Spanned"))) {
            page = each;
            break;
        }
    }
    if (page.isEmpty())
        return fail("no page holds the text");
    text.replace(QStringLiteral("</body>"), QString::fromLatin1(sheetProbeScript) + QStringLiteral("</body>"));
    // The prefix goes in front so that the extension stays and a .php page is still run as PHP by
    // the server.
    const QString probed = QStringLiteral("probe_") + page;
    if (!TestSupport::writeFile(root + probed, text.toUtf8()))
        return fail("probe not written");
    // Chromium refuses to show a page the rules of sheets loaded from file addresses, which would
    // make every linked sheet count as -1. Over HTTP, page and sheets share one origin.
    PhpPeer server;
    QString why;
    if (!server.start(root, &why))
        return fail(qPrintable(why));
    const TestSupport::ProcessResult result = mChromium.dumpDom(server.url(probed), QSize(1200, 900), 3000);
    if (!result.started || result.exitCode != 0)
        return fail(result.err.constData());
    static const QRegularExpression attribute(QStringLiteral("data-sheets=\"([^\"]*)\""));
    // Base64 contains no quotes or entities, so the pattern can take the whole value as it is. The
    // script encodes to UTF-8 first, because btoa() accepts no character above U+00FF, such as the
    // ideographic space in one of the names.
    const QByteArray json = QByteArray::fromBase64(attribute.match(QString::fromUtf8(result.out)).captured(1).toLatin1());
    const QJsonObject out = QJsonDocument::fromJson(json).object();
    // A missing attribute decodes to nothing and gives an empty object. A script that ran always
    // writes its three lists, even if they are empty.
    if (out.isEmpty())
        return fail("the probe did not run");
    // The server's address is cut out, so that lists from two sites compare by path and rule count
    // alone.
    for (const QJsonValue sheet : out.value(QStringLiteral("sheets")).toArray())
        probe->sheets << sheet.toString().remove(QUrl(server.url()).toString());
    for (const QJsonValue rule : out.value(QStringLiteral("rules")).toArray())
        probe->rules << qMakePair(rule.toArray().at(0).toString(), rule.toArray().at(1).toString());
    for (const QJsonValue span : out.value(QStringLiteral("spans")).toArray())
        probe->spans << span.toString();
    return true;
}

void TestTextChromium::fontNamesKeepEverySheetWhole_data()
{
    QTest::addColumn<QString>("name");

    // Names that the catalogue does not know, as a pattern either: none adds an import.
    QTest::newRow("clean name") << "Clean Font";
    // One row per character, each between the same letters: "Zzq:Zzq", "Zzq;Zzq" and so on. Each
    // has a meaning in CSS, HTML or XML, the formats the name passes through.
    for (const QChar c : QStringLiteral(":;,'\"<>{}\\&"))
        QTest::addRow("holding %s", qPrintable(QString(c))) << QStringLiteral("Zzq%1Zzq").arg(c);
    // Written bare into a sheet, this would turn the rules after it into a comment, and the count
    // of rules would drop.
    QTest::newRow("comment opened") << "Zzq/*Zzq";
    QTest::newRow("comment closed") << "Zzq*/Zzq";
    // Written bare, the brace would close the rule and start one for the body, which shows as a
    // different count.
    QTest::newRow("rule added") << "Evil}body{color:red";
    // "Abc def " has 8 characters, so 25 of them make 200; trimming takes the last blank and the X
    // brings the length back to 200.
    QTest::newRow("200 characters") << QStringLiteral("Abc def ").repeated(25).trimmed() + QStringLiteral("X");
    // Blank for blank: the blank that ends an escape is not the name's, other spaces are.
    QTest::newRow("star before a blank") << "Zzq* Zzq";
    QTest::newRow("no-break space") << QStringLiteral("Zzq\u00a0Zzq");
    QTest::newRow("ideographic space") << QStringLiteral("Zzq\u3000Zzq");
}

// A font name from a font list written outside the program reaches every road that writes a
// family into CSS: every sheet keeps the rules a clean name gives, and each road's declaration
// names the font itself.
void TestTextChromium::fontNamesKeepEverySheetWhole()
{
    QFETCH(QString, name);
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(mScratch.isValid());
    QString why;
    QVERIFY2(mChromium.isAvailable(&why), qPrintable(why));
    // probeSite() looks up convert itself and serves the pages with PhpPeer, so both programs are
    // required before it is called.
    SL_REQUIRE_PROGRAM(convert, "convert");
    SL_REQUIRE_PROGRAM(php, "php");

    // Built by whichever row runs first, so a row can also be run alone. The row with the clean
    // name then compares two separate sites made from the same name.
    if (mCleanSheets.isEmpty()) {
        SiteProbe clean;
        QVERIFY(probeSite(QStringLiteral("Clean Font"), &clean));
        mCleanSheets = clean.sheets;
    }
    SiteProbe probe;
    QVERIFY(probeSite(name, &probe));
    // Each sheet read whole, no rule more, no rule less.
    QCOMPARE(probe.sheets, mCleanSheets);
    // Equal lists are not enough: a sheet unreadable in both sites would have -1 on both sides and
    // pass the comparison.
    for (const QString &sheet : probe.sheets)
        QVERIFY2(!sheet.endsWith(QStringLiteral(" -1")), qPrintable(sheet));

    // A font box stores the name bare before the rest of its list, so a comma ends it there.
    const QString boxed = name.section(QLatin1Char(','), 0, 0).trimmed();
    // For "Zzq,Zzq" the style's rule must name "Zzq,Zzq" and the other four just "Zzq"; for a name
    // without a comma both are the same.
    const QList<QPair<QString, QString>> roads = {{QLatin1Char('.') + probe.styleId, name},
                                                   {QStringLiteral("menu-a"), boxed},
                                                   {QStringLiteral("button-a"), boxed},
                                                   {QStringLiteral("button-old"), boxed},
                                                   {QStringLiteral("form-a"), boxed}};
    for (const auto &[selector, expected] : roads) {
        int found = 0;
        // A part of the selector is enough, so rules with longer or grouped selectors count too,
        // and every one of them must name the font.
        for (const auto &[ruleSelector, family] : probe.rules) {
            if (!ruleSelector.contains(selector))
                continue;
            ++found;
            QVERIFY2(firstCssFamily(family) == expected, qPrintable(ruleSelector + QStringLiteral(" { ") + family));
        }
        // The browser drops a font-family it cannot parse, and such a rule never gets into the
        // list. Without this count the loop above would pass with nothing to compare.
        QVERIFY2(found > 0, qPrintable(QStringLiteral("no font-family read for ") + selector));
    }
    // An empty list would likewise let the loop below pass unchecked.
    QVERIFY(!probe.spans.isEmpty());
    for (const QString &family : probe.spans)
        QCOMPARE(firstCssFamily(family), name);
}

void TestTextChromium::typedPlaceholdersArePublishedAsTyped_data()
{
    QTest::addColumn<QString>("pictureTitle");
    QTest::addColumn<QString>("linkTitle");

    QTest::newRow("placeholder spellings") << "[IMG]" << "[LINK]";
    QTest::newRow("backticks in a picture title") << "a `code` title" << "Go";
    // The title ends right before the quote that closes its attribute, so the tag's text reads
    // class=" at that point without having such an attribute.
    QTest::newRow("link title ending in class=") << "Cat" << "see class=";
}

// A text whose first picture and first link have the titles typed, published by a run: the
// browser reads both pictures, each loading its file, and both links, each with its target and
// the title typed.
void TestTextChromium::typedPlaceholdersArePublishedAsTyped()
{
    QFETCH(QString, pictureTitle);
    QFETCH(QString, linkTitle);
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(mScratch.isValid());
    QString why;
    QVERIFY2(mChromium.isAvailable(&why), qPrintable(why));
    SL_REQUIRE_PROGRAM(convert, "convert");
    const QString webResources = ApplicationUtils::pathDatas() + QStringLiteral("web_resources");
    // A counter apart from the one in probeSite(); the prefix "typed" keeps the folders of both
    // from meeting.
    static int sites = 0;
    const QString folder = mScratch.filePath(QStringLiteral("typed%1").arg(++sites));
    QVERIFY(prepareSiteProject(TestSupport::fixturesDir(QStringLiteral("src")) + QStringLiteral("site_project"),
                               folder, convert));
    Project *project = Project::instance();
    QVERIFY(project->openProject(folder, false));
    // Two links and two pictures, with the varied title on the first of each, so that a swap or a
    // loss shows in the second as well.
    const QString html = QStringLiteral("<p>Typed %1 and %2 %3 %4</p>")
                             .arg(editorLinkTag(QStringLiteral("https://one.example/"), linkTitle,
                                                QStringLiteral("one")),
                                  editorLinkTag(QStringLiteral("https://two.example/"), QStringLiteral("Two"),
                                                QStringLiteral("two")),
                                  editorImageTag(QStringLiteral("sl_images/photo_big.jpg"), QSize(300, 200),
                                                 pictureTitle),
                                  editorImageTag(QStringLiteral("sl_images/logo.png"), QSize(120, 60),
                                                 QStringLiteral("Logo")));
    QVERIFY(addTextToHome(project, html));

    SynchronizationContext context(project);
    context.setMode(SynchronizationContext::PublicationMode);
    context.setLocalPublicationSettings(true, folder + QStringLiteral("-published/"));
    QVERIFY(runSitePass(context, webResources) > 0);
    const QString root = context.rootPath();
    project->closeProject();
    QString page;
    QString text;
    for (const QString &each : QDir(root).entryList({QStringLiteral("*.html"), QStringLiteral("*.php")}, QDir::Files)) {
        text = QString::fromUtf8(TestSupport::readFile(root + each));
        if (text.contains(QStringLiteral("Typed "))) {
            page = each;
            break;
        }
    }
    QVERIFY2(!page.isEmpty(), "no generated page holds the text");
    text.replace(QStringLiteral("</body>"), QString::fromLatin1(textProbeScript) + QStringLiteral("</body>"));
    const QString probed = root + QStringLiteral("probe_") + page;
    QVERIFY(TestSupport::writeFile(probed, text.toUtf8()));
    // A file address is enough here: the script reads attributes, text and picture widths, and no
    // style rules.
    const TestSupport::ProcessResult result =
        mChromium.dumpDom(QUrl::fromLocalFile(probed).toString(), QSize(1200, 900), 3000);
    QVERIFY2(result.started && result.exitCode == 0, result.err.constData());
    static const QRegularExpression attribute(QStringLiteral("data-text=\"([^\"]*)\""));
    const QByteArray json = QByteArray::fromBase64(attribute.match(QString::fromUtf8(result.out)).captured(1).toLatin1());
    const QJsonObject out = QJsonDocument::fromJson(json).object();
    QVERIFY2(!out.isEmpty(), "the probe did not run");

    // Turns each inner array into one line, its cells joined by bars; an attribute the browser did
    // not find is null in the JSON and becomes an empty cell.
    const auto rows = [](const QJsonValue &list) {
        QStringList lines;
        for (const QJsonValue row : list.toArray()) {
            QStringList cells;
            for (const QJsonValue cell : row.toArray())
                cells << cell.toString();
            lines << cells.join(QLatin1Char('|'));
        }
        return lines;
    };
    const QStringList images = rows(out.value(QStringLiteral("images")));
    QCOMPARE(images.size(), 2);
    // The title stands for both title and alt, and unescaped, since the browser has already
    // decoded the entities. The line is compared only up to the width of the loaded file, which is
    // checked below.
    QVERIFY2(images.at(0).startsWith(QStringLiteral("%1|%1|300|200|").arg(pictureTitle)), qPrintable(images.at(0)));
    QVERIFY2(images.at(1).startsWith(QStringLiteral("Logo|Logo|120|60|")), qPrintable(images.at(1)));
    // Cell 4, counted from zero, is the natural width, which the browser leaves at 0 for a picture
    // it could not load. The titles must hold no bar, or the cells would shift.
    for (const QString &image : images)
        QVERIFY2(image.section(QLatin1Char('|'), 4).toInt() > 0, qPrintable(image + QStringLiteral(": no file")));
    QCOMPARE(rows(out.value(QStringLiteral("links"))),
             QStringList({QStringLiteral("https://one.example/|%1|one").arg(linkTitle),
                          QStringLiteral("https://two.example/|Two|two")}));
}

QTEST_MAIN(TestTextChromium)
#include "tst_textchromium.moc"
