/*
 * Owns the tiles in display order and does their layout, thumbnail caching, removal and drag and
 * drop. mItems sets the order, while two further indexes find tiles by key and by icon source;
 * additions and removals must keep all three in step. A drag over the widget updates mDropIndex,
 * the layout places the tiles accordingly, and the drop either reorders mItems or moves a tile
 * over from another view. Layout is a separate step that callers run after changing tiles, options
 * or sizes.
 */
#include "MoveableIconViewport.h"

#include "DisplayMarkerWidget.h"
#include "GridFlow.h"
#include "ImageIconViewThread.h"
#include "MoveableIconItem.h"
#include "MoveableIconView.h"
#include "MoveableIconViewDelegate.h"
#include "platform/log/Log.h"
#include "zarncommon/Drawing/DrawUtils.h"
#include "zarncommon/Images/ImageUtils.h"

#include <QDragEnterEvent>
#include <QMimeData>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace {
const QString TrashIconPath = QStringLiteral(":/widgetry/item_view/remove_icon.png");
const QString TrashIconFallbackPath = QStringLiteral(":/zarnkit/iconview/remove_icon.png");
// Kept free below a full last row while a tile is dragged, so that it can be dropped there.
const int FreeRowHeight = 50;
}

MoveableIconViewport::MoveableIconViewport(QWidget *parent, MoveableIconView *view)
    : QWidget(parent)
    , mAutoScroll(view)
    , mParentView(view)
{
    // Each image is inserted at cost 1, so the limit is a number of images.
    mCache.setMaxCost(100);
    mDelegate = new MoveableIconViewDelegate(this);
    connect(mAutoScroll.timer(), &QTimer::timeout, this, &MoveableIconViewport::onAutoScrollEvent);
    setAutoFillBackground(true);
    // The marker does not exist yet here, which is why setItemSizeHint() checks for it.
    setItemSizeHint(QSize(20, 20));
    setAcceptDrops(true);
    mThread = new ImageIconViewThread(this);
    connect(mThread, &ImageIconViewThread::imageLoaded, this, &MoveableIconViewport::onImageLoaded);
    initPixmapIconAction(TrashIconPath, mTrashIcons[0], mTrashIcons[1]);
    // A null pixmap means that the first resource could not be loaded.
    if (mTrashIcons[0].isNull())
        initPixmapIconAction(TrashIconFallbackPath, mTrashIcons[0], mTrashIcons[1]);
    mMarker = new DisplayMarkerWidget(this);
    mMarker->hide();
}

// Registers the tile but does not place it; the caller runs the layout. Keys should be unique,
// since after a duplicate a lookup by key yields the later tile. Several tiles may share an icon
// source.
void MoveableIconViewport::addItem(MoveableIconItem *item, int index, bool silent)
{
    item->setParent(this);
    connect(item, &MoveableIconItem::modified, this, &MoveableIconViewport::modified);
    if (index == -1)
        mItems.append(item);
    else
        mItems.insert(index, item);
    mWidgetByKey.insert(item->key(), item);
    mItemsByIconSource.insert(item->iconSource(), item);
    // Makes room for one image per tile, so 30 tiles can keep 30 thumbnails.
    mCache.setMaxCost(mItems.size());
    // Changing a widget's parent hides it, so it has to be shown again.
    item->show();
    update();
    if (!silent && parentView())
        parentView()->emitModified();
}

// Deletes the tiles at once, unlike removeItem(), so it must not be called from a tile's own event
// handler. Emits neither reorder signals nor modified().
void MoveableIconViewport::clear()
{
    qDeleteAll(mItems);
    mItems.clear();
    mCache.clear();
    mWidgetByKey.clear();
    mItemsByIconSource.clear();
    if (mThread)
        mThread->setFolderImages(QString());
    // Runs only after mItems is emptied, because the layout goes through the tiles by pointer.
    updateLayoutMoveableItems();
    update();
}

int MoveableIconViewport::count() const
{
    return mItems.size();
}

QList<MoveableIconItem *> MoveableIconViewport::items() const
{
    return mItems;
}

// Snapshot taken before a change, to be compared by emitChangedIndexes() afterwards.
QHash<MoveableIconItem *, int> MoveableIconViewport::indexesByItem() const
{
    QHash<MoveableIconItem *, int> indexes;
    for (int i = 0; i < mItems.size(); ++i)
        indexes.insert(mItems.at(i), i);
    return indexes;
}

// Reports tiles whose index differs from the snapshot, in ascending order of the new index. With
// A, B, C and A removed, B goes from 1 to 0 and C from 2 to 1, giving (B, 0) and (C, 1). A tile
// absent from the snapshot counts as -1 and is reported too.
void MoveableIconViewport::emitChangedIndexes(const QHash<MoveableIconItem *, int> &before)
{
    for (int i = 0; i < mItems.size(); ++i) {
        MoveableIconItem *item = mItems.at(i);
        if (before.value(item, -1) != i)
            emit requestReorderItem(item->key(), i);
    }
}

bool MoveableIconViewport::removeItem(const QString &key)
{
    MoveableIconView *view = parentView();
    if (view && !view->confirmDeleteElement())
        return false;
    MoveableIconItem *item = mWidgetByKey.value(key);
    if (!item || !mWidgetByKey.contains(key)) {
        SLLOG(LogProgrammingError) << "can t remove MoveableIconViewport key=" << key
                                   << " mWidgetByKey=" << mWidgetByKey.keys();
        return false;
    }
    const QHash<MoveableIconItem *, int> before = indexesByItem();
    mItems.removeOne(item);
    mWidgetByKey.remove(key);
    // Searches by tile rather than by its current icon source, so the entry is found even if the
    // source changed after the tile was added, and other tiles sharing the source keep theirs.
    for (auto it = mItemsByIconSource.begin(); it != mItemsByIconSource.end();) {
        if (it.value() == item)
            it = mItemsByIconSource.erase(it);
        else
            ++it;
    }
    item->hide();
    // Deletion waits for the event loop, so a removal started from one of the tile's own event
    // handlers can still return into it.
    item->deleteLater();
    // Signals go out only when the list and both indexes no longer hold the tile, so receivers
    // that query the view see the final state.
    emitChangedIndexes(before);
    if (view)
        view->emitModified();
    update();
    return true;
}

void MoveableIconViewport::removeSelectedItems()
{
    if (mReadOnly || !mOptions.testFlag(ItemRemovable) || !parentView())
        return;
    // The keys are collected first because each removal changes mItems. Going through the view
    // brings its question, if enabled, and its request signal for every tile.
    const QStringList keys = selectedKeys();
    for (const QString &key : keys)
        parentView()->removeItem(key);
}

QStringList MoveableIconViewport::selectedKeys() const
{
    QStringList keys;
    for (const MoveableIconItem *item : mItems) {
        if (item->isSelected())
            keys.append(item->key());
    }
    return keys;
}

QList<MoveableIconItem *> MoveableIconViewport::selectedItems() const
{
    return GridFlow::selectedOf(mItems);
}

QList<MoveableIconItem *> MoveableIconViewport::draggedItems() const
{
    return GridFlow::draggedOf(mItems);
}

void MoveableIconViewport::unselectAll()
{
    for (MoveableIconItem *item : qAsConst(mItems)) {
        if (item->isSelected())
            item->setSelected(false);
    }
}

void MoveableIconViewport::clearOveredItems()
{
    for (MoveableIconItem *item : qAsConst(mItems)) {
        if (item->isOvered())
            item->setOvered(false);
    }
}

// Ends a drag: both the drop position and the dragged flags are reset before the layout, which
// then shows the hidden tiles again.
void MoveableIconViewport::clearDrag()
{
    mDropIndex = -1;
    for (MoveableIconItem *item : qAsConst(mItems))
        item->setDragged(false);
    updateLayoutMoveableItems();
}

int MoveableIconViewport::markerOffset() const
{
    // isHidden() rather than isVisible(), since the latter is also false while a parent is not
    // shown yet, and the tiles would then be placed without the marker's space.
    return mMarker && !mMarker->isHidden() ? mMarker->height() : 0;
}

bool MoveableIconViewport::isListMode() const
{
    const MoveableIconView *view = parentView();
    return view && view->displayMode() == MoveableIconView::DisplayList;
}

// Describes the current grid for GridFlow, for both placement and hit testing. It reads the tiles'
// actual sizes, mColumns and the marker height, so the layout has to update these first. Entries
// follow the order of mItems and include dragged tiles.
GridFlow::Cells MoveableIconViewport::flowCells() const
{
    GridFlow::Cells cells;
    cells.dragged = GridFlow::draggedFlags(mItems);
    cells.sizes.reserve(mItems.size());
    for (const MoveableIconItem *item : mItems)
        cells.sizes.append(item->size());
    cells.cell = isListMode() ? QSize(width(), mItemSizeHint.height()) : mItemSizeHint;
    cells.columns = mColumns;
    cells.top = markerOffset();
    cells.freeRowHeight = FreeRowHeight;
    return cells;
}

// Works in a fixed order: columns, marker, tile sizes, then positions, because flowCells() reads
// the results of the first three. It ends by setting the minimum height that the scroll area and
// adjustViewToViewport() depend on.
void MoveableIconViewport::updateLayoutMoveableItems()
{
    const bool listMode = isListMode();
    const int width = this->width();
    // Keeps the cell width at 1 or more, so a hint of zero or an invalid one never reaches the
    // column calculation.
    mColumns = listMode ? 1 : GridFlow::columns(width, qMax(1, mItemSizeHint.width()));

    // Visibility depends on the number of tiles and decides markerOffset(), so it is settled
    // before any tile is placed.
    mMarker->updateVisibility(mItems.size());
    if (!mMarker->isHidden())
        mMarker->resize(width, mMarker->height());

    const QSize cell = listMode ? QSize(width, mItemSizeHint.height()) : mItemSizeHint;
    for (MoveableIconItem *item : qAsConst(mItems)) {
        if (listMode)
            item->setFixedWidth(width);
        else if (mItemSizeHint.isValid())
            item->setFixedSize(mItemSizeHint);
        if (item->isDragged()) {
            // Hidden here and shown again by the first layout after its dragged flag is cleared.
            item->hide();
            continue;
        }
        if (cell.isValid())
            item->setFixedSize(cell);
        item->show();
    }

    // Without ItemMoveInside the placement gets -1, as if no drag were over the viewport.
    const int dropIndex = mOptions.testFlag(ItemMoveInside) ? mDropIndex : -1;
    const GridFlow::Placement placement = GridFlow::place(flowCells(), dropIndex);
    for (int i = 0; i < mItems.size(); ++i) {
        // Positions are indexed like mItems, dragged tiles included, so these are skipped without
        // shifting the index.
        if (!mItems.at(i)->isDragged())
            mItems.at(i)->move(placement.positions.at(i));
    }
    // The scroll area resizes this widget to fit, and scrolls vertically only when this minimum
    // exceeds the visible height.
    setMinimumSize(minimumWidth(), placement.minimumHeight);
}

// Orders by the dynamic property "position"; a tile without it counts as 0, and equal values keep
// their order. Positions 2, none, 1 become none, 1, 2. Neither layout nor signals follow, so the
// caller has to place the tiles.
void MoveableIconViewport::sortingPosition()
{
    std::stable_sort(mItems.begin(), mItems.end(),
                     [](const MoveableIconItem *a, const MoveableIconItem *b) {
                         return a->property("position").toInt() < b->property("position").toInt();
                     });
}

QSize MoveableIconViewport::itemSizeHint() const
{
    if (isListMode())
        return QSize(width(), mItemSizeHint.height());
    return mItemSizeHint;
}

void MoveableIconViewport::setItemSizeHint(const QSize &size)
{
    mItemSizeHint = size;
    if (mMarker)
        mMarker->setWidthMarker(size.width());
}

void MoveableIconViewport::setItemFixedSize(const QSize &size)
{
    mItemFixedSize = size;
}

QSize MoveableIconViewport::itemFixedSize() const
{
    return mItemFixedSize;
}

void MoveableIconViewport::setMessageNoItems(const QString &message)
{
    mMessageNoItems = message;
}

void MoveableIconViewport::setMoveableItemOption(ItemMoveableOption option, bool on)
{
    mOptions.setFlag(option, on);
}

void MoveableIconViewport::setMoveableItemOptions(ItemMoveableOptions options)
{
    mOptions = options;
}

MoveableIconViewport::ItemMoveableOptions MoveableIconViewport::moveableItemOptions() const
{
    return mOptions;
}

void MoveableIconViewport::setReadOnly(bool readOnly)
{
    mReadOnly = readOnly;
}

bool MoveableIconViewport::readOnly() const
{
    return mReadOnly;
}

MoveableIconViewDelegate *MoveableIconViewport::viewDelegate() const
{
    return mDelegate;
}

// Takes ownership of the new delegate and deletes the old one. The early return keeps the
// installed delegate from being deleted and then stored again.
void MoveableIconViewport::setViewDelegate(MoveableIconViewDelegate *delegate)
{
    if (delegate == mDelegate)
        return;
    delete mDelegate;
    mDelegate = delegate;
    if (mDelegate)
        mDelegate->setParent(this);
}

// The cast gives null once the view is gone or only its base classes remain during destruction, so
// the result has to be checked.
MoveableIconView *MoveableIconViewport::parentView() const
{
    return qobject_cast<MoveableIconView *>(mParentView.data());
}

// The class name of the view doubles as the drag format. A subclass with its own Q_OBJECT
// therefore gets a format of its own.
QString MoveableIconViewport::mimeTypeSl() const
{
    return mParentView ? QString::fromLatin1(mParentView->metaObject()->className()) : QString();
}

void MoveableIconViewport::setFolder(const QString &folder)
{
    if (mThread)
        mThread->setFolderImages(folder);
}

// Sets side to 0 for the left half, 1 for the right half and -1 when no tile is hit. In a tile 100
// wide, an offset of 49 gives 0 and 50 gives 1.
MoveableIconItem *MoveableIconViewport::detectItem(const QPoint &point, int *side) const
{
    for (MoveableIconItem *item : mItems) {
        if (!item->geometry().contains(point))
            continue;
        if (side)
            *side = point.x() - item->x() >= item->width() / 2 ? 1 : 0;
        return item;
    }
    if (side)
        *side = -1;
    return nullptr;
}

// Uses the same cells as the layout, so the answer matches the grid only after a layout with the
// current width.
int MoveableIconViewport::detectItemIndex(const QPoint &point) const
{
    return GridFlow::detectIndex(flowCells(), point);
}

void MoveableIconViewport::initPixmapIconAction(const QString &path, QPixmap &half,
                                                QPixmap &opaque)
{
    half = QPixmap(path);
    // QPixmap shares its data until one copy is modified, so tinting the first leaves the second
    // untouched.
    opaque = half;
    QColor halfBlack(Qt::black);
    halfBlack.setAlphaF(0.5);
    ImageUtils::colorize(half, halfBlack);
    ImageUtils::colorize(opaque, Qt::black);
}

void MoveableIconViewport::onAutoScrollEvent()
{
    mAutoScroll.scroll();
}

void MoveableIconViewport::onImageLoaded(const ImageAsyncLoadingInfos &infos, const QPixmap &pixmap)
{
    // The cache takes ownership of the heap copy and deletes it on eviction.
    mCache.insert(infos.hash(), new QPixmap(pixmap), 1);
    // Repaints every tile registered with this source; its next paint finds the image in the
    // cache. If they have been removed meanwhile, the list is empty and nothing happens.
    const QList<MoveableIconItem *> items = mItemsByIconSource.values(infos.internalUuid());
    for (MoveableIconItem *item : items)
        item->update();
}

void MoveableIconViewport::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (mItems.isEmpty() && !mMessageNoItems.isEmpty()) {
        // The painter lives only in this block, so that paintCustomViewport() can open its own on
        // the same widget; two active painters are not allowed.
        QPainter painter(this);
        DrawUtils::drawInformativeMessage(&painter, this, mMessageNoItems, rect());
    }
    if (parentView())
        parentView()->paintCustomViewport(this);
}

void MoveableIconViewport::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    mAutoScroll.stop();
}

void MoveableIconViewport::dragEnterEvent(QDragEnterEvent *event)
{
    // Qt sends the move and drop events only to a widget that accepted the drag on entry.
    if (parentView() && parentView()->canDropData(event->mimeData()))
        event->acceptProposedAction();
    mAutoScroll.start(event->pos());
}

void MoveableIconViewport::dragMoveEvent(QDragMoveEvent *event)
{
    mAutoScroll.setDragPosition(event->pos());
    if (!parentView() || !parentView()->canDropData(event->mimeData()))
        return;
    event->acceptProposedAction();
    const int index = detectItemIndex(event->pos());
    // Move events arrive in quick succession, so the tiles are placed again only when the target
    // index changes.
    if (index == mDropIndex)
        return;
    mDropIndex = index;
    updateLayoutMoveableItems();
}

void MoveableIconViewport::dragLeaveEvent(QDragLeaveEvent *event)
{
    QWidget::dragLeaveEvent(event);
    // Forgets the target, so the layout no longer takes the drop into account.
    mDropIndex = -1;
    updateLayoutMoveableItems();
    mAutoScroll.stop();
}

void MoveableIconViewport::dropEvent(QDropEvent *event)
{
    dropData(event, event->source());
}

// Chooses between a transfer from another view and a move within this one. The source is null for
// a drag from another application; such a drop goes the inside way, where it changes nothing as
// long as no tile here is flagged as dragged.
void MoveableIconViewport::dropData(QDropEvent *event, QObject *dragSource)
{
    mAutoScroll.stop();
    MoveableIconView *view = parentView();
    const QMimeData *data = event->mimeData();
    if (!view || !view->canDropData(data) || !data->hasFormat(mimeTypeSl()))
        return;
    auto *source = qobject_cast<MoveableIconView *>(dragSource);
    if (source && source != view) {
        dropFromOtherView(event, source);
        return;
    }
    if (mOptions.testFlag(ItemMoveInside))
        dropInside(event);
}

void MoveableIconViewport::dropFromOtherView(QDropEvent *event, MoveableIconView *source)
{
    MoveableIconView *view = parentView();
    const QString key = QString::fromUtf8(event->mimeData()->data(mimeTypeSl()));
    const auto sourceOptions = source->moveableItemOptions();
    // A tile moves over only if the source lets tiles out and this view lets them in.
    if (sourceOptions.testFlag(ItemDragOut) && mOptions.testFlag(ItemDropIn)) {
        // Read before removeItem(), after which the source can no longer find the tile. An unknown
        // key leaves the icon source empty.
        const MoveableIconItem *sourceItem = source->findItem(key);
        const QString iconSource = sourceItem ? sourceItem->iconSource() : QString();
        // A tile whose removal the source declines stays there and is not copied here.
        if (source->removeItem(key)) {
            event->acceptProposedAction();
            auto *item = new MoveableIconItem(view);
            // Source and key are set before addItem(), which indexes the tile by both.
            item->setIconSource(iconSource);
            item->setKey(key);
            // Inserts at the position last targeted by the drag, or at the end if it is -1. This
            // has to precede clearDrag(), which resets mDropIndex.
            view->addItem(item, mDropIndex, true);
        }
        clearDrag();
        // The tile has moved: the opposite transfer must not also handle it.
        return;
    }
    if (sourceOptions.testFlag(ItemDropIn) && mOptions.testFlag(ItemDragOut)) {
        if (source->removeItem(key))
            event->acceptProposedAction();
    }
}

void MoveableIconViewport::dropInside(QDropEvent *event)
{
    const QList<MoveableIconItem *> dragged = draggedItems();
    // Taken before moveItems() rearranges mItems. If A, B, C becomes B, C, A, the comparison
    // yields (B, 0), (C, 1) and (A, 2).
    const QHash<MoveableIconItem *, int> before = indexesByItem();
    GridFlow::moveItems(mItems, dragged, mDropIndex);
    bool changed = false;
    for (int i = 0; i < mItems.size(); ++i)
        changed = changed || before.value(mItems.at(i)) != i;
    // A tile dropped back at its old place emits no signals, and the event is left unaccepted.
    if (dragged.isEmpty() || !changed)
        return;
    // Owners get the new indexes first, so their lists can already match when modified() arrives.
    emitChangedIndexes(before);
    emit modified();
    event->acceptProposedAction();
}
