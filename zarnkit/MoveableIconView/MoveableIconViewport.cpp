#include "MoveableIconViewport.h"

#include "DisplayMarkerWidget.h"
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
}

MoveableIconViewport::MoveableIconViewport(QWidget *parent, MoveableIconView *view)
    : QWidget(parent)
    , mParentView(view)
{
    mCache.setMaxCost(100);
    mDelegate = new MoveableIconViewDelegate(this);
    mAutoScrollTimer.setInterval(100);
    mAutoScrollTimer.setSingleShot(true);
    connect(&mAutoScrollTimer, &QTimer::timeout, this, &MoveableIconViewport::onAutoScrollEvent);
    setAutoFillBackground(true);
    setItemSizeHint(QSize(20, 20));
    setAcceptDrops(true);
    mThread = new ImageIconViewThread(this);
    connect(mThread, &ImageIconViewThread::imageLoaded, this, &MoveableIconViewport::onImageLoaded);
    initPixmapIconAction(TrashIconPath, mTrashIcons[0], mTrashIcons[1]);
    if (mTrashIcons[0].isNull())
        initPixmapIconAction(TrashIconFallbackPath, mTrashIcons[0], mTrashIcons[1]);
    mMarker = new DisplayMarkerWidget(this);
    mMarker->hide();
}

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
    mCache.setMaxCost(mItems.size());
    item->show();
    update();
    if (!silent && parentView())
        parentView()->emitModified();
}

void MoveableIconViewport::clear()
{
    qDeleteAll(mItems);
    mItems.clear();
    mCache.clear();
    mWidgetByKey.clear();
    mItemsByIconSource.clear();
    if (mThread)
        mThread->setFolderImages(QString());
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

QHash<MoveableIconItem *, int> MoveableIconViewport::indexesByItem() const
{
    QHash<MoveableIconItem *, int> indexes;
    for (int i = 0; i < mItems.size(); ++i)
        indexes.insert(mItems.at(i), i);
    return indexes;
}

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
    for (auto it = mItemsByIconSource.begin(); it != mItemsByIconSource.end();) {
        if (it.value() == item)
            it = mItemsByIconSource.erase(it);
        else
            ++it;
    }
    item->hide();
    item->deleteLater();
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
    QList<MoveableIconItem *> selected;
    for (MoveableIconItem *item : mItems) {
        if (item->isSelected())
            selected.append(item);
    }
    return selected;
}

QList<MoveableIconItem *> MoveableIconViewport::draggedItems() const
{
    QList<MoveableIconItem *> dragged;
    for (MoveableIconItem *item : mItems) {
        if (item->isDragged())
            dragged.append(item);
    }
    return dragged;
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

void MoveableIconViewport::clearDrag()
{
    mDropIndex = -1;
    for (MoveableIconItem *item : qAsConst(mItems))
        item->setDragged(false);
    updateLayoutMoveableItems();
}

int MoveableIconViewport::markerOffset() const
{
    return mMarker && !mMarker->isHidden() ? mMarker->height() : 0;
}

void MoveableIconViewport::updateLayoutMoveableItems()
{
    const MoveableIconView *view = parentView();
    const bool listMode = view && view->displayMode() == MoveableIconView::DisplayList;
    const int width = this->width();
    mColumns = listMode ? 1 : qMax(1, width / qMax(1, mItemSizeHint.width()));

    mMarker->updateVisibility(mItems.size());
    int top = 0;
    if (!mMarker->isHidden()) {
        mMarker->resize(width, mMarker->height());
        top = mMarker->height();
    }

    const QSize cell = listMode ? QSize(width, mItemSizeHint.height()) : mItemSizeHint;
    // Null entries are the gap where a dragged tile would land.
    QList<MoveableIconItem *> cells;
    for (int i = 0; i < mItems.size(); ++i) {
        MoveableIconItem *item = mItems.at(i);
        if (listMode)
            item->setFixedWidth(width);
        else if (mItemSizeHint.isValid())
            item->setFixedSize(mItemSizeHint);
        if (mOptions.testFlag(ItemMoveInside) && mDropIndex != -1 && i == mDropIndex)
            cells.append(nullptr);
        if (item->isDragged()) {
            item->hide();
            continue;
        }
        cells.append(item);
        item->show();
    }

    int tiles = 0;
    QSize total(0, 0);
    for (const MoveableIconItem *item : qAsConst(cells)) {
        if (!item)
            continue;
        ++tiles;
        total += item->size();
    }
    const QSize gap = tiles > 0 ? QSize(total.width() / tiles, total.height() / tiles) : cell;

    int x = 0;
    int y = top;
    int n = 0;
    int bottom = 0;
    for (MoveableIconItem *item : qAsConst(cells)) {
        QSize size = gap;
        if (item) {
            if (cell.isValid())
                item->setFixedSize(cell);
            size = item->size();
            item->move(x, y);
            bottom = qMax(bottom, y + item->height());
        }
        x += size.width();
        ++n;
        if (n % mColumns == 0) {
            x = 0;
            y += size.height();
        }
    }

    int height = bottom;
    if (cells.size() < mItems.size() && x == 0)
        height = qMax(bottom, y + 50);
    setMinimumSize(minimumWidth(), height);
}

void MoveableIconViewport::sortingPosition()
{
    std::stable_sort(mItems.begin(), mItems.end(),
                     [](const MoveableIconItem *a, const MoveableIconItem *b) {
                         return a->property("position").toInt() < b->property("position").toInt();
                     });
}

QSize MoveableIconViewport::itemSizeHint() const
{
    const MoveableIconView *view = parentView();
    if (view && view->displayMode() == MoveableIconView::DisplayList)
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

void MoveableIconViewport::setViewDelegate(MoveableIconViewDelegate *delegate)
{
    if (delegate == mDelegate)
        return;
    delete mDelegate;
    mDelegate = delegate;
    if (mDelegate)
        mDelegate->setParent(this);
}

MoveableIconView *MoveableIconViewport::parentView() const
{
    return qobject_cast<MoveableIconView *>(mParentView.data());
}

QString MoveableIconViewport::mimeTypeSl() const
{
    return mParentView ? QString::fromLatin1(mParentView->metaObject()->className()) : QString();
}

void MoveableIconViewport::setFolder(const QString &folder)
{
    if (mThread)
        mThread->setFolderImages(folder);
}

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

int MoveableIconViewport::detectItemIndex(const QPoint &point) const
{
    int x = 0;
    int y = markerOffset();
    int n = 0;
    for (int i = 0; i < mItems.size(); ++i) {
        const MoveableIconItem *item = mItems.at(i);
        if (item->isDragged())
            continue;
        if (QRect(QPoint(x, y), item->size()).contains(point))
            return i;
        x += item->width();
        ++n;
        if (n % mColumns == 0) {
            x = 0;
            y += item->height();
        }
    }
    return -1;
}

void MoveableIconViewport::initPixmapIconAction(const QString &path, QPixmap &half,
                                                QPixmap &opaque)
{
    half = QPixmap(path);
    opaque = half;
    QColor halfBlack(Qt::black);
    halfBlack.setAlphaF(0.5);
    ImageUtils::colorize(half, halfBlack);
    ImageUtils::colorize(opaque, Qt::black);
}

void MoveableIconViewport::onAutoScrollEvent()
{
    if (mParentView)
        mParentView->ensureVisible(qRound(mDragPosition.x()), qRound(mDragPosition.y()), 50, 50);
    mAutoScrollTimer.start();
}

void MoveableIconViewport::onImageLoaded(const ImageAsyncLoadingInfos &infos, const QPixmap &pixmap)
{
    mCache.insert(infos.hash(), new QPixmap(pixmap), 1);
    const QList<MoveableIconItem *> items = mItemsByIconSource.values(infos.internalUuid());
    for (MoveableIconItem *item : items)
        item->update();
}

void MoveableIconViewport::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (mItems.isEmpty() && !mMessageNoItems.isEmpty()) {
        QPainter painter(this);
        DrawUtils::drawInformativeMessage(&painter, this, mMessageNoItems, rect());
    }
    if (parentView())
        parentView()->paintCustomViewport(this);
}

void MoveableIconViewport::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    mAutoScrollTimer.stop();
}

void MoveableIconViewport::dragEnterEvent(QDragEnterEvent *event)
{
    if (parentView() && parentView()->canDropData(event->mimeData()))
        event->acceptProposedAction();
    mDragPosition = event->pos();
    mAutoScrollTimer.start();
}

void MoveableIconViewport::dragMoveEvent(QDragMoveEvent *event)
{
    mDragPosition = event->pos();
    if (!parentView() || !parentView()->canDropData(event->mimeData()))
        return;
    event->acceptProposedAction();
    const int index = detectItemIndex(event->pos());
    if (index == mDropIndex)
        return;
    mDropIndex = index;
    updateLayoutMoveableItems();
}

void MoveableIconViewport::dragLeaveEvent(QDragLeaveEvent *event)
{
    QWidget::dragLeaveEvent(event);
    mDropIndex = -1;
    updateLayoutMoveableItems();
    mAutoScrollTimer.stop();
}

void MoveableIconViewport::dropEvent(QDropEvent *event)
{
    dropData(event, event->source());
}

void MoveableIconViewport::dropData(QDropEvent *event, QObject *dragSource)
{
    mAutoScrollTimer.stop();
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
    if (sourceOptions.testFlag(ItemDragOut) && mOptions.testFlag(ItemDropIn)) {
        const MoveableIconItem *sourceItem = source->findItem(key);
        const QString iconSource = sourceItem ? sourceItem->iconSource() : QString();
        // A tile whose removal the source declines stays there and is not copied here.
        if (source->removeItem(key)) {
            event->acceptProposedAction();
            auto *item = new MoveableIconItem(view);
            item->setIconSource(iconSource);
            item->setKey(key);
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
    const QHash<MoveableIconItem *, int> before = indexesByItem();
    for (MoveableIconItem *item : dragged) {
        const int from = mItems.indexOf(item);
        mItems.removeAt(from);
        if (mDropIndex == -1) {
            mItems.append(item);
            continue;
        }
        if (from < mDropIndex)
            --mDropIndex;
        mItems.insert(mDropIndex, item);
    }
    bool changed = false;
    for (int i = 0; i < mItems.size(); ++i)
        changed = changed || before.value(mItems.at(i)) != i;
    if (dragged.isEmpty() || !changed)
        return;
    emitChangedIndexes(before);
    emit modified();
    event->acceptProposedAction();
}
