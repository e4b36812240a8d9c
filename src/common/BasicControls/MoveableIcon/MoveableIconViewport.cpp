/*
 * Holds the tiles, lays them out and reorders them by drag and drop. mItems is the display order,
 * while mItemsByKey and mItemsByPath index the same tiles for removal and for arriving pictures,
 * so insertion and removal update all three. During a drag, mDropIndex and the dragged flags
 * determine the layout. A drop reorders mItems, and the tile that began the drag then calls
 * clearDrag(), which resets both and lays out the result.
 */
#include "MoveableIconViewport.h"

#include "MoveableIconItem.h"
#include "MoveableIconView.h"
#include "platform/log/Log.h"
#include "src/FrameResourcesExplorer/ImageIconViewThread.h"
#include "zarncommon/Drawing/DrawUtils.h"
#include "zarncommon/Images/ImageUtils.h"
#include "zarnkit/MoveableIconView/GridFlow.h"

#include <QDragEnterEvent>
#include <QMimeData>
#include <QPainter>

namespace BasicControls {

namespace {

// The white button picture, and the same at half opacity for when the pointer is elsewhere.
QPair<QPixmap, QPixmap> buttonPictures(const QString &path)
{
    const QPixmap white = ImageUtils::colorized(QPixmap(path), Qt::white);
    // A painter cannot work on a null pixmap. With both pictures null, the tiles size their
    // buttons from a default square.
    if (white.isNull())
        return {white, white};
    QPixmap half(white.size());
    half.fill(Qt::transparent);
    QPainter painter(&half);
    painter.setOpacity(0.5);
    painter.drawPixmap(0, 0, white);
    // Ended before the pixmap is copied into the result, since a pixmap should not be copied while
    // a painter is active on it.
    painter.end();
    return {half, white};
}

} // namespace

MoveableIconViewport::MoveableIconViewport(MoveableIconView *view)
    : QWidget(view)
    , mAutoScroll(view)
    , mLoader(new ResourcesExplorer::ImageIconViewThread(this))
    , mView(view)
{
    setAcceptDrops(true);
    mCache.setMaxCost(100);
    connect(mLoader, &ResourcesExplorer::ImageIconViewThread::imageLoaded, this, &MoveableIconViewport::onImageLoaded);
    connect(mAutoScroll.timer(), &QTimer::timeout, this, &MoveableIconViewport::onAutoScrollEvent);
    mTrash = buttonPictures(QStringLiteral(":/BasicControls/action_trash.png"));
    mEdit = buttonPictures(QStringLiteral(":/BasicControls/action_edit.png"));
}

QString MoveableIconViewport::mimeTypeSl()
{
    return GridFlow::mimeTypeSl();
}

ResourcesExplorer::ImageIconViewThread *MoveableIconViewport::loader() const
{
    return mLoader;
}

// Null means that no picture is cached for this request. The cache owns the result and a later
// insertion may delete it, so use it at once and don't keep it.
const QPixmap *MoveableIconViewport::cachedPicture(const ResourcesExplorer::ImageAsyncLoadingInfos &infos) const
{
    return mCache.object(infos.hash());
}

void MoveableIconViewport::setCellSize(const QSize &size)
{
    mCellSize = size;
    updateLayoutMoveableItems();
}

void MoveableIconViewport::insertItem(MoveableIconItem *item, int index, bool silent)
{
    item->setParent(this);
    item->setFixedSize(mCellSize);
    // An index of -1 or one past the end appends; any other negative index puts the tile first.
    if (index == -1 || index > mItems.size())
        mItems.append(item);
    else
        mItems.insert(qMax(0, index), item);
    // Both indexes take the values the tile has now. setIconSource() moves its path entry later,
    // but setKey() does not touch the key entry.
    mItemsByKey.insert(item->key(), item);
    mItemsByPath.insert(item->iconSource(), item);
    // Each picture costs 1, so the limit is a number of pictures: 12 tiles keep up to 12. A
    // smaller cache would drop pictures still on show, and painting would request them again.
    mCache.setMaxCost(std::max(1, int(mItems.size())));
    // Reparenting hides a widget, so it has to be shown explicitly.
    item->show();
    update();
    if (!silent)
        emit modified();
}

bool MoveableIconViewport::removeItem(const QString &key)
{
    // Asked before the key is looked up; a refusal changes nothing and emits nothing.
    if (mView && !mView->confirmRemoval())
        return false;
    MoveableIconItem *item = mItemsByKey.value(key);
    if (!item) {
        SLLOG(LogProgrammingError) << QStringLiteral("can t remove MoveableIconViewport ") + key;
        return false;
    }
    mItems.removeOne(item);
    mItemsByKey.remove(key);
    // Removed as a pair of path and tile, because other tiles may show the same file.
    mItemsByPath.remove(item->iconSource(), item);
    item->hide();
    // The request can come from this tile's own mousePressEvent(), which is still running, so
    // deletion waits for the event loop.
    item->deleteLater();
    emit modified();
    update();
    return true;
}

QVector<bool> MoveableIconViewport::draggedFlags() const
{
    return GridFlow::draggedFlags(mItems);
}

void MoveableIconViewport::updateLayoutMoveableItems()
{
    const GridFlow::Placement placement = GridFlow::place(draggedFlags(), mDropIndex, mCellSize, width());
    for (int i = 0; i < mItems.size(); ++i) {
        MoveableIconItem *item = mItems.at(i);
        item->setFixedSize(mCellSize);
        // Dragged tiles stay where they are; they paint nothing meanwhile.
        if (!item->isDragged())
            item->move(placement.positions.at(i));
    }
    // The minimum height makes the scroll area scroll when the rows need more room than it has.
    setMinimumHeight(placement.minimumHeight);
}

int MoveableIconViewport::detectItemIndex(const QPointF &pos) const
{
    return GridFlow::detectIndex(draggedFlags(), mCellSize, width(), pos);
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
    for (MoveableIconItem *item : qAsConst(mItems))
        item->setSelected(false);
}

void MoveableIconViewport::clearDrag()
{
    mDropIndex = -1;
    for (MoveableIconItem *item : qAsConst(mItems))
        item->setDragged(false);
    updateLayoutMoveableItems();
}

void MoveableIconViewport::removeSelectedItems()
{
    if (!mView || !(mView->moveableItemOptions() & MoveableIconView::ItemRemovable))
        return;
    // The loop runs over a separate list, so tiles leaving mItems meanwhile do not disturb it.
    // Confirmation is asked for each tile.
    for (const MoveableIconItem *item : selectedItems())
        emit requestRemoveMoveableItem(item->key());
}

void MoveableIconViewport::onAutoScrollEvent()
{
    mAutoScroll.scroll();
}

void MoveableIconViewport::onImageLoaded(const ResourcesExplorer::ImageAsyncLoadingInfos &infos, const QPixmap &pixmap)
{
    // Cached before the tiles are updated, so that their next paint finds the picture. The cache
    // takes ownership of the copy.
    mCache.insert(infos.hash(), new QPixmap(pixmap), 1);
    const QList<MoveableIconItem *> tiles = mItemsByPath.values(infos.key);
    for (MoveableIconItem *item : tiles)
        item->update();
}

void MoveableIconViewport::paintEvent(QPaintEvent *)
{
    if (!mItems.isEmpty() && isEnabled())
        return;
    const QString message = mView ? mView->messageNoItems() : QString();
    if (message.isEmpty())
        return;
    QPainter painter(this);
    DrawUtils::drawInformativeMessage(&painter, this, message, rect());
}

void MoveableIconViewport::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    mAutoScroll.stop();
}

bool MoveableIconViewport::canDrop(const QMimeData *data) const
{
    return mView && mView->canDropData(data);
}

void MoveableIconViewport::dragEnterEvent(QDragEnterEvent *event)
{
    if (canDrop(event->mimeData()))
        event->acceptProposedAction();
    mAutoScroll.start(event->posF());
}

void MoveableIconViewport::dragMoveEvent(QDragMoveEvent *event)
{
    mAutoScroll.setDragPosition(event->posF());
    if (!canDrop(event->mimeData()))
        return;
    event->acceptProposedAction();
    const int index = detectItemIndex(event->posF());
    // Move events come in a stream; the tiles are laid out again only when the target cell
    // changes.
    if (index == mDropIndex)
        return;
    mDropIndex = index;
    updateLayoutMoveableItems();
}

void MoveableIconViewport::dragLeaveEvent(QDragLeaveEvent *)
{
    // Only the drop position is forgotten. The dragged flags stay, as the drag goes on and may
    // return.
    mDropIndex = -1;
    updateLayoutMoveableItems();
    mAutoScroll.stop();
}

void MoveableIconViewport::dropEvent(QDropEvent *event)
{
    mAutoScroll.stop();
    const QMimeData *data = event->mimeData();
    // The format is checked again because a subclass may let other data through canDropData(),
    // which the reordering below cannot use.
    if (!canDrop(data) || !data->hasFormat(mimeTypeSl()))
        return;
    const int moved = GridFlow::moveItems(mItems, draggedItems(), mDropIndex);
    // modified() goes out once for each move counted, and not at all when the count is 0. No
    // layout follows here: clearDrag() does it once the drag has ended.
    for (int i = 0; i < moved; ++i)
        emit modified();
    event->acceptProposedAction();
}

} // namespace BasicControls
