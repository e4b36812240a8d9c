/*
 * Keeps the items of the photo grid in order, places them in cells and handles drags over them.
 * During a drag mDropIndex holds the target position, and each change of it triggers a new layout;
 * -1 means no drop is pending. A drop from the grid reorders the items here, whereas dropped files
 * or addresses are only announced by a signal. Thumbnails arrive from the loader, go into the
 * cache and cause a repaint of the item concerned.
 */
#include "ImageOrganizeViewport.h"

#include "GalleryTools.h"
#include "ImageOrganizeItem.h"
#include "src/Core/Project/Project.h"
#include "src/FrameCentralizedComponentExplorer/CentralizedComponentTools.h"
#include "src/FrameResourcesExplorer/ImageIconViewThread.h"
#include "src/common/BasicControls/MimeDataHelpers.h"
#include "zarncommon/Drawing/DrawUtils.h"
#include "zarncommon/Images/ImageUtils.h"
#include "zarnkit/MoveableIconView/GridFlow.h"

#include <QDragEnterEvent>
#include <QMimeData>
#include <QPainter>
#include <QScrollArea>

using ResourcesExplorer::ImageAsyncLoadingInfos;
using ResourcesExplorer::ImageIconViewThread;

ImageOrganizeViewport::ImageOrganizeViewport(QScrollArea *view)
    : QWidget(view)
    , mLoader(new ImageIconViewThread(this))
    , mAutoScroll(view)
{
    setAutoFillBackground(true);
    setAcceptDrops(true);
    mCache.setMaxCost(100);
    connect(mLoader, &ImageIconViewThread::imageLoaded, this, &ImageOrganizeViewport::onImageLoaded);
    connect(mAutoScroll.timer(), &QTimer::timeout, this, &ImageOrganizeViewport::onAutoScrollEvent);
    mDeleteIcon = ImageUtils::colorized(QPixmap(QStringLiteral(":/GalleryEdition/delete_element.png")), Qt::white);
    mDeleteIconHalf = mDeleteIcon;
    // The icon shown while the button is not hovered is the same one at half opacity, drawn on a
    // transparent copy. A null icon is skipped, as there is nothing to paint on.
    if (!mDeleteIconHalf.isNull()) {
        QPixmap half(mDeleteIcon.size());
        half.fill(Qt::transparent);
        QPainter painter(&half);
        painter.setOpacity(0.5);
        painter.drawPixmap(0, 0, mDeleteIcon);
        painter.end();
        mDeleteIconHalf = half;
    }
}

ImageIconViewThread *ImageOrganizeViewport::loader() const
{
    return mLoader;
}

QString ImageOrganizeViewport::mimeTypeSl()
{
    return GridFlow::mimeTypeSl();
}

const QPixmap *ImageOrganizeViewport::cachedThumbnail(const ImageAsyncLoadingInfos &infos) const
{
    return mCache.object(infos.hash());
}

// The index by key points to the same deleted items, so it is cleared as well; otherwise
// onImageLoaded() could reach one of them.
void ImageOrganizeViewport::clearItems()
{
    qDeleteAll(mItems);
    mItems.clear();
    mItemsByKey.clear();
    mCache.clear();
}

// Valid positions run from 0 to the item count. With 3 items, 3 inserts at the end, and -1 or 4
// append just the same. The caller still has to call layoutItems().
void ImageOrganizeViewport::insertItem(ImageOrganizeItem *item, int index)
{
    item->setParent(this);
    item->setFixedSize(mCellSize);
    if (index < 0 || index > mItems.size())
        mItems.append(item);
    else
        mItems.insert(index, item);
    mItemsByKey.insert(item->key(), item);
    mCache.setMaxCost(std::max(1, int(mItems.size())));
    item->show();
    update();
}

QVector<bool> ImageOrganizeViewport::draggedFlags() const
{
    return GridFlow::draggedFlags(mItems);
}

// The positions are indexed like mItems. Dragged items have a place in that list but are not
// moved. The minimum height set at the end is what makes the scroll area scroll.
void ImageOrganizeViewport::layoutItems()
{
    const GridFlow::Placement placement = GridFlow::place(draggedFlags(), mDropIndex, mCellSize, width());
    for (int i = 0; i < mItems.size(); ++i) {
        if (!mItems.at(i)->isDragged())
            mItems.at(i)->move(placement.positions.at(i));
    }
    setMinimumHeight(placement.minimumHeight);
}

// Uses the same flags, cell size and width as layoutItems(), so the index found matches what is on
// screen.
int ImageOrganizeViewport::detectItemIndex(const QPointF &pos) const
{
    return GridFlow::detectIndex(draggedFlags(), mCellSize, width(), pos);
}

QList<ImageOrganizeItem *> ImageOrganizeViewport::selectedItems() const
{
    return GridFlow::selectedOf(mItems);
}

QList<ImageOrganizeItem *> ImageOrganizeViewport::draggedItems() const
{
    return GridFlow::draggedOf(mItems);
}

// Emits nothing; the caller reports selectionChanged() once its new selection is complete.
void ImageOrganizeViewport::unselectAll()
{
    for (ImageOrganizeItem *item : qAsConst(mItems))
        item->setSelected(false);
}

void ImageOrganizeViewport::endDrag()
{
    // Reset before the layout, which would otherwise still take the pending drop into account.
    mDropIndex = -1;
    for (ImageOrganizeItem *item : qAsConst(mItems))
        item->setDragged(false);
    layoutItems();
}

void ImageOrganizeViewport::removeSelectedItems()
{
    if (mReadOnly)
        return;
    // The loop runs over a separate list, so a receiver may call removeImage() during the signal;
    // the items themselves are deleted later.
    for (const ImageOrganizeItem *item : selectedItems())
        emit requestRemoveItem(item->key());
}

void ImageOrganizeViewport::onAutoScrollEvent()
{
    mAutoScroll.scroll();
}

void ImageOrganizeViewport::onImageLoaded(const ImageAsyncLoadingInfos &infos, const QPixmap &pixmap)
{
    // The cache takes ownership of the copy. It is filled before the update so that the repaint
    // finds the thumbnail. The item may have been removed since the request, hence the null test.
    mCache.insert(infos.hash(), new QPixmap(pixmap), 1);
    if (ImageOrganizeItem *item = mItemsByKey.value(infos.key))
        item->update();
}

// An enabled but empty grid shows its own hint. A disabled one asks for an album only if the
// project has album folders, and otherwise stays blank.
void ImageOrganizeViewport::paintEvent(QPaintEvent *)
{
    QString message;
    if (isEnabled()) {
        if (mItems.isEmpty())
            message = GalleryTools::text(1);
    } else if (!CentralizedComponentTools::entityFolders(Project::instance()).isEmpty()) {
        message = mReadOnly ? tr("Select a gallery") : tr("Select a gallery or create a new one");
    }
    if (message.isEmpty())
        return;
    QPainter painter(this);
    DrawUtils::drawInformativeMessage(&painter, this, message, rect());
}

void ImageOrganizeViewport::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    mAutoScroll.stop();
}

// Read-only mode refuses both kinds of drag, the grid's own and images from elsewhere.
bool ImageOrganizeViewport::acceptable(const QMimeData *data) const
{
    if (!data || mReadOnly)
        return false;
    return data->hasFormat(mimeTypeSl()) || mimeHasGalleryImages(data);
}

void ImageOrganizeViewport::dragEnterEvent(QDragEnterEvent *event)
{
    if (acceptable(event->mimeData()))
        event->acceptProposedAction();
    mAutoScroll.start(event->posF());
}

void ImageOrganizeViewport::dragMoveEvent(QDragMoveEvent *event)
{
    mAutoScroll.setDragPosition(event->posF());
    if (!acceptable(event->mimeData()))
        return;
    event->acceptProposedAction();
    const int index = detectItemIndex(event->posF());
    // Move events keep coming during a drag, so the grid is laid out again only when the target
    // position changes.
    if (index == mDropIndex)
        return;
    mDropIndex = index;
    layoutItems();
}

void ImageOrganizeViewport::dragLeaveEvent(QDragLeaveEvent *)
{
    // The drag has left without dropping, so the layout must no longer allow for it.
    mDropIndex = -1;
    layoutItems();
    mAutoScroll.stop();
}

void ImageOrganizeViewport::dropEvent(QDropEvent *event)
{
    mAutoScroll.stop();
    const QMimeData *data = event->mimeData();
    if (!acceptable(data))
        return;
    if (data->hasFormat(mimeTypeSl())) {
        // Reports modified() once for each photo moved: three photos give three signals.
        // mDropIndex is left alone here because endDrag() resets it once the drag returns.
        const int moved = GridFlow::moveItems(mItems, draggedItems(), mDropIndex);
        for (int i = 0; i < moved; ++i)
            emit modified();
        event->acceptProposedAction();
        return;
    }
    if (!data->hasUrls() && !data->hasText())
        return;
    const QStringList sources = mimeUrlStrings(data, 2);
    if (sources.isEmpty())
        return;
    // The index is sent before it is reset. Receivers that insert during the signal through
    // addImage() leave the layout undone, and the call below completes it.
    emit requestAddImageFromDisk(sources, mDropIndex);
    mDropIndex = -1;
    layoutItems();
    emit modified();
    event->acceptProposedAction();
}
