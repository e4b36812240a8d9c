/*
 * Renders a text component as an HTML page in its web view and lends the text to the layout view's
 * editor while it is edited. mText holds the editor HTML for both uses: refreshHtml() fills it
 * from the localized record and displayHtml() sets it into the page template. An edit runs from
 * onEditModeRequested() through editModeOn() to editModeOff(), which stores the text only if it
 * differs. mEditing marks that span and decides the frame, the placeholder and where padding
 * changes are sent.
 */
#include "ItemCompText.h"

#include "DataCompText.h"
#include "EditorToolBar.h"
#include "InspectorCompText.h"
#include "WebViewEditorSL.h"
#include "platform/log/Log.h"
#include "src/Core/Project/Project.h"
#include "src/Core/Styles/TextStyleManager.h"
#include "src/Core/WebFonts/FontFamilyRenamer.h"
#include "src/Core/WebFonts/WebFontManager.h"
#include "src/Elements/BasicProperties/ComponentBorder.h"
#include "src/Elements/BasicProperties/ComponentMargin.h"
#include "src/Elements/Localized/LocalizedDataText.h"
#include "src/FramePageEditor/BSLayoutDesigner/BScreenDefinition.h"
#include "src/FramePageEditor/BSLayoutDesigner/GraphicWebView.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutEditor.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutScene.h"
#include "src/Shell/AppBundledResourceMgr.h"
#include "src/Shell/GuiSignalHandler.h"
#include "src/WebSynchronization/Renderer/ItemContainerPainterHelper.h"
#include "zarncommon/Drawing/WidgetUtils.h"

#include <QApplication>
#include <QFile>
#include <QScrollBar>
#include <QWebFrame>

namespace {

QString readDisplayTemplate()
{
    QFile file(QStringLiteral(":/Components/Text/displayMode.html"));
    // On failure the template stays empty for the life of the item, and displayHtml() then yields
    // an empty page.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        SLLOG(LogFailure) << QStringLiteral("Enable to open resource") << file.fileName();
        return QString();
    }
    return QString::fromUtf8(file.readAll());
}

// CSS placed in a style element: a "</" in a font name or a style id must not close it.
QString cssForStyleElement(QString css)
{
    css.remove(QLatin1Char('\n'));
    // CSS reads an escaped slash as the slash itself, so a name keeps its meaning once the sheet
    // is parsed.
    css.replace(QStringLiteral("</"), QStringLiteral("<\\/"));
    return css;
}

} // namespace

ItemCompText::ItemCompText(QGraphicsItem *parent)
    : ItemComponentWebView(parent)
    , mDisplayTemplate(readDisplayTemplate())
    , mBaseUrl(QUrl::fromLocalFile(AppBundledResourceMgr::instance()->path(AppBundledResourceMgr::WebResourcesAll)))
    , mBackgroundPainter(new ItemContainerPainterHelper(this))
{
    connect(this, &ItemComponentWebView::loaded, this, [this] { setWebViewBlankRender(false); });
    // The connection must be direct: the painter handed over can be used only while the view's
    // paint event is running.
    connect(webView(), &GraphicWebView::customPaintingRequested, this, &ItemCompText::paintWebView,
            Qt::DirectConnection);
    mBackgroundPainter->setNotifyTarget(webView(), SLOT(repaint()));
    connect(this, &ItemComponent::backgroundChanged, this, &ItemCompText::onBackgroundChanged);
}

ItemCompText::~ItemCompText()
{
    // The tool bar is a child of the layout view and not of this item, so it would outlive an item
    // destroyed in the middle of an edit.
    if (mToolBar)
        mToolBar->close();
}

EditorToolBar *ItemCompText::toolBar() const
{
    return qobject_cast<EditorToolBar *>(mToolBar.data());
}

DataCompText *ItemCompText::textData() const
{
    return dataAs<DataCompText>();
}

double ItemCompText::highlightPenWidth() const
{
    return 2.0;
}

double ItemCompText::selectionPenWidth() const
{
    // The frame overrides depend on mEditing, so a switch of mode needs a repaint; editModeOn()
    // and editModeOff() both end with update().
    return mEditing ? 2.0 : ItemComponentWebView::selectionPenWidth();
}

Qt::PenStyle ItemCompText::framePenStyle() const
{
    return mEditing ? Qt::DotLine : ItemComponentWebView::framePenStyle();
}

QColor ItemCompText::frameColor() const
{
    return mEditing ? QColor(Qt::black) : ItemComponentWebView::frameColor();
}

bool ItemCompText::needsPlaceholder() const
{
    if (mEditing)
        return false;
    return !dataComponent() || isLangDataEmpty();
}

ItemComponent::RefreshReasons ItemCompText::refreshReasons() const
{
    // The page embeds the project's style sheet, so it has to be rebuilt when the styles are
    // reloaded.
    return ItemComponentWebView::refreshReasons() | StylesReloaded;
}

void ItemCompText::onReturnPressed()
{
    onEditModeRequested();
}

void ItemCompText::onClicked()
{
    onEditModeRequested();
}

void ItemCompText::onDoubleClicked()
{
    onEditModeRequested();
}

DataComponent *ItemCompText::newData() const
{
    return new DataCompText;
}

InspectorComponent *ItemCompText::newInspector() const
{
    return new InspectorCompText;
}

void ItemCompText::rebuildHtml()
{
    refreshHtml(false);
}

// With keepHtml the page is built again from mText as it stands, which is what the end of an edit
// needs; otherwise mText is first read again from the record of the current language. The result
// is that of setHtml(), and editModeOff() relies on it.
bool ItemCompText::refreshHtml(bool keepHtml)
{
    if (!keepHtml) {
        const auto *text = qobject_cast<LocalizedDataText *>(dataComponent() ? dataComponent()->getLangData(lang())
                                                                              : nullptr);
        // Reset first, because editorHtml() is not called for a missing or empty text, which must
        // stay editable.
        mEditable = true;
        mText = text && !text->isEmpty() ? text->editorHtml(&mEditable) : QString();
    }
    return setHtml(displayHtml(), mBaseUrl);
}

QString ItemCompText::displayHtml()
{
    QString page = mDisplayTemplate;
    const bool open = Project::instance() != nullptr;
    const TextStyleManager *styles = open ? TextStyleManager::instance() : nullptr;
    page.replace(QStringLiteral("$STYLES_CSS$"), styles ? cssForStyleElement(styles->allCss()) : QString());

    QString links;
    if (const WebFontManager *fonts = open ? WebFontManager::instance() : nullptr) {
        for (const WebFont *font : fonts->fonts()) {
            links += QStringLiteral("<link rel=\"stylesheet\" href=\"") + font->cssUrl(true).toHtmlEscaped()
                     + QStringLiteral("\">\n");
        }
    }
    page.replace(QStringLiteral("$WEBFONTS$"), links);
    // Inserted after the styles and font links, so that one of their marks typed by the user is
    // not expanded.
    page.replace(QStringLiteral("$HTML-DATA$"), mText);
    // Kept before the padding is filled in, so this copy does not vary with margins or borders.
    mRenderedHtml = page;
    page.replace(QStringLiteral("$PADDING$"), renderPadding());
    return page;
}

QString ItemCompText::renderPadding() const
{
    const DataCompText *data = textData();
    if (!data)
        return QString();
    const int screen = screenOrCurrent(-1);
    const QVector<int> border = data->border()->widthValues(screen);
    const QVector<int> external = data->externalMargin()->values(screen);
    const QVector<int> internal = data->internalMargin()->values(screen);
    QString padding;
    for (int side = 0; side < 4; ++side) {
        // Sides run top, right, bottom, left, the order that CSS padding expects. A top border of
        // 1, external margin of 10 and internal margin of 4 give "15px " as the first entry.
        // value() yields 0 for a side missing from a list.
        const int sum = border.value(side) + external.value(side) + internal.value(side);
        padding += QString::number(sum) + QStringLiteral("px ");
    }
    return padding;
}

WebViewEditorSL *ItemCompText::editor() const
{
    const PageLayoutEditor *view = layoutEditor();
    return view ? view->textEditor() : nullptr;
}

void ItemCompText::placeEditor()
{
    PageLayoutEditor *view = layoutEditor();
    WebViewEditorSL *textEditor = editor();
    if (!view || !textEditor)
        return;
    // The editor is a widget over the view and not part of the scene, so it does not follow the
    // item by itself. This has to run again whenever the item's place in the view may have
    // changed.
    textEditor->move(view->mapFromScene(mapToScene(QPointF(0, 0))));
}

void ItemCompText::setWebViewAndToolbarPostion()
{
    placeEditor();
    setToolbarPostion();
}

void ItemCompText::setToolbarPostion()
{
    if (EditorToolBar *bar = toolBar())
        bar->moveAccordingToViewport();
}

void ItemCompText::onWidthChanged()
{
}

void ItemCompText::onHeightChanged(int height)
{
    setHeight(height);
    updateLayoutUpwards();
    webView()->resize(webView()->size().width(), height);
}

// Scrolls the view so that the cursor, given in global coordinates, keeps 20 pixels from the top
// edge and 60 from the bottom one. With a visible area from 100 to 700, a cursor at 90 scrolls up
// by 30 and one at 680 scrolls down by 40. The top is tested first and wins when the area is too
// low for both.
void ItemCompText::onCursorPosChanged(QPoint point)
{
    PageLayoutEditor *view = layoutEditor();
    if (!view)
        return;
    const QRect visible = WidgetUtils::rectToGlobal(view->viewport());
    QScrollBar *bar = view->verticalScrollBar();
    const int above = visible.top() + 20 - point.y();
    if (above > 0) {
        bar->setValue(bar->value() - above);
        return;
    }
    const int below = point.y() + 60 - visible.bottom();
    if (below > 0)
        bar->setValue(bar->value() + below);
}

void ItemCompText::onBackgroundChanged()
{
    DataCompText *data = textData();
    if (!data)
        return;
    const QString padding = renderPadding();
    // During an edit the new padding goes to the editor through the connection made in
    // editModeOn(). Otherwise it is written straight into the loaded page, which avoids a reload,
    // and the height is checked because padding changes it.
    if (mEditing) {
        emit renderPaddingChanged(padding);
    } else {
        webView()->page()->mainFrame()->evaluateJavaScript(
            QStringLiteral("document.body.style.padding = \"%1\"").arg(padding));
        checkHeight();
    }
    mBackgroundPainter->refresh(data->border(), BScreenDefinition::CodeBScreen(screenOrCurrent(-1)),
                                data->background());
}

void ItemCompText::paintWebView(QPainter *painter, QRectF rect)
{
    DataCompText *data = textData();
    if (!data)
        return;
    const int screen = screenOrCurrent(-1);
    const QVector<int> external = data->externalMargin()->values(screen);
    // Border and background do not cover the external margin, so the rectangle shrinks by it.
    // Margins of 10, 20, 30 and 40 move the left edge in by 40, the top by 10, the right by 20 and
    // the bottom by 30.
    rect.adjust(external.value(3), external.value(0), -external.value(1), -external.value(2));
    mBackgroundPainter->paint(painter, rect, data->border(), BScreenDefinition::CodeBScreen(screen),
                              data->background(), true);
}

void ItemCompText::onEditModeRequested()
{
    // Return, click and double click all lead here, so a request made during an edit has to be
    // dropped.
    if (mEditing)
        return;
    if (!mEditable) {
        SLLOG(LogFailure) << QStringLiteral("text not opened for editing: a link or picture of it cannot be written");
        return;
    }
    WebViewEditorSL *textEditor = editor();
    if (!textEditor)
        return;
    // Must be set before editModeOn(), which takes the editor from this member.
    mEditor = textEditor;
    editModeOn();
    mEditing = true;
    connect(textEditor, &WebViewEditorSL::editFinished, this, &ItemCompText::editModeOff, Qt::UniqueConnection);
}

void ItemCompText::editModeOn()
{
    PageLayoutEditor *view = layoutEditor();
    WebViewEditorSL *textEditor = mEditor;
    if (!view || !textEditor)
        return;
    auto *bar = new EditorToolBar(view);
    mToolBar = bar;
    bar->setEditor(textEditor);
    connect(view, &PageLayoutEditor::scrollDiff, bar, &EditorToolBar::onParentScroll);
    bar->show();

    textEditor->setMinHeight(int(defaultHeight()));

    connect(view, &PageLayoutEditor::resized, this, &ItemCompText::setWebViewAndToolbarPostion);
    GuiSignalHandler *hub = GuiSignalHandler::instance();
    connect(hub, &GuiSignalHandler::MainWindow_moved, this, &ItemCompText::setToolbarPostion);
    connect(hub, &GuiSignalHandler::InspectorBootstrap_alignementChanged, this,
            &ItemCompText::setWebViewAndToolbarPostion);
    // Slots run in the order of connection: the item takes its new height and the layout moves
    // first, then the editor and tool bar are placed to match.
    connect(textEditor, &WebViewEditorSL::heightChanged, this, &ItemCompText::onHeightChanged);
    connect(textEditor, &WebViewEditorSL::heightChanged, this, &ItemCompText::setWebViewAndToolbarPostion);
    connect(textEditor, &WebViewEditorSL::cusorPosChanged, this, &ItemCompText::onCursorPosChanged);
    connect(this, &ItemGeneric::hidden, this, &ItemCompText::editModeOff);
    connect(this, &ItemCompText::renderPaddingChanged, textEditor, &WebViewEditorSL::onRenderPaddingChanged);
    connect(qApp, &QApplication::focusChanged, textEditor, &WebViewEditorSL::focusKeeper);
    connect(textEditor, &WebViewEditorSL::activated, this, &ItemComponentWebView::setWebViewBlankRender);

    placeEditor();
    setToolbarPostion();
    textEditor->setFixedWidth(qRound(width()));
    textEditor->setPadding(renderPadding());
    textEditor->loadText(mText, int(height()));
    // This only schedules a repaint. By the time it happens the caller has set mEditing, so the
    // editing frame is drawn.
    update();
}

// Records a font renaming made during an edit. mText is renamed at once, while the editor still
// holds the old name, so editModeOff() applies the same renaming to the saved text before
// comparing. Without both steps the new name alone would count as a typed change.
void ItemCompText::followFontAtEditEnd(const FontFamilyRenamer &renamer)
{
    if (!mEditing)
        return;
    mFontChangesDuringEdit << renamer;
    renamer.renameInHtml(&mText);
}

void ItemCompText::editModeOff()
{
    WebViewEditorSL *textEditor = mEditor;
    // mEditing stays true until the end of this method, so cutting these connections first is what
    // keeps a signal sent during the closing steps from entering here again.
    if (PageLayoutEditor *view = layoutEditor())
        disconnect(view, nullptr, this, nullptr);
    disconnect(GuiSignalHandler::instance(), nullptr, this, nullptr);
    disconnect(this, &ItemGeneric::hidden, this, &ItemCompText::editModeOff);
    if (textEditor) {
        disconnect(textEditor, nullptr, this, nullptr);
        disconnect(this, &ItemCompText::renderPaddingChanged, textEditor, nullptr);
        // The receiver is the editor and not this item, so the disconnections above do not cover
        // it. The editor outlives the edit and would go on reacting to focus changes.
        disconnect(qApp, &QApplication::focusChanged, textEditor, &WebViewEditorSL::focusKeeper);
    }
    if (!mEditing)
        return;

    // An edit ended before the editor page answered has nothing to give back: keep the text.
    // The editor writes the text it was given its own way (line breaks between paragraphs,
    // among others): only what differs from that writing of it was typed.
    QString text = textEditor && textEditor->holdsChanges() ? textEditor->save() : mText;
    for (const FontFamilyRenamer &renamer : qAsConst(mFontChangesDuringEdit))
        renamer.renameInHtml(&text);
    mFontChangesDuringEdit.clear();
    const bool changed = text != mText;
    if (changed) {
        mText = text;
        if (DataComponent *data = dataComponent()) {
            if (auto *record = qobject_cast<LocalizedDataText *>(data->getOrCreateLangData(lang(), true)))
                record->setHtml(text);
        }
    }
    const bool loaded = refreshHtml(true);
    // One page-level undo step per changed edit, whichever inspector the dock shows meanwhile.
    if (changed) {
        if (PageLayoutScene *layoutScene = pageLayoutScene()) {
            layoutScene->pushUndoState();
            layoutScene->setModified(true);
        }
    }
    // Normally the loaded signal ends the blank rendering through the constructor's connection.
    // When setHtml() reports failure, it is ended here instead.
    if (!loaded)
        setWebViewBlankRender(false);

    if (textEditor)
        textEditor->hide();
    if (mToolBar)
        mToolBar->close();
    // Cleared before update(), so that the repaint uses the ordinary frame again.
    mEditing = false;
    mEditor.clear();
    checkHeight();
    update();
}
