/*
 * Drives a text editor that runs as JavaScript inside a web page: this side sends calls to the
 * page's slEditor object and reads a map of the current format back. setupPage builds a page
 * template, loadText fills it and starts a load, and onShow ends the start by taking the baseline
 * text and setting mLoaded. After that, a format command changes the page, applyFormat stores and
 * emits the new format, and announceChange compares the cleaned text with the baseline before it
 * emits modified. Text leaves through save, and pasted content enters through pasteData, which
 * borrows the system clipboard for a moment.
 */
#include "WebViewEditorSL.h"

#include "HTMLToolBox.h"
#include "WebPageEditorSL.h"
#include "platform/files/WholeSaveFile.h"
#include "platform/log/Log.h"
#include "src/Core/Entities/EntityLink.h"
#include "src/Core/Entities/EntityRefImageTexted.h"
#include "src/Core/Project/Project.h"
#include "src/Core/Styles/TextStyle.h"
#include "src/Core/Styles/TextStyleManager.h"
#include "src/Core/WebFonts/WebFont.h"
#include "src/Core/WebFonts/WebFontManager.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutEditor.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutScene.h"
#include "src/Shell/AppBundledResourceMgr.h"
#include "src/Shell/GuiObjectHandler.h"
#include "zarncommon/Application/ApplicationUtils.h"
#include "zarncommon/Files/FileUtils.h"
#include "zarncommon/Images/ImageUtils.h"
#include "zarncommon/Localisation/LocalisationTools.h"
#include "zarncommon/Text/HTMLUtils.h"
#include "zarncommon/Text/StringUtils.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QImageReader>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QRegularExpression>
#include <QShortcut>
#include <QTimer>
#include <QWebElement>
#include <QWebFrame>
#include <QWheelEvent>

#include <cmath>

namespace {

const char *const editorPageResource = ":/Components/Text/editMode.html";
const char *const editorScriptResource = ":/Components/Text/slEditor.js";
// Clipboard mark that onCopy writes and pasteData looks for, to tell the editor's own copies from
// text of other origin.
const QString originFormat = QStringLiteral("origin");
const QByteArray textComponentOrigin = QByteArrayLiteral("TextComponent");

// A resource that cannot be opened and an empty one both give an empty string, which setupPage
// takes as a failure.
QString resourceText(const char *path)
{
    QFile file(QString::fromLatin1(path));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        SLLOG(LogFailure) << QStringLiteral("Res do not exist : ") + QString::fromLatin1(path);
        return QString();
    }
    return QString::fromUtf8(file.readAll());
}

// An absent key arrives as an invalid variant, turns into an empty byte array and so decodes to an
// empty string.
QString decodedEntity(const QVariant &base64)
{
    return QString::fromUtf8(QByteArray::fromBase64(base64.toString().toLatin1()));
}

// The text without the editor's default line height in style attributes, nor style attributes
// left empty; what the user typed, attribute values other than styles included, stays.
QString withoutDefaultStyles(const QString &text)
{
    // Compared letter for letter, blank and semicolon included: another line height, or the same
    // one written differently, is kept.
    const QString defaultLineHeight = QStringLiteral("line-height: 1.42857143;");
    QString result;
    // Text before this index is already in the result or was left out on purpose; the stretches
    // between two edits are copied in one piece.
    int copied = 0;
    const QVector<HTMLToolBox::StartTag> tags = HTMLToolBox::startTags(text, {});
    for (const HTMLToolBox::StartTag &tag : tags) {
        const HTMLToolBox::TagAttribute *style = tag.attribute(text, QLatin1String("style"));
        if (!style || style->valueStart < 0)
            continue;
        const QString value = HTMLToolBox::attributeValue(text, *style).toString();
        const QString kept = QString(value).remove(defaultLineHeight);
        // A value that is unchanged and not empty waits for the next bulk copy. An empty one goes
        // on even though nothing was removed from it, so that empty style attributes are dropped
        // too.
        if (!kept.isEmpty() && kept == value)
            continue;
        if (kept.isEmpty()) {
            // The blank before the attribute goes with it, so a tag that held just the default
            // line height ends right after its name. The test against nameEnd keeps the cut out of
            // the name.
            const bool blankBefore = style->start > tag.nameEnd && text.at(style->start - 1) == QLatin1Char(' ');
            const int from = blankBefore ? style->start - 1 : style->start;
            result += QStringView(text).mid(copied, from - copied);
            copied = style->end;
        } else {
            // Just the value is swapped: the attribute's name comes with the copy up to
            // valueStart, and what follows the value comes with the next copy.
            result += QStringView(text).mid(copied, style->valueStart - copied);
            result += kept;
            copied = style->valueStart + style->valueLength;
        }
    }
    // The tail after the last edit; when no tag needed an edit, this copies the whole text.
    result += QStringView(text).mid(copied);
    return result;
}

// What is saved is what the user sees: characters XML cannot hold never reach the text, nor
// what the editor adds of its own.
QString cleanedText(QString text)
{
    // save() and holdsChanges() both clean their text here, so the baseline and the current text
    // are compared in the same form.
    text = StringUtils::xmlCharactersOnly(text);
    static const QRegularExpression emptyParagraph(QStringLiteral("<p><br ?/?></p>"));
    // Runs before the style clean-up: a paragraph that still carries a style attribute does not
    // match, and stays as a blank line.
    text.remove(emptyParagraph);
    text = withoutDefaultStyles(text);
    // The line break is part of the match. Three such paragraphs at the end are all cut by the
    // loop, one between two others stays, and a text made of a single one is left to the check
    // after the loop.
    const QString emptyTail = QStringLiteral("\n<p>") + QChar(0x00A0) + QStringLiteral("</p>");
    while (text.endsWith(emptyTail))
        text.chop(emptyTail.size());
    // No-break spaces alone are an empty text too.
    if (!text.isEmpty() && !text.contains(QStringLiteral("<img")) && HTMLToolBox::removeTags(text).trimmed().isEmpty())
        text.clear();
    return text;
}

// The words a paste from elsewhere brings: the clipboard's text, or the text of its HTML when it
// holds no text.
QString pastedWords(const QMimeData *data)
{
    // No clipboard data ends as empty text, at which pasteData returns without touching the page.
    if (!data)
        return QString();
    const QString text = data->text();
    if (!text.isEmpty() || !data->hasHtml())
        return text;
    return HTMLUtils::formatHtmlToPlainText(data->html());
}

} // namespace

WebViewEditorSL::WebViewEditorSL(QWidget *parent)
    : QWebView(parent)
{
    WebViewEditorFormatSL::registerMetaType();
    setStyleSheet(QStringLiteral("background:transparent"));
    QPalette colours = palette();
    // Set for all colour groups, so the selection keeps its colours while the window is inactive.
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        const auto colourGroup = static_cast<QPalette::ColorGroup>(group);
        colours.setColor(colourGroup, QPalette::Highlight, QColor(QStringLiteral("#3399FF")));
        colours.setColor(colourGroup, QPalette::HighlightedText, Qt::white);
    }
    setPalette(colours);
    auto *debugShortcut = new QShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+R")), this);
    // The window context lets the shortcut work while another widget of the same window has the
    // focus.
    debugShortcut->setContext(Qt::WindowShortcut);
    connect(debugShortcut, &QShortcut::activated, this, &WebViewEditorSL::dumpDebugPage);
    setupPage();
    setZoomFactor(1);
}

QString WebViewEditorSL::jsString(const QString &text)
{
    // Every character reaches the page as it is (words, links and pastes keep their tabs, joiners
    // and marks): all but plain ASCII is an escape, so nothing can end the literal.
    QString literal;
    literal.reserve(text.size() + 2);
    literal += QLatin1Char('"');
    for (const QChar unit : text) {
        const ushort code = unit.unicode();
        if (code >= 0x20 && code < 0x7F && code != '"' && code != '\\' && code != '\'' && code != '<')
            literal += unit;
        else
            literal += QStringLiteral("\\u%1").arg(code, 4, 16, QLatin1Char('0'));
    }
    literal += QLatin1Char('"');
    return literal;
}

// Builds the page object and the template that loadText copies for each text. The padding and text
// marks stay in the template, because their values differ from one load to the next.
bool WebViewEditorSL::setupPage()
{
    mBaseUrl = QUrl::fromLocalFile(AppBundledResourceMgr::instance()->path(AppBundledResourceMgr::WebResourcesAll));
    // CreateImage appends an image key directly to this folder, with no separator added between
    // them.
    if (Project *project = Project::instance())
        mImageFolder = project->path(3);
    mLoaded = false;
    mSelecting = false;

    mPage = new WebPageEditorSL(this);
    setPage(mPage);
    // Covers edits that are made in the page itself, such as typing; announceChange drops those
    // that leave the text equal to the baseline.
    connect(mPage, &QWebPage::contentsChanged, this, &WebViewEditorSL::announceChange);

    mPageTemplate = resourceText(editorPageResource);
    if (mPageTemplate.isEmpty())
        return false;
    mScriptText = resourceText(editorScriptResource);
    if (mScriptText.isEmpty())
        return false;

    // One string of key=value; pairs, in the key order of the map.
    QString fonts;
    const QMap<QString, QString> &safeFonts = WebFontManager::safeFonts();
    for (auto it = safeFonts.cbegin(); it != safeFonts.cend(); ++it)
        fonts += it.key() + QLatin1Char('=') + it.value() + QLatin1Char(';');
    // The list lands inside a string literal of the script.
    mScriptText.replace(QStringLiteral("$FONT_FAMILIES$"), HTMLUtils::encodeToJavascriptText(fonts));
    // The font list has to be in the script by now, since loadText works from the template alone.
    mPageTemplate.replace(QStringLiteral("$EDITOR_API$"), mScriptText);

    connect(this, &QWebView::selectionChanged, this, &WebViewEditorSL::refreshFormat);
    // Queued, so the slots run from the event loop and not in the middle of WebKit's own load
    // handling. The load's end and the title may arrive in either order; startWhenReady copes with
    // both.
    connect(this, &QWebView::loadFinished, this, &WebViewEditorSL::onPageLoadFinished, Qt::QueuedConnection);
    connect(this, &QWebView::titleChanged, this, &WebViewEditorSL::onTitleChanged, Qt::QueuedConnection);

    mContextMenu = new QMenu(this);
    mContextMenu->setStyleSheet(QStringLiteral("background:#F0F0F0"));
    mContextMenu->addAction(LocalisationTools::trQtMessages(LocalisationTools::MsgCut), this, &WebViewEditorSL::onCut);
    mContextMenu->addAction(LocalisationTools::trQtMessages(LocalisationTools::MsgCopy), this, &WebViewEditorSL::onCopy);
    // The lambda fixes the argument to an ordinary paste; onPaste still looks at the Shift key by
    // itself.
    mContextMenu->addAction(LocalisationTools::trQtMessages(LocalisationTools::MsgPaste), this,
                            [this] { onPaste(false); });
    mContextMenu->addSeparator();
    mContextMenu->addAction(LocalisationTools::trQtMessages(LocalisationTools::MsgSelectAll), this,
                            &WebViewEditorSL::onSelectAll);
    QPalette menuColours = mContextMenu->palette();
    for (int group = 0; group < QPalette::NColorGroups; ++group)
        menuColours.setColor(static_cast<QPalette::ColorGroup>(group), QPalette::HighlightedText,
                             QColor(QStringLiteral("#357FEB")));
    mContextMenu->setPalette(menuColours);
    return true;
}

// Takes the focus before it runs the script, so a tool bar click hands the keyboard back to the
// text. Code that must leave the focus alone evaluates on the frame directly, as holdsChanges and
// startWhenReady do.
QVariant WebViewEditorSL::runScript(const QString &script)
{
    setFocus(Qt::OtherFocusReason);
    return page()->mainFrame()->evaluateJavaScript(script);
}

// The path for commands that alter the text or its look: run the script, read the format back for
// listeners, then check for a change. Before onShow has set mLoaded the format is not read, and
// announceChange stays silent.
void WebViewEditorSL::runCommand(const QString &script)
{
    runScript(script);
    if (mLoaded)
        applyFormat(runScript(QStringLiteral("slEditor.getFormat()")));
    announceChange();
    // Typing can go on at once even when the command came from another window.
    activateWindow();
}

// Starts a load and returns before it ends. The start flags are cleared first, so that
// startWhenReady waits for the signals of this load and does not rely on those of the last one.
void WebViewEditorSL::loadText(const QString &html, int height)
{
    mLoaded = false;
    mLoadedText.clear();
    mSelecting = false;
    mPageLoaded = false;
    mEditorStarted = false;
    mStartDone = false;
    // A height below the minimum is raised to it: 25 asked with a minimum of 40 gives 40.
    const int h = qMax(height, mMinHeight);
    page()->setViewportSize(QSize(width(), h));
    setFixedHeight(h);
    // Remembered so that a first report of the same height from the page is not taken for a
    // change.
    mCurrentHeight = h;
    QString text = mPageTemplate;
    // The padding only reaches the script, inside a string literal.
    text.replace(QStringLiteral("$PADDING$"), HTMLUtils::encodeToJavascriptText(mPadding));
    // The text goes in last: a mark such as $PADDING$ typed by the user is then past the
    // replacements and stays as typed.
    text.replace(QStringLiteral("$HTML-DATA$"), html);
    // Relative addresses in the template resolve against the bundled web resources.
    setHtml(text, mBaseUrl);
}

void WebViewEditorSL::onPageLoadFinished(bool ok)
{
    // A load that ended with an error counts as well; the start goes on with whatever page there
    // is.
    Q_UNUSED(ok)
    mPageLoaded = true;
    startWhenReady();
}

void WebViewEditorSL::onTitleChanged(const QString &title)
{
    // The page reports that its editor runs by taking this title; other titles mean nothing here.
    if (title != QLatin1String("slEditorReady"))
        return;
    mEditorStarted = true;
    startWhenReady();
}

// Reached from both start signals, in either order. The first call that finds the load over, and
// the editor announced if its library is there, goes on to onLoadFinish; later calls for the same
// load return at once.
void WebViewEditorSL::startWhenReady()
{
    if (mStartDone || !mPageLoaded)
        return;
    // TinyMCE starts its editor after the page's load (its theme, skin and content sheets
    // load on their own); without the library the page never starts one, and the view shows
    // the empty page as it is.
    const bool libraryPresent =
        page()->mainFrame()->evaluateJavaScript(QStringLiteral("typeof tinymce !== 'undefined'")).toBool();
    if (libraryPresent && !mEditorStarted)
        return;
    // Set before the call, so that a signal handled meanwhile cannot start the editor a second
    // time.
    mStartDone = true;
    onLoadFinish();
}

void WebViewEditorSL::onLoadFinish()
{
    // Fonts and styles are sent before onShow, which reads the baseline text and the height from a
    // page that already has both.
    const bool fontsAdded = loadWebFonts();
    loadStyles();
    // Web fonts just added get 100 ms to arrive before the page is shown and measured; without
    // them there is nothing to wait for.
    if (fontsAdded)
        QTimer::singleShot(100, this, &WebViewEditorSL::onShow);
    else
        onShow();
}

bool WebViewEditorSL::loadWebFonts()
{
    const QMap<QString, QString> &safeFonts = WebFontManager::safeFonts();
    // The first value in key order serves as the fallback for each web font; an empty list gives
    // an empty fallback.
    const QString replaceName = safeFonts.isEmpty() ? QString() : safeFonts.first();
    bool added = false;
    if (WebFontManager *manager = WebFontManager::instance()) {
        for (const WebFont *font : manager->fonts()) {
            addWebFont(font->cssUrl(true), font->name(), replaceName);
            added = true;
        }
    }
    // Once, after the whole loop, and also when no font was added.
    runScript(QStringLiteral("slEditor.rebuildFontIndex()"));
    return added;
}

void WebViewEditorSL::loadStyles()
{
    TextStyleManager *manager = TextStyleManager::instance();
    if (!manager)
        return;
    // Each addStyle asks for a format refresh. During the first load of a text these do nothing,
    // because mLoaded is still false; called from reloadStyles in a shown editor, they report the
    // format.
    for (const TextStyle *style : manager->styles())
        addStyle(style->styleId(), style->toCss(true));
}

void WebViewEditorSL::reloadStyles()
{
    if (PageLayoutEditor *editor = GuiObjectHandler::instance()->layoutEditor())
        editor->scene()->refreshComponents(8);
    // The old rules go first, so a style deleted from the manager leaves the page too; loadStyles
    // then puts back those that remain.
    runCommand(QStringLiteral("slEditor.removeAllCssStyles()"));
    loadStyles();
}

void WebViewEditorSL::show(bool delayed)
{
    if (delayed)
        QTimer::singleShot(100, this, &WebViewEditorSL::onShow);
    else
        onShow();
}

void WebViewEditorSL::onShow()
{
    // Taken once per load. Showing the view again after hide() keeps the old baseline, so edits
    // made before still count as changes.
    if (!mLoaded)
        mLoadedText = save();
    // Qualified, because this class's show(bool) hides the function of the base class.
    QWebView::show();
    mActive = true;
    emit activated(true);
    placeCaretAtCursor();
    // Set after the baseline is taken and the caret placed. Until then holdsChanges is false and
    // refreshFormat returns at once, so the steps of the start are not announced as edits.
    mLoaded = true;
    applyFormat(runScript(QStringLiteral("slEditor.getFormat()")));
}

void WebViewEditorSL::placeCaretAtCursor()
{
    QPoint point = mapFromGlobal(QCursor::pos());
    // The pointer may be outside the view when editing starts, for instance over a menu; the top
    // left corner is used then.
    if (!rect().contains(point))
        point = QPoint(0, 0);
    // A made-up left click puts the caret where a real one would. The release names no button as
    // still held, as Qt's own release events do, and goes through this class's handler, so
    // cusorPosChanged is emitted too.
    QMouseEvent press(QEvent::MouseButtonPress, point, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    mousePressEvent(&press);
    QMouseEvent release(QEvent::MouseButtonRelease, point, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    mouseReleaseEvent(&release);
}

void WebViewEditorSL::hide()
{
    QWebView::hide();
    // Cleared before the signal: a listener that calls editionClose in return finds the view
    // inactive and nothing more happens.
    mActive = false;
    emit activated(false);
}

// Tells listeners that editing has ended and passes the focus to the parent. It does not hide the
// view or clear mActive; hide() does both.
void WebViewEditorSL::editionClose()
{
    if (!mActive)
        return;
    emit editFinished();
    if (parentWidget())
        parentWidget()->setFocus(Qt::OtherFocusReason);
}

// Keeps the page's viewport and the widget at one height, so the text needs no scrolling. Callers
// update mCurrentHeight themselves.
void WebViewEditorSL::fixHeight(int height)
{
    page()->setViewportSize(QSize(width(), height));
    setFixedHeight(height);
}

// Refills mFormat from the map that slEditor.getFormat() returns. A result that is not a map reads
// as an empty one: the flags become false, and the height 0, which onContentHeightUpdated raises
// to the minimum.
void WebViewEditorSL::applyFormat(const QVariant &result)
{
    const QVariantMap map = result.toMap();
    WebViewEditorFormatSL &f = mFormat;
    f.bold = map.value(QStringLiteral("bold")).toBool();
    f.italic = map.value(QStringLiteral("italic")).toBool();
    f.underline = map.value(QStringLiteral("underline")).toBool();
    f.strikethrough = map.value(QStringLiteral("strikethrough")).toBool();
    f.superscript = map.value(QStringLiteral("superscript")).toBool();
    f.subscript = map.value(QStringLiteral("subscript")).toBool();
    f.align = map.value(QStringLiteral("align")).toString();
    f.isList = map.value(QStringLiteral("isList")).toBool();
    f.unorderedList = map.value(QStringLiteral("unorderedList")).toBool();
    f.orderedList = map.value(QStringLiteral("orderedList")).toBool();
    bool number = false;
    // Read by way of text, since the value may be a number or a word; a word such as normal gives
    // 0.
    f.lineHeight = map.value(QStringLiteral("lineHeight")).toString().toDouble(&number);
    if (!number)
        f.lineHeight = 0;
    f.fontFamily = map.value(QStringLiteral("fontFamily")).toString();

    const QString colour = map.value(QStringLiteral("fontColor")).toString();
    f.fontColor = QColor();
    if (!colour.isEmpty()) {
        // Splitting rgb(255, 0, 10) gives "rgb", "255", " 0", " 10" and an empty end; the first
        // and last are dropped and the rest are the channels. The alpha of an rgba() value is a
        // fourth part and is ignored. A notation without commas and brackets, such as #ff0000,
        // leaves the colour invalid.
        QStringList parts = colour.split(QRegularExpression(QStringLiteral("[(,)]")));
        if (parts.size() >= 2) {
            parts.removeLast();
            parts.removeFirst();
        }
        if (parts.size() >= 3)
            f.fontColor = QColor(parts.at(0).trimmed().toInt(), parts.at(1).trimmed().toInt(),
                                 parts.at(2).trimmed().toInt(), 255);
    }
    // Rounded to a whole number: 13.6 becomes "14". What cannot be read as a number becomes "0".
    f.fontSize = QString::number(static_cast<qlonglong>(std::round(map.value(QStringLiteral("fontSize")).toDouble())));

    const QVariant heading = map.value(QStringLiteral("heading"));
    // The page may send a boolean in place of a name; without the type check it would show up as
    // the text "false".
    f.heading = heading.type() == QVariant::Bool ? QString() : heading.toString();
    f.style = map.value(QStringLiteral("style")).toString();

    const QVariant link = map.value(QStringLiteral("link"));
    f.link.clear();
    // A link is reported as a map; a value of another type means that there is none. The image
    // below follows the same rule.
    f.hasLink = link.type() == QVariant::Map;
    if (f.hasLink) {
        const QVariantMap linkMap = link.toMap();
        f.link.insert(QStringLiteral("entity"), decodedEntity(linkMap.value(QStringLiteral("data"))));
        f.link.insert(QStringLiteral("text"), linkMap.value(QStringLiteral("text")).toString());
        f.link.insert(QStringLiteral("tooltip"), linkMap.value(QStringLiteral("tooltip")).toString());
    }

    const QVariant image = map.value(QStringLiteral("image"));
    f.image.clear();
    f.hasImage = image.type() == QVariant::Map;
    if (f.hasImage) {
        const QVariantMap imageMap = image.toMap();
        for (const char *key : {"src", "title", "width", "height", "align", "percentMode"})
            f.image.insert(QLatin1String(key), imageMap.value(QLatin1String(key)).toString());
        f.image.insert(QStringLiteral("entity"), decodedEntity(imageMap.value(QStringLiteral("data"))));
        // A missing or short list is filled up with 0: 5 and 10 give 5, 10, 0, 0. The margins are
        // written just when an image is reported, so they count only while hasImage is true.
        const QVariantList margins = imageMap.value(QStringLiteral("margin")).toList();
        for (int i = 0; i < 4; ++i)
            f.margin[i] = i < margins.size() ? margins.at(i).toString().toInt() : 0;
    }

    emit formatChanged(mFormat);
    // The height travels with the format, so a command that makes the text longer also resizes the
    // view.
    onContentHeightUpdated(map.value(QStringLiteral("height")).toInt());
}

void WebViewEditorSL::onContentHeightUpdated(int height)
{
    const int h = qMax(height, mMinHeight);
    // Most format reports come from caret moves that leave the height alone; stopping here spares
    // the layout a signal for each.
    if (h == mCurrentHeight)
        return;
    fixHeight(h);
    emit heightChanged(h);
    mCurrentHeight = h;
    announceChange();
}

void WebViewEditorSL::onRenderPaddingChanged(QString paddingString)
{
    if (paddingString == mPadding)
        return;
    // Kept for the next loadText as well; the script below changes the page that is open now.
    mPadding = paddingString;
    // TinyMCE edits inside an iframe whose id is that of its element plus _ifr, so the padding has
    // to go on the body of that inner document.
    runScript(QStringLiteral("document.getElementById('editor_ifr').contentWindow.document.body.style.padding = %1")
                  .arg(jsString(mPadding)));
    // Measured after the padding is set, since more padding makes the content higher.
    const int measured = runScript(QStringLiteral("slEditor.getFormat().height")).toInt();
    const int h = qMax(measured, mMinHeight);
    fixHeight(h);
    emit heightChanged(measured);
    mCurrentHeight = h;
    // The two scripts above took the focus; the widget that had it before gets it back, so the
    // user can go on changing the padding there.
    if (mFocusReturn)
        mFocusReturn->setFocus(Qt::OtherFocusReason);
}

// Has the arguments of QApplication::focusChanged. When this view has just gained the focus, the
// widget that lost it is remembered for onRenderPaddingChanged; it may be null.
void WebViewEditorSL::focusKeeper(QWidget *old, QWidget *now)
{
    Q_UNUSED(now)
    if (hasFocus())
        mFocusReturn = old;
}

void WebViewEditorSL::undo()
{
    runScript(QStringLiteral("slEditor.undo()"));
}

void WebViewEditorSL::redo()
{
    runScript(QStringLiteral("slEditor.redo()"));
}

void WebViewEditorSL::toggleBold()
{
    runCommand(QStringLiteral("slEditor.toggleBold()"));
}

void WebViewEditorSL::toggleItalic()
{
    runCommand(QStringLiteral("slEditor.toggleItalic()"));
}

void WebViewEditorSL::toggleUnderline()
{
    runCommand(QStringLiteral("slEditor.toggleUnderline()"));
}

void WebViewEditorSL::toggleStrikeThrough()
{
    runCommand(QStringLiteral("slEditor.toggleStrikethrough()"));
}

void WebViewEditorSL::toggleSup()
{
    runCommand(QStringLiteral("slEditor.toggleSuperscript()"));
}

void WebViewEditorSL::toggleSub()
{
    runCommand(QStringLiteral("slEditor.toggleSubscript()"));
}

void WebViewEditorSL::clearFormat()
{
    runCommand(QStringLiteral("slEditor.clearFormat()"));
}

void WebViewEditorSL::setColor(QColor color)
{
    // An invalid colour, such as a cancelled QColorDialog returns, leaves the text as it is.
    if (!color.isValid()) {
        // Nothing to send, but the tool bar still gets the format back.
        if (mLoaded)
            applyFormat(runScript(QStringLiteral("slEditor.getFormat()")));
        announceChange();
        activateWindow();
        return;
    }
    // name() gives the #rrggbb form, so an alpha value is not sent.
    runCommand(QStringLiteral("slEditor.setFontColor(%1)").arg(jsString(color.name())));
}

void WebViewEditorSL::toggleAlignLeft()
{
    runCommand(QStringLiteral("slEditor.toggleAlignLeft()"));
}

void WebViewEditorSL::toggleAlignCenter()
{
    runCommand(QStringLiteral("slEditor.toggleAlignCenter()"));
}

void WebViewEditorSL::toggleAlignRight()
{
    runCommand(QStringLiteral("slEditor.toggleAlignRight()"));
}

void WebViewEditorSL::toggleAlignJustify()
{
    runCommand(QStringLiteral("slEditor.toggleAlignJustify()"));
}

void WebViewEditorSL::toggleUnorderedList()
{
    runCommand(QStringLiteral("slEditor.toggleUnorderedList()"));
}

void WebViewEditorSL::toggleOrderedList()
{
    runCommand(QStringLiteral("slEditor.toggleOrderedList()"));
}

void WebViewEditorSL::indent()
{
    runCommand(QStringLiteral("slEditor.indent()"));
}

void WebViewEditorSL::outdent()
{
    runCommand(QStringLiteral("slEditor.outdent()"));
}

void WebViewEditorSL::setLineHeight(int value)
{
    // The value is a percentage: 150 is sent as "1.5" and 100 as "1".
    runCommand(QStringLiteral("slEditor.setLineHeight(%1)").arg(jsString(QString::number(value / 100.0, 'g', 6))));
}

void WebViewEditorSL::setHeading(QString str)
{
    // The entry "--" sends the heading the page reported last; other entries are put in lower
    // case, H2 as h2.
    const QString heading = str == QLatin1String("--") ? mFormat.heading : str.toLower();
    runCommand(QStringLiteral("slEditor.setHeading(%1)").arg(jsString(heading)));
}

void WebViewEditorSL::setFontFamily(QString str)
{
    runCommand(QStringLiteral("slEditor.setFontFamily(%1)").arg(jsString(str)));
}

void WebViewEditorSL::setFontSize(QString str)
{
    // Expects a bare number: "14" is sent as "14px".
    runCommand(QStringLiteral("slEditor.setFontSize(%1)").arg(jsString(str + QStringLiteral("px"))));
}

void WebViewEditorSL::createLink(EntityLink *refLink, QString text, QString tooltip)
{
    // Starts as true so that a null refLink, which writes no XML, still goes through with empty
    // data.
    bool written = true;
    const QString data = refLink ? HTMLToolBox::base64Xml(refLink, &written) : QString();
    // A link without its data would be dropped from the text when it is saved.
    if (!written)
        return;
    // One pass of arg(): a "%2" typed in the text stays text.
    runScript(QStringLiteral("slEditor.createLink(%1, %2, %3)").arg(jsString(data), jsString(text), jsString(tooltip)));
    refreshFormat();
    announceChange();
}

void WebViewEditorSL::modifyLinkUrl(QString url)
{
    // The page keeps a link's target in its data attribute; the address alone changes nothing.
    Q_UNUSED(url)
    announceChange();
}

void WebViewEditorSL::modifyLinkText(QString text)
{
    runScript(QStringLiteral("slEditor.modifyLinkText(%1)").arg(jsString(text)));
    announceChange();
    refreshFormat();
}

void WebViewEditorSL::unlink()
{
    runCommand(QStringLiteral("slEditor.unlink()"));
}

void WebViewEditorSL::removeSelection()
{
    runCommand(QStringLiteral("slEditor.removeSelection()"));
}

void WebViewEditorSL::setStyle(QString styleId)
{
    runCommand(QStringLiteral("slEditor.applyStyle(%1)").arg(jsString(styleId)));
}

void WebViewEditorSL::addStyle(QString styleId, QString css)
{
    runScript(QStringLiteral("slEditor.addDynamicStyle(%1,%2)").arg(jsString(styleId), jsString(css)));
    refreshFormat();
}

void WebViewEditorSL::removeAllCssStyles()
{
    runCommand(QStringLiteral("slEditor.removeAllCssStyles()"));
}

void WebViewEditorSL::CreateImage(EntityRefImageTexted *refImg, bool percentMode, bool noRefresh)
{
    if (!refImg)
        return;
    // The size settings below go into a copy, so the caller's reference keeps its own.
    EntityRefImageTexted copy;
    if (!copy.copyFrom(refImg))
        return;
    const QString path = mImageFolder + copy.key();
    const QString src = QStringLiteral("file:///") + path;
    const QSize natural = QImageReader(path).size();
    copy.transformation().setMaxSize(natural);
    copy.transformation().setKeepRatio(false);

    // Percent mode uses these two as they are; the 50% has to agree with the percentage written
    // into the data below.
    QString shownWidth = QStringLiteral("50%");
    QString shownHeight = QStringLiteral("-1");
    if (percentMode) {
        copy.transformation().setPercentMode(true);
        copy.transformation().setPercentage(50.0);
        copy.transformation().setKeepRatio(true);
    } else {
        // With an image selected, the width comes from the reference's fixed size. Otherwise the
        // natural width is used, up to half the view: a picture of 1200 by 800 in a view 900 wide
        // is shown at 450 by 300.
        const int wanted = mFormat.hasImage ? refImg->transformation().fixedSize().width()
                                            : qMin(natural.width(), width() / 2);
        const QSize size = ImageUtils::resizeImageToWidthKeepingRatio(wanted, natural);
        shownWidth = QString::number(size.width());
        shownHeight = QString::number(size.height());
    }
    // A picture without its data would be dropped from the text when it is saved.
    bool written = false;
    const QString data = HTMLToolBox::base64Xml(&copy, &written);
    if (!written)
        return;
    const QString script = QStringLiteral("slEditor.createImage(%1,%2,%3,%4,%5)")
                               .arg(jsString(src), jsString(shownWidth), jsString(shownHeight), jsString(data),
                                    percentMode ? QStringLiteral("true") : QStringLiteral("false"));
    runScript(script);
    modifyImageData(&copy);
    announceChange();
    // With noRefresh set, the format is not read back here, and mFormat may still describe the
    // state before the insertion.
    if (!noRefresh)
        refreshFormat();
}

void WebViewEditorSL::modifyImageTitle(QString titleText)
{
    runScript(QStringLiteral("slEditor.modifyImageTitle(%1)").arg(jsString(titleText)));
    announceChange();
}

void WebViewEditorSL::modifyImageData(EntityRefImageTexted *refImgTexted)
{
    bool written = true;
    // A null reference sends empty data; a failed write returns below and leaves the image's
    // present data in place.
    const QString data = refImgTexted ? HTMLToolBox::base64Xml(refImgTexted, &written) : QString();
    if (!written)
        return;
    runScript(QStringLiteral("slEditor.modifyImageData(%1)").arg(jsString(data)));
    announceChange();
}

void WebViewEditorSL::modifyImageSize(QSize size)
{
    runCommand(QStringLiteral("slEditor.modifyImageSize(\"%1\",\"%2\")").arg(size.width()).arg(size.height()));
}

void WebViewEditorSL::switchImagePercentMode(bool activate)
{
    runScript(QStringLiteral("slEditor.switchImagePercentMode(%1)")
                  .arg(activate ? QStringLiteral("true") : QStringLiteral("false")));
    announceChange();
}

void WebViewEditorSL::modifyImageMargin(QVector<int> marginList)
{
    // Pads a short list with zeros and cuts a long one, so the four reads below stay in range: 5
    // and 10 become 5, 10, 0, 0. The list is a copy, so the caller's is untouched.
    marginList.resize(4);
    runCommand(QStringLiteral("slEditor.setImageMargin(\"%1\",\"%2\",\"%3\",\"%4\")")
                   .arg(marginList.at(0))
                   .arg(marginList.at(1))
                   .arg(marginList.at(2))
                   .arg(marginList.at(3)));
}

void WebViewEditorSL::addWebFont(QString url, QString name, QString replaceName)
{
    // The value the editor puts in spans, as the clean-up of saved text knows it.
    const QString family = HTMLUtils::cssFontFamilyName(name) + QStringLiteral(", ") + replaceName;
    // The font list of the page is split at "," too.
    url.replace(QLatin1Char(','), QStringLiteral("%2C"));
    runScript(QStringLiteral("slEditor.addFont(%1, %2, %3)").arg(jsString(url), jsString(name), jsString(family)));
}

void WebViewEditorSL::rebuildFontIndex()
{
    runScript(QStringLiteral("slEditor.rebuildFontIndex()"));
}

void WebViewEditorSL::refreshFormat()
{
    // selectionChanged can already fire while the page starts; nothing is reported until onShow
    // has finished its steps.
    if (!mLoaded)
        return;
    applyFormat(runScript(QStringLiteral("slEditor.getFormat()")));
}

// Goes through runScript and therefore takes the focus, unlike the same reading in holdsChanges.
QString WebViewEditorSL::save()
{
    return cleanedText(runScript(QStringLiteral("slEditor.save()")).toString());
}

bool WebViewEditorSL::holdsChanges() const
{
    // Read without taking the focus: it runs at every change of the page.
    return mLoaded
           && cleanedText(page()->mainFrame()->evaluateJavaScript(QStringLiteral("slEditor.save()")).toString())
                  != mLoadedText;
}

// Emits at each call for as long as the text differs from the baseline, not just at the first
// change. Going back to the baseline, by undo for instance, sends nothing.
void WebViewEditorSL::announceChange()
{
    if (holdsChanges())
        emit modified();
}

void WebViewEditorSL::keyPressEvent(QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // Escape is accepted even while the view is inactive, so it does not travel on to a
    // surrounding dialog and close it.
    if (event->key() == Qt::Key_Escape) {
        if (mActive) {
            emit editFinished();
            if (parentWidget())
                parentWidget()->setFocus(Qt::OtherFocusReason);
        }
        event->accept();
        return;
    }
    // Has to come before undo: the undo test does not look at Shift and would take Ctrl+Shift+Z
    // for itself.
    if (event->matches(QKeySequence::Redo)
        || (event->key() == Qt::Key_Z && modifiers.testFlag(Qt::ControlModifier) && modifiers.testFlag(Qt::ShiftModifier))) {
        runScript(QStringLiteral("slEditor.redo()"));
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Undo) || (event->key() == Qt::Key_Z && modifiers.testFlag(Qt::ControlModifier))) {
        undo();
        event->accept();
        return;
    }
    // Copy, cut and paste are caught here so that they pass through onCopy and pasteData; the
    // page's own handling would neither set the origin mark nor apply the paste rule.
    if (event->matches(QKeySequence::Copy)) {
        onCopy();
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Cut)) {
        onCut();
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        onPaste(false);
        event->accept();
        return;
    }
    // The modifiers must match exactly: with Alt held as well, the key goes on to the page.
    if (event->key() == Qt::Key_V && modifiers == (Qt::ControlModifier | Qt::ShiftModifier)) {
        onPaste(true);
        event->accept();
        return;
    }
    // Key events start out accepted; the flag is cleared so that the base class decides whether
    // the key was used.
    event->ignore();
    QWebView::keyPressEvent(event);
    // Without a selection, the key may have moved the caret, so listeners get its new place in
    // screen coordinates.
    if (!runScript(QStringLiteral("slEditor.hasSelection()")).toBool()) {
        const QRect cursor = page()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        emit cusorPosChanged(mapToGlobal(cursor.topLeft()));
    }
}

// Qt calls this for Tab and Shift+Tab, which here indent and outdent the text. The result true
// tells Qt that the key is dealt with, so the focus stays in the editor.
bool WebViewEditorSL::focusNextPrevChild(bool next)
{
    if (isVisible()) {
        if (next)
            indent();
        else
            outdent();
    }
    return true;
}

void WebViewEditorSL::mouseMoveEvent(QMouseEvent *event)
{
    // An exact comparison: a drag with a second button held does not count as selecting.
    // mouseReleaseEvent reads the flag.
    if (event->buttons() == Qt::LeftButton) {
        mSelecting = true;
        emit cusorPosChanged(event->globalPos());
    } else if (event->buttons() == Qt::NoButton) {
        const QWebHitTestResult hit = page()->mainFrame()->hitTestContent(event->pos());
        // Over an image the base handler is skipped, so that the page does not replace the hand
        // with a cursor of its own.
        if (hit.element().tagName().compare(QLatin1String("IMG"), Qt::CaseInsensitive) == 0) {
            setCursor(Qt::PointingHandCursor);
            return;
        }
    }
    QWebView::mouseMoveEvent(event);
}

void WebViewEditorSL::mouseReleaseEvent(QMouseEvent *event)
{
    // The press put the caret under the pointer; the page's own paste of the selection would
    // skip the paste rule.
    if (event->button() == Qt::MiddleButton && QApplication::clipboard()->supportsSelection()) {
        pasteData(QApplication::clipboard()->mimeData(QClipboard::Selection), false);
        event->accept();
        return;
    }
    QWebView::mouseReleaseEvent(event);
    // A drag that ends with nothing selected has still moved the caret, so the format there is
    // read again.
    if (mSelecting && selectedText().isEmpty())
        refreshFormat();
    mSelecting = false;
    emit cusorPosChanged(event->globalPos());
}

void WebViewEditorSL::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Goes by the last reported format, not by what lies under the pointer.
    if (event->button() == Qt::LeftButton && mFormat.hasImage)
        emit imageDoubleClicked();
    QWebView::mouseDoubleClickEvent(event);
}

void WebViewEditorSL::wheelEvent(QWheelEvent *event)
{
    // Receivers get the event itself, so they must be done with it before the signal returns; a
    // queued connection would come too late.
    emit wheelEventReceived(event);
    event->accept();
}

void WebViewEditorSL::contextMenuEvent(QContextMenuEvent *event)
{
    mContextMenu->exec(event->globalPos());
}

void WebViewEditorSL::dropEvent(QDropEvent *event)
{
    // Nothing can be dropped onto the editor.
    Q_UNUSED(event)
}

void WebViewEditorSL::onCopy()
{
    auto *data = new QMimeData;
    // The mark is what lets pasteData keep the formatting later. HTML and plain text go along, so
    // that other programs can take either.
    data->setData(originFormat, textComponentOrigin);
    data->setHtml(selectedHtml());
    data->setText(selectedText());
    // The clipboard takes ownership of the object, so it is not deleted here.
    QApplication::clipboard()->setMimeData(data);
}

void WebViewEditorSL::onCut()
{
    // The copy comes first, because the removal leaves no selection to copy from.
    onCopy();
    runCommand(QStringLiteral("slEditor.removeSelection()"));
}

void WebViewEditorSL::onPaste(bool noFormat)
{
    // Shift held alone also asks for plain text, for instance while Paste is chosen in the menu;
    // with another modifier added, the comparison fails.
    pasteData(QApplication::clipboard()->mimeData(),
              noFormat || QApplication::keyboardModifiers() == Qt::ShiftModifier);
}

void WebViewEditorSL::pasteData(const QMimeData *data, bool plain)
{
    // The editor would merge the paste into the typing before it: a level on each side of the
    // paste makes it an undo step of its own.
    const bool fromTextComponent = data && data->data(originFormat) == textComponentOrigin;
    if (fromTextComponent && !plain) {
        // A copy is needed: the clipboard owns the original, which cannot be altered, and
        // pasteThroughClipboard hands the new object over to the clipboard.
        QMimeData *own = ApplicationUtils::mimeDataCopy(data);
        if (data->hasHtml())
            own->setHtml(runScript(QStringLiteral("slEditor.pasteableHtml(%1)").arg(jsString(data->html()))).toString());
        runScript(QStringLiteral("slEditor.openUndoStep()"));
        pasteThroughClipboard(own);
        runScript(QStringLiteral("slEditor.closeUndoStep()"));
        refreshFormat();
        return;
    }
    // Text from elsewhere arrives without its formatting, shown as it will be saved.
    QString kept = StringUtils::xmlCharactersOnly(pastedWords(data));
    // The pair is replaced before the single \r; in the other order a Windows line end would turn
    // into two breaks.
    kept.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    kept.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (kept.isEmpty())
        return;
    // Breaks at the two ends are counted apart from the words: \n\nab\n gives 2 leading, 1
    // trailing and the words ab.
    int leading = 0;
    while (leading < kept.size() && kept.at(leading) == QLatin1Char('\n'))
        ++leading;
    int trailing = 0;
    // The limit leaves out the breaks already counted as leading: for \n\n\n the counts are 3 and
    // 0, not 3 and 3, and no words remain.
    while (trailing < kept.size() - leading && kept.at(kept.size() - 1 - trailing) == QLatin1Char('\n'))
        ++trailing;
    const QString words = kept.mid(leading, kept.size() - leading - trailing);
    runScript(QStringLiteral("slEditor.openUndoStep()"));
    if (leading > 0 || trailing > 0)
        runScript(QStringLiteral("slEditor.insertEdgeBreaks(%1, %2)").arg(leading).arg(trailing));
    // No words means that the paste held line breaks alone, and those are in the page by now.
    if (!words.isEmpty()) {
        auto *text = new QMimeData;
        text->setText(words);
        runScript(QStringLiteral("slEditor.notePlaceholder()"));
        pasteThroughClipboard(text);
        // Gets the number of pasted lines, one more than the breaks within the words: a\nb gives
        // 2.
        runScript(QStringLiteral("slEditor.dropPlaceholder(%1)").arg(words.count(QLatin1Char('\n')) + 1));
        // The trailing breaks went in ahead of the words, so the page is given their number again
        // once the words are in place.
        if (trailing > 0)
            runScript(QStringLiteral("slEditor.passEdgeBreaks(%1)").arg(trailing));
    }
    // Reached whether words, breaks or both were inserted, so the step opened above is closed in
    // each case.
    runScript(QStringLiteral("slEditor.closeUndoStep()"));
    refreshFormat();
}

// WebKit's paste action reads the system clipboard, so the data is put there for the length of the
// action and the former content is set again afterwards. Ownership of data passes to the
// clipboard; callers must not use it after this.
void WebViewEditorSL::pasteThroughClipboard(QMimeData *data)
{
    QClipboard *clipboard = QApplication::clipboard();
    const QMimeData *current = clipboard->mimeData();
    // Copied before the clipboard is changed, since setting new data can delete the object that
    // current points to.
    QMimeData *saved = current ? ApplicationUtils::mimeDataCopy(current) : new QMimeData;
    clipboard->setMimeData(data);
    // The action pastes before it returns, so the old content can go back right after it.
    page()->triggerAction(QWebPage::Paste);
    clipboard->setMimeData(saved);
}

void WebViewEditorSL::onSelectAll()
{
    page()->triggerAction(QWebPage::SelectAll);
}

void WebViewEditorSL::dumpDebugPage()
{
    const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/HTMLOut.html");
    QString pageHtml = page()->mainFrame()->toHtml();
    // Keeps the page from the editor's start call on and leaves out the long script in front of
    // it; without that call in the page, this part stays empty.
    const int start = pageHtml.indexOf(QStringLiteral("slEditor.init();"));
    pageHtml = start >= 0 ? pageHtml.mid(start) : QString();
    WholeSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        // The cleaned text comes first, then a line of 79 dashes and the live page, so that what
        // is saved can be compared with what the page holds.
        file.write(save().toUtf8());
        file.write("\n" + QByteArray(79, '-') + "\n");
        file.write(pageHtml.toUtf8());
        QString reason;
        if (!FileUtils::commitSaveFile(file, &reason))
            SLLOG(LogFailure) << QStringLiteral("dumpDebugPage") << path << reason;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
