/*
 * Checks the rich text editor from the C++ view down to the script in its page: which scripts the
 * view sends, what the page does with them and what text comes back on saving. Most tests load a
 * text with loadEditor, place the caret or a selection by script, act through the view or by key
 * presses, and then read the page or the saved text. RecordingEditor logs the view's scripts and
 * gives the tests an unlogged way into the page. initTestCase opens a scratch project first,
 * because pictures are found in the open project's resources. The last tests work on the tool bar
 * and its settings dialogs, where a function installed in DialogBase answers in the user's place
 * and is removed again afterwards. The project, the style manager and the clipboard are shared by
 * the whole run.
 */
#include "src/ComponentHtmlGeneration/CompHtmlWriterContext.h"
#include "src/Components/Text/EditorToolBar.h"
#include "src/Components/Text/HTMLToolBox.h"
#include "src/Components/Text/ImageAddon.h"
#include "src/Components/Text/LineHeightAddon.h"
#include "src/Components/Text/LinkAddon.h"
#include "src/Components/Text/StyleAddon.h"
#include "src/Components/Text/WebPageEditorSL.h"
#include "src/Components/Text/WebViewEditorSL.h"
#include "src/Core/Entities/EntityLink.h"
#include "src/Core/Entities/EntityRefImageTexted.h"
#include "src/Core/Entities/EntityUrl_www.h"
#include "src/Core/Project/Project.h"
#include "src/Core/Styles/TextStyle.h"
#include "src/Core/Styles/TextStyleManager.h"
#include "src/FramePageEditor/Inspector/SpinBox.h"
#include "src/FrameResourcesExplorer/ImagePickerButtonSL.h"
#include "src/common/BasicControls/ButtonSlrc.h"
#include "widgetry/Widgets/Button/Button.h"
#include "widgetry/Widgets/Dialogs/DialogBase.h"
#include "src/Core/WebFonts/WebFontManager.h"
#include "src/Elements/Localized/LocalizedDataText.h"
#include "src/Shell/AppBundledResourceMgr.h"
#include "src/WebSynchronization/SynchronizationContext.h"
#include "zarncommon/Text/HTMLUtils.h"

#include <QDir>
#include <QFile>
#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QMimeData>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWebElement>
#include <QWebFrame>
#include <QWebPage>
#include <QWebView>
#include <QtTest>

namespace {

// The version the build delivers; the editor page is written against its major version.
const char *const pinnedTinymce = "5.10.9";

// Gives an empty string when the file cannot be opened, so a test that depends on the content has
// to check for that itself. Text mode turns Windows line ends into plain ones.
QString resource(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// The editor page with its script and font list in place, as the view builds it.
QString editorPage(const QString &html, const QString &padding = QStringLiteral("0px"))
{
    // The list is written as "name=stack;" pairs in one string, and is encoded below because it
    // lands inside a script string and the stacks can hold quotes.
    QString fonts;
    const QMap<QString, QString> &safe = WebFontManager::safeFonts();
    for (auto it = safe.cbegin(); it != safe.cend(); ++it)
        fonts += it.key() + QLatin1Char('=') + it.value() + QLatin1Char(';');
    QString script = resource(QStringLiteral(":/Components/Text/slEditor.js"));
    script.replace(QStringLiteral("$FONT_FAMILIES$"), HTMLUtils::encodeToJavascriptText(fonts));
    // The order of the replacements matters. The script goes in before the padding, so a $PADDING$
    // inside the script is filled too. The text goes in last, so words in it that look like one of
    // the marks are left as they are.
    QString page = resource(QStringLiteral(":/Components/Text/editMode.html"));
    page.replace(QStringLiteral("$EDITOR_API$"), script);
    page.replace(QStringLiteral("$PADDING$"), padding);
    page.replace(QStringLiteral("$HTML-DATA$"), html);
    return page;
}

// The base address for the page's relative addresses. The library itself lies below this folder,
// where initTestCase looks for it.
QUrl webResourcesUrl()
{
    return QUrl::fromLocalFile(AppBundledResourceMgr::instance()->path(AppBundledResourceMgr::WebResourcesAll));
}

// QWebPage hands each console message to this virtual method. Script errors are reported there
// too, so a test can require that the list stays empty.
class ConsolePage : public QWebPage
{
public:
    QStringList messages;

protected:
    void javaScriptConsoleMessage(const QString &message, int line, const QString &source) override
    {
        messages << QStringLiteral("%1 (%2:%3)").arg(message, source).arg(line);
    }
};

// The editor with every script it sends recorded, in order.
class RecordingEditor : public WebViewEditorSL
{
public:
    QStringList scripts;
    // The base class's methods reach the page through this virtual, so what toggleBold or setColor
    // sends is logged before it runs. The script still runs and its result is passed on, so the
    // editor behaves as usual.
    QVariant runScript(const QString &script) override
    {
        scripts << script;
        return WebViewEditorSL::runScript(script);
    }
    // Names the base method explicitly and so passes by the log: a test can prepare and inspect
    // the page without its own scripts showing up among the view's.
    QVariant page(const QString &script) { return WebViewEditorSL::runScript(script); }
};

// The chain stops at the first missing part, so asking before the library has loaded gives false
// and not a script error. The double negation turns the object into a plain boolean for toBool().
bool editorReady(WebViewEditorSL *view)
{
    return view->runScript(QStringLiteral("!!(window.tinymce && tinymce.activeEditor && tinymce.activeEditor.initialized)"))
        .toBool();
}

} // namespace

class TestRichTextEditor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void editorPageRunsThePinnedLibrary();
    void boldRoundTripAndHeight();
    void openingIsNoEdit();
    void scriptsSent_data();
    void scriptsSent();
    void invalidColourSendsNothing();
    void webFontReachesThePageAsData();
    void hostileLinkTextAndTooltipStayData();
    void saveCleansTheText_data();
    void saveCleansTheText();
    void insertedImageIsSavedClosed();
    void typedPlaceholdersComeBackFromTheEditor();
    void typedTitlesArePublishedAsTyped_data();
    void typedTitlesArePublishedAsTyped();
    void filledScriptPassesNodeCheck();
    void percentImageAndFixedMode();
    void centringTwiceRestoresMargins();
    void changingALinkAddsOneUndoLevel();
    void lineHeightDefault();
    void styleIdReachesThePageAsData();
    void scriptArgumentsKeepEveryCharacter_data();
    void scriptArgumentsKeepEveryCharacter();
    void resizedPercentImage_data();
    void resizedPercentImage();
    void listOnAHeadingKeepsTheStyle();
    void pasteFromElsewhereIsPlain();
    void pasteShowsWhatWillBeSaved_data();
    void pasteShowsWhatWillBeSaved();
    void pasteIsAnUndoStepOfItsOwn_data();
    void pasteIsAnUndoStepOfItsOwn();
    void middleClickPasteTakesThePasteRule_data();
    void middleClickPasteTakesThePasteRule();
    void pasteAddsOnlyWhatWasCopied_data();
    void pasteAddsOnlyWhatWasCopied();
    void typingGoesOnAfterThePastedWords_data();
    void typingGoesOnAfterThePastedWords();
    void escapeEndsAndTabIndents();

    void imageAddonKeepsTheRatio();
    void imageAddonScalingWarnings_data();
    void imageAddonScalingWarnings();
    void imageRemovedInItsDialogLeavesTheText();
    void settingsDialogsEditOnlyWhatChanged_data();
    void settingsDialogsEditOnlyWhatChanged();
    void styleAddonRefusesAnExistingName();
    void styleAddonSide_data();
    void styleAddonSide();
    void linkAddonForAnImage();
    void lineHeightAddonSliderAndMutedValue();

private:
    // A shown editor holding the text, the page's editor initialised.
    bool loadEditor(RecordingEditor &view, const QString &html, int height = 10);
    // Returns the full path, while an image's key is the bare file name, so callers take
    // fileName() of it.
    QString scratchImage(int width, int height);
    // The editor holding "text" with a 300 x 200 picture inserted after it.
    bool loadTextWithImage(RecordingEditor &view);
    // "start" in the shown editor, then " typed" typed after it.
    void startTyped(RecordingEditor &view);
    // The editor's words, a no-break space read as a space.
    static QString bodyText(RecordingEditor &view);
    // Selects from character "from" of block "fromBlock" to character "to" of block "toBlock"; -1
    // is the block's end.
    static void selectWords(RecordingEditor &view, const QVector<int> &range);

    // Holds the project in "site/" and the script written for the node check; the folder is
    // removed together with the test object.
    QTemporaryDir mScratch;
};

void TestRichTextEditor::initTestCase()
{
    QVERIFY(mScratch.isValid());
    // The editor points its images into the open project's resources.
    const QString folder = mScratch.filePath(QStringLiteral("site/"));
    // The folders must exist before the project file is saved into them.
    QVERIFY(QDir().mkpath(folder + QStringLiteral("elements/pages")));
    // This object serves just to write a project file to disk. The shared instance then opens that
    // file, and it is the one whose paths the editor and scratchImage use.
    Project record;
    QVERIFY(record.saveNewProject(folder + Project::projectFileName()));
    QVERIFY(Project::instance()->openProject(folder, false));
    // Asked for after opening, because the path comes from the open project.
    QVERIFY(QDir().mkpath(Project::instance()->path(Project::ResourcesFolder)));
    const QString tinymce = AppBundledResourceMgr::instance()->path(AppBundledResourceMgr::WebResourcesAll)
                            + QStringLiteral("$tinymce/tinymce.min.js");
    // Stops the run here, with the path in the message, if the library was not delivered;
    // otherwise the tests that load the editor would each wait ten seconds and fail without saying
    // why.
    QVERIFY2(QFile::exists(tinymce), qPrintable(tinymce + QStringLiteral(" is not delivered by the build")));
}

// Returns false when the page does not activate within ten seconds, or activates before its editor
// can answer. The default height of 10 lies below the 40 pixels that boldRoundTripAndHeight
// expects as the least height of the view.
bool TestRichTextEditor::loadEditor(RecordingEditor &view, const QString &html, int height)
{
    view.resize(640, 100);
    // QSignalSpy::wait looks for an emission during the wait itself, so loadText has to return
    // before the page reports that it is active.
    QSignalSpy activated(&view, &WebViewEditorSL::activated);
    view.loadText(html, height);
    if (!activated.wait(10000))
        return false;
    // The view reads the format as soon as the page has loaded: the editor must be up by then.
    if (!editorReady(&view) || view.format().fontSize == QLatin1String("0"))
        return false;
    // Drops what loading and the readiness check sent. After this, scripts.first() is the first
    // script of the test's own action.
    view.scripts.clear();
    return true;
}

// A failed QVERIFY or QCOMPARE in here leaves this helper alone and not the test that called it.
// Callers therefore check QTest::currentTestFailed() right after the call and return.
void TestRichTextEditor::startTyped(RecordingEditor &view)
{
    QVERIFY(loadEditor(view, QStringLiteral("<p>start</p>")));
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // Offset 5 is the end of "start", so the typed words follow it.
    view.page(QStringLiteral("tinymce.activeEditor.selection.setCursorLocation("
                             "tinymce.activeEditor.getBody().firstChild.firstChild, 5)"));
    QTest::keyClicks(&view, QStringLiteral(" typed"));
    QCOMPARE(bodyText(view), QStringLiteral("start typed"));
}

// Reads the text across all blocks without tags. A blank at the edge of a text is held as a
// no-break space in an editable page, so it is made a plain one before comparing.
QString TestRichTextEditor::bodyText(RecordingEditor &view)
{
    QString text = view.page(QStringLiteral("tinymce.activeEditor.getBody().textContent")).toString();
    return text.replace(QChar(0x00A0), QLatin1Char(' '));
}

// Walks the text nodes of a block and takes each node's length off the offset until it fits. In
// "one <strong>two three</strong> four", offset 8 passes the 4 characters of "one " and lands at 4
// in "two three", after "two ". An offset on a border stays at the end of the earlier node, so 4
// is the end of "one ". A negative offset, or one beyond the block, ends up at the end of the last
// text node. The block must hold at least one text node.
void TestRichTextEditor::selectWords(RecordingEditor &view, const QVector<int> &range)
{
    view.page(QStringLiteral(
        "(function (fromBlock, from, toBlock, to) {"
        "  var editor = tinymce.activeEditor;"
        "  var point = function (block, offset) {"
        "    var walker = editor.getDoc().createTreeWalker(editor.getBody().children[block], NodeFilter.SHOW_TEXT, null, false);"
        "    var last = null;"
        "    while (walker.nextNode()) {"
        "      last = walker.currentNode;"
        "      if (offset >= 0 && offset <= last.data.length) return [last, offset];"
        "      if (offset >= 0) offset -= last.data.length;"
        "    }"
        "    return [last, last.data.length];"
        "  };"
        "  var start = point(fromBlock, from), end = point(toBlock, to);"
        "  var range = editor.dom.createRng();"
        "  range.setStart(start[0], start[1]); range.setEnd(end[0], end[1]);"
        "  editor.focus(); editor.selection.setRng(range);"
        "})(%1, %2, %3, %4)").arg(range.value(0)).arg(range.value(1)).arg(range.value(2)).arg(range.value(3)));
}

// The picture file is written before the image is created, so that its key names a file in the
// project. The caret is put at offset 4, the end of "text", and the image goes in there.
bool TestRichTextEditor::loadTextWithImage(RecordingEditor &view)
{
    const QString picture = scratchImage(300, 200);
    if (!loadEditor(view, QStringLiteral("<p>text</p>")))
        return false;
    view.page(QStringLiteral("tinymce.activeEditor.selection.setCursorLocation(tinymce.activeEditor.getBody().firstChild.firstChild, 4)"));
    EntityRefImageTexted image;
    image.setKey(QFileInfo(picture).fileName());
    view.CreateImage(&image);
    return true;
}

// The name follows from the size: 300 by 200 gives picture300x200.png. A second call with the same
// size writes the same file again, and imageAddonKeepsTheRatio relies on this naming for its key.
QString TestRichTextEditor::scratchImage(int width, int height)
{
    const QString path = Project::instance()->path(Project::ResourcesFolder)
                         + QStringLiteral("picture%1x%2.png").arg(width).arg(height);
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    image.save(path);
    return path;
}

// The page of the editor, loaded offscreen, runs the pinned library: its editor starts in its
// iframe, answers the script object and gives the text back.
void TestRichTextEditor::editorPageRunsThePinnedLibrary()
{
    // A bare web view with the page built by editorPage, so that the page and the library are
    // tried apart from WebViewEditorSL.
    QWebView view;
    auto *page = new ConsolePage;
    // QWebView deletes a page only when it is that page's parent, so the parent is set before the
    // page is handed over.
    page->setParent(&view);
    view.setPage(page);
    view.resize(600, 200);
    QSignalSpy finished(&view, &QWebView::loadFinished);
    view.setHtml(editorPage(QStringLiteral("<p>Hello <em>world</em></p>")), webResourcesUrl());
    QVERIFY(finished.wait(10000));
    QCOMPARE(finished.first().first().toBool(), true);
    QWebFrame *frame = page->mainFrame();
    // The editor starts once its theme, skin and content sheets have loaded, and says so.
    if (view.title() != QLatin1String("slEditorReady")) {
        // The title may already have changed while the load was being waited for, so it is
        // compared first and waited for only if needed. No events run between that comparison and
        // the making of the spy, so the change cannot slip through.
        QSignalSpy title(&view, &QWebView::titleChanged);
        QVERIFY(title.wait(10000));
    }
    QCOMPARE(view.title(), QStringLiteral("slEditorReady"));
    QVERIFY(frame->evaluateJavaScript(QStringLiteral("!!(tinymce.activeEditor && tinymce.activeEditor.initialized)"))
                .toBool());

    // In this library the minor version holds the rest of the number, "10.9", so joining the two
    // with a dot gives the full version.
    const QString version = frame->evaluateJavaScript(QStringLiteral("tinymce.majorVersion + '.' + tinymce.minorVersion"))
                                .toString();
    QCOMPARE(version, QString::fromLatin1(pinnedTinymce));
    // The library names its frame after the element it replaces, with "_ifr" added. Other tests
    // look the frame up by this id to set its width.
    QCOMPARE(frame->evaluateJavaScript(QStringLiteral("tinymce.activeEditor.iframeElement.id")).toString(),
             QStringLiteral("editor_ifr"));
    const QVariantMap format = frame->evaluateJavaScript(QStringLiteral("slEditor.getFormat()")).toMap();
    QVERIFY(format.contains(QStringLiteral("height")));
    QVERIFY(format.value(QStringLiteral("height")).toInt() > 0);
    QCOMPARE(frame->evaluateJavaScript(QStringLiteral("slEditor.save()")).toString(),
             QStringLiteral("<p>Hello <em>world</em></p>"));
    // Checked last, so that a script error during loading, getFormat() or save() fails the test
    // with its message, source and line.
    QVERIFY2(page->messages.isEmpty(), qPrintable(page->messages.join(QLatin1Char('\n'))));
    qInfo("TinyMCE %s runs in this WebKit", pinnedTinymce);
}

// Loading a text and starting the editor on it changes nothing the page must save.
void TestRichTextEditor::openingIsNoEdit()
{
    RecordingEditor view;
    // The spy is made before the text is loaded, so a modified signal sent during loading counts
    // as well.
    QSignalSpy modified(&view, &WebViewEditorSL::modified);
    QVERIFY(loadEditor(view, QStringLiteral("<p>a <b>b</b></p>"), 10));
    // Whatever the editor's start-up still has queued runs before the check.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    QCOMPARE(modified.size(), 0);
    // The counterpart: a real change is announced through the same spy, which shows that the
    // silence before was not a missing connection.
    view.page(QStringLiteral("tinymce.activeEditor.selection.select(tinymce.activeEditor.getBody(), true)"));
    view.toggleBold();
    QVERIFY(!modified.isEmpty());
}

void TestRichTextEditor::boldRoundTripAndHeight()
{
    RecordingEditor view;
    QVERIFY(loadEditor(view, QStringLiteral("<p>a</p>"), 10));
    QVERIFY(view.isActive());
    // The text was loaded with a height of 10, and the view does not go below 40.
    QVERIFY(view.height() >= 40);
    QCOMPARE(view.currentHeight(), view.height());

    view.page(QStringLiteral("tinymce.activeEditor.selection.select(tinymce.activeEditor.getBody(), true)"));
    QSignalSpy formats(&view, &WebViewEditorSL::formatChanged);
    QSignalSpy modified(&view, &WebViewEditorSL::modified);
    view.scripts.clear();
    view.toggleBold();
    // Just the first script is compared, because the view may send more after an action, such as a
    // request for the new format.
    QCOMPARE(view.scripts.first(), QStringLiteral("slEditor.toggleBold()"));
    QVERIFY(!modified.isEmpty());
    QVERIFY(!formats.isEmpty());
    QVERIFY(view.format().bold);
    QCOMPARE(view.save(), QStringLiteral("<p><strong>a</strong></p>"));

    // The same height read twice changes the view once.
    QSignalSpy heights(&view, &WebViewEditorSL::heightChanged);
    // Calls applyFormat directly with a height alone, so the heights do not depend on how the page
    // lays out its text. 120 is taken as it is and announced once; 12 is below the least height
    // and becomes 40.
    QVariantMap format;
    format.insert(QStringLiteral("height"), 120);
    view.applyFormat(format);
    view.applyFormat(format);
    QCOMPARE(heights.size(), 1);
    QCOMPARE(heights.first().first().toInt(), 120);
    QCOMPARE(view.height(), 120);
    format.insert(QStringLiteral("height"), 12);
    view.applyFormat(format);
    QCOMPARE(view.height(), 40);
}

void TestRichTextEditor::scriptsSent_data()
{
    // "call" holds a method's short name and, after a blank, its argument. scriptsSent takes it
    // apart and compares the first script sent.
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("script");
    // Line heights are given in percent and sent as a factor: 143 becomes 1.43, and 150 becomes
    // 1.5 without a trailing zero.
    QTest::newRow("default line height") << "lineHeight 143" << "slEditor.setLineHeight(\"1.43\")";
    QTest::newRow("line height 150") << "lineHeight 150" << "slEditor.setLineHeight(\"1.5\")";
    // The loaded text is an h2. Asking for "--", no heading, sends the heading that the text has
    // now.
    QTest::newRow("heading off") << "heading --" << "slEditor.setHeading(\"h2\")";
    QTest::newRow("heading upper case") << "heading H3" << "slEditor.setHeading(\"h3\")";
    QTest::newRow("font size") << "fontSize 18" << "slEditor.setFontSize(\"18px\")";
    // The four margins go out in the order top, right, bottom, left, each as a string of its own;
    // centringTwiceRestoresMargins shows the same order in the style.
    QTest::newRow("margins") << "margins" << "slEditor.setImageMargin(\"5\",\"10\",\"5\",\"20\")";
}

void TestRichTextEditor::scriptsSent()
{
    QFETCH(QString, call);
    QFETCH(QString, script);
    RecordingEditor view;
    QVERIFY(loadEditor(view, QStringLiteral("<h2>Title</h2>")));
    // The view has to know the current heading before "--" can be turned into a script. Reading
    // the format sends scripts too, so the log is cleared again afterwards.
    view.refreshFormat();
    QCOMPARE(view.format().heading, QStringLiteral("h2"));
    view.scripts.clear();

    // Takes everything after the first blank. "margins" has none, so its argument is empty and it
    // falls through to the last branch, which uses fixed numbers.
    const QString argument = call.section(QLatin1Char(' '), 1);
    if (call.startsWith(QLatin1String("lineHeight")))
        view.setLineHeight(argument.toInt());
    else if (call.startsWith(QLatin1String("heading")))
        view.setHeading(argument);
    else if (call.startsWith(QLatin1String("fontSize")))
        view.setFontSize(argument);
    else
        view.modifyImageMargin({5, 10, 5, 20});
    QVERIFY(!view.scripts.isEmpty());
    QCOMPARE(view.scripts.first(), script);
}

void TestRichTextEditor::invalidColourSendsNothing()
{
    RecordingEditor view;
    QVERIFY(loadEditor(view, QStringLiteral("<p>a</p>")));
    QSignalSpy modified(&view, &WebViewEditorSL::modified);
    QSignalSpy formats(&view, &WebViewEditorSL::formatChanged);
    // A default QColor is invalid. The scripts are searched for setFontColor, and not required to
    // be none, because the format is still read back.
    view.setColor(QColor());
    for (const QString &script : view.scripts)
        QVERIFY2(!script.contains(QLatin1String("setFontColor")), qPrintable(script));
    // The tool bar gets the format back; the text, as it was, is not announced as changed.
    QCOMPARE(modified.size(), 0);
    QCOMPARE(formats.size(), 1);

    view.scripts.clear();
    // A valid colour does go out, as "#rrggbb", so the silence above comes from the invalid value.
    view.setColor(QColor(255, 0, 0));
    QCOMPARE(view.scripts.first(), QStringLiteral("slEditor.setFontColor(\"#ff0000\")"));
}

// The family, the name and the address reach the page as they are, whatever quotes they hold.
void TestRichTextEditor::webFontReachesThePageAsData()
{
    RecordingEditor view;
    QVERIFY(loadEditor(view, QStringLiteral("<p>a</p>")));
    // Replaces the page's function with one that stores its three arguments, so the test sees them
    // as the page received them and no font is fetched.
    view.page(QStringLiteral("slEditor.addFont = function (u, n, c) { window.slGot = [u, n, c]; }"));
    const QString stack = WebFontManager::safeFonts().first();

    view.addWebFont(QStringLiteral("https://fonts.example/css?family=Open+Sans:400,700"), QStringLiteral("Open Sans"),
                    stack);
    QStringList got = view.page(QStringLiteral("window.slGot")).toStringList();
    // The comma in the address arrives as %2C, while the colon and the plus sign stay as they are.
    QCOMPARE(got.value(0), QStringLiteral("https://fonts.example/css?family=Open+Sans:400%2C700"));
    QCOMPARE(got.value(1), QStringLiteral("Open Sans"));
    // The new family is put in quotes in front of the fallback stack, as its name holds a blank.
    QCOMPARE(got.value(2), QStringLiteral("'Open Sans', ") + stack);

    // Put into the script unescaped, this name would close its string and the call, and then set
    // window.slRan. The name has to arrive whole, and slRan must not exist afterwards.
    view.addWebFont(QStringLiteral("u"), QStringLiteral("Lato\"');window.slRan=1;//"), stack);
    got = view.page(QStringLiteral("window.slGot")).toStringList();
    QCOMPARE(got.value(1), QStringLiteral("Lato\"');window.slRan=1;//"));
    // The family list holds the name as CSS writes it: one string, its quotes escaped.
    QCOMPARE(got.value(2), HTMLUtils::cssFontFamilyName(QStringLiteral("Lato\"');window.slRan=1;//")) + QStringLiteral(", ")
                               + stack);
    QVERIFY(!view.page(QStringLiteral("'slRan' in window")).toBool());
}

void TestRichTextEditor::hostileLinkTextAndTooltipStayData()
{
    RecordingEditor view;
    QVERIFY(loadEditor(view, QStringLiteral("<p>start</p>")));
    // Both functions leave a mark on the window if they are called: x through the link text read
    // as script, y through the tooltip read as markup.
    view.page(QStringLiteral("window.x = function () { window.slX = 1; }; window.y = function () { window.slY = 1; };"));
    view.page(QStringLiteral("tinymce.activeEditor.selection.setCursorLocation(tinymce.activeEditor.getBody().firstChild.firstChild, 5)"));

    EntityLink link;
    // The %3 at the end looks like a QString::arg marker. The text compared below would differ if
    // a later arg() filled it in.
    const QString text = QStringLiteral("a\"b');x();//%3");
    const QString tooltip = QStringLiteral("\"><img src=x onerror=y()>");
    view.createLink(&link, text, tooltip);
    // An image's error handler runs some time after the image is put in, so the marks are looked
    // at after a short wait.
    QTest::qWait(50);

    // The saved text and the page are both examined: no picture may have come from the tooltip,
    // there is exactly one link, and its text and title equal what was given.
    const QString saved = view.save();
    QVERIFY2(!saved.contains(QLatin1String("<img")), qPrintable(saved));
    QCOMPARE(view.page(QStringLiteral("tinymce.activeEditor.getBody().getElementsByTagName('a').length")).toInt(), 1);
    QCOMPARE(view.page(QStringLiteral("slEditor.plainText(tinymce.activeEditor.getBody().getElementsByTagName('a')[0])"))
                 .toString(),
             text);
    QCOMPARE(view.page(QStringLiteral("tinymce.activeEditor.getBody().getElementsByTagName('a')[0].title")).toString(),
             tooltip);
    QCOMPARE(view.page(QStringLiteral("tinymce.activeEditor.getBody().getElementsByTagName('img').length")).toInt(), 0);
    QVERIFY(!view.page(QStringLiteral("'slX' in window || 'slY' in window")).toBool());
    QVERIFY(view.format().hasLink);
    QCOMPARE(view.format().link.value(QStringLiteral("text")), text);
    QCOMPARE(view.format().link.value(QStringLiteral("tooltip")), tooltip);
    QVERIFY(view.format().link.value(QStringLiteral("entity")).contains(QLatin1String("EntityLink")));

    // A changed text given to the link is still text.
    view.modifyLinkText(QStringLiteral("<b onmouseover=x()>t</b>"));
    QCOMPARE(view.page(QStringLiteral("tinymce.activeEditor.getBody().getElementsByTagName('b').length")).toInt(), 0);
    // In the saved text the angle brackets are written as entities, so reading it again gives the
    // same words and no bold element.
    QVERIFY(view.save().contains(QLatin1String("&lt;b onmouseover=x()&gt;t&lt;/b&gt;")));
}

void TestRichTextEditor::saveCleansTheText_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("saved");
    // A paragraph counts as empty with nothing in it, with a no-break space alone or with a line
    // break alone; a text made of such paragraphs is saved as an empty string.
    QTest::newRow("empty paragraphs") << "<p></p><p>&nbsp;</p><p><br></p>" << "";
    // A paragraph with a picture but no words is not empty and must be kept.
    QTest::newRow("image alone") << "<p><img src=\"x.png\" width=\"10\" height=\"10\" /></p>"
                                 << "<p><img src=\"x.png\" width=\"10\" height=\"10\" /></p>";
    // A line height equal to the default is taken out, and the style attribute goes with it once
    // nothing is left in it.
    QTest::newRow("default line height") << "<p style=\"line-height: 1.42857143;\">a</p>" << "<p>a</p>";
    QTest::newRow("trailing empty paragraph") << "<p>a</p><p>&nbsp;</p>" << "<p>a</p>";
    // The same characters as plain words must survive, so the cleaning may act on attributes but
    // not on the text between tags.
    QTest::newRow("typed words that look like the default style")
        << "<p>line-height: 1.42857143; style=\"\"</p>" << "<p>line-height: 1.42857143; style=\"\"</p>";
}

void TestRichTextEditor::saveCleansTheText()
{
    QFETCH(QString, html);
    QFETCH(QString, saved);
    RecordingEditor view;
    QVERIFY(loadEditor(view, html));
    QCOMPARE(view.save(), saved);
}

// The stored form of a text finds its images closed by " />".
void TestRichTextEditor::insertedImageIsSavedClosed()
{
    RecordingEditor view;
    QVERIFY(loadTextWithImage(view));
    QString saved = view.save();
    // The pattern asks for a filled data-sl-image and for a blank and a slash before the closing
    // bracket, on the same tag.
    QVERIFY2(saved.contains(QRegularExpression(QStringLiteral("<img [^>]*data-sl-image=\"[^\"]+\"[^>]* />"))),
             qPrintable(saved));
    // Changes "saved" in place, putting [IMG] where the picture stood, and returns the images
    // found. They belong to the caller, hence the qDeleteAll at the end.
    const QList<EntityRefImageTexted *> images = HTMLToolBox::imagesToPlaceholders(saved);
    QCOMPARE(images.size(), 1);
    QVERIFY2(saved.contains(QLatin1String("[IMG]")), qPrintable(saved));
    qDeleteAll(images);
}

// A text whose first picture is titled "[IMG]" and whose first link "[LINK]" goes through the
// editor and back with both pictures and both links, as they were.
void TestRichTextEditor::typedPlaceholdersComeBackFromTheEditor()
{
    QStringList links;
    for (const QString &url : {QStringLiteral("https://one.example/"), QStringLiteral("https://two.example/")}) {
        EntityLink link;
        link.setType(EntityLink::UrlLink);
        auto *target = new EntityUrl_www;
        target->setKey(url);
        link.setTarget(target);
        // The link's data travels in the data-sl-link attribute in this encoded form, which needs
        // no escaping inside the quotes.
        links << HTMLToolBox::base64Xml(&link);
    }
    QStringList images;
    for (const QString &title : {QStringLiteral("[IMG]"), QStringLiteral("Second")}) {
        // The fixed size of 150 by 100 is the same as the width and height written into the tag
        // below, so the data and the tag agree before the trip and can be compared after it.
        EntityRefImageTexted image;
        image.setKey(QFileInfo(scratchImage(300, 200)).fileName());
        image.transformation().setFixedSize(QSize(150, 100));
        image.setTooltip(title);
        images << QStringLiteral("<img title=\"%1\" src=\"x.png\" alt=\"\" width=\"150\" height=\"100\" "
                                 "data-sl-image=\"%2\" data-sl-percent-mode=\"false\" />")
                      .arg(title, HTMLToolBox::base64Xml(&image));
    }
    LocalizedDataText text;
    text.setHtml(QStringLiteral("<p><a href=\"#\" title=\"[LINK]\" data-sl-link=\"%1\">one</a> "
                                "<a href=\"#\" data-sl-link=\"%2\">two</a> %3 %4</p>")
                     .arg(links.at(0), links.at(1), images.at(0), images.at(1)));
    // Makes sure that the text starts with two links and two pictures. Without this check, a loss
    // while reading the HTML the first time could pass for a faithful round trip.
    QCOMPARE(text.links().size(), 2);
    QCOMPARE(text.images().size(), 2);

    RecordingEditor view;
    QVERIFY(loadEditor(view, text.editorHtml()));
    LocalizedDataText again;
    again.setHtml(view.save());
    QVERIFY2(again.text().contains(QLatin1String("title=\"[LINK]\"")), qPrintable(again.text()));
    QCOMPARE(again.links().size(), 2);
    QCOMPARE(again.images().size(), 2);
    // Compared one by one in order, so two pictures or links that changed places fail as well as
    // lost ones.
    for (int i = 0; i < 2; ++i) {
        QVERIFY(again.links().at(i)->equals(text.links().at(i)));
        QVERIFY(again.images().at(i)->equals(text.images().at(i)));
    }
    QCOMPARE(again.images().at(0)->tooltip(), QStringLiteral("[IMG]"));
}

void TestRichTextEditor::typedTitlesArePublishedAsTyped_data()
{
    QTest::addColumn<QString>("pictureTitle");
    QTest::addColumn<QString>("linkTitle");

    // These titles hold characters that mean something in the stored or the published form: a
    // backtick, text that looks like the start of an attribute, and quotes, tags and character
    // references. A typed "&#96;" has to stay those five characters and must not turn into a
    // backtick.
    QTest::newRow("backticks in a picture title") << "a `code` title" << "Go";
    QTest::newRow("link title ending in class=") << "Cat" << "see class=";
    QTest::newRow("quotes, markup and typed references") << "\"it's\" <b> &#96; &amp;" << "\"it's\" <b> &#96; &amp;";
}

// A link typed before a picture, each given a title in the editor: the text the editor saves is
// stored and published with its link and its picture, both titles (and the picture's alternative
// text) as a browser reads them being the typed ones.
void TestRichTextEditor::typedTitlesArePublishedAsTyped()
{
    QFETCH(QString, pictureTitle);
    QFETCH(QString, linkTitle);

    RecordingEditor view;
    QVERIFY(loadTextWithImage(view));
    const QString body = QStringLiteral("tinymce.activeEditor.getBody()");
    // modifyImageTitle acts on the selected picture, so the picture is selected first.
    view.page(QStringLiteral("tinymce.activeEditor.selection.select(%1.getElementsByTagName('img')[0])").arg(body));
    view.modifyImageTitle(pictureTitle);
    // Offset 0 is before "text", so the link is created in front of the picture, which follows
    // those words.
    view.page(
        QStringLiteral("tinymce.activeEditor.selection.setCursorLocation(%1.firstChild.firstChild, 0)").arg(body));
    EntityLink link;
    link.setType(EntityLink::UrlLink);
    auto *target = new EntityUrl_www;
    target->setKey(QStringLiteral("https://one.example/"));
    link.setTarget(target);
    view.createLink(&link, QStringLiteral("go"), linkTitle);

    LocalizedDataText text;
    text.setHtml(view.save());
    QCOMPARE(text.links().size(), 1);
    QCOMPARE(text.images().size(), 1);
    QCOMPARE(text.images().at(0)->tooltip(), pictureTitle);

    SynchronizationContext run(nullptr);
    CompHtmlWriterContext context(nullptr, &run);
    const EntityRefImageTexted *image = text.images().at(0);
    // Registers the picture as published under its own key, so that the context has an address to
    // give for it when the HTML is written.
    run.setPublishedImagePath(image->entityKey(), image->key());
    // The published HTML is read by WebKit and not searched as a string, so the titles are
    // compared after the character references have been resolved, as a reader of the site would
    // see them.
    QWebPage page;
    QSignalSpy loaded(&page, &QWebPage::loadFinished);
    page.mainFrame()->setHtml(text.publishedHtml(&context));
    // The page may finish loading inside setHtml, in which case waiting for another signal would
    // run into the timeout. The count is therefore looked at first.
    QVERIFY(loaded.count() > 0 || loaded.wait(10000));
    const QWebElement document = page.mainFrame()->documentElement();
    QCOMPARE(document.findAll(QStringLiteral("a")).count(), 1);
    const QWebElement anchor = document.findFirst(QStringLiteral("a"));
    QCOMPARE(anchor.attribute(QStringLiteral("href")), QStringLiteral("https://one.example/"));
    QCOMPARE(anchor.attribute(QStringLiteral("title")), linkTitle);
    QCOMPARE(anchor.toPlainText(), QStringLiteral("go"));
    // No word of the title's tag is left over as an attribute of its own.
    const QString linkAttributes = QLatin1Char(' ') + text.links().at(0)->linkAttributes(&context, 2, QStringList());
    // Each attribute name is searched with a blank before it and "=" after it, so that part of a
    // longer name does not match: "ref" is not found in " href=". An unescaped quote in the title
    // would cut it short and leave its other words as extra attributes.
    for (const QString &name : anchor.attributeNames()) {
        QVERIFY2(name == QLatin1String("title") || linkAttributes.contains(QLatin1Char(' ') + name + QLatin1Char('=')),
                 qPrintable(name));
    }
    QCOMPARE(document.findAll(QStringLiteral("img")).count(), 1);
    const QWebElement picture = document.findFirst(QStringLiteral("img"));
    QCOMPARE(picture.attribute(QStringLiteral("title")), pictureTitle);
    QCOMPARE(picture.attribute(QStringLiteral("alt")), pictureTitle);
    QCOMPARE(picture.attribute(QStringLiteral("src")), context.imageUrl(image, true));
}

void TestRichTextEditor::filledScriptPassesNodeCheck()
{
    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    // A machine without node fails this test; it is not skipped.
    QVERIFY2(!node.isEmpty(), "node is needed to check the editor script");
    QString fonts;
    const QMap<QString, QString> &safe = WebFontManager::safeFonts();
    for (auto it = safe.cbegin(); it != safe.cend(); ++it)
        fonts += it.key() + QLatin1Char('=') + it.value() + QLatin1Char(';');
    QString script = resource(QStringLiteral(":/Components/Text/slEditor.js"));
    QVERIFY(!script.isEmpty());
    // The marks are filled in the way the page gets them, because the raw script with its marks is
    // not what runs. The padding holds quotes, so it would break the script if the encoding left
    // them as they are.
    script.replace(QStringLiteral("$FONT_FAMILIES$"), HTMLUtils::encodeToJavascriptText(fonts));
    script.replace(QStringLiteral("$PADDING$"), HTMLUtils::encodeToJavascriptText(QStringLiteral("10px \"5px\"")));
    const QString path = mScratch.filePath(QStringLiteral("slEditor.js"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(script.toUtf8());
    // Closing writes out what is still buffered, so node reads the complete script.
    file.close();
    QProcess check;
    // With --check node parses the file without running it, so the missing window and tinymce
    // objects do not matter.
    check.start(node, {QStringLiteral("--check"), path});
    QVERIFY(check.waitForFinished(30000));
    QVERIFY2(check.exitCode() == 0, check.readAllStandardError().constData());
}

void TestRichTextEditor::percentImageAndFixedMode()
{
    RecordingEditor view;
    QVERIFY(loadEditor(view, QStringLiteral("<p>text</p>")));
    // The frame is 600 pixels wide and the body has no padding, so 50% comes to exactly 300
    // pixels, the width expected after the switch to fixed mode.
    view.page(QStringLiteral("document.getElementById('editor_ifr').style.width = '600px';"
                             "tinymce.activeEditor.getBody().style.padding = '0px';"
                             "tinymce.activeEditor.selection.setCursorLocation(tinymce.activeEditor.getBody().firstChild.firstChild, 4)"));
    const QString src = QUrl::fromLocalFile(scratchImage(800, 400)).toString();
    // The height of -1 stands for none: the image gets no height attribute and keeps its
    // proportions.
    QVERIFY(view.page(QStringLiteral("slEditor.createImage(%1, \"50%\", \"-1\", \"ZGF0YQ==\", true)")
                          .arg(WebViewEditorSL::jsString(src)))
                .toBool());
    const QString image = QStringLiteral("tinymce.activeEditor.getBody().getElementsByTagName('img')[0]");
    QCOMPARE(view.page(image + QStringLiteral(".getAttribute('width')")).toString(), QStringLiteral("50%"));
    QCOMPARE(view.page(image + QStringLiteral(".style.margin")).toString(), QStringLiteral("10px"));
    QVERIFY(!view.page(image + QStringLiteral(".hasAttribute('height')")).toBool());

    view.page(QStringLiteral("tinymce.activeEditor.selection.select(%1)").arg(image));
    // The picture loads in the background, so the test waits until it is complete before the width
    // in percent is turned into pixels.
    QTRY_VERIFY(view.page(image + QStringLiteral(".complete")).toBool());
    QVERIFY(view.page(QStringLiteral("slEditor.switchImagePercentMode(false)")).toBool());
    QCOMPARE(view.page(image + QStringLiteral(".getAttribute('width')")).toString(), QStringLiteral("300"));
    QCOMPARE(view.page(image + QStringLiteral(".getAttribute('data-sl-percent-mode')")).toString(), QStringLiteral("false"));
    // The picture is in fixed mode by now, so a second switch to that mode changes nothing and
    // returns false.
    QVERIFY(!view.page(QStringLiteral("slEditor.switchImagePercentMode(false)")).toBool());
}

void TestRichTextEditor::centringTwiceRestoresMargins()
{
    RecordingEditor view;
    QVERIFY(loadEditor(view, QStringLiteral("<p><img src=\"x.png\" width=\"20\" height=\"20\" /> text</p>")));
    const QString image = QStringLiteral("tinymce.activeEditor.getBody().getElementsByTagName('img')[0]");
    view.page(QStringLiteral("tinymce.activeEditor.selection.select(%1)").arg(image));
    QVERIFY(view.page(QStringLiteral("slEditor.setImageMargin('5', '10', '5', '20')")).toBool());
    QCOMPARE(view.page(image + QStringLiteral(".style.margin")).toString(), QStringLiteral("5px 10px 5px 20px"));

    // Centring needs automatic side margins, which overwrites the 10 and 20 set before.
    view.page(QStringLiteral("slEditor.toggleAlignCenter()"));
    QCOMPARE(view.page(image + QStringLiteral(".style.marginLeft")).toString(), QStringLiteral("auto"));
    view.refreshFormat();
    QCOMPARE(view.format().image.value(QStringLiteral("align")), QStringLiteral("center"));
    // Index 3 is the left margin. The format still reports the 20 that was set, although the style
    // now says "auto", so the tool bar does not lose the number.
    QCOMPARE(view.format().margin[3], 20);

    // The toggle works on the selected picture, so it is selected again before the second call.
    view.page(QStringLiteral("tinymce.activeEditor.selection.select(%1)").arg(image));
    view.page(QStringLiteral("slEditor.toggleAlignCenter()"));
    QCOMPARE(view.page(image + QStringLiteral(".style.margin")).toString(), QStringLiteral("5px 10px 5px 20px"));
    // The library writes the saved style from its own copy in data-mce-style. If that copy fell
    // behind the live style, the page would look right and the saved text would hold the old
    // margins.
    QCOMPARE(view.page(image + QStringLiteral(".getAttribute('data-mce-style')")).toString(),
             view.page(image + QStringLiteral(".getAttribute('style')")).toString());
}

void TestRichTextEditor::changingALinkAddsOneUndoLevel()
{
    RecordingEditor view;
    QVERIFY(loadEditor(view, QStringLiteral("<p>see <a href=\"#\" data-sl-link=\"b2xk\" title=\"old\">old text</a></p>")));
    const QString link = QStringLiteral("tinymce.activeEditor.getBody().getElementsByTagName('a')[0]");
    // Offset 2 is inside the link's text. With the caret there, createLink changes the existing
    // link and does not put in a second one, as the count at the end shows.
    view.page(QStringLiteral("tinymce.activeEditor.selection.setCursorLocation(%1.firstChild, 2)").arg(link));
    const int before = view.page(QStringLiteral("tinymce.activeEditor.undoManager.data.length")).toInt();
    view.page(QStringLiteral("slEditor.createLink('bmV3', 'new text', 'new tooltip')"));
    // The link's data, text and tooltip all change, yet together they make one undo level, so a
    // single Ctrl+Z takes the whole change back.
    QCOMPARE(view.page(QStringLiteral("tinymce.activeEditor.undoManager.data.length")).toInt(), before + 1);
    QCOMPARE(view.page(link + QStringLiteral(".getAttribute('data-sl-link')")).toString(), QStringLiteral("bmV3"));
    QCOMPARE(view.page(link + QStringLiteral(".title")).toString(), QStringLiteral("new tooltip"));
    QCOMPARE(view.page(QStringLiteral("slEditor.plainText(%1)").arg(link)).toString(), QStringLiteral("new text"));
    QCOMPARE(view.page(QStringLiteral("tinymce.activeEditor.getBody().getElementsByTagName('a').length")).toInt(), 1);
}

void TestRichTextEditor::lineHeightDefault()
{
    RecordingEditor view;
    QVERIFY(loadEditor(view, QStringLiteral("<p>plain</p><p style=\"line-height: 2;\">tall</p>")));
    view.page(QStringLiteral("tinymce.activeEditor.selection.setCursorLocation(tinymce.activeEditor.getBody().firstChild.firstChild, 2)"));
    // The first paragraph has no line height of its own and reports the default, rounded to two
    // places: 1.42857143 becomes 1.43, the value that 143 percent stands for in scriptsSent.
    QCOMPARE(view.page(QStringLiteral("slEditor.getLineHeight()")).toString(), QStringLiteral("1.43"));
    view.page(QStringLiteral("tinymce.activeEditor.selection.setCursorLocation(tinymce.activeEditor.getBody().lastChild.firstChild, 2)"));
    QCOMPARE(view.page(QStringLiteral("slEditor.getLineHeight()")).toString(), QStringLiteral("2"));
    // The view's format holds the line height as a number, while the page's function answers with
    // text.
    view.refreshFormat();
    QCOMPARE(view.format().lineHeight, 2.0);
}

void TestRichTextEditor::styleIdReachesThePageAsData()
{
    RecordingEditor view;
    QVERIFY(loadEditor(view, QStringLiteral("<p>a</p>")));
    // Holds both kinds of quotes, a line break and a closing script tag. Each would end a
    // carelessly built script early, and the middle part would then set window.slZ.
    const QString id = QStringLiteral("st\"');window.slZ=1;//\n</script>");
    view.addStyle(id, QStringLiteral(".x{\ncolor:red;\n}"));
    QCOMPARE(view.page(QStringLiteral("slEditor.mStyle[slEditor.mStyle.length - 1]")).toString(), id);
    QVERIFY(!view.page(QStringLiteral("'slZ' in window")).toBool());
    // One style element is kept in the document's head for each entry of mStyle, so the two counts
    // have to stay equal.
    QCOMPARE(view.page(QStringLiteral("tinymce.activeEditor.getDoc().head.querySelectorAll('style.slStyles').length")).toInt(),
             view.page(QStringLiteral("slEditor.mStyle.length")).toInt());
}

void TestRichTextEditor::scriptArgumentsKeepEveryCharacter_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("tab") << QStringLiteral("a\tb");
    // The zero-width joiners hold the three signs together as one. Dropping them as invisible
    // characters would leave three separate people.
    QTest::newRow("joined emoji") << QStringLiteral("family \U0001F468\u200D\U0001F469\u200D\U0001F467");
    QTest::newRow("marks and soft hyphen") << QStringLiteral("\u200Fabc\u200E co\u00ADop");
    // U+2028 and U+2029 count as line ends in older JavaScript and may not stand raw in a string
    // there, so they have to be escaped.
    QTest::newRow("private use and line separators") << QStringLiteral("\uE000 \u2028\u2029");
    QTest::newRow("quotes, backslash and a closing script") << QStringLiteral("\"'\\</script><!--");
}

// Words, links and pastes reach the page as they are: no character is dropped on the way.
void TestRichTextEditor::scriptArgumentsKeepEveryCharacter()
{
    QFETCH(QString, text);
    RecordingEditor view;
    QVERIFY(loadEditor(view, QStringLiteral("<p>a</p>")));
    // jsString gives a script expression, quotes included. Evaluating it must give back the same
    // string; the editor's text is not involved, so a difference can come only from the way to the
    // page and back.
    QCOMPARE(view.page(WebViewEditorSL::jsString(text)).toString(), text);
}

void TestRichTextEditor::resizedPercentImage_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("percent");
    // The text is 600 pixels wide here: a frame of 640 less 20 of padding on each side. 150 of 600
    // is 25%; 30 would be 5% and is raised to 10%; 900 would be 150% and is held at 100%.
    QTest::newRow("a quarter") << 150 << "25.00%";
    QTest::newRow("below a tenth") << 30 << "10.00%";
    QTest::newRow("wider than the text") << 900 << "100.00%";
}

void TestRichTextEditor::resizedPercentImage()
{
    QFETCH(int, width);
    QFETCH(QString, percent);
    RecordingEditor view;
    QVERIFY(loadEditor(view, QStringLiteral("<p><img data-sl-percent-mode=\"true\" src=\"x.png\" width=\"50%\" /> a</p>")));
    const QString image = QStringLiteral("tinymce.activeEditor.getBody().getElementsByTagName('img')[0]");
    // Does what the library does when a drag on a handle ends: the pixel sizes are written to the
    // tag and ObjectResized is fired. The page's handler must turn the width back into percent and
    // take the height away.
    view.page(QStringLiteral("document.getElementById('editor_ifr').style.width = '640px';"
                             "tinymce.activeEditor.getBody().style.padding = '20px';"
                             "%1.setAttribute('width', '%2'); %1.setAttribute('height', '40');"
                             "tinymce.activeEditor.fire('ObjectResized', {target: %1, width: %2, height: 40})")
                  .arg(image)
                  .arg(width));
    QCOMPARE(view.page(image + QStringLiteral(".getAttribute('width')")).toString(), percent);
    QVERIFY(!view.page(image + QStringLiteral(".hasAttribute('height')")).toBool());
}

void TestRichTextEditor::listOnAHeadingKeepsTheStyle()
{
    RecordingEditor view;
    QVERIFY(loadEditor(view, QStringLiteral("<h2 class=\"lead\">Heading</h2>")));
    // The style is made known to the page before the format is read, and the next check expects
    // its id to be reported for the heading.
    view.addStyle(QStringLiteral("lead"), QStringLiteral(".lead{color:red;}"));
    view.page(QStringLiteral("tinymce.activeEditor.selection.setCursorLocation(tinymce.activeEditor.getBody().firstChild.firstChild, 3)"));
    view.refreshFormat();
    QCOMPARE(view.format().style, QStringLiteral("lead"));
    const int before = view.page(QStringLiteral("tinymce.activeEditor.undoManager.data.length")).toInt();
    view.toggleUnorderedList();
    const QString saved = view.save();
    // The class may end up on the list or on its item; both keep the style. The heading itself
    // must be gone.
    QVERIFY2(saved.contains(QRegularExpression(QStringLiteral("<ul[^>]*>\\s*<li class=\"lead\">Heading</li>"))) ||
                 saved.contains(QRegularExpression(QStringLiteral("<ul class=\"lead\">\\s*<li[^>]*>Heading</li>"))),
             qPrintable(saved));
    QVERIFY2(!saved.contains(QLatin1String("<h2")), qPrintable(saved));
    QVERIFY(view.format().unorderedList);
    QCOMPARE(view.page(QStringLiteral("tinymce.activeEditor.undoManager.data.length")).toInt(), before + 1);
}

void TestRichTextEditor::pasteFromElsewhereIsPlain()
{
    RecordingEditor view;
    QVERIFY(loadEditor(view, QStringLiteral("<p>x</p>")));
    view.page(QStringLiteral("tinymce.activeEditor.selection.setCursorLocation(tinymce.activeEditor.getBody().firstChild.firstChild, 1)"));
    // The clipboard takes ownership of the data object, which is why it is not deleted here or in
    // the other paste tests.
    auto *other = new QMimeData;
    other->setHtml(QStringLiteral("<b>bold</b>"));
    other->setText(QStringLiteral("bold"));
    QApplication::clipboard()->setMimeData(other);
    QTest::keyClick(&view, Qt::Key_V, Qt::ControlModifier);
    QString saved = view.save();
    // Plain means that the word arrives without the bold markup, though the clipboard offered HTML
    // as well.
    QVERIFY2(saved.contains(QLatin1String("bold")) && !saved.contains(QLatin1String("<strong")) && !saved.contains(QLatin1String("<b>")),
             qPrintable(saved));
    // The other program's content is back on the clipboard.
    QCOMPARE(QApplication::clipboard()->mimeData()->html(), QStringLiteral("<b>bold</b>"));

    auto *own = new QMimeData;
    // This "origin" entry marks content copied from a text component. With it, the HTML is pasted
    // with its formatting.
    own->setData(QStringLiteral("origin"), QByteArrayLiteral("TextComponent"));
    own->setHtml(QStringLiteral("<b>kept</b>"));
    own->setText(QStringLiteral("kept"));
    QApplication::clipboard()->setMimeData(own);
    QTest::keyClick(&view, Qt::Key_V, Qt::ControlModifier);
    saved = view.save();
    // Bold may be saved as b or as strong, so both are accepted.
    QVERIFY2(saved.contains(QRegularExpression(QStringLiteral("<(b|strong)>kept</(b|strong)>"))), qPrintable(saved));
}

void TestRichTextEditor::pasteShowsWhatWillBeSaved_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("shown");

    // Vertical tab and form feed separate words and become blanks, while the control character is
    // dropped.
    QTest::newRow("vertical tab, form feed and a control")
        << QStringLiteral("one\u000Btwo\u000Cthree\u0002") << QString() << "keep one two three words";
    // With HTML alone on the clipboard, its words are pasted without the markup.
    QTest::newRow("HTML without text") << QString() << "<b>bold</b> <i>new</i>" << "keep bold new words";
    // Nothing is left of this text once the characters that cannot be saved are taken out, so it
    // counts as no words at all.
    QTest::newRow("nothing a file can hold") << QStringLiteral("\u0002\uFFFF") << QString() << "keep these words";
    QTest::newRow("no text at all") << QString() << QString() << "keep these words";
}

// Pasted over the selected word, the editor shows at once the words it will save; a paste that
// brings none leaves the selected word in place.
void TestRichTextEditor::pasteShowsWhatWillBeSaved()
{
    QFETCH(QString, text);
    QFETCH(QString, html);
    QFETCH(QString, shown);
    RecordingEditor view;
    QVERIFY(loadEditor(view, QStringLiteral("<p>keep these words</p>")));
    // Characters 5 to 10 of "keep these words" are "these"; the next check makes sure of it, since
    // the expected results depend on this word being replaced or kept.
    view.page(QStringLiteral("var words = tinymce.activeEditor.getBody().firstChild.firstChild;"
                             "var range = tinymce.activeEditor.dom.createRng();"
                             "range.setStart(words, 5); range.setEnd(words, 10);"
                             "tinymce.activeEditor.selection.setRng(range)"));
    QCOMPARE(view.page(QStringLiteral("tinymce.activeEditor.selection.getContent({format: 'text'})")).toString(),
             QStringLiteral("these"));
    auto *data = new QMimeData;
    // A null string means that the format is not offered at all, which is different from offering
    // an empty text.
    if (!text.isNull())
        data->setText(text);
    if (!html.isNull())
        data->setHtml(html);
    // With neither text nor HTML, the clipboard still gets some data, so the row is about a
    // clipboard without words and not about an empty one.
    if (text.isNull() && html.isNull())
        data->setData(QStringLiteral("application/octet-stream"), QByteArrayLiteral("bytes"));
    QApplication::clipboard()->setMimeData(data);

    QTest::keyClick(&view, Qt::Key_V, Qt::ControlModifier);
    // Read straight after the key press, without a wait: the paste has to be finished when the key
    // event returns.
    QString body = view.page(QStringLiteral("tinymce.activeEditor.getBody().textContent")).toString();
    body.replace(QChar(0x00A0), QLatin1Char(' '));
    QCOMPARE(body, shown);
}

void TestRichTextEditor::pasteIsAnUndoStepOfItsOwn_data()
{
    QTest::addColumn<bool>("fromATextComponent");
    QTest::newRow("words from elsewhere") << false;
    QTest::newRow("words copied from a text component") << true;
}

// Words typed, then a paste: Ctrl+Z takes back the paste alone, and a second one the typing.
void TestRichTextEditor::pasteIsAnUndoStepOfItsOwn()
{
    QFETCH(bool, fromATextComponent);
    RecordingEditor view;
    startTyped(view);
    // startTyped may have failed inside its own function, which does not end this one.
    if (QTest::currentTestFailed())
        return;
    const auto body = [&view] { return bodyText(view); };
    if (fromATextComponent) {
        // The paragraph is copied with the editor's own Ctrl+C, so the origin mark on the
        // clipboard is the one the editor sets. Collapsing to the end puts the caret after the
        // words, so that the paste adds to them and does not replace them.
        view.page(QStringLiteral("tinymce.activeEditor.selection.select(tinymce.activeEditor.getBody().firstChild)"));
        QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
        view.page(QStringLiteral("tinymce.activeEditor.selection.collapse(false)"));
        QCOMPARE(QApplication::clipboard()->mimeData()->data(QStringLiteral("origin")), QByteArrayLiteral("TextComponent"));
    } else {
        QApplication::clipboard()->setText(QStringLiteral(" pasted"));
    }

    QTest::keyClick(&view, Qt::Key_V, Qt::ControlModifier);
    const QString pasted = body();
    // Shows that the paste did something; otherwise the first Ctrl+Z would be taking back nothing
    // of it.
    QVERIFY2(pasted.size() > QStringLiteral("start typed").size(), qPrintable(pasted));
    QTest::keyClick(&view, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(body(), QStringLiteral("start typed"));
    QTest::keyClick(&view, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(body(), QStringLiteral("start"));
}

void TestRichTextEditor::middleClickPasteTakesThePasteRule_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("shown");
    QTest::newRow("characters no file can hold")
        << QStringLiteral(" one\u000Btwo\u0002") << QString() << "start typed one two";
    QTest::newRow("HTML without text") << QString() << "&nbsp;<b>bold</b> <i>new</i>" << "start typed bold new";
    QTest::newRow("plain words") << " pasted" << QString() << "start typed pasted";
}

// Words typed, then a middle click pastes the selection: it arrives as Ctrl+V brings it, as it
// will be saved, and Ctrl+Z takes it back alone. The clipboard is left as it was.
void TestRichTextEditor::middleClickPasteTakesThePasteRule()
{
    QFETCH(QString, text);
    QFETCH(QString, html);
    QFETCH(QString, shown);
    RecordingEditor view;
    startTyped(view);
    if (QTest::currentTestFailed())
        return;
    const auto body = [&view] { return bodyText(view); };
    QClipboard *clipboard = QApplication::clipboard();
    // Gives the clipboard a text different from the selection, so the test can tell which of the
    // two was pasted and whether the clipboard was touched.
    clipboard->setText(QStringLiteral("on the clipboard"));
    auto *selected = new QMimeData;
    if (!text.isNull())
        selected->setText(text);
    if (!html.isNull())
        selected->setHtml(html);

    // The press puts the caret where it is already, after the typed words.
    const QPoint caret = view.inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    if (clipboard->supportsSelection()) {
        // The clipboard takes ownership of the data here; in the other branch the test keeps it
        // and deletes it itself.
        clipboard->setMimeData(selected, QClipboard::Selection);
        QTest::mousePress(&view, Qt::MiddleButton, Qt::NoModifier, caret);
        QTest::mouseRelease(&view, Qt::MiddleButton, Qt::NoModifier, caret);
    } else {
        // A run that sets SL_X11_RUN promises a selection clipboard. Failing here keeps such a run
        // from quietly testing the replacement road.
        if (!qEnvironmentVariableIsEmpty("SL_X11_RUN"))
            QFAIL("the X11 run has no selection clipboard");
        // No selection on this platform (offscreen): a middle click pastes nothing, and the
        // road it takes where there is one is given the selection's data.
        QTest::mousePress(&view, Qt::MiddleButton, Qt::NoModifier, caret);
        QTest::mouseRelease(&view, Qt::MiddleButton, Qt::NoModifier, caret);
        QCOMPARE(body(), QStringLiteral("start typed"));
        view.pasteData(selected, false);
        delete selected;
    }
    QCOMPARE(body(), shown);
    QCOMPARE(clipboard->text(), QStringLiteral("on the clipboard"));
    QTest::keyClick(&view, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(body(), QStringLiteral("start typed"));
    QTest::keyClick(&view, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(body(), QStringLiteral("start"));
}

void TestRichTextEditor::pasteAddsOnlyWhatWasCopied_data()
{
    // "typed" puts " typed" after the first three characters before anything else. "copied" and
    // "target" are ranges for selectWords. A null "words" means that "copied" is copied in the
    // editor; otherwise the words go to the clipboard as plain text and "copied" is unused.
    // "shift" chooses Ctrl+Shift+V.
    QTest::addColumn<QString>("html");
    QTest::addColumn<bool>("typed");
    QTest::addColumn<QVector<int>>("copied");
    QTest::addColumn<QString>("words");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<QVector<int>>("target");
    QTest::addColumn<QString>("pasted");
    const QString alpha = QStringLiteral("<p>alpha <strong>beta&nbsp;</strong></p><p><strong>gamma delta</strong></p><p>eta</p>");
    const QString twoParagraphs = QStringLiteral("<p>one <strong>two three</strong> four</p><p>five <strong>six seven</strong></p>");
    // The first paragraph reads "one two three four", so 4 to 8 is "two ", and the target is the
    // end of that paragraph. The blank ending the paste stands at the paragraph's end and is
    // therefore held as a no-break space.
    QTest::newRow("the bold paste at a paragraph's end: no paragraph added, and one Ctrl+Z gives back the text before it")
        << twoParagraphs << false << QVector<int>{0, 4, 0, 8} << QString() << false << QVector<int>{0, -1, 0, -1}
        << QStringLiteral("<p>one <strong>two three</strong> four<strong>two\u00A0</strong></p>\n<p>five <strong>six seven</strong></p>");
    // With " typed" after "one", the same two words start 6 characters later, at 10.
    QTest::newRow("words typed first, then the bold paste at the paragraph's end")
        << twoParagraphs << true << QVector<int>{0, 10, 0, 14} << QString() << false << QVector<int>{0, -1, 0, -1}
        << QStringLiteral("<p>one typed\u00A0<strong>two three</strong> four<strong>two\u00A0</strong></p>\n<p>five <strong>six seven</strong></p>");
    // 16 is the place before "ur" in "four", so those two letters give way to "one two ".
    QTest::newRow("over the paragraph's last letters")
        << twoParagraphs << false << QVector<int>{0, 0, 0, 8} << QString() << false << QVector<int>{0, 16, 0, -1}
        << QStringLiteral("<p>one <strong>two three</strong> foone <strong>two\u00A0</strong></p>\n<p>five <strong>six seven</strong></p>");
    QTest::newRow("at the end of the last paragraph, itself bold")
        << twoParagraphs << false << QVector<int>{0, 4, 0, 8} << QString() << false << QVector<int>{1, -1, 1, -1}
        << QStringLiteral("<p>one <strong>two three</strong> four</p>\n<p>five <strong>six seven</strong><strong>two\u00A0</strong></p>");
    // The selected paragraph break is replaced as well, so the two paragraphs become one.
    QTest::newRow("over a selection running into the start of the next paragraph")
        << twoParagraphs << false << QVector<int>{0, 4, 0, 8} << QString() << false << QVector<int>{0, 16, 1, 0}
        << QStringLiteral("<p>one <strong>two three</strong> fo<strong>two\u00A0</strong>five <strong>six seven</strong></p>");
    // Copied is "d two " from "one typed two three four". The target leaves "o" of the first
    // paragraph and "ve" of the second, which join around the paste.
    QTest::newRow("over a selection running into the next paragraph's words")
        << twoParagraphs << true << QVector<int>{0, 8, 0, 14} << QString() << false << QVector<int>{0, 1, 1, 2}
        << QStringLiteral("<p>od\u00A0<strong>two\u00A0</strong>ve <strong>six seven</strong></p>");
    // The copy spans a paragraph break. Its first part joins the bold paragraph at the caret, and
    // the second becomes a new paragraph before "eta".
    QTest::newRow("copied from the previous paragraph into the bold")
        << alpha << false << QVector<int>{0, 2, 1, 6} << QString() << false << QVector<int>{1, -1, 1, -1}
        << QStringLiteral("<p>alpha <strong>beta\u00A0</strong></p>\n<p><strong>gamma delta</strong>pha <strong>beta\u00A0</strong></p>\n<p><strong>gamma\u00A0</strong></p>\n<p>eta</p>");
    // 7 to 13 is " three" with its leading blank, which must not be lost between "fi" and "ve".
    QTest::newRow("a blank leading the copy, pasted inside a word")
        << twoParagraphs << false << QVector<int>{0, 7, 0, 13} << QString() << false << QVector<int>{1, 2, 1, 2}
        << QStringLiteral("<p>one <strong>two three</strong> four</p>\n<p>fi<strong>\u00A0three</strong>ve <strong>six seven</strong></p>");
    // The copy starts at the very end of a paragraph, so it holds the break and "five". The break
    // gives one new paragraph, with no empty one beside it.
    QTest::newRow("copied from a paragraph's end: the break and the words, no empty paragraph")
        << twoParagraphs << false << QVector<int>{0, -1, 1, 4} << QString() << false << QVector<int>{0, -1, 0, -1}
        << QStringLiteral("<p>one <strong>two three</strong> four</p>\n<p>five</p>\n<p>five <strong>six seven</strong></p>");
    QTest::newRow("copied from a paragraph's end, pasted at the end of the last paragraph, itself bold: no empty paragraph")
        << twoParagraphs << false << QVector<int>{0, -1, 1, 9} << QString() << false << QVector<int>{1, -1, 1, -1}
        << QStringLiteral("<p>one <strong>two three</strong> four</p>\n<p>five <strong>six seven</strong></p>\n<p>five <strong>six\u00A0</strong></p>");
    QTest::newRow("the same at the end of a last paragraph in plain words")
        << alpha << false << QVector<int>{0, -1, 1, 6} << QString() << false << QVector<int>{2, -1, 2, -1}
        << QStringLiteral("<p>alpha <strong>beta\u00A0</strong></p>\n<p><strong>gamma delta</strong></p>\n<p>eta</p>\n<p><strong>gamma\u00A0</strong></p>");
    // The leading break splits "one" after "on"; the words then stand in front of the remaining
    // "e".
    QTest::newRow("plain words starting with a line break, inside a paragraph")
        << twoParagraphs << false << QVector<int>() << QStringLiteral("\nfive six") << false << QVector<int>{0, 2, 0, 2}
        << QStringLiteral("<p>on</p>\n<p>five sixe <strong>two three</strong> four</p>\n<p>five <strong>six seven</strong></p>");
    QTest::newRow("plain words starting with a line break, at a paragraph's end, Ctrl+Shift+V")
        << twoParagraphs << false << QVector<int>() << QStringLiteral("\nfive six") << true << QVector<int>{0, -1, 0, -1}
        << QStringLiteral("<p>one <strong>two three</strong> four</p>\n<p>five six</p>\n<p>five <strong>six seven</strong></p>");
    QTest::newRow("plain words starting with a line break, at the end of a last paragraph in plain words")
        << alpha << false << QVector<int>() << QStringLiteral("\nfive six") << false << QVector<int>{2, -1, 2, -1}
        << QStringLiteral("<p>alpha <strong>beta\u00A0</strong></p>\n<p><strong>gamma delta</strong></p>\n<p>eta</p>\n<p>five six</p>");
    QTest::newRow("plain words starting with a line break, at the end of a last paragraph, itself bold")
        << twoParagraphs << false << QVector<int>() << QStringLiteral("\nfive six") << false << QVector<int>{1, -1, 1, -1}
        << QStringLiteral("<p>one <strong>two three</strong> four</p>\n<p>five <strong>six seven</strong></p>\n<p><strong>five six</strong></p>");
    QTest::newRow("plain words starting with a line break, over a selection running into the next paragraph")
        << twoParagraphs << false << QVector<int>() << QStringLiteral("\nfive") << false << QVector<int>{0, 2, 1, 2}
        << QStringLiteral("<p>on</p>\n<p>fiveve <strong>six seven</strong></p>");
    // A carriage return with a line feed is one break, so the result has the same shape as with a
    // plain line feed.
    QTest::newRow("plain words starting with a Windows line break")
        << twoParagraphs << false << QVector<int>() << QStringLiteral("\r\nfive") << false << QVector<int>{0, 2, 0, 2}
        << QStringLiteral("<p>on</p>\n<p>fivee <strong>two three</strong> four</p>\n<p>five <strong>six seven</strong></p>");
    // Each of the two trailing breaks gives a paragraph, and both are empty because nothing
    // follows the caret. The library writes an empty paragraph with a no-break space.
    QTest::newRow("plain words ending with two line breaks, at a paragraph's end")
        << twoParagraphs << false << QVector<int>() << QStringLiteral("five\n\n") << false << QVector<int>{0, -1, 0, -1}
        << QStringLiteral("<p>one <strong>two three</strong> fourfive</p>\n<p>\u00A0</p>\n<p>\u00A0</p>\n<p>five <strong>six seven</strong></p>");
    QTest::newRow("plain lines after a line break, at the end of a last paragraph, itself bold")
        << twoParagraphs << false << QVector<int>() << QStringLiteral("\nfive\nsix") << false << QVector<int>{1, -1, 1, -1}
        << QStringLiteral("<p>one <strong>two three</strong> four</p>\n<p>five <strong>six seven</strong></p>\n<p><strong>five</strong></p>\n<p><strong>six</strong></p>");
    QTest::newRow("joiners and marks copied in the editor")
        << QStringLiteral("<p>a\U0001F468\u200D\U0001F469 b\u200Fc</p>") << false << QVector<int>{0, 0, 0, -1} << QString() << false
        << QVector<int>{0, -1, 0, -1}
        << QStringLiteral("<p>a\U0001F468\u200D\U0001F469 b\u200Fca\U0001F468\u200D\U0001F469 b\u200Fc</p>");
    // The first break ends "on" and the second ends the empty paragraph, so "e" starts the third.
    QTest::newRow("two line breaks inside a paragraph: one empty paragraph between its halves")
        << twoParagraphs << false << QVector<int>() << QStringLiteral("\n\n") << false << QVector<int>{0, 2, 0, 2}
        << QStringLiteral("<p>on</p>\n<p>\u00A0</p>\n<p>e <strong>two three</strong> four</p>\n<p>five <strong>six seven</strong></p>");
}

// Words copied in the editor and pasted back, or plain words from elsewhere, wherever they land:
// the text gains what was copied and nothing else, and one Ctrl+Z gives back exactly the text before the paste.
void TestRichTextEditor::pasteAddsOnlyWhatWasCopied()
{
    QFETCH(QString, html);
    QFETCH(bool, typed);
    QFETCH(QVector<int>, copied);
    QFETCH(QString, words);
    QFETCH(bool, shift);
    QFETCH(QVector<int>, target);
    QFETCH(QString, pasted);
    RecordingEditor view;
    QVERIFY(loadEditor(view, html));
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // Reads the library's own content and not save(), which takes out empty paragraphs that these
    // rows must be able to see.
    const auto content = [&view] { return view.page(QStringLiteral("tinymce.activeEditor.getContent()")).toString(); };
    if (typed) {
        selectWords(view, {0, 3, 0, 3});
        QTest::keyClicks(&view, QStringLiteral(" typed"));
    }
    // Tested for null and not for empty, since null is what the rows with an editor copy pass.
    if (words.isNull()) {
        selectWords(view, copied);
        QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
    } else {
        QApplication::clipboard()->setText(words);
    }
    // Noted after the copy and before the paste, so the checks below find out whether pasting left
    // the clipboard as it was.
    const QByteArray clipboardHtml = QApplication::clipboard()->mimeData()->data(QStringLiteral("text/html"));
    const QString clipboardText = QApplication::clipboard()->text();
    // The target is selected after copying, because the copy needs a selection of its own. The
    // text before is read last, with the typed words already in it, as one Ctrl+Z must return to
    // exactly that.
    selectWords(view, target);
    const QString before = content();

    QTest::keyClick(&view, Qt::Key_V, shift ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier);
    QCOMPARE(content(), pasted);
    QCOMPARE(QApplication::clipboard()->mimeData()->data(QStringLiteral("text/html")), clipboardHtml);
    QCOMPARE(QApplication::clipboard()->text(), clipboardText);
    QTest::keyClick(&view, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(content(), before);
}

void TestRichTextEditor::typingGoesOnAfterThePastedWords_data()
{
    QTest::addColumn<QString>("words");
    QTest::addColumn<QVector<int>>("target");
    QTest::addColumn<QString>("typed");
    // The break splits "one" after "onfive", and the caret is in front of the remaining "e", so
    // the letter lands there.
    QTest::newRow("a line break ending the words, inside a paragraph")
        << QStringLiteral("five\n") << QVector<int>{0, 2, 0, 2}
        << QStringLiteral("<p>onfive</p>\n<p>Ze <strong>two three</strong> four</p>\n<p>five <strong>six seven</strong></p>");
    // 8 is inside the bold words, after "two ". The empty paragraph and the rest stay bold, and
    // the letter goes in front of "three".
    QTest::newRow("two line breaks ending the words, inside bold")
        << QStringLiteral("six\n\n") << QVector<int>{0, 8, 0, 8}
        << QStringLiteral("<p>one <strong>two\u00A0</strong><strong>six</strong></p>\n<p><strong>\u00A0</strong></p>\n<p><strong>Zthree</strong> four</p>\n"
                          "<p>five <strong>six seven</strong></p>");
    // Nothing follows the caret here, so the last break leaves an empty bold paragraph, and the
    // letter is typed into it.
    QTest::newRow("line breaks around the words, at the end of the last paragraph")
        << QStringLiteral("\nfive\n\n") << QVector<int>{1, -1, 1, -1}
        << QStringLiteral("<p>one <strong>two three</strong> four</p>\n<p>five <strong>six seven</strong></p>\n"
                          "<p><strong>five</strong></p>\n<p><strong>\u00A0</strong></p>\n<p><strong>Z</strong></p>");
}

// Plain words pasted, then a letter typed: it follows the words and their line breaks.
void TestRichTextEditor::typingGoesOnAfterThePastedWords()
{
    QFETCH(QString, words);
    QFETCH(QVector<int>, target);
    QFETCH(QString, typed);
    RecordingEditor view;
    QVERIFY(loadEditor(view, QStringLiteral("<p>one <strong>two three</strong> four</p><p>five <strong>six seven</strong></p>")));
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    selectWords(view, target);
    QApplication::clipboard()->setText(words);
    QTest::keyClick(&view, Qt::Key_V, Qt::ControlModifier);
    // The caret is not placed again after the paste; where the letter lands is what the test is
    // about.
    QTest::keyClicks(&view, QStringLiteral("Z"));
    QCOMPARE(view.page(QStringLiteral("tinymce.activeEditor.getContent()")).toString(), typed);
}

void TestRichTextEditor::escapeEndsAndTabIndents()
{
    RecordingEditor view;
    QVERIFY(loadEditor(view, QStringLiteral("<p>x</p>")));
    QSignalSpy finished(&view, &WebViewEditorSL::editFinished);
    QTest::keyClick(&view, Qt::Key_Tab);
    // Tab is turned into an indent script and so does not move the focus to another widget.
    QVERIFY(view.scripts.contains(QStringLiteral("slEditor.indent()")));
    QTest::keyClick(&view, Qt::Key_Escape);
    QCOMPARE(finished.size(), 1);
    view.hide();
    QVERIFY(!view.isActive());
    // Escape has already ended the editing and hiding the view has made it inactive, so closing it
    // now must not announce the end a second time.
    view.editionClose();
    QCOMPARE(finished.size(), 1);
}

void TestRichTextEditor::imageAddonKeepsTheRatio()
{
    QWidget toolBar;
    ImageAddon addon(&toolBar);
    // The natural size is what onReset goes back to; the image size is the current one, which the
    // two spin boxes change.
    addon.setNaturalSize(QSize(800, 600));
    addon.setImageSize(QSize(800, 600));
    // The ratio is 4 to 3, so a width of 400 gives a height of 300, and a height of 150 gives a
    // width of 200. Each box updates the other without starting a further change.
    addon.widthSpin()->setValue(400);
    QCOMPARE(addon.imageSize(), QSize(400, 300));
    QCOMPARE(addon.heightSpin()->value(), 300);
    addon.heightSpin()->setValue(150);
    QCOMPARE(addon.imageSize(), QSize(200, 150));
    QCOMPARE(addon.widthSpin()->value(), 200);
    addon.onReset();
    QCOMPARE(addon.imageSize(), QSize(800, 600));
    QCOMPARE(addon.widthSpin()->value(), 800);

    // Another image keeps the displayed width and takes its own ratio.
    addon.widthSpin()->setValue(400);
    // The new picture's ratio is 2 to 1. The width of 400 stays and the height becomes 200, not
    // the 300 that the reference carries. The file must exist first, because its real size is read
    // from it.
    scratchImage(1000, 500);
    EntityRefImage chosen;
    chosen.setKey(QStringLiteral("picture1000x500.png"));
    chosen.setFixedSize(QSize(400, 300));
    addon.setImageRef(&chosen);
    // Emits the picker's signal by hand, as if the user had just chosen the picture.
    emit addon.imagePicker()->modified(addon.imagePicker()->imageRef());
    QCOMPARE(addon.imageSize(), QSize(400, 200));
    QCOMPARE(addon.findChild<QLabel *>(QStringLiteral("lbOriginalSize"))->text(),
             QStringLiteral("Original Size : 1000 x 500"));

    // Percent mode disables the size, whose values count again once it is off.
    addon.setPercentMode(true);
    QVERIFY(!addon.widthSpin()->isEnabled());
    addon.setPercentMode(false);
    QVERIFY(addon.widthSpin()->isEnabled());
    QCOMPARE(addon.imageSize(), QSize(400, 200));
}

void TestRichTextEditor::imageAddonScalingWarnings_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("shown");
    QTest::newRow("prefered") << 0 << "label_warning_prefered";
    QTest::newRow("double") << 1 << "label_warning_double_scaling";
    QTest::newRow("none") << 2 << "label_warning_skip_scaling";
    // A mode that is not known is treated as mode 0, both in the label shown and in the value read
    // back.
    QTest::newRow("unknown") << 7 << "label_warning_prefered";
}

void TestRichTextEditor::imageAddonScalingWarnings()
{
    QFETCH(int, mode);
    QFETCH(QString, shown);
    QWidget toolBar;
    ImageAddon addon(&toolBar);
    addon.setScalingMode(mode);
    for (const char *name : {"label_warning_prefered", "label_warning_double_scaling", "label_warning_skip_scaling"}) {
        auto *label = addon.findChild<QLabel *>(QLatin1String(name));
        QVERIFY(label);
        // isHidden() tells a label's own state. The dialog is not shown here, so isVisible() would
        // be false for each of the three labels.
        QCOMPARE(!label->isHidden(), shown == QLatin1String(name));
    }
    QCOMPARE(addon.scalingMode(), mode == 7 ? 0 : mode);
}

// The picker's delete button, then OK: the image goes from the text; no image without a
// picture is put in its place.
void TestRichTextEditor::imageRemovedInItsDialogLeavesTheText()
{
    RecordingEditor view;
    QVERIFY(loadTextWithImage(view));
    view.page(QStringLiteral("tinymce.activeEditor.selection.select(tinymce.activeEditor.dom.select('img')[0])"));
    QWidget host;
    EditorToolBar toolBar(&host);
    toolBar.setEditor(&view);
    // The tool bar learns about the selected picture from the format, so the format is read once
    // after the editor is set.
    view.refreshFormat();
    QVERIFY(toolBar.isImageSelected());

    bool shownWithoutSize = false;
    // The function stands in for the user while the dialog runs: it gets the dialog, works its
    // buttons and returns the result. A dialog of another kind is rejected. It captures a local by
    // reference, so it is taken out again right after the call.
    DialogBase::setTestAnswerer([&shownWithoutSize](QDialog &dialog) {
        auto *addon = qobject_cast<ImageAddon *>(&dialog);
        if (!addon)
            return int(QDialog::Rejected);
        addon->imagePicker()->removeButton()->click();
        // Looked at between the delete button and OK, while the dialog is still open: without a
        // picture there is no size to set.
        shownWithoutSize = !addon->hasImage() && !addon->widthSpin()->isEnabled();
        addon->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        return addon->result();
    });
    toolBar.onImageSettingsClicked();
    DialogBase::setTestAnswerer({});
    QVERIFY(shownWithoutSize);

    const QString saved = view.save();
    QVERIFY2(!saved.contains(QLatin1String("<img")), qPrintable(saved));
    QVERIFY2(saved.contains(QLatin1String("text")), qPrintable(saved));
    // The tool bar has to follow as well; otherwise its image settings would still refer to the
    // picture that is gone.
    QVERIFY(!toolBar.isImageSelected());
}

void TestRichTextEditor::settingsDialogsEditOnlyWhatChanged_data()
{
    QTest::addColumn<bool>("picture");
    QTest::addColumn<QString>("tooltip");
    QTest::addColumn<bool>("edited");
    QTest::newRow("picture, nothing changed") << true << QString() << false;
    QTest::newRow("picture, a tooltip typed") << true << QStringLiteral("A red square") << true;
    QTest::newRow("link, nothing changed") << false << QString() << false;
    QTest::newRow("link, a tooltip typed") << false << QStringLiteral("Our news") << true;
}

// OK on the settings of the selected picture, or of the link under the cursor, edits the text
// only where a setting changed: with nothing changed, the text is not modified, and leaving it
// asks nothing.
void TestRichTextEditor::settingsDialogsEditOnlyWhatChanged()
{
    QFETCH(bool, picture);
    QFETCH(QString, tooltip);
    QFETCH(bool, edited);
    RecordingEditor view;
    QWidget host;
    EditorToolBar toolBar(&host);
    if (picture) {
        QVERIFY(loadTextWithImage(view));
        view.page(QStringLiteral("tinymce.activeEditor.selection.select(tinymce.activeEditor.dom.select('img')[0])"));
    } else {
        // The whole paragraph is selected, so createLink turns these words into the link. The
        // caret is then put inside it, because the dialog is to be opened for the link under the
        // cursor.
        QVERIFY(loadEditor(view, QStringLiteral("<p>read the news</p>")));
        view.page(QStringLiteral("tinymce.activeEditor.selection.select(tinymce.activeEditor.getBody().firstChild)"));
        EntityLink link;
        auto *target = new EntityUrl_www;
        target->fromString(QStringLiteral("<ROOT_MOBJECT class=\"EntityUrl_www\"><key val=\"https://news.example/\"/>"
                                          "<open_window val=\"false\"/></ROOT_MOBJECT>"));
        link.setType(EntityLink::UrlLink);
        link.setTarget(target);
        view.createLink(&link, QStringLiteral("read the news"), QStringLiteral("News"));
        const QString anchor = QStringLiteral("tinymce.activeEditor.getBody().getElementsByTagName('a')[0]");
        QCOMPARE(view.page(anchor + QStringLiteral(".title")).toString(), QStringLiteral("News"));
        view.page(QStringLiteral("tinymce.activeEditor.selection.setCursorLocation(%1.firstChild, 2)").arg(anchor));
    }
    toolBar.setEditor(&view);
    view.refreshFormat();
    const QString before = view.save();

    // The spy is made after the picture or link has been put in, so those changes are not counted.
    QSignalSpy modified(&view, &WebViewEditorSL::modified);
    bool answered = false;
    DialogBase::setTestAnswerer([tooltip, &answered](QDialog &dialog) {
        auto *addon = qobject_cast<AddonWidget *>(&dialog);
        if (!addon)
            return int(QDialog::Rejected);
        // The image dialog's field is found by its name; the link dialog's is the line edit inside
        // its tooltip panel.
        const char *field = qobject_cast<ImageAddon *>(addon) ? "imageToolTip" : nullptr;
        QLineEdit *edit = field ? addon->findChild<QLineEdit *>(QLatin1String(field))
                                : qobject_cast<LinkAddon *>(addon)->tooltipPanel()->findChild<QLineEdit *>();
        if (!edit)
            return int(QDialog::Rejected);
        // An empty tooltip in the row means that the field is left as it is, and just OK is
        // pressed.
        if (!tooltip.isEmpty())
            edit->setText(tooltip);
        addon->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        answered = true;
        return addon->result();
    });
    if (picture) {
        QVERIFY(toolBar.isImageSelected());
        toolBar.onImageSettingsClicked();
    } else {
        // The tool bar may need a moment before it can open the link dialog, so its readiness is
        // waited for.
        QTRY_VERIFY(toolBar.isReady());
        toolBar.onLinkClicked();
    }
    DialogBase::setTestAnswerer({});

    // Without this check, the rows that expect no change would also pass if the dialog had never
    // been opened.
    QVERIFY(answered);
    // The signal and the saved text are checked separately: a text saved unchanged but announced
    // as modified would still make leaving it ask the user.
    QCOMPARE(!modified.isEmpty(), edited);
    QCOMPARE(view.save() != before, edited);
}

void TestRichTextEditor::styleAddonRefusesAnExistingName()
{
    TextStyleManager *manager = TextStyleManager::instance();
    // The manager is one shared object, so the style is added only if the name is not there yet in
    // some spelling.
    if (!manager->styleNames().contains(QStringLiteral("title"), Qt::CaseInsensitive)) {
        auto *style = new TextStyle;
        style->setName(QStringLiteral("title"));
        style->setStyleId(QStringLiteral("sl-title"));
        manager->addStyle(style);
    }
    QStringList answered;
    DialogBase::setTestAnswerer([&answered](QDialog &dialog) {
        auto *box = qobject_cast<QMessageBox *>(&dialog);
        answered << (box ? box->text() : dialog.windowTitle());
        return int(QMessageBox::Ok);
    });
    QWidget toolBar;
    StyleAddon addon(&toolBar);
    QSignalSpy accepted(&addon, &QDialog::accepted);
    addon.show();
    auto *name = addon.findChild<QLineEdit *>(QStringLiteral("leStyleName"));
    // Differs from "title" by a capital and a trailing blank, and must still be taken as the same
    // name.
    name->setText(QStringLiteral("Title "));
    addon.accept();
    DialogBase::setTestAnswerer({});
    QCOMPARE(answered, QStringList{QCoreApplication::translate("StyleAddon", "Style name already exists !")});
    // accept() has to leave the dialog open after the message, so the user can correct the name.
    QVERIFY(accepted.isEmpty());
    QVERIFY(addon.isVisible());

    // An emptied field disables Ok; a new name is accepted as typed.
    QTest::keyClicks(name, QStringLiteral("x"));
    name->selectAll();
    QTest::keyClick(name, Qt::Key_Backspace);
    QVERIFY(!addon.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->isEnabled());
    QTest::keyClicks(name, QStringLiteral("Lead text"));
    addon.accept();
    QCOMPARE(accepted.size(), 1);
    QCOMPARE(addon.styleName(), QStringLiteral("Lead text"));
}

void TestRichTextEditor::styleAddonSide_data()
{
    QTest::addColumn<bool>("nearTop");
    QTest::newRow("room above") << false;
    QTest::newRow("tool bar near the top") << true;
}

void TestRichTextEditor::styleAddonSide()
{
    QFETCH(bool, nearTop);
    QWidget toolBar;
    toolBar.setGeometry(300, 400, 320, 30);
    toolBar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&toolBar));
    StyleAddon addon(&toolBar);
    addon.show();
    // The dialog's final height is known once it has been shown, and the positions below are
    // worked out from it.
    const int h = addon.height();
    addon.hide();
    // The tool bar's top edge at the global y given, whatever frame the platform adds.
    const int frame = toolBar.mapToGlobal(QPoint()).y() - toolBar.y();
    // Above the tool bar, the dialog needs its own height and a gap of 5. With the bar's top at h
    // + 6 it would start at 1 and goes above; at h + 5 it would start at 0 and goes below. The two
    // rows stand on either side of that limit.
    toolBar.move(300, (nearTop ? h + 5 : h + 6) - frame);
    addon.show();
    QCOMPARE(addon.height(), h);
    const QPoint corner = toolBar.mapToGlobal(toolBar.rect().topRight());
    // topRight() is the last pixel inside the bar, so with a width of 320 the dialog starts one
    // pixel to the left of the bar.
    QCOMPARE(addon.x(), corner.x() - toolBar.width());
    QCOMPARE(addon.y(), nearTop ? corner.y() + toolBar.height() + 5 : corner.y() - h - 5);
    addon.hide();
}

void TestRichTextEditor::linkAddonForAnImage()
{
    QWidget toolBar;
    LinkAddon addon(&toolBar);
    EntityLink link;
    link.setTooltip(QStringLiteral("kept"));
    addon.setLink(&link);
    addon.setLinkText(QStringLiteral("text"));
    addon.setLinkTooltip(QStringLiteral("tip"));
    addon.setImageSelected(true);
    QVERIFY(addon.textPanel()->isHidden());
    QVERIFY(addon.tooltipPanel()->isHidden());
    // Filled with a mark first, so that the checks below show that getLinkData empties both
    // strings for a picture and does not just leave them alone.
    QString text = QStringLiteral("?");
    QString tooltip = QStringLiteral("?");
    addon.getLinkData(&link, text, tooltip);
    QVERIFY(text.isEmpty());
    QVERIFY(tooltip.isEmpty());
    QCOMPARE(addon.width(), 250);

    addon.setImageSelected(false);
    QVERIFY(!addon.textPanel()->isHidden());
    addon.setLinkTooltip(QStringLiteral("new tip"));
    addon.accept();
    // After OK the tooltip comes back in the string and is also written into the link itself.
    addon.getLinkData(&link, text, tooltip);
    QCOMPARE(tooltip, QStringLiteral("new tip"));
    QCOMPARE(link.tooltip(), QStringLiteral("new tip"));
}

void TestRichTextEditor::lineHeightAddonSliderAndMutedValue()
{
    QWidget toolBar;
    LineHeightAddon addon(&toolBar);
    addon.setRange(50, 500);
    QSignalSpy spin(addon.spinBox(), QOverload<int>::of(&QSpinBox::valueChanged));
    QSignalSpy reset(&addon, &LineHeightAddon::resetRequested);
    // Setting the value from code moves both controls without the spin box's signal, so showing
    // the current line height is not taken for a change by the user.
    addon.setValue(143);
    QCOMPARE(addon.spinBox()->value(), 143);
    QCOMPARE(addon.slider()->value(), 143);
    QVERIFY(spin.isEmpty());

    addon.slider()->setValue(200);
    QCOMPARE(addon.spinBox()->value(), 200);
    QCOMPARE(spin.size(), 1);
    // The slider drives the spin box but not the other way round: it stays at 200 when the box
    // goes to 250.
    addon.spinBox()->setValue(250);
    QCOMPARE(addon.slider()->value(), 200);

    QTest::mouseClick(addon.resetButton(), Qt::LeftButton);
    QCOMPARE(reset.size(), 1);
    // The button just asks for a reset. The value stays until whoever listens sets a new one.
    QCOMPARE(addon.spinBox()->value(), 250);
}

// Makes a main with a QApplication, which the widgets, the web views and the clipboard need. The
// moc file is included because the Q_OBJECT class is defined in this source.
QTEST_MAIN(TestRichTextEditor)
#include "tst_richtexteditor.moc"
