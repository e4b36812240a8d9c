/*
 * Wraps a MoveableIconViewport in a scroll area and forwards most calls to it, adding what
 * concerns the view as a whole: the removal question, the height, the central add button and the
 * background. Adding and removing follow one sequence: the viewport changes its tiles, the layout
 * computes a new minimum height, then the view adapts its own height and the button. Some setters
 * only store a value that the next layout or paint picks up. Signals of the viewport are connected
 * to signals of the same name here.
 */
#include "MoveableIconView.h"

#include "DisplayMarkerWidget.h"
#include "MoveableIconItem.h"
#include "MoveableIconViewDelegate.h"
#include "widgetry/Widgets/Dialogs/MessageBoxZarn.h"
#include "widgetry/Widgets/Switch/ButtonCentralAddItemView.h"
#include "zarncommon/Drawing/DrawUtils.h"

#include <QMimeData>
#include <QScrollBar>
#include <QShortcut>

MoveableIconView::MoveableIconView(QWidget *parent)
    : QScrollArea(parent)
{
    mViewport = new MoveableIconViewport(this, this);
    mViewport->show();

    setAlignment(Qt::AlignHCenter);
    // Lets the scroll area stretch the viewport to the visible width, from which the layout
    // derives the number of columns.
    setWidgetResizable(true);
    mViewport->updateLayoutMoveableItems();
    setWidget(mViewport);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    // selectionChanged is overloaded in the view, so QOverload<> picks the version without
    // arguments.
    connect(mViewport, &MoveableIconViewport::selectionChanged, this,
            QOverload<>::of(&MoveableIconView::selectionChanged));
    connect(mViewport, &MoveableIconViewport::requestReorderItem, this,
            &MoveableIconView::requestReorderItem);
    connect(mViewport, &MoveableIconViewport::modified, this, &MoveableIconView::modified);

    DrawUtils::setWidgetColorBackground(this, Qt::white);
    DrawUtils::setWidgetColorBackground(mViewport, Qt::white);

    auto *shortcut = new QShortcut(QKeySequence::Delete, this);
    // Fires only while the view itself has the keyboard focus, so Delete pressed in a focused
    // child widget is not taken for a removal.
    shortcut->setContext(Qt::WidgetShortcut);
    connect(shortcut, &QShortcut::activated, mViewport, &MoveableIconViewport::removeSelectedItems);

    // This replaces the whole option set, so dropping in from and dragging out to other views stay
    // off until an owner enables them.
    setMoveableItemOptions(MoveableIconViewport::ItemRemovable | MoveableIconViewport::ItemEditable
                           | MoveableIconViewport::ItemMoveInside
                           | MoveableIconViewport::ItemConfirmRemove);
    mButtonAddItem = new ButtonCentralAddItemView(this);
}

void MoveableIconView::addItem(MoveableIconItem *item, int index, bool silent)
{
    if (!mViewport)
        return;
    mViewport->addItem(item, index, silent);
    // The layout must come before adjustViewToViewport(), which reads the minimum height that the
    // layout has just set.
    mViewport->updateLayoutMoveableItems();
    mViewport->update();
    adjustViewToViewport();
    updateVisibilityButtonAddItem();
}

void MoveableIconView::clear()
{
    if (mViewport)
        mViewport->clear();
    updateVisibilityButtonAddItem();
}

int MoveableIconView::count() const
{
    return mViewport ? mViewport->count() : 0;
}

// The index is not checked: it must lie between 0 and count() - 1, and the viewport must still
// exist.
MoveableIconItem *MoveableIconView::itemAt(int index) const
{
    return mViewport->mItems.at(index);
}

// Scans the tiles in order and ignores case, so "ABC" finds a tile keyed "abc". The viewport's
// removeItem() looks up the exact spelling instead.
MoveableIconItem *MoveableIconView::findItem(const QString &key) const
{
    if (!mViewport)
        return nullptr;
    for (MoveableIconItem *item : qAsConst(mViewport->mItems)) {
        if (item->key().compare(key, Qt::CaseInsensitive) == 0)
            return item;
    }
    return nullptr;
}

bool MoveableIconView::containsKey(const QString &key) const
{
    return findItem(key) != nullptr;
}

QStringList MoveableIconView::selectedKeys() const
{
    return mViewport ? mViewport->selectedKeys() : QStringList();
}

// Asks first if ItemConfirmRemove is set, with No as the default button. Returns false when the
// user declines, which a drop into another view relies on to leave the tile where it is.
bool MoveableIconView::removeItem(const QString &key)
{
    if (moveableItemOptions().testFlag(MoveableIconViewport::ItemConfirmRemove)) {
        const auto answer = MessageBoxZarn::question(
            this, QString(), tr("Are you sure you want to remove this item ?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer == QMessageBox::No)
            return false;
    }
    return onRemoveItem(key);
}

bool MoveableIconView::onRemoveItem(const QString &key)
{
    // Sent before the tile goes, so receivers can still look it up. It announces a request only:
    // an unknown key or a veto by confirmDeleteElement() still makes this method return false.
    emit requestRemoveMoveableItem(key);
    if (!mViewport)
        return false;
    const bool removed = mViewport->removeItem(key);
    mViewport->updateLayoutMoveableItems();
    mViewport->update();
    adjustViewToViewport();
    updateVisibilityButtonAddItem();
    return removed;
}

// Skips the question only; the request signal and, after a successful removal, modified() are
// still emitted.
bool MoveableIconView::removeItemSilently(const QString &key)
{
    return onRemoveItem(key);
}

void MoveableIconView::emitModified()
{
    emit modified();
}

void MoveableIconView::setItemSizeHint(const QSize &size)
{
    mViewport->setItemSizeHint(size);
    mViewport->updateLayoutMoveableItems();
}

QSize MoveableIconView::itemSizeHint() const
{
    return mViewport->itemSizeHint();
}

void MoveableIconView::setMargin(int margin)
{
    mMargin = margin;
}

// Only stores the mode. Tiles change shape at the next layout, which updateViewportGeometry()
// triggers.
void MoveableIconView::setDisplayMode(DisplayMode mode)
{
    mDisplayMode = mode;
}

MoveableIconView::DisplayMode MoveableIconView::displayMode() const
{
    return mDisplayMode;
}

void MoveableIconView::setMoveableItemOption(MoveableIconViewport::ItemMoveableOption option,
                                             bool on)
{
    mViewport->setMoveableItemOption(option, on);
}

void MoveableIconView::setMoveableItemOptions(MoveableIconViewport::ItemMoveableOptions options)
{
    mViewport->setMoveableItemOptions(options);
}

MoveableIconViewport::ItemMoveableOptions MoveableIconView::moveableItemOptions() const
{
    return mViewport ? mViewport->moveableItemOptions()
                     : MoveableIconViewport::ItemMoveableOptions();
}

void MoveableIconView::setReadOnly(bool readOnly)
{
    mViewport->setReadOnly(readOnly);
}

bool MoveableIconView::readOnly() const
{
    return mViewport && mViewport->readOnly();
}

void MoveableIconView::setRenderImageAsSquare(bool square)
{
    // Kept here as well as in the delegate, so that setItemDelegate() can hand the setting to a
    // replacement.
    mRenderImageAsSquare = square;
    if (mViewport && mViewport->viewDelegate())
        mViewport->viewDelegate()->setRenderImageAsSquare(square);
}

bool MoveableIconView::renderImageAsSquare() const
{
    return mRenderImageAsSquare;
}

void MoveableIconView::setItemDelegate(MoveableIconViewDelegate *delegate)
{
    mViewport->setViewDelegate(delegate);
    if (delegate)
        delegate->setRenderImageAsSquare(mRenderImageAsSquare);
}

void MoveableIconView::setBackgroundColor(const QColor &color)
{
    DrawUtils::setWidgetColorBackground(this, color);
    DrawUtils::setWidgetColorBackground(mViewport, color);
}

void MoveableIconView::enabledDisplayMarker(const QString &text)
{
    mViewport->mMarker->setTextMarker(text);
    mViewport->mMarker->setActiveMarker(true);
    // The marker's height shifts the tiles down, so they have to be placed again.
    mViewport->updateLayoutMoveableItems();
}

// With adjustment on, the view takes the height of its content and needs no vertical scroll bar.
// The height itself is fixed on the next addition or removal.
void MoveableIconView::enabledViewAdjustToViewport(bool adjust)
{
    mAdjustToViewport = adjust;
    if (adjust)
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

QAbstractButton *MoveableIconView::newItemCentralButton() const
{
    return mButtonAddItem;
}

// Hides the non-virtual QAbstractScrollArea::viewport(). A call through a QScrollArea pointer
// returns Qt's own clipping widget, not this tile container.
MoveableIconViewport *MoveableIconView::viewport() const
{
    return mViewport;
}

void MoveableIconView::updateViewportGeometry()
{
    if (mViewport)
        mViewport->updateLayoutMoveableItems();
}

// Hook for subclasses, called at the end of the viewport's paint event.
void MoveableIconView::paintCustomViewport(MoveableIconViewport *viewport)
{
    Q_UNUSED(viewport)
}

// Hook for a veto: returning false makes the viewport refuse the removal before it looks up the
// key.
bool MoveableIconView::confirmDeleteElement()
{
    return true;
}

// Accepts only data in the format named after this view's class, so by default tiles pass only
// between views of the same class.
bool MoveableIconView::canDropData(const QMimeData *data)
{
    return data && mViewport && data->hasFormat(mViewport->mimeTypeSl());
}

void MoveableIconView::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    // A new width can change the number of columns.
    updateViewportGeometry();
    // Null until the end of the constructor, and a resize may arrive earlier.
    if (mButtonAddItem)
        mButtonAddItem->putInViewCenter(this);
}

void MoveableIconView::showEvent(QShowEvent *event)
{
    QScrollArea::showEvent(event);
    updateViewportGeometry();
}

void MoveableIconView::adjustViewToViewport()
{
    if (!mAdjustToViewport || !mViewport)
        return;
    // Leaves 10 pixels beyond the content and never goes below 40: a minimum height of 100 gives
    // 110, while 20 gives 40 instead of 30.
    setFixedHeight(qMax(mViewport->minimumHeight() + 10, 40));
}

void MoveableIconView::updateVisibilityButtonAddItem()
{
    if (!mButtonAddItem)
        return;
    // The button invites adding a first tile, so it shows only in an empty, editable view that
    // keeps its own height and does not take drops.
    const bool show = !mAdjustToViewport && count() == 0
        && !moveableItemOptions().testFlag(MoveableIconViewport::ItemDropIn) && !readOnly();
    mButtonAddItem->setVisible(show);
}
