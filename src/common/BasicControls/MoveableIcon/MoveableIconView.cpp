/*
 * Wraps the tile viewport in a scroll area and offers the grid's public side. The viewport owns
 * the order of the tiles: lookups read its list, changes go through it and are followed by a new
 * layout, and its signals are relayed. The trash button and the Delete key both arrive at
 * onRemoveItem() through requestRemoveMoveableItem.
 */
#include "MoveableIconView.h"

#include "MoveableIconItem.h"
#include "MoveableIconViewport.h"
#include "zarncommon/Drawing/DrawUtils.h"
#include "zarnkit/MoveableIconView/GridFlow.h"

#include <QMimeData>
#include <QShortcut>

namespace BasicControls {

MoveableIconView::MoveableIconView(QWidget *parent)
    : QScrollArea(parent)
    , mViewport(new MoveableIconViewport(this))
{
    setWidget(mViewport);
    mViewport->show();
    setWidgetResizable(true);
    setAlignment(Qt::AlignHCenter);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    DrawUtils::setWidgetColorBackground(this, Qt::white);
    DrawUtils::setWidgetColorBackground(mViewport, Qt::white);
    connect(mViewport, &MoveableIconViewport::selectionChanged, this, &MoveableIconView::selectionChanged);
    connect(mViewport, &MoveableIconViewport::modified, this, &MoveableIconView::modified);
    connect(mViewport, &MoveableIconViewport::requestRemoveMoveableItem, this, &MoveableIconView::onRemoveItem);
    mDeleteShortcut = new QShortcut(QKeySequence::Delete, this);
    // Delete acts only while the focus is in this view or its children, leaving the key to other
    // controls elsewhere.
    mDeleteShortcut->setContext(Qt::WidgetWithChildrenShortcut);
    connect(mDeleteShortcut, &QShortcut::activated, mViewport, &MoveableIconViewport::removeSelectedItems);
    setItemFixedSize(QSize(100, 100));
    mOptions = ItemRemovable | ItemEditable | ItemDraggable;
}

void MoveableIconView::addItem(MoveableIconItem *item, int index, bool silent)
{
    mViewport->insertItem(item, index, silent);
    mViewport->updateLayoutMoveableItems();
    mViewport->update();
}

void MoveableIconView::setItemFixedSize(const QSize &size)
{
    mViewport->setCellSize(size);
    // The number of columns depends on the cell width, so the viewport's width is worked out
    // again.
    updateViewportGeometry();
}

MoveableIconViewport *MoveableIconView::moveableViewport() const
{
    return mViewport;
}

int MoveableIconView::count() const
{
    return mViewport->items().size();
}

MoveableIconItem *MoveableIconView::itemAt(int index) const
{
    const QList<MoveableIconItem *> tiles = mViewport->items();
    return index >= 0 && index < tiles.size() ? tiles.at(index) : nullptr;
}

MoveableIconItem *MoveableIconView::findItem(const QString &key) const
{
    const QList<MoveableIconItem *> tiles = mViewport->items();
    for (MoveableIconItem *tile : tiles) {
        // Tiles are compared in display order. Removal looks up the exact key, so pass it the
        // found tile's own key().
        if (tile->key().compare(key, Qt::CaseInsensitive) == 0)
            return tile;
    }
    return nullptr;
}

QList<MoveableIconItem *> MoveableIconView::items() const
{
    return mViewport->items();
}

void MoveableIconView::updateViewportGeometry()
{
    const int cellWidth = mViewport->cellSize().width();
    // The width is a whole number of cells, such as 400 for four columns of 100, and the
    // horizontal alignment centres the grid in what is left.
    mViewport->setFixedWidth(GridFlow::columns(width(), cellWidth) * cellWidth);
    mViewport->updateLayoutMoveableItems();
}

// The viewport asks for confirmation itself; after a refusal the layout below runs on the same
// tiles.
void MoveableIconView::onRemoveItem(const QString &key)
{
    mViewport->removeItem(key);
    mViewport->updateLayoutMoveableItems();
    mViewport->update();
}

// An override that admits other formats gets the drag accepted, but the viewport's dropEvent()
// still acts on this one only.
bool MoveableIconView::canDropData(const QMimeData *data) const
{
    return data && data->hasFormat(MoveableIconViewport::mimeTypeSl());
}

void MoveableIconView::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    updateViewportGeometry();
}

void MoveableIconView::showEvent(QShowEvent *event)
{
    QScrollArea::showEvent(event);
    updateViewportGeometry();
}

} // namespace BasicControls
