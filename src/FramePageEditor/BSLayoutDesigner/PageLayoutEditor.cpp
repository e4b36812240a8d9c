#include "PageLayoutEditor.h"

#include "BSEditorSelection.h"
#include "ItemGeneric.h"
#include "ItemPageLayout.h"
#include "SceneInputController.h"
#include "UndoStackScene.h"
#include "src/Components/Text/WebViewEditorSL.h"
#include "src/Core/Page/CurrentPageManager.h"
#include "widgetry/Widgets/Dialogs/MessageBoxZarn.h"

#include <QDragLeaveEvent>
#include <QKeyEvent>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>
#include <QWheelEvent>

namespace {

// Height of a scrolled line, in pixels: a wheel notch moves QApplication::wheelScrollLines()
// of them, as in a QScrollArea.
const int kLineStep = 20;

// The canvas's scroll bars: a handle darker than its groove. The platform's flat look draws the
// handle lighter than the groove, so that a page a little wider than the canvas shows its
// groove as a small dark bar at the wrong end.
const QString kScrollBarLook = QStringLiteral(
    "QScrollBar { background: #ececec; border: none; margin: 0px; }"
    "QScrollBar:horizontal { height: 12px; }"
    "QScrollBar:vertical { width: 12px; }"
    "QScrollBar::handle { background: #a6a6a6; border-radius: 4px; }"
    "QScrollBar::handle:hover, QScrollBar::handle:pressed { background: #7f7f7f; }"
    "QScrollBar::handle:horizontal { min-width: 30px; margin: 2px 0px; }"
    "QScrollBar::handle:vertical { min-height: 30px; margin: 0px 2px; }"
    "QScrollBar::add-line, QScrollBar::sub-line { width: 0px; height: 0px; border: none; background: none; }"
    "QScrollBar::add-page, QScrollBar::sub-page { background: none; }");

// The scroll that brings [low, high] into [viewLow, viewHigh] with margin around it; a range
// longer than the view shows from its start.
qreal scrollToShow(qreal low, qreal high, qreal viewLow, qreal viewHigh, qreal margin)
{
    const qreal viewSize = viewHigh - viewLow;
    if (high - low > viewSize) {
        // Its start in the first half of the view already shows as much as fits.
        if (low >= viewLow && low <= viewLow + viewSize / 2)
            return 0;
        return low - qMin(margin, viewSize / 4) - viewLow;
    }
    margin = qBound<qreal>(0, margin, (viewSize - (high - low)) / 2);
    if (low - margin < viewLow)
        return low - margin - viewLow;
    if (high + margin > viewHigh)
        return high + margin - viewHigh;
    return 0;
}

// The horizontal scroll that shows rect: left edges win over right ones, the rectangle's own
// start first, then the page's start whenever the rectangle's start still shows with it.
// leftmost is the left edge shown at the scroll bar's minimum.
qreal horizontalScrollToShow(const QRectF &rect, const QRectF &shown, int margin, qreal pageLeft, qreal leftmost)
{
    qreal left = shown.left() + scrollToShow(rect.left(), rect.right(), shown.left(), shown.right(), margin);
    const qreal gap = qMin<qreal>(margin, shown.width() / 4);
    left = qMin(left, rect.left() - gap);
    // The margin before the page counts only where the canvas can show it.
    const qreal pageStart = qMax(pageLeft - gap, leftmost);
    if (rect.left() + gap <= pageStart + shown.width())
        left = qMin(left, pageStart);
    return left - shown.left();
}

} // namespace

PageLayoutEditor::PageLayoutEditor(QWidget *parent, const PageEditorStartContext *context)
    : QGraphicsView(parent)
{
    if (context)
        mStartContext = *context;
    setScene(&mScene);
    resetTransform();
    // QGraphicsView sets its line steps again whenever the scene's size changes.
    connect(&mScene, &QGraphicsScene::sceneRectChanged, this, &PageLayoutEditor::applyLineStep);
    applyLineStep();
    horizontalScrollBar()->setStyleSheet(kScrollBarLook);
    verticalScrollBar()->setStyleSheet(kScrollBarLook);
    setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    setMouseTracking(true);

    mTextEditor = new WebViewEditorSL(viewport());
    mTextEditor->hide();
    connect(mTextEditor.data(), &WebViewEditorSL::wheelEventReceived, this,
            [this](QWheelEvent *event) { wheelEvent(event); });
    connect(mTextEditor.data(), &WebViewEditorSL::modified, &mScene, [this] { mScene.setModified(true); });
    connect(this, &PageLayoutEditor::dragFinished, &mScene, &PageLayoutScene::dragFinished);
    connect(this, &PageLayoutEditor::resized, &mScene, &PageLayoutScene::onResizeEvent);

    auto *selectAll = new QShortcut(QKeySequence::SelectAll, this, nullptr, nullptr, Qt::WidgetShortcut);
    connect(selectAll, &QShortcut::activated, mScene.selection(), &BSEditorSelection::action_SelectAll);
    connect(CurrentPageManager::instance(), qOverload<>(&CurrentPageManager::pageOpened), this,
            &PageLayoutEditor::onPageOpened);
    mScene.autoScroll().setScrollArea(this, 2.0);
    // Paste is taken before any shortcut of the window can claim it.
    installEventFilter(this);
    viewport()->installEventFilter(this);
}

PageLayoutEditor::~PageLayoutEditor()
{
    // The view lets go of the scene before the scene, a member, goes.
    setScene(nullptr);
}

BSEditorSelection *PageLayoutEditor::selection() const
{
    return mScene.selection();
}

WebViewEditorSL *PageLayoutEditor::textEditor() const
{
    return mTextEditor;
}

bool PageLayoutEditor::canUndo() const
{
    return !mScene.hasActiveFilter() && mScene.undoStack()->index() > 0;
}

bool PageLayoutEditor::canRedo() const
{
    return !mScene.hasActiveFilter() && mScene.undoStack()->canRedo();
}

void PageLayoutEditor::ensureItemVisible(QGraphicsItem *item)
{
    if (!item)
        return;
    auto *element = qobject_cast<ItemGeneric *>(item->toGraphicsObject());
    const QRectF local = element ? element->localRect() : item->boundingRect();
    ensureSceneRectVisible(item->mapRectToScene(local));
}

void PageLayoutEditor::ensureSceneRectVisible(const QRectF &rect, int xMargin, int yMargin)
{
    // QGraphicsView::ensureVisible() shows the right edge of what is wider than the view,
    // which hides the start of the element being edited.
    const QRectF shown = mapToScene(viewport()->rect()).boundingRect();
    const ItemPageLayout *page = mScene.rootItem();
    const qreal pageLeft = page ? page->mapRectToScene(page->localRect()).left() : mScene.sceneRect().left();
    const qreal scale = transform().m11();
    const QScrollBar *bar = horizontalScrollBar();
    const qreal leftmost = shown.left() - (bar->value() - bar->minimum()) / scale;
    const qreal dx = horizontalScrollToShow(rect, shown, xMargin, pageLeft, leftmost);
    const qreal dy = scrollToShow(rect.top(), rect.bottom(), shown.top(), shown.bottom(), yMargin);
    if (dx != 0)
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + qRound(dx * scale));
    if (dy != 0)
        verticalScrollBar()->setValue(verticalScrollBar()->value() + qRound(dy * transform().m22()));
}

QRectF PageLayoutEditor::viewportRect() const
{
    return QRectF(viewport()->rect());
}

double PageLayoutEditor::viewportWidth() const
{
    return viewport()->width();
}

bool PageLayoutEditor::eventFilter(QObject *watched, QEvent *event)
{
    const bool override = event->type() == QEvent::ShortcutOverride;
    if (!override && event->type() != QEvent::KeyPress)
        return QGraphicsView::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    const QKeySequence pressed(int(key->modifiers()) | key->key());
    if (!QKeySequence::keyBindings(QKeySequence::Paste).contains(pressed))
        return QGraphicsView::eventFilter(watched, event);
    if (!override) {
        // An accepted override still delivers its key press, which would paste a second time.
        if (!mPasteTakenByOverride)
            return QGraphicsView::eventFilter(watched, event);
        mPasteTakenByOverride = false;
        event->accept();
        return true;
    }
    mScene.pasteClipboard();
    mPasteTakenByOverride = true;
    event->accept();
    return true;
}

void PageLayoutEditor::closeTextEditorIfExists()
{
    if (mTextEditor)
        mTextEditor->editionClose();
}

void PageLayoutEditor::openFramePageProperties()
{
    if (mScene.isSubPage()) {
        MessageBoxZarn::information(this, QString(), tr("No page properties on Sub pages !"), MessageBoxZarn::Ok);
        return;
    }
    CurrentPageManager::editPageProperties(this, CurrentPageManager::instance()->currentPageKey());
}

void PageLayoutEditor::onRedrawScene()
{
    setUpdatesEnabled(true);
    viewport()->update();
}

bool PageLayoutEditor::onSave()
{
    if (!mScene.isModified())
        return true;
    QString why;
    if (mScene.save(&why))
        return true;
    CurrentPageManager::warnPageNotSaved(this, why);
    return false;
}

void PageLayoutEditor::action_Undo()
{
    if (!mScene.hasActiveFilter())
        mScene.undoStack()->undo();
}

void PageLayoutEditor::action_Redo()
{
    if (!mScene.hasActiveFilter())
        mScene.undoStack()->redo();
}

void PageLayoutEditor::dragLeaveEvent(QDragLeaveEvent *event)
{
    mScene.input()->customDragLeaveEvent();
    event->accept();
}

void PageLayoutEditor::leaveEvent(QEvent *event)
{
    mScene.hideResizer();
    mScene.setHoveredItem(nullptr);
    mScene.update();
    QGraphicsView::leaveEvent(event);
}

void PageLayoutEditor::resizeEvent(QResizeEvent *event)
{
    QGraphicsView::resizeEvent(event);
    applyLineStep();
    emit resized();
}

void PageLayoutEditor::scrollContentsBy(int dx, int dy)
{
    QGraphicsView::scrollContentsBy(dx, dy);
    emit scrollDiff(dx, dy);
    mScene.update();
}

void PageLayoutEditor::wheelEvent(QWheelEvent *event)
{
    applyLineStep();
    QGraphicsView::wheelEvent(event);
}

void PageLayoutEditor::applyLineStep()
{
    // QGraphicsView makes a line a twentieth of the viewport; the page scrolls by lines of one
    // height whatever the size of the window.
    horizontalScrollBar()->setSingleStep(kLineStep);
    verticalScrollBar()->setSingleStep(kLineStep);
}

void PageLayoutEditor::onPageOpened()
{
    // An editor opened on the page properties shows them once, for the context's page.
    PageEditorStartContext context = mStartContext;
    mStartContext.clear();
    if (context.kind != PageEditorStartContext::Page)
        return;
    const QString wanted = context.pageKey;
    if (wanted.isEmpty() || wanted == CurrentPageManager::instance()->currentPageKey()) {
        openFramePageProperties();
        return;
    }
    // The editor opened on another page first: the context's page is opened once, then shown.
    context.pageKey.clear();
    QTimer::singleShot(0, this, [this, wanted, context] {
        mStartContext = context;
        if (!CurrentPageManager::instance()->openPage(wanted))
            mStartContext.clear();
    });
}
