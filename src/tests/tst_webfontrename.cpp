/*
 * Checks that renaming or deleting a web font reaches each place of a site that names it: the font
 * list, the text styles, the page files and the published pages and style sheets. Two tests feed
 * family lists and HTML straight to FontFamilyRenamer, and one more does so for deletion. The
 * others copy a site project into a scratch folder, put layouts that use the font into its pages,
 * make the change through WebFontManager::keepChange, then read the files back from disk. The step
 * hook lets a test stop or hinder that joint write at a chosen point, after which the project is
 * opened again and finishInterruptedChange has to settle it. Project and the managers are shared
 * instances, so one site is open at a time and cleanup closes it before the next row.
 */
#include "CssFamilyReader.h"
#include "SynchroTestDriver.h"
#include "src/Components/Button/DataCompButton.h"
#include "src/Components/Button/DataCompButtonV2.h"
#include "src/Components/Form/DataCompContactForm.h"
#include "src/Components/Menu/DataCompMenu.h"
#include "src/Components/Text/DataCompText.h"
#include "src/Core/Page/Page.h"
#include "src/Core/Project/Project.h"
#include "src/Core/Styles/TextStyle.h"
#include "src/Core/Styles/TextStyleManager.h"
#include "src/Core/WebFonts/FontFamilyRenamer.h"
#include "src/Core/WebFonts/GoogleFontRetriever/GFontInfos.h"
#include "src/Core/WebFonts/WebFont.h"
#include "src/Core/WebFonts/WebFontManager.h"
#include "src/Elements/DataPageLayout.h"
#include "src/Elements/Localized/LocalizedDataText.h"
#include "src/WebSynchronization/SynchronizationContext.h"
#include "testsupport/ReadOnlyFile.h"
#include "testsupport/TestSupport.h"
#include "zarncommon/Files/FileUtils.h"
#include "zarncommon/Text/HTMLUtils.h"

#include <QDirIterator>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <memory>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// The families that follow the font in the site's layouts. The tests search for a font name
// followed by ", " and this text, so it has to match the fixtures character for character, quotes
// and blanks included.
const QString Stack = QStringLiteral("Arial, Helvetica, 'Liberation Sans', FreeSans, sans-serif");

QString fixture(const QString &name)
{
    return QString::fromUtf8(TestSupport::readFile(TestSupport::fixturesDir(QStringLiteral("src"))
                                                   + QStringLiteral("webfontrename/") + name));
}

// Replaces the layout of a page that the opened project already has, and saves it. False when the
// page cannot be opened, the fixture is not accepted or the save fails; in the first two cases
// nothing is saved.
bool placeLayout(Project *project, const QString &key, const QString &layoutFixture)
{
    Page page;
    if (!page.openByKey(project, key) || !page.layout()->fromString(fixture(layoutFixture), QStringLiteral("PAGE")))
        return false;
    page.layout()->updateChildrenParent(true);
    return page.save(project);
}

// Every generated page and style sheet of the output, one after the other.
QString generatedText(const QString &root)
{
    QString text;
    // QDirIterator gives files in no set order, so callers may look for text in the result but
    // must not rely on which file comes first.
    QDirIterator it(root, {QStringLiteral("*.html"), QStringLiteral("*.css")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        text += QString::fromUtf8(TestSupport::readFile(it.next())) + QLatin1Char('\n');
    return text;
}

// The pages' files of the project, one after the other.
QString pageFiles(Project *project)
{
    QString text;
    // The files follow the order of allPageKeys. failedReplacementIsUndone compares two of these
    // texts whole, so the order has to be the same on both calls for unchanged pages to compare
    // equal.
    for (const QString &key : project->allPageKeys())
        text += QString::fromUtf8(TestSupport::readFile(project->keyPath(Project::ElementsFolder, key)));
    return text;
}

// What the joint write leaves beside the lists' files.
QStringList leftovers(Project *project)
{
    // The names are patterns for QDir, matched in the resources folder alone and not below it. A
    // folder that does not exist also gives an empty list, so an empty result counts only together
    // with checks that read the lists themselves.
    return QDir(project->path(Project::ResourcesFolder))
        .entryList({QStringLiteral("*.next"), QStringLiteral("*.prev"), QStringLiteral("webfonts.change")}, QDir::Files);
}

// The first family of every font-family value in the text: declarations of style sheets and
// style attributes, and the font boxes of page files.
QStringList firstFamilies(QString text)
{
    // Page files keep HTML inside XML, so quotes and brackets may stand there as entities. They
    // are turned back into characters first, because the expressions below look for the plain
    // ones.
    for (const auto &[entity, character] : {qMakePair(QStringLiteral("&quot;"), QStringLiteral("\"")),
                                            qMakePair(QStringLiteral("&apos;"), QStringLiteral("'")),
                                            qMakePair(QStringLiteral("&#39;"), QStringLiteral("'")),
                                            qMakePair(QStringLiteral("&lt;"), QStringLiteral("<")),
                                            qMakePair(QStringLiteral("&gt;"), QStringLiteral(">"))})
        text.replace(entity, character);
    // The ampersand comes last so that one level of escaping is undone, not two: "&amp;quot;"
    // becomes "&quot;" here, whereas decoding it first would let the loop turn it into a bare
    // quote.
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    // The value runs to the first semicolon, closing brace, double quote or angle bracket, which
    // covers both a style sheet rule and a style attribute. Single quotes and backslashes stay in
    // the capture, since firstCssFamily needs them to read a quoted or escaped name.
    static const QRegularExpression declaration(QStringLiteral("font-family\\s*:\\s*([^;}\"<>]*)"),
                                                QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression box(QStringLiteral("<font_family val=\"([^\"]*)\""));
    QStringList families;
    // Declarations are gathered first and font boxes after them, so the result is not in the order
    // of the text, and a family used twice is listed twice.
    for (const QRegularExpression *expression : {&declaration, &box}) {
        QRegularExpressionMatchIterator it = expression->globalMatch(text);
        while (it.hasNext())
            families << firstCssFamily(it.next().captured(1));
    }
    return families;
}

// The families of the text that are the font, or what a reader made of it (the same
// characters but for blanks), each once.
QStringList formsOf(const QString &font, const QString &text)
{
    // Leaving out the blanks lets a misread name be recognised. If "Star* Font" lost its blank on
    // the way, "Star*Font" has the same key and is listed as a second form, so a comparison with
    // the one right name fails instead of missing it.
    const auto key = [](QString name) { return name.remove(QRegularExpression(QStringLiteral("\\s"))); };
    QStringList forms;
    for (const QString &family : firstFamilies(text)) {
        // Keys are compared with their case, but the family is kept as it was read, blanks
        // included: the result shows the spelling found, not the one asked for.
        if (key(family) == key(font) && !forms.contains(family))
            forms << family;
    }
    return forms;
}

// Finds a component by its element id. The result is null when no component has the id, and also
// when the first one that has it is of another type. The tests use the result at once, so the
// layouts must hold the ids asked for, with the types asked for.
template <typename T>
T *componentOf(const Page &page, const QString &id)
{
    for (DataComponent *component : page.components()) {
        if (component->elementId() == id)
            return qobject_cast<T *>(component);
    }
    return nullptr;
}

} // namespace

// Qt Test runs each private slot as a test, once for each row of the slot with the same name and
// "_data". initTestCase runs once before them all, while cleanup runs after each row, whether it
// passed or failed.
class TestWebFontRename : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void familyList_data();
    void familyList();
    void htmlDeclarations_data();
    void htmlDeclarations();
    void deletedFontLeavesEachList_data();
    void deletedFontLeavesEachList();
    void fontNameThatCssEscapesIsFollowed_data();
    void fontNameThatCssEscapesIsFollowed();
    void renameReachesEveryPageAndTheGeneratedSite();
    void pageThatCannotBeWrittenIsNamed();
    void killedRenameIsFinishedOrUndone_data();
    void killedRenameIsFinishedOrUndone();
    void failedReplacementIsUndone_data();
    void failedReplacementIsUndone();

private:
    // The site project in a folder of its own, the font used in the home page and the footer.
    bool openSite(const QString &name);
    // The same, the font named fontName in the font list, the styles and the pages, each written
    // as the program writes a family there.
    bool openSiteWithFont(const QString &name, const QString &fontName);

    // Holds a subfolder for each copied site and each published output. It is deleted with its
    // content when the test object is destroyed, so sites stay on disk between rows and each needs
    // a name of its own.
    QTemporaryDir mScratch;
};

void TestWebFontRename::initTestCase()
{
    // Test mode moves the writable standard locations away from the user's own. It has to be on
    // before the catalog's path is asked for and the file is written.
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(mScratch.isValid());
    QVERIFY(TestSupport::writeFile(GFontInfos::downloadedCatalogPath(),
                                   TestSupport::readFile(TestSupport::fixturesDir(QStringLiteral("src"))
                                                         + QStringLiteral("webfonts_three_families.json"))));
}

// The steps are joined by &&, so the first failure ends the work and gives false. The order
// matters: the copy must exist before it is opened, and the pages are found through the opened
// project.
bool TestWebFontRename::openSite(const QString &name)
{
    const QString folder = mScratch.filePath(name);
    Project *project = Project::instance();
    return SynchroTestDriver::copyTree(TestSupport::fixturesDir(QStringLiteral("src")) + QStringLiteral("site_project"),
                                       folder)
           && project->openProject(folder, false)
           && placeLayout(project, QStringLiteral("pages/home.xml"), QStringLiteral("layout_every_font_use.xml"))
           && placeLayout(project, QStringLiteral("sub_pages/footer.xml"), QStringLiteral("layout_sub_page_menu.xml"));
}

bool TestWebFontRename::openSiteWithFont(const QString &name, const QString &fontName)
{
    const QString folder = mScratch.filePath(name);
    Project *project = Project::instance();
    if (!SynchroTestDriver::copyTree(TestSupport::fixturesDir(QStringLiteral("src")) + QStringLiteral("site_project"),
                                     folder)
        || !project->openProject(folder, false))
        return false;
    WebFontManager *fonts = WebFontManager::instance();
    WebFont *font = fonts->fontByName(QStringLiteral("Open Sans"));
    if (!font)
        return false;
    // The font is renamed here piece by piece and not through keepChange, which is what the test
    // is about to try: the list gets the name directly, the styles are told by a call, and the
    // pages are built from edited layouts.
    font->setName(fontName);
    TextStyleManager *styles = TextStyleManager::instance();
    styles->fontRenamed(QStringLiteral("Open Sans"), fontName);
    if (!fonts->save() || !styles->save())
        return false;
    // A font box stores the name bare before its list; the text editor writes the family.
    const auto place = [&](const QString &key, const QString &layoutFixture) {
        QString layout = fixture(layoutFixture);
        // The match takes in the attribute's opening quote and the comma after the name, so only a
        // box whose first family is exactly Open Sans changes. The name is escaped for the
        // attribute but not for CSS: "Star* Font" goes in as it is.
        layout.replace(QStringLiteral("val=\"Open Sans, "), QStringLiteral("val=\"") + fontName.toHtmlEscaped() + QStringLiteral(", "));
        // Here the name goes through the writer of families first and is then escaped for the
        // file, so "Open/Sans" is stored as 'Open\2f Sans' in the text while the boxes hold it
        // bare. The closing quote and comma in the match leave 'Open Sans Condensed' alone.
        layout.replace(QStringLiteral("font-family: 'Open Sans', "),
                       QStringLiteral("font-family: ") + HTMLUtils::cssFontFamilyName(fontName).toHtmlEscaped()
                           + QStringLiteral(", "));
        Page page;
        if (!page.openByKey(project, key) || !page.layout()->fromString(layout, QStringLiteral("PAGE")))
            return false;
        page.layout()->updateChildrenParent(true);
        return page.save(project);
    };
    const bool placed = place(QStringLiteral("pages/home.xml"), QStringLiteral("layout_every_font_use.xml"))
                        && place(QStringLiteral("sub_pages/footer.xml"), QStringLiteral("layout_sub_page_menu.xml"));
    project->clearSnapshotCache();
    return placed;
}

void TestWebFontRename::cleanup()
{
    // A hook may refer to local variables of the test that set it. When a check fails, that test
    // returns early and those variables are gone, so the hook is removed here before closing the
    // project or running another row could call it.
    WebFontManager::setStepHook({});
    Project::instance()->closeProject();
}

// A font box holds a family list whose first family is the font chosen.
void TestWebFontRename::familyList_data()
{
    QTest::addColumn<QString>("oldName");
    QTest::addColumn<QString>("newName");
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("expected");

    const QString openSans = QStringLiteral("Open Sans");
    QTest::newRow("as the font box offers it") << openSans << "Lobster" << "Open Sans, " + Stack << "Lobster, " + Stack;
    // The old name is recognised by what the quotes hold. The new one is written without quotes,
    // as it has no blank.
    QTest::newRow("quoted first family") << openSans << "Lobster" << "'Open Sans', " + Stack << "Lobster, " + Stack;
    QTest::newRow("double-quoted first family")
        << openSans << "Lobster" << "\"Open Sans\", Arial" << "Lobster, Arial";
    QTest::newRow("the family alone") << openSans << "Lobster" << "Open Sans" << "Lobster";
    // A font box stores names bare, so the new name gets no quotes in spite of its blank. The HTML
    // rows further down expect quotes for such a name.
    QTest::newRow("new name with a blank")
        << QStringLiteral("Lobster") << "Open Sans" << "Lobster, " + Stack << "Open Sans, " + Stack;
    // The whole first family has to be equal: a comparison of the beginning alone would turn this
    // one into "Lobster Condensed".
    QTest::newRow("a longer name that starts alike")
        << openSans << "Lobster" << "Open Sans Condensed, " + Stack << "Open Sans Condensed, " + Stack;
    // Only the first family is the font that was chosen. The same name further down the list is a
    // fallback and stays.
    QTest::newRow("the font as a fallback") << openSans << "Lobster" << "Georgia, Open Sans, serif"
                                            << "Georgia, Open Sans, serif";
    QTest::newRow("another case is another font") << openSans << "Lobster" << "open sans, Arial"
                                                   << "open sans, Arial";
    QTest::newRow("a safe font") << openSans << "Lobster" << Stack << Stack;
    QTest::newRow("same name") << openSans << "Open Sans" << "Open Sans, Arial" << "Open Sans, Arial";
    // A name with characters that could end the declaration or open a tag is refused: the list
    // comes back unchanged, as it does for an empty name.
    QTest::newRow("new name that would leave the declaration")
        << openSans << "Lobster;}<script>" << "Open Sans, Arial" << "Open Sans, Arial";
    QTest::newRow("empty new name") << openSans << "" << "Open Sans, Arial" << "Open Sans, Arial";
    // The family as the writer of families writes it: found whatever it escapes.
    QTest::newRow("escaped slash") << "Open/Sans" << "Lobster Two" << "'Open\\2f Sans', " + Stack
                                   << "Lobster Two, " + Stack;
    // In CSS one blank after a hexadecimal escape belongs to the escape. Of the two blanks here
    // the first ends \2a and the second is part of the name, which therefore reads "Star* Font"
    // and not "Star*Font".
    QTest::newRow("escaped star, then a blank of the name")
        << "Star* Font" << "Lobster Two" << "'Star\\2a  Font', Arial" << "Lobster Two, Arial";
    // Escaped, the quote inside the name does not end the quoted string. A reader that cut at it
    // would see another family and leave the list as it is.
    QTest::newRow("escaped quote") << "Lob'ster" << "Lobster Two" << "'Lob\\27 ster', Arial" << "Lobster Two, Arial";
}

void TestWebFontRename::familyList()
{
    QFETCH(QString, oldName);
    QFETCH(QString, newName);
    QFETCH(QString, family);
    QFETCH(QString, expected);
    QCOMPARE(FontFamilyRenamer(oldName, newName).renamedFamily(family), expected);
}

// The text editor writes a web font's name quoted when it holds a blank.
void TestWebFontRename::htmlDeclarations_data()
{
    QTest::addColumn<QString>("newName");
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("expected");

    // The %1 is filled with the fallback list, so the input and the expected texts below differ in
    // the first family alone.
    const QString used = QStringLiteral("<p><span style=\"font-family: 'Open Sans', %1;\">Le phare</span></p>").arg(Stack);
    QTest::newRow("a span in the font") << "Lobster" << used
                                        << QStringLiteral("<p><span style=\"font-family: Lobster, %1;\">Le phare</span></p>")
                                               .arg(Stack);
    QTest::newRow("to a name with a blank")
        << "Pacifico Script" << used
        << QStringLiteral("<p><span style=\"font-family: 'Pacifico Script', %1;\">Le phare</span></p>").arg(Stack);
    // Covers three traps at once: the property in capitals, which is matched but keeps its
    // spelling; a longer name that starts alike; and a declaration with no blank after the colon
    // and no fallback after the name.
    QTest::newRow("each declaration, other fonts kept")
        << "Lobster"
        << QStringLiteral("<span style=\"color: red; FONT-FAMILY: 'Open Sans', Arial;\">a</span>"
                          "<span style=\"font-family: 'Open Sans Condensed', Arial;\">b</span>"
                          "<b style=\"font-family:'Open Sans';\">c</b>")
        << QStringLiteral("<span style=\"color: red; FONT-FAMILY: Lobster, Arial;\">a</span>"
                          "<span style=\"font-family: 'Open Sans Condensed', Arial;\">b</span>"
                          "<b style=\"font-family:Lobster;\">c</b>");
    // The words stand between tags and not in a style attribute, so they are the visitor's text
    // and must survive letter for letter.
    QTest::newRow("words of the text are not a declaration")
        << "Lobster" << "<p>font-family: 'Open Sans', Arial; is what we use</p>"
        << "<p>font-family: 'Open Sans', Arial; is what we use</p>";
    QTest::newRow("no declaration") << "Lobster" << "<p>Open Sans</p>" << "<p>Open Sans</p>";
}

void TestWebFontRename::htmlDeclarations()
{
    QFETCH(QString, newName);
    QFETCH(QString, html);
    QFETCH(QString, expected);
    QString text = html;
    const bool changed = FontFamilyRenamer(QStringLiteral("Open Sans"), newName).renameInHtml(&text);
    QCOMPARE(text, expected);
    // The returned flag has to agree with the text: true when something was replaced, false when
    // the HTML is the same as before.
    QCOMPARE(changed, html != expected);
}

// A deleted font leaves the lists that name it first, as a font box stores them and as the
// text editor writes them: the families after it stay.
void TestWebFontRename::deletedFontLeavesEachList_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("expected");

    QTest::newRow("as a font box stores it") << "Star* Font, " + Stack << Stack;
    QTest::newRow("as the text editor writes it") << "'Star\\2a  Font', " + Stack << Stack;
    // With the font taken out nothing would be left of this list, so the whole fallback list takes
    // its place and the declaration never ends up empty.
    QTest::newRow("the font alone") << "'Star\\2a  Font'" << Stack;
}

void TestWebFontRename::deletedFontLeavesEachList()
{
    QFETCH(QString, family);
    QFETCH(QString, expected);
    // A deletion is a renamer too, one without a new name, so the same two calls serve for font
    // boxes and for HTML.
    const FontFamilyRenamer deletion = FontFamilyRenamer::deletion(QStringLiteral("Star* Font"));
    QCOMPARE(deletion.renamedFamily(family), expected);
    const QString span = QStringLiteral("<p><span style=\"font-family: %1;\">Le phare</span></p>");
    QString html = span.arg(family);
    QVERIFY(deletion.renameInHtml(&html));
    QCOMPARE(html, span.arg(expected));
}

// A font named with characters that the writer of families escapes, used by texts, menus,
// buttons and a form, is published, then renamed or deleted: every page sheet names the font
// as the list holds it, blank for blank, and no page file or published page keeps the former
// family in any form.
void TestWebFontRename::fontNameThatCssEscapesIsFollowed_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("deleted");

    QTest::newRow("slash, renamed") << "Open/Sans" << false;
    QTest::newRow("star before a blank, renamed") << "Star* Font" << false;
    QTest::newRow("quote, renamed") << "Lob'ster" << false;
    QTest::newRow("all three, renamed") << "Star* O/pen's" << false;
    QTest::newRow("all three, deleted") << "Star* O/pen's" << true;
}

void TestWebFontRename::fontNameThatCssEscapesIsFollowed()
{
    QFETCH(QString, name);
    QFETCH(bool, deleted);
    // Counts the rows over the whole run, because the function is entered anew for each one. The
    // same number names the site's folder and its output, so the first row uses "escaped1" and
    // "escaped1-published/".
    static int sites = 0;
    QVERIFY(openSiteWithFont(QStringLiteral("escaped%1").arg(++sites), name));
    Project *project = Project::instance();
    const QString output = mScratch.filePath(QStringLiteral("escaped%1-published/").arg(sites));
    // Each pass gets a context of its own but writes to the same output folder. A page that the
    // second pass failed to write again would still hold the former name there and be found.
    const auto generate = [&] {
        SynchronizationContext context(project);
        context.setMode(SynchronizationContext::PublicationMode);
        context.setLocalPublicationSettings(true, output);
        return SynchroTestDriver::runSitePass(context, TestSupport::programDataDir() + QStringLiteral("web_resources"));
    };
    // Checks the starting point: the pages use the font, and in one spelling only. Without this
    // the later checks for an empty list would also pass on a site that never used it.
    QCOMPARE(formsOf(name, pageFiles(project)), QStringList{name});
    QVERIFY(generate() > 0);
    QCOMPARE(formsOf(name, generatedText(output)), QStringList{name});

    WebFontManager *fonts = WebFontManager::instance();
    WebFont *font = fonts->fontByName(name);
    QVERIFY(font);
    // Starts with an entry that is not a page, so the comparison with an empty list below also
    // proves that keepChange resets the list it is given.
    QStringList notWritten(QStringLiteral("unset"));
    QString error;
    const QString newName = QStringLiteral("Lobster Two");
    if (deleted) {
        QVERIFY2(fonts->keepChange([fonts, font] { fonts->removeFont(font); }, &error, &notWritten), qPrintable(error));
        // The removed font is disposed of only after keepChange has returned, so the pointer held
        // by the change stays valid while the change is made.
        font->deleteLater();
    } else {
        QVERIFY2(fonts->keepChange([font, newName] { font->setName(newName); }, &error, &notWritten), qPrintable(error));
    }
    QCOMPARE(notWritten, QStringList());
    QCOMPARE(formsOf(name, pageFiles(project)), QStringList());
    QVERIFY(generate() > 0);
    const QString published = generatedText(output);
    QCOMPARE(formsOf(name, published), QStringList());
    // After a rename the new name must be there in exactly one form, blank included. After a
    // deletion it must not be there at all, since no font was put in the place of the old one.
    QCOMPARE(formsOf(newName, published), deleted ? QStringList() : QStringList{newName});
    QCOMPARE(formsOf(newName, pageFiles(project)), deleted ? QStringList() : QStringList{newName});
}

// The site's pages, a sub page among them, take the new name in every component that used the
// font, in every language; the pages are generated again and ask for the new family only.
void TestWebFontRename::renameReachesEveryPageAndTheGeneratedSite()
{
    QVERIFY(openSite(QStringLiteral("site")));
    Project *project = Project::instance();
    const QString home = QStringLiteral("pages/home.xml");
    const QString about = QStringLiteral("pages/about.xml");
    const QString footer = QStringLiteral("sub_pages/footer.xml");
    // Kept as bytes, because the page does not use the font: its file must come out identical, not
    // merely equal in meaning.
    const QByteArray aboutBefore = TestSupport::readFile(project->keyPath(Project::ElementsFolder, about));

    WebFontManager *fonts = WebFontManager::instance();
    WebFont *font = fonts->fontByName(QStringLiteral("Open Sans"));
    QVERIFY(font);
    TextStyleManager *styles = TextStyleManager::instance();
    QVERIFY(styles->save());

    const QString output = mScratch.filePath(QStringLiteral("published/"));
    const auto generate = [&] {
        SynchronizationContext context(project);
        context.setMode(SynchronizationContext::PublicationMode);
        context.setLocalPublicationSettings(true, output);
        return SynchroTestDriver::runSitePass(context, TestSupport::programDataDir() + QStringLiteral("web_resources"));
    };
    QVERIFY(generate() > 0);
    const QString before = generatedText(output);
    // Proves that the former family was published at all. Otherwise the checks after the rename,
    // which look for its absence, would hold for a site that never named it.
    QVERIFY2(before.contains(QStringLiteral("font-family:'Open Sans', ") + Stack), "the boxes' family is published");
    QVERIFY(before.contains(QStringLiteral("'Open Sans', ") + Stack));

    Page homeBefore;
    QVERIFY(homeBefore.openByKey(project, home));
    // Taken before the rename, as saving a page raises its version. The later comparison shows
    // that the home page was really saved again.
    const quint64 homeVersion = homeBefore.version();

    QSignalSpy renamed(fonts, &WebFontManager::fontRenamed);
    QStringList notWritten(QStringLiteral("unset"));
    QString error;
    QVERIFY2(fonts->keepChange([font] { font->setName(QStringLiteral("Lobster")); }, &error, &notWritten),
             qPrintable(error));
    // Asks a second manager made from the project, not the shared one whose font was just renamed
    // in memory.
    QCOMPARE(WebFontManager(project).fontNames(), QStringList{QStringLiteral("Lobster")});
    QCOMPARE(notWritten, QStringList());
    QCOMPARE(renamed.count(), 1);
    QCOMPARE(renamed.first(), (QList<QVariant>{QStringLiteral("Open Sans"), QStringLiteral("Lobster")}));
    for (const TextStyle *style : styles->styles())
        QVERIFY(style->font() != QStringLiteral("Open Sans"));

    // The saved pages, one version further; a page without the font is left as it was.
    Page page;
    QVERIFY(page.openByKey(project, home));
    QVERIFY(page.version() > homeVersion);
    const QString box = QStringLiteral("Lobster, ") + Stack;
    QCOMPARE(componentOf<DataCompMenu>(page, QStringLiteral("menu-a"))->fontFamily(), box);
    QCOMPARE(componentOf<DataCompButtonV2>(page, QStringLiteral("button-a"))->fontFamily(), box);
    QCOMPARE(componentOf<DataCompButton>(page, QStringLiteral("button-old"))->fontFamily(), box);
    QCOMPARE(componentOf<DataCompContactForm>(page, QStringLiteral("form-a"))->fontFamily(), box);
    auto *text = componentOf<DataCompText>(page, QStringLiteral("text-a"));
    // A text component holds a separate text for each language, so a rename that followed only the
    // current language would be caught here.
    for (const QString &lang : {QStringLiteral("fr"), QStringLiteral("en")}) {
        const QString html = qobject_cast<LocalizedDataText *>(text->getLangData(lang))->text();
        QVERIFY2(html.contains(QStringLiteral("font-family: Lobster, ") + Stack), qPrintable(html));
        // The closing quote and comma are part of the search: the French text keeps 'Open Sans
        // Condensed', which a search for the bare name would take for a leftover.
        QVERIFY2(!html.contains(QStringLiteral("'Open Sans',")), qPrintable(html));
    }
    const QString french = qobject_cast<LocalizedDataText *>(text->getLangData(QStringLiteral("fr")))->text();
    QVERIFY(french.contains(QStringLiteral("'Open Sans Condensed', ") + Stack));
    // This text has the declaration's words between two tags, as something to read, and the rename
    // must leave them.
    auto *other = componentOf<DataCompText>(page, QStringLiteral("text-other"));
    QVERIFY(qobject_cast<LocalizedDataText *>(other->getLangData(QStringLiteral("en")))
                ->text()
                .contains(QStringLiteral(">font-family: Open Sans<")));
    Page sub;
    QVERIFY(sub.openByKey(project, footer));
    QCOMPARE(componentOf<DataCompMenu>(sub, QStringLiteral("menu-footer"))->fontFamily(), box);
    QCOMPARE(TestSupport::readFile(project->keyPath(Project::ElementsFolder, about)), aboutBefore);

    // The next generation writes the pages again: they ask for the new family alone, and the
    // site imports it.
    QVERIFY(generate() > 0);
    const QString after = generatedText(output);
    QVERIFY(after.contains(box));
    QVERIFY(after.contains(QStringLiteral("font-family: Lobster, ") + Stack));
    QVERIFY(!after.contains(QStringLiteral("Open Sans, ") + Stack));
    QVERIFY(!after.contains(QStringLiteral("'Open Sans', ") + Stack));
    // Looks at the request that loads the font and not at the declarations: a page could name the
    // new family and still load the old one.
    QVERIFY(after.contains(QStringLiteral("family=Lobster")));
    // The search stops before the blank of the name, so the former font is found however the blank
    // is encoded in the request.
    QVERIFY(!after.contains(QStringLiteral("family=Open")));
}

// The pages that keep the former name are named, with the file and the system's reason; the
// others take the new one.
void TestWebFontRename::pageThatCannotBeWrittenIsNamed()
{
    QVERIFY(openSite(QStringLiteral("locked")));
    Project *project = Project::instance();
    const QString footer = QStringLiteral("sub_pages/footer.xml");
    // Locked before the rename and after the site has been set up, since openSite itself has to
    // save the footer.
    ReadOnlyFile locked(project->keyPath(Project::ElementsFolder, footer));
    QVERIFY2(locked.holds(), "the footer page could not be made read-only");

    WebFontManager *fonts = WebFontManager::instance();
    WebFont *font = fonts->fontByName(QStringLiteral("Open Sans"));
    QSignalSpy renamed(fonts, &WebFontManager::fontRenamed);
    QStringList notWritten;
    QHash<QString, QString> reasons;
    // The font list and the styles are written; a page is not.
    QVERIFY(fonts->keepChange([font] { font->setName(QStringLiteral("Lobster")); }, nullptr, &notWritten, &reasons));
    // keepChange has returned true all the same: a page that cannot be written does not undo the
    // rename, it is reported by its key in this list.
    QCOMPARE(notWritten, QStringList{footer});
    // The text made without a reason must be part of the page's message but not its end. Something
    // follows it then, which is where the system's own reason stands.
    const QString written = FileUtils::unwrittenFileText(project->keyPath(Project::ElementsFolder, footer), QString());
    QVERIFY2(reasons.value(footer).contains(written) && !reasons.value(footer).endsWith(written),
             qPrintable(reasons.value(footer)));
    QCOMPARE(renamed.count(), 1);
    Page home;
    QVERIFY(home.openByKey(project, QStringLiteral("pages/home.xml")));
    QCOMPARE(componentOf<DataCompMenu>(home, QStringLiteral("menu-a"))->fontFamily(), QStringLiteral("Lobster, ") + Stack);
    locked.release();
    Page sub;
    QVERIFY(sub.openByKey(project, footer));
    // The footer still holds the former name as a whole: the failed write left a readable page and
    // not a mixed one.
    QCOMPARE(componentOf<DataCompMenu>(sub, QStringLiteral("menu-footer"))->fontFamily(), QStringLiteral("Open Sans, ") + Stack);
}

void TestWebFontRename::killedRenameIsFinishedOrUndone_data()
{
    // The columns give the step at which the program is killed, which passing of that step counts,
    // whether the new name is expected afterwards, and whether the font is deleted instead of
    // renamed. Rows for a deletion do not read the third one.
    QTest::addColumn<QString>("step");
    QTest::addColumn<int>("reached");
    QTest::addColumn<bool>("renamed");
    QTest::addColumn<bool>("deletion");

    // The record decides the outcome. Killed before it is written, the change is dropped and the
    // former name stays; killed at any of the later steps, the next opening carries the change
    // through to the pages.
    QTest::newRow("documents written, no record yet") << "documents written" << 1 << false << false;
    QTest::newRow("record written") << "record written" << 1 << true << false;
    QTest::newRow("between the two replacements") << "first file replaced" << 1 << true << false;
    QTest::newRow("both files replaced") << "files replaced" << 1 << true << false;
    QTest::newRow("during the pages' follow") << "page written" << 1 << true << false;
    QTest::newRow("pages followed, record still there") << "pages followed" << 1 << true << false;
    QTest::newRow("deletion, both files replaced") << "files replaced" << 1 << true << true;
    QTest::newRow("deletion, during the pages' follow") << "page written" << 1 << true << true;
}

// The program killed at a step of a rename, then the project opened again: the font list, the
// styles and every page agree on one name of the font, and nothing of the write is left.
void TestWebFontRename::killedRenameIsFinishedOrUndone()
{
    QFETCH(QString, step);
    QFETCH(int, reached);
    QFETCH(bool, renamed);
    QFETCH(bool, deletion);

    // Turns the row's title into a folder name by making one dash of each run of other characters:
    // "documents written, no record yet" gives "killed-documents-written-no-record-yet".
    QVERIFY(openSite(QStringLiteral("killed-")
                     + QString::fromLatin1(QTest::currentDataTag()).replace(QRegularExpression(QStringLiteral("\\W+")), QStringLiteral("-"))));
    Project *project = Project::instance();
    const QString projectFolder = project->folder();
    QVERIFY(TextStyleManager::instance()->save());
    QVERIFY(pageFiles(project).contains(QStringLiteral("Open Sans, ") + Stack));

    // Text still waiting in the output buffers would be copied into the child, which might print
    // it a second time.
    std::fflush(nullptr);
    // The child gets a copy of the opened project and the managers, while the files are shared.
    // Its death therefore leaves the disk as a killed program would, and the test itself goes on.
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    // The child must not leave this block by returning, or it would run the remaining tests as
    // well. It ends by the signal or by _exit, neither of which runs destructors, so its copy of
    // mScratch does not delete the folder that the parent still needs.
    if (child == 0) {
        // Counts how often the named step has been passed, as a step may come more than once in a
        // change. SIGKILL cannot be handled, so nothing gets a chance to tidy up.
        int count = 0;
        WebFontManager::setStepHook([&](const char *name) {
            if (step == QLatin1String(name) && ++count == reached)
                ::raise(SIGKILL);
        });
        WebFontManager *fonts = WebFontManager::instance();
        WebFont *font = fonts->fontByName(QStringLiteral("Open Sans"));
        // Reaching the end means that the step never came. The exit codes 3 and 4 tell a kept
        // change from a refused one, and either makes the parent's check for SIGKILL fail.
        const bool kept = font
                          && (deletion ? fonts->keepChange([fonts, font] { fonts->removeFont(font); })
                                       : fonts->keepChange([font] { font->setName(QStringLiteral("Lobster")); }));
        ::_exit(kept ? 3 : 4);
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY2(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL, "the rename ended before the step");

    // The parent's objects still hold the state from before the fork. Closing and opening the
    // project makes it start from the files that the child left.
    project->closeProject();
    QVERIFY(project->openProject(projectFolder, false));
    QString error;
    QStringList notWritten;
    QVERIFY2(WebFontManager::finishInterruptedChange(project, &error, &notWritten), qPrintable(error));
    QCOMPARE(notWritten, QStringList());
    QCOMPARE(leftovers(project), QStringList());

    if (deletion) {
        QCOMPARE(WebFontManager(project).fontNames(), QStringList());
        for (const TextStyle *style : TextStyleManager(project).styles())
            QVERIFY2(style->font() != QLatin1String("Open Sans"), qPrintable(style->font()));
        const QString pages = pageFiles(project);
        // The fallback families must still be there. Without this check, pages that had lost their
        // whole lists would pass the search below.
        QVERIFY(pages.contains(Stack));
        // The font box writes the name bare and the text editor quotes it, so both spellings are
        // searched.
        for (const QString &use : {QStringLiteral("Open Sans, ") + Stack, QStringLiteral("'Open Sans', ") + Stack})
            QVERIFY2(!pages.contains(use), qPrintable(use));
        return;
    }
    const QString kept = renamed ? QStringLiteral("Lobster") : QStringLiteral("Open Sans");
    const QString gone = renamed ? QStringLiteral("Open Sans") : QStringLiteral("Lobster");
    QCOMPARE(WebFontManager(project).fontNames(), QStringList{kept});
    for (const TextStyle *style : TextStyleManager(project).styles())
        QCOMPARE(style->font(), kept);
    const QString pages = pageFiles(project);
    QVERIFY(pages.contains(kept + QStringLiteral(", ") + Stack));
    // The name that lost is searched bare and quoted, so that a page left halfway between the two
    // states is found whichever way it writes the family.
    for (const QString &use : {gone + QStringLiteral(", ") + Stack, QLatin1Char('\'') + gone + QStringLiteral("', ") + Stack})
        QVERIFY2(!pages.contains(use), qPrintable(use));
    // A second opening finds nothing more to do.
    QVERIFY(WebFontManager::finishInterruptedChange(project, &error));
    QCOMPARE(WebFontManager(project).fontNames(), QStringList{kept});
}

void TestWebFontRename::failedReplacementIsUndone_data()
{
    QTest::addColumn<bool>("listLocked");

    QTest::newRow("styles not replaced") << false;
    QTest::newRow("styles not replaced, font list not put back") << true;
}

// The font list replaced, the styles cannot be: the list goes back, and when it cannot, the
// user reads it and the next opening sets both files as before.
void TestWebFontRename::failedReplacementIsUndone()
{
    QFETCH(bool, listLocked);

    QVERIFY(openSite(listLocked ? QStringLiteral("undo-locked") : QStringLiteral("undo")));
    Project *project = Project::instance();
    const QString projectFolder = project->folder();
    WebFontManager *fonts = WebFontManager::instance();
    TextStyleManager *styles = TextStyleManager::instance();
    // Both files are written once by the managers before their bytes are kept, so a later
    // difference comes from the change and not from the fixture's own layout of the XML.
    QVERIFY(styles->save());
    QVERIFY(fonts->save());
    const QByteArray stylesBefore = TestSupport::readFile(styles->filePath());
    const QByteArray fontsBefore = TestSupport::readFile(fonts->filePath());
    const QString pagesBefore = pageFiles(project);

    // Declared outside the hook because the locks have to last after it returns: the replacement
    // of the styles, and the attempt to put the font list back, come later.
    std::vector<std::unique_ptr<ReadOnlyFile>> locks;
    // At this step the font list is already the new one and the styles are still the old ones.
    // Locking the styles makes the second replacement fail; locking the font list too makes the
    // way back fail.
    WebFontManager::setStepHook([&](const char *name) {
        if (qstrcmp(name, "first file replaced") != 0)
            return;
        locks.push_back(std::make_unique<ReadOnlyFile>(styles->filePath()));
        if (listLocked)
            locks.push_back(std::make_unique<ReadOnlyFile>(fonts->filePath()));
    });
    QSignalSpy renamed(fonts, &WebFontManager::fontRenamed);
    WebFont *font = fonts->fontByName(QStringLiteral("Open Sans"));
    QString error;
    QVERIFY(!fonts->keepChange([font] { font->setName(QStringLiteral("Lobster")); }, &error));
    WebFontManager::setStepHook({});
    // Shows that the hook did reach its step. If it had not, keepChange would have failed for some
    // reason other than the locks.
    QVERIFY(!locks.empty());
    // The expected wording depends on who runs the test: permission bits do not stop root, whose
    // refused write is reported with the other message.
    const QString reason = ::geteuid() == 0 ? QStringLiteral("Operation not permitted") : QStringLiteral("Permission denied");
    const QString stylesText = QStringLiteral("The file %1 could not be written: %2").arg(QDir::toNativeSeparators(styles->filePath()), reason);
    QVERIFY2(error.startsWith(stylesText), qPrintable(error));
    // The styles' failure comes first in the message and is told once, even when the failure of
    // the font list is added after it.
    QCOMPARE(error.count(stylesText), 1);
    const QString fontsText = QStringLiteral("The file %1 could not be written: ").arg(QDir::toNativeSeparators(fonts->filePath()));
    QCOMPARE(error.count(fontsText), listLocked ? 1 : 0);
    QCOMPARE(renamed.count(), 0);
    // The shared manager must have gone back in memory too, and no signal was sent, so nothing
    // else in the program has heard of the new name.
    QCOMPARE(fonts->fontNames(), QStringList{QStringLiteral("Open Sans")});
    QCOMPARE(pageFiles(project), pagesBefore);
    QCOMPARE(TestSupport::readFile(styles->filePath()), stylesBefore);
    // Compares two truths: with the list free its bytes are the former ones, and with the list
    // locked they must differ, which confirms that the undo really was prevented.
    QCOMPARE(TestSupport::readFile(fonts->filePath()) == fontsBefore, !listLocked);
    // Only a list that could not be put back leaves the record, for the next opening.
    const QString resources = project->path(Project::ResourcesFolder);
    QCOMPARE(QFileInfo::exists(resources + QStringLiteral("webfonts.change")), listLocked);

    // The locks go before the project is opened again, since the opening has to be able to write
    // both files.
    locks.clear();
    project->closeProject();
    QVERIFY(project->openProject(projectFolder, false));
    // The record left here leads back to the former files. In killedRenameIsFinishedOrUndone a
    // record leads forward to the new name, so finishing a change must tell the two cases apart.
    QVERIFY2(WebFontManager::finishInterruptedChange(project, &error), qPrintable(error));
    QCOMPARE(TestSupport::readFile(resources + QStringLiteral("webfonts.xml")), fontsBefore);
    QCOMPARE(TestSupport::readFile(resources + QStringLiteral("styles.xml")), stylesBefore);
    QCOMPARE(pageFiles(project), pagesBefore);
    QCOMPARE(leftovers(project), QStringList());
}

// Supplies main, which runs the class's slots. The moc file has to be included below because the
// Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestWebFontRename)
#include "tst_webfontrename.moc"
