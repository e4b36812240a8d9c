/*
 * Wraps the viewport in a scroll area and is the entry point for filling, reading and emptying the
 * grid. It works directly on the viewport's item list, key index and cache, which have to be
 * changed together. The viewport's signals are passed on unchanged, so the owner of the album
 * decides what an addition or a removal does. Each resize or show recomputes the viewport width
 * and lays the items out again.
 */
#include "ImageOrganizeView.h"

#include "ImageOrganizeItem.h"
#include "ImageOrganizeViewport.h"
#include "src/FrameResourcesExplorer/ImageIconViewThread.h"
#include "zarncommon/Drawing/DrawUtils.h"
#include "zarnkit/MoveableIconView/GridFlow.h"

#include <QShortcut>

ImageOrganizeView::ImageOrganizeView(QWidget *parent)
    : QScrollArea(parent)
{
    setMinimumWidth(300);
    mViewport = new ImageOrganizeViewport(this);
    mViewport->show();
    setAlignment(Qt::AlignHCenter);
    // The viewport's width is fixed by updateViewportWidth(), so only its height follows the area,
    // down to the minimum that layoutItems() sets.
    setWidgetResizable(true);
    updateViewportWidth();
    setWidget(mViewport);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(mViewport, &ImageOrganizeViewport::modified, this, &ImageOrganizeView::modified);
    connect(mViewport, &ImageOrganizeViewport::selectionChanged, this, &ImageOrganizeView::selectionChanged);
    connect(mViewport, &ImageOrganizeViewport::requestRemoveItem, this, &ImageOrganizeView::requestRemoveItem);
    connect(mViewport, &ImageOrganizeViewport::requestAddImageFromDisk, this, &ImageOrganizeView::requestAddImageFromDisk);
    DrawUtils::setWidgetColorBackground(this, Qt::white);
    DrawUtils::setWidgetColorBackground(mViewport, Qt::white);
    auto *shortcut = new QShortcut(QKeySequence::Delete, this);
    // The Delete key acts only while the grid itself has the focus, not while a text field beside
    // it is being edited.
    shortcut->setContext(Qt::WidgetShortcut);
    connect(shortcut, &QShortcut::activated, mViewport.data(), &ImageOrganizeViewport::removeSelectedItems);
}

ImageOrganizeViewport *ImageOrganizeView::itemWidget() const
{
    return mViewport;
}

void ImageOrganizeView::setImages(const QString &folder, const QStringList &keys)
{
    mViewport->clearItems();
    // Set before the items appear, because painting them sends requests to the loader, which needs
    // the new folder by then.
    mViewport->mLoader->setFolderImages(folder);
    for (const QString &key : keys) {
        auto *item = new ImageOrganizeItem;
        item->setKey(key);
        item->setParent(mViewport);
        item->setFixedSize(ImageOrganizeViewport::itemFixedSize());
        mViewport->mItems.append(item);
        mViewport->mItemsByKey.insert(key, item);
        // Each thumbnail costs 1, so 12 photos give room for 12. A smaller cache would evict
        // thumbnails still on show and load them again at each repaint.
        mViewport->mCache.setMaxCost(std::max(1, int(mViewport->mItems.size())));
        item->show();
    }
    mViewport->layoutItems();
    mViewport->update();
}

// A negative index, the default, appends. Keys must be distinct, as the index by key holds one
// item for each.
ImageOrganizeItem *ImageOrganizeView::addImage(const QString &key, int index)
{
    auto *item = new ImageOrganizeItem;
    item->setKey(key);
    mViewport->insertItem(item, index);
    return item;
}

bool ImageOrganizeView::removeImage(const QString &key)
{
    ImageOrganizeItem *item = mViewport->mItemsByKey.value(key);
    if (!item)
        return false;
    mViewport->mItems.removeOne(item);
    mViewport->mItemsByKey.remove(key);
    item->hide();
    // The removal can be requested from the item's own mouse press handler, so the item must
    // outlive that call.
    item->deleteLater();
    mViewport->update();
    return true;
}

// Follows the item list, so it gives the order left by the user's drags.
QStringList ImageOrganizeView::keys() const
{
    QStringList list;
    for (const ImageOrganizeItem *item : mViewport->items())
        list << item->key();
    return list;
}

QStringList ImageOrganizeView::selectedKeys() const
{
    QStringList list;
    for (const ImageOrganizeItem *item : mViewport->selectedItems())
        list << item->key();
    return list;
}

void ImageOrganizeView::setReadOnly(bool readOnly)
{
    mViewport->mReadOnly = readOnly;
    mViewport->update();
    for (ImageOrganizeItem *item : mViewport->items())
        item->update();
}

void ImageOrganizeView::updateViewportWidth()
{
    const int cellWidth = ImageOrganizeViewport::itemFixedSize().width();
    // The width is a whole number of cells: 3 columns of 200 give 600. It is set before the
    // layout, which reads it.
    mViewport->setFixedWidth(GridFlow::columns(width(), cellWidth) * cellWidth);
    mViewport->layoutItems();
}

void ImageOrganizeView::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    updateViewportWidth();
}

void ImageOrganizeView::showEvent(QShowEvent *event)
{
    QScrollArea::showEvent(event);
    updateViewportWidth();
}
