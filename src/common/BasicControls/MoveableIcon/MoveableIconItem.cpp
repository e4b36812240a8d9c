/*
 * Draws one grid tile and turns mouse input on it into selection, button requests and drags. The
 * allowed actions are read from the view through the parent viewport at each use, so a tile
 * outside a viewport paints nothing and ignores presses. Painting looks the picture up in the
 * viewport's cache and requests it on a miss; its arrival repaints the tile. A drag carries only a
 * format marker, and the tiles to move are those flagged as dragged.
 */
#include "MoveableIconItem.h"

#include "MoveableIconView.h"
#include "MoveableIconViewport.h"
#include "src/FrameResourcesExplorer/ImageIconViewThread.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

namespace BasicControls {

namespace {
const int ContentMargin = 10;
const int BandHeight = 30;
} // namespace

// The default key is the object's address in decimal, unique among living tiles. The viewport
// indexes a tile by its key on insertion, so another key has to be set before that.
MoveableIconItem::MoveableIconItem()
    : QWidget(nullptr)
    , mKey(QString::number(quintptr(this)))
{
    // Without tracking, moves with no button held would not arrive and the icons would not react
    // to the pointer.
    setMouseTracking(true);
}

MoveableIconViewport *MoveableIconItem::viewport() const
{
    return qobject_cast<MoveableIconViewport *>(parentWidget());
}

int MoveableIconItem::itemOptions() const
{
    const MoveableIconViewport *port = viewport();
    return port && port->view() ? port->view()->moveableItemOptions() : 0;
}

void MoveableIconItem::setText(const QString &text)
{
    mText = text;
    setToolTip(text);
    update();
}

void MoveableIconItem::setIconSource(const QString &path)
{
    mIconSource = path;
    if (MoveableIconViewport *port = viewport()) {
        // The entry is searched by tile, whatever path it was stored under, and moved to the new
        // path so that onImageLoaded() finds the tile. Erasing invalidates the iterator, hence the
        // break. A tile not yet in a viewport is indexed by insertItem().
        for (auto it = port->mItemsByPath.begin(); it != port->mItemsByPath.end(); ++it) {
            if (it.value() == this) {
                port->mItemsByPath.erase(it);
                break;
            }
        }
        port->mItemsByPath.insert(path, this);
    }
    update();
}

void MoveableIconItem::setSelected(bool selected)
{
    if (mSelected == selected)
        return;
    mSelected = selected;
    update();
}

void MoveableIconItem::setDragged(bool dragged)
{
    if (mDragged == dragged)
        return;
    mDragged = dragged;
    update();
}

QRect MoveableIconItem::rectContent() const
{
    return rect().adjusted(ContentMargin, ContentMargin, -ContentMargin, -ContentMargin);
}

QRect MoveableIconItem::rectInformation() const
{
    QRect band = rectContent();
    // In a 100-pixel tile the content covers rows 10 to 89, so the band starts at row 59 and
    // counts 31 rows, both ends included.
    band.setTop(band.bottom() - BandHeight);
    return band;
}

QSize MoveableIconItem::buttonSize() const
{
    QSize size(32, 32);
    if (const MoveableIconViewport *port = viewport()) {
        const QPixmap picture = port->editIcon(false);
        if (!picture.isNull())
            size = picture.size();
    }
    // A band of 31 rows gives int(21.7) = 21, so a square icon becomes 21 by 21; others keep their
    // proportions within that square.
    const int side = int(rectInformation().height() * 0.7);
    size.scale(side, side, Qt::KeepAspectRatio);
    return size;
}

QRect MoveableIconItem::rectTrashButton() const
{
    const QRect band = rectInformation();
    QRect button(QPoint(0, 0), buttonSize());
    button.moveCenter(band.center());
    // The gap at the side equals those above and below: (31 - 21) / 2 = 5 for a square icon, so in
    // a 100-pixel tile the button ends at column 84.
    button.moveRight(band.right() - (band.height() - button.height()) / 2);
    return button;
}

QRect MoveableIconItem::rectEditButton() const
{
    const QRect band = rectInformation();
    QRect button(QPoint(0, 0), buttonSize());
    button.moveCenter(band.center());
    button.moveLeft(band.left() + (band.height() - button.height()) / 2);
    return button;
}

void MoveableIconItem::askEdit()
{
    MoveableIconViewport *port = viewport();
    if (port && port->view() && (itemOptions() & MoveableIconView::ItemEditable))
        emit port->view()->requestEditMoveableItem(mKey);
}

void MoveableIconItem::mousePressEvent(QMouseEvent *event)
{
    MoveableIconViewport *port = viewport();
    if (!port || event->button() != Qt::LeftButton)
        return;
    const int options = itemOptions();
    // The buttons are tested before anything else, so pressing one leaves the selection as it was.
    if ((options & MoveableIconView::ItemRemovable) && rectTrashButton().contains(event->pos())) {
        emit port->requestRemoveMoveableItem(mKey);
        return;
    }
    if ((options & MoveableIconView::ItemEditable) && rectEditButton().contains(event->pos())) {
        askEdit();
        return;
    }
    mPressPosition = event->pos();
    port->unselectAll();
    setSelected(true);
    emit port->selectionChanged();
}

void MoveableIconItem::mouseMoveEvent(QMouseEvent *event)
{
    const int options = itemOptions();
    const bool onTrash = (options & MoveableIconView::ItemRemovable) && rectTrashButton().contains(event->pos());
    const bool onEdit = (options & MoveableIconView::ItemEditable) && rectEditButton().contains(event->pos());
    if (onTrash != mOnTrash || onEdit != mOnEdit) {
        mOnTrash = onTrash;
        mOnEdit = onEdit;
        update();
    }
    if (!(event->buttons() & Qt::LeftButton) || !mSelected || !(options & MoveableIconView::ItemDraggable))
        return;
    // Below the platform's drag distance the movement still counts as part of a click.
    if ((event->pos() - mPressPosition).manhattanLength() < QApplication::startDragDistance())
        return;
    startDrag();
}

void MoveableIconItem::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Two quick clicks on the trash button must not open the editor as well.
    if ((itemOptions() & MoveableIconView::ItemRemovable) && rectTrashButton().contains(event->pos()))
        return;
    askEdit();
}

void MoveableIconItem::startDrag()
{
    // exec() runs a nested event loop in which the viewport, and this tile with it, may be
    // destroyed. After it only this guarded pointer is used. It is non-null at the start, because
    // the draggable option is reported only when a viewport exists.
    QPointer<MoveableIconViewport> port = viewport();
    setDragged(true);
    auto *drag = new QDrag(this);
    const QRect content = rectContent();
    // Must be the same request as in paintEvent(), twice the content size, for its hash to find
    // the picture cached for painting. If none has arrived, the drag goes without a picture.
    if (const QPixmap *picture = port->cachedPicture(ResourcesExplorer::ImageAsyncLoadingInfos(mIconSource, content.size() * 2, true))) {
        const QPixmap scaled = picture->scaled(content.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        drag->setPixmap(scaled);
        drag->setHotSpot(QPoint(scaled.width() / 2, scaled.height() / 2));
    }
    auto *data = new QMimeData;
    // The format alone is the message; the viewport's dropEvent() finds the tiles through their
    // dragged flags.
    data->setData(MoveableIconViewport::mimeTypeSl(), QByteArray());
    drag->setMimeData(data);
    drag->exec(Qt::MoveAction);
    // Comes after exec(), so the flags last through the drop, and are reset as well when the drag
    // is cancelled.
    if (port)
        port->clearDrag();
}

void MoveableIconItem::enterEvent(QEvent *event)
{
    QWidget::enterEvent(event);
    mHovered = true;
    // Set on the parent: a tile has no cursor of its own and inherits this one.
    if (MoveableIconViewport *port = viewport())
        port->setCursor(Qt::PointingHandCursor);
    update();
}

void MoveableIconItem::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    mHovered = false;
    mOnTrash = false;
    mOnEdit = false;
    if (MoveableIconViewport *port = viewport())
        port->setCursor(Qt::ArrowCursor);
    update();
}

void MoveableIconItem::paintEvent(QPaintEvent *)
{
    MoveableIconViewport *port = viewport();
    if (!port || !isEnabled() || mDragged)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect content = rectContent();
    const ResourcesExplorer::ImageAsyncLoadingInfos request(mIconSource, content.size() * 2, true);
    if (const QPixmap *picture = port->cachedPicture(request)) {
        // A null picture in the cache draws nothing and, being cached, is not requested again.
        if (!picture->isNull())
            painter.drawPixmap(content, *picture);
    } else if (port->loader() && !mIconSource.isEmpty()) {
        port->loader()->requestImage(request);
    }
    const int options = itemOptions();
    if (mHovered && (options & MoveableIconView::ItemRemovable))
        painter.fillRect(rectInformation(), QColor(0, 0, 0, 128));
    if (mHovered) {
        if (options & MoveableIconView::ItemRemovable)
            painter.drawPixmap(rectTrashButton(), port->trashIcon(mOnTrash));
        if (options & MoveableIconView::ItemEditable)
            painter.drawPixmap(rectEditButton(), port->editIcon(mOnEdit));
    }
    if (mSelected) {
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(Qt::NoBrush);
        // A one-pixel pen draws an outline one pixel wider and taller than its rectangle, so the
        // size is reduced to stay within the content.
        painter.drawRect(content.adjusted(0, 0, -1, -1));
    }
}

} // namespace BasicControls
